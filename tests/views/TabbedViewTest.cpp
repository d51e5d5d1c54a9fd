#include "framework/data/SError.h"
#include "framework/views/CTabbedView.h"
#include "tests/text/Canvas.h"
#include "tests/views/ViewProbe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

// Tabs whose widths are fixed by title, so that the geometry is exact.
class FixedTabs : public CTabbedView
{
public:
    using CTabbedView::CTabbedView;
    // The title comes with a length, so the lookup key is built from exactly that many characters.
    // An unlisted title such as "First" gets 50.
    int32_t TabWidth(const char* title, int32_t length) override
    {
        static const std::map<std::string, int32_t> widths{
            {"General", 60}, {"Incoming", 70}, {"Advanced", 80}};
        auto found = widths.find(std::string(title, size_t(length)));
        return found == widths.end() ? 50 : found->second;
    }
};

constexpr int32_t L = 10, T = 5;

class TabbedViewTest : public ::testing::Test
{
protected:
    // Starts with three tabs at L, L + 59 and L + 128. The view is focused, which is why a pane
    // turns focused as soon as its tab is chosen; inserting the tabs does not make the first one
    // current.
    TabbedViewTest() : tabs(std::make_unique<FixedTabs>(&top, Rect{L, T, L + 300, T + 200}))
    {
        tabs->SetVisible(true);
        tabs->SetState(viewState_Focused);
        for (const char* title : {"General", "Incoming", "Advanced"})
            tabs->InsertTab(CTabbedView::appendIndex, title, uint32_t(std::strlen(title)));
    }

    // A probe pane for a tab, filling the pane area.
    ProbeView* AddPane(uint16_t index, const std::string& name)
    {
        auto* pane = new ProbeView(nullptr, {0, 0, 294, 172}, name, log);
        tabs->SetTabPane(index, pane);
        return pane;
    }

    void Press(int32_t h, int32_t v) { tabs->MouseDown(MouseAt(h, v)); }
    void MoveTo(int32_t h, int32_t v) { tabs->MouseMove(MouseAt(h, v, 0)); }
    void Release(int32_t h, int32_t v) { tabs->MouseUp(MouseAt(h, v)); }

    // The middle of a tab's title row.
    static int32_t TabMiddle(int32_t left) { return left + 20; }

    // Declared before the tabs, so it is constructed before the view that points to it and
    // destroyed after it.
    RecordingHandler top;
    std::unique_ptr<FixedTabs> tabs;
    std::string log;
};

TEST_F(TabbedViewTest, NeighbouringTabsShareOneColumn)
{
    // Each tab starts one column before the right edge of the last: 60 - 1 = 59, then 59 + 70 - 1
    // = 128, and the last one ends at 128 + 80 = 208.
    EXPECT_EQ(tabs->TabLeft(1), L);
    EXPECT_EQ(tabs->TabLeft(2), L + 59);
    EXPECT_EQ(tabs->TabLeft(3), L + 128);
    EXPECT_EQ(tabs->TabRight(3), L + 208);
    Rect rect;
    tabs->GetTabRect(2, rect);
    EXPECT_EQ(rect, (Rect{L + 59, T, L + 129, T + 20}));
    EXPECT_THROW(tabs->TabLeft(4), SError);
    EXPECT_THROW(tabs->TabLeft(0), SError);
}

struct FindCase
{
    int32_t h;
    int32_t v;
    uint16_t tab;
};

class TabbedFind : public TabbedViewTest, public ::testing::WithParamInterface<FindCase>
{
};

// The shared column belongs to the earlier tab.
TEST_P(TabbedFind, FindsTheFirstTabHoldingThePoint)
{
    // Right and bottom edges are outside: L + 207 is still tab 3 but L + 208 is none, and row T +
    // 19 counts while T + 20 does not. Column L + 59 lies in both of the first two tabs.
    const FindCase& c = GetParam();
    EXPECT_EQ(tabs->FindTab({c.h, c.v}, nullptr), c.tab);
}

INSTANTIATE_TEST_SUITE_P(Edges, TabbedFind,
                         ::testing::Values(FindCase{L, T, 1}, FindCase{L - 1, T, 0},
                                           FindCase{L + 59, T + 19, 1}, FindCase{L + 60, T, 2},
                                           FindCase{L + 128, T, 2}, FindCase{L + 129, T, 3},
                                           FindCase{L + 207, T, 3}, FindCase{L + 208, T, 0},
                                           FindCase{L + 5, T + 20, 0}, FindCase{L + 5, T - 1, 0}));

TEST_F(TabbedViewTest, InsertingBeforeTheCurrentTabKeepsItCurrentAndAppendsBeyondTheCount)
{
    tabs->SelectTab(2);
    // The new tab pushes "Incoming" from 2 to 3, and the current index has to move with it or the
    // view would switch to "General". An index beyond the end, 40 with four tabs, appends as 5.
    EXPECT_EQ(tabs->InsertTab(1, "First", 5), 1u);
    EXPECT_EQ(tabs->CurrentTab(), 3u);
    EXPECT_EQ(tabs->TabTitle(3), "Incoming");
    EXPECT_EQ(tabs->InsertTab(40, "Last", 4), 5u);
    // The first byte is the title's length and no terminator follows, so the title must be read by
    // its count.
    uint8_t counted[] = {3, 'E', 'n', 'd'};
    EXPECT_EQ(tabs->AddTab(counted), 6u);
    EXPECT_EQ(tabs->TabTitle(6), "End");
}

TEST_F(TabbedViewTest, PressingAndReleasingOnATabChoosesItWithoutAHit)
{
    tabs->SelectTab(1);
    Press(TabMiddle(L + 59), T + 10);
    // The press only marks the tab; the current one changes on release. No hit goes up to the
    // handler even then.
    EXPECT_EQ(tabs->PressedTab(), 2u);
    EXPECT_EQ(tabs->CurrentTab(), 1u);
    Release(TabMiddle(L + 59), T + 10);
    EXPECT_EQ(tabs->CurrentTab(), 2u);
    EXPECT_EQ(tabs->PressedTab(), 0u);
    EXPECT_TRUE(top.hits.empty());
}

TEST_F(TabbedViewTest, ReleasingOverAnotherTabChoosesNothing)
{
    tabs->SelectTab(1);
    Press(TabMiddle(L + 59), T + 10);
    // The press belongs to the tab it began on, so moving over a neighbour clears the mark and
    // does not pass it on.
    MoveTo(TabMiddle(L + 128), T + 10);
    EXPECT_EQ(tabs->PressedTab(), 0u);
    Release(TabMiddle(L + 128), T + 10);
    EXPECT_EQ(tabs->CurrentTab(), 1u);
}

TEST_F(TabbedViewTest, LeavingThePressedTabAndComingBackStillChoosesIt)
{
    tabs->SelectTab(1);
    Press(TabMiddle(L + 128), T + 10);
    MoveTo(TabMiddle(L + 128), T + 100);
    EXPECT_EQ(tabs->PressedTab(), 0u);
    // PressedTab gives 0 while the pointer is away, yet the view still remembers which tab was
    // pressed, and coming back marks it again.
    MoveTo(TabMiddle(L + 128), T + 10);
    EXPECT_EQ(tabs->PressedTab(), 3u);
    Release(TabMiddle(L + 128), T + 10);
    EXPECT_EQ(tabs->CurrentTab(), 3u);
}

TEST_F(TabbedViewTest, PressingTheCurrentTabDoesNothing)
{
    AddPane(1, "general");
    tabs->SelectTab(1);
    top.refreshed.clear();
    Press(TabMiddle(L), T + 10);
    Release(TabMiddle(L), T + 10);
    EXPECT_EQ(tabs->PressedTab(), 0u);
    EXPECT_EQ(tabs->CurrentTab(), 1u);
    EXPECT_TRUE(top.refreshed.empty());
    EXPECT_EQ(log.find("general:down"), std::string::npos);
}

TEST_F(TabbedViewTest, APaneStaysHiddenUntilItsTabIsChosen)
{
    ProbeView* general = AddPane(1, "general");
    ProbeView* incoming = AddPane(2, "incoming");
    EXPECT_FALSE(general->IsVisible());
    tabs->SelectTab(1);
    EXPECT_TRUE(general->IsVisible());
    EXPECT_EQ(general->State(), viewState_Focused);
    EXPECT_FALSE(incoming->IsVisible());
    // A pane that is not current is in the hidden state as well as invisible, and choosing another
    // tab puts the old pane back into that state.
    EXPECT_EQ(incoming->State(), viewState_Hidden);
    tabs->SelectTab(2);
    EXPECT_TRUE(incoming->IsVisible());
    EXPECT_EQ(incoming->State(), viewState_Focused);
    EXPECT_EQ(general->State(), viewState_Hidden);
}

TEST_F(TabbedViewTest, OnlyTheCurrentPaneGetsEventsInItsOwnCoordinates)
{
    AddPane(1, "general");
    AddPane(2, "incoming");
    tabs->SelectTab(1);
    // Choosing the tab has already logged a state change, which would spoil the comparison with
    // the whole log.
    log.clear();
    Press(L + 3 + 40, T + 23 + 30);
    Release(L + 3 + 40, T + 23 + 30);
    tabs->KeyDown(Key(KeyCode::LetterA, 'a'));
    // The enter comes before the down although no move was sent. The press at L + 43, T + 53 loses
    // the pane area's offset of 3 and 23.
    EXPECT_EQ(log, "general:enter@40,30 general:down@40,30 general:up@40,30 general:key ");

    // Choosing another tab ends the pointer's stay in the old pane.
    log.clear();
    MoveTo(L + 50, T + 60);
    Press(TabMiddle(L + 59), T + 10);
    Release(TabMiddle(L + 59), T + 10);
    // The pane hears of the leave before its state changes, and the old pane's state changes
    // before the new one's. The leave point is outside the pane: 59 + 20 - 3 = 76 across and 10 -
    // 23 = -13 down.
    EXPECT_EQ(log, "general:move@47,37 general:leave@" + std::to_string(TabMiddle(L + 59) - L - 3) +
                       ",-13 general:state1 incoming:state4 ");
}

TEST_F(TabbedViewTest, RefreshesComeOnlyFromTheCurrentPaneMovedIntoTheTabbedViewsSpace)
{
    ProbeView* general = AddPane(1, "general");
    ProbeView* incoming = AddPane(2, "incoming");
    tabs->SelectTab(1);
    // Made visible by hand, so what blocks its refresh is that its tab is not current, not that
    // the pane is hidden.
    incoming->SetVisible(true);
    top.refreshed.clear();
    incoming->Refresh({0, 0, 10, 10});
    EXPECT_TRUE(top.refreshed.empty());
    general->Refresh({0, 0, 10, 10});
    ASSERT_EQ(top.refreshed.size(), 1u);
    EXPECT_EQ(top.refreshed[0], (Rect{L + 3, T + 23, L + 13, T + 33}));
    int32_t h, v;
    general->GetOriginInWindow(h, v);
    EXPECT_EQ(h, 100 + L + 3);
    EXPECT_EQ(v, 200 + T + 23);
}

TEST_F(TabbedViewTest, ADeletedPaneLeavesItsTabEmptyAndBadIndicesRaise)
{
    ProbeView* general = AddPane(1, "general");
    tabs->SelectTab(1);
    delete general;
    EXPECT_EQ(tabs->TabPane(1), nullptr);
    // The tab stays current with no pane behind it, so a key now has nowhere to go and must simply
    // be dropped.
    tabs->KeyDown(Key(KeyCode::LetterA, 'a'));
    EXPECT_THROW(tabs->SetTabPane(4, nullptr), SError);
    // 0 may be returned to mean no tab but cannot be chosen.
    EXPECT_THROW(tabs->SelectTab(0), SError);
}

TEST_F(TabbedViewTest, PanesFollowTheSizeByTheirSizingFlags)
{
    ProbeView* general = AddPane(1, "general");
    general->sizingFlags = sizing_RightFollowsRight | sizing_BottomFollowsBottom;
    tabs->SetBounds({L, T, L + 350, T + 220});
    // The view grows by 50 and 20, and both flagged edges move by as much: 294 + 50 = 344 and 172
    // + 20 = 192.
    EXPECT_EQ(general->Bounds(), (Rect{0, 0, 344, 192}));
}

TEST_F(TabbedViewTest, TheCurrentTabOpensIntoThePaneFrame)
{
    tabs->SelectTab(2);
    Canvas canvas(L + 300, T + 200);
    tabs->Draw(canvas.context, tabs->Bounds(), 8);
    // The first row below the tabs. It is the frame's dark line everywhere except under the
    // current tab, which spans columns L + 59 to L + 128.
    int32_t frameTop = T + 20;
    EXPECT_EQ(canvas.At(L + 30, frameTop), 0x000000u);  // under tab 1
    EXPECT_EQ(canvas.At(L + 90, frameTop), 0xDDDDDDu);  // under the current tab
    EXPECT_EQ(canvas.At(L + 59, frameTop), 0x000000u);  // its left side
    EXPECT_EQ(canvas.At(L + 60, frameTop), 0xFFFFFFu);  // its light lines run on
    EXPECT_EQ(canvas.At(L + 127, frameTop), 0xAAAAAAu); // its shadow
    EXPECT_EQ(canvas.At(L + 250, frameTop), 0x000000u); // beyond the tabs
    EXPECT_EQ(canvas.At(L + 100, T + 100), 0xDDDDDDu);  // the pane area
    EXPECT_EQ(canvas.At(L + 299, T + 100), 0x000000u);  // outline
    EXPECT_EQ(canvas.At(L + 297, T + 100), 0xAAAAAAu);  // shadow inside it
    EXPECT_EQ(canvas.At(L + 1, T + 100), 0xFFFFFFu);    // light inside the left
}

TEST_F(TabbedViewTest, TheFrameStaysInsideTheBoundsWithoutACurrentTab)
{
    Canvas canvas(L + 310, T + 210);
    tabs->Draw(canvas.context, tabs->Bounds(), 8);
    int32_t frameTop = T + 20;
    EXPECT_EQ(canvas.At(L + 30, frameTop), 0x000000u);
    EXPECT_EQ(canvas.At(L + 299, frameTop), 0x000000u);
    EXPECT_EQ(canvas.At(L + 300, frameTop), 0xFFFFFFu);
}

TEST_F(TabbedViewTest, TheInactiveLookDimsTabsAndFrame)
{
    tabs->SelectTab(2);
    tabs->SetState(viewState_Inactive);
    Canvas canvas(L + 300, T + 200);
    tabs->Draw(canvas.context, tabs->Bounds(), 8);
    EXPECT_EQ(canvas.At(L + 4, T + 10), 0xBBBBBBu);   // a tab's face
    EXPECT_EQ(canvas.At(L, T + 10), 0x777777u);        // its outline
    EXPECT_EQ(canvas.At(L + 297, T + 100), 0xBBBBBBu); // the frame's shadow
}

TEST_F(TabbedViewTest, ASecondPressElsewhereDropsTheTabPress)
{
    tabs->SelectTab(1);
    Press(TabMiddle(L + 59), T + 10);
    ASSERT_EQ(tabs->PressedTab(), 2u);
    tabs->MouseDown(MouseAt(L + 100, T + 100, button_Right));
    EXPECT_EQ(tabs->PressedTab(), 0u);
    Release(TabMiddle(L + 59), T + 10);
    EXPECT_EQ(tabs->CurrentTab(), 1u);
}

struct TabLookCase
{
    const char* name;
    bool active;
    bool highlighted;
    uint32_t outline, face, light, shadow;
};

class TabLook : public TabbedViewTest, public ::testing::WithParamInterface<TabLookCase>
{
};

// A 40 x 20 tab at (10, 5) without a title, so that every pixel belongs to the frame or face.
TEST_P(TabLook, DrawsTheOutlineBevelAndFaceInItsColours)
{
    const TabLookCase& c = GetParam();
    constexpr int32_t l = 10, t = 5, r = 50, b = 25;
    Canvas canvas(60, 30, 0x123456);
    if (c.active)
        tabs->DrawActiveTab(canvas.context, {l, t, r, b}, "", 0, c.highlighted);
    else
        tabs->DrawInactiveTab(canvas.context, {l, t, r, b}, "", 0, c.highlighted);
    struct Expected
    {
        int32_t x, y;
        uint32_t colour;
    };
    const Expected pixels[] = {
        {l, t, 0x123456},          {l + 1, t + 1, 0x123456},  {r - 1, t, 0x123456},
        {l, t + 3, c.outline},     {l, b - 1, c.outline},     {r - 1, t + 3, c.outline},
        {l + 3, t, c.outline},     {r - 4, t, c.outline},     {l + 2, t + 1, c.outline},
        {l + 1, t + 2, c.outline}, {r - 3, t + 1, c.outline}, {r - 2, t + 2, c.outline},
        {l + 1, t + 3, c.light},   {l + 2, t + 2, c.light},   {l + 3, t + 1, c.light},
        {r - 6, t + 2, c.light},   {l + 3, t + 3, c.light},   {r - 2, t + 3, c.shadow},
        {r - 3, t + 2, c.shadow},  {r - 5, t + 1, c.shadow},  {r - 4, t + 2, c.shadow},
        {r - 4, t + 3, c.shadow},  {l + 4, t + 3, c.face},    {r - 4, b - 1, c.face},
        {l + 20, t + 10, c.face},
    };
    for (const Expected& pixel : pixels)
        EXPECT_EQ(canvas.At(pixel.x, pixel.y), pixel.colour) << pixel.x << "," << pixel.y;
}

INSTANTIATE_TEST_SUITE_P(
    ColourSets, TabLook,
    ::testing::Values(
        TabLookCase{"ActiveHighlighted", true, true, 0x000000, 0xDDDDDD, 0xFFFFFF, 0xAAAAAA},
        TabLookCase{"Active", true, false, 0x333333, 0xCCCCCC, 0xEEEEEE, 0x999999},
        TabLookCase{"InactiveHighlighted", false, true, 0x777777, 0xBBBBBB, 0xFFFFFF, 0xDDDDDD},
        TabLookCase{"Inactive", false, false, 0x777777, 0xBBBBBB, 0xEEEEEE, 0xDDDDDD}),
    [](const ::testing::TestParamInfo<TabLookCase>& info) { return info.param.name; });

} // namespace
