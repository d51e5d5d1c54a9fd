// Reading a "KMRF" resource file: the header, then the map of types and items, every part
// checked against the file before it is used.
#include "framework/data/SError.h"
#include "framework/data/UMemory.h"
#include "framework/data/URezFile.h"

#include <cstring>
#include <memory>

namespace URez {
namespace {

constexpr uint32_t headerSize = 32;
constexpr uint64_t smallestFile = 40; // the header and an empty map
constexpr uint32_t mapHeaderSize = 8;
constexpr uint32_t typeGroupHeaderSize = 8;
constexpr uint32_t itemRecordSize = 16;
constexpr uint32_t storedFlagsMask = 0x3FFFFFFFu; // the two top bits are for memory only

constexpr int16_t errorDamagedFile = 102;
constexpr int16_t errorWrongVersion = 7;
constexpr int16_t errorWrongMagic = 8;

[[noreturn]] void ThrowDamaged()
{
    ThrowError(ErrorClass::Resource, errorDamagedFile);
}

// Numbers are stored with the highest byte first: 00 00 01 02 reads as 258. The casts come before
// the shifts so that a high first byte cannot overflow a signed int.
uint32_t Read32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | static_cast<uint32_t>(bytes[3]);
}

// Lets a unique_ptr own the map's memory, so that it is freed when a check throws.
struct PointerDeleter
{
    void operator()(void* block) const { UMemory::DisposePtr(block); }
};

// After two leading words, the second being the type count, come the groups: a type, its item
// count, then that many records of id, flags, size and offset.
void EnterItems(ResFile& file, const uint8_t* map, uint32_t mapSize, uint64_t mapOffset)
{
    const uint32_t typeCount = Read32(map + 4);
    // Dividing the room left avoids the overflow that multiplying a huge count could bring. A map
    // of 40 bytes has room for (40 - 8) / 8 = 4 types.
    if ((mapSize - mapHeaderSize) / typeGroupHeaderSize < typeCount)
        ThrowDamaged();
    uint32_t at = mapHeaderSize;
    for (uint32_t group = 0; group < typeCount; ++group) {
        // The first check allowed only for group headers; the items of earlier groups took room
        // too. Since at never passes mapSize, the subtraction cannot wrap.
        if (mapSize - at < typeGroupHeaderSize)
            ThrowDamaged();
        const ResType type = Read32(map + at);
        const uint32_t itemCount = Read32(map + at + 4);
        at += typeGroupHeaderSize;
        if (type == 0 || (mapSize - at) / itemRecordSize < itemCount)
            ThrowDamaged();
        for (uint32_t index = 0; index < itemCount; ++index, at += itemRecordSize) {
            ResItemEntry entry;
            entry.id = static_cast<int32_t>(Read32(map + at));
            entry.flags = Read32(map + at + 4) & storedFlagsMask;
            entry.size = Read32(map + at + 8);
            entry.offset = Read32(map + at + 12);
            // An id of 0 would make AddItem invent one. An item's bytes must end before the map
            // starts, and the sum is made in 64 bits so that a large size cannot wrap past the
            // test.
            if (entry.id == 0 || entry.offset >= mapOffset ||
                uint64_t{entry.offset} + entry.size > mapOffset)
                ThrowDamaged();
            // With replace set, a repeated id is no error: the later record takes the place of the
            // earlier one.
            AddItem(&file, type, entry, true);
        }
    }
}

} // namespace

void ReadResFileMap(ResFile& file)
{
    // Without a way to read or measure the file, or with an empty file, the tables stay empty and
    // the file counts as changed.
    if (!file.read || !file.size) {
        file.changed = true;
        return;
    }
    const uint64_t fileSize = file.size(file.context);
    if (fileSize == 0) {
        file.changed = true;
        return;
    }
    if (fileSize < smallestFile)
        ThrowDamaged();
    uint8_t header[headerSize];
    size_t count = headerSize;
    file.read(file.context, 0, header, count);
    if (count < headerSize)
        ThrowDamaged();
    if (std::memcmp(header, "KMRF", 4) != 0)
        ThrowError(ErrorClass::Program, errorWrongMagic);
    if (header[4] != 0x00 || header[5] != 0x01)
        ThrowError(ErrorClass::Program, errorWrongVersion);

    // The map's offset is stored relative to the end of the header: a stored 100 means 132 from
    // the start of the file.
    const uint32_t mapSize = Read32(header + 24);
    const uint64_t mapOffset = uint64_t{headerSize} + Read32(header + 28);
    if (mapSize < mapHeaderSize || fileSize < mapOffset + mapSize)
        ThrowDamaged();
    std::unique_ptr<uint8_t, PointerDeleter> map(static_cast<uint8_t*>(UMemory::NewPtr(mapSize)));
    count = mapSize;
    file.read(file.context, mapOffset, map.get(), count);
    // The map opens with its own offset from the start of the file, which must agree with the
    // header's.
    if (count < mapSize || Read32(map.get()) != mapOffset)
        ThrowDamaged();
    EnterItems(file, map.get(), mapSize, mapOffset);
    // AddItem marked the file as changed for each record, but the tables now match what is stored,
    // so the mark is cleared last.
    file.changed = false;
}

} // namespace URez
