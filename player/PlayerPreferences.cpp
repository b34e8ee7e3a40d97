/*
 * Reads the two settings texts and parses them in a separate step that needs no settings file.
 */
#include "player/PlayerPreferences.h"

#include "platform/base/ProductSettings.h"

#include <algorithm>

namespace {

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

PlayerPreferences readPlayerPreferences()
{
    // The indexes below follow the order of these names, so change both together.
    const auto texts = readProductSettings({ "PlayerDebugOpen", "PlayerAccessCode" });
    return parsePlayerPreferences(texts[0], texts[1]);
}

PlayerPreferences parsePlayerPreferences(std::string_view debugOpen, std::string_view accessCode)
{
    PlayerPreferences settings;
    settings.debugOpen = debugOpen == "1";
    settings.accessCode = std::string(accessCode);
    return settings;
}

bool unlocksContent(std::string_view typed, std::string_view accessCode)
{
    // An empty code is refused first, as empty typed text would otherwise equal it. The sizes must
    // match before std::equal, which reads as many characters from accessCode as typed has.
    return !accessCode.empty() && typed.size() == accessCode.size()
        && std::equal(typed.begin(), typed.end(), accessCode.begin(),
            [](char a, char b) { return lowerAscii(a) == lowerAscii(b); });
}
