#pragma once

#include "framework/views/CPopupView.h"

class CMenuListView;

// A pop-up button: a button face that opens a menu of titles under itself and shows the
// chosen title on its face. A press on it while the menu is open closes the menu. A menu
// closed without a choice keeps the choice it opened with, whatever the pointer passed over.
class CButtonPopupView : public CPopupView
{
public:
    CButtonPopupView(CViewHandler* handler, const Rect& bounds);

    // CView
    bool SetEnabled(bool enabled) override;
    void Draw(GraphicsContext* context, const Rect& update, int16_t depth) override;
    void MouseDown(const MouseEvent& event) override;
    bool SetState(uint8_t state) override;

    // CViewHandler
    void HandleHit(CView* view, const HitRecord& hit) override;

    // CPopupView
    void GetAnchorRect(Rect& rect) override;
    void OpenPopup() override;
    void ClosePopup() override;
    // Up and Down move through the open menu, Return chooses, Escape closes without a choice.
    void HandlePopupMessage(uint32_t type, const void* payload, uint32_t size) override;

    bool IsOpen() const { return m_open; }
    bool IsInactiveLook() const { return m_inactiveLook; }
    // The content as a menu, or none.
    CMenuListView* Menu() const;

private:
    void UpdateInactiveLook();

    bool m_open = false;
    bool m_inactiveLook = false;
    // The menu's choice when it opened, and whether it is closing for a new choice.
    uint32_t m_choiceAtOpen = 0;
    bool m_choosing = false;
};

// A pop-up button whose content is an empty menu list that chooses on release (behaviour
// 0x0A41); the menu is handed back for the caller to fill and to give its identifier.
CButtonPopupView* NewButtonPopup(CViewHandler* handler, const Rect& bounds, CMenuListView*& menu);
