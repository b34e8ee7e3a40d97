#pragma once

// What the page set of a player control through its properties, kept as the
// page put it (CP949), and the rules by which each put changes it. Owned by
// the control; the page's thread.

#include "platform/com/Dispatch.h"

#include <string>
#include <string_view>
#include <vector>

struct PlayerSettings {
    std::string url;
    std::string skin; // empty: the skin that the package names
    bool expanded = false;
    bool autoplay = false;
    bool showPlaylist = false;
    std::string playlistUrl; // kept only
    // One "URL|title" per PLAYLISTn put, in the order of the puts.
    std::vector<std::string> playlist;
    bool homeUser = true;

    // The put of the property id with value; false for an id that is no
    // property (HWND is one: its put is accepted and changes nothing).
    bool put(DISPID id, std::string_view value);
    // The URL of the first playlist entry (up to its first '|'); empty
    // without entries.
    std::string firstEntryUrl() const;
};

// A STYLE value's choice: each blank-, comma- or tab-separated token
// "normal_skin" or "expand_skin" (in any case) sets the style, the last one
// wins, others are passed over; current when none names one.
bool expandedStyleOf(std::string_view value, bool current);
