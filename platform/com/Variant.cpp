#include "platform/com/Variant.h"

#include "platform/com/Dispatch.h"

#include <charconv>
#include <limits>
#include <string>

namespace {

bool isKnownType(VARTYPE vt)
{
    switch (vt) {
    case VT_EMPTY:
    case VT_I4:
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_ERROR:
    case VT_BOOL:
        return true;
    default:
        return false;
    }
}

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

std::u16string_view trimmed(std::u16string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Up to the first zero unit, as the string reaches the system.
std::u16string_view textOf(BSTR text)
{
    std::u16string_view units(text ? text : u"", SysStringLen(text));
    return units.substr(0, units.find(u'\0'));
}

// A decimal integer with an optional sign.
HRESULT parseI4(std::u16string_view text, LONG* value)
{
    std::u16string_view s = trimmed(text);
    bool negative = !s.empty() && s.front() == u'-';
    if (!s.empty() && (s.front() == u'-' || s.front() == u'+'))
        s.remove_prefix(1);
    if (s.empty())
        return DISP_E_TYPEMISMATCH;
    long long magnitude = 0;
    bool overflow = false;
    for (char16_t c : s) {
        if (c < u'0' || c > u'9')
            return DISP_E_TYPEMISMATCH;
        magnitude = magnitude * 10 + (c - u'0');
        // One past the largest magnitude that fits stops the count.
        if (magnitude > 1LL << 31) {
            overflow = true;
            magnitude = 1LL << 31;
        }
    }
    long long signedValue = negative ? -magnitude : magnitude;
    if (overflow || signedValue > std::numeric_limits<LONG>::max() || signedValue < std::numeric_limits<LONG>::min())
        return DISP_E_OVERFLOW;
    *value = static_cast<LONG>(signedValue);
    return S_OK;
}

bool equalsIgnoringAsciiCase(std::u16string_view text, std::u16string_view lower)
{
    if (text.size() != lower.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i] >= u'A' && text[i] <= u'Z' ? static_cast<char16_t>(text[i] - u'A' + u'a') : text[i];
        if (c != lower[i])
            return false;
    }
    return true;
}

HRESULT parseBool(std::u16string_view text, VARIANT_BOOL* value)
{
    std::u16string_view s = trimmed(text);
    if (equalsIgnoringAsciiCase(s, u"true")) {
        *value = VARIANT_TRUE;
        return S_OK;
    }
    if (equalsIgnoringAsciiCase(s, u"false")) {
        *value = VARIANT_FALSE;
        return S_OK;
    }
    LONG number = 0;
    HRESULT hr = parseI4(s, &number);
    if (SUCCEEDED(hr))
        *value = number ? VARIANT_TRUE : VARIANT_FALSE;
    return hr;
}

BSTR decimalBstr(LONG value)
{
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    std::u16string text(digits, end);
    return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

HRESULT toI4(const VARIANT& source, VARIANT* out)
{
    out->vt = VT_I4;
    switch (source.vt) {
    case VT_EMPTY:
        out->lVal = 0;
        return S_OK;
    case VT_BOOL:
        out->lVal = source.boolVal;
        return S_OK;
    case VT_BSTR:
        return parseI4(textOf(source.bstrVal), &out->lVal);
    default:
        return DISP_E_TYPEMISMATCH;
    }
}

HRESULT toBool(const VARIANT& source, VARIANT* out)
{
    out->vt = VT_BOOL;
    switch (source.vt) {
    case VT_EMPTY:
        out->boolVal = VARIANT_FALSE;
        return S_OK;
    case VT_I4:
        out->boolVal = source.lVal ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    case VT_BSTR:
        return parseBool(textOf(source.bstrVal), &out->boolVal);
    default:
        return DISP_E_TYPEMISMATCH;
    }
}

HRESULT toBstr(const VARIANT& source, VARIANT* out)
{
    switch (source.vt) {
    case VT_EMPTY:
        out->bstrVal = SysAllocStringLen(nullptr, 0);
        break;
    case VT_I4:
        out->bstrVal = decimalBstr(source.lVal);
        break;
    case VT_BOOL:
        out->bstrVal = decimalBstr(source.boolVal);
        break;
    default:
        return DISP_E_TYPEMISMATCH;
    }
    if (!out->bstrVal)
        return E_OUTOFMEMORY;
    out->vt = VT_BSTR;
    return S_OK;
}

// source as vt into out (empty before the call; filled only on success).
HRESULT convert(const VARIANT& source, VARTYPE vt, VARIANT* out)
{
    if (source.vt == vt)
        return VariantCopy(out, &source);
    HRESULT hr = DISP_E_TYPEMISMATCH;
    if (vt == VT_I4)
        hr = toI4(source, out);
    else if (vt == VT_BOOL)
        hr = toBool(source, out);
    else if (vt == VT_BSTR)
        hr = toBstr(source, out);
    if (FAILED(hr))
        VariantInit(out);
    return hr;
}

} // namespace

void VariantInit(VARIANT* value)
{
    *value = VARIANT {};
    value->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* value)
{
    if (!value)
        return E_INVALIDARG;
    if (!isKnownType(value->vt))
        return DISP_E_BADVARTYPE;
    if (value->vt == VT_BSTR)
        SysFreeString(value->bstrVal);
    else if (value->vt == VT_DISPATCH && value->pdispVal)
        value->pdispVal->Release();
    VariantInit(value);
    return S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* source)
{
    if (!dest || !source)
        return E_INVALIDARG;
    if (dest == source)
        return S_OK;
    if (!isKnownType(source->vt))
        return DISP_E_BADVARTYPE;
    VARIANT copy = *source;
    if (source->vt == VT_BSTR && source->bstrVal) {
        copy.bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
        if (!copy.bstrVal)
            return E_OUTOFMEMORY;
    } else if (source->vt == VT_DISPATCH && source->pdispVal) {
        source->pdispVal->AddRef();
    }
    HRESULT hr = VariantClear(dest);
    if (FAILED(hr)) {
        VariantClear(&copy);
        return hr;
    }
    *dest = copy;
    return S_OK;
}

HRESULT VariantChangeType(VARIANT* dest, const VARIANT* source, USHORT flags, VARTYPE vt)
{
    if (!dest || !source || flags != 0)
        return E_INVALIDARG;
    if (!isKnownType(source->vt) || !isKnownType(vt))
        return DISP_E_BADVARTYPE;
    VARIANT converted;
    VariantInit(&converted);
    HRESULT hr = convert(*source, vt, &converted);
    if (FAILED(hr))
        return hr;
    if (HRESULT cleared = VariantClear(dest); FAILED(cleared)) {
        VariantClear(&converted);
        return cleared;
    }
    *dest = converted;
    return S_OK;
}

std::string optionalArgumentText(const VARIANT& value)
{
    if (value.vt == VT_EMPTY || value.vt == VT_ERROR)
        return {};
    ScopedVariant text;
    if (FAILED(VariantChangeType(text.receive(), &value, 0, VT_BSTR)))
        return {};
    return bstrToCp949(text.get().bstrVal);
}

HRESULT setTextVariant(VARIANT* value, std::string_view text)
{
    value->bstrVal = cp949ToBstr(text);
    if (!value->bstrVal)
        return E_OUTOFMEMORY;
    value->vt = VT_BSTR;
    return S_OK;
}
