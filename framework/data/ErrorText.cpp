/*
 * Turns an SError into text for the user. GetErrorText tries the resource table of the error's
 * class, then a built-in sentence, and FormatErrorBoxText sets the line from FormatErrorID below
 * it. Functions fill the caller's buffer up to a maximum and return a length, which lets the next
 * piece be appended at buffer + length. The table search itself works on plain bytes and needs no
 * resource file.
 */
#include "framework/data/ErrorText.h"

#include "framework/data/FourCharCode.h"
#include "framework/data/UMemory.h"
#include "framework/data/URez.h"
#include "framework/data/UText.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

const char s_unknownErrorText[] = "An unknown error has occured.";
const char s_outOfMemoryText[] = "Not enough memory.  Try closing windows.";

// Reads byte by byte, so the result depends on neither the host's byte order nor the alignment of
// the table.
uint32_t ReadBig32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

// Cuts the text to maximum without an error and adds no terminating zero; callers must use the
// returned length.
uint32_t CopyText(const char* text, uint32_t length, char* buffer, uint32_t maximum)
{
    uint32_t count = std::min(length, maximum);
    std::memcpy(buffer, text, count);
    return count;
}

constexpr URez::ResType errorTableType = FourCharCode("EMSG");

// The text of the "EMSG" table whose id is the error's class; 0 when no table answers. A
// table that cannot be read counts as none: the built-in texts stand in.
uint32_t TextFromResources(const SError& error, char* buffer, uint32_t maximum)
{
    if (error.id == 0)
        return 0;
    try {
        URez::ResFile* file = URez::FindResFile(errorTableType, error.errorClass);
        if (!file)
            return 0;
        Handle table = URez::LoadItem(file, errorTableType, error.errorClass, true);
        if (!table)
            return 0;
        uint32_t size = UMemory::GetHandleSize(table);
        // The lock covers the whole lookup because bytes points into the handle. The text is
        // copied to buffer before the handle is unlocked and released.
        const uint8_t* bytes = UMemory::LockHandle(table);
        uint32_t length = LookUpErrorMessage(bytes, size, error.id, buffer, maximum);
        UMemory::UnlockHandle(table);
        URez::ReleaseItem(file, errorTableType, error.errorClass);
        return length;
    } catch (const SError&) {
        return 0;
    } catch (const std::bad_alloc&) {
        // Caught apart because std::bad_alloc is not an SError. Memory may well be short when an
        // out-of-memory error is being described, and the built-in text must still come out.
        return 0;
    }
}

} // namespace

// The table is a 16-byte header with the count at offset 12, then count + 1 entries of a 4-byte
// signed id and a 4-byte offset, then the text area that the offsets count from. With a count of 2
// the text area starts at 16 + 8 * 3 = 40. Ids must ascend, or the bisection misses entries.
uint32_t LookUpErrorMessage(const uint8_t* table, uint32_t size, int32_t id, char* buffer,
                            uint32_t maximum)
{
    constexpr uint32_t headerSize = 16;
    if (id == 0 || !table || size < 24 || std::memcmp(table, "IVA1", 4) != 0)
        return 0;
    uint32_t count = ReadBig32(table + 12);
    // The upper limit keeps 8 * index in the entry readers far below 32-bit overflow.
    if (count == 0 || count >= (1u << 24))
        return 0;
    // Computed in 64 bits so that this and the later textArea + end comparison cannot wrap.
    uint64_t textArea = headerSize + 8ull * (count + 1);
    if (size < textArea)
        return 0;
    auto entryId = [&](uint32_t index) {
        return int32_t(ReadBig32(table + headerSize + 8 * index));
    };
    auto entryOffset = [&](uint32_t index) {
        return ReadBig32(table + headerSize + 8 * index + 4);
    };

    uint32_t found;
    // Entry 0 is tested on its own, which also turns away ids below the smallest before the search
    // starts at 1.
    if (entryId(0) == id) {
        found = 0;
    } else if (id < entryId(0)) {
        return 0;
    } else {
        uint32_t low = 1;
        uint32_t high = count; // search entries 1 .. count - 1
        for (;;) {
            if (low >= high)
                return 0;
            uint32_t middle = low + (high - low) / 2;
            int32_t middleId = entryId(middle);
            if (middleId == id) {
                found = middle;
                break;
            }
            if (middleId < id)
                low = middle + 1;
            else
                high = middle;
        }
    }
    uint32_t start = entryOffset(found);
    // A text ends where the next entry's starts. The extra entry after the last real one supplies
    // that end, so found + 1 is in range even for count - 1.
    uint32_t end = entryOffset(found + 1);
    // An empty or reversed range counts as no text. Since start is below end, checking end against
    // size bounds both.
    if (start >= end || textArea + end > size)
        return 0;
    return CopyText(reinterpret_cast<const char*>(table + textArea + start), end - start, buffer,
                    maximum);
}

uint32_t GetErrorText(const SError& error, char* buffer, uint32_t maximum)
{
    if (uint32_t length = TextFromResources(error, buffer, maximum))
        return length;
    if (error.errorClass == ErrorClass::Memory && error.id == ErrorId::OutOfMemory)
        return CopyText(s_outOfMemoryText, sizeof s_outOfMemoryText - 1, buffer, maximum);
    return CopyText(s_unknownErrorText, sizeof s_unknownErrorText - 1, buffer, maximum);
}

uint32_t FormatErrorID(const SError& error, char* buffer, uint32_t maximum)
{
    bool hasSource = error.sourceFile && error.sourceFile[0];
    int errorClass = error.errorClass;
    int id = error.id;
    if (!hasSource && error.platformCode == 0)
        return UText::FormatText(buffer, maximum, "ID %hi/%hi", errorClass, id);
    if (!hasSource)
        return UText::FormatText(buffer, maximum, "ID %hi/%hi [%li]", errorClass, id,
                                 int(error.platformCode));
    if (error.platformCode == 0)
        return UText::FormatText(buffer, maximum, "ID %hi/%hi @ %s #%lu", errorClass, id,
                                 error.sourceFile, unsigned(error.sourceLine));
    return UText::FormatText(buffer, maximum, "ID %hi/%hi [%li] @ %s #%lu", errorClass, id,
                             int(error.platformCode), error.sourceFile, unsigned(error.sourceLine));
}

uint32_t FormatErrorBoxText(const SError& error, char* buffer, uint32_t maximum)
{
    // Two returns and at least one character of text must fit. For a maximum of 300 the text gets
    // up to 255, the returns bring that to 257, and the identifier line gets the remaining 43
    // rather than 128.
    if (maximum < 3)
        return 0;
    uint32_t length = GetErrorText(error, buffer, std::min<uint32_t>(255, maximum - 2));
    buffer[length++] = '\r';
    buffer[length++] = '\r';
    if (length < maximum)
        length += FormatErrorID(error, buffer + length, std::min<uint32_t>(128, maximum - length));
    return length;
}
