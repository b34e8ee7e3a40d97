#pragma once

// Class and interface identifiers, and their registry form
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}". Plain values; any thread.

#include <cstdint>
#include <string>

struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];

    friend bool operator==(const GUID&, const GUID&) = default;
};

using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

inline constexpr GUID GUID_NULL = {};
// The interface argument that IDispatch calls carry.
inline constexpr IID IID_NULL = {};

// Upper-case hexadecimal with braces.
std::string guidToString(REFGUID guid);
