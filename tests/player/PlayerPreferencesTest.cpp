// The player's settings: the debug open's switch, the access code read
// from the settings file, and the typed text that the code unlocks.

#include "player/PlayerPreferences.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(PlayerPreferencesTest, TheTypedTextUnlocksOnlyASetCodeWhateverTheCase)
{
    struct Case {
        const char* typed;
        const char* code;
        bool unlocks;
    } cases[] = {
        { "VOKMAB1987", "vokmab1987", true }, // the screen keeps upper case
        { "vokmab1987", "VokMab1987", true },
        { "VOKMAB198", "vokmab1987", false },
        { "XVOKMAB1987", "vokmab1987", false }, // the whole text, not its end
        { "VOKMAB1988", "vokmab1987", false },
        { "", "", false }, // no code: locked, even with nothing typed
        { "ABC", "", false },
        { "", "abc", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " / " + c.code);
        EXPECT_EQ(unlocksContent(c.typed, c.code), c.unlocks);
    }
}

TEST(PlayerPreferencesTest, AreReadFromTheSettingsFile)
{
    TempDir config;
    ScopedEnv home("XDG_CONFIG_HOME", config.path());
    PlayerPreferences settings = readPlayerPreferences();
    EXPECT_FALSE(settings.debugOpen) << "no settings file";
    EXPECT_EQ(settings.accessCode, "");

    std::filesystem::create_directories(config.path() + "/Corvantis");
    writeBytes(config.file("Corvantis/Vuzo.conf"), std::string("PlayerDebugOpen=1\nPlayerAccessCode=abc123\n"));
    settings = readPlayerPreferences();
    EXPECT_TRUE(settings.debugOpen);
    EXPECT_EQ(settings.accessCode, "abc123");

    for (const char* value : { "0", "true", "", " 1" }) {
        SCOPED_TRACE(value);
        EXPECT_FALSE(parsePlayerPreferences(value, "").debugOpen);
    }
}

} // namespace
