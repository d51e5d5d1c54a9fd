/*
 * Computes every size before writing a byte, because the header holds the sizes of the data and
 * the map that follow it. Sorting comes first: it brings the items of a type together and puts
 * repeats side by side, which the checks, the type count and the map's groups all rely on. The
 * data and the map records are then written in that same order, so a running offset finds each
 * item.
 */
#include "tools/rezc/ResourceFileWriter.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace rezc {
namespace {

// These must match what is appended below: two 32-bit numbers for the map header, two for a type
// group and four for an item record.
constexpr uint32_t headerSize = 32;
constexpr uint32_t mapHeaderSize = 8;
constexpr uint32_t typeGroupHeaderSize = 8;
constexpr uint32_t itemRecordSize = 16;
constexpr uint64_t largestOffset = 0xFFFFFFFFu;

void Append32(Bytes& bytes, uint32_t value)
{
    bytes.push_back(static_cast<uint8_t>(value >> 24));
    bytes.push_back(static_cast<uint8_t>(value >> 16));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
    bytes.push_back(static_cast<uint8_t>(value));
}

} // namespace

Bytes BuildResourceFile(std::vector<ResourceItem> items)
{
    std::sort(items.begin(), items.end(), [](const ResourceItem& a, const ResourceItem& b) {
        return a.type != b.type ? a.type < b.type : a.id < b.id;
    });

    // Summed in 64 bits so that the total cannot wrap before it is compared with the limit.
    uint64_t dataSize = 0;
    uint64_t typeCount = 0;
    for (size_t index = 0; index < items.size(); ++index) {
        const ResourceItem& item = items[index];
        if (item.type == 0 || item.id == 0)
            throw std::invalid_argument("resource type and id must not be 0");
        if (index > 0 && items[index - 1].type == item.type) {
            if (items[index - 1].id == item.id)
                throw std::invalid_argument("the same item is given twice");
        } else {
            ++typeCount;
        }
        dataSize += item.data.size();
    }
    uint64_t mapSize = mapHeaderSize + typeGroupHeaderSize * typeCount +
                       itemRecordSize * static_cast<uint64_t>(items.size());
    // Past this check the casts to 32 bits lose nothing.
    if (headerSize + dataSize + mapSize > largestOffset)
        throw std::length_error("the resource file would exceed 4 GiB");
    // Two items of one type with 5 and 3 bytes give a data size of 8, a map offset of 40 and a map
    // size of 8 + 8 + 2 * 16 = 48.
    const uint32_t mapOffset = static_cast<uint32_t>(headerSize + dataSize);

    // The signature fills the first six of these bytes and the rest stay zero; the two sizes then
    // complete the 32-byte header.
    Bytes file(24, 0);
    const uint8_t signature[] = {'K', 'M', 'R', 'F', 0x00, 0x01};
    std::copy(std::begin(signature), std::end(signature), file.begin());
    Append32(file, static_cast<uint32_t>(mapSize));
    Append32(file, static_cast<uint32_t>(dataSize)); // the map follows the data
    file.reserve(static_cast<size_t>(mapOffset + mapSize));
    for (const ResourceItem& item : items)
        file.insert(file.end(), item.data.begin(), item.data.end());

    Append32(file, mapOffset);
    Append32(file, static_cast<uint32_t>(typeCount));
    // Counts from the start of the file: items of 5 and 3 bytes lie at 32 and 37.
    uint32_t dataOffset = headerSize;
    for (size_t first = 0; first < items.size();) {
        size_t end = first;
        // Finds the end of the run first, as the group's item count precedes its records.
        while (end < items.size() && items[end].type == items[first].type)
            ++end;
        Append32(file, items[first].type);
        Append32(file, static_cast<uint32_t>(end - first));
        for (size_t index = first; index < end; ++index) {
            const uint32_t size = static_cast<uint32_t>(items[index].data.size());
            Append32(file, items[index].id);
            Append32(file, 0); // flags
            Append32(file, size);
            // Empty items point nowhere: an offset at the map would run into it.
            Append32(file, size ? dataOffset : 0);
            dataOffset += size;
        }
        first = end;
    }
    return file;
}

} // namespace rezc
