#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Pixel storage for surfaces: count pixels of one colour. A refused allocation raises the
// framework's out-of-memory error (class 3, id 101). The SError is made here rather than
// through ThrowError so that the platform library needs no symbol from the framework's.
std::vector<uint32_t> AllocatePixels(size_t count, uint32_t colour);
[[noreturn]] void RaiseOutOfMemory();

} // namespace platform
