/*
 * Writes the whiteboard tools' part of the state as members of a JSON object that the caller has
 * already opened. AddToolState reads the canvas's drawing settings and selection, then hands over
 * to AddTextState for the text options window and the text tool. It all goes straight into the
 * caller's writer, so the order of the calls is the order of the members.
 */
#include "app/automation/ToolState.h"

#include "app/automation/JsonWriter.h"
#include "whiteboard/CMyWBView.h"
#include "whiteboard/SelectionTool.h"
#include "whiteboard/TextTool.h"
#include "whiteboard/WhiteboardWindows.h"

namespace {

// [left, top, right, bottom]
void RectArray(JsonWriter& json, const Rect& rect)
{
    json.BeginArray();
    for (int32_t side : {rect.left, rect.top, rect.right, rect.bottom})
        json.Number(side);
    json.EndArray();
}

void AddTextState(JsonWriter& json, const WhiteboardWindows& windows)
{
    const CMyTextOptionsWindow& options = windows.TextOptions();
    json.Key("textOptions").BeginObject();
    json.Key("face").String(options.FaceName());
    // The size goes out as a string, unlike the style bits below.
    json.Key("size").String(options.SizeText());
    json.Key("style").Number(options.StyleBits());
    json.EndObject();
    const TextTool& text = windows.Canvas().Text();
    json.Key("textTool").BeginObject();
    json.Key("state").Number(text.Box().state);
    // The key is written alone because RectArray supplies its value; nothing may be written
    // between the two.
    json.Key("box");
    RectArray(json, text.Box().box);
    json.Key("text").String(text.Text());
    json.EndObject();
}

} // namespace

void AddToolState(JsonWriter& json, const WhiteboardWindows& windows)
{
    const CMyWBView& canvas = windows.Canvas();
    const DrawingSettings& settings = canvas.Settings();
    json.Key("sprayRadius").Number(settings.sprayRadius);
    json.Key("sprayFlow").Number(settings.sprayFlow);
    json.Key("brushShape").Number(settings.brushShape);
    const SelectionData& selection = canvas.Selection().Selection();
    json.Key("selection").BeginObject();
    json.Key("state").Number(selection.state);
    json.Key("source");
    RectArray(json, selection.source);
    json.Key("destination");
    RectArray(json, selection.destination);
    json.EndObject();
    AddTextState(json, windows);
}
