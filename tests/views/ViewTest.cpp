/*
 * Checks how a view talks to the handler it is attached to and how containers take views over.
 * Most cases attach a probe view to a recording handler, trigger a refresh, a bounds change or a
 * hit, and compare the rectangles or hits that arrive there. Visibility and state must be set
 * first for a refresh to get through, so those cases set them and then clear the record. The last
 * cases use real containers and follow a view from one to another.
 */
#include "tests/views/ViewProbe.h"

#include "framework/data/SError.h"
#include "framework/views/CSingleViewContainer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ViewTest, WithoutAHandlerHitRefreshAndRevealDoNothing)
{
    std::string log;
    ProbeView view(nullptr, {0, 0, 10, 10}, "v", log);
    view.SetVisible(true);
    view.Hit(1, 1, 0);
    view.Refresh({0, 0, 10, 10});
    view.RevealRect({0, 0, 10, 10}, 0);
    // Starting at 5 shows that the call writes zeros itself instead of leaving its arguments
    // alone.
    int32_t h = 5, v = 5;
    view.GetOriginInWindow(h, v);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(v, 0);
}

TEST(ViewTest, HiddenViewsAndViewsOfHiddenWindowsNeverAskForRedrawing)
{
    RecordingHandler handler;
    std::string log;
    ProbeView view(&handler, {0, 0, 10, 10}, "v", log);
    view.Refresh({0, 0, 10, 10});
    view.SetVisible(true);
    handler.refreshed.clear();
    view.Refresh({0, 0, 10, 10});
    EXPECT_TRUE(handler.refreshed.empty()) << "state 1";
    view.SetState(viewState_Active);
    view.Refresh({5, 5, 20, 20});
    ASSERT_EQ(handler.refreshed.size(), 1u);
    EXPECT_EQ(handler.refreshed[0], (Rect{5, 5, 10, 10})) << "cut to the bounds";
}

TEST(ViewTest, SetBoundsRefreshesOldAndNewAreaOnlyWhenChanged)
{
    RecordingHandler handler;
    std::string log;
    ProbeView view(&handler, {0, 0, 10, 10}, "v", log);
    view.SetVisible(true);
    view.SetState(viewState_Active);
    handler.refreshed.clear();
    EXPECT_FALSE(view.SetBounds({0, 0, 10, 10}));
    EXPECT_TRUE(handler.refreshed.empty());
    // The union of old and new is {0, 0, 30, 10}; cutting it to the new bounds leaves {20, 0, 30,
    // 10}.
    EXPECT_TRUE(view.SetBounds({20, 0, 30, 10}));
    ASSERT_EQ(handler.refreshed.size(), 1u);
    EXPECT_EQ(handler.refreshed[0], (Rect{20, 0, 30, 10})) << "the union cut to the new bounds";
}

TEST(ViewTest, HitDataUpTo256BytesIsAccepted)
{
    RecordingHandler handler;
    std::string log;
    ProbeView view(&handler, {0, 0, 10, 10}, "v", log);
    // One byte longer than the limit, so both calls pass a length the buffer really has.
    std::vector<uint8_t> data(257, 0xAB);
    view.Hit(1, 0, 0, data.data(), 256);
    ASSERT_EQ(handler.hits.size(), 1u);
    EXPECT_EQ(handler.hits[0].dataLength, 256);
    EXPECT_EQ(HitRecordSize(handler.hits[0]), hitRecordHeaderSize + 256);
    try {
        view.Hit(1, 0, 0, data.data(), 257);
        FAIL() << "257 bytes were accepted";
    } catch (const SError& error) {
        EXPECT_EQ(error.errorClass, 1);
        EXPECT_EQ(error.id, 2);
    }
    // Still one hit: the length is refused before anything reaches the handler.
    EXPECT_EQ(handler.hits.size(), 1u);
}

TEST(ViewTest, AHitWithoutDataCarriesNoneWhateverItsLength)
{
    RecordingHandler handler;
    std::string log;
    ProbeView view(&handler, {0, 0, 10, 10}, "v", log);
    view.Hit(1, 0, 0, nullptr, 12);
    ASSERT_EQ(handler.hits.size(), 1u);
    EXPECT_EQ(handler.hits[0].dataLength, 0);
    // The length limit applies even when there is no data to copy.
    EXPECT_THROW(view.Hit(1, 0, 0, nullptr, 257), SError);
}

TEST(ViewTest, MovingAViewToAnotherContainerRemovesItFromTheFirst)
{
    CContainerView first(nullptr, {0, 0, 100, 100});
    CContainerView second(nullptr, {0, 0, 100, 100});
    std::string log;
    auto* view = new ProbeView(&first, {0, 0, 10, 10}, "v", log);
    view->SetHandler(&second);
    EXPECT_TRUE(first.Views().empty());
    ASSERT_EQ(second.Views().size(), 1u);
    EXPECT_EQ(view->Handler(), &second);
}

TEST(ViewTest, ASingleViewContainerDeletesTheViewItReplaces)
{
    CSingleViewContainer container;
    std::string log;
    auto* first = new ProbeView(&container, {0, 0, 10, 10}, "first", log);
    EXPECT_EQ(container.View(), first);
    // Made without a handler, so only SetView connects it to the container. The pointer first must
    // not be used after that.
    auto* second = new ProbeView(nullptr, {0, 0, 10, 10}, "second", log);
    container.SetView(second);
    EXPECT_EQ(container.View(), second);
    CView* detached = container.DetachView();
    EXPECT_EQ(detached, second);
    EXPECT_EQ(container.View(), nullptr);
    EXPECT_EQ(second->Handler(), nullptr);
    // Detaching clears the link on both sides, which leaves the test to delete the view.
    delete detached;
    uint32_t cursor = 0;
    CView* next = nullptr;
    EXPECT_FALSE(container.NextView(next, cursor));
}

} // namespace
