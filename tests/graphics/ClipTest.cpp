/*
 * Checks how a context's origin and clip work together, by drawing into small off-screen images
 * and comparing the pixels. Callers give rectangles and regions in local coordinates, while the
 * clip is held in device pixels, so moving the origin changes how the same clip reads back.
 * ClipBounds reads the clip in local coordinates, and ImageCanvas shows the device pixels.
 */
#include "tests/graphics/ImageCanvas.h"

#include "framework/data/SError.h"
#include "framework/graphics/UGraphicsRegion.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct RegionDeleter
{
    void operator()(Region* region) const { UGraphics::DisposeRegion(region); }
};
using RegionHandle = std::unique_ptr<Region, RegionDeleter>;

RegionHandle MakeRegion(const Rect& rect)
{
    return RegionHandle(UGraphics::NewRectRegion(rect));
}

// Copies the clip into a region of its own and returns only the bounds, so a clip made of several
// rectangles reads back as the one that encloses them.
Rect ClipBounds(GraphicsContext* context)
{
    RegionHandle clip(UGraphics::NewRegion());
    UGraphics::GetClipRegion(context, clip.get());
    return UGraphics::GetRegionBounds(clip.get());
}

} // namespace

TEST(Clip, DrawingAtLocalZeroLandsAtTheOriginAndTheClipStaysOnTheDevice)
{
    ImageCanvas canvas(8, 6);
    // Set while the origin is still zero, so it covers device columns 0 to 4.
    UGraphics::ClipToRect(canvas, {0, 0, 5, 6});
    UGraphics::SetOrigin(canvas, {3, 2});
    EXPECT_EQ(UGraphics::GetOrigin(canvas), (Point{3, 2}));
    // Local {0, 0, 4, 2} becomes device {3, 2, 7, 4}, and the clip cuts it at column 5, leaving
    // two columns and two rows. Right and bottom edges are exclusive.
    UGraphics::FillRectangle(canvas, {0, 0, 4, 2});
    EXPECT_EQ(canvas.Picture(), "........\n"
                                "........\n"
                                "...##...\n"
                                "...##...\n"
                                "........\n"
                                "........\n");
    // Seen from the new origin the same device clip lies three pixels further left.
    EXPECT_EQ(ClipBounds(canvas), (Rect{-3, -2, 2, 4}));
}

TEST(Clip, WideOpenRegionRemovesTheClip)
{
    ImageCanvas canvas(8, 6);
    // A context without a clip reports wideOpenRect, so setting that rectangle and having no clip
    // look the same.
    EXPECT_EQ(ClipBounds(canvas), wideOpenRect);
    UGraphics::ClipToRect(canvas, {1, 1, 2, 2});
    RegionHandle wide = MakeRegion(wideOpenRect);
    UGraphics::ClipToRegion(canvas, wide.get());
    EXPECT_EQ(ClipBounds(canvas), wideOpenRect);
    UGraphics::FillRectangle(canvas, {0, 0, 8, 6});
    EXPECT_EQ(canvas.Count(0), 48);
}

TEST(Clip, RegionsAreTakenInLocalCoordinates)
{
    ImageCanvas canvas(8, 6);
    UGraphics::SetOrigin(canvas, {2, 1});
    RegionHandle region = MakeRegion({0, 0, 2, 2});
    // The two squares do not touch. With the origin at (2, 1) they land at device {2, 1, 4, 3} and
    // {6, 4, 7, 5}, and the space between them must stay white.
    UGraphics::UnionRectRegion(region.get(), {4, 3, 5, 4});
    UGraphics::ClipToRegion(canvas, region.get());
    UGraphics::FillRectangle(canvas, {-10, -10, 10, 10});
    EXPECT_EQ(canvas.Picture(), "........\n"
                                "..##....\n"
                                "..##....\n"
                                "........\n"
                                "......#.\n"
                                "........\n");
    EXPECT_EQ(ClipBounds(canvas), (Rect{0, 0, 5, 4}));
}

TEST(Clip, IntersectingAndCombiningClips)
{
    ImageCanvas canvas(8, 6);
    // With no clip set yet, the intersection is the rectangle itself.
    UGraphics::IntersectClip(canvas, {1, 1, 7, 5});
    EXPECT_EQ(ClipBounds(canvas), (Rect{1, 1, 7, 5}));
    // Takes the larger left and top and the smaller right and bottom: {1, 1, 7, 5} with {4, 0, 8,
    // 3} gives {4, 1, 7, 3}.
    UGraphics::IntersectClip(canvas, {4, 0, 8, 3});
    EXPECT_EQ(ClipBounds(canvas), (Rect{4, 1, 7, 3}));

    RegionHandle region = MakeRegion({0, 0, 5, 5});
    // Replaces the current clip instead of narrowing it; what remained from above does not overlap
    // the new result at all.
    UGraphics::ClipToRegionAndRect(canvas, region.get(), {3, 3, 8, 8});
    EXPECT_EQ(ClipBounds(canvas), (Rect{3, 3, 5, 5}));
    UGraphics::OffsetClip(canvas, 2, -1);
    EXPECT_EQ(ClipBounds(canvas), (Rect{5, 2, 7, 4}));
    UGraphics::ClearClip(canvas);
    EXPECT_EQ(ClipBounds(canvas), wideOpenRect);
}

TEST(Clip, OffsetOriginMovesTheClipAlong)
{
    ImageCanvas canvas(8, 6);
    UGraphics::ClipToRect(canvas, {1, 1, 3, 3});
    // Unlike SetOrigin, this carries the clip with the origin: its local bounds stay {1, 1, 3, 3}
    // while on the device it moves to {5, 3, 7, 5}, which holds 4 pixels.
    UGraphics::OffsetOrigin(canvas, 4, 2);
    EXPECT_EQ(UGraphics::GetOrigin(canvas), (Point{4, 2}));
    EXPECT_EQ(ClipBounds(canvas), (Rect{1, 1, 3, 3}));
    UGraphics::FillRectangle(canvas, {0, 0, 10, 10});
    EXPECT_EQ(canvas.Count(0), 4);
    EXPECT_EQ(canvas.At(5, 3), 0u);
}

TEST(Clip, MissingContextOrRegionIsAnError)
{
    ImageCanvas canvas(4, 4);
    RegionHandle region(UGraphics::NewRegion());
    // A generic lambda, because each call passed to it has its own type.
    auto expectMissing = [](auto call) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const SError& error) {
            EXPECT_EQ(error.errorClass, 1);
            EXPECT_EQ(error.id, 2);
        }
    };
    expectMissing([&] { UGraphics::ClipToRegion(canvas, nullptr); });
    expectMissing([&] { UGraphics::ClipToRegion(nullptr, region.get()); });
    expectMissing([&] { UGraphics::GetClipRegion(canvas, nullptr); });
    expectMissing([&] { UGraphics::ClipToRegionAndRect(nullptr, region.get(), {}); });
}
