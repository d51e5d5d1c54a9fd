/*
 * Drives a RowList through mouse, key and drawing calls and checks its selection, its anchor and
 * the hits it sends up. The simpler tests call the list's handlers directly, while the drag-out
 * tests send the pointer through a root view and let timer ticks do the scrolling. Behaviour flags
 * are set first in each pointer or key test, because they decide what the same press, move and
 * release do. Recorded hits and refreshes pile up until a test clears them, so each check sees
 * everything since the last clear.
 */
#include "framework/data/SError.h"
#include "framework/views/CScrollerView.h"
#include "tests/views/FocusedRoot.h"
#include "tests/views/ItemsFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Rows = std::vector<uint32_t>;

// A visible, focused list of ten rows, 100 wide, straight under a recording handler.
class ListViewTest : public ::testing::Test
{
protected:
    // The rectangle holds exactly ten rows of 19, and the literal coordinates in the tests rely on
    // it: row n covers (n - 1) * 19 up to n * 19, so row 4 runs from 57 to 76.
    ListViewTest() : list(std::make_unique<RowList>(&top, Rect{0, 0, 100, 190}, 10))
    {
        list->SetVisible(true);
        // Starting out focused makes the later switch to viewState_Active a real state change in
        // the redraw test.
        list->SetState(viewState_Focused);
    }

    void Press(uint32_t row, uint16_t modifiers = 0)
    {
        list->MouseDown(MouseAt(50, RowMiddle(row), button_Left, modifiers));
    }
    void Release(uint32_t row) { list->MouseUp(MouseAt(50, RowMiddle(row))); }
    // A move carries 0 where Press carries button_Left, even in the middle of a drag, so what it
    // does depends on whether a Press came before it.
    void MoveTo(uint32_t row) { list->MouseMove(MouseAt(50, RowMiddle(row), 0)); }
    void Click(uint32_t row, uint16_t modifiers = 0)
    {
        Press(row, modifiers);
        Release(row);
    }
    void PressKey(uint16_t keyCode, uint16_t character = 0)
    {
        list->KeyDown(Key(keyCode, character));
    }

    // Declared before the list, which is built with its address: members are destroyed in reverse
    // order, so the handler outlives the list.
    RecordingHandler top;
    std::unique_ptr<RowList> list;
};

// Drops the view and the identifier of a HitRecord so that an expected hit can be written as three
// numbers: {1, 4, 0} is type 1 for part 4 with no extra.
struct Hit
{
    uint32_t type, part, extra;
    bool operator==(const Hit&) const = default;
};

std::vector<Hit> HitsOf(const RecordingHandler& handler)
{
    std::vector<Hit> hits;
    for (const HitRecord& hit : handler.hits)
        hits.push_back({hit.type, hit.part, hit.extra});
    return hits;
}

// The rows in selected are in ascending order, not in the order of selection: {4, 7} is expected
// although 7 was selected first.
struct DragCase
{
    uint16_t behaviour;
    Rows selected;
    std::vector<Hit> hits;
};

class ListDrag : public ListViewTest, public ::testing::WithParamInterface<DragCase>
{
};

// Press on row 2, drag over rows 3 and 4, release on 4.
TEST_P(ListDrag, SelectionFollowsThePointerAndTheReleaseReportsByBehaviour)
{
    const DragCase& c = GetParam();
    list->SetItemBehaviour(c.behaviour);
    // Row 7 is there to tell the behaviours apart: a press under select-one drops it, and
    // otherwise it must still be selected at the end.
    list->Select({7});
    Press(2);
    MoveTo(3);
    MoveTo(4);
    Release(4);
    EXPECT_EQ(list->Selected(), c.selected);
    // The whole sequence is compared, so a hit sent by one of the two moves would fail the case as
    // well.
    EXPECT_EQ(HitsOf(top), c.hits);
    // The anchor is the row under the pointer while the button is held; 0 after the release means
    // there is none, whatever the behaviour.
    EXPECT_EQ(list->AnchorItem(), 0u);
}

// The values differ by single bits: 0x0041 is select-one (0x0001) with tracking (0x0040), two
// cases take one of these away, and 0x0441 adds the reporting of changes (0x0400).
INSTANTIATE_TEST_SUITE_P(Behaviours, ListDrag,
                         ::testing::Values(
                             // The connections list: one row follows the pointer, no hit.
                             DragCase{0x0041, {4}, {}},
                             // The pop-up menu: the release chooses the row.
                             DragCase{0x0A41, {4}, {{1, 4, 0}}},
                             // Reporting changes reports the press only.
                             DragCase{0x0441, {4}, {{3, 1, 0}}},
                             // Without tracking the rows passed over stay selected.
                             DragCase{0x0001, {2, 3, 4}, {}},
                             // Without select-one the earlier selection stays too.
                             DragCase{0x0040, {4, 7}, {}}));

TEST_F(ListViewTest, APressBelowTheLastRowSelectsItAndAnEmptyListSelectsNothing)
{
    list->SetItemBehaviour(0x0041);
    // 185 lies in row 10, which covers 171 to 190, while 1000 is far below it; both clicks must
    // end on row 10.
    list->MouseDown(MouseAt(50, 185));
    list->MouseUp(MouseAt(50, 185));
    list->MouseDown(MouseAt(50, 1000));
    list->MouseUp(MouseAt(50, 1000));
    EXPECT_EQ(list->Selected(), Rows{10});

    // With no rows there is no last row to fall back on. Rows count from 1, so FindItemAt can
    // answer 0 for none.
    list->SetRows(0);
    list->MouseDown(MouseAt(50, 5));
    list->MouseUp(MouseAt(50, 5));
    EXPECT_TRUE(list->Selected().empty());
    EXPECT_EQ(list->FindItemAt({50, 5}), 0u);
}

struct ShiftCase
{
    Rows before;
    uint32_t clicked;
    Rows after;
};

class ListShiftExtends : public ListViewTest, public ::testing::WithParamInterface<ShiftCase>
{
};

TEST_P(ListShiftExtends, ExtendsTheSelectionAsARange)
{
    const ShiftCase& c = GetParam();
    list->SetItemBehaviour(itemBehav_SelectOne | itemBehav_ShiftExtends | itemBehav_ReportChanges);
    // SetItemSelected adds to the selection even under select-one and sends no hit, so the single
    // hit expected below belongs to the click.
    for (uint32_t row : c.before)
        list->SetItemSelected(row, true);
    Click(c.clicked, modifier_Shift);
    EXPECT_EQ(list->Selected(), c.after);
    EXPECT_EQ(HitsOf(top), (std::vector<Hit>{{3, 1, 0}}));
}

// The range runs from the first selected row to the clicked one, or from the clicked row to the
// last selected when the click is before the first. For {2, 6, 9} and a click on 5 it is 2 to 5,
// and 6 and 9 are dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListShiftExtends,
    ::testing::Values(ShiftCase{{}, 6, {6}},                    // no selection
                      ShiftCase{{3, 5}, 8, {3, 4, 5, 6, 7, 8}}, // past the last
                      ShiftCase{{3, 5}, 1, {1, 2, 3, 4, 5}},    // before the first
                      ShiftCase{{2, 3, 4, 5, 6}, 4, {2, 3, 4}}, // between: the rest go
                      ShiftCase{{2, 6, 9}, 5, {2, 3, 4, 5}}));

TEST_F(ListViewTest, ShiftTogglingTakesPrecedenceOverExtending)
{
    list->SetItemBehaviour(itemBehav_ShiftExtends | itemBehav_ShiftToggles);
    list->Select({2, 5});
    // Toggling takes 5 out and the next click puts 8 in, which leaves {2, 8}. Extending would have
    // filled the gap from 2 to 5 on the first click.
    Click(5, modifier_Shift);
    Click(8, modifier_Shift);
    EXPECT_EQ(list->Selected(), (Rows{2, 8}));
    EXPECT_TRUE(top.hits.empty());
}

TEST_F(ListViewTest, ShiftWithoutAShiftBehaviourIsAPlainClick)
{
    // With neither shift flag set the modifier is ignored, so select-one replaces 2 and 5 with the
    // clicked row.
    list->SetItemBehaviour(itemBehav_SelectOne);
    list->Select({2, 5});
    Click(8, modifier_Shift);
    EXPECT_EQ(list->Selected(), Rows{8});
}

TEST_F(ListViewTest, ClickTogglingChangesOneRowAndReportsNothing)
{
    // Click toggling overrides both other flags: clicking 4 gives {2, 4} in spite of select-one,
    // clicking 2 then leaves {4}, and neither change is reported.
    list->SetItemBehaviour(itemBehav_SelectOne | itemBehav_ClickToggles | itemBehav_ReportChanges);
    list->Select({2});
    Click(4);
    Click(2);
    EXPECT_EQ(list->Selected(), Rows{4});
    EXPECT_TRUE(top.hits.empty());
}

TEST_F(ListViewTest, ADoubleClickAndReturnActivateUnderTheirBehaviour)
{
    list->SetItemBehaviour(itemBehav_SelectOne | itemBehav_DoubleClickActivates);
    Click(3);
    // The modifiers of the click come back unchanged as the extra of the hit, with part 0; the two
    // keys below report part 1 and no extra.
    Click(3, modifier_DoubleClick | modifier_Control);
    PressKey(KeyCode::Return, '\r');
    // Sent with character 0, so the list has to recognise this key by its code.
    PressKey(KeyCode::KeypadEnter);
    EXPECT_EQ(
        HitsOf(top),
        (std::vector<Hit>{{1, 0, modifier_DoubleClick | modifier_Control}, {1, 1, 0}, {1, 1, 0}}));

    top.hits.clear();
    list->SetItemBehaviour(itemBehav_SelectOne);
    // Without the activating flag the double click still selects its row, but neither it nor
    // Return sends a hit.
    Click(5, modifier_DoubleClick);
    PressKey(KeyCode::Return, '\r');
    EXPECT_TRUE(top.hits.empty());
    EXPECT_EQ(list->Selected(), Rows{5});
}

struct KeyCase
{
    Rows before;
    uint16_t keyCode;
    Rows after;
};

class ListKeys : public ListViewTest, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(ListKeys, SelectOneRowRelativeToTheFirstSelected)
{
    const KeyCase& c = GetParam();
    list->SetItemBehaviour(0x0441);
    for (uint32_t row : c.before)
        list->SetItemSelected(row, true);
    PressKey(c.keyCode);
    EXPECT_EQ(list->Selected(), c.after);
    // A hit is due only when the selection really changes: Down on {10} stays at 10 and sends
    // nothing, while Down on an empty selection goes to 1 and sends one.
    EXPECT_EQ(top.hits.size(), c.before == c.after ? 0u : 1u);
}

// Steps count from the first selected row and the others are dropped: Down on {2, 5} gives 3, Up
// on {4, 8} gives 3 too. With nothing selected, both Up and Down land on row 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListKeys,
    ::testing::Values(KeyCase{{}, KeyCode::Down, {1}}, KeyCase{{2, 5}, KeyCode::Down, {3}},
                      KeyCase{{2, 5}, KeyCode::Right, {3}},
                      KeyCase{{10}, KeyCode::Down, {10}}, // at the end
                      KeyCase{{}, KeyCode::Up, {1}}, KeyCase{{4, 8}, KeyCode::Up, {3}},
                      KeyCase{{1}, KeyCode::Up, {1}}, // at the top
                      KeyCase{{4, 8}, KeyCode::Home, {1}}, KeyCase{{4}, KeyCode::End, {10}}));

TEST_F(ListViewTest, KeysInAnEmptyListDoNothing)
{
    list->SetItemBehaviour(0x0441);
    // Selecting a row that does not exist raises, so with no rows the keys have to stop before
    // they select anything.
    list->SetRows(0);
    PressKey(KeyCode::Down);
    PressKey(KeyCode::End);
    EXPECT_TRUE(top.hits.empty());
}

TEST_F(ListViewTest, HoveringSelectsTheRowUnderThePointerOnlyWithNoButtonHeld)
{
    list->SetItemBehaviour(0x0A41);
    // Entering is enough to select; no move has to follow.
    list->MouseEnter(MouseAt(50, RowMiddle(3), 0));
    EXPECT_EQ(list->Selected(), Rows{3});
    MoveTo(6);
    EXPECT_EQ(list->Selected(), Rows{6});
    EXPECT_TRUE(top.hits.empty());
    // Hovering has already selected row 6, so the hit comes from the click choosing the row and
    // not from a change of selection.
    Click(6);
    EXPECT_EQ(HitsOf(top), (std::vector<Hit>{{1, 6, 0}}));
}

TEST_F(ListViewTest, DraggingAnItemKeepsTheSelectionAndStartsFromThePressPoint)
{
    list->SetItemBehaviour(itemBehav_SelectOne | itemBehav_DragItems);
    list->Select({2, 3});
    // The press is at 40 across and the moves at 50, so the check below can tell the press point
    // from the point where the drag was noticed.
    list->MouseDown(MouseAt(40, RowMiddle(3)));
    // Pressing a row that is already selected must not reduce the selection to it, even under
    // select-one.
    EXPECT_EQ(list->Selected(), (Rows{2, 3}));
    MoveTo(5);
    MoveTo(6);
    // Two moves start one drag only. The assertion also guards the indexing of dragged[0].
    ASSERT_EQ(list->dragged.size(), 1u);
    EXPECT_EQ(list->dragged[0].item, 3u);
    EXPECT_EQ(list->dragged[0].at, (Point{40, RowMiddle(3)}));
    Release(6);

    // An unselected row is selected alone first.
    list->MouseDown(MouseAt(40, RowMiddle(8)));
    EXPECT_EQ(list->Selected(), Rows{8});
    EXPECT_FALSE(list->AcceptsDrag(nullptr));
}

TEST_F(ListViewTest, DrawingAsksOnlyForTheRowsUnderTheUpdate)
{
    // 40 to 70 touches row 3 (38 to 57) and row 4 (57 to 76); each is asked for with its full
    // rectangle, not cut to the update.
    list->Draw(nullptr, {0, 40, 100, 70}, 8);
    EXPECT_EQ(list->drawn, (Rows{3, 4}));
    EXPECT_EQ(list->drawnRects[0], (Rect{0, 38, 100, 57}));

    list->drawn.clear();
    // An update reaching past both ends is limited to the ten rows that exist, and the one at 200
    // starts below the last row's end at 190.
    list->Draw(nullptr, {0, -50, 100, 1000}, 8);
    EXPECT_EQ(list->drawn.size(), 10u);

    list->drawn.clear();
    list->Draw(nullptr, {0, 200, 100, 300}, 8);
    EXPECT_TRUE(list->drawn.empty());
}

TEST_F(ListViewTest, SelectingRefreshesOnlyTheRowsThatChange)
{
    list->Select({4});
    top.refreshed.clear();
    list->SetItemSelected(4, true);
    EXPECT_TRUE(top.refreshed.empty());
    // The ends may come in either order. Rows 3 to 6 are refreshed as one rectangle, 38 to 114,
    // although row 4 inside it was already selected.
    list->SetRangeSelected(6, 3, true);
    ASSERT_EQ(top.refreshed.size(), 1u);
    EXPECT_EQ(top.refreshed[0], (Rect{0, 2 * 19, 100, 6 * 19}));
    EXPECT_EQ(list->Selected(), (Rows{3, 4, 5, 6}));
    Rect bounds;
    list->GetSelectionBounds(bounds);
    EXPECT_EQ(bounds, (Rect{0, 2 * 19, 100, 6 * 19}));
}

TEST_F(ListViewTest, SelectingARowThatDoesNotExistRaises)
{
    // The nearest numbers outside the valid 1 to 10. FAIL ends the test at once when nothing is
    // thrown.
    for (uint32_t row : {0u, 11u}) {
        try {
            list->SetItemSelected(row, true);
            FAIL() << "row " << row;
        } catch (const SError& error) {
            EXPECT_EQ(error.errorClass, 1);
            EXPECT_EQ(error.id, 2);
        }
    }
}

TEST_F(ListViewTest, SelectionFlagsStayWithTheirRowsWhenRowsComeAndGo)
{
    list->Select({3, 9});
    // Two rows go in before row 1, so the flags of 3 and 9 move on to 5 and 11.
    list->InsertRows(1, 2);
    EXPECT_EQ(list->Selected(), (Rows{5, 11}));
    // Row 11 is cut off and its flag goes with it; row 5 is within the six that remain.
    list->SetRows(6);
    EXPECT_EQ(list->Selected(), Rows{5});
}

TEST_F(ListViewTest, TheHeightFollowsTheRowsWhenTheSizingFlagAsks)
{
    // Set before SetRows, since the change of rows is what adjusts the height: down from 190 to
    // 57, then up to 228.
    list->sizingFlags = sizing_HeightFollowsContent;
    list->SetRows(3);
    EXPECT_EQ(list->Bounds(), (Rect{0, 0, 100, 57}));
    list->SetRows(12);
    EXPECT_EQ(list->Bounds(), (Rect{0, 0, 100, 12 * 19}));
}

TEST_F(ListViewTest, TheSelectionIsRedrawnOnStateChangesOnlyWhenAsked)
{
    list->Select({2, 3});
    top.refreshed.clear();
    list->SetState(viewState_Active);
    EXPECT_TRUE(top.refreshed.empty());

    // From here one refresh covers both selected rows, 19 to 57. Setting the state the list
    // already has returns false.
    list->SetRedrawsSelectionOnStateChange(true);
    list->SetState(viewState_Focused);
    ASSERT_EQ(top.refreshed.size(), 1u);
    EXPECT_EQ(top.refreshed[0], (Rect{0, 19, 100, 57}));
    EXPECT_FALSE(list->SetState(viewState_Focused));
}

// A list in a root of its own, its rows in a scroller as the connections list's are, or
// straight in the root as a menu's are in its pop-up. The pointer is pressed on a row and
// taken out past the bottom.
class ListDragOutTest : public FocusedRoot
{
protected:
    void MakeScrolled(uint32_t rows, uint16_t behaviour)
    {
        scroller = new CScrollerView(root.get(), {20, 20, 220, 120});
        // Starts without rows or height and grows in Prepare: 100 rows make 1900, far more than
        // the scroller's 100, so there is plenty to scroll.
        list = new RowList(scroller, {0, 0, scroller->ViewAreaWidth(), 0}, 0);
        Prepare(rows, behaviour);
        scroller->SetVisible(true);
    }
    void MakeUnscrolled(uint32_t rows, uint16_t behaviour)
    {
        // Five rows make this list end at 20 + 5 * 19 = 115.
        list = new RowList(root.get(), {20, 20, 120, 20}, 0);
        Prepare(rows, behaviour);
    }
    // A point of the root in the list's coordinates, wherever it is scrolled to.
    Point InList(Point point) const
    {
        if (!scroller)
            return point;
        // The content's corner moves up and left as it scrolls, so subtracting it adds the
        // scrolled distance: after 64 down, a point 50 below the top of the view area is at 114 in
        // the list.
        const Rect& content = scroller->ContentRect();
        return {point.h - content.left, point.v - content.top};
    }
    void MoveTo(Point point) { root->MouseMove(MouseAt(point.h, point.v, 0)); }

    // Stays null in the unscrolled setup, and InList relies on that.
    CScrollerView* scroller = nullptr;
    RowList* list = nullptr;

private:
    void Prepare(uint32_t rows, uint16_t behaviour)
    {
        // The sizing flags have to be there before SetRows, or the new row count would not set the
        // height.
        list->sizingFlags = sizing_RightFollowsRight | sizing_HeightFollowsContent;
        list->SetRows(rows);
        list->SetItemBehaviour(behaviour);
        list->SetVisible(true);
    }
};

TEST_F(ListDragOutTest, TheRowUnderThePointerFollowsItAsTheListScrollsByTimerTicks)
{
    MakeScrolled(100, 0x0041);
    const Rect area = scroller->ViewArea();
    Press(area.left + 10, area.top + RowMiddle(2));
    const Point below{area.left + 10, scroller->Bounds().bottom + 10};
    MoveTo(below);
    EXPECT_EQ(scroller->VerticalValue(), 0);
    EXPECT_EQ(list->Selected(), Rows{2}) << "moving out alone changes nothing";

    RunFor(180);
    const int32_t scrolled = scroller->VerticalValue();
    // The number of ticks in 180 ms is not exact, so the test asks for at least two whole steps
    // and works out the expected row from the distance really scrolled.
    EXPECT_GE(scrolled, 2 * CScrollerView::arrowRepeatStep);
    EXPECT_EQ(scrolled % CScrollerView::arrowRepeatStep, 0);
    const uint32_t under = list->FindItemAt(InList(below));
    EXPECT_GT(under, 2u);
    EXPECT_EQ(list->Selected(), Rows{under}) << "the selection tracks as the rows pass under";
    EXPECT_EQ(list->AnchorItem(), under);

    Release(below.h, below.v);
    RunFor(80);
    EXPECT_EQ(scroller->VerticalValue(), scrolled) << "the release stops the scrolling";
    EXPECT_EQ(list->Selected(), Rows{under});
    EXPECT_TRUE(top.hits.empty());
}

TEST_F(ListDragOutTest, ScrollingStopsWhenThePointerComesBack)
{
    MakeScrolled(100, 0x0041);
    const Rect area = scroller->ViewArea();
    Press(area.left + 10, area.top + RowMiddle(2));
    MoveTo({area.left + 10, scroller->Bounds().bottom + 10});
    RunFor(80);
    // Without this the test could pass on a list that had never begun to scroll.
    ASSERT_GT(scroller->VerticalValue(), 0);
    const Point back{area.left + 10, area.top + 5};
    MoveTo(back);
    // Read after the move back, so that only ticks from then on could make a difference.
    const int32_t returned = scroller->VerticalValue();
    RunFor(80);
    EXPECT_EQ(scroller->VerticalValue(), returned);
    EXPECT_EQ(list->Selected(), Rows{list->FindItemAt(InList(back))});
    Release(back.h, back.v);
}

// A menu's rows are all in sight: taking the pointer out of it keeps the row it left, and the
// release chooses that row.
TEST_F(ListDragOutTest, AListWithNothingOutOfSightKeepsItsSelectionWhenThePointerLeaves)
{
    MakeUnscrolled(5, 0x0A41);
    Press(30, 20 + RowMiddle(2));
    MoveTo({30, 20 + RowMiddle(3)});
    // 30 below the end of the last row at 115, so no row is under the pointer here or at the
    // release.
    MoveTo({30, 20 + 5 * RowList::rowHeight + 30});
    RunFor(80);
    EXPECT_EQ(list->Selected(), Rows{3});
    Release(30, 20 + 5 * RowList::rowHeight + 30);
    ASSERT_EQ(top.hits.size(), 1u);
    EXPECT_EQ(top.hits[0].part, 3u);
}

} // namespace
