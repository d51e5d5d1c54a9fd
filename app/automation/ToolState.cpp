#include "app/automation/ToolState.h"

#include "app/automation/JsonWriter.h"
#include "whiteboard/CMyWBView.h"
#include "whiteboard/SelectionTool.h"

namespace {

// [left, top, right, bottom]
void RectArray(JsonWriter& json, const Rect& rect)
{
    json.BeginArray();
    for (int32_t side : {rect.left, rect.top, rect.right, rect.bottom})
        json.Number(side);
    json.EndArray();
}

} // namespace

void AddToolState(JsonWriter& json, const CMyWBView& canvas)
{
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
}
