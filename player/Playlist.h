#pragma once

// The player's playlist: the page's PLAYLISTn values, each a URL and a
// title split at the first "|", and the entry that plays. Owned by the
// playlist box; window thread only.

#include <optional>
#include <string>
#include <vector>

struct PlaylistEntry {
    std::string url;
    std::string title;
};

class Playlist {
public:
    Playlist() = default;
    // Values as the page put them, in that order.
    explicit Playlist(const std::vector<std::string>& values);

    // "url|title"; "|title" has no URL; a value without "|" is all URL.
    static PlaylistEntry split(const std::string& value);

    const std::vector<PlaylistEntry>& entries() const { return m_entries; }
    bool empty() const { return m_entries.empty(); }
    int selected() const { return m_selected; }
    // False, with the selection kept, for an index of no entry.
    bool select(int index);
    // The entry after the selected one, the first after the last; none in
    // an empty list, which has nothing to go on with.
    std::optional<int> next() const;

private:
    std::vector<PlaylistEntry> m_entries;
    int m_selected = 0;
};
