#include "framework/views/CContainerView.h"

#include "framework/views/ViewRects.h"

// Input routing of CContainerView: the mouse goes to the child under the pointer (and a
// release to the child that took the press), keys to the focus view or the default and cancel
// buttons, drags to the child under the drag that accepts it.

MouseEvent CContainerView::ToOwnSpace(const MouseEvent& event) const
{
    MouseEvent converted = event;
    converted.h -= Bounds().left;
    converted.v -= Bounds().top;
    return converted;
}

DragEvent CContainerView::ToOwnSpace(const DragEvent& event) const
{
    DragEvent converted = event;
    converted.h -= Bounds().left;
    converted.v -= Bounds().top;
    return converted;
}

CView* CContainerView::ChildAt(int32_t h, int32_t v) const
{
    const std::vector<CView*>& children = Views();
    // Draw paints the list front to back, so the last child lies on top; searching backwards finds
    // the topmost one first.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if ((*child)->IsVisible() && (*child)->IsPointInside({h, v}))
            return *child;
    }
    return nullptr;
}

void CContainerView::TrackMouseOver(CView* target, const MouseEvent& event)
{
    if (target == m_mouseOverView)
        return;
    CView* old = m_mouseOverView;
    // The new target is stored before either child is called, so code reached from their handlers
    // already sees the final value.
    m_mouseOverView = target;
    if (old)
        old->MouseLeave(event);
    if (target)
        target->MouseEnter(event);
}

void CContainerView::MouseDown(const MouseEvent& event)
{
    CView::MouseDown(event);
    if (!IsEnabled() || !IsLive())
        return;
    MouseEvent converted = ToOwnSpace(event);
    CView* target = ChildAt(converted.h, converted.v);
    TrackMouseOver(target, converted);
    if (!target || !target->IsEnabled())
        return;
    if (State() == viewState_Focused && target->IsFocusable() && target != m_focusView) {
        if (m_focusView)
            m_focusView->SetState(viewState_Active);
        target->SetState(viewState_Focused);
        m_focusView = target;
    }
    AddEntry(m_pressTable, converted.button, target);
    try {
        target->MouseDown(converted);
    } catch (...) {
        TakeBackEntry(m_pressTable, converted.button, target);
        throw;
    }
}

void CContainerView::MouseUp(const MouseEvent& event)
{
    CView::MouseUp(event);
    if (CView* pressed = TakeEntry(m_pressTable, event.button))
        pressed->MouseUp(ToOwnSpace(event));
}

void CContainerView::MouseMove(const MouseEvent& event)
{
    MouseEvent converted = ToOwnSpace(event);
    CView* target = ChildAt(converted.h, converted.v);
    // A child newly under the pointer gets an enter instead of a move; moves start with the next
    // event.
    if (target && target == m_mouseOverView)
        target->MouseMove(converted);
    else
        TrackMouseOver(target, converted);
}

void CContainerView::MouseEnter(const MouseEvent& event)
{
    CView::MouseEnter(event);
    MouseMove(event);
}

void CContainerView::MouseLeave(const MouseEvent& event)
{
    CView::MouseLeave(event);
    if (CView* old = m_mouseOverView) {
        m_mouseOverView = nullptr;
        old->MouseLeave(ToOwnSpace(event));
    }
}

CView* CContainerView::KeyTarget(const KeyEvent& event)
{
    auto usable = [](CView* button) {
        return button->IsVisible() && button->IsEnabled() ? button : nullptr;
    };
    // Keypad Enter ignores returnActivatesDefault. When the button is hidden or disabled the
    // result is null, so the key is swallowed and does not fall through to the focus view.
    if (defaultButton && (event.keyCode == KeyCode::KeypadEnter ||
                          (returnActivatesDefault && event.keyCode == KeyCode::Return)))
        return usable(defaultButton);
    if (cancelButton && (event.keyCode == KeyCode::Escape ||
                         (event.character == '.' && (event.modifiers & modifier_Command))))
        return usable(cancelButton);
    // Null tells KeyDown that the key is used up, so the newly focused child does not receive the
    // tab. Repeats come through here too, so holding Tab keeps moving the focus.
    if (tabMovesFocus && event.character == '\t') {
        MoveFocusByTab((event.modifiers & modifier_Shift) ? PreviousFocusable() : NextFocusable());
        return nullptr;
    }
    return m_focusView;
}

void CContainerView::MoveFocusByTab(CView* next)
{
    if (!next || next == m_focusView)
        return;
    if (m_focusView)
        m_focusView->SetState(viewState_Active);
    // No child counts as the focus view while the next one takes over. If its SetState throws,
    // that stays so, but focusChanging is still reset.
    m_focusView = nullptr;
    focusChanging = true;
    try {
        next->SetState(viewState_Focused);
    } catch (...) {
        focusChanging = false;
        throw;
    }
    focusChanging = false;
    m_focusView = next;
}

void CContainerView::KeyDown(const KeyEvent& event)
{
    if (!IsEnabled() || State() != viewState_Focused)
        return;
    CView* target = KeyTarget(event);
    if (!target)
        return;
    if (event.modifiers & modifier_Repeat) {
        target->KeyRepeat(event);
        return;
    }
    AddEntry(m_keyTable, event.keyCode, target);
    try {
        target->KeyDown(event);
    } catch (...) {
        TakeBackEntry(m_keyTable, event.keyCode, target);
        throw;
    }
}

void CContainerView::KeyRepeat(const KeyEvent& event)
{
    KeyEvent repeat = event;
    repeat.modifiers |= modifier_Repeat;
    KeyDown(repeat);
}

void CContainerView::KeyUp(const KeyEvent& event)
{
    if (CView* pressed = TakeEntry(m_keyTable, event.keyCode))
        pressed->KeyUp(event);
}

bool CContainerView::AcceptsDrag(void*)
{
    // Accepting here only lets the drag in; DragMove asks the child under it and treats a refusal
    // as no target.
    return true;
}

void CContainerView::DragEnter(const DragEvent& event)
{
    CView::DragEnter(event);
    DragMove(event);
}

void CContainerView::DragMove(const DragEvent& event)
{
    DragEvent converted = ToOwnSpace(event);
    CView* target = ChildAt(converted.h, converted.v);
    if (target && !target->AcceptsDrag(converted.drag))
        target = nullptr;
    if (target != m_dragOverView) {
        CView* old = m_dragOverView;
        m_dragOverView = target;
        if (old)
            old->DragLeave(converted);
        if (target)
            target->DragEnter(converted);
    } else if (target) {
        target->DragMove(converted);
    }
}

void CContainerView::DragLeave(const DragEvent& event)
{
    CView::DragLeave(event);
    if (CView* old = m_dragOverView) {
        m_dragOverView = nullptr;
        old->DragLeave(ToOwnSpace(event));
    }
}

bool CContainerView::Drop(const DragEvent& event)
{
    // Without an accepting child under the drag, the answer is false.
    return m_dragOverView && m_dragOverView->Drop(ToOwnSpace(event));
}
