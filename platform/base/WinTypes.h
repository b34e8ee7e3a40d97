#pragma once

// The handful of Windows scalar and handle types that the system's code is
// written against. Handles are opaque pointers to our own objects.

#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = unsigned int;
using LPCSTR = const char*;
using LPSTR = char*;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

struct HWND__;
using HWND = HWND__*;

struct LARGE_INTEGER {
    std::int64_t QuadPart;
};
