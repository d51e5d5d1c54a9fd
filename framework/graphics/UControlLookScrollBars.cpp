/*
 * Draws a scroll bar from rectangles that ScrollBarLayout works out, so drawing and hit testing
 * share one geometry. Both entry points lay out the bar first, fall back to one plain raised
 * button when there is no first arrow, and otherwise paint track, arrows and, in the active look,
 * the thumb. An absent part is an empty rectangle, and the helpers skip those. No state is kept
 * between calls; the caller passes the pressed part each time.
 */
#include "framework/graphics/UControlLookScrollBars.h"

#include "framework/graphics/UControlLookPrimitives.h"

using namespace ControlLook;

namespace UGraphics {

namespace {

enum class Pointing
{
    Up,
    Down,
    Left,
    Right,
};

// A four-row triangle, 2 to 8 pixels across, its wide row towards the bar.
void DrawArrowGlyph(Canvas& canvas, const Rect& rect, Pointing pointing, uint32_t colour)
{
    const bool vertical = pointing == Pointing::Up || pointing == Pointing::Down;
    // The glyph is centred by its size of 8 by 4. In a 16-pixel arrow at 0, across is (16 - 7) / 2
    // = 4 and along is (16 - 4) / 2 = 6, so the widest row runs from 4 to 12.
    const int32_t across = vertical ? rect.left + (rect.right - rect.left - 7) / 2
                                    : rect.top + (rect.bottom - rect.top - 7) / 2;
    const int32_t along = vertical ? rect.top + (rect.bottom - rect.top - 4) / 2
                                   : rect.left + (rect.right - rect.left - 4) / 2;
    const bool pointsBack = pointing == Pointing::Up || pointing == Pointing::Left;
    for (int32_t row = 0; row < 4; ++row) {
        // Rows run top to bottom or left to right, so a glyph pointing back starts at its tip
        // (inset 3, 2 pixels wide) and one pointing forward starts at its wide end (inset 0).
        const int32_t inset = pointsBack ? 3 - row : row; // 8, 6, 4, 2 from the wide end
        const int32_t from = across + inset;
        const int32_t to = across + 8 - inset;
        if (vertical)
            canvas.HorizontalLine(from, to, along + row, colour);
        else
            canvas.VerticalLine(along + row, from, to, colour);
    }
}

Pointing ArrowPointing(int16_t part, bool horizontal)
{
    // The extra arrows point against their neighbour, so the extra last arrow goes with the first
    // arrow here.
    const bool backwards = part == scrollPart_FirstArrow || part == scrollPart_ExtraLastArrow;
    if (horizontal)
        return backwards ? Pointing::Left : Pointing::Right;
    return backwards ? Pointing::Up : Pointing::Down;
}

void DrawArrows(Canvas& canvas, const Rect& rect, const ScrollBarParts& parts, int16_t pressedPart,
                uint32_t glyphColour)
{
    const bool horizontal = ScrollBarIsHorizontal(rect);
    // The loop relies on the four arrow parts being numbered consecutively from 1 to 4.
    for (int16_t part = scrollPart_FirstArrow; part <= scrollPart_ExtraFirstArrow; ++part) {
        const Rect& arrow = parts[part];
        if (arrow.right <= arrow.left)
            continue;
        if (part == pressedPart) {
            canvas.Frame(arrow, darkShadow);
            canvas.Fill(Inset(arrow, 1), buttonShadow);
        } else {
            RaisedButton(canvas, arrow);
        }
        DrawArrowGlyph(canvas, arrow, ArrowPointing(part, horizontal), glyphColour);
    }
}

void DrawTrack(Canvas& canvas, const Rect& track, bool pressed)
{
    if (track.right <= track.left || track.bottom <= track.top)
        return;
    canvas.Frame(track, darkShadow);
    // The one-pixel inset keeps the pattern off the frame just drawn.
    if (pressed)
        canvas.GreyPattern(Inset(track, 1), darkShadow, buttonShadow);
    else
        canvas.GreyPattern(Inset(track, 1), buttonHighlight, scrollBarColour);
}

bool IsEmpty(const Rect& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

} // namespace

void DrawScrollBar(GraphicsContext* context, const Rect& rect, const ScrollState& state,
                   int16_t pressedPart)
{
    Canvas canvas(context);
    const ScrollBarParts parts = ScrollBarLayout(rect, state);
    if (IsEmpty(parts[scrollPart_FirstArrow])) {
        RaisedButton(canvas, rect);
        return;
    }
    DrawTrack(canvas, parts[scrollPart_TrackBefore], pressedPart == scrollPart_TrackBefore);
    DrawTrack(canvas, parts[scrollPart_TrackAfter], pressedPart == scrollPart_TrackAfter);
    DrawArrows(canvas, rect, parts, pressedPart, darkShadow);
    // The thumb has no pressed look: passing scrollPart_Thumb as pressedPart changes nothing.
    if (!IsEmpty(parts[scrollPart_Thumb]))
        RaisedButton(canvas, parts[scrollPart_Thumb]);
}

void DrawScrollBarInactive(GraphicsContext* context, const Rect& rect, const ScrollState& state)
{
    Canvas canvas(context);
    const ScrollBarParts parts = ScrollBarLayout(rect, state);
    if (IsEmpty(parts[scrollPart_FirstArrow])) {
        RaisedButton(canvas, rect);
        return;
    }
    // With no thumb drawn, the two track pieces are joined into one that also covers the gap
    // between them. In a horizontal bar with pieces 16 to 40 and 56 to 84, right grows from 40 to
    // 84 and bottom stays the same.
    Rect track = parts[scrollPart_TrackBefore];
    if (!IsEmpty(parts[scrollPart_TrackAfter])) {
        track.right = std::max(track.right, parts[scrollPart_TrackAfter].right);
        track.bottom = std::max(track.bottom, parts[scrollPart_TrackAfter].bottom);
    }
    DrawTrack(canvas, track, false);
    DrawArrows(canvas, rect, parts, scrollPart_None, buttonShadow);
}

} // namespace UGraphics
