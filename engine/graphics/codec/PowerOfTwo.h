#pragma once

#include <cstdint>

// The smallest k with 2^k >= n for n >= 1, and 1 for n = 0 (a zero size becomes 2).
constexpr int ceilLog2(std::uint32_t n)
{
    if (n == 0)
        return 1;
    int k = 0;
    while ((std::uint64_t { 1 } << k) < n)
        ++k;
    return k;
}
