/*
 * Keeps child views in a list, walks them by a cursor and deletes them with the container. A walk
 * starts with the cursor at 0 and ends when NextView returns false and a null view.
 */
#include "framework/views/CMultiViewContainer.h"

#include "framework/data/SError.h"
#include "framework/views/CView.h"

#include <algorithm>
#include <new>

CMultiViewContainer::~CMultiViewContainer()
{
    // Each view calls RemoveView on its way out; the flag keeps that from touching the list.
    m_destroying = true;
    for (CView* view : m_views)
        delete view;
    m_views.clear();
}

bool CMultiViewContainer::NextView(CView*& view, uint32_t& cursor)
{
    ++cursor;
    view = cursor <= m_views.size() ? m_views[cursor - 1] : nullptr;
    return view != nullptr;
}

// A null view is ignored; a failed allocation is reported as the framework's own out-of-memory
// error.
void CMultiViewContainer::InstallView(CView* view)
{
    if (!view)
        return;
    try {
        m_views.push_back(view);
    } catch (const std::bad_alloc&) {
        ThrowOutOfMemory();
    }
}

void CMultiViewContainer::RemoveView(CView* view)
{
    if (m_destroying)
        return;
    auto found = std::find(m_views.begin(), m_views.end(), view);
    if (found != m_views.end())
        m_views.erase(found);
}
