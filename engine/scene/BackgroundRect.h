#pragma once

// The inclusive rectangles of a slide background (right and bottom are the
// last pixel): their sizes, their comparison, and the bounds that every
// rectangle the background takes keeps. Any thread.

#include "engine/graphics/codec/DecoderOutput.h"
#include "platform/gdi/Gdi.h"

#include <optional>

// Coordinates of background rectangles stay within this, so that sums of
// them and the edits' steps keep to 32 bits.
constexpr long long kMaxBackgroundCoordinate = 1 << 24;

inline long long rectWidth(const RECT& r)
{
    return static_cast<long long>(r.right) - r.left + 1;
}

inline long long rectHeight(const RECT& r)
{
    return static_cast<long long>(r.bottom) - r.top + 1;
}

inline bool sameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The rectangle with these edges when a background may take it: at least 1
// by 1, no larger than an image may be, every edge within the bound.
inline std::optional<RECT> backgroundRect(long long left, long long top, long long right, long long bottom)
{
    for (long long v : { left, top, right, bottom })
        if (v < -kMaxBackgroundCoordinate || v > kMaxBackgroundCoordinate)
            return std::nullopt;
    if (!imageSizeAllowed(right - left + 1, bottom - top + 1))
        return std::nullopt;
    return RECT { static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right),
        static_cast<LONG>(bottom) };
}

inline bool backgroundRectAllowed(const RECT& r)
{
    return backgroundRect(r.left, r.top, r.right, r.bottom).has_value();
}
