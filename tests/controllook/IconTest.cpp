/*
 * Checks how icon resources are parsed and how an image is picked for a rectangle. Each test
 * builds bytes with IconFixture and wraps them in an IconResource. Images are numbered from 1, so
 * 0 is free to mean that there is none.
 */
#include "framework/graphics/UControlLookIcons.h"

#include "tests/controllook/IconFixture.h"
#include "tests/text/ExpectError.h"

#include <gtest/gtest.h>

using namespace UGraphics;

namespace {

IconResource ResourceOf(const std::vector<uint8_t>& bytes)
{
    // Holds only a pointer and a length, so the vector must outlive the resource and must not be
    // resized while it is in use.
    return {bytes.data(), bytes.size()};
}

TEST(IconImages, ChoiceTakesTheNearestSize)
{
    IconFixture fixture;
    fixture.AddSolid(16, 16);
    fixture.AddSolid(32, 32);
    fixture.AddSolid(48, 48);
    std::vector<uint8_t> bytes = fixture.Bytes();
    IconResource icon = ResourceOf(bytes);
    EXPECT_EQ(ChooseIconImage(icon, {0, 0, 30, 30}), 2);
    // The rectangle's size counts, not its position: this one is 10 x 10, nearest to the 16 x 16
    // image.
    EXPECT_EQ(ChooseIconImage(icon, {10, 10, 20, 20}), 1);
    EXPECT_EQ(ChooseIconImage(icon, {0, 0, 100, 40}), 3);
    EXPECT_EQ(ChooseIconImage(icon, {0, 0, 40, 40}), 2); // equally near: the first
}

TEST(IconImages, ChoiceStopsAtTheFirstExactMatch)
{
    IconFixture fixture;
    fixture.AddSolid(20, 10);
    fixture.AddSolid(10, 20);
    fixture.AddSolid(10, 20);
    std::vector<uint8_t> bytes = fixture.Bytes();
    // Images 2 and 3 both match exactly, and the lower number is expected.
    EXPECT_EQ(ChooseIconImage(ResourceOf(bytes), {0, 0, 10, 20}), 2);
}

TEST(IconImages, AnOnlyImageIsAlwaysChosen)
{
    IconFixture fixture;
    fixture.AddSolid(48, 48);
    std::vector<uint8_t> bytes = fixture.Bytes();
    EXPECT_EQ(ChooseIconImage(ResourceOf(bytes), {0, 0, 16, 16}), 1);
    // A header with no entries gives 0, whereas the empty resource in SizeQueries is an error.
    std::vector<uint8_t> none = IconFixture().Bytes();
    EXPECT_EQ(ChooseIconImage(ResourceOf(none), {0, 0, 16, 16}), 0);
}

TEST(IconImages, SizeQueries)
{
    IconFixture fixture;
    fixture.AddSolid(16, 12);
    fixture.AddSolid(32, 30);
    std::vector<uint8_t> bytes = fixture.Bytes();
    IconResource icon = ResourceOf(bytes);
    Point size = IconImageSize(icon, 2);
    EXPECT_EQ(size.h, 32);
    EXPECT_EQ(size.v, 30);
    EXPECT_SERROR(1, 2, IconImageSize(icon, 0));
    EXPECT_SERROR(1, 2, IconImageSize({}, 1));
    EXPECT_SERROR(1, 12, IconImageSize(icon, 3));
    EXPECT_SERROR(1, 2, ChooseIconImage({}, {0, 0, 16, 16}));
}

TEST(IconImages, TruncatedResourcesHoldOnlyTheEntriesPresent)
{
    IconFixture fixture;
    fixture.AddSolid(16, 16);
    fixture.AddSolid(32, 32);
    std::vector<uint8_t> bytes = fixture.Bytes(1000);
    // Leaves 84 bytes: the header, one whole entry and 20 of the second entry's 48 bytes, so the
    // declared 1000 must not be believed.
    bytes.resize(16 + 48 + 20); // the second entry is cut
    IconResource icon = ResourceOf(bytes);
    EXPECT_EQ(IconImageCount(icon), 1);
    EXPECT_SERROR(1, 12, IconImageSize(icon, 2));
    // Shorter than the 16-byte header, so even the count cannot be read.
    bytes.resize(10);
    EXPECT_EQ(IconImageCount(ResourceOf(bytes)), 0);
}

TEST(IconImages, EntryFieldsAreReadBigEndian)
{
    IconFixture fixture;
    static const uint8_t transparent[4] = {1, 2, 3, 0};
    // The last 8 is rowBytes, which overrides the rounded width of 4. Two colours take 8 bytes,
    // which puts the pixels at offset 8.
    fixture.Add({2, 1, {7, 8}, {1, 2, 3, 0, 9, 9, 9, 0}, transparent, 8});
    std::vector<uint8_t> bytes = fixture.Bytes();
    std::optional<IconImageEntry> image = IconImageAt(ResourceOf(bytes), 1);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->rowBytes, 8u);
    EXPECT_EQ(image->colourCount, 2);
    EXPECT_EQ(image->colourTableOffset, 0u);
    EXPECT_EQ(image->pixelsOffset, 8u);
    EXPECT_EQ(image->depth, 8);
    EXPECT_TRUE(image->hasTransparentColour);
    EXPECT_EQ(image->transparentColour[2], 3);
}

} // namespace
