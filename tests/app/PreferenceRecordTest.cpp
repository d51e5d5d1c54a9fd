/*
 * Pins the stored form of the preferences by encoding one sample record and decoding altered
 * copies of its bytes. Sample gives the record, SampleBytes its encoding, and the offsets say
 * which bytes a test overwrites or cuts off. DecodePreferences fills the record it is handed, so
 * tests about fields that keep their value put something distinct there before the call. The
 * positions after the name depend on the lengths of the sample's strings, so editing those strings
 * moves them.
 */
#include "app/PreferenceRecord.h"

#include <gtest/gtest.h>

namespace {

// The tables further down repeat values from here, such as radius 12, flow 40 and policy 2, so a
// change here has to be made there too.
PreferenceRecord Sample()
{
    PreferenceRecord record;
    record.toolsWindow = {10, 10};
    record.whiteboardWindow = {-70, 50};
    record.paletteWindow = {480, 50};
    record.toolBarWindow = {480, 215};
    record.chatWindow = {200, 150, 500, 300};
    record.sprayRadius = 12;
    record.sprayFlow = 40;
    record.brushShape = 17;
    record.chatShown = true;
    record.maxGuests = 4;
    record.chatText = {0x1200, 0x3400, 0x5600};
    record.chatBackground = {0xFFFF, 0xFFFF, 0xFFFF};
    record.chatFontSize = 10;
    record.userName = "Ann";
    record.fastConnection = true;
    record.playSounds = false;
    record.useFirewall = true;
    record.firewallHost = "fw:1081";
    record.askBeforeErasing = false;
    record.askBeforeRedirecting = false;
    record.defaultIncomingPrivileges = 0x1B;
    record.incomingRedirectPolicy = 2;
    return record;
}

// Field offsets; the one after the name holds for the sample's name.
constexpr size_t nameOffset = 61;
constexpr size_t radiusOffset = 36;
constexpr size_t flowOffset = 38;
// The name is stored as a length byte and its letters, 1 + 3 bytes for the sample, so this flag
// lies at 61 + 4 = 65.
constexpr size_t fastConnectionOffset = nameOffset + 4;

std::vector<uint8_t> SampleBytes()
{
    return EncodePreferences(Sample());
}

// The policy is the last byte written, so counting back from the end works whatever the strings'
// lengths; for the sample it is 83 - 1 = 82.
size_t PolicyOffset()
{
    return SampleBytes().size() - 1;
}

} // namespace

TEST(PreferenceRecord, LayoutOfTheFixedFieldsIsByteForByte)
{
    std::vector<uint8_t> bytes = SampleBytes();
    std::vector<uint8_t> head(bytes.begin(), bytes.begin() + 12);
    // Bytes 4 and 5 hold the version as a 16-bit number, high byte first, here 7.
    EXPECT_EQ(head, (std::vector<uint8_t>{'Q', 'B', 'R', 'D', 0, 7, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(bytes[16], 0xFF); // whiteboard left -70, big-endian signed
    EXPECT_EQ(bytes[17], 0xBA);
    EXPECT_EQ(bytes[40], 17);
    EXPECT_EQ(bytes[41], 1);
    EXPECT_EQ(bytes[47], 4);
    EXPECT_EQ(bytes[48], 0x12);
    EXPECT_EQ(bytes[60], 10);
    EXPECT_EQ(bytes[nameOffset], 3);
    EXPECT_EQ(bytes[nameOffset + 1], 'A');
    // name, fast, sounds, firewall, host, erase, redirect, privileges, policy
    EXPECT_EQ(bytes.size(), nameOffset + 4 + 3 + 8 + 2 + 4 + 1);
    // The last six bytes are the end of the redirect flag's run of zeros and the privileges 0x1B
    // in four bytes, then the policy 2.
    std::vector<uint8_t> tail(bytes.end() - 6, bytes.end());
    EXPECT_EQ(tail, (std::vector<uint8_t>{0, 0, 0, 0, 0x1B, 2}));
}

TEST(PreferenceRecord, DecodingWhatWasEncodedGivesTheSameRecordAndBytes)
{
    std::vector<uint8_t> bytes = SampleBytes();
    PreferenceRecord read;
    ASSERT_TRUE(DecodePreferences(bytes.data(), bytes.size(), read));
    EXPECT_EQ(read, Sample());
    EXPECT_EQ(EncodePreferences(read), bytes);
}

TEST(PreferenceRecord, FileOfTheLargestSizeIsReadAndOneByteMoreIsNot)
{
    std::vector<uint8_t> bytes = SampleBytes();
    // Bytes after the last field are no error, so filler up to the limit must not disturb what is
    // read.
    bytes.resize(PreferenceRecord::largestReadableSize, 0xEE);
    PreferenceRecord read;
    ASSERT_TRUE(DecodePreferences(bytes.data(), bytes.size(), read));
    EXPECT_EQ(read.userName, "Ann");
    bytes.push_back(0xEE);
    // A refused file has to leave the record as it was constructed, with no field half filled.
    PreferenceRecord untouched;
    EXPECT_FALSE(DecodePreferences(bytes.data(), bytes.size(), untouched));
    EXPECT_EQ(untouched, PreferenceRecord());
}

TEST(PreferenceRecord, ForeignFilesAndOtherVersionsAreIgnored)
{
    struct Case
    {
        size_t offset;
        uint8_t value;
    };
    // Besides a wrong signature and versions 5 and 8, the last case sets the version's high byte:
    // 0x0107 is 263, which must not pass for 7.
    for (Case c : {Case{0, 'X'}, Case{5, 5}, Case{5, 8}, Case{4, 1}}) {
        std::vector<uint8_t> bytes = SampleBytes();
        bytes[c.offset] = c.value;
        PreferenceRecord untouched;
        EXPECT_FALSE(DecodePreferences(bytes.data(), bytes.size(), untouched)) << c.offset;
        EXPECT_EQ(untouched, PreferenceRecord());
    }
}

TEST(PreferenceRecord, VersionSixKeepsTheFourLaterSettings)
{
    std::vector<uint8_t> bytes = SampleBytes();
    bytes[5] = 6;
    // The seven bytes cut off are two flags, four bytes of privileges and the policy, which takes
    // the sample from 83 to 76 bytes.
    bytes.resize(bytes.size() - 7); // a version 6 file ends after the firewall
    PreferenceRecord read;
    // These four values all differ from the sample's, so a setting read from the file by mistake
    // would show.
    read.askBeforeErasing = true;
    read.askBeforeRedirecting = true;
    read.defaultIncomingPrivileges = 31;
    read.incomingRedirectPolicy = 0;
    ASSERT_TRUE(DecodePreferences(bytes.data(), bytes.size(), read));
    EXPECT_EQ(read.firewallHost, "fw:1081");
    EXPECT_TRUE(read.askBeforeErasing);
    EXPECT_TRUE(read.askBeforeRedirecting);
    EXPECT_EQ(read.defaultIncomingPrivileges, 31u);
    EXPECT_EQ(read.incomingRedirectPolicy, 0);
    // Even when a version 6 file carries more bytes, they are not read as those settings.
    bytes.insert(bytes.end(), {0, 0, 0, 0, 0, 0x3F, 1});
    ASSERT_TRUE(DecodePreferences(bytes.data(), bytes.size(), read));
    EXPECT_EQ(read.defaultIncomingPrivileges, 31u);
}

// Spray values outside 1 to 255 are pulled to the nearer end, so a stored 0 becomes 1 and 0x012C,
// which is 300, becomes 255. An unknown policy such as 3 falls back to 0 instead. None of this
// makes decoding fail.
TEST(PreferenceRecord, ValidatedFieldsAreCorrected)
{
    struct Case
    {
        size_t offset;
        std::vector<uint8_t> stored;
        uint16_t radius;
        uint16_t flow;
        uint8_t policy;
    };
    for (const Case& c : {
             Case{flowOffset, {0, 0}, 12, 1, 2},
             Case{flowOffset, {0x01, 0x2C}, 12, 255, 2},
             Case{flowOffset, {0, 255}, 12, 255, 2},
             Case{radiusOffset, {0, 0}, 1, 40, 2},
             Case{radiusOffset, {0x01, 0x2C}, 255, 40, 2},
             Case{radiusOffset, {0, 255}, 255, 40, 2},
             Case{PolicyOffset(), {3}, 12, 40, 0},
             Case{PolicyOffset(), {2}, 12, 40, 2},
         }) {
        std::vector<uint8_t> bytes = SampleBytes();
        // Overwriting in place keeps the file's length, so the other fields stay where they were
        // and must still read as the sample's.
        std::copy(c.stored.begin(), c.stored.end(), bytes.begin() + long(c.offset));
        PreferenceRecord read;
        ASSERT_TRUE(DecodePreferences(bytes.data(), bytes.size(), read));
        EXPECT_EQ(read.sprayRadius, c.radius) << c.offset;
        EXPECT_EQ(read.sprayFlow, c.flow) << c.offset;
        EXPECT_EQ(read.incomingRedirectPolicy, c.policy) << c.offset;
    }
}

TEST(PreferenceRecord, FastConnectionIsOnOnlyWhenStoredAsOne)
{
    for (auto [stored, on] :
         {std::pair<uint8_t, bool>{0, false}, {1, true}, {2, false}, {255, false}}) {
        std::vector<uint8_t> bytes = SampleBytes();
        bytes[fastConnectionOffset] = stored;
        PreferenceRecord read;
        // Starting from the opposite value proves the flag is really written, also when the stored
        // byte means off.
        read.fastConnection = !on;
        ASSERT_TRUE(DecodePreferences(bytes.data(), bytes.size(), read));
        EXPECT_EQ(read.fastConnection, on) << int(stored);
    }
}

TEST(PreferenceRecord, ShortFileFillsOnlyTheFieldsThatLieWhollyInside)
{
    std::vector<uint8_t> bytes = SampleBytes();
    // Ends inside the name: everything before it is read, the name and all after keep theirs.
    bytes.resize(nameOffset + 2);
    // 63 bytes remain: the name's length byte says 3, but one letter is there, so the name counts
    // as missing as a whole.
    PreferenceRecord read;
    read.userName = "(unnamed)";
    read.playSounds = true;
    ASSERT_TRUE(DecodePreferences(bytes.data(), bytes.size(), read));
    EXPECT_EQ(read.chatFontSize, 10);
    EXPECT_EQ(read.chatText, Sample().chatText);
    EXPECT_EQ(read.userName, "(unnamed)");
    EXPECT_TRUE(read.playSounds);
    // Ends inside the flow rate: the radius before it is read, the flow rate keeps its value.
    bytes.resize(flowOffset + 1);
    // With 39 bytes the radius at 36 and 37 is complete, while the flow rate at 38 has just its
    // high byte.
    PreferenceRecord sprayed;
    sprayed.sprayFlow = 77;
    ASSERT_TRUE(DecodePreferences(bytes.data(), bytes.size(), sprayed));
    EXPECT_EQ(sprayed.sprayRadius, Sample().sprayRadius);
    EXPECT_EQ(sprayed.sprayFlow, 77);
    // Ends half way through the chat window's bounds: those keep theirs.
    bytes.resize(31);
    // The chat window's four 16-bit numbers fill bytes 28 to 35, so 31 bytes hold its left and
    // half of its top; not even the complete left may be taken over.
    PreferenceRecord partial;
    partial.chatWindow = {1, 2, 3, 4};
    ASSERT_TRUE(DecodePreferences(bytes.data(), bytes.size(), partial));
    EXPECT_EQ(partial.toolBarWindow, Sample().toolBarWindow);
    EXPECT_EQ(partial.chatWindow, (PreferenceRecord::Bounds{1, 2, 3, 4}));
}
