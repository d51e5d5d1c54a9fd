/*
 * Checks that pasted pictures, strokes and the board sent to a newcomer end up alike on every copy
 * in a group. The tests paste a striped PNG by request, fix it in place by choosing the pencil,
 * then compare canvas hashes and sample pixels whose stripe colour is known. Transfers go on after
 * a request is answered, so results at other copies are polled for against a deadline. Where the
 * messages themselves matter, a WirePeer stands in for a guest or for the host.
 */
#include "platform/raster/PngWriter.h"
#include "tests/support/GroupCopies.h"
#include "tests/support/WindowClicks.h"
#include "tests/support/WirePeer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// A PNG of stripes in three colours, in a temporary file that goes with the object.
class StripedPng
{
public:
    StripedPng(int width, int height)
    {
        std::vector<uint32_t> pixels(size_t(width) * size_t(height));
        // Columns come in groups of seven, and the first of every three groups is D02010 from top
        // to bottom. The other columns alternate in bands of five rows: (7, 0) gives 7 / 7 = 1 and
        // 0 / 5 = 0, so 2030F0, while (7, 5) gives 5 / 5 = 1, so 10A040.
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                pixels[size_t(y) * size_t(width) + size_t(x)] = (x / 7) % 3 == 0 ? 0xD02010
                                                                : (y / 5) % 2    ? 0x10A040
                                                                                 : 0x2030F0;
        }
        platform::Surface surface{pixels.data(), width, height, width};
        // The process id keeps test runs apart, but two objects of the same size in one process
        // would share a file.
        path = "/tmp/quillboard-picture-" + std::to_string(getpid()) + "-" + std::to_string(width) +
               "x" + std::to_string(height) + ".png";
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function, which a
        // constructor does not allow.
        EXPECT_TRUE(WritePng(surface, path));
    }
    ~StripedPng() { std::remove(path.c_str()); }

    std::string path;
};

bool HashesAgree(std::vector<ProgramUnderTest*> copies, int milliseconds = 10000)
{
    // The list must not be empty. Blank boards agree too, so a caller that needs to know something
    // was drawn has to check that separately.
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        std::string first = copies.front()->Request("canvas-hash");
        bool same = true;
        // After the first difference the remaining copies are not asked; the next round starts
        // again with a fresh hash from the first copy.
        for (ProgramUnderTest* copy : copies)
            same = same && copy->Request("canvas-hash") == first;
        if (same)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Waits up to five seconds for what the condition asks of the peer, pumping it meanwhile.
template <typename Condition> bool PumpUntil(WirePeer& peer, Condition condition)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        // Pumping comes first, so the condition sees whatever has just arrived.
        peer.Pump();
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Pastes the file on the copy and leaves the picture where it was pasted: choosing the pencil
// finishes the selection.
void PasteAndPlace(ProgramUnderTest& copy, const std::string& path)
{
    // A failed assertion here ends only this helper, and the calling test goes on.
    ASSERT_EQ(copy.Request("paste-image " + path), "ok");
    FramePoint pencil = ToolCell(0);
    ASSERT_EQ(ClickIn(copy, WindowOrigin(copy, 48, 224), pencil.x, pencil.y), "ok");
}

TEST(Pictures, PicturePastedByAGuestShowsOnTheHostAndTheOtherGuest)
{
    CopyGroup group(3);
    ASSERT_TRUE(group.Formed());
    StripedPng png(120, 90);
    PasteAndPlace(group.Copy(1), png.path);
    EXPECT_EQ(group.Copy(1).Request("pixel 0 0"), "ok D02010");
    EXPECT_EQ(group.Copy(1).Request("pixel 7 0"), "ok 2030F0");
    EXPECT_EQ(group.Copy(1).Request("pixel 7 5"), "ok 10A040");
    // The picture covers columns 0 to 119 and rows 0 to 89, so this is the first pixel diagonally
    // past its corner.
    EXPECT_EQ(group.Copy(1).Request("pixel 120 90"), "ok FFFFFF");
    // The host is sampled only after the boards agree, since the picture reaches it later than the
    // guest that pasted it.
    ASSERT_TRUE(group.BoardsAgree());
    EXPECT_EQ(group.Host().Request("pixel 7 5"), "ok 10A040");
    // Every side link was closed and every transfer freed once its picture was in.
    for (ProgramUnderTest* copy : {&group.Host(), &group.Copy(1), &group.Copy(2)}) {
        EXPECT_TRUE(WaitForState(*copy, [](const std::string& state) {
            return state.find("\"sideLinks\":[]") != std::string::npos &&
                   state.find("\"transfers\":[]") != std::string::npos &&
                   state.find("\"outgoingImages\":0") != std::string::npos;
        })) << copy->Request("state");
    }
}

// The stroke is drawn here over the picture while the picture is still on its way to the
// host; every copy must end with the stroke on top.
TEST(Pictures, StrokeDrawnOverAPictureStillUploadingLandsOnTopEverywhere)
{
    CopyGroup group(3);
    ASSERT_TRUE(group.Formed());
    // As large as the board, so the stroke lies over the picture along its whole length and the
    // order of the two shows.
    StripedPng png(400, 400);
    PasteAndPlace(group.Copy(1), png.path);
    ASSERT_EQ(group.Copy(1).Request("drag @Quillboard 20 200 380 210"), "ok");
    ASSERT_TRUE(group.BoardsAgree());
    // The stroke runs from (20, 200) to (380, 210), so its midpoint is (200, 205).
    EXPECT_EQ(group.Host().Request("pixel 200 205"), group.Copy(1).Request("pixel 200 205"));
    EXPECT_NE(group.Host().Request("pixel 200 205"), "ok D02010");
}

TEST(Pictures, PicturePastedOnTheHostReachesEveryGuest)
{
    CopyGroup group(3);
    ASSERT_TRUE(group.Formed());
    StripedPng png(400, 400);
    PasteAndPlace(group.Host(), png.path);
    ASSERT_TRUE(group.BoardsAgree());
    // The last pixel of the board: 399 / 7 = 57 and 57 % 3 = 0, so it lies in a D02010 stripe.
    EXPECT_EQ(group.Copy(2).Request("pixel 399 399"), group.Host().Request("pixel 399 399"));
}

TEST(Pictures, CopyJoiningAGroupEndsWithTheHostsBoard)
{
    CopyGroup group(2);
    ASSERT_TRUE(group.Formed());
    ASSERT_EQ(group.Host().Request("drag @Quillboard 30 30 300 200"), "ok");
    ASSERT_EQ(group.Copy(1).Request("drag @Quillboard 300 30 30 300"), "ok");
    // Both strokes are on the host's board before the newcomer starts, so it can get them only
    // with that board.
    ASSERT_TRUE(group.BoardsAgree());

    auto newcomer = StartCopy(5);
    ASSERT_EQ(newcomer->Request("connect " + CopyAddress(1)), "ok");
    EXPECT_TRUE(HashesAgree({&group.Host(), &group.Copy(1), newcomer.get()}));
    // Equal hashes alone would also fit three empty boards.
    EXPECT_NE(newcomer->Request("canvas-hash"), group.BlankHash());
}

// Pasted while the host's board may still be on its way: the board must not cover the paste.
TEST(Pictures, PicturePastedRightAfterJoiningStaysOnEveryBoard)
{
    CopyGroup group(2);
    ASSERT_TRUE(group.Formed());
    // The stroke begins at (30, 30), inside the area the 120 x 90 picture will cover, so the order
    // in which board and picture are laid down changes the hash.
    ASSERT_EQ(group.Host().Request("drag @Quillboard 30 30 300 200 9"), "ok");
    ASSERT_TRUE(group.BoardsAgree());
    StripedPng png(120, 90);
    auto newcomer = StartCopy(5);
    ASSERT_EQ(newcomer->Request("connect " + CopyAddress(1)), "ok");
    // This waits for membership only, not for the board, which leaves the paste free to overtake
    // the download.
    ASSERT_TRUE(EntriesAre(*newcomer, 3));
    PasteAndPlace(*newcomer, png.path);
    EXPECT_TRUE(HashesAgree({&group.Host(), &group.Copy(1), newcomer.get()}));
    EXPECT_EQ(newcomer->Request("pixel 7 5"), "ok 10A040");
    EXPECT_EQ(group.Host().Request("pixel 7 5"), "ok 10A040");
}

TEST(Pictures, CopyJoiningWhileAnotherGuestDrawsEndsWithTheHostsBoard)
{
    CopyGroup group(2);
    ASSERT_TRUE(group.Formed());
    ASSERT_EQ(group.Host().Request("drag @Quillboard 30 30 300 200"), "ok");
    auto newcomer = StartCopy(5);
    // Written by the test and read by the artist thread, hence atomic. While the artist runs, only
    // that thread sends requests to Copy(1).
    std::atomic<bool> drawing{true};
    std::thread artist([&] {
        for (int i = 0; drawing && i < 200; ++i) {
            // y stays within 10 to 389 and the other end, 390 - y, within 1 to 380, so strokes
            // never leave the board. As 13 and 380 share no factor, no y repeats within the 200
            // strokes.
            int y = 10 + (i * 13) % 380;
            group.Copy(1).Request("drag @Quillboard 10 " + std::to_string(y) + " 390 " +
                                  std::to_string(390 - y) + " 4");
        }
    });
    // Some strokes come before the join, and the later pause lets others fall during and after it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(newcomer->Request("connect " + CopyAddress(1)), "ok");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    drawing = false;
    // The artist must be finished before the hashes are compared: the comparison also talks to
    // Copy(1), and the boards can settle only once drawing stops.
    artist.join();
    EXPECT_TRUE(HashesAgree({&group.Host(), &group.Copy(1), newcomer.get()}));
}

TEST(Pictures, PeerKnowingOnlyTheDescriptionIsSentNoDownloadTicket)
{
    CopyGroup group(2);
    ASSERT_TRUE(group.Formed());
    ASSERT_EQ(group.Host().Request("drag @Quillboard 30 30 300 200"), "ok");
    WirePeer peer;
    ASSERT_TRUE(peer.Connect(CopyAddress(1), 2007));
    peer.SendGreeting();
    peer.SendName("Plain");
    StripedPng png(64, 64);
    // The peer must be in the host's list before the paste, or it might miss the announcement.
    ASSERT_TRUE(WaitForState(group.Host(), [](const std::string& state) {
        return state.find("\"name\":\"Plain\"") != std::string::npos;
    }));
    PasteAndPlace(group.Copy(1), png.path);
    ASSERT_TRUE(group.BoardsAgree());
    bool announced = false;
    // Listens for the full two seconds even after the announcement, because a message that should
    // not come can only be ruled out by waiting.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    std::vector<uint16_t> types;
    while (std::chrono::steady_clock::now() < end) {
        peer.Pump();
        std::vector<uint8_t> greeting;
        // The greeting precedes the messages, so it is taken before the first of them is read.
        if (peer.Received().size() >= 8 && peer.Received()[0] == 'Q')
            peer.TakeGreeting(greeting);
        WirePeer::Message message;
        while (peer.TakeMessage(message)) {
            types.push_back(message.type);
            announced = announced || message.type == 50;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // It hears of the picture as the description says, and nothing beyond it.
    EXPECT_TRUE(announced);
    for (uint16_t type : types)
        EXPECT_LT(type, 100) << "type " << type;
}

// The host would drop the picture of a guest that may not paste, so the guest refuses it too;
// the request is answered while the refusal waits for the user.
TEST(Pictures, GuestThatMayNotPasteIsRefusedAndKeepsItsBoard)
{
    WirePeer host;
    ASSERT_TRUE(host.Listen(CopyAddress(5), 2007));
    auto guest = StartCopy(1);
    ASSERT_EQ(guest->Request("connect " + CopyAddress(5)), "ok");
    ASSERT_TRUE(PumpUntil(host, [&] { return host.Accept(); }));
    host.SendGreeting();
    // The payload is two big-endian 32-bit numbers, 2 and 31 & ~0x04 = 27. The second clears the
    // paste bit and comes back as the guest's ownPrivileges.
    host.SendMessage(1, 31, {0, 0, 0, 2, 0, 0, 0, 31 & ~0x04});
    ASSERT_TRUE(WaitForState(*guest, [](const std::string& state) {
        return state.find("\"ownPrivileges\":27") != std::string::npos;
    }));
    std::string blank = guest->Request("canvas-hash");
    StripedPng png(10, 7);
    ASSERT_EQ(guest->Request("paste-image " + png.path), "ok");

    std::string state = guest->Request("state");
    EXPECT_NE(state.find("You do not have permission to paste."), std::string::npos)
        << Section(state, "dialogs");
    // State 0 shows that the refused paste left no floating picture.
    EXPECT_NE(state.find("\"selection\":{\"state\":0"), std::string::npos) << state;
    // The refusal is still open and has to be closed before the tool strip is clicked.
    ASSERT_EQ(guest->Request("key Return"), "ok");
    FramePoint pencil = ToolCell(0);
    // Choosing the pencil would set down a pasted picture, so one that had slipped through would
    // now change the hash.
    ASSERT_EQ(ClickIn(*guest, WindowOrigin(*guest, 48, 224), pencil.x, pencil.y), "ok");
    EXPECT_EQ(guest->Request("canvas-hash"), blank);
    EXPECT_NE(guest->Request("state").find("\"outgoingImages\":0"), std::string::npos);
}

} // namespace
