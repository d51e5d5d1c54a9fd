/*
 * Draws bevelled panels, wells, field frames and group boxes from one-pixel lines and fills. The
 * raised and sunken panels share DrawPanel, which swaps the two bevel colours, and group boxes
 * share EtchedFrame, whose top edge can be left open for a title. Shapes are painted through a
 * Canvas, while group titles go through the font code after that Canvas has ended.
 */
#include "framework/graphics/UControlLookPanels.h"

#include "framework/graphics/UControlLookPrimitives.h"
#include "framework/graphics/UGraphicsFont.h"
#include "framework/graphics/UGraphicsFontDrawing.h"
#include "framework/graphics/UGraphicsFontRun.h"

#include <algorithm>

using namespace ControlLook;

namespace UGraphics {

namespace {

// A box of exactly this width still leaves 55 - 32 = 23 pixels for its title.
constexpr int32_t narrowestTitledGroupBox = 55;

// Moves each of the three colour channels by step, stopping at 0 and 0xFF; the top byte of the
// result is 0. The limits 205 and 50 belong to steps of 0x33 (51): 204 + 51 is exactly 255 and 51
// - 51 is 0. A larger step needs other limits, or a channel would spill into its neighbours.
uint32_t Shifted(uint32_t colour, int step)
{
    uint32_t shifted = 0;
    for (int channel = 16; channel >= 0; channel -= 8) {
        int component = int(colour >> channel & 0xFF);
        if (step > 0)
            component = component >= 205 ? 0xFF : component + step;
        else
            component = component <= 50 ? 0 : component + step;
        shifted |= uint32_t(component) << channel;
    }
    return shifted;
}

void DrawPanel(GraphicsContext* context, const Rect& rect, const Colour* colour, bool raised)
{
    Canvas canvas(context);
    // Without a colour only the bevel lines are drawn, so whatever is already inside and at the
    // two free corners stays visible.
    if (!colour) {
        if (raised)
            Bevel(canvas, rect, buttonHighlight, buttonShadow);
        else
            Bevel(canvas, rect, buttonShadow, buttonHighlight);
        return;
    }
    const uint32_t base = DeviceColour(*colour);
    const uint32_t lighter = Shifted(base, 0x33);
    const uint32_t darker = Shifted(base, -0x33);
    Bevel(canvas, rect, raised ? lighter : darker, raised ? darker : lighter);
    canvas.Pixel(rect.left, rect.bottom - 1, base);
    canvas.Pixel(rect.right - 1, rect.top, base);
    canvas.Fill(Inset(rect, 1), base);
}

// The etched frame: a shadow rectangle with a highlight one pixel inside it, the top edge
// optionally left open from gapLeft to gapRight.
void EtchedFrame(Canvas& canvas, const Rect& rect, int32_t gapLeft, int32_t gapRight)
{
    // Each rectangle is one pixel smaller than rect, so the pair together covers it exactly: for 0
    // to 100, shadow spans 0 to 99 and highlight 1 to 100.
    const Rect shadow = {rect.left, rect.top, rect.right - 1, rect.bottom - 1};
    const Rect highlight = {rect.left + 1, rect.top + 1, rect.right, rect.bottom};
    // Shadow goes first, so the highlight wins where the two outlines cross near the top-right and
    // bottom-left corners.
    for (const auto& [edge, colour] :
         {std::pair{shadow, buttonShadow}, std::pair{highlight, buttonHighlight}}) {
        // The clamps keep both top segments within the edge. With gapLeft at rect.right, the first
        // segment covers the whole top edge and no gap appears.
        canvas.HorizontalLine(edge.left, std::min(gapLeft, edge.right), edge.top, colour);
        canvas.HorizontalLine(std::max(gapRight, edge.left), edge.right, edge.top, colour);
        canvas.HorizontalLine(edge.left, edge.right, edge.bottom - 1, colour);
        canvas.VerticalLine(edge.left, edge.top, edge.bottom, colour);
        canvas.VerticalLine(edge.right - 1, edge.top, edge.bottom, colour);
    }
}

} // namespace

void DrawRaisedPanel(GraphicsContext* context, const Rect& rect, const Colour* colour)
{
    DrawPanel(context, rect, colour, true);
}

void DrawSunkenPanel(GraphicsContext* context, const Rect& rect, const Colour* colour)
{
    DrawPanel(context, rect, colour, false);
}

void DrawWell(GraphicsContext* context, const Rect& rect)
{
    Canvas canvas(context);
    Bevel(canvas, rect, buttonHighlight, buttonShadow);
    Bevel(canvas, Inset(rect, 3), buttonShadow, buttonHighlight);
}

void DrawFieldFrame(GraphicsContext* context, const Rect& rect, const Colour* fill, bool plain,
                    bool inset, bool focused)
{
    Canvas canvas(context);
    Rect edge = rect;
    // The outer ring skips its four corner pixels, which rounds the outline, and the full frame
    // inside it makes the outline two pixels thick. The fill then begins three pixels inside rect,
    // the same as for an unfocused inset field, so the content area does not move with the focus.
    if (inset && focused && !plain) {
        canvas.HorizontalLine(rect.left + 1, rect.right - 1, rect.top, activeCaption);
        canvas.HorizontalLine(rect.left + 1, rect.right - 1, rect.bottom - 1, activeCaption);
        canvas.VerticalLine(rect.left, rect.top + 1, rect.bottom - 1, activeCaption);
        canvas.VerticalLine(rect.right - 1, rect.top + 1, rect.bottom - 1, activeCaption);
        edge = Inset(rect, 1);
        canvas.Frame(edge, activeCaption);
    } else {
        if (inset)
            edge = Inset(rect, 1);
        Bevel(canvas, edge, buttonShadow, buttonHighlight);
    }
    canvas.Frame(Inset(edge, 1), darkShadow);
    if (fill)
        canvas.Fill(Inset(edge, 2), DeviceColour(*fill));
}

void DrawGroupBox(GraphicsContext* context, const Rect& rect, const char* title, int32_t length)
{
    const int32_t width = rect.right - rect.left;
    if (!title || length <= 0 || width < narrowestTitledGroupBox) {
        Canvas canvas(context);
        EtchedFrame(canvas, rect, rect.right, rect.right);
        return;
    }
    const int32_t ascent = GetFontAscent(context);
    // Reserves 16 pixels on each side: a box 100 wide caps its title at 68.
    const int32_t titleWidth = std::min(TextWidth(context, title, length), width - 32);
    {
        // This canvas lives in its own block so that the ink mode is restored before the title is
        // drawn.
        Canvas canvas(context);
        Rect frame = rect;
        frame.top = rect.top + ascent / 2 - 1;
        // The gap leaves 4 pixels on either side of the text, which starts at 16. Even the widest
        // title ends the gap at width - 12, so 12 pixels of edge remain at the right.
        EtchedFrame(canvas, frame, rect.left + 12, rect.left + titleWidth + 20);
    }
    // Drawn from the box's top, the title's ascent is centred on the top edge.
    const Rect titleRect = {rect.left + 16, rect.top, rect.left + 16 + titleWidth,
                            rect.top + GetLineHeight(context)};
    UGraphicsFontRun::DrawInRect(context, titleRect, title, length, 0, buttonText, true);
}

} // namespace UGraphics
