#include "platform/display/FramePainter.h"

#include "platform/display/SystemColours.h"

#include <algorithm>

namespace platform {

namespace {

class ClippedFill
{
public:
    ClippedFill(Surface& target, const ScreenRect& clip)
        : m_target(target), m_clip(clip.Intersect({0, 0, target.width, target.height}))
    {
    }

    void Rect(const ScreenRect& area, uint32_t colour) const
    {
        ScreenRect visible = area.Intersect(m_clip);
        for (int32_t y = visible.top; y < visible.bottom; ++y)
            std::fill_n(m_target.Row(y) + visible.left, visible.Width(), colour);
    }
    void Pixel(int32_t x, int32_t y, uint32_t colour) const { Rect({x, y, x + 1, y + 1}, colour); }

    // A one-pixel outline: topLeft along the top and left, bottomRight along the bottom and
    // right, which own the two corners they share with the others.
    void Bevel(const ScreenRect& area, uint32_t topLeft, uint32_t bottomRight) const
    {
        if (area.IsEmpty())
            return;
        Rect({area.left, area.top, area.right - 1, area.top + 1}, topLeft);
        Rect({area.left, area.top, area.left + 1, area.bottom - 1}, topLeft);
        Rect({area.left, area.bottom - 1, area.right, area.bottom}, bottomRight);
        Rect({area.right - 1, area.top, area.right, area.bottom}, bottomRight);
    }

    void Outline(const ScreenRect& area, uint32_t colour) const { Bevel(area, colour, colour); }

    // A small picture given as rows of '#' (set) and '.' (clear), drawn at (x, y).
    template <size_t Rows>
    void Glyph(const char* const (&rows)[Rows], int32_t x, int32_t y, uint32_t colour) const
    {
        for (size_t row = 0; row < Rows; ++row) {
            for (int32_t column = 0; rows[row][column]; ++column) {
                if (rows[row][column] == '#')
                    Pixel(x + column, y + int32_t(row), colour);
            }
        }
    }

private:
    Surface& m_target;
    ScreenRect m_clip;
};

constexpr const char* kCloseGlyph[] = {
    "##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##",
};
constexpr const char* kSmallCloseGlyph[] = {
    "##..##", ".####.", "..##..", ".####.", "##..##",
};
constexpr const char* kZoomGlyph[] = {
    "#########", "#########", "#.......#", "#.......#", "#.......#",
    "#.......#", "#.......#", "#.......#", "#########",
};

template <size_t Rows>
void PaintCaptionButton(const ClippedFill& fill, const ScreenRect& box, bool pressed,
                        const char* const (&glyph)[Rows])
{
    if (box.IsEmpty())
        return;
    using namespace SystemColour;
    fill.Rect(box, ButtonFace);
    if (pressed) {
        fill.Bevel(box, DarkShadow, ButtonHighlight);
        fill.Bevel(box.Inset(1), ButtonShadow, ButtonLight);
    } else {
        fill.Bevel(box, ButtonHighlight, DarkShadow);
        fill.Bevel(box.Inset(1), ButtonLight, ButtonShadow);
    }
    int32_t glyphWidth = 0;
    while (glyph[0][glyphWidth])
        ++glyphWidth;
    int32_t offset = pressed ? 1 : 0;
    int32_t x = box.left + (box.Width() - glyphWidth) / 2 + offset;
    int32_t y = box.top + (box.Height() - int32_t(Rows)) / 2 + offset;
    fill.Glyph(glyph, x, y, ButtonText);
}

} // namespace

void PaintFrame(Surface& target, const ScreenRect& clip, const FrameAppearance& frame)
{
    using namespace SystemColour;
    const FrameLayout& layout = frame.layout;
    ClippedFill fill(target, clip.Intersect(frame.outer));
    ScreenRect outer = frame.outer;
    ScreenRect content = layout.Margins().Shrink(outer);

    // Everything between the edges and the content is button face; the parts go on top.
    ScreenRect inside = outer.Inset(2);
    fill.Rect({inside.left, inside.top, inside.right, content.top}, ButtonFace);
    fill.Rect({inside.left, content.bottom, inside.right, inside.bottom}, ButtonFace);
    fill.Rect({inside.left, content.top, content.left, content.bottom}, ButtonFace);
    fill.Rect({content.right, content.top, inside.right, content.bottom}, ButtonFace);
    fill.Bevel(outer, ButtonLight, DarkShadow);
    fill.Bevel(outer.Inset(1), ButtonHighlight, ButtonShadow);

    if (layout.clientEdge) {
        ScreenRect edge = content.Inset(-layout.clientEdge);
        fill.Bevel(edge, ButtonShadow, ButtonHighlight);
        fill.Bevel(edge.Inset(1), DarkShadow, ButtonLight);
    }
    if (layout.blackContentFrame)
        fill.Outline(content.Inset(-1), WindowFrame);

    ScreenRect caption = layout.CaptionRect(outer);
    if (caption.IsEmpty())
        return;
    fill.Rect(caption, frame.active ? ActiveCaption : InactiveCaption);
    bool small = layout.captionHeight == FrameLayout::SmallCaptionHeight;
    ScreenRect close = layout.CloseBoxRect(outer);
    if (small)
        PaintCaptionButton(fill, close, frame.pressedButton == FramePart::CloseBox,
                           kSmallCloseGlyph);
    else
        PaintCaptionButton(fill, close, frame.pressedButton == FramePart::CloseBox, kCloseGlyph);
    PaintCaptionButton(fill, layout.ZoomBoxRect(outer), frame.pressedButton == FramePart::ZoomBox,
                       kZoomGlyph);
}

} // namespace platform
