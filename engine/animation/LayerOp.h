#pragma once

// One operation of a shader unit's layer program: a static or
// function-driven factor on the red, green, blue or alpha layer, or on the
// three colours at once. Owned by its unit; used on the thread that fills
// or evaluates it.

#include "engine/animation/OpEntry.h"

#include <array>

// Red, green, blue and alpha factors, in that order.
using LayerFactors = std::array<float, 4>;

class LayerOp : public OpEntry {
public:
    // The ten operations, "layers_alpha" to "layerf_rgb".
    static std::span<const OpInfo> table();

    bool setOp(int index, bool defaultFunctions);
    // Multiplies the factors the operation acts on at t; nothing without an operation.
    void apply(float t, LayerFactors& factors) const;
};
