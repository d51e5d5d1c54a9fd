#pragma once

#include "framework/graphics/UGraphics.h"

#include <cstddef>
#include <cstdint>
#include <optional>

// An icon resource as the resource file holds it: a header with the count of images, one
// entry per image, then the data area with every image's pixels and colour table. The bytes
// belong to the caller (a locked resource block) and are only read here.
struct IconResource
{
    const uint8_t* bytes = nullptr;
    size_t size = 0;
};

// One image of an icon resource, as its entry describes it.
struct IconImageEntry
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t rowBytes = 0;
    uint32_t colourTableOffset = 0;
    uint32_t pixelsOffset = 0;
    uint8_t transparentColour[4] = {};
    uint16_t colourCount = 0;
    uint8_t depth = 0;
    bool hasTransparentColour = false;
};

namespace UGraphics {

// The number of images whose entries the resource holds.
uint16_t IconImageCount(const IconResource& icon);
// Where the data area starts: after the header and every entry the header counts.
uint64_t IconDataAreaOffset(const IconResource& icon);
// The entry of image index (1-based), none when the resource does not hold it.
std::optional<IconImageEntry> IconImageAt(const IconResource& icon, uint16_t index);

// The size of image index (1-based). A missing icon or index 0 raises error 1/2, an index
// beyond the count error 1/12.
Point IconImageSize(const IconResource& icon, uint16_t index);
// The image whose size is nearest to rect's (1-based); the only image when there is one, 0
// when there is none. A missing icon raises error 1/2.
uint16_t ChooseIconImage(const IconResource& icon, const Rect& rect);

} // namespace UGraphics
