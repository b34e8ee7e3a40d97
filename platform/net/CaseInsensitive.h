#pragma once

// ASCII case-insensitive prefix tests, for URL schemes and header names.

#include <string_view>
#include <strings.h>

inline bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}
