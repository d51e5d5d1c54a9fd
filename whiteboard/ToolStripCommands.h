#pragma once

#include "framework/views/HitRecord.h"

#include <cstdint>

class CMyToolsWindow;
class CMyWBView;

// What a double click on a tool button leaves for the application to do: the dialogs it owns.
enum class ToolButtonRequest
{
    None,
    ConfirmErase, // the erase confirmation, shown with a beep
    ShowSprayOptions,
    ShowBrushShapes,
    ShowTextOptions,
};

// The tools window's strips acting on the canvas: the canvas's strip procedure (keyboard
// shortcuts) and the strips' own hits both end here, so the canvas's tool, fill mode and pen
// always follow the strips.
class ToolStripCommands
{
public:
    ToolStripCommands(CMyToolsWindow& tools, CMyWBView& canvas) : m_tools(tools), m_canvas(canvas)
    {
    }

    // Selects item in the strip (2000, 2080 or 2100) and sets the canvas from the strip's new
    // selection.
    void ChooseStripItem(uint32_t strip, int32_t item);
    // A hit of the tool strip (285), the fill-mode strip (286) or the pen strip (287), whose
    // type carries the mouse modifiers. askBeforeErasing is the preference that puts the
    // erase confirmation before erasing.
    ToolButtonRequest HandleHit(const HitRecord& hit, bool askBeforeErasing);

private:
    ToolButtonRequest DoubleClicked(uint16_t modifiers, bool askBeforeErasing);

    CMyToolsWindow& m_tools;
    CMyWBView& m_canvas;
    // Set by a double click on a tool button, so that the release that follows it does not
    // choose the tool again (which would, for one, end a selection the double click made).
    bool m_toolReclick = false;
};
