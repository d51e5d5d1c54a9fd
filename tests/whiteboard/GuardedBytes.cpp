/*
 * Maps whole pages, makes the last one inaccessible and places the copy so that it ends exactly
 * where that page begins.
 */
#include "tests/whiteboard/GuardedBytes.h"

#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

GuardedBytes::GuardedBytes(const std::vector<uint8_t>& bytes) : length(uint32_t(bytes.size()))
{
    size_t page = size_t(sysconf(_SC_PAGESIZE));
    // Rounds up: with pages of 4096, 5000 bytes take two data pages, and the copy starts at offset
    // 3192. No bytes give no data page, just the guard.
    size_t dataPages = (bytes.size() + page - 1) / page;
    mappingSize = (dataPages + 1) * page;
    mapping =
        mmap(nullptr, mappingSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        std::abort();
    uint8_t* guard = static_cast<uint8_t*>(mapping) + dataPages * page;
    if (mprotect(guard, page, PROT_NONE) != 0)
        std::abort();
    uint8_t* start = guard - bytes.size();
    if (!bytes.empty())
        std::memcpy(start, bytes.data(), bytes.size());
    data = start;
}

GuardedBytes::~GuardedBytes()
{
    munmap(mapping, mappingSize);
}
