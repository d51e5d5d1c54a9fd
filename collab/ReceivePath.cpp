/*
 * Runs bounded passes over the host link and the accepted links. Receive peeks at the transport,
 * lets the frame reader cut the bytes into units and hands them to a step function, which advances
 * the connection's state and passes payloads to the message handler, the picture transfers or the
 * redirects. The state and the frame reader must agree: where a state takes no more messages, the
 * reader is switched to raw bytes. A step can destroy its own connection, so survival is judged by
 * a generation or serial number and not through the link itself.
 */
#include "collab/ReceivePath.h"

#include "collab/ConnectionManager.h"
#include "collab/LinkRecord.h"
#include "collab/MessageHandler.h"
#include "collab/WireProtocol.h"
#include "framework/transport/UTransport.h"
#include "framework/window/UApplication.h"

#include <algorithm>

namespace {

// A link's next state after a header, and the type that header must have (0: any).
struct HeaderStep
{
    uint32_t state;
    uint16_t requiredType;
    uint32_t next;
};

// LinkHeader looks up the link's state here. A new state that awaits a header needs a row, or its
// header switches the reader to raw bytes.
constexpr HeaderStep headerSteps[] = {
    {LinkRecord::NewcomerAwaitingHeader, MessageType::UserName, LinkRecord::NewcomerAwaitingName},
    {LinkRecord::GuestAwaitingFirstHeader, MessageType::UserName,
     LinkRecord::GuestAwaitingFirstName},
    {LinkRecord::GuestAwaitingHeader, 0, LinkRecord::GuestAwaitingPayload},
    {LinkRecord::SideAwaitingTicketHeader, MessageType::SideTicket, LinkRecord::SideAwaitingTicket},
};

} // namespace

ReceivePath::ReceivePath(ConnectionManager& manager, MessageHandler& messages)
    : m_manager(manager), m_messages(messages)
{
}

void ReceivePath::StartHostLink()
{
    ++m_hostLinkGeneration;
    m_hostLinkState = NoHostLink;
    // Drops whatever part of a unit the previous link left in the reader.
    m_hostFrames.ExpectGreeting();
}

void ReceivePath::HostLinkConnected()
{
    // The generation stays as it is, because this is still the link that StartHostLink began.
    m_hostLinkState = AwaitingHostGreeting;
    m_hostFrames.ExpectGreeting();
}

void ReceivePath::EndHostLink()
{
    ++m_hostLinkGeneration;
    m_hostLinkState = NoHostLink;
}

// Next shortens the received view as it takes bytes, so the difference from what was offered is
// what gets consumed: 100 offered and 30 left means 70 taken. The pass stops at either limit or
// when the transport has nothing more to show.
template <typename Step>
ReceivePath::PassUse ReceivePath::Receive(Transport* transport, FrameReader& frames,
                                          uint32_t messages, uint32_t bytes, Step step)
{
    PassUse use;
    // When the bytes read ahead run out within the limits, more may wait in the network: the
    // next peek reads them, and re-arms the notice that a throttled link let pass.
    for (;;) {
        ReceivedBytes received;
        // The subtraction cannot wrap, since no peek is allowed more than the rest of the byte
        // limit.
        received.length =
            std::min(UTransport::PeekReceived(transport, &received.data), bytes - use.bytes);
        if (received.length == 0)
            return use;
        uint32_t offered = received.length;
        FrameUnit unit;
        // The limit is tested first, so no unit is taken from the reader that could not be handed
        // on.
        while (use.messages < messages && frames.Next(received, unit)) {
            // Greetings, headers and raw bytes are not counted as messages, though their bytes
            // count.
            if (unit.kind == FrameUnit::Kind::Payload)
                ++use.messages;
            if (!step(unit)) {
                use.ended = true;
                // Returns before consuming, because the transport may have gone with its
                // connection. The byte count then lacks this round.
                return use;
            }
        }
        uint32_t taken = offered - received.length;
        use.bytes += taken;
        UTransport::ConsumeReceived(transport, taken);
        // Goes round again only if everything offered was taken and both limits have room left.
        if (received.length || use.messages >= messages || use.bytes >= bytes)
            return use;
    }
}

void ReceivePath::ReceiveOnHostLink()
{
    // The host link has no byte limit, only the message limit of a pass.
    Receive(m_manager.HostLink(), m_hostFrames, messagesPerPass, UINT32_MAX,
            [this](const FrameUnit& unit) {
                // Copied before the step, which may end this link and even start another; in both
                // cases the pass must stop.
                uint64_t generation = m_hostLinkGeneration;
                HostLinkStep(unit);
                return generation == m_hostLinkGeneration;
            });
}

void ReceivePath::HostLinkStep(const FrameUnit& unit)
{
    switch (m_hostLinkState) {
    case AwaitingHostGreeting:
        if (!wire::IsGreeting(unit.data, wire::mainGreeting)) {
            m_manager.Disconnect();
            return;
        }
        // Moves on before joining, so that the state is right for whatever the join sets off.
        m_hostLinkState = AwaitingHostHeader;
        m_messages.JoinAsGuest();
        return;
    case AwaitingHostHeader:
        m_hostLinkState = AwaitingHostPayload;
        return;
    case AwaitingHostPayload:
        m_hostLinkState = AwaitingHostHeader;
        // A guest ignores a message with an empty payload.
        if (unit.length && !m_messages.HandleMessage(unit.header.userId,
                                                     {unit.header.type, unit.data, unit.length}))
            m_manager.Disconnect();
        return;
    default:
        // No unit is expected in this state, so what follows is taken as raw bytes and ignored.
        m_hostFrames.ExpectBytes();
        return;
    }
}

bool ReceivePath::ReceiveOnLink(LinkRecord& link)
{
    // Refilled before the test, otherwise a link that once ran dry would stay unread.
    link.budget.Refill(UApplication::GetTickCount());
    if (link.budget.Exhausted())
        return true;
    auto step = [this, &link](const FrameUnit& unit) {
        // Kept outside the link, because the link may no longer exist when the step returns.
        uint64_t serial = link.serial;
        LinkStep(link, unit);
        return m_manager.IsLinkAlive(serial);
    };
    PassUse use = Receive(link.transport, link.frames,
                          std::min(messagesPerPass, link.budget.MessageAllowance()),
                          link.budget.ByteAllowance(), step);
    // The budget lives in the link, so it must not be touched once the link has ended.
    if (!use.ended)
        link.budget.Spend(use.messages, use.bytes);
    return false;
}

void ReceivePath::LinkStep(LinkRecord& link, const FrameUnit& unit)
{
    switch (unit.kind) {
    case FrameUnit::Kind::Greeting:
        LinkGreeting(link, unit);
        break;
    case FrameUnit::Kind::Header:
        LinkHeader(link, unit);
        break;
    case FrameUnit::Kind::Payload:
        LinkPayload(link, unit);
        break;
    case FrameUnit::Kind::Bytes:
        // Raw bytes matter only to the two picture transfers; in other states they are dropped
        // here.
        if (link.state == LinkRecord::SideReceivingPicture)
            m_manager.Pictures().ReceivePixels(link, unit.data, unit.length);
        else if (link.state == LinkRecord::PasterSideGreeted && !link.uploading)
            m_manager.Downloads().ReceivePixels(link, unit.data, unit.length);
        break;
    }
}

void ReceivePath::LinkGreeting(LinkRecord& link, const FrameUnit& unit)
{
    // Tested before the greeting is examined, so a full group turns away main and side connections
    // alike.
    if (link.state == LinkRecord::HostAwaitingGreeting && m_manager.IsGroupFullFor(&link)) {
        // Greeted links only count now; this one found the group full.
        m_manager.ForgetLink(&link);
        return;
    }
    bool main = wire::IsGreeting(unit.data, wire::mainGreeting);
    if (link.state == LinkRecord::HostAwaitingGreeting && main) {
        link.state = LinkRecord::GuestAwaitingFirstHeader;
        m_messages.JoinAsHost(link);
    } else if (link.state == LinkRecord::HostAwaitingGreeting &&
               wire::IsGreeting(unit.data, wire::sideGreeting)) {
        link.state = LinkRecord::SideAwaitingTicketHeader;
        m_manager.RenumberSideLink(link);
        m_manager.Pictures().GreetSideLink(link);
    } else if (link.state == LinkRecord::PasterSideAwaitingGreeting &&
               wire::IsGreeting(unit.data, wire::sideGreeting)) {
        m_manager.Pictures().SideLinkGreeted(link);
    } else if (link.state == LinkRecord::NewcomerAwaitingGreeting && main) {
        link.state = LinkRecord::NewcomerAwaitingHeader;
    } else {
        // Covers unknown greetings and known ones that do not suit the state, such as a side
        // greeting from a newcomer.
        m_manager.DropLink(&link);
    }
}

void ReceivePath::LinkHeader(LinkRecord& link, const FrameUnit& unit)
{
    auto step = std::find_if(std::begin(headerSteps), std::end(headerSteps),
                             [&link](const HeaderStep& s) { return s.state == link.state; });
    if (step == std::end(headerSteps)) {
        // A state that receives nothing: its bytes are read and discarded.
        link.frames.ExpectBytes();
        return;
    }
    // Checked at the header, so a wrong first message ends the link before its payload is handled.
    if (step->requiredType && unit.header.type != step->requiredType) {
        m_manager.DropLink(&link);
        return;
    }
    link.state = step->next;
}

void ReceivePath::LinkPayload(LinkRecord& link, const FrameUnit& unit)
{
    switch (link.state) {
    case LinkRecord::NewcomerAwaitingName:
        // The name starts after two bytes and is cut to 255. A payload of 7 bytes gives 5
        // characters; one of 2 or fewer gives an empty name.
        link.userName.assign(reinterpret_cast<const char*>(unit.data) +
                                 std::min<uint32_t>(2, unit.length),
                             std::min<uint32_t>(255, unit.length > 2 ? unit.length - 2 : 0));
        link.state = LinkRecord::NewcomerAwaitingDecision;
        // From now on the newcomer's bytes arrive as raw bytes, which LinkStep ignores in this
        // state.
        link.frames.ExpectBytes();
        // Last: the policy may drop the link.
        m_manager.Redirections().NewcomerNamed(&link);
        break;
    case LinkRecord::GuestAwaitingFirstName:
        link.state = LinkRecord::GuestAwaitingHeader;
        // Passed on as a Join in place of the type received, which marks this name as an arrival.
        m_messages.HandleGuestMessage(link, {MessageType::Join, unit.data, unit.length});
        break;
    case LinkRecord::GuestAwaitingPayload:
        link.state = LinkRecord::GuestAwaitingHeader;
        m_messages.HandleGuestMessage(link, {unit.header.type, unit.data, unit.length});
        break;
    case LinkRecord::SideAwaitingTicket:
        m_manager.Pictures().PresentTicket(link, unit.data, unit.length);
        break;
    default:
        link.frames.ExpectBytes();
        break;
    }
}
