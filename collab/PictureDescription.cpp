/*
 * Checks, decodes and encodes a picture's layout. Decode accepts nothing that IsWithinLimits
 * refuses, and AppendTo writes the fields in the order Decode reads them.
 */
#include "collab/PictureDescription.h"

#include "collab/WireProtocol.h"

bool PictureDescription::IsWithinLimits() const
{
    // Checked first because ExpectedBytes casts the height to unsigned, where a negative one would
    // become huge.
    if (Width() < 1 || Width() > maximumSide || Height() < 1 || Height() > maximumSide)
        return false;
    if (depth != 8 && depth != 32)
        return false;
    // A width of 100 needs at least 400 row bytes at depth 32 and 100 at depth 8; longer, padded
    // rows pass.
    if (uint64_t(rowBytes) < uint64_t(Width()) * (depth / 8))
        return false;
    // 4096 by 4096 at depth 32 without padding is exactly 64 MiB and still passes.
    return ExpectedBytes() <= maximumBytes;
}

bool PictureDescription::Decode(const uint8_t* payload, uint32_t length,
                                PictureDescription& description, uint32_t& used)
{
    if (length < encodedHeaderLength)
        return false;
    // The 16-bit step keeps the sign: 0xFFF6 becomes -10, not 65526.
    auto coordinate = [payload](int at) { return int32_t(int16_t(wire::ReadBig16(payload + at))); };
    description.left = coordinate(0);
    description.top = coordinate(2);
    description.right = coordinate(4);
    description.bottom = coordinate(6);
    description.depth = wire::ReadBig32(payload + 8);
    description.rowBytes = wire::ReadBig32(payload + 12);
    description.paletteEntries = wire::ReadBig32(payload + 16);
    description.reserved = wire::ReadBig32(payload + 20);
    // The entry limit is tested first so that 4 * paletteEntries cannot wrap; 256 entries need 24
    // + 1024 = 1048 bytes.
    if (description.paletteEntries > maximumPaletteEntries ||
        length < encodedHeaderLength + 4 * description.paletteEntries)
        return false;
    const uint8_t* palette = payload + encodedHeaderLength;
    description.palette.assign(palette, palette + 4 * description.paletteEntries);
    used = encodedHeaderLength + 4 * description.paletteEntries;
    return description.IsWithinLimits();
}

void PictureDescription::AppendTo(std::vector<uint8_t>& out) const
{
    for (int32_t coordinate : {left, top, right, bottom})
        wire::AppendBig16(out, uint16_t(coordinate));
    for (uint32_t value : {depth, rowBytes, paletteEntries, reserved})
        wire::AppendBig32(out, value);
    out.insert(out.end(), palette.begin(), palette.end());
}
