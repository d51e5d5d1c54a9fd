#pragma once

#include "framework/views/CSingleViewContainer.h"
#include "framework/views/CView.h"
#include "framework/window/UWindow.h"

#include <cstdint>

// A view that owns a borderless pop-up window and shows its one content view in it on demand,
// just under (or right of) its anchor, above every other window. A hit from the content closes
// the pop-up and goes on up this view's tree unchanged; so does a press outside the pop-up,
// without a hit.
class CPopupView : public CView, public CSingleViewContainer
{
public:
    // Without content the pop-up opens this large.
    static constexpr int32_t emptySize = 100;
    static constexpr int32_t minimumSize = 16;

    CPopupView(CViewHandler* handler, const Rect& bounds);
    ~CPopupView() override;

    // CViewHandler, for the content
    void RefreshView(CView* view, const Rect& area) override;
    void HandleHit(CView* view, const HitRecord& hit) override;
    void GetViewOrigin(CView* view, int32_t& h, int32_t& v) override;

    // The rectangle (in the handler's coordinates) the pop-up opens against.
    virtual void GetAnchorRect(Rect& rect);
    virtual void OpenPopup();
    virtual void ClosePopup();
    // What the pop-up window's events do: drawing, keys, the pointer and drags go to the
    // content, a press outside closes the pop-up.
    virtual void HandlePopupMessage(uint32_t type, const void* payload, uint32_t size);

    // Opens to the right of the anchor instead of below it.
    void SetOpensToTheRight(bool right) { m_opensToTheRight = right; }
    WindowRef PopupWindow() const { return m_window; }
    bool IsPopupShown() const { return UWindow::IsVisible(m_window); }

private:
    void DrawPopup();
    // The content rectangle of the pop-up in frame coordinates, kept inside the frame where it
    // fits.
    Rect PlacePopup(int32_t width, int32_t height);

    WindowRef m_window = nullptr;
    bool m_opensToTheRight = false;
};

// The pop-up window's message procedure: context is the CPopupView.
void PopupMessageProc(void* context, void* object, uint32_t type, const void* data, uint32_t size);
