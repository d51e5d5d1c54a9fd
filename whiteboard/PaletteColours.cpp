/*
 * Holds the standard palette and converts between its byte entries and 16-bit colours. The colours
 * are written as one number each and split at compile time into the three-byte layout that
 * EntryColour and NearestEntry read. Both take the table as a parameter, so they work on another
 * table of that layout too.
 */
#include "whiteboard/PaletteColours.h"

#include <array>

namespace PaletteColours {

namespace {

// Row after row: greys, then eight rows of colours from dark to light.
// clang-format off
constexpr uint32_t standardColours[entryCount] = {
    0xFFFFFF, 0x000000, 0x222222, 0x444444, 0x555555, 0x777777, 0xBBBBBB, 0xDDDDDD, 0xEEEEEE,
    0x440000, 0x663300, 0x996633, 0x002200, 0x003333, 0x003399, 0x000055, 0x330066, 0x660066,
    0x770000, 0x993300, 0xCC9900, 0x004400, 0x336666, 0x0033FF, 0x000077, 0x660099, 0x990066,
    0xAA0000, 0xCC3300, 0xFFCC00, 0x006600, 0x006666, 0x0066FF, 0x0000AA, 0x663399, 0xCC0099,
    0xDD0000, 0xFF3300, 0xFFFF00, 0x008800, 0x009999, 0x0099FF, 0x0000DD, 0x9900CC, 0xFF0099,
    0xFF0000, 0xFF6600, 0xFFFF33, 0x00EE00, 0x00CCCC, 0x00CCFF, 0x3366FF, 0x9933FF, 0xFF33CC,
    0xFF6666, 0xFF6633, 0xFFFF66, 0x66FF66, 0x66CCCC, 0x66FFFF, 0x3399FF, 0x9966FF, 0xFF66FF,
    0xFF9999, 0xFF9966, 0xFFFF99, 0x99FF99, 0x66FFCC, 0x99FFFF, 0x66CCFF, 0x9999FF, 0xFF99FF,
    0xFFCCCC, 0xFFCC99, 0xFFFFCC, 0xCCFFCC, 0x99FFCC, 0xCCFFFF, 0x99CCFF, 0xCCCCFF, 0xFFCCFF,
};
// clang-format on

constexpr std::array<uint8_t, entryCount * 3> SplitIntoBytes()
{
    std::array<uint8_t, entryCount * 3> bytes{};
    for (uint32_t index = 0; index < entryCount; ++index) {
        // Entry 22, 0x336666, becomes the bytes 51, 102, 102 at positions 66 to 68.
        bytes[3 * index] = uint8_t(standardColours[index] >> 16);
        bytes[3 * index + 1] = uint8_t(standardColours[index] >> 8);
        bytes[3 * index + 2] = uint8_t(standardColours[index]);
    }
    return bytes;
}

constexpr std::array<uint8_t, entryCount* 3> standardBytes = SplitIntoBytes();

} // namespace

const uint8_t* StandardTable()
{
    // The array is static, so the pointer stays valid for the whole run.
    return standardBytes.data();
}

Colour EntryColour(const uint8_t* table, uint32_t index)
{
    // The index is not checked and must lie within the table.
    const uint8_t* entry = table + 3 * index;
    // 255 x 257 is 65535, so the byte range spans the full 16 bits; 51 becomes 13107.
    return {uint16_t(entry[0] * 257), uint16_t(entry[1] * 257), uint16_t(entry[2] * 257)};
}

uint32_t NearestEntry(const uint8_t* table, uint32_t count, const Colour& colour)
{
    // Undoes the widening, so that both sides are compared as bytes from 0 to 255.
    const int32_t wanted[3] = {colour.red / 257, colour.green / 257, colour.blue / 257};
    uint32_t best = 0;
    int32_t bestDistance = 0;
    for (uint32_t index = 0; index < count; ++index) {
        int32_t distance = 0;
        for (int channel = 0; channel < 3; ++channel) {
            int32_t difference = table[3 * index + channel] - wanted[channel];
            distance += difference * difference;
        }
        // Only a strictly nearer entry wins, so a tie goes to the lower index.
        if (index == 0 || distance < bestDistance) {
            // For a grey of 17 per channel, entries 1 (black) and 2 (0x222222) are both 867 away,
            // and entry 1 stays.
            best = index;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace PaletteColours
