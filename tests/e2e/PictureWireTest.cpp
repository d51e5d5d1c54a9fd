#include "tests/support/GroupCopies.h"
#include "tests/support/WirePeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iterator>
#include <thread>

namespace {

using Bytes = std::vector<uint8_t>;

void AppendBig32(Bytes& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(value >> shift));
}

void AppendBig16(Bytes& out, int32_t value)
{
    out.push_back(uint8_t(uint32_t(value) >> 8));
    out.push_back(uint8_t(value));
}

uint32_t ReadBig32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

// A picture as a paster that knows only the wire describes and sends it.
struct WirePicture
{
    int32_t left, top, width, height;
    uint32_t depth, rowBytes;
    Bytes palette; // red, green, blue, reserved per entry
    Bytes pixels;  // rowBytes x height

    Bytes Announcement(const Bytes& imageId) const
    {
        Bytes payload = imageId;
        for (int32_t coordinate : {left, top, left + width, top + height})
            AppendBig16(payload, coordinate);
        for (uint32_t value : {depth, rowBytes, uint32_t(palette.size() / 4), 0xC0FFEEu})
            AppendBig32(payload, value);
        payload.insert(payload.end(), palette.begin(), palette.end());
        return payload;
    }

    // The colour the picture puts at (x, y) of its own, as RRGGBB.
    std::string Colour(int x, int y) const
    {
        const uint8_t* p = pixels.data() + size_t(y) * rowBytes;
        uint32_t rgb = 0;
        if (depth == 32) {
            p += size_t(x) * 4;
            rgb = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        } else if (size_t(p[x]) * 4 < palette.size()) {
            const uint8_t* entry = &palette[size_t(p[x]) * 4];
            rgb = uint32_t(entry[0]) << 16 | uint32_t(entry[1]) << 8 | entry[2];
        }
        char text[8];
        std::snprintf(text, sizeof text, "%06X", rgb);
        return text;
    }
};

// Rows of palette indices, some of them past the palette (drawn black), and padding bytes
// that must not show.
WirePicture IndexedPicture()
{
    WirePicture picture{10, 20, 37, 6, 8, 64, {}, {}};
    picture.palette = {0xFF, 0x00, 0x00, 0x00, 0x00, 0x80, 0xFF, 0x00,
                       0x12, 0x34, 0x56, 0x99, 0xFE, 0xDC, 0xBA, 0x00};
    picture.pixels.assign(size_t(picture.rowBytes) * size_t(picture.height), 0xEE);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x)
            picture.pixels[size_t(y) * picture.rowBytes + size_t(x)] = uint8_t((x + 2 * y) % 5);
    }
    return picture;
}

// Blue, green, red and a fourth byte that receivers ignore, with padded rows, hanging over the
// board's left and bottom edges.
WirePicture DirectPicture()
{
    WirePicture picture{-3, 395, 9, 7, 32, 9 * 4 + 12, {}, {}};
    picture.pixels.assign(size_t(picture.rowBytes) * size_t(picture.height), 0x5A);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            uint8_t* p = &picture.pixels[size_t(y) * picture.rowBytes + size_t(x) * 4];
            p[0] = uint8_t(16 * x + 3);
            p[1] = uint8_t(30 * y + 1);
            p[2] = uint8_t(0xC0 ^ (x * y));
            p[3] = 0xA7;
        }
    }
    return picture;
}

bool Wait(const std::function<bool()>& condition, int milliseconds = 5000)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// A host copy and a guest that speaks only the plain wire protocol: it pastes pictures
// and uploads them as such a guest would.
class PictureWireTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host = StartCopy(1);
        ASSERT_TRUE(paster.Connect(CopyAddress(1), 2007));
        paster.SendGreeting();
        paster.SendName("paster");
        std::vector<uint8_t> greeting;
        ASSERT_TRUE(Wait([&] {
            paster.Pump();
            return paster.TakeGreeting(greeting);
        }));
        ASSERT_EQ(greeting, WirePeer::MainGreeting());
    }

    bool NextOfType(WirePeer& peer, uint16_t type, WirePeer::Message& message)
    {
        return Wait([&] {
            peer.Pump();
            while (peer.TakeMessage(message)) {
                if (message.type == type)
                    return true;
            }
            return false;
        });
    }

    // Announces the picture and returns the host's ticket.
    WirePeer::Message Announce(const WirePicture& picture, const Bytes& imageId)
    {
        paster.SendMessage(1, 50, picture.Announcement(imageId));
        WirePeer::Message ticket{};
        EXPECT_TRUE(NextOfType(paster, 51, ticket));
        return ticket;
    }

    // The side connection: the greeting in two pieces, then the ticket with the first piece of
    // the pixels, and the rest in pieces of the given sizes, taken in turn.
    void Upload(const WirePeer::Message& ticket, const Bytes& pixels,
                std::initializer_list<size_t> pieces)
    {
        ASSERT_EQ(ticket.payload.size(), 16u);
        const Bytes sideGreeting{'Q', 'B', 'R', 'P', 0, 0, 0, 1};
        WirePeer side;
        ASSERT_TRUE(side.Connect(CopyAddress(1), 2007));
        side.SendBytes(Bytes(sideGreeting.begin(), sideGreeting.begin() + 3));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        side.SendBytes(Bytes(sideGreeting.begin() + 3, sideGreeting.end()));
        ASSERT_TRUE(Wait([&] {
            side.Pump();
            return side.Received().size() >= 8;
        }));
        EXPECT_EQ(side.Received(), sideGreeting);
        // Sized first, then filled: g++ 12 at -O3 misjudges inserts into a list-built vector.
        const uint8_t header[8] = {0, 0, 0, 1, 0, 60, 0, 12};
        Bytes bytes(sizeof header + 12);
        std::copy(std::begin(header), std::end(header), bytes.begin());
        std::copy(ticket.payload.begin(), ticket.payload.begin() + 12, bytes.begin() + 8);
        size_t sent = 0;
        for (auto piece = pieces.begin(); sent < pixels.size();) {
            size_t count = std::min(*piece, pixels.size() - sent);
            bytes.insert(bytes.end(), pixels.begin() + long(sent),
                         pixels.begin() + long(sent + count));
            side.SendBytes(bytes);
            bytes.clear();
            sent += count;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (++piece == pieces.end())
                piece = pieces.begin();
        }
        // The host has every byte it expects: it closes the side connection.
        EXPECT_TRUE(Wait([&] {
            side.Pump();
            return side.Closed();
        }));
    }

    static std::string Pixel(ProgramUnderTest& copy, int x, int y)
    {
        std::string answer = copy.Request("pixel " + std::to_string(x) + " " + std::to_string(y));
        return answer.size() > 3 ? answer.substr(3) : answer;
    }

    // Every pixel of the board the picture covers shows the picture's colour there, and the
    // pixels just outside it are still white.
    static void ExpectDrawn(ProgramUnderTest& copy, const WirePicture& picture)
    {
        for (int y = -1; y <= picture.height; ++y) {
            for (int x = -1; x <= picture.width; ++x) {
                int bx = picture.left + x, by = picture.top + y;
                if (bx < 0 || by < 0 || bx >= 400 || by >= 400)
                    continue;
                bool inside = x >= 0 && y >= 0 && x < picture.width && y < picture.height;
                ASSERT_EQ(Pixel(copy, bx, by), inside ? picture.Colour(x, y) : "FFFFFF")
                    << "picture pixel " << x << ", " << y;
            }
        }
    }

    std::unique_ptr<ProgramUnderTest> host;
    WirePeer paster;
};

TEST_F(PictureWireTest, TicketAnswersTheAnnouncementAsTheWireDescribes)
{
    WirePeer::Message ticket = Announce(IndexedPicture(), {0xDE, 0xAD, 0xBE, 0xEF});
    EXPECT_EQ(ticket.userId, 1u);
    ASSERT_EQ(ticket.payload.size(), 16u);
    EXPECT_EQ(ReadBig32(ticket.payload.data()), 1u);
    EXPECT_EQ(Bytes(ticket.payload.begin() + 12, ticket.payload.end()),
              (Bytes{0xDE, 0xAD, 0xBE, 0xEF}));
    WirePeer::Message second = Announce(IndexedPicture(), {0, 0, 0, 2});
    ASSERT_EQ(second.payload.size(), 16u);
    EXPECT_EQ(ReadBig32(second.payload.data()), 2u);
}

TEST_F(PictureWireTest, PalettePictureUploadedInOddPiecesIsDrawnWithItsColours)
{
    WirePicture picture = IndexedPicture();
    Upload(Announce(picture, {0, 0, 0, 1}), picture.pixels, {1, 7, 13, 101});
    ExpectDrawn(*host, picture);
}

TEST_F(PictureWireTest, DirectColourPictureOverTheBoardsEdgeIsDrawnWhereItLies)
{
    WirePicture picture = DirectPicture();
    Upload(Announce(picture, {0, 0, 0, 1}), picture.pixels, {5, 3});
    ExpectDrawn(*host, picture);
}

TEST_F(PictureWireTest, GuestCopyDownloadsThePictureAnotherGuestUploaded)
{
    auto guest = StartCopy(2);
    ASSERT_EQ(guest->Request("connect " + CopyAddress(1)), "ok");
    ASSERT_TRUE(EntriesAre(*guest, 3));
    for (const WirePicture& picture : {IndexedPicture(), DirectPicture()}) {
        Upload(Announce(picture, {0, 0, 0, 1}), picture.pixels, {4093});
        ASSERT_TRUE(WaitForState(*guest, [](const std::string& state) {
            return state.find("\"sideLinks\":[]") != std::string::npos;
        }));
        std::string corner = picture.Colour(std::max(0, -picture.left), 0);
        ASSERT_TRUE(
            Wait([&] { return Pixel(*guest, std::max(0, picture.left), picture.top) == corner; }));
        ExpectDrawn(*guest, picture);
    }
}

} // namespace
