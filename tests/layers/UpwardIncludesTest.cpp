/*
 * Applies the include rules to the real source tree, then tests the rules themselves on a tiny
 * tree in a temporary folder. Each SmallTree test gets a new folder with its own layers.txt, adds
 * files through Write, and calls Check to read the table and scan. The included headers need not
 * exist, because the scan goes by the text of the include line.
 */
#include "tests/layers/UpwardIncludes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Gives one line per finding, as in "low/B.cpp:4 includes mid/A.h", for the failure messages.
std::string Describe(const std::vector<UpwardInclude>& includes)
{
    std::string text;
    for (const UpwardInclude& include : includes)
        text += include.file + ":" + std::to_string(include.line) + " includes " + include.header +
                "\n";
    return text;
}

TEST(UpwardIncludes, TheSourceTreeIncludesOnlyItsOwnLayerAndThoseBeneath)
{
    LayerTable table = LayerTable::Read(fs::path(QB_SOURCE_DIR) / "layers.txt");
    std::vector<UpwardInclude> found = FindUpwardIncludes(QB_SOURCE_DIR, table);
    EXPECT_TRUE(found.empty()) << Describe(found);
}

// A small tree of its own: two sibling layers between a bottom and a top one, and tests.
class SmallTree : public ::testing::Test
{
protected:
    SmallTree()
    {
        char pattern[] = "/tmp/qb-layers-XXXXXX";
        m_root = mkdtemp(pattern);
        // The test folders get rank 1 for mid and 2 for top. "none" is no library of this table,
        // so tests/alone stays at rank -1, above tests/support at -2 and under the layers.
        Write("layers.txt", "# rank library folder\n"
                            "0 low_library low\n"
                            "1 mid_library mid\n"
                            "1 side_library side\n"
                            "2 top_library top/inner\n"
                            "test mid mid_library\n"
                            "test top top_library\n"
                            "test alone none\n");
    }
    ~SmallTree() override { fs::remove_all(m_root); }

    void Write(const std::string& path, const std::string& text)
    {
        fs::create_directories((m_root / path).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // scan reads it.
        std::ofstream(m_root / path) << text;
    }

    std::vector<UpwardInclude> Check()
    {
        // The table is a temporary, which is fine because the findings hold their own strings and
        // no pointers into it.
        return FindUpwardIncludes(m_root, LayerTable::Read(m_root / "layers.txt"));
    }

    fs::path m_root;
};

TEST_F(SmallTree, ReportsEachIncludeThatPointsUpSidewaysOrFromProductIntoTests)
{
    struct Case
    {
        const char* file;
        const char* header;
        bool reported;
    };
    // The outcome follows rank and library. tests/mid and side are both at rank 1 with different
    // libraries, so that include is reported; tests/top at 2 may use tests/mid at 1; tests/support
    // at -2 may not use low at 0. The tools folder is not in the table, so its file is not scanned
    // at all.
    const Case cases[] = {
        {"mid/A.h", "low/B.h", false},
        {"mid/A.cpp", "mid/sub/C.h", false},
        {"low/B.cpp", "mid/A.h", true},
        {"mid/A.cpp", "side/S.h", true},
        {"top/inner/T.cpp", "tests/top/Helper.h", true},
        {"tests/mid/ATest.cpp", "mid/A.h", false},
        {"tests/mid/ATest.cpp", "low/B.h", false},
        {"tests/mid/ATest.cpp", "tests/support/Json.h", false},
        {"tests/mid/ATest.cpp", "top/inner/T.h", true},
        {"tests/mid/ATest.cpp", "side/S.h", true},
        {"tests/mid/ATest.cpp", "tests/top/Helper.h", true},
        {"tests/top/TTest.cpp", "tests/mid/Helper.h", false},
        {"tests/support/Json.cpp", "low/B.h", true},
        {"tests/alone/AloneTest.cpp", "tests/support/Json.h", false},
        {"tests/alone/AloneTest.cpp", "low/B.h", true},
        {"tools/Tool.cpp", "top/inner/T.h", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.file) + " includes " + test.header);
        // Clears what earlier cases wrote, so each scan sees a single source file and finds one
        // include at most. Removing a folder that does not exist is no error.
        fs::remove_all(m_root / "low");
        fs::remove_all(m_root / "mid");
        fs::remove_all(m_root / "tests");
        fs::remove_all(m_root / "top");
        fs::remove_all(m_root / "tools");
        Write(test.file,
              "#pragma once\n\n#include <vector>\n#include \"" + std::string(test.header) + "\"\n");
        std::vector<UpwardInclude> found = Check();
        if (!test.reported) {
            EXPECT_TRUE(found.empty()) << Describe(found);
            continue;
        }
        // Fatal, because the checks after it read found[0].
        ASSERT_EQ(found.size(), 1u) << Describe(found);
        EXPECT_EQ(found[0].file, test.file);
        EXPECT_EQ(found[0].line, 4);
        EXPECT_EQ(found[0].header, test.header);
    }
}

TEST_F(SmallTree, AngleIncludesAndCommentedOnesAreNotLayerIncludes)
{
    // Quoted, mid/A.h would be reported from low. In angle brackets it is only compared with the
    // platform headers, and the second line is a comment.
    Write("low/B.cpp", "#include <mid/A.h>\n// #include \"mid/A.h\"\n");
    EXPECT_TRUE(Check().empty());
}

TEST_F(SmallTree, ThePlatformsLibraryHeadersStayInTheBottomLayer)
{
    // Rank 0 and test folders are exempt, so these two files add no finding.
    Write("low/Display.cpp", "#include <X11/Xlib.h>\n#include <sys/socket.h>\n");
    Write("tests/mid/SocketTest.cpp", "#include <sys/socket.h>\n");
    Write("mid/A.cpp", "#include <vector>\n#include <pixman.h>\n");
    Write("top/inner/T.cpp", "#include <ft2build.h>\n");
    std::vector<UpwardInclude> found = Check();
    ASSERT_EQ(found.size(), 2u) << Describe(found);
    // The order is certain because the table lists mid before top/inner.
    EXPECT_EQ(found[0].file + " " + found[0].header, "mid/A.cpp <pixman.h>");
    EXPECT_EQ(found[0].line, 2);
    EXPECT_EQ(found[1].file + " " + found[1].header, "top/inner/T.cpp <ft2build.h>");
}

} // namespace
