/*
 * Stacks three strips and two separators in one root container and gives callers access to the
 * strips by number. Select and Selection both look the strip up through Strip, so an unknown
 * number is dealt with in one place. The strips keep their own selected cell.
 */
#include "whiteboard/CMyToolsWindow.h"

#include "framework/views/CContainerView.h"
#include "framework/views/ViewRects.h"
#include "whiteboard/CMyToolSeparatorView.h"
#include "whiteboard/CToolsView.h"
#include "whiteboard/CanvasCallbacks.h"

namespace {

CToolsView* AddStrip(CContainerView* root, const Rect& bounds, const ToolStripLayout& layout,
                     uint32_t identifier)
{
    auto* strip = new CToolsView(root, bounds, layout);
    strip->identifier = identifier;
    strip->SetVisible(true);
    return strip;
}

void AddSeparator(CContainerView* root, const Rect& bounds)
{
    auto* separator = new CMyToolSeparatorView(root, bounds);
    separator->SetVisible(true);
}

} // namespace

CMyToolsWindow::CMyToolsWindow(const Rect& bounds) : CWindow(bounds, windowKind_Tool)
{
    auto* root = new CContainerView(this, {0, 0, RectWidth(bounds), RectHeight(bounds)});
    root->SetVisible(true);
    // The layout has to agree with the rectangle: six rows of 16 fill the height of 96 and two
    // columns of 24 the width of 48. The separators take 8 each, which brings the pen strip's end
    // to 224.
    m_toolStrip =
        AddStrip(root, {0, 0, 48, 96}, {6, 2, 24, 16, int32_t(strip_Tools)}, toolStripIdentifier);
    AddSeparator(root, {0, 96, 48, 104});
    m_fillModeStrip = AddStrip(root, {0, 104, 48, 120}, {1, 2, 24, 16, int32_t(strip_FillMode)},
                               fillModeStripIdentifier);
    AddSeparator(root, {0, 120, 48, 128});
    m_penStrip =
        AddStrip(root, {0, 128, 48, 224}, {6, 1, 48, 16, int32_t(strip_Pen)}, penStripIdentifier);
}

// Null for an unknown number, which both callers test.
CToolsView* CMyToolsWindow::Strip(uint32_t strip) const
{
    switch (strip) {
    case strip_Tools:
        return m_toolStrip;
    case strip_FillMode:
        return m_fillModeStrip;
    case strip_Pen:
        return m_penStrip;
    default:
        return nullptr;
    }
}

void CMyToolsWindow::Select(uint32_t strip, int32_t item)
{
    if (CToolsView* view = Strip(strip))
        view->Select(item);
}

int32_t CMyToolsWindow::Selection(uint32_t strip) const
{
    CToolsView* view = Strip(strip);
    return view ? view->Selected() : -1;
}
