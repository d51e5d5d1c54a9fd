#pragma once

#include "collab/CollaborationEvents.h"
#include "whiteboard/DrawOpCodec.h"

#include <memory>

namespace fuzz {

// The program's side of the connection manager as far as a fuzz target needs it: drawing
// messages are decoded (as the program does before drawing them), everything else is ignored.
class DecodingEvents : public CollaborationEvents
{
public:
    const unsigned char* LocalUserName() const override
    {
        return reinterpret_cast<const unsigned char*>("\x04Host");
    }
    void PlaySound(int) override {}
    void ShowAlert(int) override {}
    void ShowPrivilegeRefusal(const char*) override {}
    void SetStatus(int) override {}
    std::optional<uint32_t> ApplyDrawingMessage(uint32_t, uint16_t type, const uint8_t* payload,
                                                uint32_t length) override
    {
        switch (DrawOpCodec::Decode(type, payload, length, *m_op)) {
        case DrawOpCodec::DecodeResult::Malformed:
            return std::nullopt;
        case DrawOpCodec::DecodeResult::NotDrawing:
            return 0;
        default:
            return m_op->payloadLength;
        }
    }
    void AppendChatLine(const char*, uint32_t) override {}
    void ClearChat() override {}
    void EraseBoardForJoining() override {}

private:
    std::unique_ptr<ReceivedOp> m_op = std::make_unique<ReceivedOp>();
};

} // namespace fuzz
