#pragma once

#include "framework/views/CViewContainer.h"

// A container of at most one view, which it owns: replacing the view deletes the old one.
class CSingleViewContainer : public CViewContainer
{
public:
    CSingleViewContainer() = default;
    ~CSingleViewContainer() override;

    bool NextView(CView*& view, uint32_t& cursor) override;
    void InstallView(CView* view) override;
    void RemoveView(CView* view) override;

    // Installs the view (through its SetHandler); none deletes the current one.
    virtual void SetView(CView* view);
    // Gives the view up without deleting it; none when there is no view.
    virtual CView* DetachView();

    CView* View() const { return m_view; }

    CSingleViewContainer(const CSingleViewContainer&) = delete;
    CSingleViewContainer& operator=(const CSingleViewContainer&) = delete;

private:
    CView* m_view = nullptr;
};
