#include "engine/animation/LayerOp.h"

namespace {

constexpr std::array<float, 6> kFactorOne { 1.0f };

constexpr OpInfo kTable[] = {
    { "layers_alpha", "alpha layer modulate <static>", 3, 0, 2, kFactorOne },
    { "layerf_alpha", "alpha layer modulate <function>", 2, 1, 3, kOpNoDefaults },
    { "layers_r", "red layer modulate <static>", 3, 0, 2, kFactorOne },
    { "layerf_r", "red layer modulate <function>", 2, 1, 3, kOpNoDefaults },
    { "layers_g", "green layer modulate <static>", 3, 0, 2, kFactorOne },
    { "layerf_g", "green layer modulate <function>", 2, 1, 3, kOpNoDefaults },
    { "layers_b", "blue layer modulate <static>", 3, 0, 2, kFactorOne },
    { "layerf_b", "blue layer modulate <function>", 2, 1, 3, kOpNoDefaults },
    { "layers_rgb", "rgb (intensity) layer modulate <static>", 3, 0, 2, kFactorOne },
    { "layerf_rgb", "rgb (intensity) layer modulate <function>", 2, 1, 3, kOpNoDefaults },
};

constexpr int kAlpha = 3;
// The layers of operations 2 * i and 2 * i + 1; -1 for red, green and blue.
constexpr int kLayer[] = { kAlpha, 0, 1, 2, -1 };

void multiply(LayerFactors& factors, int layer, float factor)
{
    if (layer >= 0) {
        factors[static_cast<std::size_t>(layer)] *= factor;
        return;
    }
    for (std::size_t i = 0; i < 3; ++i)
        factors[i] *= factor;
}

} // namespace

std::span<const OpInfo> LayerOp::table() { return kTable; }

bool LayerOp::setOp(int index, bool defaultFunctions)
{
    return set(kTable, index, defaultFunctions);
}

void LayerOp::apply(float t, LayerFactors& factors) const
{
    if (op() < 0)
        return;
    const int layer = kLayer[static_cast<std::size_t>(op() / 2)];
    if (op() % 2 == 0) {
        if (t >= start())
            multiply(factors, layer, params()[2]);
        return;
    }
    // The three colours' function is taken at the time itself, the single
    // layers' at the progress fraction, as the effects were made.
    const bool allColours = layer < 0;
    multiply(factors, layer, function(0, allColours ? t : fraction(t)));
}
