#pragma once

// BSTR, the string that crosses COM calls: UTF-16 units after a 32-bit
// count of their bytes, with a zero unit after them. A null BSTR is the
// empty string. Strings become CP949 as soon as they reach the system.
// Any thread.

#include "platform/com/ComTypes.h"

#include <string>
#include <string_view>
#include <utility>

using BSTR = OLECHAR*;

// Null for a null text and when memory runs out.
BSTR SysAllocString(const OLECHAR* text);
// length units of text (zeros included); a null text gives length zero units.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
void SysFreeString(BSTR text);
UINT SysStringLen(BSTR text);

// Null when memory runs out.
BSTR cp949ToBstr(std::string_view text);
// Up to the first zero unit; units that CP949 lacks become '?'.
std::string bstrToCp949(BSTR text);

// An owned BSTR, freed when it goes. Move-only.
class Bstr {
public:
    Bstr() = default;
    // A copy of text; null when memory runs out.
    explicit Bstr(std::u16string_view text);
    Bstr(Bstr&& other) noexcept
        : m_text(std::exchange(other.m_text, nullptr))
    {
    }
    Bstr& operator=(Bstr&& other) noexcept
    {
        std::swap(m_text, other.m_text);
        return *this;
    }
    ~Bstr() { SysFreeString(m_text); }

    // Takes over a BSTR that the caller owned.
    static Bstr adopt(BSTR text)
    {
        Bstr b;
        b.m_text = text;
        return b;
    }

    BSTR get() const { return m_text; }
    UINT length() const { return SysStringLen(m_text); }
    std::u16string_view view() const { return { m_text ? m_text : u"", length() }; }
    // Hands the string to the caller.
    BSTR detach() { return std::exchange(m_text, nullptr); }

private:
    BSTR m_text = nullptr;
};
