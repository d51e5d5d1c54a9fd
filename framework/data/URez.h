#pragma once

#include "framework/data/FourCharCode.h"
#include "framework/data/UMemory.h"

#include <cstddef>
#include <cstdint>

// The framework's resource module. A resource file holds items of data named by a type code
// and a 32-bit id; items are loaded on demand, counted per holder, and made purgeable when
// nobody holds them. Files are read through procedures, so anything readable at an offset can
// serve as one. Open files are searched front to back.
namespace URez {

using ResType = uint32_t; // a FourCharCode

struct ResFile;

// The file access procedures; context is the one given to NewResFile. count goes in as the
// request and comes out as what was transferred.
using ResReadProc = size_t (*)(void* context, uint64_t offset, void* buffer, size_t& count);
using ResWriteProc = size_t (*)(void* context, uint64_t offset, const void* data, size_t& count);
using ResSizeProc = uint64_t (*)(void* context);
using ResSetSizeProc = void (*)(void* context, uint64_t size);
// File housekeeping for writers: returns the new file for resControl_NewScratchFile.
using ResControlProc = void* (*)(void* context, int request, void* file);

enum ResControlRequest : int
{
    resControl_NewScratchFile = 1, // make and open a file to write into
    resControl_DeleteFile = 2,     // delete and dispose of the given file
    resControl_ReplaceFile = 3,    // put the given written file in place of the context's
};

// An item as the tables hold it. Ids are sorted as unsigned values; 0 is never an id.
struct ResItemEntry
{
    int32_t id = 0;
    uint32_t flags = 0;
    uint32_t size = 0;   // bytes of data in the file
    uint32_t offset = 0; // absolute file offset of the data
    Handle data = nullptr;
    uint32_t loadCount = 0;
};

// Keeps a released item from becoming purgeable.
constexpr uint32_t itemFlag_KeepWhenReleased = 0x80000000u;

// What controls and other holders embed to hold one loaded item; all zero when empty.
struct ResourceRef
{
    ResFile* file = nullptr;
    Handle data = nullptr;
    ResType type = 0;
    int32_t id = 0;
};

// An "ICON" item held in a record of its own.
struct IconRecord
{
    ResourceRef item;
};

// Builds a resource file on the procedures and reads it at once unless doNotRead is set. A
// damaged file raises 6/102, a wrong magic 1/8 and a wrong version 1/7. The new file is not
// yet in the search order.
ResFile* NewResFile(ResReadProc read, ResWriteProc write, ResSizeProc size, ResSetSizeProc setSize,
                    ResControlProc control, void* context, bool doNotRead);
// Opens the named file in the program's folder and puts it first in the search order; a
// missing file raises 4/103. The resource file owns the file reference it made.
ResFile* OpenResFile(const uint8_t* name);
// Leaves the search order and frees every loaded item and table. Null is ignored.
void CloseResFile(ResFile* file);
// Moves (or inserts) the file to the front of the search order.
void UseResFileFirst(ResFile* file);
// The first file in search order that holds the item, or null.
ResFile* FindResFile(ResType type, int32_t id);

// One holder more. A missing file raises 1/2 and a missing item 6/101, unless quiet: then
// null. Loading the same item again returns the same handle.
Handle LoadItem(ResFile* file, ResType type, int32_t id, bool quiet = false);
// One holder fewer; the last one makes the data purgeable. Unknown files and items are
// ignored.
void ReleaseItem(ResFile* file, ResType type, int32_t id);
// Loads the item from the first file holding it into reference, after releasing what the
// reference held before; a missing item leaves the reference empty and returns null.
Handle LoadItemInto(ResourceRef& reference, ResType type, int32_t id);
// Releases what the reference holds and empties it.
void ReleaseResourceRef(ResourceRef& reference);
// Enters an item; entry.id 0 gets a fresh id, stored back into entry. An existing id raises
// 6/104 unless replace is set; a held item cannot be replaced (6/103). Returns the id.
int32_t AddItem(ResFile* file, ResType type, ResItemEntry& entry, bool replace);

// Null when no open file holds the icon.
IconRecord* LoadIcon(int32_t id);
// Releases the icon and frees its record. Null is ignored.
void DisposeIcon(IconRecord* icon);

} // namespace URez
