// The drawing-operation decoder, followed by drawing what it decoded on a board, and the
// pasted-image announcement decoder. Input: the message type (16-bit big-endian), then the
// payload.
#include "framework/graphics/UGraphics.h"
#include "framework/window/UApplication.h"
#include "shared/SharedNumbers.h"
#include "whiteboard/DrawOpApply.h"
#include "whiteboard/DrawOpCodec.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 2 + 65535)
        return -1;
    static WhiteboardImage* board = new WhiteboardImage;
    static auto* op = new ReceivedOp;
    static auto* announcement = new PastedImageAnnouncement;
    uint16_t type = uint16_t(data[0] << 8 | data[1]);
    const uint8_t* payload = data + 2;
    auto length = uint32_t(size - 2);
    if (type == MessageType::PastedImage) {
        DrawOpCodec::DecodePastedImage(payload, length, *announcement);
        return 0;
    }
    if (DrawOpCodec::Decode(type, payload, length, *op) == DrawOpCodec::DecodeResult::Decoded)
        DrawOpApply::Apply(*board, *op);
    return 0;
}
