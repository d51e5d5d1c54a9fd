// The resource file reader: the header and map of a whole file, then every item it lists
// loaded (read at its offset) and released. Input: the file's bytes.
#include "framework/data/SError.h"
#include "framework/data/URez.h"
#include "framework/data/URezFile.h"

#include <cstring>
#include <vector>

namespace {

struct MemoryFile
{
    const uint8_t* bytes;
    size_t size;

    static size_t Read(void* context, uint64_t offset, void* buffer, size_t& count)
    {
        auto& file = *static_cast<MemoryFile*>(context);
        size_t available = offset < file.size ? file.size - size_t(offset) : 0;
        count = count < available ? count : available;
        if (count)
            std::memcpy(buffer, file.bytes + offset, count);
        return count;
    }
    static uint64_t Size(void* context) { return static_cast<MemoryFile*>(context)->size; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemoryFile memory{data, size};
    URez::ResFile* file = nullptr;
    try {
        file = URez::NewResFile(MemoryFile::Read, nullptr, MemoryFile::Size, nullptr, nullptr,
                                &memory, false);
        std::vector<std::pair<URez::ResType, int32_t>> items;
        for (const URez::TypeEntry& type : file->types.entries) {
            for (const URez::ResItemEntry& item : type.items.entries)
                items.emplace_back(type.type, item.id);
        }
        for (auto [type, id] : items) {
            URez::LoadItem(file, type, id);
            URez::ReleaseItem(file, type, id);
        }
    } catch (const SError&) {
        // Damaged files and items are refused with an error; that is the expected way out.
    }
    URez::CloseResFile(file);
    return 0;
}
