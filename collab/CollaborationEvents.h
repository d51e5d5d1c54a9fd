#pragma once

#include "collab/PictureDescription.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct LinkRecord;

// What the collaboration layer asks of the rest of the program: the local user's name, the
// canvas, the chat, the status shown in the tool bar, alerts and sounds.
class CollaborationEvents
{
public:
    virtual ~CollaborationEvents() = default;

    // The local user's name as a counted string.
    virtual const unsigned char* LocalUserName() const = 0;
    virtual void PlaySound(int number) = 0;
    virtual void ShowAlert(int number) = 0;
    // Alert 170: the local user may not do that; the action is one of the refusal phrases.
    virtual void ShowPrivilegeRefusal(const char* action) = 0;
    // One of the StatusPicture numbers.
    virtual void SetStatus(int status) = 0;
    // Decodes and applies a drawing message (types 0 to 11, 20, 22) from that user. Returns how
    // many bytes of the payload the decoder read, which is all a relay passes on; none when
    // the payload is malformed, and then nothing was drawn.
    virtual std::optional<uint32_t> ApplyDrawingMessage(uint32_t sender, uint16_t type,
                                                        const uint8_t* payload,
                                                        uint32_t length) = 0;
    // Adds a formatted line to the end of the conversation (the chat sound is already played).
    virtual void AppendChatLine(const char* line, uint32_t length) = 0;
    virtual void ClearChat() = 0;
    // A newcomer starts with a white board.
    virtual void EraseBoardForJoining() = 0;
    // A pasted picture whose pixels are about to arrive; false when the canvas refuses it.
    virtual bool BeginIncomingPicture(uint32_t transferId, const PictureDescription& picture) = 0;
    // Pixels of that picture, in order; the canvas draws it once the last byte is in.
    virtual void AddPictureData(uint32_t transferId, const uint8_t* bytes, uint32_t length) = 0;
    // The picture will not be completed: what the canvas holds for it goes.
    virtual void AbandonIncomingPicture(uint32_t transferId) = 0;
    // The whole board as a depth-32 picture: its description, and its pixels in pixels.
    virtual PictureDescription BoardPicture(std::vector<uint8_t>& pixels) = 0;

    // A newcomer wants to join while this copy is a guest: ask the user whether to send it on
    // to the host (the answer goes to Redirects::AnswerNewcomer).
    virtual void AskAboutNewcomer(LinkRecord* link, const std::string& name) = 0;
    // The link is going: any question about it is withdrawn.
    virtual void LinkGoing(LinkRecord* link) = 0;
    // The copy this one connected to sends it on to its host: ask the user whether to follow.
    virtual void AskAboutRedirect(const std::string& redirectingName,
                                  const std::string& hostAddress) = 0;
};
