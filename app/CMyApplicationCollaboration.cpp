#include "app/CMyApplication.h"

#include "framework/dialogs/Alert.h"
#include "framework/window/UApplication.h"
#include "whiteboard/DrawOpCodec.h"

#include <memory>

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

std::optional<uint32_t> CMyApplication::ApplyDrawingMessage(uint32_t sender, uint16_t type,
                                                            const uint8_t* payload, uint32_t length)
{
    auto op = std::make_unique<ReceivedOp>();
    switch (DrawOpCodec::Decode(type, payload, length, *op)) {
    case DrawOpCodec::DecodeResult::Malformed:
        return std::nullopt;
    case DrawOpCodec::DecodeResult::NotDrawing:
        return 0;
    case DrawOpCodec::DecodeResult::Decoded:
        break;
    }
    m_whiteboardWindows->Canvas().ApplyReceived(*op);
    if (auto colour = DrawOpCodec::AuthorMark(*op))
        m_connections->Connections().SetEntryColour(sender, *colour);
    return op->payloadLength;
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
    m_whiteboardWindows->Canvas().ApplyErase();
}
