/*
 * Draws push buttons in two steps, the frame and face through a Canvas and then the title on the
 * context. The normal and pressed looks share PushButtonFrame, while the default look draws its
 * own edges one pixel further in to make room for the outer frame.
 */
#include "framework/graphics/UControlLookButtons.h"

#include "framework/graphics/UControlLookPrimitives.h"
#include "framework/graphics/UGraphicsFontDrawing.h"

using namespace ControlLook;

namespace UGraphics {

namespace {

constexpr uint32_t centred = textFlag_Centre | textFlag_VerticalCentre;

} // namespace

void DrawPushButton(GraphicsContext* context, const Rect& rect, const char* title, int32_t length,
                    bool enabled)
{
    Canvas canvas(context);
    // Disabling changes only the title; the frame is the same raised one.
    PushButtonFrame(canvas, rect, false);
    if (enabled)
        Title(context, rect, title, length, centred, buttonText);
    else
        EmbossedTitle(context, rect, title, length, centred);
}

void DrawPushButtonPressed(GraphicsContext* context, const Rect& rect, const char* title,
                           int32_t length)
{
    Canvas canvas(context);
    PushButtonFrame(canvas, rect, true);
    // Only the title moves; the frame keeps the full rectangle.
    Title(context, Offset(rect, 1, 1), title, length, centred, buttonText);
}

void DrawDefaultButton(GraphicsContext* context, const Rect& rect, const char* title,
                       int32_t length)
{
    Canvas canvas(context);
    const int32_t left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
    // Across a button 90 wide, the highlight is at x = 1, the shadow at 87 and the dark shadow at
    // 88, which leaves 0 and 89 to the frame.
    canvas.Fill({left + 2, top + 2, right - 3, bottom - 3}, buttonFace);
    canvas.Frame(rect, darkShadow);
    // Each line runs from its first point up to, not including, its last.
    canvas.HorizontalLine(left + 2, right - 1, top + 1, buttonHighlight);
    canvas.VerticalLine(left + 1, top + 1, bottom - 1, buttonHighlight);
    canvas.HorizontalLine(left + 2, right - 3, bottom - 3, buttonShadow);
    canvas.VerticalLine(right - 3, top + 2, bottom - 2, buttonShadow);
    // The dark lines come after the highlights because they share two pixels, at the lower left
    // and upper right, which must end up dark.
    canvas.HorizontalLine(left + 1, right - 2, bottom - 2, darkShadow);
    canvas.VerticalLine(right - 2, top + 1, bottom - 1, darkShadow);
    Title(context, rect, title, length, centred, buttonText);
}

void DrawButton(GraphicsContext* context, const Rect& rect, const ButtonLook& button)
{
    // No other option bit has an effect, and a disabled button has to be drawn through
    // DrawPushButton.
    if (button.options & buttonLook_Default)
        DrawDefaultButton(context, rect, button.title, button.titleLength);
    else
        DrawPushButton(context, rect, button.title, button.titleLength, true);
}

} // namespace UGraphics
