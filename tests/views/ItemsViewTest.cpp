/*
 * Puts a small grid on top of the selectable items base class and checks what the defaults make of
 * it: finding, sizing, drawing, pointer tracking and selection. The grid supplies the stepping,
 * the rectangles and the selection set. Item 0 stands for none, both as a result and as the start
 * of a walk, and the gaps between numbers mean that an item's number cannot serve as its position.
 */
#include "framework/views/CSelectableItemsView.h"
#include "tests/views/ViewProbe.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

// Six items numbered 10, 20, ... 60 in cells of 20 x 10, three to a row, with a selection of
// its own; it logs the item events it gets. Only the base classes' defaults do the rest.
class GridView : public CSelectableItemsView
{
public:
    // Bounds of 40 x 15 are smaller than the 60 x 20 the items fill, so the full size has to come
    // from the rectangles.
    GridView(CViewHandler* handler, std::string& log)
        : CSelectableItemsView(handler, {0, 0, 40, 15}), m_log(log)
    {
    }

    bool IsValidItem(uint32_t item) override { return item >= 10 && item <= 60 && item % 10 == 0; }
    bool GetNextItem(uint32_t& item) override
    {
        item += 10;
        return item <= 60;
    }
    // Starting from 0 gives the last item, 60; stepping back from 10 gives 0, which ends the walk.
    bool GetPreviousItem(uint32_t& item) override
    {
        item = item == 0 ? 60 : item - 10;
        return item >= 10;
    }
    uint32_t GetItemCount() override { return 6; }
    void GetItemRect(uint32_t item, Rect& rect) override
    {
        // Item 50 has index 4, so column 1 and row 1: {20, 10, 40, 20}.
        int32_t index = int32_t(item / 10 - 1);
        rect = {index % 3 * 20, index / 3 * 10, index % 3 * 20 + 20, index / 3 * 10 + 10};
    }
    void SetItemSelected(uint32_t item, bool selected) override
    {
        // The parameter hides the set of the same name, hence this->.
        if (selected)
            this->selected.insert(item);
        else
            this->selected.erase(item);
    }
    bool IsItemSelected(uint32_t item) override { return selected.count(item); }
    void DrawItem(uint32_t item, GraphicsContext*, const Rect&, const Rect&, int32_t) override
    {
        m_log += "draw" + std::to_string(item) + " ";
    }
    void ItemMouseDown(uint32_t item, const MouseEvent& event) override
    {
        m_log += "down" + std::to_string(item) + " ";
        CSelectableItemsView::ItemMouseDown(item, event);
    }
    void ItemMouseUp(uint32_t item, const MouseEvent& event) override
    {
        m_log += "up" + std::to_string(item) + " ";
        CSelectableItemsView::ItemMouseUp(item, event);
    }
    void ItemMouseEnter(uint32_t item, const MouseEvent&) override
    {
        m_log += "enter" + std::to_string(item) + " ";
    }
    void ItemMouseLeave(uint32_t item, const MouseEvent&) override
    {
        m_log += "leave" + std::to_string(item) + " ";
    }

    std::set<uint32_t> selected;

private:
    std::string& m_log;
};

class ItemsViewTest : public ::testing::Test
{
protected:
    ItemsViewTest() : grid(std::make_unique<GridView>(&top, log))
    {
        grid->SetVisible(true);
        grid->SetState(viewState_Focused);
    }

    // Order matters: log must exist before the grid takes a reference to it, and both outlive the
    // grid.
    RecordingHandler top;
    std::string log;
    std::unique_ptr<GridView> grid;
};

TEST_F(ItemsViewTest, ItemsAreFoundDrawnAndSizedByTheirRectangles)
{
    EXPECT_EQ(grid->FindItemAt({0, 0}), 10u);
    EXPECT_EQ(grid->FindItemAt({59, 19}), 60u);
    EXPECT_EQ(grid->FindItemAt({60, 5}), 0u);
    int32_t width, height;
    grid->GetFullSize(width, height);
    EXPECT_EQ(width, 60);
    EXPECT_EQ(height, 20);
    grid->SetBounds({0, 0, 100, 30});
    EXPECT_EQ(grid->GetFullWidth(), 100) << "never smaller than the bounds";
    // The columns from 20 to 60 and both rows touch this area; items 10 and 40 end at x = 20 and
    // are left out.
    grid->Draw(nullptr, {25, 0, 45, 12}, 8);
    EXPECT_EQ(log, "draw20 draw30 draw50 draw60 ");
}

TEST_F(ItemsViewTest, ThePointerEntersAndLeavesItemsAndTheReleaseGoesToThePressedItem)
{
    grid->MouseEnter(MouseAt(5, 5, 0));
    grid->MouseMove(MouseAt(25, 5, 0));
    grid->MouseDown(MouseAt(25, 5));
    grid->MouseMove(MouseAt(45, 15));
    // (45, 15) lies in item 60, which has had its enter, but the press was in 20.
    grid->MouseUp(MouseAt(45, 15));
    grid->MouseLeave(MouseAt(100, 100, 0));
    EXPECT_EQ(log, "enter10 leave10 enter20 down20 leave20 enter60 up20 leave60 ");
    EXPECT_EQ(grid->PressedItem(), 0u);
    EXPECT_EQ(grid->MouseOverItem(), 0u);
}

TEST_F(ItemsViewTest, TheDefaultSelectionOperationsWalkTheItems)
{
    grid->SetItemBehaviour(itemBehav_SelectOne | itemBehav_ShiftExtends);
    grid->selected = {20, 50};
    EXPECT_EQ(grid->GetFirstSelected(), 20u);
    EXPECT_EQ(grid->GetLastSelected(), 50u);
    Rect bounds;
    grid->GetSelectionBounds(bounds);
    // The union of {20, 0, 40, 10} and {20, 10, 40, 20}.
    EXPECT_EQ(bounds, (Rect{20, 0, 40, 20}));
    grid->MouseDown(MouseAt(45, 5, button_Left, modifier_Shift)); // item 30
    // Shift replaces the selection with the run from 20 to 30, so 50 drops out.
    EXPECT_EQ(grid->selected, (std::set<uint32_t>{20, 30}));
    grid->MouseUp(MouseAt(45, 5));
    grid->KeyDown(Key(KeyCode::End));
    EXPECT_EQ(grid->selected, (std::set<uint32_t>{60}));
}

} // namespace
