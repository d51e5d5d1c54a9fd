/*
 * Builds the program's windows and ties the tool bar's list to the connections list through a
 * change observer, which the destructor takes away again.
 */
#include "app/ApplicationWindows.h"

#include "app/toolbar/CMyConnectionsListView.h"
#include "framework/window/UWindow.h"

ApplicationWindows::ApplicationWindows(void* owner, OpDoneProc operationDone,
                                       ConnectionsList& connections)
    : m_connections(connections)
{
    m_whiteboard =
        std::make_unique<WhiteboardWindows>(owner, operationDone, connections.OwnPrivilegesWord());
    m_toolBar = std::make_unique<CMyToolBarWindow>(Rect{480, 215, 630, 438});
    m_toolBar->ConnectionsView().SetConnections(&connections);
    connections.SetChangeObserver([this] { m_toolBar->ConnectionsView().Synchronize(); });

    m_chat = std::make_unique<CMyChatWindow>(Rect{0, 0, 300, 150});
    // The move is the gap between the reported corner and (200, 150): a left of 0 gives a move of
    // 200, a left of 8 a move of 192.
    Rect placed = UWindow::GetBounds(m_chat->NativeWindow());
    m_chat->MoveBy({200 - placed.left, 150 - placed.top});

    m_connect = std::make_unique<CMyConnectWindow>();
    m_options = std::make_unique<CMyOptionsWindow>();
    m_eraseConfirmation = std::make_unique<CMyConfirmEraseWindow>();
}

ApplicationWindows::~ApplicationWindows()
{
    // The observer captures this and the list outlives the windows, so a later change would
    // otherwise call into a destroyed object.
    m_connections.SetChangeObserver(nullptr);
}

void ApplicationWindows::Show()
{
    m_whiteboard->Show();
    UWindow::SetVisibility(m_toolBar->NativeWindow(), windowVisibility_ShowOnTop);
}
