#pragma once

#include <cstdint>
#include <string>

// The naming rules of file references, shared by the reference builder and Move.
namespace UFileSys {

constexpr char pathSeparator = '/';

// Components separated by carriage returns; one leading and one trailing break are ignored,
// a separator inside a component becomes "-", every other break becomes a separator.
std::string ConvertRelativePath(const uint8_t* relativePath);
// A leading "." and every separator become "-", so a name can neither climb out of its folder
// nor hide. A null name gives the empty text.
std::string ConvertName(const uint8_t* name);

} // namespace UFileSys
