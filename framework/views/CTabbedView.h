#pragma once

#include "framework/views/CMultiViewContainer.h"
#include "framework/views/CView.h"

#include <cstdint>
#include <string>
#include <vector>

struct TextStyle;

// A row of titled tabs above a framed pane area. Each tab owns one pane view; only the current
// tab's pane is shown and gets events. A tab is chosen by pressing and releasing the mouse on
// it; choosing reports no hit. Neighbouring tabs share one pixel column.
class CTabbedView : public CView, public CMultiViewContainer
{
public:
    static constexpr uint16_t defaultTabHeight = 20;
    // Between the bounds and the pane area, on the sides and below the tabs.
    static constexpr int32_t frameWidth = 3;
    // Beyond a title's width.
    static constexpr int32_t tabPadding = 32;
    static constexpr uint16_t appendIndex = 0xFFFF;

    CTabbedView(CViewHandler* handler, const Rect& bounds);
    ~CTabbedView() override;

    // CView
    bool SetBounds(const Rect& bounds) override;
    bool SetEnabled(bool enabled) override;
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
    void RemoveView(CView* view) override;
    void RefreshView(CView* view, const Rect& area) override;
    void HandleHit(CView* view, const HitRecord& hit) override;
    void GetViewOrigin(CView* view, int32_t& h, int32_t& v) override;

    virtual void DrawTab(GraphicsContext* context, const Rect& rect, const char* title,
                         int32_t length, const Colour& outline, const Colour& face,
                         const Colour& light, const Colour& shadow, const Colour& text);
    virtual void DrawActiveTab(GraphicsContext* context, const Rect& rect, const char* title,
                               int32_t length, bool highlighted);
    virtual void DrawInactiveTab(GraphicsContext* context, const Rect& rect, const char* title,
                                 int32_t length, bool highlighted);
    virtual int32_t TabWidth(const char* title, int32_t length);
    // Index outside 1 to count raises 1/2.
    virtual int32_t TabLeft(uint16_t index);
    virtual int32_t TabRight(uint16_t index);
    virtual void GetTabRect(uint16_t index, Rect& rect);
    // The first tab holding the point, with its rectangle when asked; 0 for none.
    virtual uint16_t FindTab(const Point& point, Rect* rect);

    // Takes the record over; the old one is disposed of. The tabs are measured again.
    void SetTabFont(TextStyle* font);
    // An index above the count appends; returns the index used. The tab starts without a pane.
    uint16_t InsertTab(uint16_t index, const void* title, uint32_t length);
    uint16_t AddTab(const uint8_t* countedTitle);
    // The view becomes the tab's pane (the old one is deleted); it shows only while its tab is
    // current. Index outside 1 to count raises 1/2.
    void SetTabPane(uint16_t index, CView* pane);
    void SelectTab(uint16_t index);

    uint16_t TabCount() const { return uint16_t(m_tabs.size()); }
    uint16_t CurrentTab() const { return m_current; }
    uint16_t PressedTab() const { return m_pressedTab; }
    const std::string& TabTitle(uint16_t index) const;
    CView* TabPane(uint16_t index) const;
    // Where the current pane lies, in the handler's coordinates.
    Rect PaneArea() const;

private:
    struct Tab
    {
        CView* pane = nullptr;
        std::string title;
        int16_t width = 0;
    };

    void CheckIndex(uint16_t index) const;
    int16_t MeasuredWidth(const std::string& title);
    CView* CurrentPane() const;
    bool UpdateInactiveLook();
    void RefreshTab(uint16_t index);
    Point PaneOrigin() const;
    MouseEvent ToPaneSpace(const MouseEvent& event) const;
    DragEvent ToPaneSpace(const DragEvent& event) const;
    // Enter, move or leave for the current pane, by whether the point lies in it.
    void TrackPanePointer(const MouseEvent& event);
    void DrawPaneFrame(GraphicsContext* context);
    void DrawTabAt(GraphicsContext* context, uint16_t index, bool highlighted);

    std::vector<Tab> m_tabs;
    TextStyle* m_tabFont = nullptr;
    uint16_t m_current = 0;
    uint16_t m_tabHeight = defaultTabHeight;
    // The tab a press began on, and whether the pointer is over it now (it is then drawn
    // pressed); a release over it chooses it.
    uint16_t m_pressStartTab = 0;
    uint16_t m_pressedTab = 0;
    bool m_inactiveLook = false;
};
