/*
 * Turns hits on the tool, fill-mode and pen strips, and selections asked for by code, into canvas
 * settings. Both routes read the selection from the tools window, so the strip holds the current
 * choice and the canvas is set from it. A double click on the tool strip goes to DoubleClicked,
 * which acts on the canvas itself or returns a request for the caller to carry out.
 */
#include "whiteboard/ToolStripCommands.h"

#include "framework/window/UKeyboard.h"
#include "whiteboard/CMyToolsWindow.h"
#include "whiteboard/CMyWBView.h"

void ToolStripCommands::ChooseStripItem(uint32_t strip, int32_t item)
{
    m_tools.Select(strip, item);
    // Read back instead of using item, which can be a relative value such as stripItem_Previous
    // rather than a tool the canvas can take.
    int32_t selection = m_tools.Selection(strip);
    switch (strip) {
    case strip_Tools:
        m_canvas.SetTool(selection);
        break;
    case strip_FillMode:
        m_canvas.SetFillMode(selection);
        break;
    case strip_Pen:
        m_canvas.SetPenIndex(selection);
        break;
    default:
        break;
    }
}

ToolButtonRequest ToolStripCommands::HandleHit(const HitRecord& hit, bool askBeforeErasing)
{
    uint16_t modifiers = uint16_t(hit.type);
    switch (hit.identifier) {
    case CMyToolsWindow::fillModeStripIdentifier:
        m_canvas.SetFillMode(m_tools.Selection(strip_FillMode));
        return ToolButtonRequest::None;
    case CMyToolsWindow::penStripIdentifier:
        m_canvas.SetPenIndex(m_tools.Selection(strip_Pen));
        return ToolButtonRequest::None;
    case CMyToolsWindow::toolStripIdentifier:
        if (modifiers & modifier_DoubleClick) {
            m_toolReclick = true;
            return DoubleClicked(modifiers, askBeforeErasing);
        }
        // Swallows one hit per double click; the flag is cleared here, so the next single click
        // sets the tool again.
        if (m_toolReclick) {
            m_toolReclick = false;
            return ToolButtonRequest::None;
        }
        m_canvas.SetTool(m_tools.Selection(strip_Tools));
        return ToolButtonRequest::None;
    default:
        return ToolButtonRequest::None;
    }
}

ToolButtonRequest ToolStripCommands::DoubleClicked(uint16_t modifiers, bool askBeforeErasing)
{
    bool alt = modifiers & modifier_Alt;
    switch (m_tools.Selection(strip_Tools)) {
    case tool_Eraser:
        if (alt) {
            if (m_canvas.CheckDrawPrivilege())
                m_canvas.ShareBoardPicture();
            return ToolButtonRequest::None;
        }
        // The eraser button erases the board rather than choosing the eraser.
        ChooseStripItem(strip_Tools, stripItem_Previous);
        // The strip is already back on the previous tool, so lacking the privilege stops only the
        // erasing.
        if (!m_canvas.CheckDrawPrivilege())
            return ToolButtonRequest::None;
        if (askBeforeErasing)
            return ToolButtonRequest::ConfirmErase;
        m_canvas.EraseBoard();
        return ToolButtonRequest::None;
    case tool_Line:
        if (alt && m_canvas.CheckDrawPrivilege())
            m_canvas.DrawGuideLines();
        return ToolButtonRequest::None;
    case tool_Spray:
        return ToolButtonRequest::ShowSprayOptions;
    case tool_Brush:
        return ToolButtonRequest::ShowBrushShapes;
    case tool_Text:
        return ToolButtonRequest::ShowTextOptions;
    case tool_Select:
        m_canvas.SelectAll();
        return ToolButtonRequest::None;
    default:
        return ToolButtonRequest::None;
    }
}
