#include "framework/data/SError.h"
#include "framework/data/URez.h"
#include "tests/files/TemporaryFolder.h"
#include "tools/rezc/Compiler.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

using namespace rezc;

namespace {

// Stand-ins that tag what they were asked to encode, so the test sees which one ran.
template <char Tag> Bytes TaggingEncoder(const std::string& sourcePath)
{
    // The tag goes in front of the unchanged file bytes: "hello" through the 'i' encoder becomes
    // "ihello".
    Bytes bytes = EncodeRaw(sourcePath);
    bytes.insert(bytes.begin(), Tag);
    return bytes;
}

// Throws without reading the source, so that a test can tell an error placed in the source file
// from one placed in the manifest.
Bytes RefusingEncoder(const std::string& sourcePath)
{
    throw InputError(sourcePath, 3, "colour 'purplish' is not known");
}

// The order is raw, icon, pixmap, alert, errors; the tags expected below depend on it.
const EncoderTable testEncoders = {EncodeRaw, TaggingEncoder<'i'>, TaggingEncoder<'p'>,
                                   TaggingEncoder<'a'>, RefusingEncoder};

struct ReadBack
{
    Bytes bytes;
    // Shortens count to what is left and returns it: 10 bytes asked at offset 38 of 40 give 2. An
    // offset at or past the end gives 0, and the test before the subtraction keeps it from
    // wrapping around.
    static size_t Read(void* context, uint64_t offset, void* buffer, size_t& count)
    {
        const Bytes& bytes = static_cast<ReadBack*>(context)->bytes;
        size_t available = offset < bytes.size() ? bytes.size() - offset : 0;
        count = std::min(count, available);
        if (count)
            std::memcpy(buffer, bytes.data() + offset, count);
        return count;
    }
    static uint64_t Size(void* context) { return static_cast<ReadBack*>(context)->bytes.size(); }
};

// Copies the item out before releasing it, so the text does not depend on the handle afterwards.
// Ids are unsigned as in the manifest and are cast to the signed form URez takes.
std::string ItemText(URez::ResFile* file, uint32_t type, uint32_t id)
{
    Handle data = URez::LoadItem(file, type, static_cast<int32_t>(id));
    std::string text(UMemory::GetHandleSize(data), '\0');
    UMemory::ReadFromHandle(data, 0, text.data(), static_cast<uint32_t>(text.size()));
    URez::ReleaseItem(file, type, static_cast<int32_t>(id));
    return text;
}

int RunWithTestEncoders(const std::string& manifest, const std::string& output, std::string& errors)
{
    const char* arguments[] = {"rezc", manifest.c_str(), output.c_str()};
    std::ostringstream stream;
    int status = RunRezc(3, arguments, testEncoders, stream);
    errors = stream.str();
    return status;
}

} // namespace

TEST(RezcRoundTrip, EverythingWrittenReadsBackIdentically)
{
    TemporaryFolder folder;
    std::filesystem::create_directory(folder / "sources");
    // The explicit length is needed because the first byte is zero, which would otherwise end the
    // string at once.
    std::string binary("\0\x01\xFF\x80 binary", 10);
    WriteTextFile(folder / "sources/binary", binary);
    WriteTextFile(folder / "sources/empty", "");
    WriteTextFile(folder / "sources/text", "hello");
    WriteTextFile(folder / "Quillbrd.manifest", "# unsorted on purpose\n"
                                                "PIXM 777 pixmap sources/text\n"
                                                "ICON 2011 raw sources/binary\n"
                                                "ICON 400 icon sources/text\n"
                                                "MSGB 151 alert sources/text\n"
                                                "ICON -5 raw sources/empty\n"
                                                "EMSG 1 raw sources/binary\n"
                                                "ICON 2147483648 raw sources/text\n");
    std::string errors;
    ASSERT_EQ(RunWithTestEncoders(folder / "Quillbrd.manifest", folder / "Quillbrd.dat", errors), 0)
        << errors;
    EXPECT_EQ(errors, "");

    // URez receives the address of this object as its context, so it must live until CloseResFile.
    ReadBack file{EncodeRaw(folder / "Quillbrd.dat")};
    URez::ResFile* resources =
        URez::NewResFile(ReadBack::Read, nullptr, ReadBack::Size, nullptr, nullptr, &file, false);
    const uint32_t icon = FourCharCode("ICON");
    EXPECT_EQ(ItemText(resources, FourCharCode("PIXM"), 777), "phello");
    EXPECT_EQ(ItemText(resources, icon, 2011), binary);
    EXPECT_EQ(ItemText(resources, icon, 400), "ihello");
    EXPECT_EQ(ItemText(resources, FourCharCode("MSGB"), 151), "ahello");
    // The id -5 as an unsigned 32-bit value; its source is empty, so an item of zero bytes must
    // survive too.
    EXPECT_EQ(ItemText(resources, icon, 0xFFFFFFFBu), "");
    EXPECT_EQ(ItemText(resources, FourCharCode("EMSG"), 1), binary);
    EXPECT_EQ(ItemText(resources, icon, 0x80000000u), "hello");
    URez::CloseResFile(resources);
}

TEST(RezcRoundTrip, MapIsSortedByTypeThenUnsignedId)
{
    TemporaryFolder folder;
    WriteTextFile(folder / "x", "x");
    WriteTextFile(folder / "m", "PIXM 2 raw x\nICON -1 raw x\nICON 7 raw x\nEMSG 3 raw x\n");
    std::string errors;
    ASSERT_EQ(RunWithTestEncoders(folder / "m", folder / "out", errors), 0) << errors;
    Bytes bytes = EncodeRaw(folder / "out");
    // Big-endian, like the file. The bytes are widened to unsigned before the shift so that a high
    // first byte cannot overflow an int.
    auto read32 = [&](size_t at) {
        return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 |
               uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
    };
    // The data starts after a 32-byte header, and the field at byte 28 gives its length, so the
    // map follows directly behind it.
    size_t map = 32 + read32(28);
    ASSERT_EQ(read32(map + 4), 3u);
    std::vector<std::pair<uint32_t, uint32_t>> order;
    // Each group is a type and an item count, 8 bytes, followed by 16-byte records that begin with
    // the id. The ICON group with two items therefore takes 8 + 32 = 40 bytes.
    for (size_t at = map + 8, group = 0; group < 3; ++group) {
        uint32_t type = read32(at), count = read32(at + 4);
        at += 8;
        for (uint32_t item = 0; item < count; ++item, at += 16)
            order.emplace_back(type, read32(at));
    }
    // -1 counts as 0xFFFFFFFF and comes after 7; a signed comparison would put it first.
    const std::vector<std::pair<uint32_t, uint32_t>> expected = {{FourCharCode("EMSG"), 3},
                                                                 {FourCharCode("ICON"), 7},
                                                                 {FourCharCode("ICON"), ~0u},
                                                                 {FourCharCode("PIXM"), 2}};
    EXPECT_EQ(order, expected);
}

TEST(RezcRoundTrip, AnEmptyManifestMakesAnEmptyFileTheReaderAccepts)
{
    TemporaryFolder folder;
    WriteTextFile(folder / "m", "# nothing yet\n");
    std::string errors;
    ASSERT_EQ(RunWithTestEncoders(folder / "m", folder / "out", errors), 0) << errors;
    ReadBack file{EncodeRaw(folder / "out")};
    // The 32-byte header plus the first 8 bytes of the map, whose group count at offset 4 is zero.
    EXPECT_EQ(file.bytes.size(), 40u);
    URez::ResFile* resources =
        URez::NewResFile(ReadBack::Read, nullptr, ReadBack::Size, nullptr, nullptr, &file, false);
    URez::CloseResFile(resources);
}

TEST(RezcRoundTrip, BadInputFailsWithFileAndLineAndLeavesNoOutput)
{
    struct Case
    {
        const char* manifest;
        std::string expectedStart; // after the folder
    };
    const Case cases[] = {
        {"ICON 400 raw present\nICON 401 raw missing\n", "/m:2: cannot read source "},
        {"ICON 400 raw present\nICON 401 raw .\n", "/m:2: source "},
        {"ICON 400 raw present\nEMSG 1 errors present\n", "/present:3: colour 'purplish'"},
        {"ICON 400 raw present\nICON 400 raw present\n", "/m:2: ICON 400 is already defined"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.manifest);
        // A new folder for each case, so that no file of an earlier case can affect the checks for
        // leftovers.
        TemporaryFolder folder;
        WriteTextFile(folder / "present", "x");
        WriteTextFile(folder / "m", test.manifest);
        std::string errors;
        EXPECT_EQ(RunWithTestEncoders(folder / "m", folder / "out", errors), 1);
        EXPECT_EQ(errors.rfind(folder.Path() + test.expectedStart, 0), 0u) << errors;
        EXPECT_EQ(errors.back(), '\n');
        EXPECT_FALSE(std::filesystem::exists(folder / "out"));
        EXPECT_FALSE(std::filesystem::exists(folder / "out.partial"));
    }
}

TEST(RezcRoundTrip, WrongArgumentsPrintUsage)
{
    std::ostringstream errors;
    const char* arguments[] = {"rezc", "only-one"};
    // Status 2 sets wrong usage apart from bad input, which gives 1.
    EXPECT_EQ(RunRezc(2, arguments, testEncoders, errors), 2);
    EXPECT_EQ(errors.str(), "usage: rezc MANIFEST OUTPUT\n");
}
