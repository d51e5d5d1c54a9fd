#pragma once

#include "framework/graphics/UGraphics.h"
#include "framework/views/DragEvent.h"
#include "framework/views/HitRecord.h"
#include "framework/window/UKeyboard.h"
#include "framework/window/UMouse.h"
#include "framework/window/UTimer.h"

#include <cstdint>

class CViewHandler;

// View states: the window is hidden; inactive (no producer here); visible without the focus;
// on the window's focus path.
constexpr uint8_t viewState_Hidden = 1;
constexpr uint8_t viewState_Inactive = 2;
constexpr uint8_t viewState_Active = 3;
constexpr uint8_t viewState_Focused = 4;

// Key events a container hands on as repeats carry this bit.
constexpr uint16_t modifier_Repeat = 0x8000;
// A command modifier that this platform's key translation never sets; the default and cancel
// rules still accept it.
constexpr uint16_t modifier_Command = 0x0010;

// How a view follows its container's size.
constexpr uint8_t sizing_LeftFollowsRight = 0x01;
constexpr uint8_t sizing_TopFollowsBottom = 0x02;
constexpr uint8_t sizing_RightFollowsRight = 0x04;
constexpr uint8_t sizing_BottomFollowsBottom = 0x08;
constexpr uint8_t sizing_HeightFollowsContent = 0x10;
constexpr uint8_t sizing_WidthFollowsContent = 0x20;

// A node of the view tree. It knows only its handler and its bounds in the handler's
// coordinates; events come down as virtual calls, requests go up through the handler.
// A view is created hidden, state 1, enabled.
class CView
{
public:
    CView(CViewHandler* handler, const Rect& bounds);
    virtual ~CView();

    virtual void SetHandler(CViewHandler* handler);
    virtual bool SetBounds(const Rect& bounds);
    virtual bool SetVisible(bool shown);
    virtual bool SetEnabled(bool enabled);
    virtual void SetFocusable(bool focusable);
    // update is in the handler's coordinates and is already the clip.
    virtual void Draw(GraphicsContext* context, const Rect& update, int16_t depth);
    virtual void MouseDown(const MouseEvent& event);
    virtual void MouseUp(const MouseEvent& event);
    virtual void MouseEnter(const MouseEvent& event);
    virtual void MouseMove(const MouseEvent& event);
    virtual void MouseLeave(const MouseEvent& event);
    virtual void KeyDown(const KeyEvent& event);
    virtual void KeyUp(const KeyEvent& event);
    virtual void KeyRepeat(const KeyEvent& event);
    virtual bool AcceptsDrag(void* drag);
    virtual bool DrawsOwnDragHighlight(void* drag);
    virtual void DragEnter(const DragEvent& event);
    virtual void DragMove(const DragEvent& event);
    virtual void DragLeave(const DragEvent& event);
    virtual bool Drop(const DragEvent& event);
    virtual void Timer(UTimerRef timer);
    virtual void GetFullSize(int32_t& width, int32_t& height);
    virtual int32_t GetFullHeight();
    virtual int32_t GetFullWidth();
    virtual bool SetState(uint8_t state);
    virtual void SetChanged(bool changed);
    virtual bool IsPointInside(const Point& point);
    virtual void GetBounds(Rect& bounds);
    // Asks the handler to redraw that part of the view (handler coordinates).
    virtual void Refresh(const Rect& area);

    // Reports a user action up the tree. More than 256 bytes of data raise 1/2.
    void Hit(uint32_t type, uint32_t part, uint32_t extra, const void* data = nullptr,
             uint32_t length = 0);
    void SizeToFull();
    void SizeToFullHeight();
    void SizeToFullWidth();
    void GetOriginInWindow(int32_t& h, int32_t& v);
    void RevealRect(const Rect& rect, uint32_t flags);

    CViewHandler* Handler() const { return m_handler; }
    const Rect& Bounds() const { return m_bounds; }
    uint8_t State() const { return m_state; }
    bool IsVisible() const { return m_flags & flag_Visible; }
    bool IsEnabled() const { return m_flags & flag_Enabled; }
    bool IsFocusable() const { return m_flags & flag_Focusable; }
    bool IsChanged() const { return m_flags & flag_Changed; }
    bool IsMouseInside() const { return m_flags & flag_MouseInside; }
    bool IsDragInside() const { return m_flags & flag_DragInside; }
    // Any of the three mouse buttons is held down over this view.
    bool IsButtonDown() const { return m_flags & (flag_Left | flag_Right | flag_Middle); }
    // Takes mouse clicks: the window is visible and active.
    bool IsLive() const { return m_state == viewState_Active || m_state == viewState_Focused; }

    // Application values copied into every hit: a dialog's small numbers, a command number.
    uint32_t reference = 0;
    uint32_t identifier = 0;
    // How the view follows its container's size (the sizing_ bits).
    uint8_t sizingFlags = 0;

    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;

protected:
    enum Flag : uint16_t
    {
        flag_Left = 0x0001,
        flag_Right = 0x0002,
        flag_Middle = 0x0004,
        flag_MouseInside = 0x0008,
        flag_DragInside = 0x0010,
        flag_DragHighlight = 0x0020,
        flag_Visible = 0x0040,
        flag_Enabled = 0x0080,
        flag_Focusable = 0x0100,
        flag_Changed = 0x0200,
    };
    bool HasFlag(uint16_t flag) const { return m_flags & flag; }
    void ChangeFlag(uint16_t flag, bool set);

private:
    static uint16_t ButtonFlag(uint16_t button);

    CViewHandler* m_handler = nullptr;
    Rect m_bounds;
    uint8_t m_state = viewState_Hidden;
    uint16_t m_flags = flag_Enabled;
};

// The procedure of every view timer: context is the view, object the timer.
void ViewTimerProc(void* context, void* object, uint32_t type, const void* data, uint32_t size);
