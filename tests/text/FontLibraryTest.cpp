/*
 * Checks how a face name, a height and style flags become a font. OpenFont turns the name into an
 * installed family and falls back to the sans serif face when nothing matches, so odd names are
 * still expected to give a usable font. EffectiveCharacterHeight is tested apart from opening,
 * since the height made can differ from the one requested. Fonts are held by shared pointers,
 * which the last test depends on.
 */
#include "platform/text/FontLibrary.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using platform::FontRequest;
using platform::GlyphRendering;
using platform::OpenFont;

namespace {

TEST(FontLibrary, ProgramFaceNamesUseTheLiberationFaces)
{
    struct Case
    {
        const char* face;
        const char* family;
    };
    const Case cases[] = {
        {"MS Sans Serif", "Liberation Sans"},
        {"Arial", "Liberation Sans"},
        {"helvetica", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},
        {"COURIER", "Liberation Mono"},
        {"Times New Roman", "Liberation Serif"},
        {"Times", "Liberation Serif"},
        {"Liberation Serif", "Liberation Serif"},
        {"No Such Face Anywhere", "Liberation Sans"},
    };
    for (const Case& c : cases) {
        auto font = OpenFont({c.face, 12});
        ASSERT_TRUE(font) << c.face;
        EXPECT_EQ(font->FamilyName(), c.family) << c.face;
    }
}

TEST(FontLibrary, HostileFaceNamesStillGiveTheSansSerifFace)
{
    // The explicit lengths matter: the first name is seven bytes that are not valid UTF-8, and the
    // third keeps its embedded zero byte, where a plain literal would end at "Cour".
    const std::string names[] = {std::string("\xff\xfe\x80 bad", 7), std::string(300, 'x'),
                                 std::string("Cour\0ier", 8), ""};
    for (const std::string& name : names) {
        auto font = OpenFont({name, 12});
        ASSERT_TRUE(font) << name;
        EXPECT_EQ(font->FamilyName(), "Liberation Sans");
        EXPECT_GT(font->TextWidth("abc", 3), 0);
    }
}

TEST(FontLibrary, EffectiveCharacterHeight)
{
    struct Case
    {
        const char* face;
        int requested;
        int made;
    };
    // For the other faces zero and negative heights become 12, and 5000 is capped at 1000. MS Sans
    // Serif steps down to a fixed height instead: 12 gives 11, 18 gives 16 and 40 gives 32, while
    // 8 is raised to 11.
    const Case cases[] = {
        {"Arial", 8, 8},           {"Courier", 1, 1},         {"Times", 0, 12},
        {"Times", -5, 12},         {"Arial", 5000, 1000},     {"MS Sans Serif", 8, 11},
        {"MS Sans Serif", 0, 11},  {"ms sans serif", 12, 11}, {"MS Sans Serif", 13, 13},
        {"MS Sans Serif", 18, 16}, {"MS Sans Serif", 40, 32},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::EffectiveCharacterHeight({c.face, c.requested}), c.made)
            << c.face << " " << c.requested;
}

TEST(FontLibrary, InstalledBoldAndItalicFacesAreUsedAsTheyAre)
{
    auto regular = OpenFont({"Arial", 20});
    auto bold = OpenFont({"Arial", 20, true});
    auto italic = OpenFont({"Arial", 20, false, true});
    ASSERT_TRUE(regular && bold && italic);
    EXPECT_FALSE(bold->GetStyle().synthesizedBold);
    EXPECT_FALSE(italic->GetStyle().synthesizedItalic);
    EXPECT_GT(bold->TextWidth("mmmm", 4), regular->TextWidth("mmmm", 4));
    EXPECT_NE(italic.get(), regular.get());
}

TEST(FontLibrary, MissingStylesAreSynthesized)
{
    // A family installed in one weight only.
    const char* family = "DejaVu Math TeX Gyre";
    // A missing family still yields a fallback font, so the family name, not the pointer, decides
    // whether the test can run.
    auto regular = OpenFont({family, 20});
    if (!regular || regular->FamilyName() != family)
        GTEST_SKIP() << family << " is not installed";
    auto boldItalic = OpenFont({family, 20, true, true});
    ASSERT_TRUE(boldItalic);
    EXPECT_TRUE(boldItalic->GetStyle().synthesizedBold);
    EXPECT_TRUE(boldItalic->GetStyle().synthesizedItalic);
    EXPECT_GT(boldItalic->Advance('m'), regular->Advance('m'));
}

TEST(FontLibrary, FontsStayUsableAfterTheCacheLetsThemGo)
{
    // This pointer keeps the font alive while eighty other sizes are opened; its widths and glyphs
    // must still work afterwards.
    auto kept = OpenFont({"Courier", 14});
    ASSERT_TRUE(kept);
    int width = kept->TextWidth("hello", 5);
    for (int size = 1; size <= 80; ++size)
        ASSERT_TRUE(OpenFont({"Times", size}));
    EXPECT_EQ(kept->TextWidth("hello", 5), width);
    EXPECT_GT(kept->Glyph('h', GlyphRendering::Monochrome).width, 0);
}

} // namespace
