#pragma once

#include "framework/data/UMemory.h"
#include "framework/graphics/UGraphics.h"

#include <cstdint>

// Plain text to and from the system clipboard. Inside the program lines end in carriage
// returns; on the clipboard they end in carriage-return line-feed pairs, so both directions
// convert. The only type exchanged is "text/plain".
namespace UClipboard {

// A new block holding the clipboard's text, owned by the caller; none for another type, when
// the clipboard holds no text, or when it cannot be read. The text ends at its first zero
// byte, and every line feed is taken out.
Handle GetClipboardText(const char* type);
// Puts a copy of the text on the clipboard with every carriage return written as a pair;
// false for another type. A clipboard that refuses the text raises the system error.
bool SetClipboardText(const char* type, const void* bytes, uint32_t length);
// Pictures are not exchanged on this platform: a missing context raises 1/2, otherwise 1/4.
void SetClipboardPicture(GraphicsContext* context, const Rect& rect, uint32_t flags);

} // namespace UClipboard
