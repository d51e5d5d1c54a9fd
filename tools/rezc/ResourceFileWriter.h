#pragma once

#include "tools/rezc/Encoders.h"

#include <cstdint>
#include <vector>

// Lays items out as a "KMRF" resource file: the 32-byte header, every item's data in order,
// then the map with types and ids sorted (unsigned) and every number big-endian.
namespace rezc {

struct ResourceItem
{
    uint32_t type;
    uint32_t id;
    Bytes data;
};

// Raises std::invalid_argument for a zero type or id or a repeated item, and
// std::length_error when the file would not fit 32-bit offsets.
Bytes BuildResourceFile(std::vector<ResourceItem> items);

} // namespace rezc
