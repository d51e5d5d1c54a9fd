#include "framework/views/CContainerView.h"

#include "framework/data/SError.h"
#include "framework/views/ChildDrawing.h"
#include "framework/views/ContainerResize.h"
#include "framework/views/ViewRects.h"

#include <algorithm>
#include <iterator>
#include <new>

CContainerView::CContainerView(CViewHandler* handler, const Rect& bounds) : CView(handler, bounds)
{
    SetFocusable(true);
}

// The tables go with the members; the child list's destructor then deletes every child, and
// the CView destructor removes this view from its handler.
CContainerView::~CContainerView() = default;

void CContainerView::AddEntry(std::vector<PressEntry>& table, uint16_t code, CView* view)
{
    try {
        table.push_back({code, view});
    } catch (const std::bad_alloc&) {
        ThrowOutOfMemory();
    }
}

CView* CContainerView::TakeEntry(std::vector<PressEntry>& table, uint16_t code)
{
    auto found = std::find_if(table.begin(), table.end(),
                              [code](const PressEntry& entry) { return entry.code == code; });
    if (found == table.end())
        return nullptr;
    CView* view = found->view;
    table.erase(found);
    return view;
}

void CContainerView::TakeBackEntry(std::vector<PressEntry>& table, uint16_t code, CView* view)
{
    auto found = std::find_if(table.rbegin(), table.rend(), [code, view](const PressEntry& entry) {
        return entry.code == code && entry.view == view;
    });
    if (found != table.rend())
        table.erase(std::next(found).base());
}

// Every entry goes: a view can hold several buttons or keys at once, and an entry left behind
// would hand a later release to a view that may no longer exist.
void CContainerView::RemoveEntriesOf(std::vector<PressEntry>& table, CView* view)
{
    std::erase_if(table, [view](const PressEntry& entry) { return entry.view == view; });
}

bool CContainerView::SetBounds(const Rect& bounds)
{
    Rect old = Bounds();
    if (!CView::SetBounds(bounds))
        return false;
    // Child bounds are relative to this view's top-left corner, so a pure move needs no layout;
    // only a changed width or height does.
    if (RectWidth(old) != RectWidth(bounds) || RectHeight(old) != RectHeight(bounds))
        FollowContainerResize(Views(), old, bounds);
    return true;
}

void CContainerView::Draw(GraphicsContext* context, const Rect& update, int16_t depth)
{
    const Rect& bounds = Bounds();
    // Child bounds are in this view's own space. With bounds at left 100, top 50, an update
    // starting at 110, 60 becomes one starting at 10, 10.
    Rect local = OffsetRectBy(update, -bounds.left, -bounds.top);
    ChildDrawing drawing(context, {bounds.left, bounds.top});
    for (CView* child : Views()) {
        Rect area;
        if (child->IsVisible() && UGraphics::IntersectRect(child->Bounds(), local, area))
            drawing.DrawChild(child, area, depth);
    }
}

bool CContainerView::SetState(uint8_t state)
{
    uint8_t old = State();
    if (state == old)
        return false;
    CView::SetState(state);
    // A copy, so a child that installs or removes views while changing state cannot invalidate the
    // loops below.
    std::vector<CView*> children = Views();
    if (state == viewState_Focused && old == viewState_Active) {
        if (m_focusView)
            m_focusView->SetState(viewState_Focused);
    } else if (state == viewState_Focused) {
        // Coming from a state other than active, the remaining children become active first and
        // the focus view is focused last.
        for (CView* child : children) {
            if (child != m_focusView)
                child->SetState(viewState_Active);
        }
        if (m_focusView)
            m_focusView->SetState(viewState_Focused);
    } else if (state == viewState_Active && old == viewState_Focused) {
        if (m_focusView)
            m_focusView->SetState(viewState_Active);
    } else {
        for (CView* child : children)
            child->SetState(state);
    }
    return true;
}

void CContainerView::InstallView(CView* view)
{
    if (!view)
        return;
    // State and visibility are settled before the child joins the list. A focused container hands
    // out only active, because the focus belongs to the focus view alone.
    view->SetVisible(false);
    view->SetState(State() == viewState_Focused ? viewState_Active : State());
    CMultiViewContainer::InstallView(view);
}

void CContainerView::RemoveView(CView* view)
{
    // While the child list is deleting its children the tables are already destroyed, so nothing
    // below may touch them.
    if (IsDestroying())
        return;
    CMultiViewContainer::RemoveView(view);
    for (CView** field :
         {&m_focusView, &defaultButton, &cancelButton, &m_mouseOverView, &m_dragOverView}) {
        if (*field == view)
            *field = nullptr;
    }
    RemoveEntriesOf(m_keyTable, view);
    RemoveEntriesOf(m_pressTable, view);
}

void CContainerView::RefreshView(CView*, const Rect& area)
{
    Refresh(OffsetRectBy(area, Bounds().left, Bounds().top));
}

void CContainerView::HandleHit(CView*, const HitRecord& hit)
{
    if (CViewHandler* handler = Handler())
        handler->HandleHit(this, hit);
}

void CContainerView::GetViewOrigin(CView*, int32_t& h, int32_t& v)
{
    GetOriginInWindow(h, v);
    h += Bounds().left;
    v += Bounds().top;
}

bool CContainerView::Qualifies(CView* view) const
{
    return view->IsFocusable() && view->IsEnabled() && view->IsLive() && view->IsVisible();
}

bool CContainerView::SetFocusView(CView* view)
{
    if (view == m_focusView || (view && !view->IsFocusable()))
        return false;
    // In any other state the choice is only remembered, and SetState passes the focus on later. A
    // null view clears the choice.
    if (State() == viewState_Focused) {
        if (m_focusView)
            m_focusView->SetState(viewState_Active);
        if (view)
            view->SetState(viewState_Focused);
    }
    m_focusView = view;
    return true;
}

CView* CContainerView::NextFocusable()
{
    const std::vector<CView*>& children = Views();
    size_t count = children.size();
    auto position = std::find(children.begin(), children.end(), m_focusView);
    // The search starts just after the focus view and tries that view last. With four children and
    // the focus on index 3, start is 4 and the first try is 4 % 4 = 0.
    size_t start = position == children.end() ? 0 : size_t(position - children.begin()) + 1;
    for (size_t step = 0; step < count; ++step) {
        CView* child = children[(start + step) % count];
        if (Qualifies(child))
            return child;
    }
    return nullptr;
}

CView* CContainerView::PreviousFocusable()
{
    const std::vector<CView*>& children = Views();
    size_t count = children.size();
    auto position = std::find(children.begin(), children.end(), m_focusView);
    // One before the focus view, or the last child when there is none.
    size_t start =
        position == children.end() ? count - 1 : size_t(position - children.begin()) + count - 1;
    for (size_t step = 0; step < count; ++step) {
        // Adding count keeps the unsigned difference from wrapping. With four children and the
        // focus on index 0, start is 3, so the tries are 3, 2, 1 and finally 0.
        CView* child = children[(start - step + count) % count];
        if (Qualifies(child))
            return child;
    }
    return nullptr;
}
