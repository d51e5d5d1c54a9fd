#pragma once

#include "framework/graphics/UGraphics.h"
#include "whiteboard/DrawOp.h"

#include <cstdint>
#include <vector>

struct FontDescription;
struct PixMap;
struct Region;

// The shared picture: an off-screen image of 400 x 400 pixels, white at first. The canvas's
// tools and the operations received from peers both draw through these operations, so a
// received operation covers exactly the pixels its sender's tool covered. Each operation sets
// the colour and pen it needs first; none of them asks for a redraw, that is the caller's.
class WhiteboardImage
{
public:
    static constexpr Rect bounds{0, 0, whiteboardWidth, whiteboardHeight};

    // Raises the memory error when the image cannot be had.
    WhiteboardImage();
    ~WhiteboardImage();
    WhiteboardImage(const WhiteboardImage&) = delete;
    WhiteboardImage& operator=(const WhiteboardImage&) = delete;

    // The image's drawing context, for copying it to the screen and reading pixels.
    GraphicsContext* Graphics() const { return image; }
    Colour PixelColour(Point point) const;

    // An open polyline with the round-ended pen: a whole received stroke, or the one segment a
    // freehand tool adds at a time. Fewer than 2 points draw nothing.
    void DrawStroke(const Point* points, int32_t count, int32_t penWidth, const Colour& colour);
    // The stamp of brush shape 0 to 17 centred on point; other shapes draw nothing.
    void StampBrush(uint8_t shape, Point point, const Colour& colour);
    // Shape mode 2 frames, any higher mode fills.
    void DrawRectangle(const Rect& rect, int32_t mode, int32_t penWidth, const Colour& colour);
    void DrawOval(const Rect& rect, int32_t mode, int32_t penWidth, const Colour& colour);
    // A closed polygon through the vertices, framed with the pen when fillMode is 0, filled
    // otherwise (the fill's pen is one pixel wide).
    void DrawPolygon(const Point* vertices, int32_t count, int32_t fillMode, int32_t penWidth,
                     const Colour& colour);
    // The pen-shaped line: a thick line is a filled quadrilateral.
    void DrawLine(Point from, Point to, int32_t penWidth, const Colour& colour);
    // One spray step for the point stored at index of a stroke seeded with seed.
    void SprayStep(int32_t index, int32_t seed, Point point, int32_t radius, int32_t flow,
                   const Colour& colour);
    // A committed text block: the text wrapped at word boundaries inside the box, left-aligned,
    // in the described font, clipped to the box less its top two rows.
    void DrawTextBlock(const Rect& box, const FontDescription& font, const uint8_t* text,
                       uint32_t length, const Colour& colour);
    // Paints the connected area having the colour of the pixel at point.
    void FloodFill(Point point, const Colour& colour);
    // Copies the source's pixels to destination (same size), then whitens what is left of the
    // source outside the destination.
    void MoveBlock(const Rect& source, Point destination);
    void FillWhite(const Rect& rect);
    // A whole picture with its top-left at topLeft, whatever its row length.
    void DrawPixels(Point topLeft, const PixMap& map);
    // The pixels of rect (inside the image) at depth 32: blue, green, red and a zero byte
    // each, row after row with nothing between.
    std::vector<uint8_t> PixelsOf(const Rect& rect) const;
    // The board picture, icon resource 999, centred over the whole image.
    void StampBoardPicture();

private:
    GraphicsContext* image = nullptr;
    Region* sprayClip = nullptr;
};
