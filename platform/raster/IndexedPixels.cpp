/*
 * Works out how many bytes a packed row takes and checks a picture's description before its pixels
 * are read.
 */
#include "platform/raster/IndexedPixels.h"

namespace platform {

size_t IndexedPixels::RowBytesNeeded(int64_t width, int depth)
{
    // Rounds up to whole bytes: 10 pixels of depth 1 need 2.
    return size_t((width * depth + 7) / 8);
}

bool IndexedPixels::IsValid() const
{
    switch (depth) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        return false;
    }
    return pixels && width >= 0 && height >= 0 && rowBytes >= RowBytesNeeded(width, depth) &&
           (colourCount == 0 || colours);
}

} // namespace platform
