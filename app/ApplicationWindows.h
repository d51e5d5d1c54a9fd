#pragma once

#include "app/CMyConfirmEraseWindow.h"
#include "app/CMyConnectWindow.h"
#include "app/CMyOptionsWindow.h"
#include "app/chat/CMyChatWindow.h"
#include "app/toolbar/CMyToolBarWindow.h"
#include "collab/ConnectionsList.h"
#include "whiteboard/CanvasCallbacks.h"
#include "whiteboard/WhiteboardWindows.h"

#include <memory>

// Every window the program builds once at start-up, each placed where it first shows and left
// hidden: the whiteboard's windows, the tool bar (whose list follows the connections list), the
// chat window, and the connect, options and erase confirmation dialogs. The program and its
// tests both build them here.
class ApplicationWindows
{
public:
    // The canvas hands finished operations to operationDone (with owner as its context); the
    // connections list gives the canvas the local user's privileges and must outlive the windows.
    ApplicationWindows(void* owner, OpDoneProc operationDone, ConnectionsList& connections);
    ~ApplicationWindows();

    // The start-up showing: the tools, whiteboard, palette and tool bar windows, in this order.
    void Show();

    WhiteboardWindows& BoardWindows() const { return *m_whiteboard; }
    CMyToolBarWindow& ToolBar() const { return *m_toolBar; }
    CMyChatWindow& Chat() const { return *m_chat; }
    CMyConnectWindow& Connect() const { return *m_connect; }
    CMyOptionsWindow& Options() const { return *m_options; }
    CMyConfirmEraseWindow& EraseConfirmation() const { return *m_eraseConfirmation; }

    ApplicationWindows(const ApplicationWindows&) = delete;
    ApplicationWindows& operator=(const ApplicationWindows&) = delete;

private:
    ConnectionsList& m_connections;
    std::unique_ptr<WhiteboardWindows> m_whiteboard;
    // 150 x 223 at (480, 215), titled "Quillboard Status".
    std::unique_ptr<CMyToolBarWindow> m_toolBar;
    // 300 x 150 at (200, 150).
    std::unique_ptr<CMyChatWindow> m_chat;
    std::unique_ptr<CMyConnectWindow> m_connect;
    std::unique_ptr<CMyOptionsWindow> m_options;
    std::unique_ptr<CMyConfirmEraseWindow> m_eraseConfirmation;
};
