#pragma once

// Keyword lookup for the words of the motion texts and operation tables,
// which are compared exactly. Pure function, any thread.

#include <span>
#include <string_view>

// The position of word in words (exact, case-sensitive); -1 when absent.
inline int keywordIndex(std::span<const std::string_view> words, std::string_view word)
{
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == word)
            return static_cast<int>(i);
    }
    return -1;
}
