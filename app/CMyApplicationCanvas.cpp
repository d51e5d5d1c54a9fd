#include "app/CMyApplication.h"

#include "collab/WireProtocol.h"
#include "framework/graphics/UFontRecord.h"
#include "shared/SharedNumbers.h"
#include "whiteboard/DrawOpCodec.h"

void CMyApplication::OperationDone(void* context, const DrawOp& op, const uint8_t* extra,
                                   uint32_t extraLength)
{
    static_cast<CMyApplication*>(context)->SendDrawOp(op, extra, extraLength);
}

// A finished operation goes to the group as a drawing message, and the local user's entry
// takes its colour.
void CMyApplication::SendDrawOp(const DrawOp& op, const uint8_t* extra, uint32_t extraLength)
{
    // The eyedropper sends nothing but still marks the local user's entry.
    if (auto colour = DrawOpCodec::SenderMark(op))
        m_connections->Connections().SetEntryColour(0, *colour);
    DrawOpCodec::Payload payload;
    if (op.code == tool_Text) {
        // The font is the text options' at the moment of sending.
        FontDescription font;
        m_windows->BoardWindows().DescribeTextFont(font);
        DrawOpCodec::EncodeText(op, DrawOpCodec::MessageFont(font), extra, extraLength, payload);
    } else if (!DrawOpCodec::Encode(op, payload)) {
        return;
    }
    std::vector<uint8_t> message;
    wire::AppendMessage(message, 1, uint16_t(op.code), payload.bytes, uint16_t(payload.length));
    m_connections->SendToGroup(message.data(), uint32_t(message.size()), Privilege::ViewWhiteboard);
}
