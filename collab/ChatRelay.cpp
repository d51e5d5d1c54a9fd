#include "collab/Chat.h"
#include "collab/ConnectionManager.h"
#include "collab/ControlCharacters.h"
#include "collab/MessageHandler.h"
#include "collab/PrivilegeRefusals.h"
#include "collab/WireProtocol.h"
#include "shared/SharedNumbers.h"

#include <algorithm>

namespace {

constexpr int sound_ChatLine = 136;

} // namespace

bool ConnectionManager::SendChatText(const char* text, uint32_t length)
{
    if (length == 0)
        return false;
    if (!(m_connections.OwnPrivileges() & Privilege::Chat)) {
        m_events.ShowPrivilegeRefusal(PrivilegeRefusal::Chat);
        return false;
    }
    std::string cleaned =
        WithControlCharactersAsSpaces(text, std::min(length, maximumChatTextLength));
    std::string line =
        FormatChatLine(m_events.LocalUserName(), cleaned.data(), uint32_t(cleaned.size()));
    m_events.PlaySound(sound_ChatLine);
    m_events.AppendChatLine(line.data(), uint32_t(line.size()));
    // A host sends the line as everyone shows it; a guest sends its text for the host to format.
    const std::string& sent = m_notGuest ? line : cleaned;
    std::vector<uint8_t> message;
    wire::AppendTextMessage(message, 1, MessageType::Chat, sent.data(), uint32_t(sent.size()));
    SendToGroup(message.data(), uint32_t(message.size()), Privilege::ViewWhiteboard);
    return true;
}

// A line from the host: shown as it came, cut to the longest line a host can format.
bool MessageHandler::ShowChatLine(uint32_t, const Message& message)
{
    m_events.PlaySound(sound_ChatLine);
    m_events.AppendChatLine(reinterpret_cast<const char*>(message.payload) + 2,
                            std::min(message.length - 2, maximumChatLineLength));
    return true;
}

void MessageHandler::RelayChat(LinkRecord& link, const Message& message)
{
    // An empty text would make a line too short for every receiving guest, which would then
    // leave the group; the sender's own program never sends one.
    if (message.length <= 2)
        return;
    std::string text =
        WithControlCharactersAsSpaces(reinterpret_cast<const char*>(message.payload) + 2,
                                      std::min(message.length - 2, maximumChatTextLength));
    unsigned char name[256];
    name[0] = uint8_t(std::min<size_t>(link.userName.size(), 255));
    std::copy(link.userName.begin(), link.userName.begin() + name[0], name + 1);
    std::string line = FormatChatLine(name, text.data(), uint32_t(text.size()));
    std::vector<uint8_t> relayed;
    wire::AppendTextMessage(relayed, link.userId, MessageType::Chat, line.data(),
                            uint32_t(line.size()));
    HandleMessage(link.userId, {MessageType::Chat, relayed.data() + wire::headerSize,
                                uint32_t(relayed.size() - wire::headerSize)});
    m_manager.RelayToGuests(link.userId, relayed.data(), uint32_t(relayed.size()),
                            Privilege::ViewChat);
}
