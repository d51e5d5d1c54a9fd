#pragma once

#include "framework/transport/TransportAddress.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The client side of a SOCKS 5 firewall's handshake: method choice, the user name and
// password sub-negotiation when the firewall asks for it, then the CONNECT request. It only
// turns the firewall's replies into the bytes to send next; the transport moves the bytes.
class SocksHandshake
{
public:
    enum class Outcome
    {
        Continue,
        Connected,
        Failed,
    };

    // The destination is numeric or a host name the firewall looks up. Credentials are
    // offered only when a user name is given.
    SocksHandshake(const ResolvedAddress& destination, std::string user, std::string password);

    // The greeting that opens the handshake.
    std::vector<uint8_t> Start() const;
    // How many more bytes the reply being read needs; never more, so that what the
    // destination sends after the handshake stays unread.
    size_t BytesWanted() const { return m_wanted - m_reply.size(); }
    // Takes reply bytes (at most BytesWanted); bytes to send next are appended to out.
    Outcome Take(const uint8_t* bytes, size_t count, std::vector<uint8_t>& out);
    // After Failed: the platform code that says why.
    int32_t FailureCode() const { return m_failure; }

private:
    enum class Step
    {
        MethodChoice,
        Login,
        ReplyHead,
        ReplyAddress,
    };

    Outcome ReplyComplete(std::vector<uint8_t>& out);
    void Request(std::vector<uint8_t>& out);
    Outcome Fail(int32_t code);
    void Expect(Step step, size_t bytes);

    ResolvedAddress m_destination;
    std::string m_user;
    std::string m_password;
    Step m_step = Step::MethodChoice;
    size_t m_wanted = 2;
    std::vector<uint8_t> m_reply;
    int32_t m_failure = 0;
};
