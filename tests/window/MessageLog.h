/*
 * Collects messages for later inspection: the static procedure appends one entry per call to the
 * log passed as its context, and the query methods read those entries in order of arrival.
 */
#pragma once

#include "framework/window/UApplication.h"
#include "framework/window/UKeyboard.h"
#include "framework/window/UMouse.h"

#include <cstring>
#include <string>
#include <vector>

// A message procedure that keeps what it receives; context is the MessageLog.
struct MessageLog
{
    struct Entry
    {
        uint32_t type;
        void* object;
        std::vector<uint8_t> payload;

        template <typename Payload> Payload As() const
        {
            Payload value{};
            // Copies no more than both sides hold. A payload shorter than the type leaves the
            // remaining bytes zero, and a longer one is cut off.
            std::memcpy(&value, payload.data(), std::min(sizeof value, payload.size()));
            return value;
        }
    };

    static void Proc(void* context, void* object, uint32_t type, const void* data, uint32_t size)
    {
        auto* bytes = static_cast<const uint8_t*>(data);
        // Null data gives an empty payload whatever size says, since the range then has length
        // zero.
        static_cast<MessageLog*>(context)->entries.push_back(
            {type, object, std::vector<uint8_t>(bytes, bytes + (data ? size : 0))});
    }

    std::vector<uint32_t> Types() const
    {
        std::vector<uint32_t> types;
        for (const Entry& entry : entries)
            types.push_back(entry.type);
        return types;
    }
    size_t Count(uint32_t type) const
    {
        size_t count = 0;
        for (const Entry& entry : entries)
            count += entry.type == type;
        return count;
    }

    std::vector<Entry> entries;
};
