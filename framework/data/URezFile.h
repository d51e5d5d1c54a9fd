#pragma once

#include "framework/data/LinkedList.h"
#include "framework/data/URez.h"

#include <vector>

// The resource module's own records, shared by its source files.
namespace URez {

// A sorted table with a one-entry cache of the last key found and where.
template <typename Entry> struct SortedTable
{
    std::vector<Entry> entries;
    uint32_t lastKey = 0;
    size_t lastIndex = 0;
};

using ItemTable = SortedTable<ResItemEntry>;

struct TypeEntry
{
    ResType type;
    ItemTable items;
};

struct ResFile : ListNode
{
    SortedTable<TypeEntry> types;
    int32_t lastAssignedId = 0;
    ResReadProc read = nullptr;
    ResWriteProc write = nullptr;
    ResSizeProc size = nullptr;
    ResSetSizeProc setSize = nullptr;
    ResControlProc control = nullptr;
    void* context = nullptr;
    bool changed = false;
    bool ownsContext = false; // made by OpenResFile: the file reference goes with it
};

// Lookups by bisection after the one-entry cache check; null when absent.
ItemTable* FindItemTable(ResFile& file, ResType type);
ResItemEntry* FindItem(ResFile& file, ResType type, int32_t id);

// Reads the map of the file into its tables (NewResFile's read).
void ReadResFileMap(ResFile& file);
// Frees every loaded item and every table.
void FreeResFileTables(ResFile& file);
// Disposes of the file reference that OpenResFile made for the file.
void CloseOwnedContext(ResFile& file);

} // namespace URez
