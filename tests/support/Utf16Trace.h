#pragma once

// Names test cases held as UTF-16 in SCOPED_TRACE. Test code only.

#include "platform/base/Cp949.h"

#include <string>
#include <string_view>

// The text as UTF-8; what iconv cannot convert (a lone surrogate) shows as
// its code units in hexadecimal.
inline std::string utf16Trace(std::u16string_view text)
{
    std::string utf8 = utf16ToUtf8(text);
    if (!utf8.empty() || text.empty())
        return utf8;
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (char16_t unit : text) {
        utf8 += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4)
            utf8 += kHex[(unit >> shift) & 0xF];
    }
    return utf8;
}
