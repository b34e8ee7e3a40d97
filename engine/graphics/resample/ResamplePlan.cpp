/*
 * Turns the sizes and the rectangle of a scaling call into integer tap lists, one per computed
 * destination column and row. planResample checks the arguments, clips the rectangle to the
 * destination, has buildAxis weigh each axis and then picks the cheaper order of the two passes.
 * The scale comes from the unclipped rectangle, so clipping changes which pixels are computed but
 * not their values. Each list sums to exactly kWeightOne, which keeps flat areas at their value.
 */
#include "engine/graphics/resample/ResamplePlan.h"

#include "engine/graphics/codec/DecoderOutput.h"
#include "engine/graphics/resample/ResampleKernel.h"
#include "platform/base/CheckedMath.h"

#include <algorithm>
#include <new>

namespace {

// Compared in 64 bits, because width * 4 could overflow an int. A negative pitch fails too.
bool rowsFit(int width, int pitch)
{
    return static_cast<long long>(pitch) >= static_cast<long long>(width) * 4;
}

// Tap lists of destination pixels [from, to) for a source of length n scaled
// onto [rectStart, rectStart + rectLength).
std::optional<AxisWeights> buildAxis(const ResampleKernel& kernel, int n, long long rectStart,
    long long rectLength, int from, int to, bool trim)
{
    AxisWeights axis;
    axis.from = from;
    axis.to = to;
    if (from >= to)
        return axis;

    // Shrinking widens the kernel so that every source pixel contributes. From 100 pixels to 50
    // the scale is 0.5 and the width 2, so a kernel of support 2 reaches 4 source pixels to each
    // side.
    double scale = static_cast<double>(rectLength) / n;
    double width = scale < 1.0 ? kernel.reduceScale / scale : kernel.enlargeScale;
    double support = kernel.support * width;

    axis.lists.reserve(static_cast<std::size_t>(to - from));
    std::vector<double> raw;
    std::vector<std::int16_t> w;
    for (int d = from; d < to; ++d) {
        // Pixel centres lie at half positions: at scale 0.5 with the rectangle at 0, destination
        // pixel 10 maps to 10.5 / 0.5 = 21.
        double centre = (d + 0.5 - static_cast<double>(rectStart)) / scale;
        int first = std::max(saturatingToInt(centre - support + 0.5), 0);
        int end = std::min(saturatingToInt(centre + support + 0.5), n);
        if (first >= end)
            return std::nullopt;

        raw.clear();
        double sum = 0.0;
        for (int j = first; j < end; ++j) {
            double k = kernel.weight((j + 0.5 - centre) / width);
            raw.push_back(k);
            sum += k;
        }
        // Dividing by the actual sum also makes up for taps cut off at the image edge.
        double factor = sum == 0.0 ? kWeightOne : kWeightOne / sum;

        w.clear();
        bool allZero = true;
        for (double k : raw) {
            double q = std::floor(k * factor + 0.5);
            // Written as a negated range test so that NaN is refused as well.
            if (!(q >= -32768.0 && q <= 32767.0))
                return std::nullopt;
            w.push_back(static_cast<std::int16_t>(q));
            allZero = allZero && w.back() == 0;
        }

        int listFirst = first;
        std::size_t lo = 0;
        std::size_t hi = w.size();
        // Weights that all round to 0 are replaced by one full tap in the middle of the range.
        // This also guarantees that the trimming loops below meet a non-zero weight.
        if (allZero) {
            lo = static_cast<std::size_t>((end - first) / 2);
            hi = lo + 1;
            w[lo] = kWeightOne;
        } else if (trim) {
            while (w[lo] == 0)
                ++lo;
            while (w[hi - 1] == 0)
                --hi;
        }
        listFirst += static_cast<int>(lo);
        int count = static_cast<int>(hi - lo);

        int total = 0;
        for (std::size_t i = lo; i < hi; ++i)
            total += w[i];
        // Rounding can miss the exact total: three equal weights become 5461 each, 16383 together.
        // The missing 1 goes to one tap near the centre, clamped into the list, and the result
        // must still fit 16 bits.
        if (total != kWeightOne) {
            int nearest = std::clamp(saturatingToInt(centre + 0.5) - listFirst, 0, count - 1);
            int fixed = w[lo + static_cast<std::size_t>(nearest)] + (kWeightOne - total);
            if (fixed < -32768 || fixed > 32767)
                return std::nullopt;
            w[lo + static_cast<std::size_t>(nearest)] = static_cast<std::int16_t>(fixed);
        }

        // The offset is the size of weights before this list's own weights are appended, so this
        // line must come before the insert.
        axis.lists.push_back({ listFirst, count, axis.weights.size() });
        axis.weights.insert(axis.weights.end(), w.begin() + static_cast<std::ptrdiff_t>(lo),
            w.begin() + static_cast<std::ptrdiff_t>(hi));
        axis.maxTaps = std::max(axis.maxTaps, count);
    }
    return axis;
}

} // namespace

std::optional<ResamplePlan> planResample(const ZoomArgs& a, const ResampleKernel& horizontal,
    const ResampleKernel& vertical)
{
    if (!a.source || !a.destination || a.sourceBytesPerPixel != 4 || a.destinationBytesPerPixel != 4)
        return std::nullopt;
    if (!imageSizeAllowed(a.sourceWidth, a.sourceHeight)
        || !imageSizeAllowed(a.destinationWidth, a.destinationHeight))
        return std::nullopt;
    if (!rowsFit(a.sourceWidth, a.sourcePitch) || !rowsFit(a.destinationWidth, a.destinationPitch))
        return std::nullopt;

    // The rectangle sets the scale, so it is held to the image caps too; it
    // may lie partly or wholly outside the destination.
    long long rectWidth = static_cast<long long>(a.right) - a.left + 1;
    long long rectHeight = static_cast<long long>(a.bottom) - a.top + 1;
    if (rectWidth < 1 || rectHeight < 1 || rectWidth > kMaxImageSide || rectHeight > kMaxImageSide)
        return std::nullopt;

    // Only destination pixels inside both the rectangle and the destination are computed.
    int x0 = std::max(a.left, 0);
    // The inclusive right edge becomes an exclusive end, in 64 bits because right + 1 could
    // overflow.
    int x1 = static_cast<int>(std::min<long long>(static_cast<long long>(a.right) + 1, a.destinationWidth));
    int y0 = std::max(a.top, 0);
    int y1 = static_cast<int>(std::min<long long>(static_cast<long long>(a.bottom) + 1, a.destinationHeight));
    if (x0 >= x1 || y0 >= y1)
        return ResamplePlan {};

    try {
        auto x = buildAxis(horizontal, a.sourceWidth, a.left, rectWidth, x0, x1, true);
        auto y = buildAxis(vertical, a.sourceHeight, a.top, rectHeight, y0, y1, false);
        if (!x || !y)
            return std::nullopt;
        ResamplePlan plan { std::move(*x), std::move(*y), false };
        long long w = x1 - x0;
        long long h = y1 - y0;
        long long tx = plan.x.maxTaps;
        long long ty = plan.y.maxTaps;
        // Compares multiplications per channel: the left side filters rows first, the right side
        // columns first, and a tie goes to columns. For 400 x 100 onto 100 x 100 with 16 and 4
        // taps it is 200000 against 320000, so rows go first.
        plan.verticalFirst = w * (a.sourceHeight * tx + h * ty) >= h * (a.sourceWidth * ty + w * tx);
        return plan;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}
