#include "framework/views/CSingleViewContainer.h"

#include "framework/views/CView.h"

CSingleViewContainer::~CSingleViewContainer()
{
    // The view's destructor calls RemoveView, which forgets it.
    delete m_view;
}

bool CSingleViewContainer::NextView(CView*& view, uint32_t& cursor)
{
    bool first = cursor == 0;
    ++cursor;
    view = first ? m_view : nullptr;
    return view != nullptr;
}

void CSingleViewContainer::InstallView(CView* view)
{
    if (view == m_view)
        return;
    // The old view's destructor calls RemoveView, which no longer finds it current.
    CView* old = m_view;
    m_view = view;
    delete old;
}

void CSingleViewContainer::RemoveView(CView* view)
{
    if (view == m_view)
        m_view = nullptr;
}

void CSingleViewContainer::SetView(CView* view)
{
    if (view)
        view->SetHandler(this);
    else
        InstallView(nullptr);
}

CView* CSingleViewContainer::DetachView()
{
    CView* view = m_view;
    if (view)
        view->SetHandler(nullptr);
    return view;
}
