/*
 * Evaluates one texture stage at a time t: picks the image shown, composes the texture matrix and
 * folds the layer operations into a colour. Both programs wrap t by mode first and start afresh,
 * from identity or from factors of 1, so nothing carries over from the call before. Their results
 * are references to members that the next evaluation overwrites.
 */
#include "engine/animation/ShaderUnit.h"

#include "engine/animation/NormalisedTime.h"
#include "engine/animation/ShaderWords.h"
#include "platform/base/CheckedMath.h"

void ShaderSource::set(std::string sourceName, int u, int v, int alphaChannel)
{
    name = std::move(sourceName);
    wrapU = u;
    wrapV = v;
    channel = alphaChannel;
}

void ShaderUnit::setSourceKind(int kind, bool clear)
{
    if (clear) {
        sources.clear();
        texCoordOps.clear();
        layerOps.clear();
    }
    m_sourceKind = kind;
}

void ShaderUnit::setSourceKindByName(std::string_view word)
{
    setSourceKind(sourceKindByName(word), true);
}

const std::string& ShaderUnit::currentSource(int mode, float t, int* wrapU, int* wrapV, int* channel) const
{
    // Static, because the name is returned by reference and has to outlive the call.
    static const std::string kNone;
    if (sources.empty() || (m_sourceKind != kImage && m_sourceKind != kCycleImage))
        return kNone;
    std::size_t index = 0;
    if (m_sourceKind == kCycleImage) {
        const auto n = static_cast<unsigned>(sources.size());
        // With 4 images, 2 cycles and a wrapped time of 0.7, turns is 5.6, cut to 5, and 5 modulo
        // 4 shows image 1. The unsigned modulo keeps the index within sources even for a negative
        // product.
        const float turns = static_cast<float>(n) * static_cast<float>(cycleCount) * wrapNormalisedTime(mode, t);
        // Truncated, then taken modulo n as an unsigned number.
        index = static_cast<unsigned>(saturatingToInt(turns)) % n;
    }
    const ShaderSource& source = sources[index];
    if (wrapU)
        *wrapU = source.wrapU;
    if (wrapV)
        *wrapV = source.wrapV;
    if (channel)
        *channel = source.channel;
    return source.name;
}

const Matrix4& ShaderUnit::evaluateTexCoords(int mode, float t)
{
    t = wrapNormalisedTime(mode, t);
    m_texMatrix = identityMatrix;
    for (const TexCoordOp& op : texCoordOps)
        op.apply(t, m_texMatrix);
    return m_texMatrix;
}

const UnitColour& ShaderUnit::evaluateColour(int mode, float t)
{
    t = wrapNormalisedTime(mode, t);
    LayerFactors factors { 1.0f, 1.0f, 1.0f, 1.0f };
    for (const LayerOp& op : layerOps) {
        op.apply(t, factors);
        // The next operation starts from the clamped factor, so the order of layerOps matters: 1.5
        // is cut to 1 before anything later can lower it.
        for (float& f : factors)
            f = f > 0.0f ? (f > 1.0f ? 1.0f : f) : 0.0f; // NaN too becomes 0
    }
    // Truncated, not rounded: a factor of 0.5 gives 127. Without operations all four stay at 255.
    for (std::size_t i = 0; i < factors.size(); ++i)
        m_colour[i] = static_cast<std::int32_t>(static_cast<double>(factors[i]) * 255.0);
    return m_colour;
}
