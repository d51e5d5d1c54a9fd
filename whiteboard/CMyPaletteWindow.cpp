/*
 * Fills a tool window with a single palette view as large as the content rectangle, giving it its
 * identifier and the standard colour table before showing it.
 */
#include "whiteboard/CMyPaletteWindow.h"

#include "framework/views/ViewRects.h"
#include "whiteboard/CPaletteView.h"
#include "whiteboard/PaletteColours.h"

CMyPaletteWindow::CMyPaletteWindow(const Rect& bounds) : CWindow(bounds, windowKind_Tool)
{
    m_palette = new CPaletteView(this, {0, 0, RectWidth(bounds), RectHeight(bounds)});
    m_palette->identifier = paletteIdentifier;
    m_palette->SetTable(PaletteColours::StandardTable(), PaletteColours::columns,
                        PaletteColours::rows);
    m_palette->SetVisible(true);
}
