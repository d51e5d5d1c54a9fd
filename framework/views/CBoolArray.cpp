/*
 * Stores flags as packed bits in a resizable handle and searches for the lowest and highest set
 * flag. Operations lock the handle just while they touch bits and resize it outside that lock.
 * Changes widen, shift or reset the set span, which may be wider than needed but must not be
 * narrower, or a search would miss a flag. The two searches tighten it to what they find.
 */
#include "framework/views/CBoolArray.h"

#include "framework/data/Debug.h"
#include "framework/data/SError.h"

#include <algorithm>

namespace {

// Keeps a handle locked for the length of one operation.
class LockedBytes
{
public:
    explicit LockedBytes(Handle handle) : m_handle(handle), m_bytes(UMemory::LockHandle(handle)) {}
    ~LockedBytes() { UMemory::UnlockHandle(m_handle); }
    uint8_t* Bytes() const { return m_bytes; }

    // A copy would unlock the same handle a second time.
    LockedBytes(const LockedBytes&) = delete;
    LockedBytes& operator=(const LockedBytes&) = delete;

private:
    Handle m_handle;
    uint8_t* m_bytes;
};

} // namespace

CBoolArray::~CBoolArray()
{
    FreeStorage();
}

void CBoolArray::FreeStorage()
{
    UMemory::DisposeHandle(m_storage);
    m_storage = nullptr;
    m_allocated = 0;
    m_count = 0;
    ForgetSetSpan();
}

void CBoolArray::WidenSetSpan(uint32_t low, uint32_t high)
{
    // A low of 0 means there is no span yet; passing it to min() would start the span at 0, which
    // is no flag's number.
    m_setLow = m_setLow ? std::min(m_setLow, low) : low;
    m_setHigh = std::max(m_setHigh, high);
}

bool CBoolArray::Bit(const uint8_t* bytes, uint32_t index) const
{
    return bytes[(index - 1) / 8] & (1u << ((index - 1) % 8));
}

void CBoolArray::SetBit(uint8_t* bytes, uint32_t index, bool value)
{
    uint8_t mask = uint8_t(1u << ((index - 1) % 8));
    uint8_t& byte = bytes[(index - 1) / 8];
    byte = value ? byte | mask : byte & ~mask;
}

uint32_t CBoolArray::InsertFlags(uint32_t index, uint32_t count, bool value)
{
    uint32_t n = m_count;
    index = std::clamp<uint32_t>(index, 1, n + 1);
    if (count == 0)
        return index;
    // Past this the bit numbers would no longer fit in 32 bits.
    if (count > UINT32_MAX / 2 - n)
        ThrowOutOfMemory();
    // Gives at least one byte, and a spare one at multiples of 8: 7 flags need 1 byte, 8 need 2.
    // RemoveFlags shrinks by the same formula.
    uint32_t needed = (n + count) / 8 + 1;
    if (!m_storage) {
        m_storage = UMemory::NewHandleClear(needed);
        m_allocated = needed;
    } else if (needed > m_allocated) {
        UMemory::SetHandleSize(m_storage, needed);
        m_allocated = needed;
    }
    m_count = n + count;
    LockedBytes locked(m_storage);
    uint8_t* bytes = locked.Bytes();
    // Runs from the top down so that no flag is overwritten before it has moved. The index is at
    // least 1, so the countdown ends before it could wrap.
    for (uint32_t moved = n; moved >= index; --moved)
        SetBit(bytes, moved + count, Bit(bytes, moved));
    for (uint32_t added = index; added < index + count; ++added)
        SetBit(bytes, added, value);
    // A span end at or past the insertion point moves with its flag: inserting 2 flags at 5 turns
    // a span of 3 to 10 into 3 to 12. An empty span stays 0 because the index is at least 1.
    if (m_setLow >= index)
        m_setLow += count;
    if (m_setHigh >= index)
        m_setHigh += count;
    if (value)
        WidenSetSpan(index, index + count - 1);
    return index;
}

void CBoolArray::RemoveFlags(uint32_t index, uint32_t count)
{
    uint32_t n = m_count;
    if (index < 1 || index > n || count == 0)
        return;
    // Cutting the count to what is left avoids adding index and count, which could overflow. With
    // 20 flags, removing 10 from 18 takes 3.
    uint32_t removed = std::min(count, n - index + 1);
    if (removed >= n) {
        FreeStorage();
        return;
    }
    {
        LockedBytes locked(m_storage);
        uint8_t* bytes = locked.Bytes();
        for (uint32_t moved = index + removed; moved <= n; ++moved)
            SetBit(bytes, moved - removed, Bit(bytes, moved));
        // The vacated tail can share a byte with kept flags, and a stale bit there would stop the
        // searches from skipping that byte whole.
        for (uint32_t cleared = n - removed + 1; cleared <= n; ++cleared)
            SetBit(bytes, cleared, false);
    }
    uint32_t needed = (n - removed) / 8 + 1;
    if (needed != m_allocated) {
        UMemory::SetHandleSize(m_storage, needed);
        m_allocated = needed;
    }
    m_count = n - removed;
    // The set flags moved; the span falls back to every flag.
    if (m_setLow) {
        m_setLow = 1;
        m_setHigh = m_count;
    }
}

bool CBoolArray::GetFlag(uint32_t index) const
{
    if (index < 1 || index > m_count)
        return false;
    LockedBytes locked(m_storage);
    return Bit(locked.Bytes(), index);
}

void CBoolArray::SetFlag(uint32_t index, bool value)
{
    if (index < 1 || index > m_count)
        return;
    LockedBytes locked(m_storage);
    SetBit(locked.Bytes(), index, value);
    // Clearing a flag leaves the span as it is; the next search narrows it.
    if (value)
        WidenSetSpan(index, index);
}

uint32_t CBoolArray::FirstSetFlag() const
{
    if (!m_storage || !m_setLow)
        return 0;
    LockedBytes locked(m_storage);
    const uint8_t* bytes = locked.Bytes();
    for (uint32_t index = m_setLow; index <= m_setHigh;) {
        // A clear byte is skipped whole, from wherever in it the search stands.
        if (!bytes[(index - 1) / 8]) {
            // From index 3 this gives 9, the first flag of the next byte.
            index = (index - 1) / 8 * 8 + 9;
            continue;
        }
        if (Bit(bytes, index)) {
            m_setLow = index;
            return index;
        }
        ++index;
    }
    m_setLow = m_setHigh = 0;
    return 0;
}

uint32_t CBoolArray::LastSetFlag() const
{
    if (!m_storage || !m_setLow)
        return 0;
    LockedBytes locked(m_storage);
    const uint8_t* bytes = locked.Bytes();
    for (uint32_t index = m_setHigh; index >= m_setLow;) {
        if (!bytes[(index - 1) / 8]) {
            // From index 20 this gives 16, the last flag of the byte below. In the first byte it
            // gives 0, which ends the loop since m_setLow is at least 1 here.
            index = (index - 1) / 8 * 8;
            continue;
        }
        if (Bit(bytes, index)) {
            m_setHigh = index;
            return index;
        }
        --index;
    }
    m_setLow = m_setHigh = 0;
    return 0;
}

void CBoolArray::MoveItems(uint32_t to, uint32_t from, uint32_t count)
{
    if (count < 1 || to < 1 || to > m_count || from < 1 || from > m_count || to == from)
        return;
    if (count > 1) {
        DebugMessage<QB_DEBUG_VIEWS>("CBoolArray - MoveItems() can not yet move multiple items");
        ThrowError(ErrorClass::Program, ErrorId::NotImplemented);
    }
    LockedBytes locked(m_storage);
    uint8_t* bytes = locked.Bytes();
    // Held aside because the shift overwrites its place: moving flag 1 to 3 turns 1, 0, 0 into 0,
    // 0, 1.
    bool moving = Bit(bytes, from);
    if (to > from) {
        for (uint32_t index = from; index < to; ++index)
            SetBit(bytes, index, Bit(bytes, index + 1));
    } else {
        for (uint32_t index = from; index > to; --index)
            SetBit(bytes, index, Bit(bytes, index - 1));
    }
    SetBit(bytes, to, moving);
    // The changed flags all lie between the two positions, so covering both keeps the span valid.
    if (m_setLow)
        WidenSetSpan(std::min(to, from), std::max(to, from));
}

void CBoolArray::SwapItems(uint32_t first, uint32_t second, uint32_t count)
{
    if (count == 0)
        return;
    if (count > 1) {
        DebugMessage<QB_DEBUG_VIEWS>("CBoolArray - SwapItems() can not yet swap multiple items");
        return;
    }
    bool firstFlag = GetFlag(first);
    bool secondFlag = GetFlag(second);
    SetFlag(first, secondFlag);
    SetFlag(second, firstFlag);
}
