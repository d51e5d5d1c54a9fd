/*
 * Supplies the colours, painter wrapper and building blocks from which controls are drawn. A
 * Canvas switches the context's painter to copy mode for its lifetime and puts the old ink mode
 * back when destroyed, so it should be scoped to the shapes it draws. Bevels and button frames are
 * composed of its lines and fills, whose right and bottom ends are exclusive. Titles bypass it and
 * use the font code directly.
 */
#include "framework/graphics/UControlLookPrimitives.h"

#include "framework/graphics/UGraphicsFontContext.h"
#include "framework/graphics/UGraphicsFontRun.h"
#include "platform/raster/Painter.h"

namespace ControlLook {

namespace {

constexpr platform::Pattern8 greyPattern = {{0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA}};

platform::IntRect ToIntRect(const Rect& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

} // namespace

// The header's inline constants call this during static initialisation, so whatever it reads must
// be ready by then, and later changes of the system colours do not reach those constants.
uint32_t SchemeColour(SystemColourId id)
{
    return DeviceColour(UGraphics::GetSystemColourValue(id));
}

// A context may have no painter; the canvas then exists but its drawing calls do nothing.
Canvas::Canvas(GraphicsContext* context) : painter(UGraphicsFontContext::PainterOf(context))
{
    if (painter) {
        // Held as an int because the header only forward-declares Painter and does not know the
        // ink mode type.
        savedInk = int(painter->GetInkMode());
        painter->SetInkMode(platform::InkMode::Copy);
    }
}

Canvas::~Canvas()
{
    if (painter)
        painter->SetInkMode(platform::InkMode(savedInk));
}

void Canvas::Fill(const Rect& rect, uint32_t colour)
{
    if (painter)
        painter->FillRect(ToIntRect(rect), colour);
}

void Canvas::Frame(const Rect& rect, uint32_t colour)
{
    if (painter)
        painter->FrameRect(ToIntRect(rect), 1, colour);
}

void Canvas::Pixel(int32_t x, int32_t y, uint32_t colour)
{
    if (painter)
        painter->FillRect({x, y, x + 1, y + 1}, colour);
}

void Canvas::HorizontalLine(int32_t left, int32_t right, int32_t y, uint32_t colour)
{
    Fill({left, y, right, y + 1}, colour);
}

void Canvas::VerticalLine(int32_t x, int32_t top, int32_t bottom, uint32_t colour)
{
    Fill({x, top, x + 1, bottom}, colour);
}

void Canvas::Line(Point from, Point to, uint32_t colour)
{
    if (painter)
        painter->DrawLine({from.h, from.v}, {to.h, to.v}, 1, colour);
}

void Canvas::GreyPattern(const Rect& rect, uint32_t setColour, uint32_t clearColour)
{
    if (painter)
        painter->FillPattern(ToIntRect(rect), greyPattern, setColour, clearColour);
}

// On a 10 by 10 rectangle at the origin, light covers 0 to 8 along the top and left, and dark 1 to
// 9 along the right and 1 to 8 along the bottom. That leaves (0, 9) and (9, 0) for the caller to
// fill.
void Bevel(Canvas& canvas, const Rect& rect, uint32_t light, uint32_t dark)
{
    canvas.HorizontalLine(rect.left, rect.right - 1, rect.top, light);
    canvas.VerticalLine(rect.left, rect.top, rect.bottom - 1, light);
    canvas.HorizontalLine(rect.left + 1, rect.right - 1, rect.bottom - 1, dark);
    canvas.VerticalLine(rect.right - 1, rect.top + 1, rect.bottom, dark);
}

void RaisedButton(Canvas& canvas, const Rect& rect)
{
    canvas.Frame(rect, darkShadow);
    Rect inside = Inset(rect, 1);
    Bevel(canvas, inside, buttonHighlight, buttonShadow);
    // These are the two pixels Bevel skips; without them the old background would show through.
    canvas.Pixel(inside.left, inside.bottom - 1, buttonFace);
    canvas.Pixel(inside.right - 1, inside.top, buttonFace);
    canvas.Fill(Inset(rect, 2), buttonFace);
}

void PushButtonFrame(Canvas& canvas, const Rect& rect, bool pushed)
{
    // A pushed button has no highlight: a plain shadow frame replaces the bevel, so it looks flat.
    if (pushed) {
        canvas.Frame(rect, darkShadow);
        canvas.Frame(Inset(rect, 1), buttonShadow);
        canvas.Fill(Inset(rect, 2), buttonFace);
        return;
    }
    // Outer edge highlight and dark shadow, inner edge light and shadow; the bottom and right
    // edges take the corners.
    canvas.Fill(rect, buttonFace);
    canvas.HorizontalLine(rect.left, rect.right - 1, rect.top, buttonHighlight);
    canvas.VerticalLine(rect.left, rect.top, rect.bottom - 1, buttonHighlight);
    // The dark lines run the full length and come after the highlight, which gives them the
    // bottom-left and top-right corners. The inner pair below repeats this one pixel further in.
    canvas.HorizontalLine(rect.left, rect.right, rect.bottom - 1, darkShadow);
    canvas.VerticalLine(rect.right - 1, rect.top, rect.bottom, darkShadow);
    canvas.HorizontalLine(rect.left + 1, rect.right - 2, rect.top + 1, buttonLight);
    canvas.VerticalLine(rect.left + 1, rect.top + 1, rect.bottom - 2, buttonLight);
    canvas.HorizontalLine(rect.left + 1, rect.right - 1, rect.bottom - 2, buttonShadow);
    canvas.VerticalLine(rect.right - 2, rect.top + 1, rect.bottom - 1, buttonShadow);
}

// The result is not clamped: a rectangle 3 pixels wide inset by 2 comes back with right one less
// than left.
Rect Inset(const Rect& rect, int32_t by)
{
    return {rect.left + by, rect.top + by, rect.right - by, rect.bottom - by};
}

Rect Offset(const Rect& rect, int32_t dx, int32_t dy)
{
    return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

void Title(GraphicsContext* context, const Rect& rect, const char* title, int32_t length,
           uint32_t flags, uint32_t colour)
{
    // Null or empty titles stop here, so callers can pass them without a test of their own.
    if (title && length > 0)
        UGraphicsFontRun::DrawInRect(context, rect, title, length, flags, colour, false);
}

void EmbossedTitle(GraphicsContext* context, const Rect& rect, const char* title, int32_t length,
                   uint32_t flags)
{
    // The highlight copy goes first so that the shadow text stays whole on top of it.
    Title(context, Offset(rect, 1, 1), title, length, flags, buttonHighlight);
    Title(context, rect, title, length, flags, buttonShadow);
}

} // namespace ControlLook
