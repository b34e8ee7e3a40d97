// Drawing through axis maps, against a plain per-pixel bilinear reference:
// shifts by fractions of a pixel, scales both ways, walls of tiles with gaps,
// and sampling far past the source's edges, on targets wider than a table.

#include "plugins/effect/MappedDraw.h"

#include "plugins/effect/Picture.h"
#include "tests/plugins/GuardedPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

// Weight w counts 256ths of b: 0 gives a, 256 gives b. Division drops the remainder, and the code
// under test must round the same way because results are compared exactly. For channels 0x10 and
// 0x20 at weight 128, (16 * 128 + 32 * 128) / 256 = 24, or 0x18.
std::uint32_t plainBlend(std::uint32_t a, std::uint32_t b, std::uint32_t w)
{
    std::uint32_t out = 0;
    for (int i = 0; i < 32; i += 8)
        out |= ((((a >> i) & 0xFFu) * (256 - w) + ((b >> i) & 0xFFu) * w) / 256) << i;
    return out;
}

// Two neighbouring source indexes along one axis, with w the share of i1 in 256ths. When shown is
// false the target pixel lies in a gap and the indexes are not used.
struct Tap {
    int i0, i1;
    std::uint32_t w;
    bool shown;
};

// Maps the centre of target pixel t into the source, then takes off half a pixel to get back to an
// index. With origin 3.25 and step 1, t = 0 gives s = 0.5 + 3.25 - 0.5 = 3.25, so pixels 3 and 4
// are mixed with w = 64. With a period, the position is folded into one tile first, so that each
// tile starts again at origin.
Tap plainTap(const AxisMap& m, int t, int size)
{
    double at = t + 0.5;
    bool shown = true;
    if (m.period > 0) {
        // fmod keeps the sign of its first argument, so positions before the phase come out
        // negative and need one period added. With period 10.5 and phase 3, t = 0 gives -2.5,
        // which becomes 8.
        at = std::fmod(at - m.phase, m.period);
        if (at < 0)
            at += m.period;
        // The gap is taken from both ends of the period, so neighbouring tiles stand two gaps
        // apart.
        shown = !(at < m.gap || at > m.period - m.gap);
    }
    const double s = m.origin + at * m.step - 0.5;
    if (s <= 0)
        return { 0, 0, 0, shown };
    // Together with the test for s <= 0, this keeps i + 1 inside the source below, also for a
    // source one pixel wide.
    if (s >= size - 1)
        return { size - 1, size - 1, 0, shown };
    const int i = static_cast<int>(std::floor(s));
    const auto w = static_cast<std::uint32_t>(std::lround((s - i) * 256));
    // A fraction of 511/512 or more rounds up to 256, which is the next pixel taken whole.
    if (w == 256)
        return { i + 1, i + 1, 0, shown };
    return { i, i + 1, w, shown };
}

// Pixels in a gap of either axis are opaque black. The order of the blends matters: every
// plainBlend truncates, so mixing columns first could give a result one lower or higher.
std::uint32_t plainSample(const GuardedPicture& s, const AxisMap& mx, const AxisMap& my, int x, int y)
{
    const Tap tx = plainTap(mx, x, s.width()), ty = plainTap(my, y, s.height());
    if (!tx.shown || !ty.shown)
        return 0xFF000000u;
    // Rows first, then columns.
    const std::uint32_t left = plainBlend(s.at(tx.i0, ty.i0), s.at(tx.i0, ty.i1), ty.w);
    const std::uint32_t right = plainBlend(s.at(tx.i1, ty.i0), s.at(tx.i1, ty.i1), ty.w);
    return plainBlend(left, right, tx.w);
}

AxisMap mapOf(double origin, double step, double period = 0, double phase = 0, double gap = 0)
{
    AxisMap m;
    m.origin = origin;
    m.step = step;
    m.period = period;
    m.phase = phase;
    m.gap = gap;
    return m;
}

struct Case {
    const char* name;
    int targetW, targetH;
    AxisMap x, y;
};

} // namespace

TEST(MappedDraw, MatchesThePlainBilinearReference)
{
    const Case cases[] = {
        { "identity", 50, 40, mapOf(0, 1), mapOf(0, 1) },
        { "shifted by fractions", 50, 40, mapOf(3.25, 1), mapOf(-2.5, 1) },
        { "shifted past the left and top edges", 50, 40, mapOf(-7.75, 1), mapOf(-30.125, 1) },
        { "shifted far outside", 50, 40, mapOf(-100000.5, 1), mapOf(100000.25, 1) },
        { "wider than a table, shifted", 600, 7, mapOf(12.5, 1), mapOf(0, 1) },
        { "enlarged", 50, 40, mapOf(2, 0.75), mapOf(1.5, 0.625) },
        { "reduced", 50, 40, mapOf(0.5, 1.5), mapOf(3, 2) },
        { "wider than a table, scaled", 600, 7, mapOf(-3, 0.125), mapOf(0.25, 0.5) },
        { "scaled past the edges", 50, 40, mapOf(-20, 3), mapOf(-10, 2.5) },
        { "tiles with gaps", 50, 40, mapOf(1, 2.5, 10.5, 3, 1), mapOf(0, 3, 12, -2, 0.75) },
        { "tiles without gaps, one axis", 300, 20, mapOf(0, 4, 33, 0, 0), mapOf(0, 1) },
        // A table's taps spread over more source columns than one mixed row holds.
        { "reduced a long way", 300, 9, mapOf(0, 9.5), mapOf(0.5, 1.25) },
    };
    // Even this width is outrun by the last case: 300 target pixels at step 9.5 reach past column
    // 2600, so its right end repeats the edge pixel.
    GuardedPicture source(2600, 48, true);
    source.fillPattern(9);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GuardedPicture target(c.targetW, c.targetH, false);
        drawMapped(pictureOf(target.desc()), pictureOf(source.desc()), c.x, c.y);
        // Checked before the pixels, so that a write outside the target is reported as such and
        // ends the test.
        ASSERT_TRUE(target.guardsIntact());
        for (int y = 0; y < c.targetH; ++y)
            for (int x = 0; x < c.targetW; ++x)
                ASSERT_EQ(target.at(x, y), plainSample(source, c.x, c.y, x, y)) << x << "," << y;
    }
}

TEST(MappedDraw, AShiftedRowRepeatsTheEdgePixelsPastTheRow)
{
    const std::uint32_t row[4] = { 0xFF000010u, 0xFF000020u, 0xFF000030u, 0xFF000040u };
    struct ShiftCase {
        double origin;
        std::uint32_t expected[6];
    };
    // Four source pixels fill six places, so even origin 0 repeats the last one twice. Origin 0.5
    // puts the first sample midway between 0x10 and 0x20, hence 0x18, while -0.5 puts it before
    // the first pixel, which is then used unmixed.
    const ShiftCase cases[] = {
        { 0, { 0xFF000010u, 0xFF000020u, 0xFF000030u, 0xFF000040u, 0xFF000040u, 0xFF000040u } },
        { -2, { 0xFF000010u, 0xFF000010u, 0xFF000010u, 0xFF000020u, 0xFF000030u, 0xFF000040u } },
        { 0.5, { 0xFF000018u, 0xFF000028u, 0xFF000038u, 0xFF000040u, 0xFF000040u, 0xFF000040u } },
        { -0.5, { 0xFF000010u, 0xFF000018u, 0xFF000028u, 0xFF000038u, 0xFF000040u, 0xFF000040u } },
        { 1e9, { 0xFF000040u, 0xFF000040u, 0xFF000040u, 0xFF000040u, 0xFF000040u, 0xFF000040u } },
        { -1e9, { 0xFF000010u, 0xFF000010u, 0xFF000010u, 0xFF000010u, 0xFF000010u, 0xFF000010u } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.origin);
        std::uint32_t out[6] = {};
        sampleShiftedRow(out, 6, row, 4, c.origin);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(out[i], c.expected[i]) << i;
    }
}
