#pragma once

#include "tests/views/ViewProbe.h"

#include "framework/graphics/UGraphics.h"
#include "framework/window/UApplication.h"
#include "platform/events/EventWait.h"

#include <gtest/gtest.h>

#include <memory>

// A focused root container at the top of a test tree, with the queue and the drawing module
// running, so that timers fire and text can be measured.
class FocusedRoot : public ::testing::Test
{
protected:
    FocusedRoot()
    {
        UApplication::CreateQueue();
        DrainQueue();
        UGraphics::InitGraphics();
        root = std::make_unique<CContainerView>(&top, Rect{0, 0, 600, 400});
        root->SetVisible(true);
        root->SetState(viewState_Focused);
    }
    ~FocusedRoot() override
    {
        root.reset();
        DrainQueue();
    }

    static void DrainQueue()
    {
        while (UApplication::DispatchNextMessage()) {
        }
    }

    // Runs the event loop for a while, so that timers fire and their ticks are delivered.
    static void RunFor(uint32_t milliseconds)
    {
        uint32_t end = platform::EventWait::NowMilliseconds() + milliseconds;
        while (int32_t(end - platform::EventWait::NowMilliseconds()) > 0) {
            UApplication::ProcessEvents();
            platform::EventWait::The().Wait(int(end - platform::EventWait::NowMilliseconds()));
        }
        UApplication::ProcessEvents();
    }

    void Press(int32_t h, int32_t v, uint16_t modifiers = 0, uint32_t time = 0)
    {
        MouseEvent event = MouseAt(h, v, button_Left, modifiers);
        event.time = time;
        root->MouseDown(event);
    }
    void Release(int32_t h, int32_t v, uint32_t time = 0)
    {
        MouseEvent event = MouseAt(h, v);
        event.time = time;
        root->MouseUp(event);
    }
    void Click(int32_t h, int32_t v, uint16_t modifiers = 0, uint32_t time = 0)
    {
        Press(h, v, modifiers, time);
        Release(h, v, time);
    }

    RecordingHandler top;
    std::unique_ptr<CContainerView> root;
};
