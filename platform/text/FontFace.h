#pragma once

// Internal to platform/text: an open FreeType face shared by every size made from it.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace platform {

struct FontFace
{
    FT_Face face = nullptr;
    std::string familyName;
    bool bold = false;
    bool italic = false;

    FontFace(FT_Face openFace, std::string family);
    ~FontFace() { FT_Done_Face(face); }
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
};

} // namespace platform
