/*
 * Splits the page's values into entries and tracks the selected index, which starts at 0 even
 * before any select().
 */
#include "player/Playlist.h"

Playlist::Playlist(const std::vector<std::string>& values)
{
    m_entries.reserve(values.size());
    for (const std::string& value : values)
        m_entries.push_back(split(value));
}

PlaylistEntry Playlist::split(const std::string& value)
{
    // Only the first bar divides: "a|b|c" gives the URL "a" and the title "b|c".
    const std::size_t bar = value.find('|');
    if (bar == std::string::npos)
        return { value, {} };
    return { value.substr(0, bar), value.substr(bar + 1) };
}

bool Playlist::select(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_entries.size())
        return false;
    m_selected = index;
    return true;
}

std::optional<int> Playlist::next() const
{
    if (m_entries.empty())
        return std::nullopt;
    const int after = m_selected + 1;
    // With three entries and 2 selected, after is 3 and the answer wraps to 0; a single entry
    // follows itself.
    return static_cast<std::size_t>(after) < m_entries.size() ? after : 0;
}
