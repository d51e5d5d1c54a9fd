/*
 * Draws a single run of text glyph by glyph, with its underline and strike-out. DrawInRect
 * measures the text, shortens it if asked, turns the placement flags into a top-left corner and
 * hands over to DrawRun, which walks a pen position along the baseline. Positions are kept in 64
 * bits and narrowed only when passed to the painter. The colour comes from the caller, but the
 * line styles are read from the context.
 */
#include "framework/graphics/UGraphicsFontRun.h"

#include "framework/graphics/UFontLayout.h"
#include "framework/graphics/UFontRecord.h"
#include "framework/graphics/UGraphicsFontContext.h"
#include "framework/graphics/UGraphicsFontDrawing.h"
#include "platform/raster/Painter.h"

#include <algorithm>
#include <string>

namespace UGraphicsFontRun {

namespace {

constexpr char ellipsisText[] = "...";

// Pen and brush ink modes do not apply to text: its underline is filled in copy mode too.
class CopyInk
{
public:
    // Remembers the painter's ink mode and puts it back on destruction, so every way out of the
    // scope restores it. The painter must outlive this object.
    explicit CopyInk(platform::Painter& painter) : painter(painter), saved(painter.GetInkMode())
    {
        painter.SetInkMode(platform::InkMode::Copy);
    }
    ~CopyInk() { painter.SetInkMode(saved); }
    // A copy would restore the mode a second time, possibly over a later change.
    CopyInk(const CopyInk&) = delete;
    CopyInk& operator=(const CopyInk&) = delete;

private:
    platform::Painter& painter;
    platform::InkMode saved;
};

// Far-off positions stick at the limits instead of wrapping round, which could bring them back
// into view.
int ClampToInt(int64_t value)
{
    return int(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

void FillLine(platform::Painter& painter, int64_t left, int64_t right, int64_t top, int thickness,
              uint32_t colour)
{
    // An empty run, where the pen has not moved, gets no line.
    if (right > left)
        painter.FillRect(
            {ClampToInt(left), ClampToInt(top), ClampToInt(right), ClampToInt(top + thickness)},
            colour);
}

} // namespace

void DrawRun(GraphicsContext* context, int64_t x, int64_t top, const char* text, int32_t length,
             uint32_t colour)
{
    platform::Painter* painter = UGraphicsFontContext::PainterOf(context);
    platform::Font* selected = UGraphicsFontContext::SelectedFont(context);
    if (!painter || !selected || length <= 0)
        return;
    platform::Font& font = *selected;
    const platform::GlyphRendering rendering = UGraphicsFontContext::RenderingOf(context);
    const platform::MaskRendering maskRendering = rendering == platform::GlyphRendering::Monochrome
                                                      ? platform::MaskRendering::Threshold
                                                      : platform::MaskRendering::Blend;
    // Must stay in scope until the underline and strike-out are filled at the end.
    CopyInk copyInk(*painter);
    // The caller gives the top of the cell while glyphs hang from the baseline: top 100 with
    // ascent 12 puts it at 112.
    const int64_t baseline = top + font.Metrics().ascent;
    // Glyphs right of everything the painter can reach are not looked at.
    const int64_t reachable =
        int64_t(painter->ClipBounds().right) - painter->Origin().x + font.Metrics().ascent;
    int64_t penX = x;
    // Clip right 200, origin 20 and ascent 12 give a limit of 192, which is 12 past the clip edge
    // at 180. Stopping early does not shorten a visible underline, as penX is by then beyond that
    // edge.
    for (int32_t i = 0; i < length && penX < reachable; ++i) {
        auto character = static_cast<uint8_t>(text[i]);
        const platform::GlyphMask& glyph = font.Glyph(character, rendering);
        // A glyph without pixels, such as a space, draws nothing but still advances the pen below.
        if (glyph.width > 0) {
            platform::CoverageMask mask{glyph.coverage, glyph.width, glyph.height, glyph.width};
            // glyph.top counts upwards from the baseline, so a top of 9 under a baseline at 112
            // starts at row 103.
            painter->DrawCoverageMask(
                mask, {ClampToInt(penX + glyph.left), ClampToInt(baseline - glyph.top)}, colour,
                maskRendering);
        }
        penX += font.Advance(character);
    }
    const platform::FontMetrics& metrics = font.Metrics();
    // The underline offset goes down from the baseline, the strike-out offset below goes up from
    // it.
    if (context->fontStyle & fontStyle_Underline)
        FillLine(*painter, x, penX, baseline + metrics.underlineOffset, metrics.underlineThickness,
                 colour);
    if (context->fontStyle & fontStyle_StrikeOut)
        FillLine(*painter, x, penX, baseline - metrics.strikeOutOffset, metrics.strikeOutThickness,
                 colour);
}

void DrawInRect(GraphicsContext* context, const Rect& rect, const char* text, int32_t length,
                uint32_t flags, uint32_t colour, bool ellipsis)
{
    platform::Font* selected = UGraphicsFontContext::SelectedFont(context);
    if (!selected || length <= 0)
        return;
    platform::Font& font = *selected;
    const int64_t rectWidth = int64_t(rect.right) - rect.left;
    std::string shortened;
    int64_t width = font.TextWidth(text, size_t(length));
    if (ellipsis && width > rectWidth) {
        // As many characters as fit beside the ellipsis, the ellipsis itself cut to fit.
        int32_t dots = int32_t(sizeof(ellipsisText) - 1);
        // In a width of 7 with dots 4 wide, three dots (12) and two (8) are too wide, so one
        // remains and leaves room for 3. In a very narrow rectangle no dots are left.
        while (dots > 0 && font.TextWidth(ellipsisText, size_t(dots)) > rectWidth)
            --dots;
        int64_t room = rectWidth - font.TextWidth(ellipsisText, size_t(dots));
        int32_t kept = UFontLayout::CountFittingCharacters(
            font, text, length, int32_t(std::clamp<int64_t>(room, 0, INT32_MAX)));
        shortened.assign(text, size_t(kept));
        shortened.append(ellipsisText, size_t(dots));
        // text now points into shortened, which therefore has to live until DrawRun returns.
        text = shortened.data();
        length = int32_t(shortened.size());
        // Measured again because right and centred placement below depend on the final width.
        width = font.TextWidth(text, size_t(length));
    }
    const int64_t lineHeight = font.Metrics().ascent + font.Metrics().descent;
    int64_t x = rect.left;
    // Text wider than the rectangle, when not shortened, sticks out: 70 in a width of 50 starts 20
    // left of the rectangle if right-aligned and 10 left if centred.
    if (flags & textFlag_Right)
        x = rect.right - width;
    else if (flags & textFlag_Centre)
        x = rect.left + (rectWidth - width) / 2;
    int64_t top = rect.top;
    if (flags & textFlag_Bottom)
        top = rect.bottom - lineHeight;
    else if (flags & textFlag_VerticalCentre)
        top = rect.top + (int64_t(rect.bottom) - rect.top - lineHeight) / 2;
    DrawRun(context, x, top, text, length, colour);
}

} // namespace UGraphicsFontRun
