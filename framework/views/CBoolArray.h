#pragma once

#include "framework/data/UMemory.h"

#include <cstdint>

// A growable array of flags numbered from 1, one bit each: flag i lives in byte (i - 1) / 8,
// bit (i - 1) % 8. Indices outside 1 to count read as false and are never written. It keeps a
// span known to hold every set flag, so that finding the first and last set flags of a long
// array with a small selection costs about the same as in a short one.
class CBoolArray
{
public:
    CBoolArray() = default;
    ~CBoolArray();

    // An index below 1 inserts at 1, one above the count appends; returns the index used.
    uint32_t InsertFlags(uint32_t index, uint32_t count, bool value);
    // A range passing the end is cut there; removing every flag frees the storage.
    void RemoveFlags(uint32_t index, uint32_t count);
    bool GetFlag(uint32_t index) const;
    void SetFlag(uint32_t index, bool value);
    // The lowest (highest) set flag, 0 when none is set.
    uint32_t FirstSetFlag() const;
    uint32_t LastSetFlag() const;
    // Moves one flag from `from` to `to`, the flags between shifting toward `from`. More than
    // one raises 1/4.
    void MoveItems(uint32_t to, uint32_t from, uint32_t count);
    // Exchanges two flags; more than one only reports a debugging message.
    void SwapItems(uint32_t first, uint32_t second, uint32_t count);

    uint32_t Count() const { return m_count; }
    uint32_t AllocatedBytes() const { return m_allocated; }

    CBoolArray(const CBoolArray&) = delete;
    CBoolArray& operator=(const CBoolArray&) = delete;

private:
    bool Bit(const uint8_t* bytes, uint32_t index) const;
    void SetBit(uint8_t* bytes, uint32_t index, bool value);
    void FreeStorage();
    // Every set flag lies in the span afterwards.
    void WidenSetSpan(uint32_t low, uint32_t high);
    void ForgetSetSpan() { m_setLow = m_setHigh = 0; }

    Handle m_storage = nullptr;
    uint32_t m_allocated = 0;
    uint32_t m_count = 0;
    // No flag outside m_setLow to m_setHigh is set; both 0 when none is.
    mutable uint32_t m_setLow = 0;
    mutable uint32_t m_setHigh = 0;
};
