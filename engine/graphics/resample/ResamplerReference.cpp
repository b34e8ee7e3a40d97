/*
 * Computes each output channel separately as a weighted sum over both axes, with no intermediate
 * image. The plan, built first, fixes the visible rows and columns, their taps and weights, and
 * which axis is summed first. The pixel loops look up one tap list per axis, and filterPixel turns
 * the pair into a byte.
 */
#include "engine/graphics/resample/Resampler.h"

#include "engine/graphics/resample/ResampleKernel.h"
#include "engine/graphics/resample/ResamplePlan.h"

#include <algorithm>
#include <cstddef>

namespace {

int sample(const ZoomArgs& a, int x, int y, int channel)
{
    // The offset is worked out in size_t because row times pitch can pass the int range. Nothing
    // is bounds-checked here: the taps must lie inside the source.
    std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(a.sourcePitch)
        + static_cast<std::size_t>(x) * 4 + static_cast<std::size_t>(channel);
    return a.source[at];
}

// One output channel straight from the definition: both sums per pixel.
int filterPixel(const ZoomArgs& a, const ResamplePlan& plan, const TapList& hx, const TapList& vy, int channel)
{
    const std::int16_t* wx = plan.x.weights.data() + hx.offset;
    const std::int16_t* wy = plan.y.weights.data() + vy.offset;
    std::int32_t sum = 0;
    if (plan.verticalFirst) {
        for (int j = 0; j < hx.count; ++j) {
            std::int32_t column = 0;
            for (int k = 0; k < vy.count; ++k)
                column += wy[k] * sample(a, hx.first + j, vy.first + k, channel);
            // This order drops the low 8 bits while the other one rounds them, so the plan's
            // choice of order can change the result.
            sum += wx[j] * (column >> 8);
        }
    } else {
        for (int k = 0; k < vy.count; ++k) {
            std::int32_t row = 0;
            for (int j = 0; j < hx.count; ++j)
                row += wx[j] * sample(a, hx.first + j, vy.first + k, channel);
            sum += wy[k] * ((row + 128) >> 8);
        }
    }
    // With weights adding up to 16384 per axis, 255 gives 255 * 16384 >> 8 = 16320, then 16320 *
    // 16384, and the rounded shift by 20 gives 255 again. Negative weights can push the sum
    // outside a byte, hence the clamp.
    return std::clamp((sum + (1 << 19)) >> 20, 0, 255);
}

} // namespace

bool zoomImageIntoReference(const std::uint8_t* source, int sourceWidth, int sourceHeight, int sourcePitch,
    int sourceBytesPerPixel, std::uint8_t* destination, int destinationWidth, int destinationHeight,
    int destinationPitch, int destinationBytesPerPixel, int left, int top, int right, int bottom)
{
    ZoomArgs a { source, sourceWidth, sourceHeight, sourcePitch, sourceBytesPerPixel, destination,
        destinationWidth, destinationHeight, destinationPitch, destinationBytesPerPixel, left, top, right, bottom };
    auto plan = planResample(a, catromKernel(), catromKernel());
    if (!plan)
        return false;
    for (int y = plan->y.from; y < plan->y.to; ++y) {
        // The lists begin at the first visible row, so list 0 belongs to row plan->y.from.
        const TapList& vy = plan->y.lists[static_cast<std::size_t>(y - plan->y.from)];
        for (int x = plan->x.from; x < plan->x.to; ++x) {
            const TapList& hx = plan->x.lists[static_cast<std::size_t>(x - plan->x.from)];
            std::uint8_t* out = destination + static_cast<std::size_t>(y) * static_cast<std::size_t>(destinationPitch)
                + static_cast<std::size_t>(x) * 4;
            for (int c = 0; c < 4; ++c)
                out[c] = static_cast<std::uint8_t>(filterPixel(a, *plan, hx, vy, c));
        }
    }
    return true;
}
