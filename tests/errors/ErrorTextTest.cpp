/*
 * Follows an error from a platform code to the text shown in its box. Platform codes are mapped to
 * a class and id, the ID line is formatted from these, and the text comes from a message table or,
 * failing that, from the built-in texts. The tables are built byte by byte here, so that damaged
 * and shortened ones can be tried as well. The last tests put them into a resource file and look
 * them up by the error's class, ending with the data file that ships with the program.
 */
#include "tests/rez/MemoryResourceFile.h"

#include "framework/data/ErrorText.h"
#include "framework/data/FourCharCode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

SError ErrorOf(int16_t errorClass, int16_t id, int32_t platformCode = 0, const char* file = "",
               uint32_t line = 0)
{
    SError error;
    error.errorClass = errorClass;
    error.id = id;
    error.platformCode = platformCode;
    error.sourceFile = file;
    error.sourceLine = line;
    return error;
}

TEST(PlatformErrors, MapThroughTheTable)
{
    struct Case
    {
        // Codes without an entry of their own, here 9999 and 0, become the general error 1/1.
        int32_t code;
        int16_t errorClass, id;
    } cases[] = {
        {2, 4, 103},   {20, 4, 102},    {13, 4, 117},  {12, 3, 101},  {17, 4, 115},
        {28, 4, 101},  {98, 8, 112},    {101, 8, 106}, {104, 8, 100}, {110, 8, 103},
        {111, 8, 104}, {11001, 8, 101}, {9999, 1, 1},  {0, 1, 1},
    };
    for (auto& c : cases) {
        try {
            ThrowPlatformError(c.code);
        } catch (const SError& error) {
            EXPECT_EQ(error.errorClass, c.errorClass) << "errno " << c.code;
            EXPECT_EQ(error.id, c.id) << "errno " << c.code;
            // The original code is kept even when it has no mapping, so 9999 can still be shown
            // beside 1/1.
            EXPECT_EQ(error.platformCode, c.code);
        }
    }
}

TEST(ErrorIdLine, AllFourShapes)
{
    char buffer[128];
    auto line = [&](const SError& error) {
        // The formatter returns the length, and the string is built from that count without
        // relying on a terminator.
        return std::string(buffer, FormatErrorID(error, buffer, sizeof buffer));
    };
    EXPECT_EQ(line(ErrorOf(4, 103)), "ID 4/103");
    EXPECT_EQ(line(ErrorOf(4, 103, 2)), "ID 4/103 [2]");
    EXPECT_EQ(line(ErrorOf(8, 104, 0, "net.cpp", 12)), "ID 8/104 @ net.cpp #12");
    EXPECT_EQ(line(ErrorOf(8, 104, -5, "net.cpp", 12)), "ID 8/104 [-5] @ net.cpp #12");
}

TEST(ErrorText, BuiltInTextsWithoutResources)
{
    char buffer[1024];
    uint32_t length = FormatErrorBoxText(ErrorOf(3, 101), buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, length), "Not enough memory.  Try closing windows.\r\rID 3/101");
    // A size of 10 yields exactly the ten characters "An unknown": the text is cut to fit and no
    // place is given up to a terminator.
    length = GetErrorText(ErrorOf(4, 103), buffer, 10);
    EXPECT_EQ(std::string(buffer, length), "An unknown");
}

// Builds a message table: magic, 8 uninterpreted bytes, count, entries, end marker, texts.
std::vector<uint8_t> MessageTable(const std::vector<std::pair<int32_t, std::string>>& texts,
                                  const char* magic = "IVA1")
{
    std::vector<uint8_t> table(magic, magic + 4);
    // Writes numbers with the high byte first, so 100 becomes 00 00 00 64 in hexadecimal.
    auto put = [&table](uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            table.push_back(uint8_t(value >> shift));
    };
    put(0);
    put(0);
    put(uint32_t(texts.size()));
    // Offsets count from the start of the text area. For "lost" and "refused" they are 0 and 4,
    // and the end marker carries 11, so each text ends where the next offset begins. Entries are
    // written in the order given, so callers must list ids in ascending order for the halving
    // search.
    uint32_t offset = 0;
    for (auto& [id, text] : texts) {
        put(uint32_t(id));
        put(offset);
        offset += uint32_t(text.size());
    }
    put(0);
    put(offset);
    for (auto& entry : texts)
        table.insert(table.end(), entry.second.begin(), entry.second.end());
    return table;
}

std::string Look(const std::vector<uint8_t>& table, int32_t id, uint32_t size = 0)
{
    char buffer[256];
    // A size of 0 stands for the whole table; another value makes the lookup believe that the
    // resource is shorter than it is.
    uint32_t length = LookUpErrorMessage(table.data(), size ? size : uint32_t(table.size()), id,
                                         buffer, sizeof buffer);
    return std::string(buffer, length);
}

TEST(MessageTable, FindsEveryEntryByHalvingSearch)
{
    // Five entries with gaps between their ids make the search reach the first, the middle and the
    // last one.
    auto table = MessageTable(
        {{100, "lost"}, {101, "no host"}, {103, "timed out"}, {104, "refused"}, {112, "in use"}});
    EXPECT_EQ(Look(table, 100), "lost");
    EXPECT_EQ(Look(table, 101), "no host");
    EXPECT_EQ(Look(table, 103), "timed out");
    EXPECT_EQ(Look(table, 104), "refused");
    EXPECT_EQ(Look(table, 112), "in use");
}

TEST(MessageTable, RefusesWhatItCannotTrust)
{
    auto table = MessageTable({{100, "lost"}, {104, "refused"}});
    EXPECT_EQ(Look(table, 102), ""); // between two entries
    EXPECT_EQ(Look(table, 99), "");  // before the first
    // The end marker is written with id 0 and must not be taken for an entry.
    EXPECT_EQ(Look(table, 0), "");
    // The header takes 16 bytes and the first entry 8, so at 23 bytes that entry is one byte
    // short.
    EXPECT_EQ(Look(table, 100, 23), "");
    EXPECT_EQ(Look(MessageTable({{100, "lost"}}, "XXXX"), 100), "");
    EXPECT_EQ(Look(MessageTable({}), 100), "");
    // A text that runs past the end of the resource.
    EXPECT_EQ(Look(table, 104, uint32_t(table.size() - 1)), "");
}

// A data file in memory, first in the search order while the test runs.
class ErrorTablesInData : public ::testing::Test
{
protected:
    void Open(const FileBytes& bytes)
    {
        // The bytes are stored in the fixture before the file is opened on them. The destructor
        // closes the file in its body, which runs before m_data is destroyed.
        m_data.bytes = bytes;
        m_file = m_data.Open();
        URez::UseResFileFirst(m_file);
    }
    ~ErrorTablesInData() override { URez::CloseResFile(m_file); }

    static std::string BoxText(const SError& error)
    {
        char buffer[1024];
        return std::string(buffer, FormatErrorBoxText(error, buffer, sizeof buffer));
    }

    static std::string TableText(const std::vector<std::pair<int32_t, std::string>>& texts,
                                 const char* magic = "IVA1")
    {
        std::vector<uint8_t> table = MessageTable(texts, magic);
        return std::string(table.begin(), table.end());
    }

    MemoryFile m_data;
    URez::ResFile* m_file = nullptr;
};

TEST_F(ErrorTablesInData, TheTableOfTheErrorsClassGivesItsText)
{
    // The resource id is the error class and the entry id is the error's own id, so 8/104 is
    // looked up in EMSG 8 under 104.
    const uint32_t emsg = FourCharCode("EMSG");
    Open(BuildResourceBytes({{emsg, 3, TableText({{102, "No windows left."}})},
                             {emsg, 8, TableText({{100, "Lost."}, {104, "Refused."}})},
                             {emsg, 4, TableText({{103, "No such file."}}, "XXXX")}}));
    EXPECT_EQ(BoxText(ErrorOf(8, 104, 111)), "Refused.\r\rID 8/104 [111]");
    EXPECT_EQ(BoxText(ErrorOf(8, 100)), "Lost.\r\rID 8/100");
    // Ids without an entry, classes without a table and damaged tables take the built-in texts.
    EXPECT_EQ(BoxText(ErrorOf(8, 103)), "An unknown error has occured.\r\rID 8/103");
    // Class 3 has a table, but only for 102, so 101 gets its own built-in text and not the general
    // one.
    EXPECT_EQ(BoxText(ErrorOf(3, 101)), "Not enough memory.  Try closing windows.\r\rID 3/101");
    EXPECT_EQ(BoxText(ErrorOf(6, 101)), "An unknown error has occured.\r\rID 6/101");
    EXPECT_EQ(BoxText(ErrorOf(4, 103)), "An unknown error has occured.\r\rID 4/103");
}

TEST_F(ErrorTablesInData, ARefusedConnectionReadsTheShippedText)
{
    std::ifstream file(QB_BINARY_DIR "/Quillbrd.dat", std::ios::binary);
    Open(FileBytes(std::istreambuf_iterator<char>(file), {}));
    // Only the first 28 characters, up to the space after the full stop, are compared; the rest of
    // the shipped text may change freely.
    EXPECT_EQ(BoxText(ErrorOf(8, 104, 111)).substr(0, 28), "The connection was refused. ");
}

} // namespace
