/*
 * Passes a source file through unchanged as the item's bytes; an empty file gives an empty item.
 */
#include "tools/rezc/Encoders.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace rezc {

Bytes EncodeRaw(const std::string& sourcePath)
{
    std::ifstream input(sourcePath, std::ios::binary);
    if (!input)
        throw InputError(sourcePath, 0, std::string("cannot read: ") + std::strerror(errno));
    Bytes bytes{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
    if (input.bad())
        throw InputError(sourcePath, 0, "cannot read");
    return bytes;
}

} // namespace rezc
