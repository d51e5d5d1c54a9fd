#pragma once

#include "framework/data/UMemory.h"
#include "framework/graphics/UGraphics.h"

#include <cstdint>
#include <optional>
#include <vector>

// Plain text and pictures to and from the system clipboard. Inside the program lines end in
// carriage returns; on the clipboard they end in carriage-return line-feed pairs, so both
// directions convert. Text is exchanged as "text/plain", pictures as PNG (image/png).
namespace UClipboard {

// A new block holding the clipboard's text, owned by the caller; none for another type, when
// the clipboard holds no text, or when it cannot be read. The text ends at its first zero
// byte, and every line feed is taken out.
Handle GetClipboardText(const char* type);
// Puts a copy of the text on the clipboard with every carriage return written as a pair;
// false for another type. A clipboard that refuses the text raises the system error.
bool SetClipboardText(const char* type, const void* bytes, uint32_t length);
// Puts the rectangle of an off-screen image's pixels on the clipboard as a picture. A missing
// context raises 1/2, an empty rectangle 1/2 too; a clipboard that refuses it raises 1/1.
void SetClipboardPicture(GraphicsContext* context, const Rect& rect, uint32_t flags);

// A picture from the clipboard at depth 32: blue, green, red and a zero byte per pixel, rows
// with nothing between them.
struct ClipboardPicture
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;
};
constexpr int32_t largestClipboardPictureSide = 4096;
// The clipboard's picture; none when it holds none, or one that cannot be read or is larger.
std::optional<ClipboardPicture> GetClipboardPicture();
// Puts PNG bytes on the clipboard as they are; false when they are no readable picture.
bool SetClipboardPng(const uint8_t* bytes, size_t length);

} // namespace UClipboard
