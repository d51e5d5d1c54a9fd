#include "tests/views/FocusedRoot.h"

#include "framework/views/CScrollerView.h"
#include "framework/views/DragAutoScroll.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Content that scrolls while a press is dragged out of it, and notes where the pointer lies
// in its coordinates after each step.
class DraggedContent : public CView
{
public:
    using CView::CView;

    void MouseUp(const MouseEvent& event) override
    {
        CView::MouseUp(event);
        autoScroll.End();
    }
    void MouseEnter(const MouseEvent& event) override
    {
        CView::MouseEnter(event);
        autoScroll.End();
    }
    void MouseLeave(const MouseEvent& event) override
    {
        CView::MouseLeave(event);
        if (IsButtonDown())
            autoScroll.Begin(event);
    }
    void Timer(UTimerRef timer) override
    {
        MouseEvent pointer{};
        if (autoScroll.Owns(timer) && autoScroll.Step(pointer))
            pointers.push_back({pointer.h, pointer.v});
    }

    DragAutoScroll autoScroll{*this};
    std::vector<Point> pointers;
};

int Sign(int32_t value)
{
    return (value > 0) - (value < 0);
}

struct Case
{
    const char* where;
    int32_t contentWidth;
    Point pointer; // in the root, around the scroller at (10, 20, 210, 120)
    int expectedH, expectedV;
};

// Content scrolled to (300, 300) in a scroller with both bars, whose view area is
// (12, 22, 193, 103); the press is in its middle.
class DragAutoScrollTest : public FocusedRoot, public ::testing::WithParamInterface<Case>
{
};

TEST_P(DragAutoScrollTest, ScrollsTowardsThePointerWhereMoreOfTheContentLiesThatWay)
{
    const Case& test = GetParam();
    auto* scroller = new CScrollerView(root.get(), {10, 20, 210, 120}, 0x000B);
    auto* content = new DraggedContent(scroller, {0, 0, test.contentWidth, 1000});
    content->SetVisible(true);
    scroller->SetVisible(true);
    scroller->ScrollTo(300, 300);
    const Point start{scroller->HorizontalValue(), scroller->VerticalValue()};
    Press(100, 60);
    root->MouseMove(MouseAt(test.pointer.h, test.pointer.v, 0));
    RunFor(130);
    EXPECT_EQ(Sign(scroller->HorizontalValue() - start.h), test.expectedH);
    EXPECT_EQ(Sign(scroller->VerticalValue() - start.v), test.expectedV);
    if (test.expectedH || test.expectedV) {
        ASSERT_FALSE(content->pointers.empty());
        const Rect& moved = scroller->ContentRect();
        EXPECT_EQ(content->pointers.back(),
                  (Point{test.pointer.h - moved.left, test.pointer.v - moved.top}));
    } else {
        EXPECT_TRUE(content->pointers.empty());
    }
    Release(test.pointer.h, test.pointer.v);
    EXPECT_FALSE(content->autoScroll.IsRunning());
}

INSTANTIATE_TEST_SUITE_P(
    Directions, DragAutoScrollTest,
    ::testing::Values(Case{"left", 1000, {2, 60}, -1, 0}, Case{"right", 1000, {300, 60}, 1, 0},
                      Case{"above", 1000, {100, 5}, 0, -1}, Case{"below", 1000, {100, 200}, 0, 1},
                      Case{"below right", 1000, {300, 200}, 1, 1},
                      // Content no wider than the view area has nothing more to either side.
                      Case{"right of narrow", 181, {300, 60}, 0, 0},
                      Case{"below right of narrow", 181, {300, 200}, 0, 1}),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string name = info.param.where;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

} // namespace
