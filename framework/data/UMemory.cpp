/*
 * Provides growable blocks behind a stable handle, plain heap blocks and byte operations. A handle
 * points to a small record, which points to storage made of a size word and the data; growing may
 * move the storage but not the record. Handle edits validate their arguments, clamp offsets, and
 * go through one resizing routine that keeps the size word in step. Because that routine may move
 * the storage, data addresses have to be fetched again after it. The byte operations at the end
 * also serve the handle code.
 */
#include "framework/data/UMemory.h"

#include "framework/data/Debug.h"
#include "framework/data/SError.h"

#include <cstdlib>
#include <cstring>
#include <new>

// The handle's master record. The storage moves on resizing; the record, and so the handle,
// stays put.
struct HandleBlock
{
    uint8_t* storage = nullptr; // the size word, then the data
    // Counts nested locks. It does not pin the storage: a resize while locked still goes ahead and
    // may move the data, with just a debug message.
    uint32_t lockCount = 0;
    // Recorded for the callers' protocol; no code here discards the storage because of it.
    bool purgeable = false;
};

namespace {

constexpr uint32_t sizeWordLength = 4;
constexpr uint64_t firstRefusedSize = 0x80000000u;

// Takes 64 bits so that sums of two sizes arrive whole instead of wrapping to a small, acceptable
// number. The largest size let through is 0x7FFFFFFF, which still fits 32 bits with the size word
// added.
void CheckSize(uint64_t size)
{
    if (size >= firstRefusedSize)
        ThrowOutOfMemory();
}

HandleBlock* Checked(Handle handle)
{
    if (!handle)
        ThrowMissingObject();
    return handle;
}

// Reads the stored word, so storage must already exist and have had its size written.
uint32_t LogicalSize(const HandleBlock* block)
{
    uint32_t size;
    std::memcpy(&size, block->storage, sizeWordLength);
    return size;
}

uint8_t* Data(HandleBlock* block)
{
    return block->storage + sizeWordLength;
}

void WriteSizeWord(HandleBlock* block, uint32_t size)
{
    std::memcpy(block->storage, &size, sizeWordLength);
}

// Leaves the size word unset; the caller must write it before anything asks for the logical size.
uint8_t* AllocateStorage(uint64_t size)
{
    CheckSize(size);
    auto* storage = static_cast<uint8_t*>(std::malloc(size + sizeWordLength));
    if (!storage)
        ThrowOutOfMemory();
    return storage;
}

// Resizes the storage and sets the size word; refused growth leaves the block unchanged.
// Shrinking cannot fail: if the heap will not shrink the block, the spare bytes stay.
void Resize(HandleBlock* block, uint64_t size)
{
    CheckSize(size);
    if (block->lockCount > 0)
        DebugMessage<QB_DEBUG_MEMORY>("UMemory - resizing a locked handle");
    // When realloc refuses, the old storage is untouched and its size word still readable, which
    // is what allows growth to be told from shrinking below.
    void* moved = std::realloc(block->storage, size + sizeWordLength);
    if (moved)
        block->storage = static_cast<uint8_t*>(moved);
    else if (size > LogicalSize(block))
        ThrowOutOfMemory();
    WriteSizeWord(block, static_cast<uint32_t>(size));
}

// Null data is accepted and leaves the destination bytes as they are, which lets insertion and
// replacement open a gap for the caller to fill.
void CopyIn(uint8_t* destination, const void* data, uint32_t size)
{
    if (data && size)
        std::memcpy(destination, data, size);
}

// Null is fine for an empty range. Callers run this before allocating or resizing, so a bad
// argument changes nothing.
const void* RequireData(const void* data, uint32_t size)
{
    if (size && !data)
        ThrowMissingObject();
    return data;
}

} // namespace

namespace UMemory {

// Size 0 raises the missing-object error, unlike NewHandle, which accepts it and makes a handle
// with no data.
void* NewPtr(uint32_t size)
{
    if (size == 0)
        ThrowMissingObject();
    CheckSize(size);
    void* pointer = std::malloc(size);
    if (!pointer)
        ThrowOutOfMemory();
    return pointer;
}

void* NewPtrClear(uint32_t size)
{
    if (size == 0)
        ThrowMissingObject();
    CheckSize(size);
    void* pointer = std::calloc(1, size);
    if (!pointer)
        ThrowOutOfMemory();
    return pointer;
}

void* NewPtrCopy(const void* data, uint32_t size)
{
    if (!data)
        ThrowMissingObject();
    void* pointer = NewPtr(size);
    std::memcpy(pointer, data, size);
    return pointer;
}

void DisposePtr(void* pointer)
{
    std::free(pointer);
}

void* ReallocPtr(void* pointer, uint32_t size)
{
    if (!pointer)
        return size ? NewPtr(size) : nullptr;
    if (size == 0) {
        std::free(pointer);
        return nullptr;
    }
    CheckSize(size);
    void* moved = std::realloc(pointer, size);
    // A refused realloc keeps the old block alive, so the caller still owns pointer after the
    // error.
    if (!moved)
        ThrowOutOfMemory();
    return moved;
}

Handle NewHandle(uint32_t size)
{
    uint8_t* storage = AllocateStorage(size);
    auto* block = new (std::nothrow) HandleBlock;
    if (!block) {
        // The storage has no owner until the record exists, so it must be released here before
        // raising.
        std::free(storage);
        ThrowOutOfMemory();
    }
    block->storage = storage;
    WriteSizeWord(block, size);
    return block;
}

Handle NewHandleClear(uint32_t size)
{
    Handle handle = NewHandle(size);
    ClearBytes(Data(handle), size);
    return handle;
}

Handle NewHandleCopy(const void* data, uint32_t size)
{
    RequireData(data, size);
    Handle handle = NewHandle(size);
    CopyIn(Data(handle), data, size);
    return handle;
}

void DisposeHandle(Handle handle)
{
    if (!handle)
        return;
    std::free(handle->storage);
    delete handle;
}

uint32_t GetHandleSize(Handle handle)
{
    return LogicalSize(Checked(handle));
}

void SetHandleSize(Handle handle, uint32_t size)
{
    Resize(Checked(handle), size);
}

uint32_t AdjustHandleSize(Handle handle, int32_t delta)
{
    HandleBlock* block = Checked(handle);
    // Signed 64-bit arithmetic keeps the sum exact: size 10 with delta -25 gives -15, which
    // becomes 0 rather than a huge unsigned size.
    int64_t size = int64_t(LogicalSize(block)) + delta;
    if (size < 0)
        size = 0;
    Resize(block, uint64_t(size));
    return uint32_t(size);
}

void ReallocHandle(Handle handle, uint32_t size)
{
    HandleBlock* block = Checked(handle);
    // Cleared first, so the handle stays unpurgeable even if the resize raises.
    block->purgeable = false;
    Resize(block, size);
}

void ReallocHandleClear(Handle handle, uint32_t size)
{
    ReallocHandle(handle, size);
    // Clears the whole block, old contents included, at the address valid after the resize.
    ClearBytes(Data(handle), size);
}

uint8_t* LockHandle(Handle handle)
{
    HandleBlock* block = Checked(handle);
    ++block->lockCount;
    return Data(block);
}

void UnlockHandle(Handle handle)
{
    // Surplus unlocks and null handles are ignored, so the count cannot wrap below zero.
    if (handle && handle->lockCount > 0)
        --handle->lockCount;
}

void MakePurgeable(Handle handle)
{
    Checked(handle)->purgeable = true;
}

bool MakeUnpurgeable(Handle handle)
{
    Checked(handle)->purgeable = false;
    // This platform never discards a purgeable block's contents.
    return false;
}

void SetHandleData(Handle handle, const void* data, uint32_t size)
{
    HandleBlock* block = Checked(handle);
    RequireData(data, size);
    // The resize may move the storage, so data must not point into this same handle.
    Resize(block, size);
    CopyIn(Data(block), data, size);
}

void AppendToHandle(Handle handle, const void* data, uint32_t size)
{
    HandleBlock* block = Checked(handle);
    if (size == 0)
        return;
    RequireData(data, size);
    uint32_t oldSize = LogicalSize(block);
    // Adding in 64 bits matters: 0x7FFFFFF0 + 0x90000000 would wrap to 0x0FFFFFF0 in 32 bits and
    // pass the size check.
    Resize(block, uint64_t(oldSize) + size);
    CopyIn(Data(block) + oldSize, data, size);
}

void InsertIntoHandle(Handle handle, uint32_t offset, const void* data, uint32_t size)
{
    HandleBlock* block = Checked(handle);
    if (size == 0)
        return;
    uint32_t oldSize = LogicalSize(block);
    if (offset > oldSize)
        offset = oldSize;
    Resize(block, uint64_t(oldSize) + size);
    uint8_t* bytes = Data(block);
    // The tail moves up within one block, so the ranges can overlap. Inserting 2 bytes at offset 1
    // of "abcd" moves "bcd" to offset 3 and frees offsets 1 and 2.
    std::memmove(bytes + offset + size, bytes + offset, oldSize - offset);
    CopyIn(bytes + offset, data, size);
}

uint32_t DeleteFromHandle(Handle handle, uint32_t offset, uint32_t count)
{
    HandleBlock* block = Checked(handle);
    uint32_t oldSize = LogicalSize(block);
    if (offset >= oldSize)
        return oldSize;
    if (count == 0)
        return offset;
    // Compared by subtraction, which cannot wrap because offset is below oldSize here; offset +
    // count could.
    if (count > oldSize - offset)
        count = oldSize - offset;
    uint8_t* bytes = Data(block);
    uint32_t tail = offset + count;
    // The tail must close the gap before the shrink cuts the end off. Deleting 3 bytes at offset 2
    // of "abcdef" moves "f" to offset 2, and the size becomes 3.
    std::memmove(bytes + offset, bytes + tail, oldSize - tail);
    Resize(block, oldSize - count);
    return offset;
}

void ReplaceInHandle(Handle handle, uint32_t offset, uint32_t count, const void* data,
                     uint32_t size)
{
    HandleBlock* block = Checked(handle);
    uint32_t oldSize = LogicalSize(block);
    if (offset > oldSize)
        offset = oldSize;
    if (count > oldSize - offset)
        count = oldSize - offset;
    uint32_t tailLength = oldSize - offset - count;
    // Growing makes room before the tail moves; shrinking moves the tail before the room goes.
    // Replacing 3 bytes at offset 2 of 10 with 5 grows the block to 12 and moves the 5 tail bytes
    // from offset 5 to 7. Equal sizes need neither step.
    if (size > count) {
        Resize(block, uint64_t(oldSize) + (size - count));
        uint8_t* bytes = Data(block);
        std::memmove(bytes + offset + size, bytes + offset + count, tailLength);
    } else if (size < count) {
        uint8_t* bytes = Data(block);
        std::memmove(bytes + offset + size, bytes + offset + count, tailLength);
        Resize(block, oldSize - (count - size));
    }
    CopyIn(Data(block) + offset, data, size);
}

uint32_t ReadFromHandle(Handle handle, uint32_t offset, void* buffer, uint32_t count)
{
    if (!handle)
        return 0;
    uint32_t size = LogicalSize(handle);
    if (offset >= size)
        return 0;
    if (count > size - offset)
        count = size - offset;
    CopyBytes(buffer, Data(handle) + offset, count);
    return count;
}

uint32_t GetHandleLong(Handle handle, uint32_t offset)
{
    // The 64-bit sum rejects an offset such as 0xFFFFFFFE, which would wrap to 2 when 4 is added.
    if (!handle || uint64_t(offset) + 4 > LogicalSize(handle))
        return 0;
    uint32_t value;
    std::memcpy(&value, Data(handle) + offset, sizeof value);
    return value;
}

void* DetachHandleData(Handle handle, uint32_t& size)
{
    HandleBlock* block = Checked(handle);
    size = LogicalSize(block);
    uint8_t* storage = block->storage;
    // Sliding the data over the size word puts it at the start of the allocation, the address
    // std::free needs. The size has to be read first because this overwrites it.
    std::memmove(storage, storage + sizeWordLength, size);
    delete block;
    return storage;
}

uint32_t ReplaceAllInHandle(Handle handle, uint32_t start, const void* pattern,
                            uint32_t patternLength, const void* replacement,
                            uint32_t replacementLength)
{
    HandleBlock* block = Checked(handle);
    RequireData(pattern, patternLength);
    uint32_t size = LogicalSize(block);
    if (start >= size || patternLength == 0)
        return 0;

    // Matches never overlap and the search resumes after each one, so a replacement is never
    // searched again. Equal lengths are replaced in place.
    uint32_t replacements = 0;
    auto nextMatch = [&](const uint8_t* bytes, uint32_t from) {
        // Resuming exactly at the end searches 0 bytes, which FindBytes answers with null, ending
        // the loops.
        return FindBytes(pattern, patternLength, bytes + from, size - from);
    };
    if (patternLength == replacementLength) {
        uint8_t* bytes = Data(block);
        for (const uint8_t* found = nextMatch(bytes, start); found;
             found = nextMatch(bytes, uint32_t(found - bytes) + patternLength)) {
            CopyIn(const_cast<uint8_t*>(found), replacement, replacementLength);
            ++replacements;
        }
        return replacements;
    }

    // Other lengths: count the matches, then build the new data in one pass into fresh
    // storage, so that a refused allocation leaves the handle as it was and the work stays
    // linear however many matches there are.
    const uint8_t* bytes = Data(block);
    for (const uint8_t* found = nextMatch(bytes, start); found;
         found = nextMatch(bytes, uint32_t(found - bytes) + patternLength))
        ++replacements;
    if (replacements == 0)
        return 0;
    // Two matches of 3 bytes in 10, each replaced by 5, give 10 - 6 + 10 = 14. Matches do not
    // overlap, so the subtraction cannot go below zero.
    uint64_t newSize = uint64_t(size) - uint64_t(replacements) * patternLength +
                       uint64_t(replacements) * replacementLength;
    uint8_t* storage = AllocateStorage(newSize);
    uint8_t* out = storage + sizeWordLength;
    uint32_t from = 0;
    // Each round copies the bytes since the last match, then the replacement. Since from begins at
    // 0 while the first search begins at start, the first round also carries over the bytes before
    // start.
    for (const uint8_t* found = nextMatch(bytes, start); found; found = nextMatch(bytes, from)) {
        uint32_t matchOffset = uint32_t(found - bytes);
        out += CopyBytes(out, bytes + from, matchOffset - from);
        CopyIn(out, replacement, replacementLength);
        out += replacementLength;
        from = matchOffset + patternLength;
    }
    CopyBytes(out, bytes + from, size - from);
    // The old storage is the source of the copying, so it goes last. Data addresses obtained
    // earlier are invalid from here on.
    std::free(block->storage);
    block->storage = storage;
    WriteSizeWord(block, uint32_t(newSize));
    return replacements;
}

uint32_t CopyBytes(void* destination, const void* source, uint32_t count)
{
    // Skipping an empty copy permits null addresses with a count of 0, for which memmove gives no
    // guarantee.
    if (count)
        std::memmove(destination, source, count);
    return count;
}

void FillBytes(void* destination, uint32_t count, uint8_t value)
{
    if (count)
        std::memset(destination, value, count);
}

void ClearBytes(void* destination, uint32_t count)
{
    FillBytes(destination, count, 0);
}

bool EqualBytes(const void* a, const void* b, uint32_t count)
{
    return count == 0 || std::memcmp(a, b, count) == 0;
}

const uint8_t* FindBytes(const void* pattern, uint32_t patternLength, const void* data,
                         uint32_t dataLength)
{
    // memmem would report an empty pattern as found at the start, so that case is answered
    // beforehand.
    if (patternLength == 0 || patternLength > dataLength)
        return nullptr;
    return static_cast<const uint8_t*>(memmem(data, dataLength, pattern, patternLength));
}

const uint8_t* FindByte(uint8_t value, const void* data, uint32_t length)
{
    if (length == 0)
        return nullptr;
    return static_cast<const uint8_t*>(std::memchr(data, value, length));
}

const uint8_t* FindByteBackward(uint8_t value, const void* data, uint32_t length)
{
    if (length == 0)
        return nullptr;
    return static_cast<const uint8_t*>(memrchr(data, value, length));
}

} // namespace UMemory
