#pragma once

#include "framework/data/URez.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

// Resource file bytes built by hand, so that tests can also make them wrong on purpose, and a
// file in memory to read them through the resource module's procedures.
struct TestItem
{
    uint32_t type;
    uint32_t id;
    std::string data;
};

using FileBytes = std::vector<uint8_t>;

inline void Put32(FileBytes& bytes, size_t offset, uint32_t value)
{
    if (bytes.size() < offset + 4)
        bytes.resize(offset + 4);
    for (int shift = 24, at = 0; shift >= 0; shift -= 8, ++at)
        bytes[offset + at] = static_cast<uint8_t>(value >> shift);
}

// Lays the items out as the format says: one type group per run of equal types, in the order
// given (so tests can hand over unsorted or repeated groups).
inline FileBytes BuildResourceBytes(const std::vector<TestItem>& items)
{
    FileBytes bytes(32, 0);
    const uint8_t signature[] = {'K', 'M', 'R', 'F', 0, 1};
    std::copy(std::begin(signature), std::end(signature), bytes.begin());
    std::vector<uint32_t> offsets;
    for (const TestItem& item : items) {
        offsets.push_back(static_cast<uint32_t>(item.data.empty() ? 0 : bytes.size()));
        bytes.insert(bytes.end(), item.data.begin(), item.data.end());
    }
    const uint32_t mapOffset = static_cast<uint32_t>(bytes.size());
    FileBytes map(8, 0);
    Put32(map, 0, mapOffset);
    uint32_t typeCount = 0;
    for (size_t index = 0; index < items.size();) {
        size_t end = index;
        while (end < items.size() && items[end].type == items[index].type)
            ++end;
        size_t group = map.size();
        Put32(map, group, items[index].type);
        Put32(map, group + 4, static_cast<uint32_t>(end - index));
        for (; index < end; ++index) {
            size_t record = map.size();
            Put32(map, record, items[index].id);
            Put32(map, record + 4, 0);
            Put32(map, record + 8, static_cast<uint32_t>(items[index].data.size()));
            Put32(map, record + 12, offsets[index]);
        }
        ++typeCount;
    }
    Put32(map, 4, typeCount);
    Put32(bytes, 24, static_cast<uint32_t>(map.size()));
    Put32(bytes, 28, mapOffset - 32);
    bytes.insert(bytes.end(), map.begin(), map.end());
    return bytes;
}

// The bytes of a file, read at offsets; counts reads so tests can see what was reread.
struct MemoryFile
{
    FileBytes bytes;
    int reads = 0;

    static size_t Read(void* context, uint64_t offset, void* buffer, size_t& count)
    {
        MemoryFile& file = *static_cast<MemoryFile*>(context);
        ++file.reads;
        size_t available = offset < file.bytes.size() ? file.bytes.size() - offset : 0;
        count = count < available ? count : available;
        if (count)
            std::memcpy(buffer, file.bytes.data() + offset, count);
        return count;
    }
    static uint64_t Size(void* context) { return static_cast<MemoryFile*>(context)->bytes.size(); }

    URez::ResFile* Open(bool doNotRead = false)
    {
        return URez::NewResFile(Read, nullptr, Size, nullptr, nullptr, this, doNotRead);
    }
};
