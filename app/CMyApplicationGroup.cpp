#include "app/CMyApplication.h"

#include "app/toolbar/CMyConnectionsListView.h"

// The tool bar and its list, which follows every change of the group; the chat window.
void CMyApplication::BuildGroupWindows()
{
    m_toolBarWindow = std::make_unique<CMyToolBarWindow>(Rect{480, 215, 630, 438});
    ConnectionsList& connections = m_connections->Connections();
    m_toolBarWindow->ConnectionsView().SetConnections(&connections);
    connections.SetChangeObserver([this] { m_toolBarWindow->ConnectionsView().Synchronize(); });
    m_toolBarWindow->SetStatus(m_status);
    m_roundTripTimer = UTimer::New(MeasureRoundTrips, this, 1000, true);

    m_chatWindow = std::make_unique<CMyChatWindow>(Rect{0, 0, 300, 150});
    Rect placed = UWindow::GetBounds(m_chatWindow->NativeWindow());
    m_chatWindow->MoveBy({200 - placed.left, 150 - placed.top});
}

void CMyApplication::MeasureRoundTrips(void* context, void*, uint32_t, const void*, uint32_t)
{
    static_cast<CMyApplication*>(context)->m_connections->MeasureRoundTrips();
}
