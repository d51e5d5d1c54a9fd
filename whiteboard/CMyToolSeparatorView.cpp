/*
 * Shortens the frame by one row, then fills the row this frees with black, so the two never
 * overlap.
 */
#include "whiteboard/CMyToolSeparatorView.h"

#include "framework/graphics/UControlLook.h"

void CMyToolSeparatorView::Draw(GraphicsContext* context, const Rect&, int16_t)
{
    Rect frame = Bounds();
    --frame.bottom;
    UGraphics::DrawGroupBox(context, frame, nullptr, 0);
    UGraphics::SetColour(context, Colours::Black);
    UGraphics::FillRectangle(context, {frame.left, frame.bottom, frame.right, frame.bottom + 1});
}
