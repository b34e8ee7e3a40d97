// The pixel formulas that work on two channels at a time, against plain
// per-channel arithmetic.

#include "plugins/effect/PixelBlend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

// Channels are numbered from the low byte, so 3 is alpha.
std::uint32_t channel(std::uint32_t p, int i)
{
    return (p >> (8 * i)) & 0xFFu;
}

// The two weights add up to 256, so a sum is at most 255 * 256 and the quotient fits its byte
// without a mask.
std::uint32_t plainBlend(std::uint32_t a, std::uint32_t b, std::uint32_t w)
{
    std::uint32_t out = 0;
    for (int i = 0; i < 4; ++i)
        out |= ((channel(a, i) * (256 - w) + channel(b, i) * w) / 256) << (8 * i);
    return out;
}

// Alpha is copied, not scaled. A factor of 256 leaves the colour as it is, and 128 turns 0xFF into
// 0x7F because the division truncates.
std::uint32_t plainScale(std::uint32_t p, std::uint32_t f)
{
    std::uint32_t out = p & 0xFF000000u;
    for (int i = 0; i < 3; ++i)
        out |= (channel(p, i) * f / 256) << (8 * i);
    return out;
}

// Extremes and a spread of ordinary colours.
constexpr std::uint32_t kColours[] = { 0x00000000u, 0xFFFFFFFFu, 0xFF000000u, 0x00FFFFFFu, 0xFF00FF00u, 0x00FF00FFu,
    0x80808080u, 0x7F7F7F7Fu, 0x01020304u, 0xFEFDFCFBu, 0x12345678u, 0xCAFEBABEu, 0xDEADBEEFu };

} // namespace

// 13 colours in ordered pairs with 257 weights make 43433 blends. A carry from one channel into
// its neighbour would show up as a difference here.
TEST(PixelBlend, BlendMatchesPerChannelArithmeticForEveryWeight)
{
    for (std::uint32_t a : kColours)
        for (std::uint32_t b : kColours)
            for (std::uint32_t w = 0; w <= 256; ++w)
                ASSERT_EQ(blendPixel(a, b, w), plainBlend(a, b, w)) << std::hex << a << " " << b << " " << w;
}

// Weight 256 needs nine bits; scaling by 255 instead would leave one end slightly off.
TEST(PixelBlend, TheEndWeightsGiveEachPixelExactly)
{
    for (std::uint32_t a : kColours)
        for (std::uint32_t b : kColours) {
            EXPECT_EQ(blendPixel(a, b, 0), a);
            EXPECT_EQ(blendPixel(a, b, kWeightOne), b);
        }
}

TEST(PixelBlend, ScaleKeepsAlphaAndMatchesPerChannelArithmetic)
{
    for (std::uint32_t p : kColours)
        for (std::uint32_t f = 0; f <= 256; ++f)
            ASSERT_EQ(scalePixel(p, f), plainScale(p, f)) << std::hex << p << " " << f;
}

TEST(PixelBlend, WeightsOfFractions)
{
    struct Case {
        float f;
        std::uint32_t w;
    };
    // NaN compares false with everything, so clamping has to be arranged to send it to 0. Halves
    // round up: 1/512 of 256 is 0.5 and gives 1, and 0.999 gives 255.74, so 256.
    const Case cases[] = { { 0.0f, 0 }, { -3.0f, 0 }, { NAN, 0 }, { 1.0f, 256 }, { 7.0f, 256 }, { INFINITY, 256 },
        { 0.5f, 128 }, { 1.0f / 512, 1 }, { 0.999f, 256 } };
    for (const auto& c : cases)
        EXPECT_EQ(weightOf(c.f), c.w) << c.f;
}
