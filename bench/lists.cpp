// List speed by length: a list of 100 000 rows beside the same list of 100 rows, each operation
// done at the middle of the list. "times_baseline" is the long list's cost over the short one's
// (the aim is at most 2).
// DrawVisibleRows: the 20 rows under an update area drawn (a filled row and the last two digits of
// its number each). FindRow: the row under a point. ClickRow: a press and release that selects one
// row alone, as in the connections list (behaviour 0x0041). DownArrowStep: Down then Up, each
// moving the one selected row.

#include "bench/support/MeasureAgainst.h"
#include "framework/graphics/UGraphics.h"
#include "framework/graphics/UGraphicsFontDrawing.h"
#include "framework/graphics/UGraphicsImage.h"
#include "framework/views/CListView.h"
#include "framework/views/CViewHandler.h"
#include "framework/window/UApplication.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr uint32_t longRows = 100000;
constexpr uint32_t shortRows = 100;
constexpr int32_t width = 200;
constexpr int32_t visibleRows = 20;

// A list of numbered rows, its full height tall, as a scroller holds its content.
class NumberedList : public CListView
{
public:
    static constexpr uint16_t rowHeight = 19;

    NumberedList(CViewHandler* handler, uint32_t rows)
        : CListView(handler, {0, 0, width, int32_t(rows) * rowHeight}), m_rows(rows)
    {
        SetRowHeight(rowHeight);
        ItemsInserted(1, rows);
        SetItemBehaviour(itemBehav_SelectOne | itemBehav_TrackSelection);
        SetVisible(true);
        SetState(viewState_Focused);
    }

    uint32_t GetItemCount() override { return m_rows; }
    void DrawItem(uint32_t item, GraphicsContext* context, const Rect& rect, const Rect&,
                  int32_t) override
    {
        UGraphics::SetColour(context, IsItemSelected(item) ? Colours::Blue : Colours::White);
        UGraphics::FillRectangle(context, rect);
        // The last two digits, so that both lists draw the same amount of text.
        char number[3] = {char('0' + item / 10 % 10), char('0' + item % 10), 0};
        UGraphics::SetColour(context, Colours::Black);
        UGraphics::DrawTextInRect(context, rect, number, 2, textFlag_VerticalCentre);
    }

    uint32_t Middle() const { return m_rows / 2; }
    int32_t MiddleV() const { return int32_t(Middle() - 1) * rowHeight + rowHeight / 2; }

private:
    uint32_t m_rows;
};

// A long and a short list side by side, each with its middle row selected.
struct Lists
{
    Lists()
    {
        UApplication::CreateQueue();
        UGraphics::InitGraphics();
        for (NumberedList* list : {&longList, &shortList})
            list->SetItemSelected(list->Middle(), true);
    }

    CViewHandler handler;
    NumberedList longList{&handler, longRows};
    NumberedList shortList{&handler, shortRows};
};

void DrawVisibleRows(benchmark::State& state)
{
    Lists lists;
    GraphicsContext* image = UGraphics::NewImage(width, visibleRows * NumberedList::rowHeight);
    auto draw = [image](NumberedList& list) {
        int32_t top = int32_t(list.Middle() - visibleRows / 2) * NumberedList::rowHeight;
        UGraphics::SetOrigin(image, {0, top});
        list.Draw(image, {0, top, width, top + visibleRows * NumberedList::rowHeight}, 8);
    };
    MeasureAgainst(
        state, [&] { draw(lists.longList); }, [&] { draw(lists.shortList); });
    UGraphics::DisposeImage(image);
}

void FindRow(benchmark::State& state)
{
    Lists lists;
    MeasureAgainst(
        state,
        [&] {
            benchmark::DoNotOptimize(lists.longList.FindItemAt({50, lists.longList.MiddleV()}));
        },
        [&] {
            benchmark::DoNotOptimize(lists.shortList.FindItemAt({50, lists.shortList.MiddleV()}));
        });
}

void ClickRow(benchmark::State& state)
{
    Lists lists;
    auto click = [](NumberedList& list, int32_t step) {
        MouseEvent event{};
        event.h = 50;
        event.v = list.MiddleV() + step * NumberedList::rowHeight;
        event.button = button_Left;
        list.MouseDown(event);
        list.MouseUp(event);
    };
    int32_t longStep = 0, shortStep = 0;
    MeasureAgainst(
        state, [&] { click(lists.longList, longStep ^= 1); },
        [&] { click(lists.shortList, shortStep ^= 1); });
    if (lists.longList.GetFirstSelected() != lists.longList.GetLastSelected())
        state.SkipWithError("a click left more than one row selected");
}

void DownArrowStep(benchmark::State& state)
{
    Lists lists;
    auto step = [](NumberedList& list) {
        KeyEvent key{};
        key.keyCode = KeyCode::Down;
        list.KeyDown(key);
        key.keyCode = KeyCode::Up;
        list.KeyDown(key);
    };
    MeasureAgainst(
        state, [&] { step(lists.longList); }, [&] { step(lists.shortList); });
    if (lists.longList.GetFirstSelected() != lists.longList.Middle())
        state.SkipWithError("the steps did not come back to the middle row");
}

} // namespace

BENCHMARK(DrawVisibleRows);
BENCHMARK(FindRow);
BENCHMARK(ClickRow);
BENCHMARK(DownArrowStep);
BENCHMARK_MAIN();
