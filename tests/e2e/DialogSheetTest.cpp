#include "tests/support/GroupCopies.h"
#include "tests/support/JsonText.h"
#include "tests/support/WirePeer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

const std::string toolBar = "@\"Quillboard Status\" ";

bool Pump(WirePeer& peer, size_t bytes)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (peer.Received().size() < bytes && std::chrono::steady_clock::now() < end) {
        peer.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return peer.Received().size() >= bytes;
}

std::vector<uint8_t> Counted(const std::string& text)
{
    std::vector<uint8_t> bytes(1 + text.size(), uint8_t(text.size()));
    std::copy(text.begin(), text.end(), bytes.begin() + 1);
    return bytes;
}

// Drags the window by its caption so that its content's top-left corner lands at (x, y).
void MoveWindow(ProgramUnderTest& copy, const std::string& title, int x, int y)
{
    std::string window = ObjectWithTitle(copy.Request("windows"), title);
    ASSERT_FALSE(window.empty()) << title;
    int fromX = NumberField(window, "x").value_or(0), fromY = NumberField(window, "y").value_or(0);
    ASSERT_EQ(copy.Request("drag " + std::to_string(fromX + 40) + " " + std::to_string(fromY - 8) +
                           " " + std::to_string(x + 40) + " " + std::to_string(y - 8) + " 4"),
              "ok");
    ASSERT_EQ(copy.Request("idle"), "ok");
}

} // namespace

// Every dialog of the program at once on the frame, for a person to look at: the options on
// each of their tabs, the connect dialog, the erase confirmation, both redirect questions and
// the about box. Written only when QB_SHEET_DIR names a folder.
TEST(DialogSheet, EveryDialogForReview)
{
    const char* folder = std::getenv("QB_SHEET_DIR");
    if (!folder)
        GTEST_SKIP() << "QB_SHEET_DIR names no folder for the review sheet";
    WirePeer host;
    ASSERT_TRUE(host.Listen(CopyAddress(5), 2007));
    auto copy = StartCopy(1);
    // While connected the tool bar's first button disconnects: the connect dialog opens first.
    ASSERT_EQ(copy->Request("click " + toolBar + "17 17"), "ok");
    ASSERT_EQ(copy->Request("type 192.168.1.20"), "ok");
    MoveWindow(*copy, "Connect", 340, 24);
    ASSERT_EQ(copy->Request("connect " + CopyAddress(5)), "ok");
    ASSERT_TRUE(host.AcceptWithin(5000));
    host.SendGreeting();
    ASSERT_TRUE(EntriesAre(*copy, 1));

    WirePeer newcomer;
    ASSERT_TRUE(newcomer.Connect(CopyAddress(1), 2007));
    newcomer.SendGreeting();
    newcomer.SendName("Sketchy Newcomer");
    ASSERT_TRUE(Pump(newcomer, 8 + 12));
    std::vector<uint8_t> redirect{0, 0, 0, 0};
    for (const char* part : {"Busy Guest", "", "10.0.0.7"}) {
        std::vector<uint8_t> counted = Counted(part);
        redirect.insert(redirect.end(), counted.begin(), counted.end());
    }
    host.SendMessage(1, 40, redirect);
    ASSERT_TRUE(WaitForState(*copy, [](const std::string& state) {
        return state.find("\"status\":703") != std::string::npos &&
               state.find("\"role\":\"guest\"") == std::string::npos;
    }));

    MoveWindow(*copy, "Confirm Redirect", 340, 470);
    MoveWindow(*copy, "Confirm Redirect Incoming", 6, 470);
    ASSERT_EQ(copy->Request("dclick 46 37"), "ok"); // the eraser, in the tools window
    ASSERT_EQ(copy->Request("idle"), "ok");
    MoveWindow(*copy, "Confirm Erase", 700, 260);
    ASSERT_EQ(copy->Request("click " + toolBar + "75 17"), "ok"); // options
    ASSERT_EQ(copy->Request("idle"), "ok");
    MoveWindow(*copy, "Options", 6, 24);
    ASSERT_EQ(copy->Request("click " + toolBar + "104 17"), "ok"); // about, which waits
    ASSERT_EQ(copy->Request("idle"), "ok");
    MoveWindow(*copy, "About Quillboard", 720, 24);

    const char* sheets[] = {"dialogs-sheet-general.png", "dialogs-sheet-incoming.png",
                            "dialogs-sheet-advanced.png"};
    const int tabCentres[] = {40, 110, 180};
    for (int tab = 0; tab < 3; ++tab) {
        ASSERT_EQ(copy->Request("click @\"Options\" " + std::to_string(tabCentres[tab]) + " 20"),
                  "ok");
        ASSERT_EQ(copy->Request("idle"), "ok");
        EXPECT_EQ(copy->Request(std::string("snapshot ") + folder + "/" + sheets[tab]), "ok");
    }
}
