#pragma once

#include <cstdint>
#include <string>

// The built-in font identifiers.
constexpr int32_t fontId_System = -1; // 0 means the same
constexpr int32_t fontId_Application = -2;
constexpr int32_t fontId_Fixed = -3;
constexpr int32_t fontId_Arial = -4;
constexpr int32_t fontId_Times = -5;

// Face names are cut to this many characters.
constexpr size_t maximumFaceNameLength = 31;

// Names a face: either one of the built-in identifiers or a face name given as a counted
// string (a length byte and that many characters), which is copied.
class FontIdentifier
{
public:
    FontIdentifier(int32_t builtIn = fontId_System);
    FontIdentifier(const uint8_t* countedName);

    // The face: "MS Sans Serif" for the system and application fonts (and any identifier that
    // is not a built-in one), "Courier New" for the fixed-width font, "Arial", "Times New
    // Roman", or the name given.
    const std::string& FaceName() const { return faceName; }

private:
    std::string faceName;
};
