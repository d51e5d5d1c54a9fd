/*
 * Checks building, combining, moving and querying regions through the UGraphics functions. A
 * region is handled by pointer: the test that creates or clones one owns it and disposes of it at
 * the end. Most calls change the region passed first, and the results are read back through its
 * bounds, point tests and the empty check.
 */
#include "framework/graphics/UGraphicsRegion.h"

#include "framework/data/SError.h"

#include <gtest/gtest.h>

using namespace UGraphics;

TEST(Regions, EmptyRectangleAddsNothingAndCoveringDifferenceEmpties)
{
    Region* region = NewRectRegion({0, 0, 10, 10});
    // The right edge lies left of the left edge, and such a rectangle counts as empty too.
    UnionRectRegion(region, {20, 20, 10, 30});
    EXPECT_EQ(GetRegionBounds(region), (Rect{0, 0, 10, 10}));
    DiffRectRegion(region, {-1, -1, 11, 11});
    EXPECT_TRUE(IsRegionEmpty(region));
    EXPECT_EQ(GetRegionBounds(region), (Rect{0, 0, 0, 0}));
    DisposeRegion(region);
    // Disposing of a null pointer is allowed.
    DisposeRegion(nullptr);
}

TEST(Regions, RightAndBottomEdgesAreOutside)
{
    // Covers columns 2 to 5 and rows 3 to 7.
    Region* region = NewRectRegion({2, 3, 6, 8});
    EXPECT_TRUE(PointInRegion(region, {2, 3}));
    EXPECT_TRUE(PointInRegion(region, {5, 7}));
    EXPECT_FALSE(PointInRegion(region, {6, 7}));
    EXPECT_FALSE(PointInRegion(region, {5, 8}));
    DisposeRegion(region);
}

TEST(Regions, MoveToPlacesTheBoundsCornerExactly)
{
    Region* region = NewRegion();
    UnionOvalRegion(region, {0, 0, 21, 13});
    // The size is taken from the region itself, so the test doesn't depend on the oval filling its
    // 21 x 13 rectangle exactly.
    Rect before = GetRegionBounds(region);
    MoveRegionTo(region, {-7, 40});
    Rect after = GetRegionBounds(region);
    EXPECT_EQ(after.left, -7);
    EXPECT_EQ(after.top, 40);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
    DisposeRegion(region);
}

TEST(Regions, SetsCopiesAndUnions)
{
    Region* a = NewRectRegion({0, 0, 4, 4});
    Region* b = CloneRegion(a);
    // Moving the clone must not move the region it came from. The union then has two separate
    // parts, columns 0 to 3 and 10 to 13, so (7, 2) is within the bounds but not in the region.
    OffsetRegion(b, 10, 0);
    UnionRegion(a, b);
    EXPECT_TRUE(PointInRegion(a, {12, 2}));
    EXPECT_FALSE(PointInRegion(a, {7, 2}));
    EXPECT_FALSE(PointInRegion(b, {2, 2}));
    SetRegionToRect(b, {1, 1, 2, 2});
    EXPECT_EQ(GetRegionBounds(b), (Rect{1, 1, 2, 2}));
    SetRegionEmpty(b);
    EXPECT_TRUE(IsRegionEmpty(b));
    DisposeRegion(a);
    DisposeRegion(b);
}

TEST(Regions, InsetIsNotProvided)
{
    Region* region = NewRectRegion({0, 0, 10, 10});
    try {
        InsetRegion(region, 2, 2);
        // Reached only if InsetRegion returns normally. It is expected to throw an SError of class
        // 1 with id 4.
        ADD_FAILURE() << "no error";
    } catch (const SError& error) {
        EXPECT_EQ(error.errorClass, 1);
        EXPECT_EQ(error.id, 4);
    }
    DisposeRegion(region);
}
