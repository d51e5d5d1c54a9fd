#include "framework/graphics/UFontLayout.h"

#include "platform/text/FontLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Liberation Mono: every character is one advance wide, so widths read as character counts.
class FontLayout : public testing::Test
{
protected:
    void SetUp() override
    {
        font = platform::OpenFont({"Courier", 12});
        ASSERT_TRUE(font);
        advance = font->Advance('a');
        ASSERT_GT(advance, 2);
    }

    std::shared_ptr<platform::Font> font;
    int advance = 0;
};

TEST_F(FontLayout, FitText)
{
    struct Case
    {
        std::string text;
        int widthInCharacters;
        int extraPixels;
        int taken;
    };
    const Case cases[] = {
        {"", 10, 0, 0},
        {"Wide", 0, 1, 1},          // the first character does not fit: it is taken anyway
        {"abc def ghi", 9, 0, 8},   // up to and including the second space
        {"abc def ghi", 10, -1, 8}, // nine and a bit characters fit
        {"abc def ghi", 11, 0, 11}, // all of it
        {"ab\rcd ef", 8, 0, 3},     // right after the carriage return, though more fits
        {"ab\rcd\ref", 8, 0, 3},    // the first carriage return
        {"abcdefghij", 4, 0, 4},    // no space: a hard break inside the word
        {"abc  def", 4, 0, 4},      // the space that fits ends the line
        {"abc def", 3, 0, 3},       // the space after the word does not fit
        {"abc\r", 3, 0, 4},         // a carriage return has no width
    };
    for (const Case& c : cases) {
        int width = c.widthInCharacters * advance + c.extraPixels;
        EXPECT_EQ(UFontLayout::FitText(*font, c.text.data(), int(c.text.size()), width), c.taken)
            << '"' << c.text << "\" in " << c.widthInCharacters << " characters";
    }
}

TEST_F(FontLayout, FitTextLooksAtTenThousandCharactersAtMost)
{
    std::string text(20000, 'a');
    EXPECT_EQ(UFontLayout::FitText(*font, text.data(), int(text.size()), 1 << 30), 10000);
}

TEST_F(FontLayout, HitText)
{
    const std::string text = "abcd";
    struct Case
    {
        int x;
        int offset;
        bool leading;
    };
    const Case cases[] = {
        {-5, 0, true},
        {advance / 2 - 1, 0, true}, // left half of the first character
        {advance / 2, 1, false},    // right half of the first character
        {advance, 1, false},        // on its right edge
        {advance + advance / 2 - 1, 1, true},
        {advance + advance / 2, 2, false},
        {4 * advance, 4, false},
        {1000, 4, false}, // past the end
    };
    for (const Case& c : cases) {
        UFontLayout::TextHit hit = UFontLayout::HitText(*font, text.data(), 4, c.x);
        EXPECT_EQ(hit.offset, c.offset) << "x " << c.x;
        EXPECT_EQ(hit.leading, c.leading) << "x " << c.x;
    }
    UFontLayout::TextHit empty = UFontLayout::HitText(*font, "", 0, 30);
    EXPECT_EQ(empty.offset, 0);
    EXPECT_TRUE(empty.leading);
}

TEST_F(FontLayout, WrapLines)
{
    struct Case
    {
        std::string text;
        int widthInCharacters;
        std::vector<int32_t> starts;
    };
    const Case cases[] = {
        {"", 10, {0}},
        {"abc def ghi", 9, {0, 8, 11}},
        {"abc def ghi", 20, {0, 11}},
        {"ab\r\ncd", 20, {0, 4, 6}},
        {"ab\ncd", 20, {0, 3, 5}},
        {"ab\r", 20, {0, 3}},
        {"ab\r\r", 20, {0, 3, 4}},
        {"abcdefgh", 3, {0, 3, 6, 8}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UFontLayout::WrapLines(*font, c.text.data(), int(c.text.size()),
                                         c.widthInCharacters * advance),
                  c.starts)
            << '"' << c.text << '"';
}

TEST(FontLayoutText, LengthWithoutTrailingSpace)
{
    EXPECT_EQ(UFontLayout::LengthWithoutTrailingSpace("ab  \r", 5), 2);
    EXPECT_EQ(UFontLayout::LengthWithoutTrailingSpace(" a b", 4), 4);
    EXPECT_EQ(UFontLayout::LengthWithoutTrailingSpace("   ", 3), 0);
}

} // namespace
