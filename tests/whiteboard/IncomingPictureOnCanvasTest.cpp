/*
 * Takes one picture transfer through the canvas and follows it to the board and the screen.
 */
#include "tests/whiteboard/WhiteboardDesktop.h"

#include "tests/whiteboard/BoardPixels.h"

namespace {

class IncomingPictureOnCanvasTest : public WhiteboardDesktop
{
};

// The picture shows on the board and on screen once its last byte is in, and not before.
TEST_F(IncomingPictureOnCanvasTest, CompletedPictureIsDrawnAndShown)
{
    const uint8_t palette[] = {0x00, 0x80, 0x00, 0x00};
    ASSERT_TRUE(Canvas().BeginIncomingPicture(9, {100, 120, 130, 140}, 8, 30, 1, 0, palette));
    // Refused for its zero width, so it does not count as arriving below.
    EXPECT_FALSE(Canvas().BeginIncomingPicture(10, {0, 0, 0, 10}, 8, 4, 1, 0, palette));
    std::vector<uint8_t> pixels(30 * 20, 0);

    // The picture needs 30 × 20 = 600 bytes; one is still missing.
    Canvas().AddPictureData(9, pixels.data(), 599);
    EXPECT_EQ(ShownPixel(110, 130), 0xFFFFFFu);
    EXPECT_EQ(Canvas().PicturesArriving().Count(), 1u);
    // Offers 100 bytes where one is needed; the surplus must not matter.
    Canvas().AddPictureData(9, pixels.data(), 100);

    EXPECT_EQ(Canvas().PicturesArriving().Count(), 0u);
    EXPECT_EQ(BoardPixels(Canvas().Board()).InkBounds(), (Rect{100, 120, 130, 140}));
    EXPECT_EQ(ShownPixel(110, 130), 0x008000u);
    EXPECT_EQ(ShownPixel(129, 139), 0x008000u);
}

} // namespace
