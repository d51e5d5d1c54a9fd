/*
 * Turns asynchronous transport messages into counts that a test can wait for and compare.
 * Transports taken in by Own report to the fixture's one inbox; a test calls RunUntil or RunFor to
 * drive the event loop, then asks the inbox what arrived. The fixture disposes of the transports
 * it owns in TearDown, so a test that ends one early must go through Dispose.
 */
#pragma once

#include "framework/data/SError.h"
#include "framework/transport/UTransport.h"
#include "platform/net/NameLookup.h"
#include "tests/transport/EventLoopHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

// Records every transport message it is handed, and may react to each.
struct Inbox
{
    struct Message
    {
        Transport* transport;
        uint32_t type;
        uint32_t size;
    };
    // Grows for the whole test and is not cleared between steps, so a wait for a second message
    // compares the count with 2, not 1.
    std::vector<Message> messages;
    std::function<void(Transport*, uint32_t)> onMessage;

    static void Proc(void* context, void* object, uint32_t type, const void*, uint32_t size)
    {
        auto* inbox = static_cast<Inbox*>(context);
        inbox->messages.push_back({static_cast<Transport*>(object), type, size});
        // The message is recorded first, so a callback that counts messages finds its own
        // included.
        if (inbox->onMessage)
            inbox->onMessage(static_cast<Transport*>(object), type);
    }

    size_t Count(Transport* transport, uint32_t type) const
    {
        size_t count = 0;
        for (auto& message : messages)
            count += message.transport == transport && message.type == type;
        return count;
    }
    size_t CountFor(Transport* transport) const
    {
        size_t count = 0;
        for (auto& message : messages)
            count += message.transport == transport;
        return count;
    }
};

inline TransportAddress NumericAddress(uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint16_t port)
{
    TransportAddress address;
    address.numeric.port = port;
    const uint8_t octets[4] = {a, b, c, d};
    std::memcpy(address.numeric.address, octets, 4);
    return address;
}

inline TransportAddress NamedAddress(const std::string& name, uint16_t port)
{
    TransportAddress address;
    address.named = NamedTransportAddress{};
    address.named.port = port;
    // The name is stored with a leading length byte: "abc" becomes 3, 'a', 'b', 'c'. The caller
    // must keep it within 255 bytes and within the field.
    address.named.name[0] = uint8_t(name.size());
    std::memcpy(address.named.name + 1, name.data(), name.size());
    return address;
}

// Runs the whole loop, native events and framework messages, until done() holds; false when
// the watchdog ran out first.
inline bool RunUntil(const std::function<bool()>& done, uint32_t watchdogMilliseconds = 5000)
{
    using platform::EventWait;
    uint32_t start = EventWait::NowMilliseconds();
    for (;;) {
        UApplication::ProcessEvents();
        if (done())
            return true;
        // Unsigned subtraction survives a wrap of the clock: from 0xFFFFFFF0 to 0x10 is still 32
        // milliseconds. The check follows done(), so a condition met in the last round still
        // counts as success.
        if (EventWait::NowMilliseconds() - start >= watchdogMilliseconds)
            return false;
        EventWait::The().Wait(20);
    }
}

inline void RunFor(uint32_t milliseconds)
{
    // The condition never holds, so the full time passes. Tests use this to show that an unwanted
    // message does not arrive.
    RunUntil([] { return false; }, milliseconds);
}

// Expects body to raise the SError class/id.
#define EXPECT_SERROR(body, expectedClass, expectedId)                                             \
    do {                                                                                           \
        try {                                                                                      \
            body;                                                                                  \
            ADD_FAILURE() << "no error from " #body;                                               \
        } catch (const SError& error) {                                                            \
            EXPECT_EQ(error.errorClass, expectedClass) << #body;                                   \
            EXPECT_EQ(error.id, expectedId) << #body;                                              \
        }                                                                                          \
    } while (0)

class TransportTest : public ::testing::Test
{
protected:
    void SetUp() override { UApplication::CreateQueue(); }

    void TearDown() override
    {
        for (Transport* transport : m_owned)
            UTransport::DisposeTransport(transport);
        UTransport::SetListenAddressOverride(nullptr);
        platform::NameLookup::ClearTestNameServer();
        // The drain follows the disposals, so whatever they post is dispatched while inbox still
        // exists and is not left for the next test.
        while (UApplication::DispatchNextMessage()) {
        }
    }

    // A stream transport whose messages go to inbox, disposed of after the test.
    Transport* NewStream()
    {
        Transport* transport = UTransport::NewTransport(transport_Stream);
        return Own(transport);
    }
    Transport* Own(Transport* transport)
    {
        // A null transport is handed back unregistered, which lets Connect assert on the result of
        // Accept.
        if (transport) {
            m_owned.push_back(transport);
            UTransport::SetTransportHandler(transport, Inbox::Proc, &inbox);
        }
        return transport;
    }
    void Dispose(Transport* transport)
    {
        // Forgetting the transport first keeps TearDown from disposing of it a second time.
        std::erase(m_owned, transport);
        UTransport::DisposeTransport(transport);
    }

    // A listener on a loopback port that was free a moment ago.
    Transport* NewListener(uint16_t& port);
    // A client connected to a listener, and the transport the listener accepted for it.
    void Connect(Transport*& client, Transport*& server);

    Inbox inbox;

private:
    std::vector<Transport*> m_owned;
};

uint16_t UnusedLoopbackPort();
