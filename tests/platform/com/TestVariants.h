#pragma once

// Argument values for the COM layer's tests. Test code only.

#include "platform/com/Variant.h"

#include <deque>
#include <string_view>

inline VARIANT boolVariant(VARIANT_BOOL value)
{
    VARIANT v {};
    v.vt = VT_BOOL;
    v.boolVal = value;
    return v;
}

// String arguments, kept until the holder goes (arguments are only lent to a call).
class HeldStrings {
public:
    VARIANT text(std::u16string_view value)
    {
        m_strings.emplace_back(value);
        VARIANT v {};
        v.vt = VT_BSTR;
        v.bstrVal = m_strings.back().get();
        return v;
    }

private:
    std::deque<Bstr> m_strings;
};
