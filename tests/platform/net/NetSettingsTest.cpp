/*
 * Checks how two text values become a time-out in milliseconds and a body cap in bytes. The table
 * test hands strings straight to the parser, while the file test goes through a settings file in
 * the fixture's temporary config folder.
 */
#include "platform/net/NetSettings.h"

#include "tests/platform/net/NetTestFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(NetSettingsTest, ValuesOutsideTheirRangeGiveTheDefaults)
{
    constexpr DWORD kTimeout = NetSettings::kDefaultTimeoutMs;
    constexpr std::uint64_t kMax = NetSettings::kDefaultMaxBodyBytes;
    struct Case {
        const char* timeout;
        const char* maxBody;
        DWORD timeoutMs;
        std::uint64_t maxBodyBytes;
    };
    // The rows mark the edges: 1 to 3600 seconds and 1 to 4294967294 bytes are taken, one step
    // beyond gives the default. The longest numbers are 2^64 + 5 and 2^64, which would wrap to 5
    // and 0 in 64 bits, so overflow has to be noticed and not just the range of the result.
    const Case cases[] = {
        { "", "", kTimeout, kMax },
        { "5", "1000", 5000, 1000 },
        { "1", "1", 1000, 1 },
        { "3600", "4294967294", 3600 * 1000, 4294967294u },
        { "0", "0", kTimeout, kMax },
        { "3601", "4294967295", kTimeout, kMax },
        { "-1", "-1", kTimeout, kMax },
        { " 5", "5 ", kTimeout, kMax },
        { "5s", "1e3", kTimeout, kMax },
        { "abc", "0x10", kTimeout, kMax },
        { "18446744073709551621", "18446744073709551616", kTimeout, kMax },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.timeout) + " / " + c.maxBody);
        const NetSettings settings = parseNetSettings(c.timeout, c.maxBody);
        EXPECT_EQ(settings.timeoutMs, c.timeoutMs);
        EXPECT_EQ(settings.maxBodyBytes, c.maxBodyBytes);
    }
}

using NetSettingsFileTest = NetTest;

TEST_F(NetSettingsFileTest, AreReadFromTheProductKey)
{
    // Has to come before writeSettings, while the temporary config folder is still empty.
    EXPECT_EQ(readNetSettings().timeoutMs, NetSettings::kDefaultTimeoutMs); // no settings file
    writeSettings("InstallDir=/opt/vuzo/\nNetTimeoutSeconds=7\nNetMaxBodyBytes=123\n");
    const NetSettings settings = readNetSettings();
    EXPECT_EQ(settings.timeoutMs, 7000u);
    EXPECT_EQ(settings.maxBodyBytes, 123u);
}

} // namespace
