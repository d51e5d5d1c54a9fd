#include "app/CMyApplication.h"

#include "framework/transport/UTransport.h"
#include "framework/window/Alert.h"
#include "framework/window/UApplication.h"
#include "whiteboard/DrawOpApply.h"
#include "whiteboard/DrawOpCodec.h"

#include <algorithm>
#include <cstring>

namespace {

const unsigned char s_unnamed[] = "\x09(unnamed)";
constexpr int alert_CannotListen = 151;

} // namespace

CMyApplication::CMyApplication()
{
    std::memcpy(m_userName, s_unnamed, sizeof s_unnamed);
    m_board = std::make_unique<WhiteboardImage>();
    m_connections = std::make_unique<ConnectionManager>(static_cast<CollaborationEvents&>(*this),
                                                        ApplicationMessageProc,
                                                        static_cast<CApplication*>(this));
}

CMyApplication::~CMyApplication() = default;

void CMyApplication::Initialize()
{
    OpenListener();
}

void CMyApplication::OpenListener()
{
    try {
        m_connections->OpenListener();
        m_localAddressText = m_connections->LocalAddressText();
    } catch (const SError&) {
        m_connections->CloseListener();
        ShowAlert(alert_CannotListen);
    }
}

void CMyApplication::UserQuit()
{
    m_connections->Disconnect();
    m_connections->CloseListener();
    Quit();
}

void CMyApplication::Hit(CWindow*, const HitRecord&)
{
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
        SetStatus(703);
        break;
    case msg_ConnectTo:
        m_connections->ConnectToHost(static_cast<const char*>(data), std::min<uint32_t>(size, 255));
        break;
    default:
        CApplication::Message(object, type, data, size);
        break;
    }
}

void CMyApplication::PlaySound(int number)
{
    if (m_playSounds)
        UApplication::PlaySound(number);
}

void CMyApplication::ShowAlert(int number)
{
    m_shownAlerts.push_back(number);
    Alert(number);
}

void CMyApplication::SetStatus(int status)
{
    m_status = status;
}

bool CMyApplication::ApplyDrawingMessage(uint32_t sender, uint16_t type, const uint8_t* payload,
                                         uint32_t length)
{
    auto op = std::make_unique<ReceivedOp>();
    switch (DrawOpCodec::Decode(type, payload, length, *op)) {
    case DrawOpCodec::DecodeResult::Malformed:
        return false;
    case DrawOpCodec::DecodeResult::NotDrawing:
        return true;
    case DrawOpCodec::DecodeResult::Decoded:
        break;
    }
    DrawOpApply::Apply(*m_board, *op);
    if (auto colour = DrawOpCodec::AuthorMark(*op))
        m_connections->Connections().SetEntryColour(sender, *colour);
    return true;
}

void CMyApplication::AppendChatLine(const char* line, uint32_t length)
{
    m_conversation.append(line, length);
}

void CMyApplication::ClearChat()
{
    m_conversation.clear();
}

void CMyApplication::EraseBoardForJoining()
{
    DrawOpApply::ApplyErase(*m_board);
}
