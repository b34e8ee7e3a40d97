#pragma once

// The generator of the item module's art, run by the compiler as the module
// builds: shape masks as alpha-run records and backdrop patterns as bitmap
// files, each a function of the place in the picture, the same bytes every
// build.

#include "plugins/BitmapBytes.h"

#include <cstddef>
#include <cstdint>

namespace item_art {

constexpr int kSamples = 3; // per pixel along each axis, for smooth shape edges

constexpr float absf(float v)
{
    return v < 0 ? -v : v;
}

constexpr float clamp01(float v)
{
    return v < 0 ? 0 : v > 1 ? 1 : v;
}

// The alpha byte of the pixel whose top-left corner is (x, y) and whose size
// is (w, h), all from 0 to 1: the mean of alpha over its samples.
template<typename Alpha>
constexpr int coverage(const Alpha& alpha, float x, float y, float w, float h)
{
    float sum = 0;
    for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
            const float u = x + w * (static_cast<float>(sx) + 0.5f) / kSamples;
            const float v = y + h * (static_cast<float>(sy) + 0.5f) / kSamples;
            sum += alpha(2.0f * u - 1.0f, 2.0f * v - 1.0f);
        }
    return static_cast<int>(clamp01(sum / (kSamples * kSamples)) * 255.0f + 0.5f);
}

// A mask record of W x H pixels (W below 256, so a run count is one byte):
// the size at offsets 4 and 8, then alpha runs from 16, as long as the
// longest runs can be. alpha(u, v) takes the place from -1 to 1 across and
// down (v downwards) and gives 0 (the photo) to 1 (the backdrop).
template<std::size_t W, std::size_t H, typename Alpha>
constexpr Bytes<16 + W * H * 2> makeMaskRecord(const Alpha& alpha)
{
    static_assert(W < 256);
    Bytes<16 + W * H * 2> out {};
    put32(out, 4, W);
    put32(out, 8, H);
    std::size_t at = 16;
    for (std::size_t y = 0; y < H; ++y) {
        int row[W] {};
        for (std::size_t x = 0; x < W; ++x)
            row[x] = coverage(alpha, (static_cast<float>(x)) / W, static_cast<float>(y) / H, 1.0f / W, 1.0f / H);
        for (std::size_t x = 0; x < W;) {
            const int a = row[x];
            out[at++] = static_cast<char>(a);
            if (a != 0 && a != 255) {
                ++x;
                continue;
            }
            std::size_t n = 1;
            while (x + n < W && row[x + n] == a)
                ++n;
            out[at++] = static_cast<char>(n);
            x += n;
        }
    }
    return out;
}

// 1 outside the inside test, 0 inside it.
template<typename Inside>
constexpr auto shape(Inside inside)
{
    return [inside](float u, float v) { return inside(u, v) ? 0.0f : 1.0f; };
}

constexpr bool inEllipse(float u, float v)
{
    return u * u + v * v <= 0.81f;
}

constexpr bool inRoundedRect(float u, float v)
{
    constexpr float r = 0.3f;
    const float dx = absf(u) - (0.9f - r);
    const float dy = absf(v) - (0.85f - r);
    if (dx > r || dy > r)
        return false;
    return dx <= 0 || dy <= 0 || dx * dx + dy * dy <= r * r;
}

constexpr bool inHeart(float u, float v)
{
    const float x = u * 1.25f;
    const float y = -v * 1.25f + 0.25f;
    const float q = x * x + y * y - 1.0f;
    return q * q * q - x * x * y * y * y <= 0;
}

// A five-pointed star, point up: even-odd test against its ten corners.
constexpr float kStar[10][2] = { { 0.0f, -0.9f }, { -0.2351f, -0.2736f }, { -0.9035f, -0.2436f }, { -0.3804f, 0.1736f },
    { -0.5584f, 0.8186f }, { 0.0f, 0.45f }, { 0.5584f, 0.8186f }, { 0.3804f, 0.1736f }, { 0.9035f, -0.2436f },
    { 0.2351f, -0.2736f } };

constexpr bool inStar(float u, float v)
{
    bool inside = false;
    for (int i = 0, j = 9; i < 10; j = i++) {
        const float xi = kStar[i][0], yi = kStar[i][1], xj = kStar[j][0], yj = kStar[j][1];
        if ((yi > v) != (yj > v) && u < (xj - xi) * (v - yi) / (yj - yi) + xi)
            inside = !inside;
    }
    return inside;
}

// Puffs over a flat bottom.
constexpr float kPuffs[][3] = { { -0.55f, 0.2f, 0.35f }, { -0.15f, -0.15f, 0.5f }, { 0.35f, -0.05f, 0.45f },
    { 0.65f, 0.25f, 0.3f }, { 0.1f, 0.3f, 0.4f } };

constexpr bool inCloud(float u, float v)
{
    for (const auto& p : kPuffs) {
        const float dx = u - p[0];
        const float dy = v - p[1];
        if (dx * dx + dy * dy <= p[2] * p[2] && v <= 0.6f)
            return true;
    }
    return false;
}

// Soft frames: the photo in the middle fading into the backdrop over the
// outer band.
constexpr float softRect(float u, float v)
{
    const float edge = 1.0f - (absf(u) > absf(v) ? absf(u) : absf(v));
    return clamp01((0.3f - edge) / 0.25f);
}

constexpr float softOval(float u, float v)
{
    return clamp01((u * u + v * v - 0.45f) / 0.5f);
}

constexpr float softDiamond(float u, float v)
{
    return clamp01((absf(u) + absf(v) - 0.7f) / 0.4f);
}

// A number from 0 to 255 for a place, the same every build.
constexpr int noise(int x, int y)
{
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<int>((h ^ (h >> 16)) & 0xFF);
}

constexpr std::uint32_t rgb(int r, int g, int b)
{
    auto c = [](int v) { return static_cast<std::uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return c(r) << 16 | c(g) << 8 | c(b);
}

// Between two colours, s from 0 to 1.
constexpr std::uint32_t mix(std::uint32_t a, std::uint32_t b, float s)
{
    auto channel = [&](int shift) {
        const float ca = static_cast<float>((a >> shift) & 0xFF);
        const float cb = static_cast<float>((b >> shift) & 0xFF);
        return static_cast<int>(ca + (cb - ca) * clamp01(s) + 0.5f);
    };
    return rgb(channel(16), channel(8), channel(0));
}

} // namespace item_art
