#pragma once

#include <cstdint>

namespace platform {

// How pen and brush colours combine with the pixels already there.
enum class InkMode
{
    Copy,
    And,
    Or,
    Invert, // every touched pixel becomes its inverse, whatever the colour
};

} // namespace platform
