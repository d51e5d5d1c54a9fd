/*
 * Checks a CMenuListView on its own, without the pop-up that shows it: inserting and reading
 * titles, measuring, drawing, and stepping with the keys. Items count from 1, are 18 high, and a
 * title of "-" makes a separator, which is drawn as a line and passed over by the keys. The
 * fixture keeps one menu under a recording handler, already shown and focused so that keys and
 * drawing can be sent straight to it.
 */
#include "framework/data/SError.h"
#include "framework/graphics/UGraphicsFont.h"
#include "framework/views/CMenuListView.h"
#include "tests/text/Canvas.h"
#include "tests/views/ViewProbe.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The drawing test fills its canvas with this colour, so a pixel that still has it was not
// touched.
constexpr uint32_t menuGrey = 0xC0C0C0;
constexpr uint32_t selectionBlue = 0x000080;

class MenuListViewTest : public ::testing::Test
{
protected:
    MenuListViewTest() : menu(std::make_unique<CMenuListView>(&top, Rect{0, 0, 120, 100}))
    {
        menu->SetVisible(true);
        menu->SetState(viewState_Focused);
    }

    uint32_t Append(const std::string& title)
    {
        return menu->AppendItem(title.data(), uint32_t(title.size()));
    }

    std::string Titles()
    {
        std::string titles;
        for (uint32_t item = 1; item <= menu->GetItemCount(); ++item) {
            if (item > 1)
                titles += ',';
            titles += menu->ItemTitle(item);
        }
        return titles;
    }

    // Has to be declared before the menu, which holds its address and is destroyed first.
    RecordingHandler top;
    std::unique_ptr<CMenuListView> menu;
};

TEST_F(MenuListViewTest, InsertsAtTheIndexGivenClampedToTheItems)
{
    EXPECT_EQ(menu->GetItemCount(), 0u);
    EXPECT_EQ(Append("Times"), 1u);
    EXPECT_EQ(menu->InsertItem(0, "Arial", 5), 1u);
    // With two items, 99 is brought down to 3, the place after the last, just as 0 was brought up
    // to 1. The return value is the index of the first item inserted.
    EXPECT_EQ(menu->InsertItem(99, "Courier", 7), 3u);
    EXPECT_EQ(menu->InsertItems(2, 2, "-", 1), 2u);
    // A count of 0 inserts nothing and still returns the index.
    EXPECT_EQ(menu->InsertItems(2, 0, "x", 1), 2u);
    EXPECT_EQ(Titles(), "Arial,-,-,Times,Courier");
    EXPECT_EQ(menu->RowHeight(), 18u);
}

TEST_F(MenuListViewTest, SelectionStaysWithItsTitleWhenItemsAreInsertedBefore)
{
    Append("Times");
    Append("Courier");
    menu->SetItemSelected(2, true);
    menu->InsertItem(1, "Arial", 5);
    EXPECT_EQ(menu->GetFirstSelected(), 3u);
    EXPECT_EQ(menu->ItemTitle(3), "Courier");
}

TEST_F(MenuListViewTest, TitlesAreCopiedUpToTheCapacityAndBadIndicesRaise)
{
    Append("Helvetica");
    // No room for a terminator: four of the nine letters are copied and 4 is returned, so the
    // string below is built with an explicit length.
    char buffer[4] = {};
    EXPECT_EQ(menu->GetItemTitle(1, buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "Helv");
    // The numbers on either side of the only valid index, 1.
    for (uint32_t index : {0u, 2u}) {
        try {
            menu->GetItemTitle(index, buffer, 4);
            FAIL() << "index " << index;
        } catch (const SError& error) {
            EXPECT_EQ(error.errorClass, 1);
            EXPECT_EQ(error.id, 2);
        }
    }
}

TEST_F(MenuListViewTest, TheItemCountCannotOutgrowItsSixteenBits)
{
    // Fills the count to the most that 16 bits hold; one more would wrap it to 0, so the append
    // raises and leaves the items as they were.
    menu->InsertItems(1, 0xFFFF, "a", 1);
    EXPECT_EQ(menu->GetItemCount(), 0xFFFFu);
    EXPECT_THROW(Append("b"), SError);
    EXPECT_EQ(menu->GetItemCount(), 0xFFFFu);
    EXPECT_EQ(menu->ItemTitle(0xFFFF), "a");
}

TEST_F(MenuListViewTest, TheFullWidthIsTheWidestTitlePlusRoomForTheMark)
{
    // An empty menu has no width at all, not even the 26 added to the widest title.
    EXPECT_EQ(menu->GetFullWidth(), 0);
    Append("I");
    Append("A much longer title");
    int32_t width, height;
    menu->GetFullSize(width, height);
    GraphicsContext* screen = UGraphics::GetScreenGraphics();
    // The text is measured in the style set here, which has to match the menu's own for the widths
    // to agree.
    UGraphics::SetTextStyle(screen, nullptr);
    EXPECT_EQ(width, UGraphics::TextWidth(screen, "A much longer title", 19) + 26);
    EXPECT_EQ(height, 36);
}

TEST_F(MenuListViewTest, ASelectedTitleIsHighlightedButASeparatorIsAnEtchedLineNeverHighlighted)
{
    Append("Arial");
    Append("-");
    Append("Times");
    menu->SetItemSelected(1, true);
    // The separator can be selected by call, which is what makes the missing highlight below a
    // real check.
    menu->SetItemSelected(2, true);
    Canvas canvas(120, 54, menuGrey);
    menu->Draw(canvas.context, {0, 0, 120, 54}, 8);

    EXPECT_EQ(canvas.At(2, 2), selectionBlue);
    // The separator row: medium grey at its middle, white under it, nothing else.
    for (int32_t x : {0, 60, 119}) {
        // Row 2 starts at 18, so the grey line is at 27 and the white one at 28.
        EXPECT_EQ(canvas.At(x, 18 + 9), 0x888888u) << x;
        EXPECT_EQ(canvas.At(x, 18 + 10), 0xFFFFFFu) << x;
        EXPECT_EQ(canvas.At(x, 18 + 2), menuGrey) << x;
    }
    // An unselected title is drawn in black on the unchanged background, 16 in from the left.
    Rect ink{120, 54, 0, 0};
    for (int32_t y = 36; y < 54; ++y) {
        for (int32_t x = 0; x < 120; ++x) {
            uint32_t pixel = canvas.At(x, y);
            ASSERT_NE(pixel, selectionBlue);
            if (pixel != menuGrey)
                ink.left = std::min(ink.left, x);
        }
    }
    // ink.left starts at 120, so a title that was never drawn passes this check but fails the
    // next.
    EXPECT_GE(ink.left, 16);
    EXPECT_LT(ink.left, 20);
}

// Separators at the top, in the middle (two in a row) and at the end.
TEST_F(MenuListViewTest, ArrowHomeAndEndKeysPassOverSeparatorsAndDoNothingAtTheEnds)
{
    // The titles that can be reached are 2, 5 and 6; items 1, 3, 4 and 7 are separators.
    for (const char* title : {"-", "Arial", "-", "-", "Times", "Courier", "-"})
        Append(title);
    menu->SetItemBehaviour(itemBehav_SelectOne | itemBehav_TrackSelection |
                           itemBehav_ReleaseActivates | itemBehav_HoverSelects |
                           itemBehav_ReportChanges);
    struct Case
    {
        uint32_t before; // 0: none selected
        uint16_t key;
        uint16_t modifiers;
        uint32_t after;
    };
    // Up with nothing selected also goes to the first title, 2. Down from 6 finds only the
    // separator 7 and stays, and Command with Down goes to the last title.
    const Case cases[] = {
        {0, KeyCode::Down, 0, 2},
        {0, KeyCode::Up, 0, 2},
        {2, KeyCode::Down, 0, 5},
        {5, KeyCode::Up, 0, 2},
        {5, KeyCode::Down, 0, 6},
        {6, KeyCode::Down, 0, 6},
        {2, KeyCode::Up, 0, 2},
        {5, KeyCode::Home, 0, 2},
        {2, KeyCode::End, 0, 6},
        {2, KeyCode::Right, 0, 5},
        {2, KeyCode::Down, modifier_Command, 6},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.before << " key " << test.key);
        // Clears all seven rows so that each case starts from its own selection; the hits are
        // cleared after that, just before the key.
        menu->SetRangeSelected(1, 7, false);
        if (test.before)
            menu->SetItemSelected(test.before, true);
        top.hits.clear();
        menu->KeyDown(Key(test.key, 0, test.modifiers));
        EXPECT_EQ(menu->GetFirstSelected(), test.after);
        // First and last being equal shows that the earlier row was deselected.
        EXPECT_EQ(menu->GetLastSelected(), test.after);
        EXPECT_EQ(top.hits.size(), test.after == test.before ? 0u : 1u);
    }
}

TEST_F(MenuListViewTest, KeysInAMenuOfOnlySeparatorsSelectNothing)
{
    for (int n = 0; n < 3; ++n)
        Append("-");
    menu->SetItemBehaviour(itemBehav_ReportChanges);
    // No row can be reached in either direction, so the search has to end without a selection and
    // without a hit.
    for (uint16_t key : {KeyCode::Down, KeyCode::Up, KeyCode::Home, KeyCode::End}) {
        menu->KeyDown(Key(key));
        EXPECT_EQ(menu->GetFirstSelected(), 0u) << key;
    }
    EXPECT_TRUE(top.hits.empty());
}

} // namespace
