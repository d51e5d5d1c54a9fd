#include "app/CMyApplication.h"

#include "app/toolbar/CMyConnectionsListView.h"
#include "collab/PrivilegeRefusals.h"
#include "framework/views/CWindow.h"
#include "framework/views/HitRecord.h"
#include "framework/window/UKeyboard.h"
#include "shared/SharedNumbers.h"
#include "whiteboard/CPaletteView.h"

// The tool bar's, the chat window's and the info dialog's commands; false for any other hit.
bool CMyApplication::GroupHit(CWindow* window, const HitRecord& hit)
{
    switch (hit.identifier) {
    case CMyConnectionsListView::listIdentifier:
        OpenUserInfo(hit);
        return true;
    case CMyUserInfoWindow::setIdentifier:
    case CMyUserInfoWindow::cancelIdentifier:
    case CMyUserInfoWindow::viewWhiteboardIdentifier:
    case CMyUserInfoWindow::drawIdentifier:
    case CMyUserInfoWindow::viewChatIdentifier:
        if (window == m_userInfoWindow.get())
            UserInfoHit(hit);
        return true;
    case CMyToolBarWindow::chatIdentifier:
        ShowChat();
        return true;
    case CMyChatWindow::entryIdentifier:
        SendChatLine(hit);
        return true;
    case CMyToolBarWindow::quitIdentifier:
        UserQuit();
        return true;
    case hitId_Window:
        if (window != &m_windows->Chat())
            return false;
        UWindow::SetVisibility(m_windows->Chat().NativeWindow(), windowVisibility_Hidden);
        return true;
    default:
        return false;
    }
}

// A double click on a user opens that user's privileges, for those who may change them.
void CMyApplication::OpenUserInfo(const HitRecord& hit)
{
    if (!(hit.type & modifier_DoubleClick))
        return;
    if (!(m_connections->Connections().OwnPrivileges() & Privilege::ChangeOthers)) {
        ShowPrivilegeRefusal(PrivilegeRefusal::AdministerOthers);
        return;
    }
    const ConnectionsList::Entry* user = m_windows->ToolBar().ConnectionsView().SelectedEntry();
    if (!user)
        return;
    m_userInfoWindow = std::make_unique<CMyUserInfoWindow>(*user);
    m_userInfoWindow->PlaceWindow(Placement::Centred);
    UWindow::SetVisibility(m_userInfoWindow->NativeWindow(), windowVisibility_ShowOnTop);
}

void CMyApplication::UserInfoHit(const HitRecord& hit)
{
    if (!m_userInfoWindow)
        return;
    switch (hit.identifier) {
    case CMyUserInfoWindow::setIdentifier: {
        UWindow::SetVisibility(m_userInfoWindow->NativeWindow(), windowVisibility_Hidden);
        // Taken out first: a refused change shows an alert, whose nested loop may see the
        // list opening a new dialog.
        auto dialog = std::move(m_userInfoWindow);
        m_connections->ChangePrivileges(dialog->UserId(), dialog->Privileges());
        break;
    }
    case CMyUserInfoWindow::cancelIdentifier:
        m_userInfoWindow.reset();
        break;
    default:
        m_userInfoWindow->KeepDependencies();
        break;
    }
}

// A palette click with Control held also colours the chat's background; with Alt, its text.
void CMyApplication::PaletteColourToChat()
{
    uint16_t modifiers = UKeyboard::GetModifiers();
    Colour colour = m_windows->BoardWindows().Palette().Palette().SelectedColour();
    if (modifiers & modifier_Control)
        m_windows->Chat().SetBackgroundColour(colour);
    else if (modifiers & modifier_Alt)
        m_windows->Chat().SetTextColour(colour);
}

void CMyApplication::ShowChat()
{
    UWindow::SetVisibility(m_windows->Chat().NativeWindow(), windowVisibility_ShowOnTop);
}

// Return in the entry field sends its text, which stays there when sending is refused.
void CMyApplication::SendChatLine(const HitRecord& hit)
{
    if (hit.type != 1)
        return;
    std::string text = m_windows->Chat().EntryText();
    if (m_connections->SendChatText(text.data(), uint32_t(text.size())))
        m_windows->Chat().ClearEntry();
}
