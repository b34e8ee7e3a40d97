#pragma once

// A 32-bit drawing target for the fuzz targets: width x height cleared
// pixels inside a band of sentinel pixels, rows top-down or bottom-up, and
// its description for a rasterizer.

#include "engine/graphics/surface/RendererDesc.h"

#include <cstdint>
#include <cstring>
#include <vector>

struct GuardedTarget {
    static constexpr int kGuard = 2;
    static constexpr std::uint32_t kSentinel = 0xDEADBEEFu;

    GuardedTarget(int w, int h, bool bottomUp)
        : width(w)
        , height(h)
        , stride(w + 2 * kGuard)
        , storage(static_cast<std::size_t>(stride) * static_cast<std::size_t>(h + 2 * kGuard), kSentinel)
    {
        for (int y = 0; y < h; ++y)
            std::memset(&storage[static_cast<std::size_t>((y + kGuard) * stride + kGuard)], 0,
                static_cast<std::size_t>(w) * 4);
        desc.bits = reinterpret_cast<std::uint8_t*>(&storage[static_cast<std::size_t>(kGuard * stride + kGuard)]);
        desc.width = w;
        desc.height = h;
        desc.rows = h;
        desc.pitch = stride * 4;
        desc.bytesPerPixel = 4;
        desc.bitsPerPixel = 32;
        desc.bottomUp = bottomUp ? 1 : 0;
    }
    GuardedTarget(const GuardedTarget&) = delete;
    GuardedTarget& operator=(const GuardedTarget&) = delete;

    // False once a pixel outside the target has changed.
    bool guardsIntact() const
    {
        for (int y = 0; y < height + 2 * kGuard; ++y)
            for (int x = 0; x < stride; ++x) {
                const bool inside = x >= kGuard && x < kGuard + width && y >= kGuard && y < kGuard + height;
                if (!inside && storage[static_cast<std::size_t>(y * stride + x)] != kSentinel)
                    return false;
            }
        return true;
    }

    int width, height, stride;
    std::vector<std::uint32_t> storage;
    RendererDesc desc;
};
