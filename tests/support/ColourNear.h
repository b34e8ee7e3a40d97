#pragma once

// A check that two pixels agree within a tolerance on each of their three
// colour channels (the low 24 bits, in whatever order both share:
// 0x00BBGGRR or 0x00RRGGBB). Test code only.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

inline void expectColourNear(std::uint32_t got, std::uint32_t want, int tolerance)
{
    for (int shift : { 0, 8, 16 }) {
        const int g = static_cast<int>((got >> shift) & 0xFF);
        const int w = static_cast<int>((want >> shift) & 0xFF);
        EXPECT_LE(std::abs(g - w), tolerance)
            << "channel at bit " << shift << " of " << std::hex << got << " not " << want;
    }
}
