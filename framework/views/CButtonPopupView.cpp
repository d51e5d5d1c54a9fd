/*
 * Runs a button that opens and closes a menu and paints the menu's selected item on its own face.
 * Mouse presses, keys and changes of state or enabling lead to OpenPopup or ClosePopup, which keep
 * m_open and then call the base class. Hovering changes the menu's selection, so OpenPopup records
 * the choice and ClosePopup puts it back, unless HandleHit has set m_choosing.
 */
#include "framework/views/CButtonPopupView.h"

#include "framework/graphics/UControlLookPopups.h"
#include "framework/views/CMenuListView.h"

#include <cstring>

CButtonPopupView::CButtonPopupView(CViewHandler* handler, const Rect& bounds)
    : CPopupView(handler, bounds)
{
}

CMenuListView* CButtonPopupView::Menu() const
{
    // The cast gives null for absent content or content of another type, so callers have to test
    // the result.
    return dynamic_cast<CMenuListView*>(View());
}

void CButtonPopupView::GetAnchorRect(Rect& rect)
{
    rect = Bounds();
    rect.top += 1;
    rect.bottom -= 1;
}

void CButtonPopupView::OpenPopup()
{
    // The choice is recorded only when the popup goes from closed to open; a repeated call would
    // otherwise record an item that was merely hovered over.
    if (!m_open) {
        m_open = true;
        CMenuListView* menu = Menu();
        m_choiceAtOpen = menu ? menu->GetFirstSelected() : 0;
        Refresh(Bounds());
    }
    CPopupView::OpenPopup();
}

void CButtonPopupView::ClosePopup()
{
    if (m_open) {
        m_open = false;
        CMenuListView* menu = Menu();
        // Hovering moved the selection; only a choice may keep it.
        if (menu && !m_choosing) {
            uint32_t first = 0, last = 0;
            if (menu->GetNextItem(first) && menu->GetPreviousItem(last))
                menu->SetRangeSelected(first, last, false);
            // The recorded item can be 0 for no choice, or may no longer be in the menu; then
            // nothing is selected again.
            if (menu->IsValidItem(m_choiceAtOpen))
                menu->SetItemSelected(m_choiceAtOpen, true);
        }
        Refresh(Bounds());
    }
    CPopupView::ClosePopup();
}

void CButtonPopupView::HandleHit(CView* view, const HitRecord& hit)
{
    // Covers any ClosePopup reached from the base class. It must be cleared after an exception
    // too, or later closings would keep hovered items.
    m_choosing = true;
    try {
        CPopupView::HandleHit(view, hit);
    } catch (...) {
        m_choosing = false;
        throw;
    }
    m_choosing = false;
}

void CButtonPopupView::HandlePopupMessage(uint32_t type, const void* payload, uint32_t size)
{
    KeyEvent key;
    // Only a complete key event is handled here; memcpy then reads it without relying on the
    // payload's alignment.
    if (type != msg_KeyDown || !payload || size < sizeof key) {
        CPopupView::HandlePopupMessage(type, payload, size);
        return;
    }
    std::memcpy(&key, payload, sizeof key);
    CMenuListView* menu = Menu();
    if (key.keyCode == KeyCode::Return || key.keyCode == KeyCode::KeypadEnter) {
        // When nothing gets chosen, Return closes the popup like Escape, restoring the earlier
        // choice.
        if (!menu || !menu->ChooseSelected())
            ClosePopup();
    } else if (key.keyCode == KeyCode::Escape) {
        ClosePopup();
    } else {
        CPopupView::HandlePopupMessage(type, payload, size);
    }
}

void CButtonPopupView::MouseDown(const MouseEvent& event)
{
    CView::MouseDown(event);
    if (!IsEnabled() || !IsLive())
        return;
    if (m_open)
        ClosePopup();
    else
        OpenPopup();
}

void CButtonPopupView::UpdateInactiveLook()
{
    bool inactive = !IsEnabled() || State() == viewState_Inactive;
    if (inactive == m_inactiveLook)
        return;
    // Remembering the look limits repaints to visible changes: disabling a button that already
    // looks inactive does not refresh it here.
    m_inactiveLook = inactive;
    Refresh(Bounds());
}

bool CButtonPopupView::SetState(uint8_t state)
{
    if (state == State())
        return false;
    if (state != viewState_Active && state != viewState_Focused)
        ClosePopup();
    CView::SetState(state);
    // Has to follow the base call, because it reads the state just set. SetEnabled keeps the same
    // order.
    UpdateInactiveLook();
    return true;
}

bool CButtonPopupView::SetEnabled(bool enabled)
{
    if (enabled == IsEnabled())
        return false;
    if (!enabled)
        ClosePopup();
    CView::SetEnabled(enabled);
    UpdateInactiveLook();
    return true;
}

void CButtonPopupView::Draw(GraphicsContext* context, const Rect& update, int16_t depth)
{
    uint32_t flags = depth < 4 ? popupLook_Monochrome : 0;
    const Rect& bounds = Bounds();
    int32_t mode = CItemsView::drawMode_Normal;
    if (m_inactiveLook) {
        UGraphics::DrawPopupButtonDisabled(context, bounds, nullptr, 0, flags);
        mode = CItemsView::drawMode_Inactive;
    } else if (m_open) {
        UGraphics::DrawPopupButtonPressed(context, bounds, nullptr, 0, flags);
        mode = CItemsView::drawMode_Pressed;
    } else {
        UGraphics::DrawPopupButton(context, bounds, nullptr, 0, flags);
    }
    PopupTitleArea title = UGraphics::PopupTitleRect(bounds);
    CMenuListView* menu = Menu();
    if (!title.fits || !menu)
        return;
    // The menu paints the item itself, in the mode matching the button's look. With no selection
    // the face stays without a title.
    if (uint32_t chosen = menu->GetFirstSelected())
        menu->DrawItem(chosen, context, title.rect, update, mode);
}

CButtonPopupView* NewButtonPopup(CViewHandler* handler, const Rect& bounds, CMenuListView*& menu)
{
    auto* button = new CButtonPopupView(handler, bounds);
    try {
        // The cast passes the button as the menu's container. The button has not been returned
        // yet, so a throw here must delete it.
        menu = new CMenuListView(static_cast<CSingleViewContainer*>(button), {0, 0, 100, 100});
    } catch (...) {
        delete button;
        throw;
    }
    menu->SetItemBehaviour(itemBehav_SelectOne | itemBehav_TrackSelection |
                           itemBehav_ReleaseActivates | itemBehav_HoverSelects);
    menu->SetVisible(true);
    return button;
}
