/*
 * Checks how address records become endpoints or names to look up, and how typed host names are
 * cleaned. ResolveTransportAddress takes a record with its size and sorts it into Numeric,
 * HostName or Invalid; no lookup or connection is made here. CleanHostName works on characters
 * with an explicit length and capacity, and the tests read its result by the length it returns.
 * Both parts are mostly tables of input and expected result.
 */
#include "framework/transport/TransportAddress.h"
#include "framework/transport/UTransport.h"
#include "tests/transport/TransportFixture.h"

#include <gtest/gtest.h>

namespace {

using Kind = ResolvedAddress::Kind;

struct NameCase
{
    const char* name;
    uint16_t port;
    Kind kind;
    const char* hostName;  // for Kind::HostName
    uint16_t resolvedPort; // for valid cases
};

TEST(TransportAddress, NameRecordsResolveToEndpointsOrLookups)
{
    // The port field wins if it is not 0: "board.example:99" with 2007 resolves to port 2007, and
    // the colon part is dropped from the name. Only with a field of 0 is the port read from the
    // text, and then it must be a number from 1 to 65535.
    const NameCase cases[] = {
        {"10.0.0.5:2007", 0, Kind::Numeric, "", 2007},
        {"10.0.0.5", 2007, Kind::Numeric, "", 2007},
        {"board.example:99", 2007, Kind::HostName, "board.example", 2007},
        {"board.example:2010", 0, Kind::HostName, "board.example", 2010},
        {"board", 2007, Kind::HostName, "board", 2007},
        {"board", 0, Kind::Invalid, "", 0},                       // no port anywhere
        {"board:", 0, Kind::Invalid, "", 0},                      // nothing after the colon
        {"board:20x7", 0, Kind::Invalid, "", 0},                  // not a number
        {"board:70000", 0, Kind::Invalid, "", 0},                 // beyond a port
        {"board:0", 0, Kind::Invalid, "", 0},                     // port 0 is no port
        {":2007", 0, Kind::Invalid, "", 0},                       // no name before the colon
        {":99", 2007, Kind::Invalid, "", 0},                      // the same with the port given
        {"10.0.0.256", 2007, Kind::HostName, "10.0.0.256", 2007}, // not dotted: a name
    };
    for (const auto& c : cases) {
        TransportAddress address = NamedAddress(c.name, c.port);
        ResolvedAddress resolved = ResolveTransportAddress(&address, namedAddressSize);
        EXPECT_EQ(resolved.kind, c.kind) << c.name << " port " << c.port;
        // An invalid result has no port or name worth comparing, and a wrong kind has already been
        // reported above.
        if (c.kind == Kind::Invalid || resolved.kind != c.kind)
            continue;
        EXPECT_EQ(resolved.endpoint.port, c.resolvedPort) << c.name;
        if (c.kind == Kind::HostName) {
            EXPECT_EQ(resolved.hostName, c.hostName);
        }
    }
    // The table compares only kinds, ports and names, so the octets of a dotted name are checked
    // here.
    TransportAddress dotted = NamedAddress("10.0.0.5:2007", 0);
    ResolvedAddress resolved = ResolveTransportAddress(&dotted, namedAddressSize);
    const uint8_t expected[4] = {10, 0, 0, 5};
    EXPECT_TRUE(std::equal(expected, expected + 4, resolved.endpoint.address.octets));
}

TEST(TransportAddress, SizesAndFamiliesAreChecked)
{
    TransportAddress numeric = NumericAddress(192, 168, 1, 9, 2007);
    // A numeric record needs all of its 12 bytes. One byte less makes it invalid, whatever the
    // memory behind it holds.
    EXPECT_EQ(ResolveTransportAddress(&numeric, 12).kind, Kind::Numeric);
    EXPECT_EQ(ResolveTransportAddress(&numeric, 11).kind, Kind::Invalid);
    EXPECT_EQ(ResolveTransportAddress(&numeric, 5).kind, Kind::Invalid);
    EXPECT_EQ(ResolveTransportAddress(nullptr, 12).kind, Kind::Invalid);
    ResolvedAddress resolved = ResolveTransportAddress(&numeric, 12);
    EXPECT_EQ(resolved.endpoint.port, 2007);
    EXPECT_EQ(resolved.endpoint.address.octets[0], 192);
    EXPECT_EQ(resolved.endpoint.address.octets[3], 9);

    TransportAddress named = NamedAddress("board", 2007); // 5 characters: needs 10 bytes
    // Five bytes come before the characters, so five letters end at byte 10. A size of 9 would cut
    // off the last letter, and the record is refused rather than shortened.
    EXPECT_EQ(ResolveTransportAddress(&named, 10).kind, Kind::HostName);
    EXPECT_EQ(ResolveTransportAddress(&named, 9).kind, Kind::Invalid);
    TransportAddress empty = NamedAddress("", 2007);
    EXPECT_EQ(ResolveTransportAddress(&empty, namedAddressSize).kind, Kind::Invalid);

    TransportAddress other = NumericAddress(10, 0, 0, 1, 2007);
    // The size still fits, so it is the unknown family alone that makes this record invalid.
    other.numeric.family = 23;
    EXPECT_EQ(ResolveTransportAddress(&other, 12).kind, Kind::Invalid);
}

TEST(TransportAddress, ZeroByteEndsTheName)
{
    // The explicit length of 10 keeps the zero byte and the four letters after it in the record; a
    // plain literal would end at "board".
    TransportAddress address = NamedAddress(std::string("board\0evil", 10), 2007);
    ResolvedAddress resolved = ResolveTransportAddress(&address, namedAddressSize);
    ASSERT_EQ(resolved.kind, Kind::HostName);
    EXPECT_EQ(resolved.hostName, "board");
}

struct CleanCase
{
    std::string typed;
    uint32_t capacity;
    std::string cleaned;
};

TEST(CleanHostName, TakesTheFirstWordAndMasksWhatIsNotPrintable)
{
    // Leading white space is skipped and the word ends at the next white space or at the capacity.
    // Bytes outside printable ASCII each become an x, so the length does not change:
    // "caf\xE9:2007" gives "cafx:2007". Blank input or a capacity of 0 gives length 0.
    const CleanCase cases[] = {
        {"  board.example  and more", 255, "board.example"},
        {"\t\r\n\v\fboard", 255, "board"},
        {"board.example", 5, "board"},
        {"bo\x01rd", 255, "boxrd"},
        {"caf\xE9:2007", 255, "cafx:2007"},
        {"\x7F", 255, "x"},
        {" \t ", 255, ""},
        {"", 255, ""},
        {"board", 0, ""},
    };
    for (const auto& c : cases) {
        // One byte larger than the biggest capacity in the table, 255.
        char out[256] = {};
        uint32_t length =
            UTransport::CleanHostName(c.typed.data(), uint32_t(c.typed.size()), out, c.capacity);
        EXPECT_EQ(std::string(out, length), c.cleaned) << '"' << c.typed << '"';
    }
}

TEST(CleanHostName, ReadsOnlyTheGivenLength)
{
    const char typed[] = "boardXYZ";
    char out[16];
    // No white space follows "board" here, so only the given length of 5 can end the word before
    // "XYZ".
    uint32_t length = UTransport::CleanHostName(typed, 5, out, sizeof out);
    EXPECT_EQ(std::string(out, length), "board");
}

} // namespace
