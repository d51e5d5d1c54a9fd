/*
 * Converts a font between its full description and the compact form that drawing messages carry,
 * in both directions.
 */
#include "whiteboard/DrawOpCodec.h"

#include "framework/graphics/UFontRecord.h"

#include <algorithm>

namespace DrawOpCodec {

TextMessageFont MessageFont(const FontDescription& description)
{
    TextMessageFont font;
    CountedString::FromText(font.name, description.face.FaceName());
    // Clamped before narrowing: 300 becomes 255, where the cast alone would give 44.
    font.size = uint8_t(std::clamp(description.size, 0, 255));
    font.style = uint8_t(description.style);
    return font;
}

FontDescription DescribedFont(const TextMessageFont& font)
{
    FontDescription description;
    description.face = FontIdentifier(font.name);
    description.size = font.size;
    description.style = font.style;
    return description;
}

} // namespace DrawOpCodec
