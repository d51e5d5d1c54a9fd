/*
 * Draws the board's operations into one off-screen image, which the object owns together with a
 * region lent to the spray steps. The drawing methods mostly set the colour and pen size on the
 * image's context and then call the matching UGraphics routine, so they don't rely on what an
 * earlier call left there. Pixels also pass in and out in bulk: DrawPixels copies a picture in,
 * and PixelsOf reads the device's surface directly.
 */
#include "whiteboard/WhiteboardImage.h"

#include "framework/graphics/UFontRecord.h"
#include "framework/graphics/UGraphicsFont.h"
#include "framework/graphics/UGraphicsFontDrawing.h"
#include "framework/graphics/UGraphicsImage.h"
#include "framework/graphics/UGraphicsRegion.h"
#include "framework/graphics/UIconDrawing.h"
#include "platform/raster/Painter.h"
#include "whiteboard/Spray.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int32_t brushShapeCount = 18;
constexpr int32_t boardPictureIcon = 999;
constexpr uint32_t alignCentred = align_CentreHorizontally | align_CentreVertically;

// A negative width would become a huge value in the unsigned conversion, so it is raised to 0
// first: -1 gives 0, not 4294967295.
uint32_t PenSize(int32_t penWidth)
{
    return uint32_t(std::max(penWidth, 0));
}

// Brush shapes come in rows of six forms, one row per radius.
int32_t BrushRadius(uint8_t shape)
{
    // The row is shape / 6, so shape 7 gives row 1 and radius 5. Only shapes 0 to 17 stay within
    // the three entries; the caller has to check that first, as StampBrush does.
    constexpr int32_t radii[] = {9, 5, 3};
    return radii[shape / 6];
}

// Holds a memory handle locked for as long as its bytes are read.
} // namespace

WhiteboardImage::WhiteboardImage()
{
    sprayClip = UGraphics::NewRegion();
    try {
        image = UGraphics::NewImage(whiteboardWidth, whiteboardHeight);
        FillWhite(bounds);
    } catch (...) {
        // A destructor does not run for an object whose constructor throws, so the region has to
        // be released by hand before the exception goes on.
        UGraphics::DisposeRegion(sprayClip);
        throw;
    }
}

WhiteboardImage::~WhiteboardImage()
{
    UGraphics::DisposeImage(image);
    UGraphics::DisposeRegion(sprayClip);
}

Colour WhiteboardImage::PixelColour(Point point) const
{
    return UGraphics::GetPixelColour(image, point);
}

void WhiteboardImage::DrawStroke(const Point* points, int32_t count, int32_t penWidth,
                                 const Colour& colour)
{
    UGraphics::SetColour(image, colour);
    UGraphics::SetPenSize(image, PenSize(penWidth));
    UGraphics::DrawPolygon(image, points, count, shapeMode_Frame);
}

void WhiteboardImage::StampBrush(uint8_t shape, Point point, const Colour& colour)
{
    if (shape >= brushShapeCount)
        return;
    int32_t r = BrushRadius(shape);
    int32_t x = point.h;
    int32_t y = point.v;
    // Shape 7 at (100, 100) has radius 5, so the square runs from 95 to 105 both ways, and 7 % 6 =
    // 1 fills an oval in it.
    Rect square{x - r, y - r, x + r, y + r};
    UGraphics::SetColour(image, colour);
    // The four line forms are drawn with this width at each radius; penWidth plays no part in a
    // stamp.
    UGraphics::SetPenSize(image, 2);
    switch (shape % 6) {
    case 0:
        UGraphics::FillRectangle(image, square);
        break;
    case 1:
        UGraphics::DrawOval(image, square, shapeMode_Fill);
        break;
    case 2:
        UGraphics::DrawLine(image, {x + r, y - r}, {x - r, y + r}, 0);
        break;
    case 3:
        UGraphics::DrawLine(image, {x - r, y - r}, {x + r, y + r}, 0);
        break;
    case 4:
        UGraphics::DrawLine(image, {x, y - r}, {x, y + r}, 0);
        break;
    default:
        UGraphics::DrawLine(image, {x - r, y}, {x + r, y}, 0);
        break;
    }
}

void WhiteboardImage::DrawRectangle(const Rect& rect, int32_t mode, int32_t penWidth,
                                    const Colour& colour)
{
    UGraphics::SetColour(image, colour);
    UGraphics::SetPenSize(image, PenSize(penWidth));
    UGraphics::DrawRectangle(image, rect, mode);
}

void WhiteboardImage::DrawOval(const Rect& rect, int32_t mode, int32_t penWidth,
                               const Colour& colour)
{
    UGraphics::SetColour(image, colour);
    UGraphics::SetPenSize(image, PenSize(penWidth));
    UGraphics::DrawOval(image, rect, mode);
}

void WhiteboardImage::DrawPolygon(const Point* vertices, int32_t count, int32_t fillMode,
                                  int32_t penWidth, const Colour& colour)
{
    UGraphics::SetColour(image, colour);
    UGraphics::SetPenSize(image, fillMode ? 1 : PenSize(penWidth));
    // The mode is an offset from shapeMode_ClosedFrame: 0 frames the polygon, and higher values
    // reach the filling modes after it.
    UGraphics::DrawPolygon(image, vertices, count, fillMode + shapeMode_ClosedFrame);
}

void WhiteboardImage::DrawLine(Point from, Point to, int32_t penWidth, const Colour& colour)
{
    UGraphics::SetColour(image, colour);
    UGraphics::SetPenSize(image, PenSize(penWidth));
    UGraphics::DrawLine(image, from, to, 0);
}

void WhiteboardImage::SprayStep(int32_t index, int32_t seed, Point point, int32_t radius,
                                int32_t flow, const Colour& colour)
{
    Spray::Step(image, sprayClip, index, seed, point, radius, flow, colour);
}

void WhiteboardImage::DrawTextBlock(const Rect& box, const FontDescription& font,
                                    const uint8_t* text, uint32_t length, const Colour& colour)
{
    // Layout and clip use the same lowered rectangle: a box from row 10 to row 50 has its text
    // start at row 12 and end at row 50.
    Rect below{box.left, box.top + 2, box.right, box.bottom};
    UGraphics::SetFontDescription(image, font);
    UGraphics::SetColour(image, colour);
    UGraphics::ClipToRect(image, below);
    UGraphics::DrawWrappedText(image, below, reinterpret_cast<const char*>(text), int32_t(length),
                               textAlign_Left);
    // The clip belongs to the shared image, so leaving it set would cut later operations down to
    // this text box.
    UGraphics::ClearClip(image);
}

void WhiteboardImage::FloodFill(Point point, const Colour& colour)
{
    UGraphics::SetColour(image, colour);
    UGraphics::FloodFill(image, point);
}

void WhiteboardImage::MoveBlock(const Rect& source, Point destination)
{
    int32_t width = source.right - source.left;
    int32_t height = source.bottom - source.top;
    // The copy has to come first, since whitening the source before it would leave only white to
    // move.
    UGraphics::CopyBits(image, destination, image, {source.left, source.top}, width, height);

    // The clip is the whole image less the destination, so whitening the source spares the pixels
    // just copied where the two overlap. Moving a 10 x 10 block from (0, 0) to (4, 0) whitens
    // columns 0 to 3 and keeps 4 to 9. The unique_ptr releases the region even if a call below
    // throws.
    std::unique_ptr<Region, decltype(&UGraphics::DisposeRegion)> outsideDestination(
        UGraphics::NewRectRegion(bounds), &UGraphics::DisposeRegion);
    UGraphics::DiffRectRegion(
        outsideDestination.get(),
        {destination.h, destination.v, destination.h + width, destination.v + height});
    UGraphics::ClipToRegion(image, outsideDestination.get());
    FillWhite(source);
    UGraphics::ClearClip(image);
}

void WhiteboardImage::FillWhite(const Rect& rect)
{
    UGraphics::SetColour(image, Colours::White);
    UGraphics::FillRectangle(image, rect);
}

void WhiteboardImage::DrawPixels(Point topLeft, const PixMap& map)
{
    // The copy takes rows of whole 4-byte words only; other rows are moved onto such rows.
    std::vector<uint8_t> aligned;
    PixMap copy = map;
    if (map.rowBytes % 4 != 0) {
        // Rounds up to a multiple of 4: a row of 10 bytes gets (10 + 3) / 4 * 4 = 12, and the 2
        // added bytes stay zero from the resize.
        copy.rowBytes = (map.rowBytes + 3) / 4 * 4;
        aligned.resize(size_t(copy.rowBytes) * size_t(map.height));
        for (int32_t row = 0; row < map.height; ++row)
            std::memcpy(aligned.data() + size_t(row) * copy.rowBytes,
                        map.pixels + size_t(row) * map.rowBytes, map.rowBytes);
        // The copy now points into aligned, which is declared outside this block so that its bytes
        // last until CopyPixels has read them.
        copy.pixels = aligned.data();
    }
    UGraphics::CopyPixels(image, topLeft, &copy, {0, 0}, int32_t(map.width), map.height);
}

void WhiteboardImage::StampBoardPicture()
{
    // Without the resource the framework's placeholder for a missing icon is drawn.
    URez::DrawIconByID(boardPictureIcon, image, bounds, alignCentred);
}

std::vector<uint8_t> WhiteboardImage::PixelsOf(const Rect& rect) const
{
    const platform::Surface& surface = image->device->Target();
    int32_t width = rect.right - rect.left;
    std::vector<uint8_t> pixels;
    // Four bytes for each pixel, so a 10 x 5 rect reserves 200 and the inserts below need no
    // reallocation.
    pixels.reserve(size_t(width) * size_t(rect.bottom - rect.top) * 4);
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
        const uint32_t* row = surface.Row(y) + rect.left;
        for (int32_t x = 0; x < width; ++x) {
            uint32_t pixel = row[x];
            // Bytes are taken from the low end up: 0x00112233 is stored as 0x33, 0x22, 0x11, 0.
            // The pixel's top byte is replaced by zero whatever it held.
            pixels.insert(pixels.end(),
                          {uint8_t(pixel), uint8_t(pixel >> 8), uint8_t(pixel >> 16), 0});
        }
    }
    return pixels;
}
