/*
 * Keeps the row of tabs and their panes: it inserts, measures, locates and selects tabs and links
 * the current pane to this view. Tabs are numbered from 1, with 0 for none, while the vector
 * counts from 0, hence the many index - 1. A tab stores only its width; its position is summed
 * from the widths before it, so inserting or measuring again moves the tabs that follow. Panes use
 * their own coordinates, and what they report is shifted by PaneOrigin on its way out.
 */
#include "framework/views/CTabbedView.h"

#include "framework/data/SError.h"
#include "framework/graphics/UGraphicsFont.h"
#include "framework/views/ContainerResize.h"
#include "framework/views/ViewRects.h"

#include <algorithm>
#include <new>

CTabbedView::CTabbedView(CViewHandler* handler, const Rect& bounds) : CView(handler, bounds)
{
    SetFocusable(true);
}

CTabbedView::~CTabbedView()
{
    UGraphics::DisposeFontRecord(m_tabFont);
}

void CTabbedView::CheckIndex(uint16_t index) const
{
    // 0 is refused like an index past the end, so callers that may hold "no tab" must test for it
    // first.
    if (index < 1 || index > m_tabs.size())
        ThrowMissingObject();
}

const std::string& CTabbedView::TabTitle(uint16_t index) const
{
    CheckIndex(index);
    return m_tabs[index - 1].title;
}

CView* CTabbedView::TabPane(uint16_t index) const
{
    CheckIndex(index);
    return m_tabs[index - 1].pane;
}

CView* CTabbedView::CurrentPane() const
{
    // Null has two causes: no tab is current, or the current tab has no pane. Callers test for
    // both at once.
    return m_current ? m_tabs[m_current - 1].pane : nullptr;
}

Rect CTabbedView::PaneArea() const
{
    const Rect& b = Bounds();
    // With bounds {0, 0, 200, 100} and tabs 20 high this gives {3, 23, 197, 97}.
    return {b.left + frameWidth, b.top + m_tabHeight + frameWidth, b.right - frameWidth,
            b.bottom - frameWidth};
}

Point CTabbedView::PaneOrigin() const
{
    Rect area = PaneArea();
    return {area.left, area.top};
}

void CTabbedView::SetTabFont(TextStyle* font)
{
    // Without this test, passing the present font again would dispose of the record about to be
    // kept.
    if (font == m_tabFont)
        return;
    UGraphics::DisposeFontRecord(m_tabFont);
    m_tabFont = font;
    // Widths are stored, not measured while drawing, so each one has to be renewed for the new
    // font.
    for (Tab& tab : m_tabs)
        tab.width = MeasuredWidth(tab.title);
    Refresh(Bounds());
}

int16_t CTabbedView::MeasuredWidth(const std::string& title)
{
    // At least one pixel wide beyond the shared column, and within the 16 bits kept.
    int32_t width = TabWidth(title.data(), int32_t(title.size()));
    // TabWidth can be overridden and return anything: 40000 would turn negative in 16 bits, so it
    // is held at 32767.
    return int16_t(std::clamp(width, 2, int32_t(INT16_MAX)));
}

int32_t CTabbedView::TabWidth(const char* title, int32_t length)
{
    // The bold style that DrawTabAt adds for the current tab is not measured, so selecting a tab
    // leaves the widths alone.
    GraphicsContext* screen = UGraphics::GetScreenGraphics();
    UGraphics::SetTextStyle(screen, m_tabFont);
    return UGraphics::TextWidth(screen, title, length) + tabPadding;
}

uint16_t CTabbedView::InsertTab(uint16_t index, const void* title, uint32_t length)
{
    // The count has to fit the 16-bit tab numbers. A null title is accepted only with length 0.
    if (m_tabs.size() >= 0xFFFF || (length && !title))
        ThrowMissingObject();
    // 0 appends too: with three tabs, both 0 and 9 become 4.
    if (index < 1 || index > m_tabs.size())
        index = uint16_t(m_tabs.size() + 1);
    try {
        // The tab is completed before it enters the row, so running out of memory while copying
        // the title leaves the row as it was.
        Tab tab;
        tab.title.assign(static_cast<const char*>(title), length);
        tab.width = MeasuredWidth(tab.title);
        m_tabs.insert(m_tabs.begin() + (index - 1), std::move(tab));
    } catch (const std::bad_alloc&) {
        ThrowOutOfMemory();
    }
    // Keeps the same tab current: with tab 2 current, inserting at 1 makes it 3. With none
    // current, 0 stays 0, so inserting never selects.
    if (m_current >= index)
        ++m_current;
    // The new tab pushes the later ones right, so the strip is redrawn from its left edge to the
    // end of the view.
    Rect moved = Bounds();
    moved.left = TabLeft(index);
    moved.bottom = moved.top + m_tabHeight;
    Refresh(moved);
    return index;
}

uint16_t CTabbedView::AddTab(const uint8_t* countedTitle)
{
    if (!countedTitle)
        ThrowMissingObject();
    // The first byte holds the length and the characters follow it, which limits such titles to
    // 255 bytes.
    return InsertTab(appendIndex, countedTitle + 1, countedTitle[0]);
}

void CTabbedView::SetTabPane(uint16_t index, CView* pane)
{
    CheckIndex(index);
    // Going on with the same pane would delete the view the caller wants to keep.
    if (m_tabs[index - 1].pane == pane)
        return;
    // Deleting the old pane ends in RemoveView, which clears the entry.
    delete m_tabs[index - 1].pane;
    if (pane) {
        // A pane belongs to one tab. If it comes from another tab, that tab is left empty.
        for (Tab& tab : m_tabs) {
            if (tab.pane == pane)
                tab.pane = nullptr;
        }
        pane->SetHandler(static_cast<CMultiViewContainer*>(this));
        m_tabs[index - 1].pane = pane;
        // A pane behind another tab waits hidden and invisible; SelectTab reverses both when its
        // tab is chosen.
        bool current = index == m_current;
        pane->SetState(current ? State() : viewState_Hidden);
        pane->SetVisible(current);
    }
    if (index == m_current)
        Refresh(PaneArea());
}

void CTabbedView::SelectTab(uint16_t index)
{
    // This comes before the index check, so selecting 0 while none is current does nothing; once a
    // tab is current, 0 raises.
    if (index == m_current)
        return;
    CheckIndex(index);
    // The old pane must be told before m_current changes, as CurrentPane finds it through that
    // index.
    if (CView* old = CurrentPane())
        old->SetState(viewState_Hidden);
    m_current = index;
    if (CView* pane = CurrentPane()) {
        pane->SetState(State());
        pane->SetVisible(true);
    }
    Refresh(Bounds());
}

int32_t CTabbedView::TabLeft(uint16_t index)
{
    CheckIndex(index);
    int32_t left = Bounds().left;
    // Each step is one pixel short of the width because of the shared column: widths 50 and 40
    // from left 0 put tab 2 at 49 and tab 3 at 88.
    for (uint16_t before = 1; before < index; ++before)
        left += m_tabs[before - 1].width - 1;
    return left;
}

int32_t CTabbedView::TabRight(uint16_t index)
{
    return TabLeft(index) + m_tabs[index - 1].width;
}

void CTabbedView::GetTabRect(uint16_t index, Rect& rect)
{
    // TabLeft comes first because it raises for a bad index before the vector is read.
    int32_t left = TabLeft(index);
    rect = {left, Bounds().top, left + m_tabs[index - 1].width, Bounds().top + m_tabHeight};
}

uint16_t CTabbedView::FindTab(const Point& point, Rect* rect)
{
    int32_t top = Bounds().top;
    if (point.v < top || point.v >= top + m_tabHeight)
        return 0;
    int32_t left = Bounds().left;
    for (uint16_t index = 1; index <= m_tabs.size(); ++index) {
        int32_t width = m_tabs[index - 1].width;
        if (point.h >= left && point.h < left + width) {
            if (rect)
                *rect = {left, top, left + width, top + m_tabHeight};
            return index;
        }
        // The shared column goes to the left tab: with tabs at 0 to 49 and 49 to 88, a point at 49
        // finds tab 1.
        left += width - 1;
    }
    return 0;
}

void CTabbedView::RefreshTab(uint16_t index)
{
    // 0 is expected here, since the mouse code passes m_pressedTab without testing it.
    if (index < 1 || index > m_tabs.size())
        return;
    Rect rect;
    GetTabRect(index, rect);
    Refresh(rect);
}

bool CTabbedView::UpdateInactiveLook()
{
    // The look depends on two settings, so both setters call this after the base has stored the
    // new value.
    bool inactive = !IsEnabled() || State() == viewState_Inactive;
    if (inactive == m_inactiveLook)
        return false;
    m_inactiveLook = inactive;
    Refresh(Bounds());
    return true;
}

bool CTabbedView::SetState(uint8_t state)
{
    bool changed = CView::SetState(state);
    UpdateInactiveLook();
    // Only the current pane follows; the others get the state from SelectTab when their turn
    // comes.
    if (CView* pane = CurrentPane())
        pane->SetState(state);
    return changed;
}

bool CTabbedView::SetEnabled(bool enabled)
{
    bool changed = CView::SetEnabled(enabled);
    UpdateInactiveLook();
    return changed;
}

bool CTabbedView::SetBounds(const Rect& bounds)
{
    // A copy, because the old size is still needed after the base has changed the bounds.
    Rect old = Bounds();
    if (!CView::SetBounds(bounds))
        return false;
    // A plain move needs nothing: panes are placed relative to PaneOrigin, which moves along.
    if (RectWidth(old) != RectWidth(bounds) || RectHeight(old) != RectHeight(bounds))
        FollowContainerResize(Views(), old, bounds);
    return true;
}

void CTabbedView::RemoveView(CView* view)
{
    CMultiViewContainer::RemoveView(view);
    // Without this a deleted pane would stay in its tab as a dangling pointer.
    for (Tab& tab : m_tabs) {
        if (tab.pane == view)
            tab.pane = nullptr;
    }
}

void CTabbedView::RefreshView(CView* view, const Rect& area)
{
    // A pane behind another tab may still ask for redrawing, but nothing of it shows.
    if (view != CurrentPane())
        return;
    Point origin = PaneOrigin();
    Rect moved = OffsetRectBy(area, origin.h, origin.v), visible;
    // Clipping keeps a pane larger than its area from redrawing the tabs and the frame.
    if (UGraphics::IntersectRect(moved, PaneArea(), visible))
        Refresh(visible);
}

void CTabbedView::HandleHit(CView*, const HitRecord& hit)
{
    // The hit passes up with the view it names, so the handler sees the control inside the pane
    // and not this view.
    if (CViewHandler* handler = Handler())
        handler->HandleHit(hit.view, hit);
}

void CTabbedView::GetViewOrigin(CView*, int32_t& h, int32_t& v)
{
    GetOriginInWindow(h, v);
    Point origin = PaneOrigin();
    h += origin.h;
    v += origin.v;
}
