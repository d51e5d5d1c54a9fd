/*
 * Starts and ends the application and routes framework messages. The connection manager is made in
 * the constructor, before any window, because Initialize builds the windows on its connections
 * list. Initialize then reads the preferences, shows the windows and opens the listener. Transport
 * messages go to the connection manager, and the ones not handled here go to the base class.
 */
#include "app/CMyApplication.h"

#include "framework/transport/UTransport.h"
#include "framework/window/UKeyboard.h"
#include "framework/window/UWindow.h"
#include "shared/SharedNumbers.h"

#include <algorithm>
#include <cstring>

namespace {

// A counted string: the first byte is the length, 9, for the nine characters of "(unnamed)".
const unsigned char s_unnamed[] = "\x09(unnamed)";
constexpr int alert_CannotListen = 151;
constexpr int32_t icon_Program = 128;

} // namespace

CMyApplication::CMyApplication()
{
    std::memcpy(m_userName, s_unnamed, sizeof s_unnamed);
    m_connections = std::make_unique<ConnectionManager>(static_cast<CollaborationEvents&>(*this),
                                                        ApplicationMessageProc,
                                                        static_cast<CApplication*>(this));
}

CMyApplication::~CMyApplication()
{
    UTimer::Dispose(m_roundTripTimer);
}

void CMyApplication::Initialize()
{
    UWindow::SetFrameIcon(icon_Program);
    m_windows =
        std::make_unique<ApplicationWindows>(this, OperationDone, m_connections->Connections());
    // A status set before the windows existed was only stored, so the tool bar is given it now.
    m_windows->ToolBar().SetStatus(m_status);
    m_roundTripTimer = UTimer::New(MeasureRoundTrips, this, 1000, true);
    // Holding Control and Alt while starting gives the defaults.
    uint16_t held = UKeyboard::GetModifiers();
    // Both keys must be down to skip loading; with just one held the preferences are still read.
    if (!(held & modifier_Control) || !(held & modifier_Alt))
        LoadPrefs();
    // Shown after loading, so that the windows appear at their saved places.
    m_windows->Show();
    OpenListener();
}

void CMyApplication::OpenListener()
{
    try {
        m_connections->OpenListener();
        m_localAddressText = m_connections->LocalAddressText();
        m_windows->ToolBar().SetLocalAddress(m_localAddressText);
    } catch (const SError&) {
        // Reached when any of the three steps throws. If opening itself failed, the address text
        // is still "(not available)".
        m_connections->CloseListener();
        ShowAlert(alert_CannotListen);
    }
}

void CMyApplication::UserQuit()
{
    try {
        SavePrefs();
    } catch (const SError&) {
        // Quitting goes on without them.
    }
    // The preferences are saved before this, while the windows and settings they are gathered from
    // are still in place.
    m_connections->Disconnect();
    m_connections->CloseListener();
    Quit();
}

void CMyApplication::Message(void* object, uint32_t type, const void* data, uint32_t size)
{
    switch (type) {
    case msg_TransportData:
    case msg_TransportSendReady:
    case msg_TransportClosed:
    case msg_TransportAccept:
    case msg_TransportConnected:
    case msg_TransportConnectFailed:
        m_connections->HandleTransportMessage(static_cast<Transport*>(object), type);
        break;
    case msg_LeaveHost:
        m_connections->Disconnect();
        SetStatus(StatusPicture::AwaitingRedirect);
        break;
    case msg_ConnectTo:
        // At most 255 bytes of the address are used: a size of 300 passes 255, a size of 20 passes
        // 20.
        m_connections->ConnectToHost(static_cast<const char*>(data), std::min<uint32_t>(size, 255));
        break;
    default:
        CApplication::Message(object, type, data, size);
        break;
    }
}
