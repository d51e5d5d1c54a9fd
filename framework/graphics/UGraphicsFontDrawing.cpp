/*
 * Places text in rectangles and passes the drawing on to UGraphicsFontRun. Single lines go
 * directly to DrawInRect; wrapped text is first split into a list of line starts, and its lines
 * are then aligned and drawn one at a time. Measuring uses the same split as drawing, so the two
 * agree on the number of lines.
 */
#include "framework/graphics/UGraphicsFontDrawing.h"

#include "framework/graphics/UFontLayout.h"
#include "framework/graphics/UFontRecord.h"
#include "framework/graphics/UGraphicsFont.h"
#include "framework/graphics/UGraphicsFontContext.h"
#include "framework/graphics/UGraphicsFontRun.h"

#include <algorithm>

namespace UGraphics {

namespace {

// Draws one laid-out line with its top at top, aligned in rect.
void DrawAlignedLine(GraphicsContext* context, const Rect& rect, int64_t top, const char* line,
                     int32_t length, int32_t alignment)
{
    const uint32_t colour = context->textColour;
    if (alignment == textAlign_Right || alignment == textAlign_Centre) {
        // Trailing white space is dropped before measuring; otherwise it would push the visible
        // text left of the right edge or off centre.
        length = UFontLayout::LengthWithoutTrailingSpace(line, length);
        int64_t width = TextWidth(context, line, length);
        // Centring in a rectangle from 10 to 110 with a width of 31 gives 60 - 15 = 45. The sum is
        // taken in 64 bits so that large coordinates do not overflow.
        int64_t x = alignment == textAlign_Right
                        ? rect.right - width
                        : (int64_t(rect.left) + rect.right) / 2 - width / 2;
        UGraphicsFontRun::DrawRun(context, x, top, line, length, colour);
        return;
    }
    if (length > 0 && line[length - 1] == '\r')
        --length;
    UGraphicsFontRun::DrawRun(context, rect.left, top, line, length, colour);
}

// Returns the line starts followed by the end of the text, so n lines give n + 1 entries. The
// single 0 returned for empty text or a missing font therefore means no lines, and the result must
// not be empty, since MeasureWrappedText subtracts one from its size.
std::vector<int32_t> WrapInRect(GraphicsContext* context, const Rect& rect, const char* text,
                                int32_t length)
{
    platform::Font* font = UGraphicsFontContext::SelectedFont(context);
    if (!font || length <= 0)
        return {0};
    int64_t width = int64_t(rect.right) - rect.left;
    // An inverted rectangle has a negative width, which is treated as 0.
    return UFontLayout::WrapLines(*font, text, length,
                                  int32_t(std::clamp<int64_t>(width, 0, INT32_MAX)));
}

} // namespace

void DrawTextInRect(GraphicsContext* context, const Rect& rect, const char* text, int32_t length,
                    uint32_t flags)
{
    UGraphicsFontRun::DrawInRect(context, rect, text, length, flags, context->textColour, false);
}

void DrawTextInRectEllipsis(GraphicsContext* context, const Rect& rect, const char* text,
                            int32_t length, uint32_t flags)
{
    UGraphicsFontRun::DrawInRect(context, rect, text, length, flags, context->textColour, true);
}

void DrawWrappedText(GraphicsContext* context, const Rect& rect, const char* text, int32_t length,
                     int32_t alignment)
{
    std::vector<int32_t> starts = WrapInRect(context, rect, text, length);
    const int64_t lineHeight = GetLineHeight(context);
    // Starts of 0, 6 and 11 make two lines, characters 0 to 5 and 6 to 10; the last entry serves
    // only as an end.
    for (size_t line = 0; line + 1 < starts.size(); ++line) {
        int64_t top = rect.top + int64_t(line) * lineHeight;
        DrawAlignedLine(context, rect, top, text + starts[line], starts[line + 1] - starts[line],
                        alignment);
    }
}

// The alignment is left unnamed because it moves lines sideways and does not affect the height.
int32_t MeasureWrappedText(GraphicsContext* context, const Rect& rect, const char* text,
                           int32_t length, int32_t)
{
    std::vector<int32_t> starts = WrapInRect(context, rect, text, length);
    int64_t height = int64_t(starts.size() - 1) * GetLineHeight(context);
    return int32_t(std::min<int64_t>(height, INT32_MAX));
}

void DrawTextLines(GraphicsContext* context, const Rect& rect, const char* text,
                   const int32_t* lineStarts, int32_t first, int32_t end, int32_t lineHeight,
                   int32_t alignment)
{
    // Reads lineStarts up to index end, so the array needs one entry more than the lines drawn.
    for (int32_t line = first; line < end; ++line) {
        int32_t start = lineStarts[line];
        int32_t stop = lineStarts[line + 1];
        if (stop <= start)
            continue;
        int64_t top = rect.top + int64_t(line) * lineHeight;
        DrawAlignedLine(context, rect, top, text + start, stop - start, alignment);
    }
}

} // namespace UGraphics
