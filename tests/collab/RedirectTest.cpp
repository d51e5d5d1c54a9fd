/*
 * Checks redirection from both sides for a manager that is itself a guest. A newcomer connecting
 * to it gets message 41, then either message 40 with the host's address or a closed link, as
 * decided by incomingPolicy or by the answer passed to AnswerNewcomer. In the last tests the host
 * sends 40 to the manager, which posts msg_LeaveHost and then posts msg_ConnectTo or raises a
 * question, depending on askBeforeRedirecting. A redirected newcomer keeps its link record until
 * it closes, without joining the host's group.
 */
#include "tests/collab/CollabFixture.h"

namespace {

std::vector<uint8_t> Counted(const std::string& text)
{
    // Filling the whole vector with the length leaves it in the first byte once the text is copied
    // over the rest: "Host" gives 4, H, o, s, t, and an empty text gives a single 0. The length
    // has one byte, so a text may have at most 255.
    std::vector<uint8_t> bytes(1 + text.size(), uint8_t(text.size()));
    std::copy(text.begin(), text.end(), bytes.begin() + 1);
    return bytes;
}

// The manager is a guest of a test host; newcomers connect to it.
class RedirectingGuestTest : public GuestTest
{
protected:
    void SetUp() override
    {
        GuestTest::SetUp();
        // The host took the manager's connection on the listener's own address, so the
        // manager must not listen there itself: newcomers come to an address of their own.
        newcomerAddress = UniqueLoopbackAddress(7);
        JoinTestHost();
        // The override has to be in force by the time OpenListener runs.
        UTransport::SetListenAddressOverride(newcomerAddress.c_str());
        manager->OpenListener();
    }

    // A newcomer that greeted and named itself, with the manager's greeting read.
    void Arrive(WirePeer& newcomer, const std::string& name)
    {
        ASSERT_TRUE(newcomer.Connect(newcomerAddress, 2007));
        newcomer.SendGreeting();
        newcomer.SendName(name);
        std::vector<uint8_t> greeting;
        ASSERT_TRUE(RunUntil([&] {
            newcomer.Pump();
            return newcomer.Received().size() >= 8;
        }));
        // The eight greeting bytes are not framed as a message, so they must be taken off before
        // Next can read.
        newcomer.TakeGreeting(greeting);
        EXPECT_EQ(greeting, WirePeer::MainGreeting());
    }

    // Takes the next message of whatever type, so a test also fails when something unexpected
    // comes first.
    bool Next(WirePeer& peer, WirePeer::Message& message)
    {
        return RunUntil([&] {
            peer.Pump();
            return peer.TakeMessage(message);
        });
    }

    bool ClosedByManager(WirePeer& peer)
    {
        return RunUntil([&] {
            peer.Pump();
            return peer.Closed();
        });
    }

    void ExpectRedirectPending(WirePeer& newcomer)
    {
        WirePeer::Message pending;
        ASSERT_TRUE(Next(newcomer, pending));
        EXPECT_EQ(pending.type, 41);
        EXPECT_EQ(pending.userId, 1u);
        EXPECT_EQ(pending.payload, (std::vector<uint8_t>{0, 0, 0, 0}));
    }

    // The payload is four zero bytes and three counted texts: the host's name, an empty one and
    // the host's address.
    void ExpectRedirectToHost(WirePeer& newcomer)
    {
        WirePeer::Message redirect;
        ASSERT_TRUE(Next(newcomer, redirect));
        EXPECT_EQ(redirect.type, 40);
        std::vector<uint8_t> payload{0, 0, 0, 0};
        for (const std::string& part : {std::string("Host"), std::string(), address}) {
            std::vector<uint8_t> counted = Counted(part);
            payload.insert(payload.end(), counted.begin(), counted.end());
        }
        EXPECT_EQ(redirect.payload, payload);
    }

    // Finds a link once its name has been read; the result is null before that and after the link
    // has gone.
    LinkRecord* LinkNamed(const std::string& name)
    {
        for (auto& link : manager->Links()) {
            if (link->userName == name)
                return link.get();
        }
        return nullptr;
    }

    std::string newcomerAddress;
};

} // namespace

TEST_F(RedirectingGuestTest, AlwaysDenyGreetsReadsTheNameSays41AndCloses)
{
    manager->Redirections().incomingPolicy = Redirects::AlwaysDeny;
    WirePeer newcomer;
    Arrive(newcomer, "Newbie");
    // A refused newcomer gets 41 as well, before the close.
    ExpectRedirectPending(newcomer);
    EXPECT_TRUE(ClosedByManager(newcomer));
    EXPECT_TRUE(manager->Links().empty());
    EXPECT_TRUE(events.questions.empty());
    // The manager's own group is untouched.
    EXPECT_FALSE(manager->NotGuest());
}

TEST_F(RedirectingGuestTest, AllowWithDontAskAgainRedirectsTheNextNewcomerWithoutAsking)
{
    WirePeer first, second;
    Arrive(first, "First");
    ExpectRedirectPending(first);
    ASSERT_TRUE(RunUntil([&] { return events.questions.size() == 1; }));
    EXPECT_EQ(events.questions[0].name, "First");
    // The first flag allows the redirection; the second makes the answer stand, which turns the
    // policy from AskFirst into AlwaysAllow.
    manager->Redirections().AnswerNewcomer(events.questions[0].link, true, true);
    ExpectRedirectToHost(first);
    EXPECT_EQ(manager->Redirections().incomingPolicy, Redirects::AlwaysAllow);

    Arrive(second, "Second");
    ExpectRedirectPending(second);
    ExpectRedirectToHost(second);
    // The count stays at the one question First caused, since the policy now answers for Second.
    EXPECT_EQ(events.questions.size(), 1u);
}

TEST_F(RedirectingGuestTest, TwoWaitingNewcomersAreAnsweredOneAtATime)
{
    WirePeer first, second;
    Arrive(first, "First");
    Arrive(second, "Second");
    ASSERT_TRUE(RunUntil([&] { return events.questions.size() == 2; }));
    manager->Redirections().AnswerNewcomer(LinkNamed("First"), false, false);
    EXPECT_TRUE(ClosedByManager(first));
    EXPECT_EQ(manager->Redirections().incomingPolicy, Redirects::AskFirst);
    // Refusing First closes its link and takes its question away, so Second moves to the front.
    ASSERT_EQ(events.questions.size(), 1u);
    EXPECT_EQ(events.questions[0].name, "Second");
    // What the waiting newcomer sends meanwhile is read and dropped.
    second.SendName("Renamed");
    second.SendMessage(5, 0, std::vector<uint8_t>(64, 1));
    manager->Redirections().AnswerNewcomer(LinkNamed("Second"), true, false);
    // 41 was sent on arrival and has waited unread; the answer puts 40 behind it.
    ExpectRedirectPending(second);
    ExpectRedirectToHost(second);
}

TEST_F(RedirectingGuestTest, NewcomerLeavingWithdrawsItsQuestionAndItsRecord)
{
    WirePeer waiting, redirected;
    Arrive(waiting, "Waiting");
    ASSERT_TRUE(RunUntil([&] { return events.questions.size() == 1; }));
    // The new policy applies to later arrivals and does not answer the question already open, so
    // two links remain: one waiting, one redirected.
    manager->Redirections().incomingPolicy = Redirects::AlwaysAllow;
    Arrive(redirected, "Redirected");
    ExpectRedirectPending(redirected);
    ExpectRedirectToHost(redirected);
    ASSERT_EQ(manager->Links().size(), 2u);
    waiting.Close();
    redirected.Close();
    EXPECT_TRUE(RunUntil([&] { return manager->Links().empty(); }));
    EXPECT_TRUE(events.questions.empty());
    // The newcomers' identifiers were never members of the host's group.
    EXPECT_FALSE(manager->NotGuest());
    EXPECT_EQ(manager->Connections().Entries().size(), 1u);
}

TEST_F(GuestTest, RedirectIsFollowedAfterLeavingWhenNotAsked)
{
    JoinTestHost();
    manager->Redirections().askBeforeRedirecting = false;
    std::vector<uint8_t> payload{0, 0, 0, 0};
    for (const std::string& part : {std::string("Guest"), std::string(), std::string("10.1.2.3")}) {
        std::vector<uint8_t> counted = Counted(part);
        payload.insert(payload.end(), counted.begin(), counted.end());
    }
    host.SendMessage(2, 40, payload);
    ASSERT_TRUE(RunUntil([&] { return posted.size() == 2; }));
    // The manager posts the two steps instead of reconnecting on the spot, and leaving must come
    // before connecting.
    EXPECT_EQ(posted[0], std::make_pair(msg_LeaveHost, std::string()));
    EXPECT_EQ(posted[1], std::make_pair(msg_ConnectTo, std::string("10.1.2.3")));
    EXPECT_TRUE(events.redirectQuestions.empty());
}

TEST_F(GuestTest, RedirectAsksFirstWhenTheOptionSaysSo)
{
    JoinTestHost();
    host.SendMessage(2, 41, {0, 0, 0, 0});
    ASSERT_TRUE(RunUntil([&] { return events.status == 703; }));
    host.SendMessage(2, 40, {0, 0, 0, 0, 5, 'G', 'u', 'e', 's', 't', 0, 3, '1', '.', '2'});
    ASSERT_TRUE(RunUntil([&] { return events.redirectQuestions.size() == 1; }));
    // The question shows the first and third texts and leaves out the one between them. Leaving is
    // posted before any answer, connecting is not.
    EXPECT_EQ(events.redirectQuestions[0],
              std::make_pair(std::string("Guest"), std::string("1.2")));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].first, msg_LeaveHost);
}

TEST_F(GuestTest, MalformedRedirectEndsTheLinkWithoutAQuestion)
{
    // Each payload breaks off elsewhere: the first has two empty texts and no third, the second
    // promises 9 bytes but holds one, the third promises 200 with two left.
    for (const std::vector<uint8_t>& payload : {std::vector<uint8_t>{0, 0, 0, 0, 0, 0},
                                                std::vector<uint8_t>{0, 0, 0, 0, 1, 'a', 0, 9, 'x'},
                                                std::vector<uint8_t>{0, 0, 0, 0, 200, 0, 0}}) {
        JoinTestHost();
        host.SendMessage(2, 40, payload);
        EXPECT_TRUE(RunUntil([&] { return manager->NotGuest(); }));
        // Closing the host's end lets the next round join afresh.
        host.Close();
    }
    EXPECT_TRUE(events.redirectQuestions.empty());
    EXPECT_TRUE(posted.empty());
}
