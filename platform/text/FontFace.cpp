/*
 * Takes over an open FreeType face and records whether it is bold or italic itself.
 */
#include "platform/text/FontFace.h"

#include FT_TRUETYPE_TABLES_H

namespace platform {

namespace {

constexpr FT_UShort semiBoldWeightClass = 600;

} // namespace

FontFace::FontFace(FT_Face openFace, std::string family)
    : face(openFace), familyName(std::move(family))
{
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // A weight class of 600 or more counts as bold even without the style flag.
    bold = (face->style_flags & FT_STYLE_FLAG_BOLD) ||
           (os2 && os2->version != 0xFFFF && os2->usWeightClass >= semiBoldWeightClass);
    italic = face->style_flags & FT_STYLE_FLAG_ITALIC;
}

} // namespace platform
