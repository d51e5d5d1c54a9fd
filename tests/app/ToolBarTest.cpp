#include "tests/app/ApplicationDesktop.h"

#include "app/toolbar/CMyConnectionsListView.h"
#include "app/toolbar/PrivilegeMarks.h"
#include "framework/views/ViewRects.h"
#include "framework/window/UKeyboard.h"
#include "shared/SharedNumbers.h"

namespace {

TEST(PrivilegeMarks, IconsFromTheRightFollowTheMask)
{
    struct Case
    {
        uint32_t privileges;
        std::vector<int32_t> icons;
    };
    const Case cases[] = {
        {Privilege::All, {712, 710, 713}},
        {Privilege::ViewWhiteboard | Privilege::ViewChat, {711, 714}},
        {Privilege::Draw | Privilege::ViewWhiteboard | Privilege::Chat | Privilege::ViewChat,
         {710, 713}},
        {Privilege::Paste | Privilege::ViewWhiteboard, {712, 711}},
        {Privilege::ChangeOthers, {}},
    };
    for (const Case& c : cases) {
        std::vector<int32_t> icons;
        for (const PrivilegeMark& mark : PrivilegeMarks(c.privileges))
            icons.push_back(mark.icon);
        EXPECT_EQ(icons, c.icons) << c.privileges;
    }
}

class ToolBarTest : public ApplicationDesktop
{
protected:
    CMyConnectionsListView& List() { return toolBar->ConnectionsView(); }
    uint32_t SelectedUser()
    {
        const ConnectionsList::Entry* entry = List().SelectedEntry();
        return entry ? entry->userId : 0xFFFFFFFF;
    }
    void AddUser(uint32_t userId, const std::string& name, uint32_t privileges)
    {
        connections.SetEntryName(userId, name.data(), uint32_t(name.size()));
        connections.SetEntryPrivileges(userId, privileges);
    }
    // Pixels of the row's text, from the name's left to right, for which the test holds.
    template <typename Test> int PixelsInName(int row, int32_t right, Test test)
    {
        int count = 0;
        for (int32_t y = RowMiddle(row) - 6; y <= RowMiddle(row) + 6; ++y) {
            for (int32_t x = 42; x < right; ++x)
                count += test(ShownPixel(*toolBar, x, y));
        }
        return count;
    }
    static bool PlainlyRed(uint32_t pixel)
    {
        return (pixel >> 16) > 0xC0 && ((pixel >> 8) & 0xFF) < 0x40 && (pixel & 0xFF) < 0x40;
    }
    // The grey of a round trip's text, or its smoothed edges on the white row.
    static bool RoundTripGrey(uint32_t pixel)
    {
        uint32_t level = pixel & 0xFF;
        return pixel == level * 0x010101 && level >= 0x77 && level < 0xE0;
    }
    int RedPixelsInName(int row, int32_t right = 90)
    {
        return PixelsInName(row, right, PlainlyRed);
    }
};

TEST_F(ToolBarTest, NameIsRedOnlyForUsersWhoMayChangeOthers)
{
    AddUser(2, "Viewer", Privilege::ViewWhiteboard | Privilege::ViewChat);
    AddUser(3, "Admin", Privilege::All);
    EXPECT_GT(RedPixelsInName(1), 0);
    EXPECT_EQ(RedPixelsInName(2), 0);
    EXPECT_GT(RedPixelsInName(3), 0);
}

// A measured round trip is shown only where the whole name leaves room for it.
TEST_F(ToolBarTest, TheNameComesBeforeTheRoundTrip)
{
    AddUser(2, "Ann", Privilege::All);
    connections.SetEntryRoundTrip(2, 5);
    RunUntilIdle();
    EXPECT_GT(RedPixelsInName(2, 70), 0);
    EXPECT_EQ(PixelsInName(2, 70, RoundTripGrey), 0);

    toolBar->SetBounds({480, 215, 730, 438});
    RunUntilIdle();
    EXPECT_GT(RedPixelsInName(2, 170), 0);
    EXPECT_GT(PixelsInName(2, 170, RoundTripGrey), 0);
}

// Rows added and changed later are redrawn in place: each row shows its user's colour.
TEST_F(ToolBarTest, EachRowShowsItsUsersColour)
{
    AddUser(2, "Ann", Privilege::DefaultForGuests);
    AddUser(3, "Bob", Privilege::DefaultForGuests);
    RunUntilIdle();
    // A redraw of the list alone, inside the scroller's view area.
    connections.SetEntryColour(3, {0, 0, 0xFFFF});
    // The swatch lies 10 to 20 units in from the row's left; the list starts 7 in.
    EXPECT_EQ(ShownPixel(*toolBar, 7 + 15, RowMiddle(3)), 0x0000FFu);
    EXPECT_EQ(ShownPixel(*toolBar, 7 + 15, RowMiddle(2)), 0x000000u);
}

// The swatch is a 10 x 10 square framed in black, 5 in from the top of its row and from the
// bottom of the row's outline, which lies one below the row.
TEST_F(ToolBarTest, TheSwatchIsASquareFramedInBlack)
{
    AddUser(2, "Ann", Privilege::DefaultForGuests);
    connections.SetEntryColour(2, {0, 0, 0xFFFF});
    const int32_t listLeft = 7, rowTop = 36 + 19;
    struct Case
    {
        int32_t x, y;
        uint32_t pixel;
    };
    const Case cases[] = {
        {10, 5, 0x000000}, {19, 5, 0x000000},  {10, 14, 0x000000}, {19, 14, 0x000000},
        {15, 6, 0x0000FF}, {15, 13, 0x0000FF}, {11, 9, 0x0000FF},  {18, 9, 0x0000FF},
        {15, 4, 0xFFFFFF}, {15, 15, 0xFFFFFF}, {9, 9, 0xFFFFFF},   {20, 9, 0xFFFFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownPixel(*toolBar, listLeft + c.x, rowTop + c.y), c.pixel) << c.x << "," << c.y;
}

TEST_F(ToolBarTest, RowsFollowTheListAndKeepTheirSelection)
{
    AddUser(2, "Ann", Privilege::DefaultForGuests);
    AddUser(3, "Bob", Privilege::DefaultForGuests);
    ClickAt(*toolBar, 40, RowMiddle(3));
    EXPECT_EQ(SelectedUser(), 3u);
    // Renaming keeps the place, the privileges, the colour and the selection.
    connections.SetEntryColour(3, {0xFFFF, 0, 0});
    connections.SetEntryName(3, "Robert", 6);
    ASSERT_EQ(connections.Entries().size(), 3u);
    EXPECT_EQ(connections.Entries()[2].name, "Robert");
    EXPECT_EQ(connections.Entries()[2].privileges, Privilege::DefaultForGuests);
    EXPECT_EQ(connections.Entries()[2].colour, (Colour{0xFFFF, 0, 0}));
    EXPECT_EQ(SelectedUser(), 3u);
    // A departure above it moves the selected user up a row with its selection.
    connections.RemoveEntry(2);
    EXPECT_EQ(List().GetItemCount(), 2u);
    EXPECT_EQ(SelectedUser(), 3u);
    EXPECT_EQ(List().GetFirstSelected(), 2u);
    connections.ClearEntries();
    EXPECT_EQ(List().GetItemCount(), 0u);
    EXPECT_EQ(List().SelectedEntry(), nullptr);
}

TEST_F(ToolBarTest, OnlyADoubleClickOnAUserReportsTheListsHit)
{
    AddUser(2, "Ann", Privilege::DefaultForGuests);
    ClickAt(*toolBar, 40, RowMiddle(2));
    EXPECT_TRUE(TakeHits().empty());
    DoubleClickAt(*toolBar, 40, RowMiddle(2));
    ASSERT_EQ(application.hits.size(), 1u);
    EXPECT_EQ(application.hits[0].identifier, CMyConnectionsListView::listIdentifier);
    EXPECT_TRUE(application.hits[0].type & modifier_DoubleClick);
    EXPECT_EQ(SelectedUser(), 2u);
}

TEST_F(ToolBarTest, ConnectAndDisconnectTakeTurnsByStatus)
{
    ClickAt(*toolBar, 17, 17);
    EXPECT_EQ(TakeHits(), std::vector<uint32_t>{CMyToolBarWindow::connectIdentifier});
    for (int status :
         {StatusPicture::Connecting, StatusPicture::Connected, StatusPicture::AwaitingRedirect}) {
        toolBar->SetStatus(status);
        ClickAt(*toolBar, 17, 17);
        EXPECT_EQ(TakeHits(), std::vector<uint32_t>{CMyToolBarWindow::disconnectIdentifier});
    }
    toolBar->SetStatus(StatusPicture::NoConnection);
    ClickAt(*toolBar, 17, 17);
    EXPECT_EQ(TakeHits(), std::vector<uint32_t>{CMyToolBarWindow::connectIdentifier});
}

TEST_F(ToolBarTest, ResizingKeepsAboutAndQuitAtTheRightAndStretchesTheList)
{
    AddUser(2, "Ann", Privilege::DefaultForGuests);
    toolBar->SetBounds({480, 215, 730, 538});
    RunUntilIdle();
    const int32_t w = 250, h = 323;
    ClickAt(*toolBar, w - 46, 17);
    ClickAt(*toolBar, w - 17, 17);
    EXPECT_EQ(TakeHits(), (std::vector<uint32_t>{CMyToolBarWindow::aboutIdentifier,
                                                 CMyToolBarWindow::quitIdentifier}));
    // A click low in the stretched list, far right, selects its last row.
    ClickAt(*toolBar, w - 25, h - 75);
    EXPECT_EQ(SelectedUser(), 2u);
}

} // namespace
