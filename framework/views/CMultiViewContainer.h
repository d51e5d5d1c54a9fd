/*
 * Declares an owning list of views, with a flag that marks the list as being torn down.
 */
#pragma once

#include "framework/views/CViewContainer.h"

#include <vector>

// A container of any number of views in installation order, all owned.
class CMultiViewContainer : public CViewContainer
{
public:
    CMultiViewContainer() = default;
    ~CMultiViewContainer() override;

    bool NextView(CView*& view, uint32_t& cursor) override;
    void InstallView(CView* view) override;
    void RemoveView(CView* view) override;

    const std::vector<CView*>& Views() const { return m_views; }

    // A copy would hold the same pointers, and both containers would then delete each view.
    CMultiViewContainer(const CMultiViewContainer&) = delete;
    CMultiViewContainer& operator=(const CMultiViewContainer&) = delete;

protected:
    bool IsDestroying() const { return m_destroying; }

private:
    std::vector<CView*> m_views;
    bool m_destroying = false;
};
