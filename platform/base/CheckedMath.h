#pragma once

// Overflow-checked size arithmetic and the one saturating float-to-int
// conversion that the code uses.

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

inline std::optional<std::size_t> checkedMul(std::size_t a, std::size_t b)
{
    std::size_t r = 0;
    if (__builtin_mul_overflow(a, b, &r))
        return std::nullopt;
    return r;
}

inline std::optional<std::size_t> checkedMul(std::size_t a, std::size_t b, std::size_t c)
{
    auto ab = checkedMul(a, b);
    if (!ab)
        return std::nullopt;
    return checkedMul(*ab, c);
}

inline std::optional<std::size_t> checkedAdd(std::size_t a, std::size_t b)
{
    std::size_t r = 0;
    if (__builtin_add_overflow(a, b, &r))
        return std::nullopt;
    return r;
}

// Truncates toward zero like a C cast, but clamps to the int range and maps NaN to 0.
inline int saturatingToInt(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (v <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}
