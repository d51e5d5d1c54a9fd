/*
 * Runs the client side of a SOCKS 5 connection without touching the network itself. Start gives
 * the opening bytes; the caller then feeds received bytes to Take and sends whatever it puts in
 * out, until the outcome is Connected or Failed. Take gathers a reply of known length,
 * ReplyComplete acts on it for the current step, and Expect sets the next step and length. The
 * login step occurs only if the proxy picks it.
 */
#include "framework/transport/SocksHandshake.h"

#include "framework/data/SError.h"

#include <algorithm>

namespace {

constexpr uint8_t socksVersion = 5;
constexpr uint8_t loginVersion = 1;
constexpr uint8_t method_None = 0;
constexpr uint8_t method_Login = 2;
constexpr uint8_t method_Refused = 0xFF;
constexpr uint8_t command_Connect = 1;
constexpr uint8_t address_Ipv4 = 1;
constexpr uint8_t address_Name = 3;
constexpr uint8_t address_Ipv6 = 4;
constexpr uint8_t reply_Succeeded = 0;
constexpr uint8_t lastKnownReply = 8;

void AppendCounted(std::vector<uint8_t>& out, const std::string& text)
{
    // The length goes out as a single byte, so longer text is cut to 255.
    size_t length = std::min<size_t>(text.size(), 255);
    out.push_back(uint8_t(length));
    out.insert(out.end(), text.begin(), text.begin() + long(length));
}

} // namespace

SocksHandshake::SocksHandshake(const ResolvedAddress& destination, std::string user,
                               std::string password)
    : m_destination(destination), m_user(std::move(user)), m_password(std::move(password))
{
}

std::vector<uint8_t> SocksHandshake::Start() const
{
    // Without a user name, login is not offered, and ReplyComplete treats a proxy that picks it as
    // not speaking SOCKS.
    if (m_user.empty())
        return {socksVersion, 1, method_None};
    return {socksVersion, 2, method_None, method_Login};
}

SocksHandshake::Outcome SocksHandshake::Take(const uint8_t* bytes, size_t count,
                                             std::vector<uint8_t>& out)
{
    // Takes no more than the current reply needs, so bytes beyond it are not mixed in.
    count = std::min(count, BytesWanted());
    m_reply.insert(m_reply.end(), bytes, bytes + count);
    if (BytesWanted())
        return Outcome::Continue;
    return ReplyComplete(out);
}

SocksHandshake::Outcome SocksHandshake::ReplyComplete(std::vector<uint8_t>& out)
{
    switch (m_step) {
    case Step::MethodChoice:
        if (m_reply[0] != socksVersion)
            return Fail(platformCode_FirewallNotSocks);
        if (m_reply[1] == method_None) {
            Request(out);
        } else if (m_reply[1] == method_Login && !m_user.empty()) {
            out.push_back(loginVersion);
            AppendCounted(out, m_user);
            AppendCounted(out, m_password);
            Expect(Step::Login, 2);
        } else {
            return Fail(m_reply[1] == method_Refused ? platformCode_FirewallWantsLogin
                                                     : platformCode_FirewallNotSocks);
        }
        return Outcome::Continue;
    case Step::Login:
        if (m_reply[1] != 0)
            return Fail(platformCode_FirewallLoginRefused);
        Request(out);
        return Outcome::Continue;
    case Step::ReplyHead: {
        if (m_reply[0] != socksVersion)
            return Fail(platformCode_FirewallNotSocks);
        uint8_t reply = m_reply[1];
        // Codes 1 to 8 are added to platformCode_FirewallReply as they are and a larger one counts
        // as 1, so 5 adds 5 and 9 adds 1.
        if (reply != reply_Succeeded)
            return Fail(platformCode_FirewallReply + (reply <= lastKnownReply ? reply : 1));
        // The head holds the first byte of the bound address; the rest and the port follow.
        size_t rest = m_reply[3] == address_Ipv4   ? 3 + 2
                      : m_reply[3] == address_Ipv6 ? 15 + 2
                      : m_reply[3] == address_Name ? size_t(m_reply[4]) + 2
                                                   : 0;
        // Zero marks an unknown address kind, since a known one leaves at least the 2 port bytes.
        // A name of length 9 gives 11.
        if (!rest)
            return Fail(platformCode_FirewallNotSocks);
        Expect(Step::ReplyAddress, rest);
        return Outcome::Continue;
    }
    // The bound address is read only to get it off the stream; its value is not used.
    case Step::ReplyAddress:
        return Outcome::Connected;
    }
    return Fail(platformCode_FirewallNotSocks);
}

void SocksHandshake::Request(std::vector<uint8_t>& out)
{
    out.insert(out.end(), {socksVersion, command_Connect, 0});
    if (m_destination.kind == ResolvedAddress::Kind::Numeric) {
        out.push_back(address_Ipv4);
        const uint8_t* octets = m_destination.endpoint.address.octets;
        out.insert(out.end(), octets, octets + 4);
    } else {
        out.push_back(address_Name);
        AppendCounted(out, m_destination.hostName);
    }
    uint16_t port = m_destination.endpoint.port;
    out.insert(out.end(), {uint8_t(port >> 8), uint8_t(port)});
    // Four head bytes and the first address byte, which for a name is its length.
    Expect(Step::ReplyHead, 5);
}

// Clears m_reply, so callers read what they need from it first.
void SocksHandshake::Expect(Step step, size_t bytes)
{
    m_step = step;
    m_wanted = bytes;
    m_reply.clear();
}

SocksHandshake::Outcome SocksHandshake::Fail(int32_t code)
{
    m_failure = code;
    return Outcome::Failed;
}
