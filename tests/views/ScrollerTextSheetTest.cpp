// Renders scrollers and text views in their states into scroller-text-sheet.png under
// $QB_SHEET_DIR, for a person to review. Skipped when the variable is unset.

#include "framework/graphics/UGraphicsFont.h"
#include "framework/graphics/UGraphicsFontDrawing.h"
#include "framework/views/CContainerView.h"
#include "framework/views/CScrollerView.h"
#include "framework/views/CTextView.h"
#include "framework/window/UApplication.h"
#include "platform/raster/PngWriter.h"
#include "tests/text/Canvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr uint32_t dialogGrey = 0xC0C0C0;

// Content that shows where it is: numbered squares on a grid, 40 pixels apart.
class GridView : public CView
{
public:
    using CView::CView;
    void Draw(GraphicsContext* context, const Rect& update, int16_t) override
    {
        const Rect& b = Bounds();
        // At the 640 by 480 used here this gives 16 columns and 12 rows, named from "0,0" to
        // "15,11".
        for (int32_t y = b.top; y < b.bottom; y += 40)
            for (int32_t x = b.left; x < b.right; x += 40) {
                Rect cell{x, y, x + 40, y + 40};
                if (!UGraphics::RectsIntersect(cell, update))
                    continue;
                // Neighbouring cells differ in the sum of column and row by one, so the two greys
                // alternate like a chessboard: cell 3,5 has an even sum and gets 15, cell 4,5 gets
                // 13.
                int step = ((x / 40) + (y / 40)) % 2 ? 13 : 15;
                UGraphics::SetColour(context, Colours::Grey(step));
                UGraphics::FillRectangle(context, cell);
                std::string name = std::to_string(x / 40) + "," + std::to_string(y / 40);
                UGraphics::SetFont(context, fontId_System, 8, 0);
                UGraphics::SetColour(context, Colours::Black);
                UGraphics::DrawTextInRect(context, {x + 4, y + 12, x + 40, y + 30}, name.data(),
                                          int32_t(name.size()), 0);
            }
    }
};

// One sample: a root of its own, focused as a window's root is, drawn at its place.
class Sample
{
public:
    // The place is in sheet coordinates and becomes the root's bounds, while views added to the
    // root are placed from (0, 0).
    Sample(const Rect& place) : m_place(place)
    {
        root = std::make_unique<CContainerView>(nullptr, place);
        root->SetVisible(true);
        root->SetState(viewState_Focused);
    }
    void Draw(Canvas& sheet)
    {
        // Keeps the sample from painting over its neighbours. The clip must be cleared afterwards,
        // or the next label, which lies outside this place, would be cut off.
        UGraphics::ClipToRect(sheet.context, m_place);
        root->Draw(sheet.context, m_place, 8);
        UGraphics::ClearClip(sheet.context);
    }

    std::unique_ptr<CContainerView> root;

private:
    Rect m_place;
};

// The box is 14 high and callers start it 16 above a sample, which leaves 2 pixels between text
// and sample.
void Label(Canvas& sheet, int32_t x, int32_t y, const std::string& text)
{
    UGraphics::SetFont(sheet.context, fontId_System, 8, 0);
    UGraphics::SetColour(sheet.context, Colours::Black);
    UGraphics::DrawTextInRect(sheet.context, {x, y, x + 400, y + 14}, text.data(),
                              int32_t(text.size()), 0);
}

void DrawScroller(Canvas& sheet, const Rect& place, bool enabled, const std::string& label)
{
    Label(sheet, place.left, place.top - 16, label);
    Sample sample(place);
    auto* scroller = new CScrollerView(
        sample.root.get(), {0, 0, place.right - place.left, place.bottom - place.top}, 0x000B);
    scroller->SetFocusable(true);
    auto* grid = new GridView(scroller, {0, 0, 640, 480});
    grid->SetVisible(true);
    scroller->SetVisible(true);
    sample.root->SetFocusView(scroller);
    scroller->ScrollTo(120, 200);
    // Comes last, so that the disabled sample has the same focus and scroll position as the
    // enabled one and differs in this alone.
    scroller->SetEnabled(enabled);
    sample.Draw(sheet);
}

// Holds two paragraphs, each ended by a carriage return. The selection offsets used below count
// characters in this text, so rewording it moves what the sheet shows.
const char* const paragraph =
    "Quillboard is a program for drawing together over a network. Each copy shows a shared "
    "whiteboard, a tools window, a colour palette and a chat window.\rLines wrap at word "
    "boundaries; a carriage return ends a paragraph.\r";

CTextView* AddField(Sample& sample, const Rect& bounds, uint16_t options, const char* text,
                    CScrollerView** made = nullptr)
{
    CTextView* field = nullptr;
    // Sets field to the text view inside the scroller it returns. The caller gets the text view
    // back, and the scroller through made if it asks for it.
    CScrollerView* scroller = NewScrollingTextView(sample.root.get(), bounds, options, field);
    if (made)
        *made = scroller;
    scroller->SetVisible(true);
    // The focus is given to the scroller, the direct child of the root, and not to the text view
    // inside it.
    sample.root->SetFocusView(scroller);
    field->SetText(text, uint32_t(std::strlen(text)));
    return field;
}

void DrawTextView(Canvas& sheet, const Rect& place, uint32_t start, uint32_t end, bool focused,
                  const std::string& label)
{
    Label(sheet, place.left, place.top - 16, label);
    Sample sample(place);
    CTextView* field =
        AddField(sample, {0, 0, place.right - place.left, place.bottom - place.top}, 10, paragraph);
    // Equal start and end make a caret rather than a selection.
    UTextEdit::SetSelection(field->Edit(), start, end);
    if (!focused)
        sample.root->SetFocusView(nullptr);
    sample.Draw(sheet);
}

TEST(ScrollerTextSheet, RendersScrollersAndTextViewsForReview)
{
    const char* folder = std::getenv("QB_SHEET_DIR");
    // An empty value counts as unset. The test leaves here, before any graphics are set up or a
    // file is written.
    if (!folder || !*folder)
        GTEST_SKIP() << "QB_SHEET_DIR is not set";
    // The queue and the graphics are set up before the first canvas or view is made.
    UApplication::CreateQueue();
    UGraphics::InitGraphics();
    Canvas sheet(760, 560, dialogGrey);

    DrawScroller(sheet, {10, 26, 250, 186}, true,
                 "Scroller, both bars, focused, scrolled to 120, 200");
    DrawScroller(sheet, {270, 26, 510, 186}, false, "The same, disabled");

    DrawTextView(sheet, {10, 216, 250, 336}, 40, 150, true,
                 "Text view: a selection across four lines");
    DrawTextView(sheet, {270, 216, 510, 336}, 40, 150, false, "The same without the focus: framed");
    // The phrase is 10 characters long, so this is the offset just after it. The paragraph has to
    // contain the phrase for the search to give a position.
    const uint32_t afterLinesWrap = uint32_t(std::string(paragraph).find("Lines wrap") + 10);
    DrawTextView(sheet, {530, 216, 750, 336}, afterLinesWrap, afterLinesWrap, true,
                 "A caret after \"Lines wrap\"");

    Label(sheet, 10, 360, "Entry field, options 8, caret at the end");
    Sample entry({10, 376, 250, 400});
    CTextView* line = AddField(entry, {0, 0, 240, 24}, 8, "Hello, board");
    // 12 is the length of "Hello, board", which puts the caret behind the last character.
    UTextEdit::SetSelection(line->Edit(), 12, 12);
    entry.Draw(sheet);

    Label(sheet, 270, 360, "Chat log, options 10, scrolled to the end");
    Sample chat({270, 376, 510, 476});
    CScrollerView* chatScroller = nullptr;
    CTextView* log = AddField(chat, {0, 0, 240, 100}, 10, "", &chatScroller);
    // Bars editing by the user; the lines below are still inserted from code.
    log->SetEditable(false);
    for (int n = 1; n <= 12; ++n) {
        std::string entryLine =
            "User " + std::to_string(n) + ": message number " + std::to_string(n) + "\r";
        // The length is read anew for each line, so each one goes behind those before it.
        log->InsertTextAt(UTextEdit::GetTextLength(log->Edit()), entryLine.data(),
                          uint32_t(entryLine.size()), false);
    }
    // The -1 asks for the end of the text, as the label says. This has to follow the loop, because
    // the end moves with each line added.
    chatScroller->ScrollTo(0, -1);
    chat.Draw(sheet);

    std::string path = std::string(folder) + "/scroller-text-sheet.png";
    // The one thing checked automatically is that the picture was written; how it looks is left to
    // the person viewing it.
    EXPECT_TRUE(WritePng(sheet.surface, path)) << path;
}

} // namespace
