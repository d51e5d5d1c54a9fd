#include "app/CMyApplication.h"

#include "app/toolbar/CMyConnectionsListView.h"
#include "framework/views/CWindow.h"
#include "framework/views/HitRecord.h"
#include "framework/window/UApplication.h"
#include "whiteboard/CMyPaletteWindow.h"

// The command dispatcher: every control's hit ends here, by its identifier.
void CMyApplication::Hit(CWindow* window, const HitRecord& hit)
{
    switch (hit.identifier) {
    case CMyPaletteWindow::paletteIdentifier:
        m_whiteboardWindow->Canvas().SetColour(m_paletteWindow->Palette().SelectedColour());
        break;
    case CMyToolsWindow::toolStripIdentifier:
    case CMyToolsWindow::fillModeStripIdentifier:
    case CMyToolsWindow::penStripIdentifier:
        // FIXME: show the erase confirmation and the tool option dialogs once they exist; until
        // then the erase that waits for confirmation only beeps, as the dialog would.
        if (m_stripCommands->HandleHit(hit, m_askBeforeErasing) == ToolButtonRequest::ConfirmErase)
            UApplication::Beep();
        break;
    case CMyToolBarWindow::disconnectIdentifier:
        m_connections->Disconnect();
        break;
    case CMyConnectionsListView::listIdentifier:
        OpenUserInfo(hit);
        break;
    case CMyUserInfoWindow::setIdentifier:
    case CMyUserInfoWindow::cancelIdentifier:
    case CMyUserInfoWindow::viewWhiteboardIdentifier:
    case CMyUserInfoWindow::drawIdentifier:
    case CMyUserInfoWindow::viewChatIdentifier:
        if (window == m_userInfoWindow.get())
            UserInfoHit(hit);
        break;
    case CMyToolBarWindow::chatIdentifier:
        ShowChat();
        break;
    case CMyChatWindow::entryIdentifier:
        SendChatLine(hit);
        break;
    case CMyToolBarWindow::quitIdentifier:
        UserQuit();
        break;
    case hitId_Window:
        if (window == m_whiteboardWindow.get())
            UserQuit();
        else if (window == m_chatWindow.get())
            UWindow::SetVisibility(m_chatWindow->NativeWindow(), windowVisibility_Hidden);
        break;
    default:
        break;
    }
}
