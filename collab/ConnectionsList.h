#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The people of the group as this copy knows them: entry 0 is the local user, then the others
// in order of arrival. Writing entry 0's privileges also writes the local user's own.
class ConnectionsList
{
public:
    struct EntryColour
    {
        uint16_t red = 0, green = 0, blue = 0;
        bool operator==(const EntryColour&) const = default;
    };
    struct Entry
    {
        uint32_t userId;
        uint32_t privileges;
        EntryColour colour;
        std::string name; // at most 255 characters of 8-bit text
    };

    // Renames the entry, or appends {userId, no privileges, black, name} when there is none.
    void SetEntryName(uint32_t userId, const char* name, uint32_t length);
    void SetEntryPrivileges(uint32_t userId, uint32_t privileges);
    void SetEntryColour(uint32_t userId, EntryColour colour);
    void RemoveEntry(uint32_t userId);
    void ClearEntries();

    uint32_t OwnPrivileges() const { return m_ownPrivileges; }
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
