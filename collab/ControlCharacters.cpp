/*
 * Blanks control bytes in a copy, comparing unsigned so that bytes from 128 up survive.
 */
#include "collab/ControlCharacters.h"

#include <algorithm>

std::string WithControlCharactersAsSpaces(const char* text, uint32_t length)
{
    std::string cleaned(text, length);
    std::replace_if(
        cleaned.begin(), cleaned.end(), [](char c) { return uint8_t(c) < 32; }, ' ');
    return cleaned;
}
