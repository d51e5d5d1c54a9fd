/*
 * Turns length-prefixed byte strings, whose first byte counts the characters after it, into text
 * for file paths. Both converters pass ordinary characters through one helper, so a separator
 * inside a component cannot add a folder level.
 */
#include "framework/data/UFileSysNames.h"

namespace UFileSys {
namespace {

constexpr uint8_t componentBreak = 13;

char SafeCharacter(uint8_t character)
{
    return character == pathSeparator ? '-' : static_cast<char>(character);
}

} // namespace

std::string ConvertRelativePath(const uint8_t* relativePath)
{
    if (!relativePath)
        return {};
    const uint8_t* begin = relativePath + 1;
    const uint8_t* end = begin + relativePath[0];
    if (begin < end && *begin == componentBreak)
        ++begin;
    // A lone break was already consumed at the front, leaving an empty range that must not be
    // trimmed again.
    if (begin < end && end[-1] == componentBreak)
        --end;
    std::string converted;
    for (const uint8_t* at = begin; at < end; ++at)
        converted += *at == componentBreak ? pathSeparator : SafeCharacter(*at);
    return converted;
}

std::string ConvertName(const uint8_t* name)
{
    if (!name)
        return {};
    std::string converted;
    for (int index = 1; index <= name[0]; ++index)
        converted += index == 1 && name[index] == '.' ? '-' : SafeCharacter(name[index]);
    return converted;
}

} // namespace UFileSys
