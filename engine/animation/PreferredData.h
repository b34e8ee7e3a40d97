#pragma once

// An effect's default settings as key and value words, in the order its
// motion text gives them. Owned by the effect instance; used on the thread
// that builds the effect.

#include <string>
#include <string_view>
#include <vector>

class PreferredData {
public:
    // The value of the first key equal to key (exact); false, with value
    // untouched, when there is none.
    bool getValue(std::string_view key, std::string* value) const;

    std::vector<std::string> keys;
    std::vector<std::string> values; // values[i] belongs to keys[i]
};
