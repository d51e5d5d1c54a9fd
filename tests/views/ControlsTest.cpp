/*
 * Sends mouse and key events through a focused container to real controls and reads the outcome
 * from the hits and refreshes its handler records. A click is settled at once, whereas the flash
 * that Return or Press() starts ends through the event loop, so those tests call RunFor before
 * they look for the hit. The container lies at (0, 0), so event points and control bounds share
 * one space. The message queue outlives a single test, which is why the fixture empties it first.
 */
#include "tests/views/ViewProbe.h"

#include "framework/views/CBoxView.h"
#include "framework/views/CButtonView.h"
#include "framework/views/CCheckBoxView.h"
#include "framework/views/CIconButtonView.h"
#include "framework/window/UApplication.h"
#include "platform/events/EventWait.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Controls inside a focused container whose handler records hits and refreshes.
class ControlsTest : public ::testing::Test
{
protected:
    ControlsTest()
    {
        UApplication::CreateQueue();
        while (UApplication::DispatchNextMessage()) {
        }
        root = std::make_unique<CContainerView>(&top, Rect{0, 0, 400, 300});
        root->SetVisible(true);
        root->SetState(viewState_Focused);
    }

    template <typename Control> Control* Add(const Rect& bounds)
    {
        auto* control = new Control(root.get(), bounds);
        control->SetVisible(true);
        return control;
    }

    static void RunFor(uint32_t milliseconds)
    {
        uint32_t end = platform::EventWait::NowMilliseconds() + milliseconds;
        // The difference is taken unsigned and read as signed, so the loop still ends on time when
        // the millisecond counter wraps: from 0xFFFFFFF0, 32 more gives 0x10, and the remainder is
        // again 32.
        while (int32_t(end - platform::EventWait::NowMilliseconds()) > 0) {
            UApplication::ProcessEvents();
            platform::EventWait::The().Wait(int(end - platform::EventWait::NowMilliseconds()));
        }
        // A last pass for what fell due during the final wait.
        UApplication::ProcessEvents();
    }

    void Click(int32_t h, int32_t v, uint16_t modifiers = 0)
    {
        root->MouseDown(MouseAt(h, v, button_Left, modifiers));
        root->MouseUp(MouseAt(h, v, button_Left, modifiers));
    }

    RecordingHandler top;
    std::unique_ptr<CContainerView> root;
};

TEST_F(ControlsTest, AButtonReportsOnReleaseInsideWithAltMakingItType2)
{
    auto* button = Add<CButtonView>({10, 10, 100, 30});
    button->reference = 1;
    Click(50, 20);
    Click(50, 20, modifier_Alt);
    ASSERT_EQ(top.hits.size(), 2u);
    EXPECT_EQ(top.hits[0].type, hit_Activated);
    EXPECT_EQ(top.hits[0].part, 1u);
    EXPECT_EQ(top.hits[0].reference, 1u);
    EXPECT_EQ(top.hits[1].type, hit_ActivatedWithAlt);
}

TEST_F(ControlsTest, AButtonDraggedOutReportsNothingAndDraggedBackInReports)
{
    auto* button = Add<CButtonView>({10, 10, 100, 30});
    root->MouseDown(MouseAt(50, 20));
    EXPECT_TRUE(button->IsHighlighted());
    root->MouseMove(MouseAt(200, 200));
    EXPECT_FALSE(button->IsHighlighted());
    root->MouseUp(MouseAt(200, 200));
    EXPECT_TRUE(top.hits.empty());

    root->MouseDown(MouseAt(50, 20));
    root->MouseMove(MouseAt(200, 200));
    // Leaving does not cancel the press: the place of the release decides, and (60, 20) is inside
    // again.
    root->MouseMove(MouseAt(60, 20));
    EXPECT_TRUE(button->IsHighlighted());
    root->MouseUp(MouseAt(60, 20));
    EXPECT_EQ(top.hits.size(), 1u);
}

TEST_F(ControlsTest, ADisabledButtonCannotBePressed)
{
    auto* button = Add<CButtonView>({10, 10, 100, 30});
    button->SetEnabled(false);
    EXPECT_TRUE(button->IsDimmed());
    Click(50, 20);
    EXPECT_TRUE(top.hits.empty());
}

TEST_F(ControlsTest, ReturnFlashesTheDefaultButtonFor150MillisecondsThenReports)
{
    auto* ok = Add<CButtonView>({10, 10, 100, 30});
    root->defaultButton = ok;
    root->KeyDown(Key(KeyCode::Return, '\r'));
    EXPECT_TRUE(ok->IsFlashing());
    EXPECT_TRUE(top.hits.empty()) << "the hit waits for the flash";
    // 60 ms is well within the flash of 150; with the next 200 the loop has run 260, past its end.
    RunFor(60);
    EXPECT_TRUE(ok->IsFlashing());
    RunFor(200);
    EXPECT_FALSE(ok->IsFlashing());
    ASSERT_EQ(top.hits.size(), 1u);
    EXPECT_EQ(top.hits[0].type, hit_Activated);

    // Alt is given with the key press alone, so the button has to keep it until the flash is over.
    root->KeyDown(Key(KeyCode::Return, '\r', modifier_Alt));
    RunFor(250);
    ASSERT_EQ(top.hits.size(), 2u);
    EXPECT_EQ(top.hits[1].type, hit_ActivatedWithAlt);
}

TEST_F(ControlsTest, ReturnOnAHiddenDefaultButtonDoesNothing)
{
    auto* ok = Add<CButtonView>({10, 10, 100, 30});
    root->defaultButton = ok;
    ok->SetVisible(false);
    root->KeyDown(Key(KeyCode::Return, '\r'));
    EXPECT_FALSE(ok->IsFlashing());
    RunFor(200);
    EXPECT_TRUE(top.hits.empty());
}

TEST_F(ControlsTest, DisablingOrPressingAFlashingButtonEndsTheFlashWithoutAHit)
{
    auto* ok = Add<CButtonView>({10, 10, 100, 30});
    ok->Press();
    ok->SetEnabled(false);
    EXPECT_FALSE(ok->IsFlashing());
    ok->SetEnabled(true);
    ok->Press();
    root->MouseDown(MouseAt(50, 20));
    EXPECT_FALSE(ok->IsFlashing());
    // Dragging out keeps this press from reporting by itself, so a hit could come from nothing but
    // a flash that lived on.
    root->MouseMove(MouseAt(300, 200));
    root->MouseUp(MouseAt(300, 200));
    RunFor(200);
    EXPECT_TRUE(top.hits.empty());
}

TEST_F(ControlsTest, AButtonGoneBeforeItsFlashEndsLeavesNothingBehind)
{
    auto* ok = Add<CButtonView>({10, 10, 100, 30});
    ok->Press();
    // The loop then runs past the 150 ms, when a timer still tied to the button would reach a
    // deleted object.
    delete ok;
    RunFor(200);
    EXPECT_TRUE(top.hits.empty());
}

TEST_F(ControlsTest, RadioBoxesTurnTheRestOfTheGroupOffAndReportOnlyWhenTheyChange)
{
    CCheckBoxView* boxes[3];
    for (int i = 0; i < 3; ++i) {
        boxes[i] = Add<CCheckBoxView>({10, 10 + 30 * i, 200, 30 + 30 * i});
        boxes[i]->SetStyle(1);
    }
    // Links the boxes in a ring, 0 to 1 to 2 and back to 0, so a walk from any box reaches the
    // others and has to stop on meeting its start.
    for (int i = 0; i < 3; ++i)
        boxes[i]->groupLink = boxes[(i + 1) % 3];
    boxes[0]->SetValue(1);
    top.hits.clear();

    Click(50, 20);
    EXPECT_TRUE(top.hits.empty()) << "a box already on reports nothing";
    EXPECT_EQ(boxes[0]->Value(), 1);

    Click(50, 80);
    EXPECT_EQ(boxes[0]->Value(), 0);
    EXPECT_EQ(boxes[1]->Value(), 0);
    EXPECT_EQ(boxes[2]->Value(), 1);
    // One hit, for the box that was clicked; box 0 goes off without a report.
    ASSERT_EQ(top.hits.size(), 1u);
    EXPECT_EQ(top.hits[0].view, boxes[2]);
    EXPECT_EQ(top.hits[0].type, hit_ValueChanged);
    EXPECT_TRUE(boxes[2]->IsChanged());
}

TEST_F(ControlsTest, ARadioChainEndingInNoneWorksToo)
{
    auto* first = Add<CCheckBoxView>({10, 10, 200, 30});
    auto* second = Add<CCheckBoxView>({10, 40, 200, 60});
    // The chain runs from second to first and stops at null, so the walk cannot count on coming
    // back round.
    second->groupLink = first;
    first->groupLink = nullptr;
    first->SetValue(1);
    Click(50, 50);
    EXPECT_EQ(first->Value(), 0);
    EXPECT_EQ(second->Value(), 1);
}

TEST_F(ControlsTest, ACheckBoxTogglesUnlessTogglingIsOff)
{
    auto* box = Add<CCheckBoxView>({10, 10, 200, 30});
    Click(50, 20);
    Click(50, 20);
    EXPECT_EQ(box->Value(), 0);
    EXPECT_EQ(top.hits.size(), 2u);
    box->toggles = false;
    Click(50, 20);
    EXPECT_EQ(top.hits.size(), 2u);
    EXPECT_EQ(box->Value(), 0);
}

TEST_F(ControlsTest, ACheckBoxRefreshesOnlyItsMarkWhenItsValueChanges)
{
    auto* box = Add<CCheckBoxView>({10, 10, 200, 40});
    top.refreshed.clear();
    box->SetValue(1);
    ASSERT_EQ(top.refreshed.size(), 1u);
    // The mark is 12 by 12, 2 in from the left and centred in the height: 10 + (30 - 12) / 2 = 19.
    EXPECT_EQ(top.refreshed[0], (Rect{12, 19, 24, 31}));
    box->SetValue(1);
    EXPECT_EQ(top.refreshed.size(), 1u);
}

TEST_F(ControlsTest, SettingTheCurrentStyleDoesNotRefresh)
{
    auto* box = Add<CBoxView>({10, 10, 200, 40});
    top.refreshed.clear();
    // Group is the style a new box already has.
    box->SetStyle(boxStyle_Group);
    EXPECT_TRUE(top.refreshed.empty());
    box->SetStyle(boxStyle_EtchedFrame);
    EXPECT_EQ(top.refreshed.size(), 1u);
}

TEST_F(ControlsTest, AnIconButtonReportsTheMouseButtonAndModifiers)
{
    Add<CIconButtonView>({10, 10, 60, 60});
    root->MouseDown(MouseAt(30, 30, button_Right, modifier_Shift));
    root->MouseUp(MouseAt(30, 30, button_Right, modifier_Shift));
    ASSERT_EQ(top.hits.size(), 1u);
    EXPECT_EQ(top.hits[0].type, hit_Activated);
    // Unlike CButtonView, whose part is 1 and where Alt changes the type, the mouse button and
    // modifiers travel in part and extra.
    EXPECT_EQ(top.hits[0].part, button_Right);
    EXPECT_EQ(top.hits[0].extra, modifier_Shift);
}

} // namespace
