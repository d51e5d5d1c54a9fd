#pragma once

#include "framework/views/CMultiViewContainer.h"
#include "framework/views/CView.h"

#include <vector>

// A view that holds child views: it draws them, routes the mouse to the child under the
// pointer and keys to the focused child (or to its default and cancel buttons), moves the focus
// with Tab, and passes its children's requests on to its own handler. Its own coordinate space
// has its origin at its top-left corner.
class CContainerView : public CView, public CMultiViewContainer
{
public:
    CContainerView(CViewHandler* handler, const Rect& bounds);
    ~CContainerView() override;

    // CView
    bool SetBounds(const Rect& bounds) override;
    void Draw(GraphicsContext* context, const Rect& update, int16_t depth) override;
    void MouseDown(const MouseEvent& event) override;
    void MouseUp(const MouseEvent& event) override;
    void MouseEnter(const MouseEvent& event) override;
    void MouseMove(const MouseEvent& event) override;
    void MouseLeave(const MouseEvent& event) override;
    void KeyDown(const KeyEvent& event) override;
    void KeyUp(const KeyEvent& event) override;
    void KeyRepeat(const KeyEvent& event) override;
    bool AcceptsDrag(void* drag) override;
    void DragEnter(const DragEvent& event) override;
    void DragMove(const DragEvent& event) override;
    void DragLeave(const DragEvent& event) override;
    bool Drop(const DragEvent& event) override;
    bool SetState(uint8_t state) override;

    // CViewHandler
    void InstallView(CView* view) override;
    void RemoveView(CView* view) override;
    void RefreshView(CView* view, const Rect& area) override;
    void HandleHit(CView* view, const HitRecord& hit) override;
    void GetViewOrigin(CView* view, int32_t& h, int32_t& v) override;

    virtual bool SetFocusView(CView* view);
    virtual CView* NextFocusable();
    virtual CView* PreviousFocusable();

    CView* FocusView() const { return m_focusView; }
    CView* MouseOverView() const { return m_mouseOverView; }

    // The children that Return and Escape activate; a dialog's OK and Cancel.
    CView* defaultButton = nullptr;
    CView* cancelButton = nullptr;
    // Return activates the default button; Tab moves the focus.
    bool returnActivatesDefault = true;
    bool tabMovesFocus = true;
    // Set while a child is being given the focus by Tab.
    bool focusChanging = false;

private:
    // Which child a held button or key goes back to when it is released.
    struct PressEntry
    {
        uint16_t code;
        CView* view;
    };
    static void AddEntry(std::vector<PressEntry>& table, uint16_t code, CView* view);
    // Removes the first entry with that code and returns its view, or none.
    static CView* TakeEntry(std::vector<PressEntry>& table, uint16_t code);
    // Takes back the entry AddEntry made last for that code and view, when its press failed.
    static void TakeBackEntry(std::vector<PressEntry>& table, uint16_t code, CView* view);
    static void RemoveEntriesOf(std::vector<PressEntry>& table, CView* view);

    MouseEvent ToOwnSpace(const MouseEvent& event) const;
    DragEvent ToOwnSpace(const DragEvent& event) const;
    CView* ChildAt(int32_t h, int32_t v) const;
    void TrackMouseOver(CView* target, const MouseEvent& event);
    bool Qualifies(CView* view) const;
    CView* KeyTarget(const KeyEvent& event);
    void MoveFocusByTab(CView* next);

    CView* m_focusView = nullptr;
    CView* m_mouseOverView = nullptr;
    CView* m_dragOverView = nullptr;
    std::vector<PressEntry> m_keyTable;
    std::vector<PressEntry> m_pressTable;
};
