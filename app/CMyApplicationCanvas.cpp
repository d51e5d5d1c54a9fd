#include "app/CMyApplication.h"

#include "collab/WireProtocol.h"
#include "framework/data/SError.h"
#include "framework/graphics/UFontRecord.h"
#include "framework/window/UApplication.h"
#include "framework/window/UClipboard.h"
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
    if (op.code == MessageType::PastedImage) {
        SharePastedPicture(op.data.selection.destination, extra, extraLength);
        return;
    }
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

// A picture placed on the board here travels as depth-32 rows, as the canvas holds it.
void CMyApplication::SharePastedPicture(const Rect& destination, const uint8_t* pixels,
                                        uint32_t length)
{
    PictureDescription description;
    description.left = destination.left;
    description.top = destination.top;
    description.right = destination.right;
    description.bottom = destination.bottom;
    description.depth = 32;
    description.rowBytes = uint32_t(destination.right - destination.left) * 4;
    if (!description.IsWithinLimits() || description.ExpectedBytes() != length)
        return;
    m_connections->Pictures().Share(description, std::vector<uint8_t>(pixels, pixels + length));
}

// A paste that is refused shows an alert, which waits in its own loop for the user's answer.
void CMyApplication::PasteImageFile(const std::vector<uint8_t>& png)
{
    if (!UClipboard::SetClipboardPng(png.data(), png.size()))
        ThrowMissingObject();
    UApplication::PostMessage(0, nullptr, 0, 0, PasteClipboard, this, nullptr);
}

void CMyApplication::PasteClipboard(void* context, void*, uint32_t, const void*, uint32_t)
{
    static_cast<CMyApplication*>(context)->m_windows->BoardWindows().Canvas().PasteFromClipboard();
}
