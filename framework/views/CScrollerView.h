#pragma once

#include "framework/graphics/UControlLookScrollBarLayout.h"
#include "framework/views/CSingleViewContainer.h"
#include "framework/views/CView.h"

#include <cstdint>

// Scroller options.
constexpr uint16_t scroller_HorizontalBar = 0x0001;
constexpr uint16_t scroller_VerticalBar = 0x0002;
constexpr uint16_t scroller_SunkenFrame = 0x0008;
constexpr uint16_t scroller_PlainFrame = 0x0010;
constexpr uint16_t scroller_NoFocusFrame = 0x0020;
constexpr uint16_t scroller_NoBackground = 0x0040;
constexpr uint16_t scroller_DefaultOptions = scroller_VerticalBar | scroller_SunkenFrame;

// RevealViewRect flag: a rectangle already wholly in sight changes nothing.
constexpr uint32_t reveal_OnlyWhenHidden = 0x200;

// Shows one content view through a window onto it, with optional scroll bars, a frame and a
// margin. The content is written as if it were alone: its bounds are its full size in its own
// coordinates, and the scroller translates drawing, events, refreshes and reveal requests.
class CScrollerView : public CView, public CSingleViewContainer
{
public:
    CScrollerView(CViewHandler* handler, const Rect& bounds,
                  uint16_t options = scroller_DefaultOptions, uint16_t margin = 0);
    ~CScrollerView() override;

    // CView
    bool SetBounds(const Rect& bounds) override;
    bool SetVisible(bool shown) override;
    bool SetEnabled(bool enabled) override;
    // The focus frame takes a pixel of its own, so the layout follows.
    void SetFocusable(bool focusable) override;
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
    void Timer(UTimerRef timer) override;
    bool SetState(uint8_t state) override;

    // CViewHandler
    void InstallView(CView* view) override;
    void RemoveView(CView* view) override;
    void ViewBoundsChanged(CView* view, const Rect& newBounds) override;
    void RefreshView(CView* view, const Rect& area) override;
    void HandleHit(CView* view, const HitRecord& hit) override;
    void GetViewOrigin(CView* view, int32_t& h, int32_t& v) override;
    void GetViewBounds(CView* view, Rect& bounds) override;
    void RevealViewRect(const Rect& rect, uint32_t flags) override;

    virtual void SetScrollerOptions(uint16_t options);
    virtual void SetMargin(uint16_t margin);
    // Values that are negative or beyond the maxima stand for the maxima. True when it moved.
    virtual bool ScrollTo(int32_t h, int32_t v);
    virtual void LayoutScroller();
    virtual void ComputeScrollRanges();

    int32_t ViewAreaWidth();
    int32_t ViewAreaHeight();
    // The visible part of the content, in the scroller's handler coordinates.
    const Rect& ViewArea();
    // Where the content lies, in the scroller's handler coordinates.
    const Rect& ContentRect();
    int32_t HorizontalValue();
    int32_t VerticalValue();
    int32_t HorizontalMaximum();
    int32_t VerticalMaximum();
    const Rect& HorizontalBar();
    const Rect& VerticalBar();
    uint16_t Options() const { return m_options; }
    void SetBackground(const Colour& colour) { m_background = colour; }
    const Colour& Background() const { return m_background; }

    // Arrow steps and timer periods of a held scroll bar button.
    static constexpr int32_t arrowStep = 16;
    static constexpr int32_t arrowRepeatStep = 32;
    static constexpr uint32_t arrowRepeatMilliseconds = 25;
    static constexpr uint32_t pageRepeatMilliseconds = 100;

private:
    struct Axis
    {
        int32_t value = 0;
        int32_t maximum = 0;
        bool scrollable = false;
        int16_t pressedPart = scrollPart_None;

        bool operator==(const Axis& other) const
        {
            return value == other.value && maximum == other.maximum &&
                   scrollable == other.scrollable;
        }
    };

    void EnsureLayout();
    void EnsureRanges();
    void InvalidateLayout();
    void UpdateBars();
    ScrollState BarState(bool vertical);
    void DrawBar(GraphicsContext* context, const Rect& update, bool vertical);
    int32_t FrameInset() const;
    bool HasFrame() const { return m_options & (scroller_SunkenFrame | scroller_PlainFrame); }
    bool PressBar(bool vertical, Point point);
    void ScrollBy(bool vertical, int32_t delta);
    void ScrollPage(bool vertical, int16_t part);
    void ReleaseBar(bool vertical);
    void StartRepeat(uint32_t period);
    void UpdateInactiveLook();

    // Translations between the scroller's handler coordinates and the content's.
    MouseEvent ToContent(const MouseEvent& event) const;
    DragEvent ToContent(const DragEvent& event) const;
    Rect ContentToHandler(const Rect& rect) const;

    Rect m_content;
    Rect m_viewArea;
    Rect m_horizontalBar;
    Rect m_verticalBar;
    Axis m_horizontal;
    Axis m_vertical;
    int32_t m_grabOffset = 0;
    UTimerRef m_timer = nullptr;
    uint16_t m_options;
    uint16_t m_margin;
    bool m_layoutValid = false;
    bool m_rangesValid = false;
    bool m_pageScrolled = false;
    bool m_inactiveLook = false;
    bool m_focusFrameShown = false;
    Colour m_background = Colours::White;
};
