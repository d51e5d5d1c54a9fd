/*
 * Writes manifests into a temporary folder and checks what ReadManifest makes of them: the entries
 * with their ids, encoders, paths and line numbers, or an InputError that points at the offending
 * line. Ids are compared as unsigned 32-bit values, however they were spelled.
 */
#include "tests/files/TemporaryFolder.h"
#include "tools/rezc/Encoders.h"
#include "tools/rezc/Manifest.h"

#include <gtest/gtest.h>

using namespace rezc;

TEST(RezcManifest, ReadsEntriesSkippingCommentsAndBlankLines)
{
    TemporaryFolder folder;
    WriteTextFile(folder / "m.manifest", "\xEF\xBB\xBF# the data file\n"
                                         "\n"
                                         "ICON 400 icon icons/connect.txt\r\n"
                                         "   # indented comment\n"
                                         "PIXM\t-1\tpixmap  pictures/status with spaces.txt  \n"
                                         "EMSG 4294967294 errors errors/4.txt\n"
                                         "ICON 401 raw a#b\n");
    std::vector<ManifestEntry> entries = ReadManifest(folder / "m.manifest");
    ASSERT_EQ(entries.size(), 4u);
    // The four ASCII characters of the type, with the first one in the highest byte.
    EXPECT_EQ(entries[0].type, 0x49434F4Eu);
    EXPECT_EQ(entries[0].id, 400u);
    EXPECT_EQ(entries[0].encoder, EncoderKind::Icon);
    EXPECT_EQ(entries[0].sourcePath, folder / "icons/connect.txt");
    EXPECT_EQ(entries[0].line, 3);
    EXPECT_EQ(entries[1].id, 0xFFFFFFFFu);
    EXPECT_EQ(entries[1].encoder, EncoderKind::Pixmap);
    EXPECT_EQ(entries[1].sourcePath, folder / "pictures/status with spaces.txt");
    EXPECT_EQ(entries[2].id, 0xFFFFFFFEu);
    EXPECT_EQ(entries[2].encoder, EncoderKind::Errors);
    EXPECT_EQ(entries[3].encoder, EncoderKind::Raw);
    // A # opens a comment only at the start of a line; here it belongs to the file name.
    EXPECT_EQ(entries[3].sourcePath, folder / "a#b");
}

TEST(RezcManifest, MalformedLinesNameFileAndLine)
{
    struct Case
    {
        const char* line;
        const char* complaint;
    };
    // The two oversized ids lie one step outside the unsigned and the signed 32-bit range. The
    // accented type is four bytes long, so it passes the length check and fails on its characters.
    // 0400 is read as decimal 400, yet the message quotes it as written.
    const Case cases[] = {
        {"ICON 400 icon", "expected TYPE NUMBER ENCODER SOURCE"},
        {"ICONS 400 icon a.txt", "must be exactly four characters"},
        {"ICO 400 icon a.txt", "must be exactly four characters"},
        {"IC\xC3\xA9 400 icon a.txt", "printable ASCII"},
        {"ICON 0 icon a.txt", "id 0 is not allowed"},
        {"ICON -0 icon a.txt", "id 0 is not allowed"},
        {"ICON 4294967296 icon a.txt", "does not fit 32 bits"},
        {"ICON -2147483649 icon a.txt", "does not fit 32 bits"},
        {"ICON 12ab icon a.txt", "is not a decimal 32-bit id"},
        {"ICON 0x10 icon a.txt", "is not a decimal 32-bit id"},
        {"ICON - icon a.txt", "is not a decimal 32-bit id"},
        {"ICON 400 png a.txt", "unknown encoder 'png'"},
        {"ICON 400 icon /etc/passwd", "must be a path relative"},
        {"ICON 400 raw b.txt", "ICON 400 is already defined on line 2"},
        {"ICON 0400 raw b.txt", "ICON 0400 is already defined on line 2"},
    };
    TemporaryFolder folder;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.line);
        WriteTextFile(folder / "m.manifest",
                      std::string("# header\nICON 400 raw a.txt\nPIXM 400 raw a.txt\n") +
                          test.line + "\n");
        try {
            ReadManifest(folder / "m.manifest");
            ADD_FAILURE() << "accepted";
        } catch (const InputError& error) {
            EXPECT_EQ(error.file, folder / "m.manifest");
            EXPECT_EQ(error.line, 4);
            std::string message = error.what();
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            EXPECT_EQ(message.rfind(folder / "m.manifest:4: ", 0), 0u) << message;
            EXPECT_NE(message.find(test.complaint), std::string::npos) << message;
        }
    }
}

TEST(RezcManifest, NegativeAndUnsignedSpellingsOfOneIdCollide)
{
    TemporaryFolder folder;
    // Both spellings become 0xFFFFFFFF, so the second line is the duplicate.
    WriteTextFile(folder / "m.manifest", "ICON -1 raw a\nICON 4294967295 raw a\n");
    try {
        ReadManifest(folder / "m.manifest");
        ADD_FAILURE() << "accepted";
    } catch (const InputError& error) {
        EXPECT_EQ(error.line, 2);
    }
}

TEST(RezcManifest, UnreadableManifestIsAnError)
{
    EXPECT_THROW(ReadManifest("/nonexistent/m.manifest"), std::runtime_error);
}
