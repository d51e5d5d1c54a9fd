/*
 * Turns the byte streams of the host link and the accepted links into greetings, headers and
 * payloads, and moves a link's state on when such a unit is whole. A unit that arrives in pieces
 * stays in the link's buffer together with its count, so a later call resumes where this one
 * stopped. A header fixes the type and length of the payload that follows, and the finished
 * payload goes to the message handlers. Handlers can end the very link being read, so the loops
 * check that it still exists before they touch it again.
 */
#include "collab/ConnectionManager.h"

#include "collab/WireProtocol.h"
#include "framework/data/SError.h"
#include "framework/transport/UTransport.h"

#include <algorithm>
#include <new>

namespace {

enum class Unit
{
    Complete,
    Incomplete,
    Stalled
};

// Reads at most what is still missing of a unit of `size` bytes, and no more than the
// transport holds. The count returns to 0 when the unit is complete.
Unit ReceiveUnit(Transport* transport, uint8_t* unit, uint32_t size, uint32_t& count)
{
    // With size 8, count 3 and 10 bytes waiting, wanted is 5, so the next unit's bytes stay in the
    // transport. With only 2 waiting, count becomes 5 and the unit is Incomplete.
    if (count < size) {
        uint32_t wanted = std::min(size - count, UTransport::BytesAvailable(transport));
        uint32_t got = wanted ? UTransport::Receive(transport, unit + count, wanted) : 0;
        // Nothing arrived although the unit lacks bytes. Callers leave their loop on Stalled,
        // where Incomplete lets them try again.
        if (got == 0)
            return Unit::Stalled;
        count += got;
    }
    if (count < size)
        return Unit::Incomplete;
    // Header and payload share one count, so it must be 0 before the next unit begins.
    count = 0;
    return Unit::Complete;
}

void DiscardWaitingBytes(Transport* transport)
{
    uint32_t length = 0;
    UTransport::FreeReceivedData(UTransport::ReceiveAvailable(transport, &length));
}

// Only ever grows, so the buffer can be longer than the current message; the message length is
// kept separately. Growing can move the storage, so take data() afresh afterwards.
void GrowToFit(std::vector<uint8_t>& buffer, uint32_t length)
{
    if (buffer.size() >= length)
        return;
    try {
        buffer.resize(length);
        buffer.shrink_to_fit();
    } catch (const std::bad_alloc&) {
        ThrowOutOfMemory();
    }
}

} // namespace

void ConnectionManager::ReceiveOnHostLink()
{
    // Tested anew for each unit, because a step below may disconnect or clear the link.
    while (!m_notGuest && m_hostLink && UTransport::BytesAvailable(m_hostLink) > 0) {
        switch (m_hostLinkState) {
        case AwaitingHostGreeting: {
            Unit unit =
                ReceiveUnit(m_hostLink, m_hostHeader, wire::greetingSize, m_hostHeaderCount);
            if (unit == Unit::Stalled)
                return;
            if (unit == Unit::Complete) {
                if (!wire::IsGreeting(m_hostHeader, wire::mainGreeting)) {
                    Disconnect();
                    return;
                }
                // Set before joining, so that the state already expects a header whatever the join
                // does.
                m_hostLinkState = AwaitingHostHeader;
                JoinAsGuest();
            }
            break;
        }
        case AwaitingHostHeader: {
            Unit unit = ReceiveUnit(m_hostLink, m_hostHeader, wire::headerSize, m_hostHeaderCount);
            if (unit == Unit::Stalled)
                return;
            if (unit == Unit::Complete) {
                wire::Header header = wire::DecodeHeader(m_hostHeader);
                m_hostMessageSender = header.userId;
                m_hostMessageType = header.type;
                m_hostMessageLength = header.length;
                // The payload state writes straight into this buffer, so it must fit before the
                // state changes. The length field has 16 bits, which limits the growth to 65535
                // bytes.
                GrowToFit(m_hostBuffer, header.length);
                // A message with an empty payload is complete already, and a guest ignores it.
                m_hostLinkState = header.length ? AwaitingHostPayload : AwaitingHostHeader;
            }
            break;
        }
        case AwaitingHostPayload: {
            Unit unit = ReceiveUnit(m_hostLink, m_hostBuffer.data(), m_hostMessageLength,
                                    m_hostHeaderCount);
            if (unit == Unit::Stalled)
                return;
            if (unit == Unit::Complete) {
                // The next unit is a header whatever the handler does, and nothing has to be
                // written to the link's state after it returns.
                m_hostLinkState = AwaitingHostHeader;
                if (!HandleMessage(m_hostMessageSender, m_hostMessageType, m_hostBuffer.data(),
                                   m_hostMessageLength)) {
                    Disconnect();
                    return;
                }
            }
            break;
        }
        default:
            DiscardWaitingBytes(m_hostLink);
            break;
        }
    }
}

void ConnectionManager::ReceiveOnLinks()
{
    // A link dropped on the way is skipped; the loop goes on with those that follow it.
    std::vector<LinkRecord*> links;
    // Reading can remove entries from m_links, which would upset a loop running over it directly,
    // so the pointers are copied first.
    for (auto& link : m_links)
        links.push_back(link.get());
    for (LinkRecord* link : links) {
        // Must come before any use of the pointer, since handling an earlier link may have removed
        // this one.
        if (!IsLinked(link))
            continue;
        try {
            ReceiveOnLink(link);
        } catch (...) {
            // What went wrong belongs to the link whose bytes were being handled.
            DropLink(link);
            // Thrown on after the drop, so the links that follow are not read in this call.
            throw;
        }
    }
}

void ConnectionManager::ReceiveOnLink(LinkRecord* link)
{
    // IsLinked stands first so that the transport of a link that has gone is never looked up.
    while (IsLinked(link) && UTransport::BytesAvailable(link->transport) > 0) {
        Unit unit;
        switch (link->state) {
        case LinkRecord::HostAwaitingGreeting:
        case LinkRecord::NewcomerAwaitingGreeting:
            unit = ReceiveUnit(link->transport, link->header, wire::greetingSize, link->received);
            // Leaves the switch only; the check below it ends the loop if the unit stalled,
            // otherwise the loop gathers more.
            if (unit != Unit::Complete)
                break;
            if (wire::IsGreeting(link->header, wire::mainGreeting)) {
                if (link->state == LinkRecord::HostAwaitingGreeting) {
                    link->state = LinkRecord::GuestAwaitingFirstHeader;
                    JoinAsHost(link);
                } else {
                    link->state = LinkRecord::NewcomerAwaitingHeader;
                }
            } else if (link->state == LinkRecord::HostAwaitingGreeting &&
                       wire::IsGreeting(link->header, wire::sideGreeting)) {
                link->state = LinkRecord::SideAwaitingTicketHeader;
                // A side connection is answered with the same 8 greeting bytes it sent.
                Send(link->transport,
                     std::vector<uint8_t>(wire::sideGreeting,
                                          wire::sideGreeting + wire::greetingSize));
            } else {
                // Reached by an unknown greeting, and also by a side greeting from a newcomer, for
                // whom only the main one counts.
                DropLink(link);
                return;
            }
            break;
        case LinkRecord::NewcomerAwaitingHeader:
        case LinkRecord::GuestAwaitingFirstHeader:
        case LinkRecord::GuestAwaitingHeader:
        case LinkRecord::SideAwaitingTicketHeader:
            unit = ReceiveUnit(link->transport, link->header, wire::headerSize, link->received);
            if (unit == Unit::Complete && !FinishLinkHeader(link))
                return;
            break;
        case LinkRecord::NewcomerAwaitingName:
        case LinkRecord::GuestAwaitingFirstName:
        case LinkRecord::GuestAwaitingPayload:
            // The length is above 0 here, because FinishLinkHeader finishes empty payloads itself.
            unit = ReceiveUnit(link->transport, link->buffer.data(), link->messageLength,
                               link->received);
            if (unit == Unit::Complete)
                FinishLinkPayload(link);
            break;
        default:
            // Newcomers waiting for a redirect decision, and side connections, are read and
            // their bytes discarded.
            DiscardWaitingBytes(link->transport);
            // Lets the loop go on until nothing more is waiting.
            unit = Unit::Complete;
            break;
        }
        if (unit == Unit::Stalled)
            return;
    }
}

// Returns false when the header ended the link.
bool ConnectionManager::FinishLinkHeader(LinkRecord* link)
{
    wire::Header header = wire::DecodeHeader(link->header);
    // Zero means that any type will do, as for a guest whose name has already arrived.
    uint16_t required = 0;
    switch (link->state) {
    case LinkRecord::NewcomerAwaitingHeader:
    case LinkRecord::GuestAwaitingFirstHeader:
        required = MessageType::UserName;
        break;
    case LinkRecord::SideAwaitingTicketHeader:
        required = MessageType::SideTicket;
        break;
    default:
        break;
    }
    if (required && header.type != required) {
        DropLink(link);
        return false;
    }
    link->messageType = header.type;
    link->messageLength = header.length;
    GrowToFit(link->buffer, header.length);
    switch (link->state) {
    case LinkRecord::NewcomerAwaitingHeader:
        link->state = LinkRecord::NewcomerAwaitingName;
        break;
    case LinkRecord::GuestAwaitingFirstHeader:
        link->state = LinkRecord::GuestAwaitingFirstName;
        break;
    case LinkRecord::GuestAwaitingHeader:
        link->state = LinkRecord::GuestAwaitingPayload;
        break;
    default:
        // Only SideAwaitingTicketHeader gets here, as the caller passes on no other states than
        // the four header ones.
        link->state = LinkRecord::SideAwaitingTicket;
        break;
    }
    // The reading loop runs only while bytes are waiting, so a message without a payload has to be
    // finished now or it would sit until the next one arrived.
    if (header.length == 0 && link->state != LinkRecord::SideAwaitingTicket)
        FinishLinkPayload(link);
    // Finishing an empty payload may have dropped the link.
    return IsLinked(link);
}

void ConnectionManager::FinishLinkPayload(LinkRecord* link)
{
    switch (link->state) {
    case LinkRecord::NewcomerAwaitingName:
        // Skips the two bytes before the name and keeps at most 255. A length of 7 gives 5
        // characters from offset 2, a length of 1 gives an empty name, and 300 gives 255
        // characters.
        link->userName.assign(
            reinterpret_cast<const char*>(link->buffer.data()) +
                std::min<uint32_t>(2, link->messageLength),
            std::min<uint32_t>(255, link->messageLength > 2 ? link->messageLength - 2 : 0));
        // Set before the policy is asked, since that may drop the link.
        link->state = LinkRecord::NewcomerAwaitingDecision;
        m_redirects.NewcomerNamed(link);
        break;
    case LinkRecord::GuestAwaitingFirstName:
        link->state = LinkRecord::GuestAwaitingHeader;
        // The first name is handed on as a Join, not under the type it came with, so the handler
        // can tell an arrival from a later change of name.
        HandleGuestMessage(link, MessageType::Join, link->buffer.data(), link->messageLength);
        break;
    case LinkRecord::GuestAwaitingPayload:
        link->state = LinkRecord::GuestAwaitingHeader;
        HandleGuestMessage(link, link->messageType, link->buffer.data(), link->messageLength);
        break;
    default:
        break;
    }
}
