#pragma once

// The geometry and fixed-point weight lists of one resampling call, shared by
// the fast resampler and its plain reference. Built per call, owned by it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

struct ResampleKernel;

// Weights are 16-bit with 14 fraction bits.
constexpr int kWeightOne = 1 << 14;

struct TapList {
    int first; // first source pixel
    int count;
    std::size_t offset; // into AxisWeights::weights
};

// One axis: the destination pixels [from, to) that are computed and a tap
// list for each of them.
struct AxisWeights {
    int from = 0;
    int to = 0;
    int maxTaps = 0;
    std::vector<TapList> lists;
    std::vector<std::int16_t> weights;
};

struct ZoomArgs {
    const std::uint8_t* source;
    int sourceWidth;
    int sourceHeight;
    int sourcePitch;
    int sourceBytesPerPixel;
    std::uint8_t* destination;
    int destinationWidth;
    int destinationHeight;
    int destinationPitch;
    int destinationBytesPerPixel;
    // Inclusive corners of the rectangle the whole source is scaled into.
    int left;
    int top;
    int right;
    int bottom;
};

struct ResamplePlan {
    AxisWeights x;
    AxisWeights y;
    bool verticalFirst = false;
};

// Null when the arguments are refused (no pixels, 0 or negative sizes, sizes
// beyond the image caps, pitches shorter than a row, not 4 bytes per pixel),
// when a pixel has no taps or a weight leaves 16 bits, or when memory runs
// out. An empty plan (no pixel computed) is a valid plan.
std::optional<ResamplePlan> planResample(const ZoomArgs& args, const ResampleKernel& horizontal,
    const ResampleKernel& vertical);
