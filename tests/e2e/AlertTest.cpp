/*
 * Checks the alert a copy of the program shows when the address it should listen on is taken. The
 * fixture starts one copy, waits until its state reports the address, then starts a second on the
 * same address and keeps the alert's JSON in a shared member. The tests work out the button's
 * position from that JSON and send requests to the second copy, reading its state again after each
 * step. The order of the two starts decides which copy is blocked.
 */
#include "tests/support/JsonText.h"
#include "tests/support/ProgramUnderTest.h"
#include "tests/support/WirePeer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

namespace {

const std::string alertTitle = "No Incoming Connections";
const std::string clickTarget = "@\"" + alertTitle + "\"";

bool WaitForState(ProgramUnderTest& program,
                  const std::function<bool(const std::string&)>& condition)
{
    // The condition sees a fresh state about every 20 ms until it holds. The deadline is checked
    // between requests, so a slow reply can carry the wait past 20 seconds.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
        if (condition(program.Request("state")))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool ShowsNoDialog(const std::string& state)
{
    return state.find("\"dialogs\":[]") != std::string::npos;
}

struct Area
{
    int x = 0, y = 0, w = 0, h = 0;
    int CentreX() const { return x + w / 2; }
    int CentreY() const { return y + h / 2; }
};

// The bounds of a dialog's button, in the dialog's content coordinates.
Area ButtonArea(const std::string& dialog, const std::string& title)
{
    std::string button = ObjectWithTitle(dialog, title);
    // A missing button gives a size of 0, which the tests' checks for a width above 0 catch before
    // any click is aimed with the -1 position.
    return {NumberField(button, "x").value_or(-1), NumberField(button, "y").value_or(-1),
            NumberField(button, "w").value_or(0), NumberField(button, "h").value_or(0)};
}

// A copy that holds the address and a second one on it, whose listener cannot open.
class StartUpAlert : public testing::Test
{
protected:
    void SetUp() override
    {
        holder = std::make_unique<ProgramUnderTest>(
            std::vector<std::string>{"--listen-address", address});
        // The second copy must not start before this holds, or it could win the address itself.
        ASSERT_TRUE(WaitForState(*holder, [this](const std::string& state) {
            return state.find("\"address\":\"" + address + "\"") != std::string::npos;
        })) << "the first copy never listened";
        blocked = std::make_unique<ProgramUnderTest>(
            std::vector<std::string>{"--listen-address", address});
        ASSERT_TRUE(WaitForState(*blocked, [this](const std::string& state) {
            // The condition also stores what it finds, so the tests start with the alert as it was
            // in the last state polled.
            dialog = ObjectWithTitle(state, alertTitle);
            return !dialog.empty();
        })) << "the second copy showed no alert";
    }

    bool AlertIsUp() { return !ObjectWithTitle(blocked->Request("state"), alertTitle).empty(); }

    const std::string address = UniqueLoopbackAddress(2);
    // Members go in reverse order, so the blocked copy is destroyed before the one that holds the
    // address.
    std::unique_ptr<ProgramUnderTest> holder;
    std::unique_ptr<ProgramUnderTest> blocked;
    std::string dialog;
};

TEST_F(StartUpAlert, StateListsTheAlertWithItsTextAndButton)
{
    EXPECT_NE(dialog.find("port 2007 is already in use"), std::string::npos) << dialog;
    Area ok = ButtonArea(dialog, "OK");
    EXPECT_GT(ok.w, 0) << dialog;
    EXPECT_GT(ok.h, 0) << dialog;
    // Searches on from just past the button's title for another one. If "OK" is absent, npos + 1
    // wraps to 0 and the search covers the whole dialog.
    EXPECT_EQ(dialog.find("\"title\":", dialog.find("\"title\":\"OK\"") + 1), std::string::npos)
        << "one button only: " << dialog;
    std::string state = blocked->Request("state");
    EXPECT_NE(state.find("\"alerts\":[151]"), std::string::npos) << state;
    EXPECT_NE(state.find("\"address\":\"(not available)\""), std::string::npos) << state;
    // The alert is a dialog window of its own, in front.
    std::string window = ObjectWithTitle(blocked->Request("windows"), alertTitle);
    EXPECT_NE(window.find("\"kind\":\"dialog\",\"visible\":true"), std::string::npos) << window;
    if (const char* folder = std::getenv("QB_SHEET_DIR")) {
        EXPECT_EQ(blocked->Request(std::string("snapshot ") + folder + "/frame-alert.png"), "ok");
    }
}

TEST_F(StartUpAlert, ClickOnItsButtonAnswersItAndTheProgramGoesOn)
{
    Area ok = ButtonArea(dialog, "OK");
    ASSERT_GT(ok.w, 0) << dialog;
    // Presses that do not end on the button leave the alert waiting.
    const std::string misses[] = {
        "click " + clickTarget + " " + std::to_string(ok.x - 3) + " " +
            std::to_string(ok.CentreY()),
        "click " + clickTarget + " " + std::to_string(ok.CentreX()) + " " +
            std::to_string(ok.y + ok.h + 2),
        "drag " + clickTarget + " " + std::to_string(ok.CentreX()) + " " +
            std::to_string(ok.CentreY()) + " " + std::to_string(ok.x - 20) + " " +
            std::to_string(ok.CentreY()) + " 4",
    };
    // For a button at (100, 50) of 60 x 20, these click at (97, 60) and (130, 72), then press at
    // the centre (130, 60) and let go at (80, 60).
    for (const std::string& miss : misses) {
        ASSERT_EQ(blocked->Request(miss), "ok") << miss;
        ASSERT_EQ(blocked->Request("idle"), "ok");
        EXPECT_TRUE(AlertIsUp()) << miss;
    }

    ASSERT_EQ(blocked->Request("click " + clickTarget + " " + std::to_string(ok.CentreX()) + " " +
                               std::to_string(ok.CentreY())),
              "ok");
    // The dialog must be gone from the state first; the requests after it show that the program
    // still answers and then quits with 0.
    ASSERT_TRUE(WaitForState(*blocked, ShowsNoDialog)) << blocked->Request("state");
    EXPECT_EQ(ObjectWithTitle(blocked->Request("windows"), alertTitle), "");
    EXPECT_EQ(blocked->Request("idle"), "ok");
    EXPECT_EQ(blocked->Request("sleep 20"), "ok");
    EXPECT_EQ(blocked->Request("quit"), "ok");
    EXPECT_EQ(blocked->WaitForExit(20000), 0) << blocked->Stderr();
    // The first copy kept its address throughout.
    std::string state = holder->Request("state");
    EXPECT_NE(state.find("\"address\":\"" + address + "\""), std::string::npos) << state;
    EXPECT_TRUE(ShowsNoDialog(state)) << state;
    EXPECT_EQ(holder->Request("quit"), "ok");
    EXPECT_EQ(holder->WaitForExit(20000), 0);
}

TEST_F(StartUpAlert, QuitWhileTheAlertWaitsEndsTheProgram)
{
    // No click comes first: the request has to be answered, and the exit code be 0, with the alert
    // still unanswered.
    EXPECT_EQ(blocked->Request("quit"), "ok");
    EXPECT_EQ(blocked->WaitForExit(10000), 0) << blocked->Stderr();
}

} // namespace
