#pragma once

// VARIANT, the typed value of dispatch calls, for the types that the
// controls and their hosts pass: empty, 32-bit integers, strings, booleans,
// dispatch interfaces and error codes (a missing optional argument is
// VT_ERROR with DISP_E_PARAMNOTFOUND). Any thread.

#include "platform/com/Bstr.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

struct IDispatch;

using VARTYPE = USHORT;
using VARIANT_BOOL = std::int16_t;

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

constexpr VARTYPE VT_EMPTY = 0;
constexpr VARTYPE VT_I4 = 3;
constexpr VARTYPE VT_BSTR = 8;
constexpr VARTYPE VT_DISPATCH = 9;
constexpr VARTYPE VT_ERROR = 10;
constexpr VARTYPE VT_BOOL = 11;
// Only as the declared type of a dispatch parameter: a value of any type.
constexpr VARTYPE VT_VARIANT = 12;

struct VARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        LONG lVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        BSTR bstrVal; // owned
        IDispatch* pdispVal; // holds a reference
    };
};

void VariantInit(VARIANT* value);
// Frees the string or releases the interface; the value is then empty.
// DISP_E_BADVARTYPE, with the value left, for a type of none of the above.
HRESULT VariantClear(VARIANT* value);
// dest is cleared first; a string is copied, an interface gets a reference.
HRESULT VariantCopy(VARIANT* dest, const VARIANT* source);
// source as type vt into dest (dest may be source); flags are 0. Empty
// becomes 0, false or ""; booleans are -1 and 0 as integers and as text; a
// string, up to its first zero unit, becomes an integer when it is one in
// decimal (blanks around it allowed; DISP_E_OVERFLOW past 32 bits) and a
// boolean when it is "true" or "false" in any case or an integer. Other
// pairs: DISP_E_TYPEMISMATCH; dest is then left as it was.
HRESULT VariantChangeType(VARIANT* dest, const VARIANT* source, USHORT flags, VARTYPE vt);

// An optional argument as CP949 text: empty when it is empty or missing
// (VT_EMPTY, VT_ERROR) or has no text form, else its VT_BSTR form.
std::string optionalArgumentText(const VARIANT& value);

inline VARIANT makeI4Variant(LONG value)
{
    VARIANT v {};
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

// value becomes text (CP949) as a BSTR, which value then owns; value is
// empty on entry. E_OUTOFMEMORY, with value left empty, when memory runs out.
HRESULT setTextVariant(VARIANT* value, std::string_view text);

// The value that stands for a missing optional argument.
inline VARIANT makeMissingVariant()
{
    VARIANT v {};
    v.vt = VT_ERROR;
    v.scode = DISP_E_PARAMNOTFOUND;
    return v;
}

inline bool isMissingVariant(const VARIANT& v)
{
    return v.vt == VT_ERROR && v.scode == DISP_E_PARAMNOTFOUND;
}

// An owned VARIANT, cleared when it goes. Move-only.
class ScopedVariant {
public:
    ScopedVariant() { VariantInit(&m_value); }
    // Takes over a value that the caller owned.
    explicit ScopedVariant(const VARIANT& owned)
        : m_value(owned)
    {
    }
    ScopedVariant(ScopedVariant&& other) noexcept
        : m_value(other.release())
    {
    }
    ScopedVariant& operator=(ScopedVariant&& other) noexcept
    {
        std::swap(m_value, other.m_value);
        return *this;
    }
    ~ScopedVariant() { VariantClear(&m_value); }

    const VARIANT& get() const { return m_value; }
    // For a call that fills a VARIANT; the old value is cleared first.
    VARIANT* receive()
    {
        VariantClear(&m_value);
        return &m_value;
    }
    // Hands the value to the caller; this one is then empty.
    VARIANT release()
    {
        VARIANT v = m_value;
        VariantInit(&m_value);
        return v;
    }

private:
    VARIANT m_value;
};
