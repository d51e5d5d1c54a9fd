/*
 * Draws check boxes and radio buttons from small character patterns, pixel by pixel, with the
 * title beside them. The three public functions differ only in the GlyphState they pass to
 * DrawCheckBoxIn, which places the glyph, picks its kind and then draws the title. The state
 * selects colours and the title style but never moves anything.
 */
#include "framework/graphics/UControlLookCheckBoxes.h"

#include "framework/graphics/UControlLookPrimitives.h"
#include "framework/graphics/UGraphicsFontDrawing.h"

using namespace ControlLook;

namespace UGraphics {

namespace {

// Pressed and Disabled both fill the glyph with the button face instead of the window background;
// only Disabled also greys the mark and embosses the title.
enum class GlyphState
{
    Normal,
    Pressed,
    Disabled,
};

constexpr int32_t glyphSize = 13;
// The glyph covers pixels 2 to 14 from the left, so a title at 19 leaves a gap of four.
constexpr int32_t titleIndent = 19;

// The check mark, placed three pixels into the box.
const char* const checkMark[] = {
    "......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#....",
};

// The radio button, 12 pixels round: o outer ring, i inner ring (each dark in its upper-left
// half, light in its lower-right half), w the well, d the dot.
const char* const radioButton[] = {
    "....oooo....", "..ooiiiioo..", ".oiiwwwwiio.", ".oiwwwwwwio.", "oiwwwddwwwio", "oiwwddddwwio",
    "oiwwddddwwio", "oiwwwddwwwio", ".oiwwwwwwio.", ".oiiwwwwiio.", "..ooiiiioo..", "....oooo....",
};

void DrawCheckGlyph(Canvas& canvas, int32_t left, int32_t top, bool marked, GlyphState state)
{
    const Rect box = {left, top, left + glyphSize, top + glyphSize};
    // Sunken twice: shadow and highlight outside, dark shadow and light inside.
    canvas.HorizontalLine(box.left, box.right - 1, box.top, buttonShadow);
    canvas.VerticalLine(box.left, box.top, box.bottom - 1, buttonShadow);
    // The light lines run the full length and the dark ones stop a pixel short, so the upper-right
    // and lower-left corners are light. The inner pair follows the same rule one pixel further in.
    canvas.HorizontalLine(box.left, box.right, box.bottom - 1, buttonHighlight);
    canvas.VerticalLine(box.right - 1, box.top, box.bottom, buttonHighlight);
    canvas.HorizontalLine(box.left + 1, box.right - 2, box.top + 1, darkShadow);
    canvas.VerticalLine(box.left + 1, box.top + 1, box.bottom - 2, darkShadow);
    canvas.HorizontalLine(box.left + 1, box.right - 1, box.bottom - 2, buttonLight);
    canvas.VerticalLine(box.right - 2, box.top + 1, box.bottom - 1, buttonLight);
    // Two edges on each side leave 9 of the 13 pixels. The 7 x 7 mark starts at 3, which keeps one
    // pixel clear all round it.
    canvas.Fill(Inset(box, 2), state == GlyphState::Normal ? windowBackground : buttonFace);
    if (!marked)
        return;
    const uint32_t ink = state == GlyphState::Disabled ? buttonShadow : buttonText;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            if (checkMark[y][x] == '#')
                canvas.Pixel(left + 3 + x, top + 3 + y, ink);
}

void DrawRadioGlyph(Canvas& canvas, int32_t left, int32_t top, bool marked, GlyphState state)
{
    const uint32_t well = state == GlyphState::Normal ? windowBackground : buttonFace;
    const uint32_t dot = state == GlyphState::Disabled ? buttonShadow : buttonText;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            // Splits the 12 x 12 pattern along its rising diagonal. The outer ring at x 1, y 9
            // sums to 10 and is drawn in shadow; at x 2, y 10 the sum is 12 and it is drawn in
            // highlight.
            const bool upperLeft = x + y < 11;
            uint32_t colour;
            switch (radioButton[y][x]) {
            case 'o':
                colour = upperLeft ? buttonShadow : buttonHighlight;
                break;
            case 'i':
                colour = upperLeft ? darkShadow : buttonLight;
                break;
            case 'w':
                colour = well;
                break;
            case 'd':
                // An unmarked dot is painted as well rather than skipped, so redrawing a button
                // that has lost its mark erases the old dot.
                colour = marked ? dot : well;
                break;
            default:
                // Continues the x loop, not the switch: pixels outside the circle are left as they
                // were, so the background shows at the corners.
                continue;
            }
            canvas.Pixel(left + x, top + y, colour);
        }
    }
}

void DrawCheckBoxIn(GraphicsContext* context, const Rect& rect, const ButtonState& state,
                    GlyphState glyphState)
{
    {
        Canvas canvas(context);
        const int32_t left = rect.left + 2;
        // In a rectangle 20 high the glyph starts at 10 - 6 = 4. The radio button's 12 rows then
        // leave 4 above and below, the check box's 13 leave 4 above and 3 below.
        const int32_t top = rect.top + (rect.bottom - rect.top) / 2 - 6;
        if (state.kind == buttonKind_Radio)
            DrawRadioGlyph(canvas, left, top, state.marked, glyphState);
        else
            DrawCheckGlyph(canvas, left, top, state.marked, glyphState);
    }
    // Runs to the right edge at full height, so vertical centring puts the title level with the
    // glyph.
    const Rect titleRect = {rect.left + titleIndent, rect.top, rect.right, rect.bottom};
    if (glyphState == GlyphState::Disabled)
        EmbossedTitle(context, titleRect, state.title, state.titleLength, textFlag_VerticalCentre);
    else
        Title(context, titleRect, state.title, state.titleLength, textFlag_VerticalCentre,
              buttonText);
}

} // namespace

void DrawCheckBox(GraphicsContext* context, const Rect& rect, const ButtonState& state)
{
    DrawCheckBoxIn(context, rect, state, GlyphState::Normal);
}

void DrawCheckBoxPressed(GraphicsContext* context, const Rect& rect, const ButtonState& state)
{
    DrawCheckBoxIn(context, rect, state, GlyphState::Pressed);
}

void DrawCheckBoxDisabled(GraphicsContext* context, const Rect& rect, const ButtonState& state)
{
    DrawCheckBoxIn(context, rect, state, GlyphState::Disabled);
}

} // namespace UGraphics
