/*
 * Checks the client side of the SOCKS version 5 handshake, and the splitting of firewall
 * addresses, on plain byte arrays without a network. Start gives the greeting to send; Take is
 * then fed the firewall's replies, puts the next request in out and tells whether to continue, has
 * connected or has failed. BytesWanted limits how much the caller should read, so that data
 * following the handshake stays in the connection. The tests clear out between steps to see each
 * request alone.
 */
#include "framework/transport/SocksHandshake.h"
#include "framework/data/SError.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Bytes = std::vector<uint8_t>;
using Outcome = SocksHandshake::Outcome;

ResolvedAddress Numeric(uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint16_t port)
{
    ResolvedAddress address;
    address.kind = ResolvedAddress::Kind::Numeric;
    address.endpoint.address = {{a, b, c, d}};
    address.endpoint.port = port;
    return address;
}

// Feeds the reply one byte at a time, as a slow firewall would send it.
Outcome Feed(SocksHandshake& handshake, const Bytes& reply, Bytes& out)
{
    Outcome outcome = Outcome::Continue;
    for (uint8_t byte : reply) {
        // Until the last byte is in, the handshake must ask for more; a caller that reads only
        // what is wanted would otherwise stall.
        EXPECT_GT(handshake.BytesWanted(), 0u);
        outcome = handshake.Take(&byte, 1, out);
    }
    return outcome;
}

FirewallAddress Parse(const std::string& text, uint16_t port)
{
    TransportAddress record;
    record.named = NamedTransportAddress();
    record.named.port = port;
    // A name is stored as one length byte followed by its characters without a terminator, so text
    // must be at most 255 bytes long.
    record.named.name[0] = uint8_t(text.size());
    std::memcpy(record.named.name + 1, text.data(), text.size());
    return ParseFirewallAddress(&record, namedAddressSize);
}

std::string NameOf(const FirewallAddress& address)
{
    return std::string(reinterpret_cast<const char*>(address.address.named.name + 1),
                       address.address.named.name[0]);
}

} // namespace

TEST(SocksHandshake, WithoutCredentialsConnectsToANumericDestination)
{
    SocksHandshake handshake(Numeric(10, 0, 0, 5, 2007), "", "");
    // Version 5, one method offered, and that method is 0, no login.
    EXPECT_EQ(handshake.Start(), (Bytes{5, 1, 0}));
    Bytes out;
    EXPECT_EQ(Feed(handshake, {5, 0}, out), Outcome::Continue);
    // The request carries address type 1 with four octets, then the port with its high byte first:
    // 2007 is 0x07D7.
    EXPECT_EQ(out, (Bytes{5, 1, 0, 1, 10, 0, 0, 5, 0x07, 0xD7}));
    out.clear();
    EXPECT_EQ(Feed(handshake, {5, 0, 0, 1, 127, 0, 0, 1, 0x12, 0x34}, out), Outcome::Connected);
    EXPECT_TRUE(out.empty());
}

TEST(SocksHandshake, LogsInWhenAskedAndNamesAHostForTheFirewallToLookUp)
{
    ResolvedAddress host;
    host.kind = ResolvedAddress::Kind::HostName;
    host.hostName = "board.example";
    host.endpoint.port = 2007;
    SocksHandshake handshake(host, "ann", "pw");
    // With a user name given, two methods are offered: 0 for no login and 2 for user and password.
    // The firewall picks 2 below, which brings out the login message with a length byte before
    // each text.
    EXPECT_EQ(handshake.Start(), (Bytes{5, 2, 0, 2}));
    Bytes out;
    Feed(handshake, {5, 2}, out);
    EXPECT_EQ(out, (Bytes{1, 3, 'a', 'n', 'n', 2, 'p', 'w'}));
    out.clear();
    Feed(handshake, {1, 0}, out);
    // Type 3 sends the host as a name, 13 being the length of "board.example", so the firewall
    // does the lookup.
    Bytes request = {5, 1, 0, 3, 13};
    request.insert(request.end(), host.hostName.begin(), host.hostName.end());
    request.insert(request.end(), {0x07, 0xD7});
    EXPECT_EQ(out, request);
    // A bound address given by name: its length decides how much more belongs to the reply.
    out.clear();
    EXPECT_EQ(Feed(handshake, {5, 0, 0, 3, 2, 'f', 'w', 0, 80}, out), Outcome::Connected);
    EXPECT_EQ(handshake.BytesWanted(), 0u);
}

TEST(SocksHandshake, RefusalsGiveTheFirewallsReason)
{
    struct Case
    {
        std::string user;
        Bytes replies;
        int32_t code;
    };
    // The first two bytes answer the greeting. Where the method is accepted, the rest is a login
    // status or the start of the connect reply: in {5, 0, 5, 5, 0, 1, 10} the second 5 begins that
    // reply and the third is its reason. A reason outside the known range, such as 0x7F, is
    // reported as 1, the general failure. The last case reports success but has an address type of
    // 9, so it counts as no SOCKS reply.
    for (const Case& c : {
             Case{"", {4, 0}, platformCode_FirewallNotSocks},
             Case{"", {5, 0xFF}, platformCode_FirewallWantsLogin},
             Case{"", {5, 2}, platformCode_FirewallNotSocks}, // login offered by nobody
             Case{"ann", {5, 2, 1, 1}, platformCode_FirewallLoginRefused},
             Case{"", {5, 0, 5, 5, 0, 1, 10}, platformCode_FirewallReply + 5},
             Case{"", {5, 0, 5, 2, 0, 1, 10}, platformCode_FirewallReply + 2},
             Case{"", {5, 0, 5, 0x7F, 0, 1, 10}, platformCode_FirewallReply + 1},
             Case{"", {5, 0, 5, 0, 0, 9, 0}, platformCode_FirewallNotSocks},
         }) {
        SocksHandshake handshake(Numeric(10, 0, 0, 5, 2007), c.user, "pw");
        Bytes out;
        Outcome outcome = Outcome::Continue;
        for (size_t i = 0; i < c.replies.size() && outcome == Outcome::Continue; ++i)
            outcome = handshake.Take(&c.replies[i], 1, out);
        EXPECT_EQ(outcome, Outcome::Failed) << c.code;
        EXPECT_EQ(handshake.FailureCode(), c.code);
    }
}

TEST(SocksHandshake, NeverTakesMoreThanTheReplyHolds)
{
    SocksHandshake handshake(Numeric(10, 0, 0, 5, 2007), "", "");
    Bytes out;
    Bytes method = {5, 0, 'Q', 'B'};
    handshake.Take(method.data(), method.size(), out);
    // Only two of the four bytes belong to the method reply. The five now wanted are the start of
    // the connect reply, up to the first byte of its address; had 'Q' and 'B' been taken as well,
    // only three would be missing.
    EXPECT_EQ(handshake.BytesWanted(), 5u);
}

TEST(FirewallAddress, CredentialsHostAndPortAreTakenApart)
{
    struct Case
    {
        std::string text;
        std::string user, password, host;
        uint16_t port;
    };
    for (const Case& c : {Case{"fw.example", "", "", "fw.example", 1080},
                          Case{"fw.example:1081", "", "", "fw.example:1081", 0},
                          Case{"ann:pw@10.0.0.1", "ann", "pw", "10.0.0.1", 1080},
                          Case{"ann:p@ss:w@10.0.0.1:9050", "ann", "p@ss:w", "10.0.0.1:9050", 0},
                          Case{"ann@fw", "ann", "", "fw", 1080}}) {
        FirewallAddress address = Parse(c.text, 1080);
        EXPECT_EQ(address.user, c.user) << c.text;
        EXPECT_EQ(address.password, c.password) << c.text;
        EXPECT_EQ(NameOf(address), c.host) << c.text;
        EXPECT_EQ(address.address.named.port, c.port) << c.text;
    }
}
