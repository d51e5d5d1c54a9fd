#pragma once

#include "framework/data/LinkedList.h"
#include "framework/views/CSingleViewContainer.h"
#include "framework/views/DragEvent.h"
#include "framework/window/UKeyboard.h"
#include "framework/window/UMouse.h"
#include "framework/window/UWindow.h"

// Window-level message codes; the drag messages have no producer on this platform.
constexpr uint32_t msg_DragEnter = 15;
constexpr uint32_t msg_DragMove = 16;
constexpr uint32_t msg_DragLeave = 17;
constexpr uint32_t msg_Drop = 19;
constexpr uint32_t msg_WindowHit = 30;

// The close box's hit carries these four characters as its reference and identifier.
constexpr uint32_t hitId_Window = 0x77696E64; // "wind"

// The framework's window: one native window holding one root view. It turns the native
// window's messages into calls on the root, draws the tree through the native double buffer,
// and carries hits from the tree to the application, or to a modal loop waiting on it. Hits make
// two trips through the queue, so the application sees them after the control's own event
// handling has finished.
class CWindow : public CSingleViewContainer
{
public:
    CWindow(const Rect& bounds, uint16_t kind, uint16_t flags = 0, uint16_t value = 0);
    ~CWindow() override;

    // CViewHandler
    void InstallView(CView* view) override;
    void RemoveView(CView* view) override;
    void RefreshView(CView* view, const Rect& area) override;
    void HandleHit(CView* view, const HitRecord& hit) override;
    void GetViewOrigin(CView* view, int32_t& h, int32_t& v) override;

    // The content bounds in the frame's client coordinates; the root follows their size.
    virtual void SetBounds(const Rect& bounds);
    virtual void DrawRect(const Rect& area);
    virtual void MouseDown(const MouseEvent& event);
    virtual void MouseUp(const MouseEvent& event);
    virtual void MouseEnter(const MouseEvent& event);
    virtual void MouseMove(const MouseEvent& event);
    virtual void MouseLeave(const MouseEvent& event);
    virtual void KeyDown(const KeyEvent& event);
    virtual void KeyUp(const KeyEvent& event);
    virtual void KeyRepeat(const KeyEvent& event);
    virtual bool AcceptsDrag(const DragEvent& event);
    virtual void DragEnter(const DragEvent& event);
    virtual void DragMove(const DragEvent& event);
    virtual void DragLeave(const DragEvent& event);
    virtual void Drop(const DragEvent& event);
    virtual void CloseBox(const MouseEvent& event);
    virtual void Zoom();
    virtual void BoundsChanged();
    virtual void VisibilityChanged();
    // Queues the hit for a modal wait, or sends it on to the application.
    virtual void WindowHit(const HitRecord& hit);
    virtual void NativeMessage(void* object, uint32_t type, const void* data, uint32_t size);

    // Runs the event loop until a hit arrives, or until the program is quitting; from then on
    // the window queues its hits.
    void WaitForHit();
    // The oldest queued hit's reference (identifier), which is then dropped; 0 when none.
    uint32_t TakeHitReference();
    uint32_t TakeHitIdentifier();
    bool HasQueuedHits() const { return m_hits.first != nullptr; }
    void PlaceWindow(int placement);
    void MoveBy(const Point& by);

    WindowRef NativeWindow() const { return m_native; }
    // 4 while the native window is visible, 1 while it is hidden.
    uint8_t VisibilityState() const;
    bool IsModal() const { return m_modal; }

private:
    struct QueuedHit : ListNode
    {
        HitRecord hit;
    };
    bool TakeHit(HitRecord& hit);
    void ClearHits();

    LinkedList m_hits;
    WindowRef m_native = nullptr;
    bool m_acceptedDrag = false;
    bool m_modal = false;
};

// The native window's message procedure: context is the CWindow.
void WindowMessageProc(void* context, void* object, uint32_t type, const void* data, uint32_t size);
