#pragma once

#include "framework/graphics/UGraphicsColour.h"
#include "framework/graphics/UGraphicsRegion.h"
#include "framework/graphics/URect.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class Painter;
class Font;
struct Surface;
} // namespace platform

struct ImageBitmap;

// The framework's drawing context. Its device is a painter over a pixel surface; the device
// keeps the origin, the clip (in device coordinates) and the ink mode, the record keeps the pen,
// brush and font state.
struct GraphicsContext
{
    GraphicsContext();
    ~GraphicsContext();
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;

    platform::Painter* device = nullptr;
    uint32_t penColour = 0; // device colour (0x00RRGGBB) last set by SetColour
    uint32_t penSize = 1;   // line and frame thickness; 0 draws no lines
    int32_t fontSize = 0;   // character height of the selected font; 0 for the system font
    uint32_t fontStyle = 0;
    uint32_t brushColour = 0; // always the pen colour
    uint32_t textColour = 0;
    // The selected font, kept by the text module: none and an empty face mean the system font.
    std::shared_ptr<platform::Font> font;
    std::string fontFace;
    std::unique_ptr<ImageBitmap> bitmap; // only for off-screen images
    int32_t width = 0;                   // size of an image or window drawing area; 0 for the
    int32_t height = 0;                  // screen context
    std::unique_ptr<platform::Painter> ownedDevice; // when the context made its own device
};

// SetInkMode values; any other mode copies.
constexpr int32_t inkMode_Copy = 1;
constexpr int32_t inkMode_And = 8;
constexpr int32_t inkMode_Or = 9;
constexpr int32_t inkMode_Invert = 10;
constexpr int32_t inkMode_AndToo = 11;
constexpr int32_t inkMode_OrToo = 12;
constexpr int32_t inkMode_InvertToo = 13;

// The last argument of the shape operations.
constexpr int32_t shapeMode_None = 0;
constexpr int32_t shapeMode_Frame = 1;
constexpr int32_t shapeMode_ClosedFrame = 2; // closes polygons; rectangles and ovals frame
constexpr int32_t shapeMode_Fill = 3;        // any other value fills as well

// DrawLine flag: draw with the round-ended pen instead of the pen-shaped quadrilateral.
constexpr uint32_t lineFlag_NativePen = 1;

// The rectangle that stands for the whole plane where clipping is concerned.
constexpr Rect wideOpenRect{-32768, -32768, 32767, 32767};

namespace UGraphics {

// Start-up, once; later calls do nothing.
void InitGraphics();
// The context for measuring text and the reference for images; it has no size, so drawing into
// it shows nothing.
GraphicsContext* GetScreenGraphics();
platform::Painter* GetNativeContext(GraphicsContext* context);

// A context on a device that the caller keeps; the context's origin is the device's.
GraphicsContext* NewGraphicsForDevice(platform::Painter* device, int32_t width, int32_t height);
// A context with its own device on a surface the caller keeps, sized as the surface, with the
// device position of local (0, 0) at origin.
GraphicsContext* NewGraphicsForSurface(const platform::Surface& surface, Point origin = {});
// A missing context is ignored.
void DisposeGraphicsForDevice(GraphicsContext* context);

// Origin and clip. Clip shapes live in device coordinates; these calls take local ones.
void SetOrigin(GraphicsContext* context, Point origin);
Point GetOrigin(GraphicsContext* context);
void OffsetOrigin(GraphicsContext* context, int32_t dh, int32_t dv);
void ClipToRegion(GraphicsContext* context, const Region* region);
void ClipToRect(GraphicsContext* context, const Rect& rect);
void GetClipRegion(GraphicsContext* context, Region* region);
void ClearClip(GraphicsContext* context);
void IntersectClip(GraphicsContext* context, const Rect& rect);
void ClipToRegionAndRect(GraphicsContext* context, const Region* region, const Rect& rect);
void OffsetClip(GraphicsContext* context, int32_t dh, int32_t dv);

// Pen, colour and ink.
void ResetPen(GraphicsContext* context);
void SetPenSize(GraphicsContext* context, uint32_t size);
void SetColour(GraphicsContext* context, const Colour& colour);
void SetInkMode(GraphicsContext* context, int32_t mode);

// Shapes, with the current pen size, colour and ink mode.
void DrawLine(GraphicsContext* context, Point from, Point to, uint32_t flags);
void DrawRectangle(GraphicsContext* context, const Rect& rect, int32_t mode);
void FrameRectangle(GraphicsContext* context, const Rect& rect);
void FillRectangle(GraphicsContext* context, const Rect& rect);
void DrawOval(GraphicsContext* context, const Rect& rect, int32_t mode);
void DrawPolygon(GraphicsContext* context, const Point* points, int32_t count, int32_t mode);
void DrawRegion(GraphicsContext* context, const Region* region, int32_t mode);
void FrameDropTarget(GraphicsContext* context, const Rect& rect);
// Fills rect with the 50 % grey pattern: set bits in one colour, clear bits in the other.
void FillRectangleWithGreyPattern(GraphicsContext* context, const Rect& rect,
                                  const Colour& setColour, const Colour& clearColour);

// Pixels and flood fill.
void SetPixelColour(GraphicsContext* context, Point point, const Colour& colour);
void SetPixelsColour(GraphicsContext* context, const Point* points, int32_t count,
                     const Colour& colour);
// White outside the device or the clip.
Colour GetPixelColour(GraphicsContext* context, Point point);
void FloodFill(GraphicsContext* context, Point point);

} // namespace UGraphics
