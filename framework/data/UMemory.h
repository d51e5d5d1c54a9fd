#pragma once

#include <cstdint>

// A relocatable, growable block. Its storage holds a 32-bit logical size word followed by the
// caller's data; LockHandle gives the data address, valid until the matching UnlockHandle.
using Handle = struct HandleBlock*;

// The framework's memory module. Every allocation failure raises 3/101, and so does any size
// of 2^31 or more, before anything is allocated. A missing handle raises 1/2 unless an
// operation says otherwise. Out-of-range offsets and counts are clamped, never raised.
namespace UMemory {

// Pointers: fixed blocks from the process heap.
void* NewPtr(uint32_t size);
void* NewPtrClear(uint32_t size);
void* NewPtrCopy(const void* data, uint32_t size);
void DisposePtr(void* pointer);
// Null and 0 give null; null and a size allocate; a pointer and 0 free it and give null.
void* ReallocPtr(void* pointer, uint32_t size);

// Handles. Growth is always by the exact amount: callers that append often keep their own
// spare room.
Handle NewHandle(uint32_t size);
Handle NewHandleClear(uint32_t size);
Handle NewHandleCopy(const void* data, uint32_t size);
void DisposeHandle(Handle handle);
uint32_t GetHandleSize(Handle handle);
void SetHandleSize(Handle handle, uint32_t size);
// size + delta, clamped at 0; returns the new size.
uint32_t AdjustHandleSize(Handle handle, int32_t delta);
void ReallocHandle(Handle handle, uint32_t size);
void ReallocHandleClear(Handle handle, uint32_t size);

uint8_t* LockHandle(Handle handle);
void UnlockHandle(Handle handle);
void MakePurgeable(Handle handle);
// Returns whether the contents were discarded while the block was purgeable.
bool MakeUnpurgeable(Handle handle);

void SetHandleData(Handle handle, const void* data, uint32_t size);
void AppendToHandle(Handle handle, const void* data, uint32_t size);
// Opens a gap of size bytes at offset (clamped to the end); data, when not null, fills it.
void InsertIntoHandle(Handle handle, uint32_t offset, const void* data, uint32_t size);
// Returns offset, or the logical size when offset lies at or beyond the end.
uint32_t DeleteFromHandle(Handle handle, uint32_t offset, uint32_t count);
// The count bytes at offset become size bytes; data, when not null, fills them.
void ReplaceInHandle(Handle handle, uint32_t offset, uint32_t count, const void* data,
                     uint32_t size);
// Accepts a null handle; returns the number of bytes copied.
uint32_t ReadFromHandle(Handle handle, uint32_t offset, void* buffer, uint32_t count);
// Accepts a null handle; 0 unless four bytes lie at offset. Native byte order.
uint32_t GetHandleLong(Handle handle, uint32_t offset);
// Ends the handle and returns its data as a plain heap block, released with std::free, for
// services that take plain bytes. size receives the data size.
void* DetachHandleData(Handle handle, uint32_t& size);
// Replaces every occurrence of pattern from start to the end, left to right, never searching
// inside a replacement. A null replacement leaves its replacementLength bytes unwritten.
// Returns the number of replacements.
uint32_t ReplaceAllInHandle(Handle handle, uint32_t start, const void* pattern,
                            uint32_t patternLength, const void* replacement,
                            uint32_t replacementLength);

// Byte operations on plain memory.
uint32_t CopyBytes(void* destination, const void* source, uint32_t count); // overlap is safe
void FillBytes(void* destination, uint32_t count, uint8_t value);
void ClearBytes(void* destination, uint32_t count);
bool EqualBytes(const void* a, const void* b, uint32_t count);
// Null when absent, and for an empty pattern.
const uint8_t* FindBytes(const void* pattern, uint32_t patternLength, const void* data,
                         uint32_t dataLength);
const uint8_t* FindByte(uint8_t value, const void* data, uint32_t length);
const uint8_t* FindByteBackward(uint8_t value, const void* data, uint32_t length);

} // namespace UMemory
