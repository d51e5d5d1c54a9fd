/*
 * Turns control hits into actions, offering each hit to the whiteboard's windows first, then to
 * the dialogs, then to the group's commands. Most dialogs are built beforehand and only filled,
 * shown and hidden here, and their buttons come back as later hits. The redirect questions are
 * owned objects that an answer destroys, so their handlers take out what they need before going
 * on.
 */
#include "app/CMyAboutWindow.h"
#include "app/CMyApplication.h"

#include "collab/WireProtocol.h"
#include "framework/views/CWindow.h"
#include "framework/views/HitRecord.h"
#include "framework/window/UApplication.h"
#include "whiteboard/CMyPaletteWindow.h"

#include <algorithm>

namespace {

void Hide(CWindow& window)
{
    UWindow::SetVisibility(window.NativeWindow(), windowVisibility_Hidden);
}

} // namespace

// The command dispatcher: every control's hit ends here, by its identifier.
void CMyApplication::Hit(CWindow* window, const HitRecord& hit)
{
    // Before initialization no control of the program's exists to report.
    if (!m_windows)
        return;
    // Filled in by HandleHit and used only when it reports the hit as its own.
    ToolButtonRequest request;
    if (m_windows->BoardWindows().HandleHit(hit, m_askBeforeErasing, request)) {
        WhiteboardHit(hit, request);
        return;
    }
    // The order matters: GroupHit sees only hits that DialogHit turned down, and it takes the chat
    // window's own hit before the test below.
    if (DialogHit(window, hit) || GroupHit(window, hit))
        return;
    // A hit of the whiteboard window itself, rather than of a control in it, ends the program.
    // Other windows' hits of this kind are ignored here.
    if (hit.identifier == hitId_Window && window == &m_windows->BoardWindows().Whiteboard())
        UserQuit();
}

// The connect, options, erase, redirect and about dialogs' commands, and the tool bar buttons
// that open them; false for any other hit.
bool CMyApplication::DialogHit(CWindow* window, const HitRecord& hit)
{
    // The cases are control identifiers from several windows, so they must all differ. The window
    // itself matters only for the redirect and newcomer answers, where the dialog that was hit has
    // to be matched.
    switch (hit.identifier) {
    case CMyToolBarWindow::connectIdentifier:
        m_windows->Connect().Ask();
        return true;
    case CMyConnectWindow::connectIdentifier:
        ConnectToChosenHost();
        return true;
    case CMyConnectWindow::cancelIdentifier:
        Hide(m_windows->Connect());
        return true;
    case CMyConnectWindow::recentIdentifier:
        m_windows->Connect().TakeChosenAddress();
        return true;
    case CMyToolBarWindow::optionsIdentifier:
        ShowOptions();
        return true;
    case CMyOptionsWindow::okIdentifier:
        ApplyOptions();
        return true;
    case CMyOptionsWindow::cancelIdentifier:
        Hide(m_windows->Options());
        return true;
    case CMyOptionsWindow::viewWhiteboardIdentifier:
    case CMyOptionsWindow::drawIdentifier:
    case CMyOptionsWindow::viewChatIdentifier:
        m_windows->Options().KeepDependencies();
        return true;
    case CMyToolBarWindow::disconnectIdentifier:
        DisconnectAndWithdraw();
        return true;
    case CMyConfirmEraseWindow::okIdentifier:
        EraseConfirmed();
        return true;
    case CMyConfirmEraseWindow::cancelIdentifier:
        Hide(m_windows->EraseConfirmation());
        return true;
    case CMyConfirmRedirectWindow::connectIdentifier:
    case CMyConfirmRedirectWindow::cancelIdentifier:
        AnswerRedirect(window, hit.identifier == CMyConfirmRedirectWindow::connectIdentifier);
        return true;
    case CMyConfirmRedirectIncomingWindow::allowIdentifier:
    case CMyConfirmRedirectIncomingWindow::denyIdentifier:
        AnswerNewcomer(window, hit.identifier == CMyConfirmRedirectIncomingWindow::allowIdentifier);
        return true;
    case CMyToolBarWindow::aboutIdentifier:
        ShowAbout();
        return true;
    default:
        return false;
    }
}

// The palette and the tool strips have done their part; the palette may colour the chat too.
void CMyApplication::WhiteboardHit(const HitRecord& hit, ToolButtonRequest request)
{
    // Nothing is erased yet; that waits for the dialog's OK, which arrives as a separate hit.
    if (request == ToolButtonRequest::ConfirmErase) {
        m_windows->EraseConfirmation().Ask();
        UApplication::Beep();
    }
    if (hit.identifier == CMyPaletteWindow::paletteIdentifier)
        PaletteColourToChat();
}

void CMyApplication::DisconnectAndWithdraw()
{
    m_connections->Disconnect();
    // The entry is removed before its link is dropped, because dropping may lead to LinkGoing,
    // which erases from the same list. Reading the front afresh on each pass stays valid however
    // many entries went; an iterator would not.
    while (!m_pendingIncomingRedirects.empty()) {
        LinkRecord* link = m_pendingIncomingRedirects.front().link;
        m_pendingIncomingRedirects.erase(m_pendingIncomingRedirects.begin());
        m_connections->DropLink(link);
    }
}

void CMyApplication::EraseConfirmed()
{
    Hide(m_windows->EraseConfirmation());
    // The box is the opposite of the setting: ticked gives false, and the next erase is not asked
    // about. Cancel never reads the box, so it changes nothing.
    m_askBeforeErasing = !m_windows->EraseConfirmation().DontAskAgain();
    m_windows->BoardWindows().Canvas().EraseBoard();
}

void CMyApplication::AnswerNewcomer(CWindow* window, bool allow)
{
    // Matched by window address, since several newcomer questions can be open with the same
    // identifiers.
    auto pending =
        std::find_if(m_pendingIncomingRedirects.begin(), m_pendingIncomingRedirects.end(),
                     [window](const PendingRedirect& p) { return p.window.get() == window; });
    // The question was already withdrawn, or the window is not one of these.
    if (pending == m_pendingIncomingRedirects.end())
        return;
    // Link and box are copied first, because erasing the entry destroys the window they come from.
    // The entry is gone before the answer is acted on, so the question cannot be answered twice.
    LinkRecord* link = pending->link;
    bool dontAskAgain = pending->window->DontAskAgain();
    m_pendingIncomingRedirects.erase(pending);
    m_connections->Redirections().AnswerNewcomer(link, allow, dontAskAgain);
}

void CMyApplication::AnswerRedirect(CWindow* window, bool follow)
{
    if (!m_redirectWindow || window != m_redirectWindow.get())
        return;
    // Moving the dialog out empties the member, so a new redirect question can open meanwhile, and
    // keeps its host address alive until this method returns. Its box counts only when the
    // redirect is followed.
    std::unique_ptr<CMyConfirmRedirectWindow> dialog = std::move(m_redirectWindow);
    if (follow)
        m_connections->Redirections().FollowRedirect(dialog->HostAddress(), dialog->DontAskAgain());
    else
        SetStatus(StatusPicture::NoConnection);
}

// Connecting elsewhere ends this copy's group first.
void CMyApplication::ConnectToChosenHost()
{
    Hide(m_windows->Connect());
    m_connections->Disconnect();
    std::string address = m_windows->Connect().Address();
    // Remembered before the attempt, so an address that fails to connect is still offered among
    // the recent ones.
    m_windows->Connect().RememberAddress(address);
    m_connections->ConnectToHost(address.data(), uint32_t(address.size()));
}

void CMyApplication::ShowOptions()
{
    // Filled afresh at each opening, so edits that were cancelled do not come back.
    m_windows->Options().Fill(CurrentPreferences());
    UWindow::SetVisibility(m_windows->Options().NativeWindow(), windowVisibility_ShowOnTop);
}

// A chat font size out of range is corrected in its field and the dialog stays open.
void CMyApplication::ApplyOptions()
{
    // Checked before anything is hidden or read, so a correction applies none of the other fields
    // either.
    if (m_windows->Options().CorrectChatFontSize()) {
        UApplication::Beep();
        return;
    }
    Hide(m_windows->Options());
    // Starts from the current values, so that fields the dialog does not write keep theirs.
    PreferenceRecord settings = CurrentPreferences();
    m_windows->Options().Read(settings);
    // Must come before the name is sent, since it is what stores the new name.
    ApplyOptionSettings(settings);
    SendUserName();
}

// Sent whether or not it changed.
void CMyApplication::SendUserName()
{
    std::vector<uint8_t> message;
    // The length byte is skipped: "Ann" is stored as 3, A, n, n, so the text starts at the second
    // byte with length 3.
    wire::AppendTextMessage(message, 1, MessageType::UserName, m_userName + 1, m_userName[0]);
    m_connections->SendToGroup(message.data(), uint32_t(message.size()), 0);
}

void CMyApplication::ShowAbout()
{
    // Lives only for this call; Run returns once OK is pressed, and the window then goes with it.
    CMyAboutWindow about;
    about.Run();
}
