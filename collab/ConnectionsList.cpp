/*
 * Looks people up by user identifier with a linear search and calls the observer after a write, so
 * that whoever shows the list can redraw it. Only SetEntryName creates an entry; privileges,
 * colour and round trip need one that is already there.
 */
#include "collab/ConnectionsList.h"

#include <algorithm>
#include <utility>

const ConnectionsList::Entry* ConnectionsList::Find(uint32_t userId) const
{
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [userId](auto& e) { return e.userId == userId; });
    return it == m_entries.end() ? nullptr : &*it;
}

ConnectionsList::Entry* ConnectionsList::FindEntry(uint32_t userId)
{
    return const_cast<Entry*>(std::as_const(*this).Find(userId));
}

void ConnectionsList::Changed()
{
    if (m_observer)
        m_observer();
}

void ConnectionsList::SetEntryName(uint32_t userId, const char* name, uint32_t length)
{
    std::string text(name, std::min<uint32_t>(length, 255));
    // A known user is renamed even when the list is full; only a new one is then turned away,
    // without a notice to the observer.
    if (Entry* entry = FindEntry(userId))
        entry->name = std::move(text);
    else if (m_entries.size() < mostEntries)
        m_entries.push_back({userId, 0, {}, std::move(text)});
    else
        return;
    Changed();
}

void ConnectionsList::SetEntryPrivileges(uint32_t userId, uint32_t privileges)
{
    // The own word is written even while entry 0 does not exist yet.
    if (userId == 0)
        m_ownPrivileges = privileges;
    if (Entry* entry = FindEntry(userId))
        entry->privileges = privileges;
    Changed();
}

void ConnectionsList::SetEntryColour(uint32_t userId, Colour colour)
{
    Entry* entry = FindEntry(userId);
    // An unchanged colour stops here, which spares a redraw.
    if (!entry || entry->colour == colour)
        return;
    entry->colour = colour;
    Changed();
}

void ConnectionsList::SetEntryRoundTrip(uint32_t userId, int32_t milliseconds)
{
    Entry* entry = FindEntry(userId);
    if (!entry || entry->roundTripMs == milliseconds)
        return;
    entry->roundTripMs = milliseconds;
    Changed();
}

void ConnectionsList::RemoveEntry(uint32_t userId)
{
    std::erase_if(m_entries, [userId](auto& e) { return e.userId == userId; });
    Changed();
}

void ConnectionsList::ClearEntries()
{
    // The local user's own privileges outlive the entries.
    m_entries.clear();
    Changed();
}
