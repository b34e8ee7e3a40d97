#include "platform/base/Cp949.h"

#include <gtest/gtest.h>

// Sources are compiled with a CP949 execution charset, so this literal holds CP949 bytes.
static const char kKoreanCp949[] = "오류";

TEST(Cp949, KoreanLiteralIsCp949)
{
    EXPECT_EQ(std::string(kKoreanCp949), std::string("\xBF\xC0\xB7\xF9"));
}

TEST(Cp949, RoundTripsThroughUtf16AndUtf8)
{
    std::string narrow = std::string(kKoreanCp949) + " Vuzo";
    std::u16string wide = cp949ToUtf16(narrow);
    EXPECT_EQ(wide, u"\uC624\uB958 Vuzo");
    EXPECT_EQ(utf16ToCp949(wide), narrow);
    EXPECT_EQ(cp949ToUtf8(narrow), "\xEC\x98\xA4\xEB\xA5\x98 Vuzo");
    EXPECT_EQ(utf8ToCp949("\xEC\x98\xA4\xEB\xA5\x98 Vuzo"), narrow);
    EXPECT_EQ(utf16ToUtf8(utf8ToUtf16("a\xEC\x98\xA4")), "a\xEC\x98\xA4");
}

TEST(Cp949, MultiByteToWideCharFollowsWindowsLengthRules)
{
    // -1: through the terminating zero, which is counted.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, kKoreanCp949, -1, nullptr, 0), 3);
    char16_t out[3] = {};
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, kKoreanCp949, -1, out, 3), 3);
    EXPECT_EQ(out[0], u'\uC624');
    EXPECT_EQ(out[2], u'\0');
    // An explicit length converts exactly that many bytes.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, kKoreanCp949, 2, out, 3), 1);
    // Too small a buffer fails.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, kKoreanCp949, -1, out, 2), 0);
    EXPECT_EQ(MultiByteToWideChar(1252, 0, kKoreanCp949, -1, out, 3), 0);
}

TEST(Cp949, WideCharToMultiByteMarksUnmappableCharacters)
{
    char out[16] = {};
    BOOL usedDefault = FALSE;
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"\uC624\uB958", 2, out, sizeof out, nullptr, &usedDefault), 4);
    EXPECT_EQ(std::string(out, 4), kKoreanCp949);
    EXPECT_FALSE(usedDefault);
    // An emoji has no CP949 form.
    int n = WideCharToMultiByte(CP_ACP, 0, u"a\U0001F600b", -1, out, sizeof out, nullptr, &usedDefault);
    EXPECT_TRUE(usedDefault);
    EXPECT_EQ(std::string(out, static_cast<std::size_t>(n)), std::string("a?b\0", 4));
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\uC624", -1, nullptr, 0, nullptr, nullptr), 4);
}

TEST(Cp949, InvalidBytesBecomeReplacementCharacters)
{
    // 0xFF is never a CP949 lead byte; a lone lead byte at the end is cut.
    EXPECT_EQ(cp949ToUtf16("a\xFF" "b"), u"a\uFFFDb");
    EXPECT_EQ(cp949ToUtf16("a\xBF"), u"a\uFFFD");
    EXPECT_EQ(utf8ToCp949("\xC3"), "?");
}
