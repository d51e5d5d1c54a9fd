/*
 * Turns either kind of font name into a face name once, at construction, so later readers need
 * only the stored string.
 */
#include "framework/graphics/UFontIdentifier.h"

#include <algorithm>

namespace {

const char* BuiltInFace(int32_t identifier)
{
    switch (identifier) {
    case fontId_Fixed:
        return "Courier New";
    case fontId_Arial:
        return "Arial";
    case fontId_Times:
        return "Times New Roman";
    default:
        return "MS Sans Serif";
    }
}

} // namespace

FontIdentifier::FontIdentifier(int32_t builtIn) : faceName(BuiltInFace(builtIn))
{
}

FontIdentifier::FontIdentifier(const uint8_t* countedName)
{
    // A null name gives the system face.
    if (!countedName) {
        faceName = BuiltInFace(fontId_System);
        return;
    }
    // The length byte can be as high as 255; a count of 40 is cut to 31 here, and no terminator is
    // needed.
    size_t length = std::min<size_t>(countedName[0], maximumFaceNameLength);
    faceName.assign(reinterpret_cast<const char*>(countedName + 1), length);
}
