/*
 * Records what views do so that tests can compare it afterwards. The handler keeps redraw areas
 * and hits in the order they arrive, and the probe view appends its events to a string owned by
 * the test. Several probes can share one string, whose order then shows which view was told first.
 * The string is held by reference, so it must exist for as long as a probe can get events. Two
 * helpers build input events for passing to views directly.
 */
#pragma once

#include "framework/views/CContainerView.h"
#include "framework/views/CView.h"
#include "framework/views/CViewHandler.h"

#include <string>
#include <vector>

// A handler at the top of a test tree: it records what reaches it.
class RecordingHandler : public CViewHandler
{
public:
    void RefreshView(CView*, const Rect& area) override { refreshed.push_back(area); }
    void HandleHit(CView*, const HitRecord& hit) override { hits.push_back(hit); }
    // The origin is fixed and differs in h and v, so a test can tell the two apart.
    void GetViewOrigin(CView*, int32_t& h, int32_t& v) override
    {
        h = 100;
        v = 200;
    }

    std::vector<Rect> refreshed;
    std::vector<HitRecord> hits;
};

// A leaf view that writes every event it gets into a shared log as "name:event".
class ProbeView : public CView
{
public:
    ProbeView(CViewHandler* handler, const Rect& bounds, std::string name, std::string& log)
        : CView(handler, bounds), m_name(std::move(name)), m_log(log)
    {
    }

    void MouseDown(const MouseEvent& event) override
    {
        // The base class runs first, so whatever it causes to be logged stands before this entry.
        CView::MouseDown(event);
        Note("down", event);
    }
    void MouseUp(const MouseEvent& event) override
    {
        CView::MouseUp(event);
        Note("up", event);
    }
    void MouseEnter(const MouseEvent& event) override
    {
        CView::MouseEnter(event);
        Note("enter", event);
    }
    void MouseLeave(const MouseEvent& event) override
    {
        CView::MouseLeave(event);
        Note("leave", event);
    }
    // Moves and keys are logged without being passed to the base class, unlike presses and
    // releases.
    void MouseMove(const MouseEvent& event) override { Note("move", event); }
    void KeyDown(const KeyEvent&) override { m_log += m_name + ":key "; }
    void KeyUp(const KeyEvent&) override { m_log += m_name + ":keyup "; }
    void KeyRepeat(const KeyEvent&) override { m_log += m_name + ":repeat "; }
    bool SetState(uint8_t state) override
    {
        bool changed = CView::SetState(state);
        // A state that was already set leaves no entry. A view "v" that changes to state 1 adds
        // "v:state1 ".
        if (changed)
            m_log += m_name + ":state" + std::to_string(state) + " ";
        return changed;
    }

private:
    // A press at 3, 4 on a view "v" adds "v:down@3,4 ". The trailing space separates entries.
    void Note(const char* what, const MouseEvent& event)
    {
        m_log += m_name + ":" + what + "@" + std::to_string(event.h) + "," +
                 std::to_string(event.v) + " ";
    }

    std::string m_name;
    std::string& m_log;
};

inline MouseEvent MouseAt(int32_t h, int32_t v, uint16_t button = button_Left,
                          uint16_t modifiers = 0)
{
    // The braces zero the fields that are not set below.
    MouseEvent event{};
    event.h = h;
    event.v = v;
    event.button = button;
    event.modifiers = modifiers;
    return event;
}

inline KeyEvent Key(uint16_t keyCode, uint16_t character = 0, uint16_t modifiers = 0)
{
    KeyEvent event{};
    event.keyCode = keyCode;
    event.character = character;
    event.modifiers = modifiers;
    return event;
}
