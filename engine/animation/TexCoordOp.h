#pragma once

// One operation of a shader unit's texture-coordinate program: a static,
// dynamic or function-driven translation, rotation or scaling of the
// texture coordinates, laid out as the animater's operations. Owned by its
// unit; used on the thread that fills or evaluates it.

#include "engine/animation/OpEntry.h"
#include "engine/graphics/raster/Matrix4.h"

class TexCoordOp : public OpEntry {
public:
    // The nine operations, "tcs_translate" to "tcf_scale".
    static std::span<const OpInfo> table();

    bool setOp(int index, bool defaultFunctions);
    // Composes the operation's transform at t after m; nothing without an operation.
    void apply(float t, Matrix4& m) const;
};
