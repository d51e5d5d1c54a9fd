#pragma once

#include <string>

namespace platform {

// What a caller asks of a font. The face is a name in the program's own 8-bit text (ISO-8859-1);
// the height is the character height (em size) in pixels.
struct FontRequest
{
    std::string face;
    int characterHeight = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    bool operator==(const FontRequest&) const = default;
};

} // namespace platform
