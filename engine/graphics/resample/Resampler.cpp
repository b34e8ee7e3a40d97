/*
 * Scales 32-bit images in two fixed-point passes, one along each axis, in the order the plan found
 * cheaper. Weights carry 14 fraction bits; the first pass drops 8 of them, and the second adds 14
 * again, so toChannel removes 20. Both orders work row by row on small buffers and write only the
 * destination pixels the plan covers. The four bytes of a pixel are filtered alike and
 * independently. The row loops trust the plan for their bounds and check nothing themselves.
 */
#include "engine/graphics/resample/Resampler.h"

#include "engine/graphics/resample/ResampleKernel.h"
#include "engine/graphics/resample/ResamplePlan.h"
#include "platform/base/TargetClones.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <vector>

namespace {

using Sum = std::int32_t;

// Channels per block of the vertical sums: the block's sums (16 KB) stay in
// the first-level cache while every tap row is added to them.
constexpr std::size_t kBlock = 4096;

// The row loops below are cloned for AVX2 and chosen when the program loads;
// the benchmark's 1600 x 1200 case ran about a third faster with them.

std::size_t at(int index)
{
    return static_cast<std::size_t>(index);
}

// Adds half a unit, then drops the 20 fraction bits. The clamp is needed because kernels with
// negative lobes can take a sum below 0 or above 255.
std::uint8_t toChannel(Sum sum)
{
    return static_cast<std::uint8_t>(std::clamp((sum + (1 << 19)) >> 20, 0, 255));
}

// sums[i] = the weighted sum of byte i of count rows, pitch bytes apart.
VUZO_TARGET_CLONES void sumRows8(Sum* sums, const std::uint8_t* row, std::ptrdiff_t pitch,
    const std::int16_t* w, int count, std::size_t n)
{
    // The tap rows are walked anew for each block, so r starts again from the first row every
    // time.
    for (std::size_t b = 0; b < n; b += kBlock) {
        std::size_t e = std::min(n, b + kBlock);
        const std::uint8_t* r = row;
        Sum w0 = w[0];
        // The first row assigns and the others add, so sums needs no clearing; count must be at
        // least 1.
        for (std::size_t i = b; i < e; ++i)
            sums[i] = w0 * r[i];
        int k = 1;
        // Two rows a step halve the passes over the sums.
        for (; k + 1 < count; k += 2) {
            const std::uint8_t* r0 = r + pitch;
            const std::uint8_t* r1 = r0 + pitch;
            Sum wa = w[k];
            Sum wb = w[k + 1];
            for (std::size_t i = b; i < e; ++i)
                sums[i] += wa * r0[i] + wb * r1[i];
            r = r1;
        }
        // One row is left over when count is even: with 4 taps, row 0 is assigned, rows 1 and 2
        // are paired, and row 3 is added here.
        if (k < count) {
            r += pitch;
            Sum wk = w[k];
            for (std::size_t i = b; i < e; ++i)
                sums[i] += wk * r[i];
        }
    }
}

// sums[i] = the weighted sum of value i of count ring rows.
VUZO_TARGET_CLONES void sumRows32(Sum* sums, const Sum* const* rows, const std::int16_t* w,
    int count, std::size_t n)
{
    // The rows come through pointers, in tap order, because ring rows need not follow each other
    // in memory. A full channel arrives as 255 * 64 = 16320, and times 16384 that is about 267
    // million, well within 32 bits.
    for (std::size_t b = 0; b < n; b += kBlock) {
        std::size_t e = std::min(n, b + kBlock);
        const Sum* r = rows[0];
        Sum w0 = w[0];
        for (std::size_t i = b; i < e; ++i)
            sums[i] = w0 * r[i];
        for (int k = 1; k < count; ++k) {
            r = rows[k];
            Sum wk = w[k];
            for (std::size_t i = b; i < e; ++i)
                sums[i] += wk * r[i];
        }
    }
}

// Filters one row of 8-bit channels horizontally, keeping 8 fraction bits.
VUZO_TARGET_CLONES void filterRow8(Sum* out, const std::uint8_t* row, const AxisWeights& x)
{
    const std::int16_t* weights = x.weights.data();
    for (const TapList& t : x.lists) {
        // first counts pixels from the start of the source row, while out starts at the first
        // computed pixel.
        const std::uint8_t* p = row + at(t.first) * 4;
        const std::int16_t* w = weights + t.offset;
        Sum s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        for (int j = 0; j < t.count; ++j, p += 4) {
            Sum wj = w[j];
            s0 += wj * p[0];
            s1 += wj * p[1];
            s2 += wj * p[2];
            s3 += wj * p[3];
        }
        // Adding 128 rounds to nearest; 6 fraction bits remain for the second pass.
        out[0] = (s0 + 128) >> 8;
        out[1] = (s1 + 128) >> 8;
        out[2] = (s2 + 128) >> 8;
        out[3] = (s3 + 128) >> 8;
        out += 4;
    }
}

// Filters one row of vertical sums (already shifted) horizontally into pixels.
VUZO_TARGET_CLONES void filterRow32(std::uint8_t* out, const Sum* row, const AxisWeights& x)
{
    const std::int16_t* weights = x.weights.data();
    for (const TapList& t : x.lists) {
        const Sum* p = row + at(t.first) * 4;
        const std::int16_t* w = weights + t.offset;
        Sum s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        for (int j = 0; j < t.count; ++j, p += 4) {
            Sum wj = w[j];
            s0 += wj * p[0];
            s1 += wj * p[1];
            s2 += wj * p[2];
            s3 += wj * p[3];
        }
        out[0] = toChannel(s0);
        out[1] = toChannel(s1);
        out[2] = toChannel(s2);
        out[3] = toChannel(s3);
        out += 4;
    }
}

// Each destination row first becomes one row of column sums as wide as the source, since the
// horizontal taps may reach any source column. That row is then filtered horizontally straight
// into the destination.
void verticalFirst(const ZoomArgs& a, const ResamplePlan& plan)
{
    std::size_t n = at(a.sourceWidth) * 4;
    std::vector<Sum> sums(n);
    for (int y = plan.y.from; y < plan.y.to; ++y) {
        const TapList& t = plan.y.lists[at(y - plan.y.from)];
        sumRows8(sums.data(), a.source + at(t.first) * at(a.sourcePitch), a.sourcePitch,
            plan.y.weights.data() + t.offset, t.count, n);
        // Makes room for the second multiplication: 255 * 16384 = 4177920 becomes 16320, whereas
        // the unshifted sum times another 16384 would overflow 32 bits.
        for (Sum& s : sums)
            s >>= 8;
        filterRow32(a.destination + at(y) * at(a.destinationPitch) + at(plan.x.from) * 4, sums.data(), plan.x);
    }
}

// Filters source rows horizontally on demand and keeps the latest ones in a ring, so neighbouring
// destination rows can share them. Source rows that no tap list names are never filtered.
void horizontalFirst(const ZoomArgs& a, const ResamplePlan& plan)
{
    std::size_t n = at(plan.x.to - plan.x.from) * 4;
    std::size_t ringRows = at(plan.y.maxTaps);
    std::vector<Sum> ring(ringRows * n);
    // Names the source row each slot holds; -1 matches no row, so every slot is filled before its
    // first use.
    std::vector<int> ringRow(ringRows, -1);
    std::vector<const Sum*> rows(ringRows);
    std::vector<Sum> sums(n);
    for (int y = plan.y.from; y < plan.y.to; ++y) {
        const TapList& t = plan.y.lists[at(y - plan.y.from)];
        for (int k = 0; k < t.count; ++k) {
            int r = t.first + k;
            // A list covers at most ringRows consecutive rows, so no two of its rows share a slot.
            // With 4 slots, rows 3 to 6 use slots 3, 0, 1 and 2; moving on to rows 4 to 7 filters
            // only row 7, which replaces row 3.
            std::size_t slot = at(r) % ringRows;
            Sum* filtered = ring.data() + slot * n;
            if (ringRow[slot] != r) {
                filterRow8(filtered, a.source + at(r) * at(a.sourcePitch), plan.x);
                ringRow[slot] = r;
            }
            // Puts the rows back into tap order, which the wrapped slots do not follow, so that
            // weight k meets row first + k.
            rows[at(k)] = filtered;
        }
        sumRows32(sums.data(), rows.data(), plan.y.weights.data() + t.offset, t.count, n);
        std::uint8_t* out = a.destination + at(y) * at(a.destinationPitch) + at(plan.x.from) * 4;
        for (std::size_t i = 0; i < n; ++i)
            out[i] = toChannel(sums[i]);
    }
}

} // namespace

// The source must not overlap the destination, because source rows are still read after
// destination rows have been written.
bool zoomImageInto(const std::uint8_t* source, int sourceWidth, int sourceHeight, int sourcePitch,
    int sourceBytesPerPixel, std::uint8_t* destination, int destinationWidth, int destinationHeight,
    int destinationPitch, int destinationBytesPerPixel, int left, int top, int right, int bottom)
{
    ZoomArgs a { source, sourceWidth, sourceHeight, sourcePitch, sourceBytesPerPixel, destination,
        destinationWidth, destinationHeight, destinationPitch, destinationBytesPerPixel, left, top, right, bottom };
    auto plan = planResample(a, catromKernel(), catromKernel());
    if (!plan)
        return false;
    // A rectangle wholly outside the destination leaves nothing to compute, and that is a success.
    if (plan->x.lists.empty() || plan->y.lists.empty())
        return true;
    // Both passes allocate their buffers before writing a pixel, so when this function returns
    // false the destination is unchanged.
    try {
        if (plan->verticalFirst)
            verticalFirst(a, *plan);
        else
            horizontalFirst(a, *plan);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool zoomImage(const std::uint8_t* source, int sourceWidth, int sourceHeight, int sourcePitch,
    int sourceBytesPerPixel, std::uint8_t* destination, int destinationWidth, int destinationHeight,
    int destinationPitch, int destinationBytesPerPixel)
{
    // The corners are inclusive, hence the - 1: a destination 50 wide spans 0 to 49.
    return zoomImageInto(source, sourceWidth, sourceHeight, sourcePitch, sourceBytesPerPixel, destination,
        destinationWidth, destinationHeight, destinationPitch, destinationBytesPerPixel, 0, 0,
        destinationWidth - 1, destinationHeight - 1);
}
