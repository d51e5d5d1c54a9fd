/*
 * Drives a container view through its public calls and checks how it passes mouse, keyboard,
 * focus, state, size and refresh traffic between its handler and its children. Probes append what
 * they receive to one shared string, so a test compares that text to check both the receiver and
 * the order of calls. Tests clear the string after their setup steps so that only the calls of
 * interest remain. Events enter in the handler's space and reach the probes less the container's
 * corner: (60, 70) arrives as 50,50.
 */
#include "tests/views/ViewProbe.h"

#include "framework/data/SError.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A container at (10, 20) in its handler, holding three probes side by side in its own space.
class ContainerViewTest : public ::testing::Test
{
protected:
    ContainerViewTest()
    {
        root = std::make_unique<CContainerView>(&top, Rect{10, 20, 310, 220});
        root->SetVisible(true);
        // Keys are dropped unless the container itself is focused, so the keyboard tests depend on
        // this state.
        root->SetState(viewState_Focused);
        a = AddProbe("a", {0, 0, 100, 100});
        b = AddProbe("b", {100, 0, 200, 100});
        c = AddProbe("c", {200, 0, 300, 100});
        log.clear();
    }

    // Children start hidden, so a probe has to be shown and made focusable before presses and Tab
    // can reach it. The order of calls is also the stacking order: a later probe lies above
    // earlier ones.
    ProbeView* AddProbe(const char* name, const Rect& bounds)
    {
        auto* probe = new ProbeView(root.get(), bounds, name, log);
        probe->SetVisible(true);
        probe->SetFocusable(true);
        return probe;
    }

    // Declared before root, as is top, because members are destroyed in reverse order: the
    // container and its probes refer to both and must go first.
    std::string log;
    RecordingHandler top;
    std::unique_ptr<CContainerView> root;
    ProbeView* a;
    ProbeView* b;
    ProbeView* c;
};

// A press with no earlier move still makes the child the mouse-over view first, then gives it the
// focus (state 4), and only then delivers the press.
TEST_F(ContainerViewTest, PressGoesToTheChildUnderThePointerInItsOwnSpace)
{
    root->MouseDown(MouseAt(60, 70));
    EXPECT_EQ(log, "a:enter@50,50 a:state4 a:down@50,50 ");
    EXPECT_EQ(root->FocusView(), a);
}

// The move to (160, 70) puts the pointer over b, yet the release follows the press to a, with
// coordinates outside a's bounds.
TEST_F(ContainerViewTest, ReleaseGoesToThePressedChildWhereverThePointerIs)
{
    root->MouseDown(MouseAt(60, 70));
    root->MouseMove(MouseAt(160, 70));
    log.clear();
    root->MouseUp(MouseAt(160, 70));
    EXPECT_EQ(log, "a:up@150,50 ");
}

// The pressed child is remembered per button. Both releases happen over c, at 250,50, and each
// goes back to the child where its own button went down.
TEST_F(ContainerViewTest, ButtonsPressedInDifferentChildrenReleaseIndependently)
{
    root->MouseDown(MouseAt(60, 70, button_Left));
    root->MouseDown(MouseAt(160, 70, button_Right));
    log.clear();
    root->MouseUp(MouseAt(260, 70, button_Right));
    root->MouseUp(MouseAt(260, 70, button_Left));
    EXPECT_EQ(log, "b:up@250,50 a:up@250,50 ");
}

// The press is not recorded either, so the later release at the same point has no receiver.
TEST_F(ContainerViewTest, PressOnADisabledChildOnlyMovesTheMouseOverView)
{
    b->SetEnabled(false);
    root->MouseDown(MouseAt(160, 70));
    EXPECT_EQ(log, "b:enter@150,50 ");
    EXPECT_EQ(root->MouseOverView(), b);
    log.clear();
    root->MouseUp(MouseAt(160, 70));
    EXPECT_EQ(log, "");
}

// (60, 190) becomes (50, 170), inside the container but below the probes, which end at 100. The
// release is then made over a to show that position alone does not earn a child a release.
TEST_F(ContainerViewTest, PressOutsideEveryChildDeliversAndRecordsNothing)
{
    root->MouseDown(MouseAt(60, 190));
    root->MouseUp(MouseAt(60, 70));
    EXPECT_EQ(log, "");
}

// Crossing from a to b yields a leave and an enter at the same point, leave first, and no separate
// move for b.
TEST_F(ContainerViewTest, MovesTrackEnterAndLeaveBetweenChildren)
{
    root->MouseEnter(MouseAt(60, 70));
    root->MouseMove(MouseAt(61, 70));
    root->MouseMove(MouseAt(160, 70));
    root->MouseLeave(MouseAt(400, 70));
    EXPECT_EQ(log, "a:enter@50,50 a:move@51,50 a:leave@150,50 b:enter@150,50 b:leave@390,50 ");
}

TEST_F(ContainerViewTest, TopmostOverlappingChildTakesThePress)
{
    ProbeView* over = AddProbe("over", {50, 0, 150, 100});
    log.clear();
    // This becomes x = 100, which is inside the new probe and also on the left edge of b, so
    // stacking order decides.
    root->MouseDown(MouseAt(110, 70));
    EXPECT_EQ(log, "over:enter@100,50 over:state4 over:down@100,50 ");
    EXPECT_EQ(root->FocusView(), over);
}

TEST_F(ContainerViewTest, TabAndShiftTabWalkTheFocusableChildrenAndWrap)
{
    // The key code is 0, so Tab is recognised by its character.
    KeyEvent tab = Key(0, '\t');
    KeyEvent backTab = Key(0, '\t', modifier_Shift);
    std::vector<CView*> order;
    for (int i = 0; i < 4; ++i) {
        root->KeyDown(tab);
        order.push_back(root->FocusView());
    }
    EXPECT_EQ(order, (std::vector<CView*>{a, b, c, a}));
    root->KeyDown(backTab);
    EXPECT_EQ(root->FocusView(), c);
    EXPECT_EQ(a->State(), viewState_Active);
    EXPECT_EQ(c->State(), viewState_Focused);
    EXPECT_EQ(log.find(":key"), std::string::npos) << "Tab itself reaches nobody";
}

TEST_F(ContainerViewTest, TabSkipsChildrenThatCannotTakeTheFocus)
{
    b->SetEnabled(false);
    c->SetVisible(false);
    root->SetFocusView(a);
    // With b disabled and c hidden, the search wraps round to a, the one candidate left. Once a is
    // not focusable either, the search must end with no focus instead of circling.
    root->KeyDown(Key(0, '\t'));
    EXPECT_EQ(root->FocusView(), a);
    a->SetFocusable(false);
    root->SetFocusView(nullptr);
    root->KeyDown(Key(0, '\t'));
    EXPECT_EQ(root->FocusView(), nullptr);
}

// A release goes to the view that took the key down, even after the focus has moved. A repeat goes
// by the current focus: c gets one for a key it never saw pressed.
TEST_F(ContainerViewTest, KeysGoToTheFocusViewAndReleaseToTheViewThatTookThem)
{
    root->SetFocusView(b);
    root->KeyDown(Key(KeyCode::LetterA + 1, 'b'));
    root->SetFocusView(c);
    root->KeyUp(Key(KeyCode::LetterA + 1, 'b'));
    root->KeyRepeat(Key(KeyCode::LetterA + 2, 'c'));
    EXPECT_EQ(log, "b:state4 b:key b:state3 c:state4 b:keyup c:repeat ");
}

TEST_F(ContainerViewTest, ReturnAndEscapeGoToVisibleEnabledDefaultAndCancelButtons)
{
    root->SetFocusView(c);
    root->defaultButton = a;
    root->cancelButton = b;
    root->KeyDown(Key(KeyCode::Return, '\r'));
    root->KeyDown(Key(KeyCode::Escape, 27));
    EXPECT_EQ(log, "c:state4 a:key b:key ");
    log.clear();
    a->SetVisible(false);
    b->SetEnabled(false);
    // A button that cannot act does not hand its key on to the focus view: c stays silent until
    // returnActivatesDefault is off.
    root->KeyDown(Key(KeyCode::Return, '\r'));
    root->KeyDown(Key(KeyCode::Escape, 27));
    EXPECT_EQ(log, "") << "a hidden default button and a disabled cancel button take nothing";
    root->returnActivatesDefault = false;
    root->KeyDown(Key(KeyCode::Return, '\r'));
    EXPECT_EQ(log, "c:key ");
}

TEST_F(ContainerViewTest, KeysNeedTheContainerOnTheFocusPath)
{
    root->SetFocusView(a);
    root->SetState(viewState_Active);
    log.clear();
    root->KeyDown(Key(KeyCode::LetterA, 'a'));
    EXPECT_EQ(log, "");
}

// The container remembers its focus child while hidden, so b becomes focused again without a new
// SetFocusView call, and a becomes merely active.
TEST_F(ContainerViewTest, StateFlowsDownTheFocusPath)
{
    root->SetFocusView(b);
    root->SetState(viewState_Hidden);
    EXPECT_EQ(a->State(), viewState_Hidden);
    EXPECT_EQ(b->State(), viewState_Hidden);
    root->SetState(viewState_Focused);
    EXPECT_EQ(a->State(), viewState_Active);
    EXPECT_EQ(b->State(), viewState_Focused);
    root->SetState(viewState_Active);
    EXPECT_EQ(b->State(), viewState_Active);
    EXPECT_EQ(a->State(), viewState_Active);
}

TEST_F(ContainerViewTest, ChildrenFollowTheSizeByTheirSizingFlags)
{
    // The container grows by 50 both ways. Comparing the cases, bit 1 moves the left edge, 2 the
    // top, 4 the right and 8 the bottom; 0x05 thus shifts the child from 10..50 to 60..100, while
    // 0x0C stretches it. Bit 0x10 changes nothing here.
    struct Case
    {
        uint8_t flags;
        Rect expected;
    };
    const Case cases[] = {
        {0x00, {10, 10, 50, 40}},  {0x05, {60, 10, 100, 40}}, {0x0C, {10, 10, 100, 90}},
        {0x0E, {10, 60, 100, 90}}, {0x14, {10, 10, 100, 40}}, {0x0A, {10, 60, 50, 90}},
    };
    for (const Case& test : cases) {
        CContainerView container(nullptr, {0, 0, 200, 100});
        auto* child = new ProbeView(&container, {10, 10, 50, 40}, "child", log);
        child->sizingFlags = test.flags;
        container.SetBounds({0, 0, 250, 150});
        EXPECT_EQ(child->Bounds(), test.expected) << "flags " << int(test.flags);
    }
}

// The child's flags would react to a new size, but 300 by 200 stays the same. SetBounds returns
// false when the bounds are already those asked for.
TEST_F(ContainerViewTest, APureMoveLeavesTheChildrenAlone)
{
    c->sizingFlags = 0x0C;
    EXPECT_TRUE(root->SetBounds({50, 50, 350, 250}));
    EXPECT_EQ(c->Bounds(), (Rect{200, 0, 300, 100}));
    EXPECT_FALSE(root->SetBounds({50, 50, 350, 250}));
}

TEST_F(ContainerViewTest, ARemovedChildIsForgottenEverywhere)
{
    root->defaultButton = a;
    root->cancelButton = a;
    root->MouseDown(MouseAt(60, 70));
    // Deleting a child detaches it from the container, which must clear its focus, mouse-over,
    // button and press records, or the release below would call a dead object.
    delete a;
    EXPECT_EQ(root->FocusView(), nullptr);
    EXPECT_EQ(root->MouseOverView(), nullptr);
    EXPECT_EQ(root->defaultButton, nullptr);
    EXPECT_EQ(root->cancelButton, nullptr);
    EXPECT_EQ(root->Views().size(), 2u);
    root->MouseUp(MouseAt(60, 70));
    EXPECT_EQ(log, "a:enter@50,50 a:state4 a:down@50,50 ");
}

// A child held by two buttons and two keys at once, then taken out of the container while they
// are still down: none of the four releases may reach it (a deleted child would be called).
TEST_F(ContainerViewTest, AChildTakenOutWhileHeldGetsNoneOfItsReleases)
{
    root->MouseDown(MouseAt(60, 70, button_Left));
    root->MouseDown(MouseAt(60, 70, button_Right));
    root->KeyDown(Key(KeyCode::LetterA, 'a'));
    root->KeyDown(Key(KeyCode::LetterA + 1, 'b'));
    // Detaching without deleting keeps the probe alive, so a stray release would show up in the
    // log. With no handler left, the test has to delete it itself.
    a->SetHandler(nullptr);
    log.clear();
    root->MouseUp(MouseAt(60, 70, button_Right));
    root->MouseUp(MouseAt(60, 70, button_Left));
    root->KeyUp(Key(KeyCode::LetterA + 1, 'b'));
    root->KeyUp(Key(KeyCode::LetterA, 'a'));
    EXPECT_EQ(log, "");
    delete a;
}

// A probe whose presses and keys fail.
class FailingProbe : public ProbeView
{
public:
    using ProbeView::ProbeView;
    void MouseDown(const MouseEvent&) override { ThrowOutOfMemory(); }
    void KeyDown(const KeyEvent&) override { ThrowOutOfMemory(); }
};

// A press and a key whose releases never came (the window missed them) stay with their view when
// a later press of the same button or key fails in another child.
TEST_F(ContainerViewTest, AFailedPressTakesBackOnlyItsOwnEntry)
{
    auto* failing = new FailingProbe(root.get(), {0, 100, 100, 200}, "failing", log);
    failing->SetVisible(true);
    failing->SetFocusable(true);
    root->MouseDown(MouseAt(60, 70));
    root->KeyDown(Key(KeyCode::LetterA, 'a'));
    // The focus moves before the press is delivered, so it is already on the failing probe when
    // the press throws; that is why the key below reaches it too.
    EXPECT_THROW(root->MouseDown(MouseAt(60, 170)), SError);
    EXPECT_THROW(root->KeyDown(Key(KeyCode::LetterA, 'a')), SError);
    log.clear();
    root->MouseUp(MouseAt(60, 170));
    root->KeyUp(Key(KeyCode::LetterA, 'a'));
    EXPECT_EQ(log, "a:up@50,150 a:keyup ");
}

TEST_F(ContainerViewTest, ChildRefreshesAreOffsetIntoTheHandlersSpace)
{
    top.refreshed.clear();
    // The area is cut to b's bounds before it is offset: {90, -10, 150, 50} becomes {100, 0, 150,
    // 50}, and adding (10, 20) gives {110, 20, 160, 70}.
    b->Refresh({90, -10, 150, 50});
    ASSERT_EQ(top.refreshed.size(), 1u);
    EXPECT_EQ(top.refreshed[0], (Rect{110, 20, 160, 70}));
}

TEST_F(ContainerViewTest, AHiddenContainerSwallowsItsChildrensRefreshes)
{
    root->SetVisible(false);
    top.refreshed.clear();
    b->Refresh(b->Bounds());
    EXPECT_TRUE(top.refreshed.empty());
}

TEST_F(ContainerViewTest, HitsPassUpUnchanged)
{
    a->reference = 7;
    a->identifier = 250;
    a->Hit(3, 4, 5, "xy", 2);
    ASSERT_EQ(top.hits.size(), 1u);
    const HitRecord& hit = top.hits[0];
    EXPECT_EQ(hit.view, a);
    EXPECT_EQ(hit.reference, 7u);
    EXPECT_EQ(hit.identifier, 250u);
    EXPECT_EQ(hit.type, 3u);
    EXPECT_EQ(hit.part, 4u);
    EXPECT_EQ(hit.extra, 5u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(hit.data), hit.dataLength), "xy");
}

// The probe's corner is (0, 0) and the container's is (10, 20), so the handler's own origin
// supplies the remaining (100, 200).
TEST_F(ContainerViewTest, OriginOfAChildIsTheContainersOriginPlusItsCorner)
{
    int32_t h, v;
    a->GetOriginInWindow(h, v);
    EXPECT_EQ(h, 110);
    EXPECT_EQ(v, 220);
}

TEST_F(ContainerViewTest, NewChildrenAreHiddenAndTakeTheContainersDerivedState)
{
    ProbeView* late = AddProbe("late", {0, 0, 10, 10});
    EXPECT_EQ(late->State(), viewState_Active);
    // Never shown, so a child made inside it starts in the hidden state, whereas the late probe
    // above became active under a focused container.
    CContainerView hidden(nullptr, {0, 0, 10, 10});
    auto* inside = new ProbeView(&hidden, {0, 0, 5, 5}, "inside", log);
    EXPECT_EQ(inside->State(), viewState_Hidden);
    EXPECT_FALSE(inside->IsVisible());
}

} // namespace
