#pragma once

#include "framework/graphics/UGraphicsColour.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The people of the group as this copy knows them: entry 0 is the local user, then the others
// in order of arrival. Writing entry 0's privileges also writes the local user's own.
class ConnectionsList
{
public:
    struct Entry
    {
        uint32_t userId;
        uint32_t privileges;
        Colour colour;            // of the user's latest drawing; black at first
        std::string name;         // at most 255 characters of 8-bit text
        int32_t roundTripMs = -1; // of the link to this user, when measured
    };

    // A host names its group's users at will; past this many at once a new user is not listed.
    static constexpr size_t mostEntries = 1024;

    // Renames the entry, or appends {userId, no privileges, black, name} when there is none and
    // the list is not full.
    void SetEntryName(uint32_t userId, const char* name, uint32_t length);
    void SetEntryPrivileges(uint32_t userId, uint32_t privileges);
    void SetEntryColour(uint32_t userId, Colour colour);
    // -1 when the link's round-trip time cannot be measured; nothing is redrawn when unchanged.
    void SetEntryRoundTrip(uint32_t userId, int32_t milliseconds);
    void RemoveEntry(uint32_t userId);
    void ClearEntries();

    uint32_t OwnPrivileges() const { return m_ownPrivileges; }
    // The canvas reads the local user's privileges through this word before drawing.
    const uint32_t* OwnPrivilegesWord() const { return &m_ownPrivileges; }
    const std::vector<Entry>& Entries() const { return m_entries; }
    const Entry* Find(uint32_t userId) const;

    // Called after every change that must be redrawn.
    void SetChangeObserver(std::function<void()> observer) { m_observer = std::move(observer); }

private:
    Entry* FindEntry(uint32_t userId);
    void Changed();

    std::vector<Entry> m_entries;
    uint32_t m_ownPrivileges = 63;
    std::function<void()> m_observer;
};
