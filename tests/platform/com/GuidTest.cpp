/*
 * Tests that a GUID prints in its braced registry form with leading zeros, and that equality looks
 * at the whole value.
 */
#include "platform/com/Guid.h"

#include <gtest/gtest.h>

TEST(GuidTest, TheRegistryFormShowsEveryFieldMostSignificantFirst)
{
    const struct {
        const char* name;
        GUID guid;
        const char* text;
    } cases[] = {
        { "every digit its own", { 0x0A1B2C3D, 0x4E5F, 0x6071, { 0x82, 0x93, 0xA4, 0xB5, 0xC6, 0xD7, 0xE8, 0xF9 } },
            "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}" },
        { "leading zeros kept", { 0x1, 0x2, 0x3, { 0, 4, 0, 0, 0, 0, 0, 5 } }, "{00000001-0002-0003-0004-000000000005}" },
        { "null", GUID_NULL, "{00000000-0000-0000-0000-000000000000}" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(guidToString(c.guid), c.text);
    }
    GUID a = cases[0].guid;
    GUID b = a;
    EXPECT_EQ(a, b);
    // Changes one bit of the last byte, so a comparison that stopped early would still call the
    // two equal.
    b.Data4[7] ^= 1;
    EXPECT_NE(a, b);
}
