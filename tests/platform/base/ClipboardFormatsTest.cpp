#include "platform/base/ClipboardFormats.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(ClipboardFormats, EachNameHasOneNumberWhateverItsCase)
{
    const UINT first = RegisterClipboardFormatA("Formats_Test_First");
    const UINT second = RegisterClipboardFormatA("Formats_Test_Second");
    EXPECT_GE(first, 0xC000u);
    EXPECT_EQ(second, first + 1);
    struct Case {
        const char* name;
        UINT format;
    };
    const Case cases[] = {
        { "Formats_Test_First", first },
        { "FORMATS_TEST_FIRST", first },
        { "formats_test_second", second },
        { "Formats_Test_Secon", second + 1 },
        { "", 0 },
        { nullptr, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        EXPECT_EQ(RegisterClipboardFormatA(c.name), c.format);
    }
}

TEST(ClipboardFormats, NamesAreLookedUpWithoutRegistering)
{
    const UINT format = RegisterClipboardFormatA("Formats_Test_Named");
    ASSERT_NE(format, 0u);
    EXPECT_EQ(registeredClipboardFormat("formats_test_NAMED"), format);
    EXPECT_EQ(registeredClipboardFormat("Formats_Test_Unnamed"), 0u);
    EXPECT_EQ(registeredClipboardFormat(""), 0u);
    EXPECT_EQ(registeredClipboardFormat(nullptr), 0u);
    // Looking up registered nothing.
    EXPECT_EQ(RegisterClipboardFormatA("Formats_Test_Unnamed"), format + 1);

    struct Case {
        const char* name;
        UINT format;
        int capacity;
        const char* copied;
    } cases[] = {
        { "the name as registered", format, 64, "Formats_Test_Named" },
        { "cut to the buffer", format, 8, "Formats" },
        { "a buffer of one byte", format, 1, "" },
        { "a number past the registered ones", 0x10000, 64, "" },
        { "a standard format", 1, 64, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char buffer[64] = "stale";
        EXPECT_EQ(GetClipboardFormatNameA(c.format, buffer, c.capacity), static_cast<int>(std::strlen(c.copied)));
        EXPECT_STREQ(buffer, c.copied);
    }
}

TEST(ClipboardFormats, NumbersEndAt0xFFFF)
{
    const UINT known = RegisterClipboardFormatA("Formats_Test_Known");
    ASSERT_NE(known, 0u);
    UINT last = known;
    for (int i = 0; i <= 0x4000; ++i) {
        const UINT format = RegisterClipboardFormatA(("Formats_Test_" + std::to_string(i)).c_str());
        if (format == 0)
            break;
        ASSERT_EQ(format, last + 1);
        last = format;
    }
    EXPECT_EQ(last, 0xFFFFu);
    // A full table still answers the names it holds.
    EXPECT_EQ(RegisterClipboardFormatA("formats_test_known"), known);
    EXPECT_EQ(RegisterClipboardFormatA("Formats_Test_One_More"), 0u);
}

} // namespace
