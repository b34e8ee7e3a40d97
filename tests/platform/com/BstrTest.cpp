#include "platform/com/Bstr.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

namespace {

std::uint32_t bytePrefix(BSTR text)
{
    std::uint32_t bytes = 0;
    std::memcpy(&bytes, reinterpret_cast<const char*>(text) - sizeof bytes, sizeof bytes);
    return bytes;
}

} // namespace

TEST(BstrTest, AStringCarriesItsByteCountAndAZeroAfterIt)
{
    const struct {
        const char* name;
        Bstr text;
        std::u16string_view units;
    } cases[] = {
        { "up to the first zero", Bstr::adopt(SysAllocString(u"a\0b")), u"a" },
        { "with a zero inside", Bstr::adopt(SysAllocStringLen(u"a\0b", 3)), std::u16string_view(u"a\0b", 3) },
        { "zeros for a null text", Bstr::adopt(SysAllocStringLen(nullptr, 2)), std::u16string_view(u"\0\0", 2) },
        { "empty", Bstr::adopt(SysAllocStringLen(u"", 0)), u"" },
        { "from a view", Bstr(u"한글"), u"한글" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BSTR text = c.text.get();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(SysStringLen(text), c.units.size());
        EXPECT_EQ(bytePrefix(text), c.units.size() * 2);
        EXPECT_EQ(std::u16string_view(text, SysStringLen(text)), c.units);
        EXPECT_EQ(text[c.units.size()], u'\0');
    }
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
    // A count whose bytes pass 32 bits is refused before anything is allocated.
    EXPECT_EQ(SysAllocStringLen(nullptr, 0x80000000u), nullptr);
}

TEST(BstrTest, StringsBecomeCp949AtTheBoundary)
{
    const struct {
        const char* name;
        std::u16string_view units;
        std::string cp949;
    } cases[] = {
        { "ASCII", u"http://x/a.kvz", "http://x/a.kvz" },
        { "Korean", u"앨범 설명", "앨범 설명" },
        { "what CP949 lacks", u"a\U0001F600b", "a?b" },
        { "cut at a zero", std::u16string_view(u"ab\0c", 4), "ab" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bstr text(c.units);
        EXPECT_EQ(bstrToCp949(text.get()), c.cp949);
    }
    EXPECT_EQ(bstrToCp949(nullptr), "");

    Bstr korean = Bstr::adopt(cp949ToBstr("앨범"));
    EXPECT_EQ(korean.view(), u"앨범");
    Bstr empty = Bstr::adopt(cp949ToBstr(""));
    ASSERT_NE(empty.get(), nullptr); // an empty string, not a null one
    EXPECT_EQ(empty.length(), 0u);
}
