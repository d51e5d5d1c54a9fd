#pragma once

#include "collab/CollaborationEvents.h"
#include "whiteboard/DrawOpCodec.h"
#include "whiteboard/IncomingPictures.h"
#include "whiteboard/WhiteboardImage.h"

#include <memory>
#include <string>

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
    // Pictures are collected as the canvas collects them, so their limits are exercised too.
    bool BeginIncomingPicture(uint32_t transferId, const PictureDescription& picture) override
    {
        return m_pictures.Begin(transferId,
                                {{picture.left, picture.top, picture.right, picture.bottom},
                                 picture.depth,
                                 picture.rowBytes,
                                 picture.paletteEntries,
                                 picture.reserved,
                                 picture.palette.data()});
    }
    void AddPictureData(uint32_t transferId, const uint8_t* bytes, uint32_t length) override
    {
        m_pictures.Add(transferId, bytes, length, *m_board);
    }
    void AbandonIncomingPicture(uint32_t transferId) override { m_pictures.Abandon(transferId); }
    PictureDescription BoardPicture(std::vector<uint8_t>& pixels) override
    {
        PictureDescription board;
        board.right = 2;
        board.bottom = 2;
        board.rowBytes = 8;
        pixels.assign(16, 0xFF);
        return board;
    }
    // Questions about newcomers and redirects stay unanswered, as while a user looks away.
    void AskAboutNewcomer(LinkRecord*, const std::string&) override {}
    void LinkGoing(LinkRecord*) override {}
    void AskAboutRedirect(const std::string&, const std::string&) override {}

private:
    std::unique_ptr<ReceivedOp> m_op = std::make_unique<ReceivedOp>();
    std::unique_ptr<WhiteboardImage> m_board = std::make_unique<WhiteboardImage>();
    IncomingPictures m_pictures;
};

} // namespace fuzz
