#pragma once

#include "framework/graphics/UGraphicsColour.h"

#include <cstdint>

// The palette's fixed colours: a table of red, green and blue bytes per entry, row after row
// of a 9 x 9 grid.
namespace PaletteColours {

constexpr uint32_t columns = 9;
constexpr uint32_t rows = 9;
constexpr uint32_t entryCount = columns * rows;
constexpr uint32_t blackEntry = 1;

// The 81 colours, 3 bytes (red, green, blue) per entry.
const uint8_t* StandardTable();

// Entry index of table as a Colour, each byte b widened to b x 257.
Colour EntryColour(const uint8_t* table, uint32_t index);
// The entry of table (count entries, at least one) nearest to colour by the sum of squared
// differences of its bytes; the lowest index among equally near entries.
uint32_t NearestEntry(const uint8_t* table, uint32_t count, const Colour& colour);

} // namespace PaletteColours
