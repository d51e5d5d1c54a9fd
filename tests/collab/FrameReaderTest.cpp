/*
 * Tests FrameReader, which cuts a received byte stream into a greeting, message headers and
 * payloads, or hands it over as raw bytes. Stream builds framed data and Cut feeds it to a reader
 * in pieces, copying out the units so that runs with different piece sizes can be compared. The
 * other tests drive Next by hand to check where payload bytes live, how the buffer grows and what
 * ExpectBytes changes.
 */
#include "collab/FrameReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Seen
{
    FrameUnit::Kind kind;
    std::vector<uint8_t> bytes;
    uint16_t type;
    bool operator==(const Seen&) const = default;
};

std::vector<uint8_t> Stream()
{
    std::vector<uint8_t> stream = {'Q', 'B', 'R', 'D', 0, 0, 0, 2};
    // Each message has an 8-byte header, so the stream is 8 + 14 + 8 + 708 = 738 bytes.
    wire::AppendMessage(stream, 1, 0, "pencil", 6);
    wire::AppendMessage(stream, 1, 26, nullptr, 0);
    std::vector<uint8_t> large(700, 9);
    wire::AppendMessage(stream, 3, 24, large.data(), uint16_t(large.size()));
    return stream;
}

// Feeds the stream in pieces of that size and records every unit that comes out.
std::vector<Seen> Cut(const std::vector<uint8_t>& stream, size_t piece, FrameReader& frames)
{
    std::vector<Seen> seen;
    for (size_t offset = 0; offset < stream.size(); offset += piece) {
        ReceivedBytes bytes{stream.data() + offset,
                            uint32_t(std::min(piece, stream.size() - offset))};
        FrameUnit unit;
        // Next moves bytes forward past what it used. Each unit is copied because unit.data points
        // into the stream or into the reader's own buffer.
        while (frames.Next(bytes, unit))
            seen.push_back({unit.kind, std::vector<uint8_t>(unit.data, unit.data + unit.length),
                            unit.header.type});
        // A partial unit is kept inside the reader, so a piece is used up even when it ends in
        // mid-header.
        EXPECT_EQ(bytes.length, 0u);
    }
    return seen;
}

TEST(FrameReaderTest, UnitsAreTheSameHoweverTheBytesArePieced)
{
    std::vector<uint8_t> stream = Stream();
    FrameReader whole;
    std::vector<Seen> expected = Cut(stream, stream.size(), whole);
    // One greeting, then a header and a payload for each of the three messages; the empty payload
    // still counts as a unit.
    ASSERT_EQ(expected.size(), 7u);
    EXPECT_EQ(expected[0].kind, FrameUnit::Kind::Greeting);
    EXPECT_EQ(expected[2], (Seen{FrameUnit::Kind::Payload, {'p', 'e', 'n', 'c', 'i', 'l'}, 0}));
    EXPECT_EQ(expected[4], (Seen{FrameUnit::Kind::Payload, {}, 26}));
    EXPECT_EQ(expected[6].bytes.size(), 700u);
    for (size_t piece : {1, 2, 3, 7, 8, 9, 15, 100, 701}) {
        FrameReader frames;
        EXPECT_EQ(Cut(stream, piece, frames), expected) << "pieces of " << piece;
    }
}

TEST(FrameReaderTest, WholePayloadsAreHandedOutInPlaceAndSplitOnesGathered)
{
    std::vector<uint8_t> stream;
    wire::AppendMessage(stream, 1, 0, "abcd", 4);
    FrameReader frames;
    frames.ExpectHeader();
    ReceivedBytes bytes{stream.data(), uint32_t(stream.size())};
    FrameUnit unit;
    ASSERT_TRUE(frames.Next(bytes, unit));
    ASSERT_TRUE(frames.Next(bytes, unit));
    EXPECT_EQ(unit.data, stream.data() + 8);

    // The same message cut after 10 bytes: the header and "ab" come first, and "cd" has to be
    // joined to them.
    ReceivedBytes first{stream.data(), 10};
    ReceivedBytes rest{stream.data() + 10, uint32_t(stream.size() - 10)};
    ASSERT_TRUE(frames.Next(first, unit));
    EXPECT_FALSE(frames.Next(first, unit));
    ASSERT_TRUE(frames.Next(rest, unit));
    EXPECT_EQ(std::string(unit.data, unit.data + unit.length), "abcd");
    EXPECT_FALSE(unit.data >= stream.data() && unit.data < stream.data() + stream.size());
}

TEST(FrameReaderTest, BufferGrowsToTheLargestPayloadAndNeverShrinks)
{
    FrameReader frames;
    EXPECT_EQ(frames.BufferCapacity(), 256u);
    frames.ExpectHeader();
    std::vector<uint8_t> headers;
    wire::AppendMessage(headers, 1, 99, nullptr, 0);
    headers[6] = 0xFF, headers[7] = 0xFF; // a 65535-byte payload announced
    ReceivedBytes bytes{headers.data(), 8};
    FrameUnit unit;
    ASSERT_TRUE(frames.Next(bytes, unit));
    // The header alone makes the buffer grow, before any payload byte has come.
    EXPECT_EQ(frames.BufferCapacity(), 65535u);
    // Gives up the announced payload, so the next bytes are read as a header.
    frames.ExpectHeader();
    wire::AppendMessage(headers, 1, 99, "x", 1);
    // Appending may have moved the vector's storage, so the pointer is taken anew.
    bytes = {headers.data() + 8, 9};
    ASSERT_TRUE(frames.Next(bytes, unit));
    ASSERT_TRUE(frames.Next(bytes, unit));
    EXPECT_EQ(frames.BufferCapacity(), 65535u);
}

TEST(FrameReaderTest, AfterExpectBytesEverythingComesAsRawBytes)
{
    std::vector<uint8_t> stream = Stream();
    FrameReader frames;
    frames.ExpectBytes();
    ReceivedBytes bytes{stream.data(), uint32_t(stream.size())};
    FrameUnit unit;
    ASSERT_TRUE(frames.Next(bytes, unit));
    EXPECT_EQ(unit.kind, FrameUnit::Kind::Bytes);
    EXPECT_EQ(unit.length, stream.size());
    EXPECT_FALSE(frames.Next(bytes, unit));
}

} // namespace
