#pragma once

// Code-page conversions. The system code page is CP949: every narrow string
// inside the system holds it; UTF-8 is used only at the edges (file names,
// the terminal, Qt) and UTF-16 where documents and glyph trees hold text.
// Any thread.

#include "platform/base/WinTypes.h"

#include <string>
#include <string_view>

constexpr UINT CP_ACP = 0;
constexpr UINT CP_UTF8 = 65001;
constexpr UINT CP_949 = 949;

// Windows semantics: a source length of -1 converts up to and including the
// terminating zero; a destination size of 0 returns the size needed. Bytes
// that are not valid in the code page become U+FFFD. Returns 0 on failure.
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* source, int sourceLength,
    char16_t* destination, int destinationSize);

// Characters that the code page lacks become '?'. Returns 0 on failure.
int WideCharToMultiByte(UINT codePage, DWORD flags, const char16_t* source, int sourceLength,
    char* destination, int destinationSize, const char* defaultChar, BOOL* usedDefaultChar);

std::u16string cp949ToUtf16(std::string_view text);
std::string utf16ToCp949(std::u16string_view text);
std::string cp949ToUtf8(std::string_view text);
std::string utf8ToCp949(std::string_view text);
std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);
