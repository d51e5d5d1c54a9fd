/*
 * Provides the ground for tests of the connection manager: a recorder for what it asks of the
 * program, and fixtures that run it as a host or as a guest. The manager's messages go through the
 * application queue to a static function, which passes them back to the manager. Peers in the
 * tests talk to it over loopback sockets in the same thread, so each wait has to pump the queue
 * and the peer alternately. A fixture's setup must come before any connection, because it creates
 * the queue, the transport and the manager in that order.
 */
#pragma once

#include "collab/ConnectionManager.h"
#include "framework/data/SError.h"
#include "framework/transport/UTransport.h"
#include "framework/window/UApplication.h"
#include "platform/events/EventWait.h"
#include "shared/SharedNumbers.h"
#include "tests/support/WirePeer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// What the connection manager asked of the program, recorded.
class RecordingEvents : public CollaborationEvents
{
public:
    const unsigned char* LocalUserName() const override { return name; }
    void PlaySound(int number) override { sounds.push_back(number); }
    void ShowAlert(int number) override { alerts.push_back(number); }
    void ShowPrivilegeRefusal(const char* action) override { refusals.push_back(action); }
    void SetStatus(int value) override { status = value; }
    std::optional<uint32_t> ApplyDrawingMessage(uint32_t sender, uint16_t type,
                                                const uint8_t* payload, uint32_t length) override
    {
        // Drawings of type 0 are taken to need at least 8 bytes here, and to read all of them.
        if (type == 0 && length < 8)
            return std::nullopt;
        drawings.push_back({sender, type, std::vector<uint8_t>(payload, payload + length)});
        return length;
    }
    // The length decides how much is taken; the line need not end in a zero byte.
    void AppendChatLine(const char* line, uint32_t length) override
    {
        chat += std::string(line, length);
    }
    void ClearChat() override { chat.clear(); }
    void EraseBoardForJoining() override { ++erasures; }
    bool BeginIncomingPicture(uint32_t transferId, const PictureDescription& picture) override
    {
        pictures.push_back({transferId, picture, {}, false});
        return true;
    }
    // Data for a transfer that was never begun is dropped without a trace.
    void AddPictureData(uint32_t transferId, const uint8_t* bytes, uint32_t length) override
    {
        if (Picture* picture = PictureOf(transferId))
            picture->bytes.insert(picture->bytes.end(), bytes, bytes + length);
    }
    void AbandonIncomingPicture(uint32_t transferId) override
    {
        if (Picture* picture = PictureOf(transferId))
            picture->abandoned = true;
    }

    // Two rows of 8 bytes need the 16 bytes that the pixels hold by default; a test that changes
    // one must keep the other in step.
    PictureDescription BoardPicture(std::vector<uint8_t>& pixels) override
    {
        PictureDescription board;
        board.right = 2;
        board.bottom = 2;
        board.rowBytes = 8;
        pixels = boardPixels;
        return board;
    }
    std::vector<uint8_t> boardPixels = std::vector<uint8_t>(16, 0xAB);

    struct Picture
    {
        uint32_t transferId;
        PictureDescription description;
        std::vector<uint8_t> bytes;
        bool abandoned;
    };
    // Gives null for an unknown transfer. The pointer leads into the vector, so it may dangle once
    // another picture begins.
    Picture* PictureOf(uint32_t transferId)
    {
        for (auto& picture : pictures) {
            if (picture.transferId == transferId)
                return &picture;
        }
        return nullptr;
    }
    std::vector<Picture> pictures;
    void AskAboutNewcomer(LinkRecord* link, const std::string& newcomer) override
    {
        questions.push_back({link, newcomer});
    }
    // Questions keep a bare pointer to their link, so they have to go when the link does.
    void LinkGoing(LinkRecord* link) override
    {
        std::erase_if(questions, [link](const Question& q) { return q.link == link; });
    }
    void AskAboutRedirect(const std::string& redirectingName,
                          const std::string& hostAddress) override
    {
        redirectQuestions.push_back({redirectingName, hostAddress});
    }

    struct Drawing
    {
        uint32_t sender;
        uint16_t type;
        std::vector<uint8_t> payload;
    };
    // The first byte is the length of the name.
    const unsigned char* name = reinterpret_cast<const unsigned char*>("\x04Host");
    std::vector<int> sounds;
    std::vector<int> alerts;
    std::vector<std::string> refusals;
    // Starts at a value other than 701 and 702, which the guest fixture waits for, so a change can
    // be seen.
    int status = 700;
    std::vector<Drawing> drawings;
    std::string chat;
    int erasures = 0;
    struct Question
    {
        LinkRecord* link;
        std::string name;
    };
    std::vector<Question> questions;
    std::vector<std::pair<std::string, std::string>> redirectQuestions;
};

class CollabTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UApplication::CreateQueue();
        UTransport::InitTransport();
        address = UniqueLoopbackAddress();
        // Set before any listener opens. With an address of its own, each test can use the fixed
        // port 2007.
        UTransport::SetListenAddressOverride(address.c_str());
        manager = std::make_unique<ConnectionManager>(events, &CollabTest::Deliver, this);
    }
    void TearDown() override
    {
        manager.reset();
        // Runs the queue empty while this fixture, which messages carry as their context, still
        // exists.
        while (UApplication::DispatchNextMessage()) {
        }
    }

    static void Deliver(void* context, void* object, uint32_t type, const void* data, uint32_t size)
    {
        auto* test = static_cast<CollabTest*>(context);
        // These two are meant for the program and not for the manager, so they are only recorded,
        // with their bytes copied.
        if (type == msg_LeaveHost || type == msg_ConnectTo) {
            test->posted.push_back({type, std::string(static_cast<const char*>(data), size)});
            return;
        }
        // An error is kept for the test to look at; let through, it would leave the dispatch loop
        // and end the test.
        try {
            test->manager->HandleTransportMessage(static_cast<Transport*>(object), type);
        } catch (const SError& error) {
            test->errors.push_back(error);
        }
    }

    // Runs the program's side until the condition holds (true) or two seconds pass (false).
    bool RunUntil(const std::function<bool()>& condition, int milliseconds = 2000)
    {
        uint32_t end = platform::EventWait::NowMilliseconds() + uint32_t(milliseconds);
        // The condition is tried before the clock, so one that already holds succeeds even with no
        // time allowed.
        while (!condition()) {
            if (platform::EventWait::NowMilliseconds() > end)
                return false;
            UApplication::ProcessEvents();
            platform::EventWait::The().Wait(5);
        }
        return true;
    }

    // A guest peer that has greeted and named itself, with the host's joining bytes read.
    void Join(WirePeer& peer, const std::string& name)
    {
        // The manager must be listening already. A failed assertion leaves only this method, and
        // the calling test runs on.
        ASSERT_TRUE(peer.Connect(address, 2007));
        peer.SendGreeting();
        peer.SendName(name);
        ASSERT_TRUE(RunUntil([&] {
            // The name alone is not enough: the link must also have reached the state in which it
            // waits for the next message. Guests of one test need different names, or an earlier
            // one would satisfy the wait.
            for (auto& link : manager->Links()) {
                if (link->userName == name && link->state == LinkRecord::GuestAwaitingHeader)
                    return true;
            }
            return false;
        }));
    }

    // Reads the peer's messages until one of that type arrives.
    bool ReceiveOfType(WirePeer& peer, uint16_t type, WirePeer::Message& message,
                       int milliseconds = 2000)
    {
        // Messages of other types that come first are taken out and lost, so a test has to ask in
        // the order of arrival. Those after the match stay with the peer for the next call.
        return RunUntil(
            [&] {
                peer.Pump();
                std::vector<uint8_t> greeting;
                // Greeting bytes come ahead of the messages and must be removed first, or they
                // would be read as a message.
                while (peer.Received().size() >= 8 && peer.Received()[0] == 'Q')
                    peer.TakeGreeting(greeting);
                while (peer.TakeMessage(message)) {
                    if (message.type == type)
                        return true;
                }
                return false;
            },
            milliseconds);
    }

    // Every message the peer receives before the first of the marker's type. The connection
    // keeps order, so what did not come before the marker was never sent ahead of it.
    std::vector<WirePeer::Message> MessagesBefore(WirePeer& peer, uint16_t markerType)
    {
        std::vector<WirePeer::Message> before;
        WirePeer::Message message;
        bool marked = RunUntil([&] {
            peer.Pump();
            std::vector<uint8_t> greeting;
            while (peer.Received().size() >= 8 && peer.Received()[0] == 'Q')
                peer.TakeGreeting(greeting);
            while (peer.TakeMessage(message)) {
                if (message.type == markerType)
                    return true;
                before.push_back(message);
            }
            return false;
        });
        // The marker is consumed but not returned. If it never comes, the test is marked as failed
        // and gets what had arrived by then.
        EXPECT_TRUE(marked) << "no message of type " << markerType << " arrived";
        return before;
    }

    RecordingEvents events;
    std::unique_ptr<ConnectionManager> manager;
    std::string address;
    std::vector<SError> errors;
    // The program's own messages the manager posted, with their payloads.
    std::vector<std::pair<uint32_t, std::string>> posted;
};

// The manager as a guest of a test host.
class GuestTest : public CollabTest
{
protected:
    // Connects the manager to a test host and completes the greeting.
    void JoinTestHost(bool greet = true)
    {
        // The test host has to listen before the manager connects.
        ASSERT_TRUE(host.Listen(address, 2007));
        // The address is wrapped in two spaces before and " more words" after, 2 + 11 = 13 extra
        // characters, so the manager has to pick it out of the text.
        manager->ConnectToHost(("  " + address + " more words").c_str(),
                               uint32_t(address.size() + 13));
        // Checked before any event has run: the status changes within the call itself.
        EXPECT_EQ(events.status, 701);
        EXPECT_EQ(manager->Connections().OwnPrivileges(), 0u);
        ASSERT_TRUE(RunUntil([&] {
            // Tried anew each round, since the connection comes in only while the program is being
            // run.
            host.Accept();
            host.Pump();
            return host.Received().size() >= 8;
        }));
        std::vector<uint8_t> greeting;
        host.TakeGreeting(greeting);
        EXPECT_EQ(greeting, WirePeer::MainGreeting());
        // Stops with the manager's greeting read and none sent back, for tests of an unfinished
        // greeting.
        if (!greet)
            return;
        // Sent a byte at a time, so the manager has to gather the greeting from pieces.
        for (uint8_t byte : WirePeer::MainGreeting())
            host.SendBytes({byte});
        ASSERT_TRUE(RunUntil([&] { return events.status == 702; }));
    }

    WirePeer host;
};

// A host with its listener open, and the guests that join it by name.
class HostTest : public CollabTest
{
protected:
    void SetUp() override
    {
        // The base setup must come first, as it creates the manager that opens the listener.
        CollabTest::SetUp();
        manager->OpenListener();
    }
    // Looks for the name as the manager stores it, after any characters were replaced. Gives null
    // when there is none; the link still belongs to the manager.
    LinkRecord* LinkNamed(const std::string& name)
    {
        for (auto& link : manager->Links()) {
            if (link->userName == name)
                return link.get();
        }
        return nullptr;
    }
};

// Puts two zero bytes ahead of the text.
inline std::vector<uint8_t> TextPayload(const std::string& text)
{
    // Made from one string: g++ 12 misreads an insert after a short initializer list.
    std::string bytes = std::string(2, '\0') + text;
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Writes both numbers with the highest byte first: 1 and 0x203 become 00 00 00 01 00 00 02 03.
inline std::vector<uint8_t> PairPayload(uint32_t first, uint32_t second)
{
    std::vector<uint8_t> payload;
    for (uint32_t value : {first, second}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            payload.push_back(uint8_t(value >> shift));
    }
    return payload;
}
