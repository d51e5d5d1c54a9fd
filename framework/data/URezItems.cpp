// The type and item tables of a resource file, and loading and releasing items.
#include "framework/data/Debug.h"
#include "framework/data/SError.h"
#include "framework/data/URezFile.h"

namespace URez {
namespace {

constexpr int16_t errorNoReadProcedure = 100;
constexpr int16_t errorItemNotFound = 101;
constexpr int16_t errorDamagedFile = 102;
constexpr int16_t errorItemInUse = 103;
constexpr int16_t errorItemExists = 104;

uint32_t KeyOf(const TypeEntry& entry)
{
    return entry.type;
}

// Ids are compared as unsigned, so negative ids sort after the positive ones: -1 becomes
// 0xFFFFFFFF and stands last. Whoever searches for an id must cast it the same way, as FindItem
// and AddItem do.
uint32_t KeyOf(const ResItemEntry& entry)
{
    return static_cast<uint32_t>(entry.id);
}

// Returns whether key is present; position is its index, or where it belongs when absent.
template <typename Entry> bool Search(SortedTable<Entry>& table, uint32_t key, size_t& position)
{
    const std::vector<Entry>& entries = table.entries;
    // Inserting or clearing entries leaves the cache as it was, so the remembered index may be out
    // of range or now hold another key. It counts only if the entry there still has this key;
    // otherwise the bisection runs.
    if (table.lastIndex < entries.size() && table.lastKey == key &&
        KeyOf(entries[table.lastIndex]) == key) {
        position = table.lastIndex;
        return true;
    }
    size_t low = 0;
    size_t high = entries.size();
    while (low < high) {
        size_t middle = low + (high - low) / 2;
        uint32_t middleKey = KeyOf(entries[middle]);
        if (middleKey == key) {
            table.lastKey = key;
            table.lastIndex = middle;
            position = middle;
            return true;
        }
        if (middleKey < key)
            low = middle + 1;
        else
            high = middle;
    }
    // Both bounds now meet at the first larger key, or at the end of the table. With keys 2, 5 and
    // 9, a search for 6 gives position 2, and inserting there keeps the table sorted.
    position = low;
    return false;
}

// Counts up from the last assigned id, skipping 0, to the first id this type lacks. A table
// holds far fewer than 2^32 - 1 ids, so the search ends.
int32_t FreshId(ResFile& file, ItemTable& table)
{
    // Unsigned counting wraps past the top without signed overflow. With 7 assigned last and ids 8
    // and 9 present, the result is 10.
    uint32_t candidate = static_cast<uint32_t>(file.lastAssignedId);
    size_t position;
    do {
        if (++candidate == 0)
            candidate = 1;
    } while (Search(table, candidate, position));
    return static_cast<int32_t>(candidate);
}

Handle ReadItemData(ResFile& file, const ResItemEntry& item)
{
    if (!file.read)
        ThrowError(ErrorClass::Resource, errorNoReadProcedure);
    Handle data = UMemory::NewHandle(item.size);
    // The read procedure takes the wanted byte count here and leaves in it the count it got. The
    // handle stays locked during the read, because the procedure writes through a plain pointer.
    size_t count = item.size;
    try {
        file.read(file.context, item.offset, UMemory::LockHandle(data), count);
    } catch (...) {
        UMemory::UnlockHandle(data);
        UMemory::DisposeHandle(data);
        throw;
    }
    UMemory::UnlockHandle(data);
    // The file shrank after its map was read: the item cannot be what the map said.
    if (count != item.size) {
        UMemory::DisposeHandle(data);
        ThrowError(ErrorClass::Resource, errorDamagedFile);
    }
    return data;
}

} // namespace

// The result points into the vector of types, so it holds only until AddItem inserts a new type or
// the tables are freed.
ItemTable* FindItemTable(ResFile& file, ResType type)
{
    size_t position;
    return Search(file.types, type, position) ? &file.types.entries[position].items : nullptr;
}

ResItemEntry* FindItem(ResFile& file, ResType type, int32_t id)
{
    ItemTable* table = FindItemTable(file, type);
    size_t position;
    if (!table || !Search(*table, static_cast<uint32_t>(id), position))
        return nullptr;
    return &table->entries[position];
}

// Files entry under its id and returns that id. An id of 0 asks for a fresh one, which is also
// written back into the caller's entry.
int32_t AddItem(ResFile* file, ResType type, ResItemEntry& entry, bool replace)
{
    if (!file)
        ThrowMissingObject();
    size_t typePosition;
    if (!Search(file->types, type, typePosition)) {
        file->types.entries.insert(file->types.entries.begin() + typePosition, TypeEntry{type, {}});
        file->changed = true;
    }
    ItemTable& table = file->types.entries[typePosition].items;
    if (entry.id == 0) {
        entry.id = FreshId(*file, table);
        // Only ids chosen here move the counter. It belongs to the file, so all its types share
        // one sequence.
        file->lastAssignedId = entry.id;
    }
    size_t position;
    if (Search(table, static_cast<uint32_t>(entry.id), position)) {
        if (!replace)
            ThrowError(ErrorClass::Resource, errorItemExists);
        ResItemEntry& existing = table.entries[position];
        // A loaded item's handle is in the hands of LoadItem's callers, so replacing the entry
        // would free data still in use.
        if (existing.loadCount > 0) {
            DebugMessage<QB_DEBUG_RESOURCES>("URez - cannot change because resource is loaded");
            ThrowError(ErrorClass::Resource, errorItemInUse);
        }
        // A released item may still keep its data for the next load. That handle must go before
        // the entry that holds it is overwritten.
        UMemory::DisposeHandle(existing.data);
        existing = entry;
    } else {
        table.entries.insert(table.entries.begin() + position, entry);
    }
    file->changed = true;
    return entry.id;
}

Handle LoadItem(ResFile* file, ResType type, int32_t id, bool quiet)
{
    if (!file) {
        if (quiet)
            return nullptr;
        ThrowMissingObject();
    }
    ResItemEntry* item = FindItem(*file, type, id);
    if (!item) {
        if (quiet)
            return nullptr;
        ThrowError(ErrorClass::Resource, errorItemNotFound);
    }
    // A true result is taken to mean that the contents were purged while nobody had the item
    // loaded. The empty handle is dropped and the data read again below.
    if (item->data && UMemory::MakeUnpurgeable(item->data)) {
        UMemory::DisposeHandle(item->data);
        item->data = nullptr;
    }
    // An item with no size or no offset gets an empty handle without touching the file. If the
    // read throws, data stays null and the count 0, so a later load starts afresh.
    if (!item->data) {
        item->loadCount = 0;
        item->data =
            item->size && item->offset ? ReadItemData(*file, *item) : UMemory::NewHandle(0);
    }
    ++item->loadCount;
    return item->data;
}

void ReleaseItem(ResFile* file, ResType type, int32_t id)
{
    ResItemEntry* item = file ? FindItem(*file, type, id) : nullptr;
    if (!item)
        return;
    if (item->loadCount == 0) {
        DebugMessage<QB_DEBUG_RESOURCES>("URez - ReleaseItem() called too many times");
        return;
    }
    // The last release only lets the memory be purged, so a later LoadItem can often skip the
    // read. Items flagged itemFlag_KeepWhenReleased stay unpurgeable.
    if (--item->loadCount == 0 && !(item->flags & itemFlag_KeepWhenReleased) && item->data)
        UMemory::MakePurgeable(item->data);
}

// Load counts are not consulted, so handles that LoadItem gave out are invalid afterwards. The
// stale search cache does no harm, since Search checks its index against the table's size.
void FreeResFileTables(ResFile& file)
{
    for (TypeEntry& type : file.types.entries)
        for (ResItemEntry& item : type.items.entries)
            UMemory::DisposeHandle(item.data);
    file.types.entries.clear();
}

} // namespace URez
