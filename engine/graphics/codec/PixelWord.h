#pragma once

// A 32-bit pixel word (0xAARRGGBB, little-endian in memory) read from or
// written to bytes at any alignment.

#include <cstdint>
#include <cstring>

inline std::uint32_t loadPixel(const std::uint8_t* p)
{
    std::uint32_t v = 0;
    std::memcpy(&v, p, 4);
    return v;
}

inline void storePixel(std::uint8_t* p, std::uint32_t v)
{
    std::memcpy(p, &v, 4);
}
