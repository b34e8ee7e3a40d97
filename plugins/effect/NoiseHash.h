#pragma once

// The one integer hash behind the effects that look random (dissolve, snow,
// raindrops, film grain): the same numbers give the same value everywhere,
// so those effects repeat exactly. Any thread.

#include <cstdint>

// A well-mixed 32-bit value of v (Chris Wellons' "lowbias32").
inline std::uint32_t mixBits(std::uint32_t v)
{
    v ^= v >> 16;
    v *= 0x7FEB352Du;
    v ^= v >> 15;
    v *= 0x846CA68Bu;
    v ^= v >> 16;
    return v;
}

inline std::uint32_t mixBits(std::uint32_t a, std::uint32_t b)
{
    return mixBits(a ^ mixBits(b + 0x9E3779B9u));
}

inline std::uint32_t mixBits(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    return mixBits(a, mixBits(b, c));
}

// A value in [0, 1) from a hash.
inline double unitOf(std::uint32_t h)
{
    return (h >> 8) * (1.0 / 16777216.0);
}
