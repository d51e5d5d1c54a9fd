#pragma once

#include "framework/graphics/UGraphics.h"
#include "framework/window/UApplication.h"
#include "framework/window/UWindow.h"
#include "platform/display/ScreenHeadless.h"
#include "platform/display/WindowManager.h"
#include "platform/events/EventWait.h"

#include <gtest/gtest.h>

#include <memory>

// A fixture with the queue, the drawing module and a headless frame, whose input is injected
// at the bottom as a user's would arrive.
class HeadlessDesktop : public ::testing::Test
{
protected:
    explicit HeadlessDesktop(int32_t width = 1024, int32_t height = 768)
    {
        UApplication::CreateQueue();
        DrainQueue();
        UGraphics::InitGraphics();
        auto screen = std::make_unique<platform::ScreenHeadless>(width, height);
        m_screen = screen.get();
        UWindow::InitWindowsOn(std::move(screen));
    }
    ~HeadlessDesktop() override
    {
        RunUntilIdle();
        UWindow::ShutDownWindows();
        DrainQueue();
        UApplication::SetDefaultHandler(nullptr, nullptr);
    }

    static void DrainQueue()
    {
        while (UApplication::DispatchNextMessage()) {
        }
    }

    // Runs native events and framework messages until neither has anything left.
    static void RunUntilIdle()
    {
        for (int round = 0; round < 1000; ++round) {
            bool busy = platform::EventWait::The().DispatchPending();
            while (UApplication::DispatchNextMessage())
                busy = true;
            if (!busy)
                return;
        }
        ADD_FAILURE() << "the program never came to rest";
    }

    // Runs the event loop for a while, so that timers fire.
    static void RunFor(uint32_t milliseconds)
    {
        uint32_t end = platform::EventWait::NowMilliseconds() + milliseconds;
        while (int32_t(end - platform::EventWait::NowMilliseconds()) > 0) {
            UApplication::ProcessEvents();
            platform::EventWait::The().Wait(int(end - platform::EventWait::NowMilliseconds()));
        }
        RunUntilIdle();
    }

    platform::ScreenHeadless& Screen() { return *m_screen; }

    // A point of a window's content, in frame coordinates.
    static void ContentToFrame(WindowRef window, int32_t& x, int32_t& y)
    {
        Rect bounds = UWindow::GetBounds(window);
        x += bounds.left;
        y += bounds.top;
    }

    void Click(int32_t x, int32_t y, uint16_t button = 0xA0, uint16_t modifiers = 0)
    {
        Screen().InjectPointerMove(x, y, modifiers);
        Screen().InjectButton(x, y, button, true, modifiers);
        Screen().InjectButton(x, y, button, false, modifiers);
        RunUntilIdle();
    }

private:
    platform::ScreenHeadless* m_screen = nullptr;
};
