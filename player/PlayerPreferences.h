#pragma once

// The player's own values of the settings file (the product key):
// "PlayerDebugOpen" "1" puts the debug open into the context menu, and
// "PlayerAccessCode" is the code that, typed on the player, shows the
// about dialog's content page (empty: the page stays hidden). The code is a
// convenience switch, not a secret: anyone can read the settings file.
// A plain value, read at each call; any thread.

#include <string>
#include <string_view>

struct PlayerPreferences {
    bool debugOpen = false;
    std::string accessCode; // CP949 as written; empty: locked
};

PlayerPreferences readPlayerPreferences();

// The settings of the two values' texts (empty for a missing value).
PlayerPreferences parsePlayerPreferences(std::string_view debugOpen, std::string_view accessCode);

// The typed text unlocks the content page: the code is set and equals the
// text but for the case of ASCII letters.
bool unlocksContent(std::string_view typed, std::string_view accessCode);
