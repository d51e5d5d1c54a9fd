/*
 * Draws pop-up buttons in normal, pressed and disabled states. Each state paints the frame and the
 * arrow through a Canvas, then lets that Canvas end before drawing the title, so text is drawn
 * with the context's own ink mode. PopupTitleRect and ArrowRect split the button at the same x,
 * which keeps title and arrow apart.
 */
#include "framework/graphics/UControlLookPopups.h"

#include "framework/graphics/UControlLookPrimitives.h"
#include "framework/graphics/UGraphicsFontContext.h"
#include "framework/graphics/UGraphicsFontDrawing.h"

using namespace ControlLook;

namespace UGraphics {

namespace {

constexpr int32_t arrowAreaWidth = 22;

void DrawArrow(Canvas& canvas, const Rect& rect, uint32_t colour)
{
    // In the 22-pixel arrow area this gives (22 - 8) / 2 - 1 = 6, so the widest row covers pixels
    // 6 to 14.
    const int32_t left = rect.left + (rect.right - rect.left - 8) / 2 - 1;
    const int32_t top = rect.top + (rect.bottom - rect.top - 5) / 2;
    // Each row loses a pixel at both ends, giving widths 9, 7, 5, 3 and 1.
    for (int32_t row = 0; row < 5; ++row)
        canvas.HorizontalLine(left + row, left + 9 - row, top + row, colour);
}

Rect ArrowRect(const Rect& rect)
{
    return {rect.right - arrowAreaWidth, rect.top, rect.right, rect.bottom};
}

} // namespace

PopupTitleArea PopupTitleRect(const Rect& rect)
{
    PopupTitleArea area;
    area.rect = {rect.left + 2, rect.top + 2, rect.right - arrowAreaWidth, rect.bottom - 2};
    // The 4 is the top and bottom margins, the 24 the left margin plus the arrow area; a button 40
    // wide and 12 high just fits. The drawing functions here do not consult this flag.
    area.fits = rect.bottom - rect.top - 4 >= 8 && rect.right - rect.left - 24 >= 16;
    return area;
}

void DrawPopupArrow(GraphicsContext* context, const Rect& rect)
{
    Canvas canvas(context);
    DrawArrow(canvas, rect, context->penColour);
}

void DrawPopupButton(GraphicsContext* context, const Rect& rect, const char* title, int32_t length,
                     uint32_t)
{
    {
        Canvas canvas(context);
        PushButtonFrame(canvas, rect, false);
        DrawArrow(canvas, ArrowRect(rect), buttonText);
    }
    Title(context, PopupTitleRect(rect).rect, title, length, textFlag_VerticalCentre, buttonText);
}

void DrawPopupButtonPressed(GraphicsContext* context, const Rect& rect, const char* title,
                            int32_t length, uint32_t)
{
    {
        Canvas canvas(context);
        PushButtonFrame(canvas, rect, true);
        // Arrow and title both move one pixel down and right, so the whole face appears to sink.
        DrawArrow(canvas, Offset(ArrowRect(rect), 1, 1), buttonText);
    }
    Title(context, Offset(PopupTitleRect(rect).rect, 1, 1), title, length, textFlag_VerticalCentre,
          buttonText);
}

void DrawPopupButtonDisabled(GraphicsContext* context, const Rect& rect, const char* title,
                             int32_t length, uint32_t)
{
    {
        Canvas canvas(context);
        PushButtonFrame(canvas, rect, false);
        // The highlight copy must come first, because the shadow arrow has to cover it where they
        // overlap.
        DrawArrow(canvas, Offset(ArrowRect(rect), 1, 1), buttonHighlight);
        DrawArrow(canvas, ArrowRect(rect), buttonShadow);
    }
    EmbossedTitle(context, PopupTitleRect(rect).rect, title, length, textFlag_VerticalCentre);
}

} // namespace UGraphics
