#pragma once

// One texture stage of a shader: its image source (one image, images shown
// in turn, or none), its texture-coordinate program and its layer program,
// with the matrix and colour that the last evaluation produced. Owned by its
// shader; evaluated by one thread at a time (the one that draws).

#include "engine/animation/LayerOp.h"
#include "engine/animation/TexCoordOp.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ShaderSource {
    std::string name; // the image's resource name; "null" for none
    int wrapU = 0; // 0 repeat, 1 clamp
    int wrapV = 0;
    int channel = 0; // where the alpha comes from (ShaderWords.h)

    void set(std::string sourceName, int u, int v, int alphaChannel);
};

// Red, green, blue and alpha, each 0 to 255.
using UnitColour = std::array<std::int32_t, 4>;

class ShaderUnit {
public:
    static constexpr int kImage = 0;
    static constexpr int kCycleImage = 1;
    static constexpr int kNoImage = 2;

    // With clear, the sources and both programs go first.
    void setSourceKind(int kind, bool clear);
    // Sets the kind of that keyword (-1 for another word) with clear.
    void setSourceKindByName(std::string_view word);
    int sourceKind() const { return m_sourceKind; }

    // The source shown at t (wrapped by mode), with its wrap modes and channel
    // as outputs: the one image, or one of the cycle in turn. Without one the
    // name is empty and the outputs are left alone.
    const std::string& currentSource(int mode, float t, int* wrapU, int* wrapV, int* channel) const;
    // The texture-coordinate program at t: each operation composed after the
    // ones before it.
    const Matrix4& evaluateTexCoords(int mode, float t);
    // The layer program at t: factors from 1, each clamped to 0 to 1 after
    // every operation, then scaled to 0 to 255.
    const UnitColour& evaluateColour(int mode, float t);

    int cycleCount = 0; // runs of a cycle of images during the time 0 to 1
    std::vector<ShaderSource> sources;
    std::vector<TexCoordOp> texCoordOps;
    std::vector<LayerOp> layerOps;

private:
    int m_sourceKind = -1;
    Matrix4 m_texMatrix = identityMatrix;
    UnitColour m_colour { 255, 255, 255, 255 };
};
