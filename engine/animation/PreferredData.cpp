#include "engine/animation/PreferredData.h"

bool PreferredData::getValue(std::string_view key, std::string* value) const
{
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) {
        if (keys[i] == key) {
            *value = values[i];
            return true;
        }
    }
    return false;
}
