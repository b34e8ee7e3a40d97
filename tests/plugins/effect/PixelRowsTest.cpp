// The row routines that the compiler vectorises, pixel for pixel against the
// one-pixel formulas they stand for.

#include "plugins/effect/PixelRows.h"

#include "plugins/effect/PixelBlend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// A fixed seed makes a failure repeatable, since the standard fixes the sequence of mt19937; the
// trace prints it.
constexpr unsigned kSeed = 20240611;

// Random pixels with the extremes mixed in, n of them.
std::vector<std::uint32_t> pixels(int n, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(n));
    const std::uint32_t extremes[] = { 0x00000000u, 0xFFFFFFFFu, 0xFF000000u, 0x00FFFFFFu, 0x80FF00FFu };
    // The extremes take the first five places, so a row of 1 or 3 pixels holds nothing else.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = i < std::size(extremes) ? extremes[i] : static_cast<std::uint32_t>(random());
    return out;
}

// The shift is in bits, not a channel number.
std::uint32_t channel(std::uint32_t p, int shift)
{
    return (p >> shift) & 0xFFu;
}

// Weights are 256ths. Those for red add up to 346 and for green to 308, so bright pixels pass 255
// and need the clamp; blue's add up to 241 and stay below it. White gives 344, 306 and 240, which
// ends as 0xFFFFF0 with its alpha kept.
std::uint32_t plainSepia(std::uint32_t p)
{
    const std::uint32_t r = channel(p, 16), g = channel(p, 8), b = channel(p, 0);
    const std::uint32_t sr = std::min(255u, (r * 101 + g * 197 + b * 48) / 256);
    const std::uint32_t sg = std::min(255u, (r * 89 + g * 176 + b * 43) / 256);
    const std::uint32_t sb = std::min(255u, (r * 70 + g * 137 + b * 34) / 256);
    return (p & 0xFF000000u) | sr << 16 | sg << 8 | sb;
}

// A gain of 64 leaves the colour unchanged. At 100, a channel of 100 becomes 156, while 200 would
// become 312 and is held at 255. Alpha is copied.
std::uint32_t plainGain(std::uint32_t p, std::uint32_t gain)
{
    std::uint32_t out = p & 0xFF000000u;
    for (int shift : { 0, 8, 16 })
        out |= std::min(255u, channel(p, shift) * gain / 64) << shift;
    return out;
}

} // namespace

TEST(PixelRows, MatchTheOnePixelFormulas)
{
    SCOPED_TRACE(testing::Message() << "seed " << kSeed);
    // Odd lengths leave tails past any vector width.
    for (int n : { 1, 3, 17, 515 }) {
        SCOPED_TRACE(n);
        const auto a = pixels(n, kSeed), b = pixels(n, kSeed + 1);
        std::vector<std::uint32_t> out(a.size()), byByte(a.size()), scaled(a.size());
        for (std::uint32_t w : { 0u, 1u, 77u, 128u, 255u, 256u }) {
            // blendRowsByByte takes four weights a pixel, one for each byte. Giving them all the
            // same value must reproduce blendPixel. The weights need 16 bits because 256 does not
            // fit in a byte.
            const std::vector<std::uint16_t> weights(4 * a.size(), static_cast<std::uint16_t>(w));
            blendRows(out.data(), a.data(), b.data(), n, w);
            blendRowsByByte(byByte.data(), a.data(), b.data(), n, weights.data());
            scaleRow(scaled.data(), a.data(), n, w);
            for (std::size_t i = 0; i < a.size(); ++i) {
                ASSERT_EQ(out[i], blendPixel(a[i], b[i], w)) << w << " " << i;
                ASSERT_EQ(byByte[i], blendPixel(a[i], b[i], w)) << w << " " << i;
                ASSERT_EQ(scaled[i], scalePixel(a[i], w)) << w << " " << i;
            }
        }
        // greyRow is held to the library's own greyOf and greyPixel, while sepia and gain below
        // are held to the formulas written out above.
        greyRow(out.data(), a.data(), n);
        for (std::size_t i = 0; i < a.size(); ++i)
            ASSERT_EQ(out[i], greyPixel(a[i], greyOf(a[i]))) << i;
        sepiaRow(out.data(), a.data(), n);
        for (std::size_t i = 0; i < a.size(); ++i)
            ASSERT_EQ(out[i], plainSepia(a[i])) << i;
        // The gains run from black through half (32) and unchanged (64) to nearly four times,
        // where most bright channels hit the clamp.
        for (std::uint32_t gain : { 0u, 32u, 64u, 100u, 224u, 255u }) {
            gainRow(out.data(), a.data(), n, gain);
            for (std::size_t i = 0; i < a.size(); ++i)
                ASSERT_EQ(out[i], plainGain(a[i], gain)) << gain << " " << i;
        }
    }
}

TEST(PixelRows, WeightsByByteMixEachChannelOnItsOwn)
{
    const std::uint32_t a[2] = { 0x00000000u, 0xFF102030u }, b[2] = { 0xFFFFFFFFu, 0x00F0E0D0u };
    // The first pixel goes from all zeros to all ones, so its result shows the weights directly:
    // blue 0, green 255, red 127 and alpha 63, which reads 0x3F7FFF00.
    const std::uint16_t weights[8] = { 0, 256, 128, 64, 256, 0, 32, 200 };
    std::uint32_t out[2];
    blendRowsByByte(out, a, b, 2, weights);
    // Bytes are blue, green, red, alpha in memory.
    EXPECT_EQ(out[0], 0x3F7FFF00u);
    // Alpha is 255 * 56 / 256 = 55 and red is (16 * 224 + 240 * 32) / 256 = 44. Blue has weight
    // 256 and takes b's 0xD0, green has weight 0 and keeps a's 0x20, so the pixel is 0x372C20D0.
    EXPECT_EQ(out[1], blendPixel(0xFF000000u, 0x00000000u, 200) | (blendPixel(0x00100000u, 0x00F00000u, 32) & 0xFF0000u)
            | (0xD0u) | (0x20u << 8));
}
