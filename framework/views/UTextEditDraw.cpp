// Drawing the text, the selection and the caret.

#include "framework/graphics/UGraphicsColour.h"
#include "framework/graphics/UGraphicsFont.h"
#include "framework/graphics/UGraphicsFontDrawing.h"
#include "framework/graphics/UGraphicsRegion.h"
#include "framework/views/TextEditMeasure.h"
#include "framework/views/UTextEdit.h"

#include <algorithm>

namespace UTextEdit {

namespace {

using TextEditMeasure::LineTop;

// The selection as at most three rectangles: the rest of its first line, the whole lines
// between, the start of its last line.
void EnsureSelectionRegion(EditRecord* record)
{
    // The rectangles and region are cached. Whatever changes the selection must clear
    // selectionRegionValid, as SetSelection does, or the old shape is drawn.
    if (record->selectionRegionValid)
        return;
    std::vector<Rect>& rects = record->selectionRects;
    rects.clear();
    // A caret alone leaves the list empty, which DrawEdit takes to mean that there is no selection
    // to paint.
    if (record->selectionStart != record->selectionEnd) {
        const Rect& text = record->textRect;
        Point start, end;
        OffsetToPoint(record, record->selectionStart, start);
        OffsetToPoint(record, record->selectionEnd, end);
        const int32_t height = record->lineHeight;
        if (start.v == end.v) {
            rects.push_back({start.h, start.v, end.h, start.v + height});
        } else {
            rects.push_back({start.h, start.v, text.right, start.v + height});
            if (end.v > start.v + height)
                rects.push_back({text.left, start.v + height, text.right, end.v});
            rects.push_back({text.left, end.v, end.h, end.v + height});
        }
    }
    UGraphics::SetRegionEmpty(record->selectionRegion);
    for (const Rect& rect : rects)
        UGraphics::UnionRectRegion(record->selectionRegion, rect);
    record->selectionRegionValid = true;
}

// Here first and end count from zero and end is exclusive, unlike the line numbers from
// LineOfOffset, which start at one.
void DrawLines(EditRecord* record, GraphicsContext* context, int32_t first, int32_t end)
{
    UGraphics::DrawTextLines(context, record->textRect, record->text.data(),
                             record->lineEnds.data(), first, end, record->lineHeight,
                             UGraphics::GetFontRecordAlignment(record->font));
}

} // namespace

void DrawEdit(EditRecord* record, GraphicsContext* context, const Rect& update)
{
    TextEditMeasure::Check(record);
    EnsureLines(record);
    EnsureSelectionRegion(record);
    Rect caret;
    const bool hasCaret = GetCaretRect(record, caret);
    UGraphics::SetInkMode(context, inkMode_Copy);
    UGraphics::SetTextStyle(context, record->font);

    // At least 1, since the line numbers below are found by dividing by it.
    const int32_t height = std::max(record->lineHeight, 1);
    const int32_t top = record->textRect.top;
    const int32_t first = std::clamp((update.top - top) / height, 0, record->lineCount);
    const int32_t end =
        std::clamp((update.bottom - top + height - 1) / height, 0, record->lineCount);
    const bool selection = !record->selectionRects.empty();
    Colour highlight, highlightText;
    UGraphics::GetHighlightColours(&highlight, &highlightText);
    if (selection && record->active) {
        UGraphics::SetColour(context, highlight);
        for (const Rect& rect : record->selectionRects)
            UGraphics::FillRectangle(context, rect);
        // Filling the highlight changed the context's colour, so the text style is set again
        // before the lines are drawn over it.
        UGraphics::SetTextStyle(context, record->font);
    }
    DrawLines(record, context, first, end);
    if (selection && record->active) {
        // The selected characters again, in the highlight's text colour and only inside it.
        Region* saved = UGraphics::NewRegion();
        UGraphics::GetClipRegion(context, saved);
        UGraphics::SetColour(context, highlightText);
        for (const Rect& rect : record->selectionRects) {
            // Each rectangle is combined with the saved clip, not with the previous rectangle's,
            // so drawing stays inside the caller's clip.
            UGraphics::ClipToRegionAndRect(context, saved, rect);
            int32_t from = std::max(first, (rect.top - top) / height);
            int32_t to = std::min(end, (rect.bottom - top + height - 1) / height);
            DrawLines(record, context, from, to);
        }
        // The caller's clip must be back before the caret is drawn and before the saved region is
        // disposed of.
        UGraphics::ClipToRegion(context, saved);
        UGraphics::DisposeRegion(saved);
    } else if (selection) {
        // An inactive edit shows its selection as an outline of the whole region, so the
        // rectangles' shared edges are not drawn.
        UGraphics::SetColour(context, highlight);
        UGraphics::SetPenSize(context, 1);
        UGraphics::DrawRegion(context, record->selectionRegion, shapeMode_Frame);
    }
    if (hasCaret && record->active && record->caretShown) {
        UGraphics::SetInkMode(context, inkMode_Invert);
        UGraphics::FillRectangle(context, caret);
    }
    // The caret leaves the context inverting, so copy mode is put back for whatever draws next.
    UGraphics::SetInkMode(context, inkMode_Copy);
}

} // namespace UTextEdit
