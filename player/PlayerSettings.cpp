/*
 * Applies each page property to the settings by its number, reading switches and style words
 * without regard to case.
 */
#include "player/PlayerSettings.h"

#include "player/PlayerInterfaces.h"

#include <strings.h>

#include <algorithm>

namespace {

// The sizes are compared first because a string_view need not end in a null; strncasecmp then
// stays inside both texts.
bool equalsNoCase(std::string_view text, std::string_view word)
{
    return text.size() == word.size() && strncasecmp(text.data(), word.data(), text.size()) == 0;
}

} // namespace

bool expandedStyleOf(std::string_view value, bool current)
{
    constexpr std::string_view kSeparators = " ,\t";
    std::size_t at = 0;
    while (at < value.size()) {
        // Without a further separator find_first_of gives npos, which min cuts to the text's end.
        // In "normal_skin, expand_skin" the tokens are 0 to 11, an empty one at 12 that matches
        // neither word, and 13 to 24, so the result is true.
        const std::size_t end = std::min(value.find_first_of(kSeparators, at), value.size());
        const std::string_view token = value.substr(at, end - at);
        if (equalsNoCase(token, "normal_skin"))
            current = false;
        else if (equalsNoCase(token, "expand_skin"))
            current = true;
        at = end + 1;
    }
    return current;
}

bool PlayerSettings::put(DISPID id, std::string_view value)
{
    using namespace player_dispid;
    // The number within the range is not kept: PLAYLIST3 put before PLAYLIST1 stays first, and a
    // repeated put adds a second entry.
    if (id >= kPlaylistFirst && id <= kPlaylistLast) {
        playlist.emplace_back(value);
        return true;
    }
    switch (id) {
    case kHwnd:
        return true;
    case kUrl:
        url = value;
        return true;
    case kSkin:
        skin = value;
        return true;
    case kStyle:
        expanded = expandedStyleOf(value, expanded);
        return true;
    case kAutoplay:
        autoplay = equalsNoCase(value, "on");
        return true;
    case kPlaylistUrl:
        playlistUrl = value;
        return true;
    case kShowPlaylist:
        showPlaylist = equalsNoCase(value, "true");
        return true;
    case kHomeUser:
        homeUser = equalsNoCase(value, "true");
        return true;
    }
    return false;
}

std::string PlayerSettings::firstEntryUrl() const
{
    if (playlist.empty())
        return {};
    const std::string& entry = playlist.front();
    // Without a bar find gives npos, and substr takes the whole entry.
    return entry.substr(0, entry.find('|'));
}
