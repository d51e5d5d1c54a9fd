#include "platform/display/FramePainter.h"

#include "platform/display/SystemColours.h"
#include "platform/raster/Painter.h"
#include "platform/text/FontLibrary.h"

#include <string_view>

namespace platform {

namespace {

// The part of the target inside clip as a surface of its own, so that a painter on it cannot
// touch anything outside clip; drawing keeps the target's coordinates through the origin.
Painter ClippedPainter(Surface& target, const ScreenRect& clip)
{
    ScreenRect area = clip.Intersect({0, 0, target.width, target.height});
    Surface part{target.pixels ? target.Row(area.top) + area.left : nullptr, area.Width(),
                 area.Height(), target.stride};
    Painter painter(part);
    painter.SetOrigin({-area.left, -area.top});
    return painter;
}

// A one-pixel outline: topLeft along the top and left, bottomRight along the bottom and right,
// which own the two corners they share with the others.
void Bevel(Painter& painter, const ScreenRect& area, uint32_t topLeft, uint32_t bottomRight)
{
    if (area.IsEmpty())
        return;
    painter.FillRect({area.left, area.top, area.right - 1, area.top + 1}, topLeft);
    painter.FillRect({area.left, area.top, area.left + 1, area.bottom - 1}, topLeft);
    painter.FillRect({area.left, area.bottom - 1, area.right, area.bottom}, bottomRight);
    painter.FillRect({area.right - 1, area.top, area.right, area.bottom}, bottomRight);
}

// A small picture given as rows of '#' (set) and '.' (clear).
struct Glyph
{
    const char* const* rows;
    int32_t height;

    int32_t Width() const
    {
        int32_t width = 0;
        while (rows[0][width])
            ++width;
        return width;
    }
    void Draw(Painter& painter, int32_t x, int32_t y, uint32_t colour) const
    {
        for (int32_t row = 0; row < height; ++row) {
            for (int32_t column = 0; rows[row][column]; ++column) {
                if (rows[row][column] == '#')
                    painter.SetPixel({x + column, y + row}, colour);
            }
        }
    }
};

constexpr const char* kCloseRows[] = {
    "##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##",
};
constexpr const char* kSmallCloseRows[] = {
    "##..##", ".####.", "..##..", ".####.", "##..##",
};
constexpr const char* kZoomRows[] = {
    "#########", "#########", "#.......#", "#.......#", "#.......#",
    "#.......#", "#.......#", "#.......#", "#########",
};
constexpr Glyph kClose{kCloseRows, 7};
constexpr Glyph kSmallClose{kSmallCloseRows, 5};
constexpr Glyph kZoom{kZoomRows, 9};

void PaintCaptionButton(Painter& painter, const ScreenRect& box, bool pressed, const Glyph& glyph)
{
    if (box.IsEmpty())
        return;
    using namespace SystemColour;
    painter.FillRect(box, ButtonFace);
    if (pressed) {
        Bevel(painter, box, DarkShadow, ButtonHighlight);
        Bevel(painter, box.Inset(1), ButtonShadow, ButtonLight);
    } else {
        Bevel(painter, box, ButtonHighlight, DarkShadow);
        Bevel(painter, box.Inset(1), ButtonLight, ButtonShadow);
    }
    int32_t offset = pressed ? 1 : 0;
    glyph.Draw(painter, box.left + (box.Width() - glyph.Width()) / 2 + offset,
               box.top + (box.Height() - glyph.height) / 2 + offset, ButtonText);
}

// The caption font: the interface face at its usual height, bold. None when no font is
// installed at all; captions then go without titles.
Font* CaptionFont()
{
    static std::shared_ptr<Font> font = OpenFont({"MS Sans Serif", 11, true});
    return font.get();
}

// The title, left-aligned and vertically centred in area; a title too long for it ends in an
// ellipsis at the last character that fits.
void PaintTitle(Painter& painter, const ScreenRect& area, std::string_view title, uint32_t colour)
{
    Font* font = CaptionFont();
    if (!font || title.empty() || area.IsEmpty())
        return;
    constexpr std::string_view kEllipsis = "...";
    int32_t available = area.Width();
    size_t shown = title.size();
    bool cut = font->TextWidth(title.data(), title.size()) > available;
    if (cut) {
        int32_t room = available - font->TextWidth(kEllipsis.data(), kEllipsis.size());
        int32_t width = 0;
        for (shown = 0; shown < title.size(); ++shown) {
            int32_t advance = font->Advance(uint8_t(title[shown]));
            if (width + advance > room)
                break;
            width += advance;
        }
    }
    const FontMetrics& metrics = font->Metrics();
    int32_t baseline =
        area.top + (area.Height() - (metrics.ascent + metrics.descent)) / 2 + metrics.ascent;
    int32_t x = area.left;
    auto draw = [&](std::string_view text) {
        for (char character : text) {
            const GlyphMask& glyph = font->Glyph(uint8_t(character), GlyphRendering::Greyscale);
            if (glyph.coverage)
                painter.DrawCoverageMask({glyph.coverage, glyph.width, glyph.height, glyph.width},
                                         {x + glyph.left, baseline - glyph.top}, colour,
                                         MaskRendering::Blend);
            x += font->Advance(uint8_t(character));
        }
    };
    draw(title.substr(0, shown));
    if (cut)
        draw(kEllipsis);
}

} // namespace

void PaintFrame(Surface& target, const ScreenRect& clip, const FrameAppearance& frame)
{
    using namespace SystemColour;
    const FrameLayout& layout = frame.layout;
    ScreenRect outer = frame.outer;
    Painter painter = ClippedPainter(target, clip.Intersect(outer));
    ScreenRect content = layout.Margins().Shrink(outer);

    // Everything between the edges and the content is button face; the parts go on top.
    ScreenRect inside = outer.Inset(2);
    painter.FillRect({inside.left, inside.top, inside.right, content.top}, ButtonFace);
    painter.FillRect({inside.left, content.bottom, inside.right, inside.bottom}, ButtonFace);
    painter.FillRect({inside.left, content.top, content.left, content.bottom}, ButtonFace);
    painter.FillRect({content.right, content.top, inside.right, content.bottom}, ButtonFace);
    Bevel(painter, outer, ButtonLight, DarkShadow);
    Bevel(painter, outer.Inset(1), ButtonHighlight, ButtonShadow);

    if (layout.clientEdge) {
        ScreenRect edge = content.Inset(-layout.clientEdge);
        Bevel(painter, edge, ButtonShadow, ButtonHighlight);
        Bevel(painter, edge.Inset(1), DarkShadow, ButtonLight);
    }
    if (layout.blackContentFrame)
        painter.FrameRect(content.Inset(-1), 1, WindowFrame);

    ScreenRect caption = layout.CaptionRect(outer);
    if (caption.IsEmpty())
        return;
    painter.FillRect(caption, frame.active ? ActiveCaption : InactiveCaption);
    ScreenRect title = caption;
    title.left += 2;
    for (const ScreenRect& button : {layout.ZoomBoxRect(outer), layout.CloseBoxRect(outer)}) {
        if (!button.IsEmpty()) {
            title.right = button.left - 2;
            break;
        }
    }
    Painter titlePainter = ClippedPainter(target, clip.Intersect(outer).Intersect(title));
    PaintTitle(titlePainter, title, frame.title,
               frame.active ? ActiveCaptionText : InactiveCaptionText);
    bool small = layout.captionHeight == FrameLayout::SmallCaptionHeight;
    PaintCaptionButton(painter, layout.CloseBoxRect(outer),
                       frame.pressedButton == FramePart::CloseBox, small ? kSmallClose : kClose);
    PaintCaptionButton(painter, layout.ZoomBoxRect(outer),
                       frame.pressedButton == FramePart::ZoomBox, kZoom);
}

} // namespace platform
