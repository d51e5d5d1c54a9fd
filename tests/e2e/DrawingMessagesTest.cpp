#include "tests/support/GroupCopies.h"
#include "tests/support/WirePeer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>
#include <utility>

namespace {

using Bytes = std::vector<uint8_t>;
using Points = std::vector<std::pair<int, int>>;

void AppendPoint(Bytes& payload, int x, int y)
{
    payload.insert(payload.end(), {uint8_t(x >> 8), uint8_t(x), uint8_t(y >> 8), uint8_t(y)});
}

Bytes WithPoints(Bytes header, const Points& points)
{
    for (auto [x, y] : points)
        AppendPoint(header, x, y);
    return header;
}

// The points of a stroke message from offset on, read as signed 16-bit numbers.
Points PointsOf(const Bytes& payload, size_t offset)
{
    Points points;
    for (size_t at = offset; at + 4 <= payload.size(); at += 4)
        points.emplace_back(int16_t(payload[at] << 8 | payload[at + 1]),
                            int16_t(payload[at + 2] << 8 | payload[at + 3]));
    return points;
}

// A host copy with two test peers as its guests: the artist injects drawing messages, and the
// watcher receives what the host sends, its own drawings and the artist's relayed. The host
// applies a guest's drawing before it relays it, so the relayed copy shows it has been drawn.
class DrawingMessagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host = StartCopy(1);
        Join(artist, "artist");
        Join(watcher, "watcher");
        ASSERT_TRUE(WaitForState(*host, [](const std::string& state) {
            return Count(Section(state, "entries"), "\"userId\"") == 3;
        }));
        // The watcher's greeting, then its privileges, the roster and the artist's arrival.
        std::vector<uint8_t> greeting;
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!watcher.TakeGreeting(greeting) && std::chrono::steady_clock::now() < end) {
            watcher.Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(greeting, WirePeer::MainGreeting());
        WirePeer::Message message;
        while (Next(message, 300)) {
        }
    }

    void Join(WirePeer& peer, const std::string& name)
    {
        ASSERT_TRUE(peer.Connect(CopyAddress(1), 2007));
        peer.SendGreeting();
        peer.SendName(name);
    }

    // The next drawing message the watcher receives.
    bool Next(WirePeer::Message& message, int milliseconds = 5000)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < end) {
            watcher.Pump();
            while (watcher.TakeMessage(message)) {
                if (message.type <= 22)
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // Every drawing message the host sends for one request of its automation channel.
    std::vector<WirePeer::Message> SentFor(const std::string& request)
    {
        EXPECT_EQ(host->Request(request), "ok") << request;
        std::vector<WirePeer::Message> sent;
        WirePeer::Message message;
        while (Next(message, 500))
            sent.push_back(message);
        return sent;
    }

    // Sends one drawing message from the artist and waits until the host has relayed it.
    void Inject(uint16_t type, const Bytes& payload)
    {
        artist.SendMessage(1, type, payload);
        WirePeer::Message relayed;
        ASSERT_TRUE(Next(relayed)) << "type " << type;
        ASSERT_EQ(relayed.type, type);
        ASSERT_EQ(relayed.payload, payload);
    }

    std::string Pixel(int x, int y)
    {
        std::string answer = host->Request("pixel " + std::to_string(x) + " " + std::to_string(y));
        return answer.size() > 3 ? answer.substr(3) : answer;
    }

    std::unique_ptr<ProgramUnderTest> host;
    WirePeer artist;
    WirePeer watcher;
};

// The dots of spray step index of a stroke seeded with seed, from the shared generator as it
// is defined.
std::set<std::pair<int, int>> SprayStepDots(int32_t index, int32_t seed, int x, int y, int radius,
                                            int flow)
{
    uint32_t state = uint32_t(index) * 300u + uint32_t(seed);
    auto next = [&state](int32_t low, int32_t high) {
        state = state * 1103515245u + 12345u;
        double r = (double(int32_t(state)) + 2147483647.0) / 4294967295.0;
        return int32_t(low + (double(high) + 1.0 - double(low)) * r);
    };
    std::set<std::pair<int, int>> dots;
    for (int i = 0; i < flow; ++i) {
        int dx = next(-radius, radius);
        dots.emplace(x + dx, y + next(-radius, radius));
    }
    return dots;
}

TEST_F(DrawingMessagesTest, ClicksOfThePencilAndTheSpraySendTheirPointTwice)
{
    // The click also makes the board's window the one that takes the keys.
    std::vector<WirePeer::Message> sent = SentFor("click @Quillboard 100 120");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 0);
    EXPECT_EQ(PointsOf(sent[0].payload, 8), (Points{{100, 120}, {100, 120}}));

    ASSERT_EQ(host->Request("key S"), "ok");
    sent = SentFor("click @Quillboard 200 200");
    ASSERT_EQ(sent.size(), 1u);
    const Bytes& spray = sent[0].payload;
    ASSERT_EQ(sent[0].type, 6);
    EXPECT_EQ(PointsOf(spray, 12), (Points{{200, 200}, {200, 200}}));
    ASSERT_EQ(spray[8], 10);
    ASSERT_EQ(spray[9], 10);
    // One step, seeded 300 + seed, drew the dots that fall in the circle one pixel right of and
    // below the point, and nothing else.
    int32_t seed = int32_t(uint32_t(spray[0]) << 24 | spray[1] << 16 | spray[2] << 8 | spray[3]);
    std::set<std::pair<int, int>> dots = SprayStepDots(1, seed, 200, 200, 10, 10);
    int drawn = 0;
    for (int y = 190; y <= 210; ++y) {
        for (int x = 190; x <= 210; ++x) {
            bool inked = Pixel(x, y) != "FFFFFF";
            drawn += inked;
            int dx = 2 * (x - 201) + 1, dy = 2 * (y - 201) + 1;
            bool wellInside = dx * dx + dy * dy < 4 * 8 * 8;
            if (wellInside || inked) {
                EXPECT_EQ(inked, dots.count({x, y}) == 1) << x << ", " << y;
            }
        }
    }
    EXPECT_GT(drawn, 0);
}

TEST_F(DrawingMessagesTest, LongPencilDragTravelsInPiecesOfTwentyPoints)
{
    // Thirty moves of 6 or 7 pixels: the twentieth point is the limit, and the pointer position
    // that arrives then is not recorded; the release adds nothing.
    std::vector<WirePeer::Message> sent = SentFor("drag @Quillboard 10 10 200 200 30");
    ASSERT_EQ(sent.size(), 2u);
    auto step = [](int k) { return 10 + 190 * k / 30; };
    Points first = {{10, 10}};
    for (int k = 0; k <= 18; ++k)
        first.emplace_back(step(k), step(k));
    Points second = {{step(18), step(18)}};
    second.emplace_back(step(18), step(18));
    for (int k = 20; k <= 30; ++k)
        second.emplace_back(step(k), step(k));
    EXPECT_EQ(sent[0].payload.size(), 88u);
    EXPECT_EQ(PointsOf(sent[0].payload, 8), first);
    EXPECT_EQ(PointsOf(sent[1].payload, 8), second);
}

struct InjectedCase
{
    const char* name;
    uint16_t type;
    Bytes payload;
    std::vector<std::pair<int, int>> inked;
    std::vector<std::pair<int, int>> untouched;
};

// Operations from a peer, each on a white board, and pixels they must and must not cover.
TEST_F(DrawingMessagesTest, ReceivedOperationsCoverTheirPixels)
{
    const InjectedCase cases[] = {
        {"a filled rectangle given backwards, grown by one to the right and bottom",
         2,
         {1, 1, 0x80, 0, 0, 0, 0, 11, 0, 16, 0, 5, 0, 10},
         {{5, 10}, {11, 10}, {5, 16}, {11, 16}},
         {{4, 10}, {12, 10}, {5, 9}, {5, 17}, {12, 17}}},
        {"a framed oval in the rectangle grown by one",
         3,
         {0, 1, 0x80, 0, 0, 0, 0, 100, 0, 100, 0, 140, 0, 120},
         {{120, 100}, {120, 120}, {100, 110}, {140, 110}},
         {{120, 110}, {120, 99}, {141, 110}}},
        {"a pencil stroke left of the board, the end pixel not drawn",
         0,
         WithPoints({1, 0x80, 0, 0, 0, 0, 0, 0}, {{-5, 50}, {20, 50}}),
         {{0, 50}, {19, 50}},
         {{20, 50}, {0, 51}}},
        {"a line four pixels wide is the quadrilateral of its corners",
         5,
         WithPoints({4, 0x80, 0, 0, 0, 0}, {{10, 10}, {20, 20}}),
         {{10, 10}, {15, 15}, {18, 19}},
         {{10, 20}, {20, 10}, {22, 22}}},
        {"a filled polygon with no outline whatever the pen",
         4,
         WithPoints({1, 6, 0x80, 0, 0, 0, 0, 0}, {{50, 50}, {150, 50}, {100, 150}}),
         {{100, 60}, {100, 140}},
         {{50, 49}, {100, 151}, {60, 100}}},
        {"a brush stroke of shape 13 stamps 6 x 6 circles and nothing between them",
         7,
         WithPoints({13, 0x80, 0, 0, 0, 0, 0, 0}, {{100, 100}, {100, 100}, {120, 100}}),
         {{100, 100}, {97, 100}, {102, 100}, {120, 100}},
         {{110, 100}, {96, 100}, {103, 100}, {100, 103}}},
        {"a brush stroke of shape 3 draws the falling diagonal two pixels wide",
         7,
         WithPoints({3, 0x80, 0, 0, 0, 0, 0, 0}, {{200, 200}}),
         {{192, 192}, {200, 200}, {208, 208}},
         {{208, 192}, {192, 208}}},
    };
    for (const InjectedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Inject(20, {0, 0, 0, 0});
        Inject(c.type, c.payload);
        for (auto [x, y] : c.inked)
            EXPECT_EQ(Pixel(x, y), "800000") << x << ", " << y;
        for (auto [x, y] : c.untouched)
            EXPECT_EQ(Pixel(x, y), "FFFFFF") << x << ", " << y;
    }
}

TEST_F(DrawingMessagesTest, ReceivedEraserFillAndMoveWorkOnWhatIsThere)
{
    // A red board, a white eraser band 16 pixels deep across it, then the band's left part
    // moved down: the moved pixels land, and the uncovered source turns white.
    Inject(11, {0xFF, 0, 0, 0, 0, 200, 0, 200});
    EXPECT_EQ(Pixel(0, 0), "FF0000");
    EXPECT_EQ(Pixel(399, 399), "FF0000");
    Inject(1, WithPoints({}, {{100, 100}, {300, 100}}));
    EXPECT_EQ(Pixel(200, 92), "FFFFFF");
    EXPECT_EQ(Pixel(200, 107), "FFFFFF");
    EXPECT_EQ(Pixel(200, 91), "FF0000");
    EXPECT_EQ(Pixel(200, 108), "FF0000");

    Inject(9, WithPoints({}, {{150, 80}, {170, 120}, {150, 300}}));
    EXPECT_EQ(Pixel(160, 300), "FF0000"); // moved red from above the band
    EXPECT_EQ(Pixel(160, 315), "FFFFFF"); // moved band
    EXPECT_EQ(Pixel(160, 85), "FFFFFF");  // the source left white
    EXPECT_EQ(Pixel(171, 85), "FF0000");

    // A fill of the white band runs only inside it: the source's white joins it.
    Inject(11, {0, 0, 0xFF, 0, 0, 200, 0, 100});
    EXPECT_EQ(Pixel(200, 100), "0000FF");
    EXPECT_EQ(Pixel(160, 85), "0000FF");
    EXPECT_EQ(Pixel(160, 315), "FFFFFF");
    EXPECT_EQ(Pixel(200, 91), "FF0000");
}

} // namespace
