#pragma once

// Font selection, metrics and measuring on a drawing context.

#include "framework/graphics/UFontLayout.h"
#include "framework/graphics/UFontRecord.h"
#include "framework/graphics/UGraphics.h"

#include <cstdint>

using TextHit = UFontLayout::TextHit;

namespace UGraphics {

// Each selects the font into the context, replacing the one selected before, and records the
// size and style in the context.
void SetFont(GraphicsContext* context, const FontIdentifier& face, int32_t size, uint32_t style);
// The face, size and style of a description; its colours and alignment are not used.
void SetFontDescription(GraphicsContext* context, const FontDescription& description);
// Keeps the context's face and size, changes the style.
void SetFontStyle(GraphicsContext* context, uint32_t style);
// The record's font, and its colour as the pen, brush and text colour (as SetColour sets
// them); none means the default record.
void SetTextStyle(GraphicsContext* context, const TextStyle* record);
// The recorded size; a missing context raises error 1/2.
int32_t GetFontSize(GraphicsContext* context);

// The cell height of the context's font: ascent plus descent.
int32_t GetLineHeight(GraphicsContext* context);
// The cell height plus the font's external leading.
int32_t GetLineSpacing(GraphicsContext* context);
int32_t GetFontAscent(GraphicsContext* context);
int32_t TextWidth(GraphicsContext* context, const char* text, int32_t length);

// How many characters of a line to take so that it fits in width; see UFontLayout::FitText.
int32_t FitText(GraphicsContext* context, const char* text, int32_t length, int32_t width);
// The character boundary nearest to x on a line drawn from 0.
TextHit HitText(GraphicsContext* context, const char* text, int32_t length, int32_t x);

} // namespace UGraphics
