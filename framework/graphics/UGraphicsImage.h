#pragma once

#include "framework/graphics/UGraphics.h"

#include <cstdint>

// A plain picture in memory, owned by the caller; the copy operations only read it.
struct PixMap
{
    uint32_t width = 0;    // pixels per row
    int32_t height = 0;    // rows
    uint32_t depth = 8;    // bits per pixel: 1, 2, 4, 8, 16, 24 or 32
    uint32_t rowBytes = 0; // from one row to the next
    uint32_t colourCount = 0;
    uint32_t reserved = 0;
    const uint8_t* pixels = nullptr;               // the top row first
    const ColourTableEntry* colourTable = nullptr; // colourCount entries
};

namespace UGraphics {

// An off-screen image: a context whose device holds its own width x height pixels, white at
// first. Raises error class 3, id 101 when the pixels cannot be had.
GraphicsContext* NewImage(int32_t width, int32_t height);
// Only images are disposed of; any other context is left alone. A missing one is ignored.
void DisposeImage(GraphicsContext* image);
// Bracket drawing into an image; nothing to do on this platform.
void LockImage(GraphicsContext* image);
void UnlockImage(GraphicsContext* image);

// The rectangle a context can be drawn in and copied from, in its local coordinates.
Rect GetGraphicsBounds(GraphicsContext* context);

// Copies width x height pixels from source to destination, cut to both contexts' bounds.
void CopyBits(GraphicsContext* destination, Point destinationPoint, GraphicsContext* source,
              Point sourcePoint, int32_t width, int32_t height);
// Copies part of an indexed pixel map (depths 1, 2, 4 and 8) or of a 32-bit one onto a
// context.
void CopyPixels(GraphicsContext* destination, Point destinationPoint, const PixMap* map,
                Point sourcePoint, int32_t width, int32_t height);
// The same for 8-bit maps, leaving alone the pixels whose index is the first colour-table
// entry equal to transparentColour.
void CopyPixelsTrans(GraphicsContext* destination, Point destinationPoint, const PixMap* map,
                     Point sourcePoint, int32_t width, int32_t height,
                     const ColourTableEntry& transparentColour);

// Not provided on this platform: both raise error class 1, id 4.
void CopyBitsToPixMap(GraphicsContext* source, Point sourcePoint, PixMap* map);
uint32_t GetImagePixelFormat(GraphicsContext* image);

} // namespace UGraphics
