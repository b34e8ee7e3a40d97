#pragma once

// One operation of an animater's program: a translation, a translation by
// the size or by the environment, a rotation or a scaling, each static,
// dynamic (interpolated) or driven by functions. Owned by its animater;
// used on the thread that fills or evaluates it.

#include "engine/animation/OpEntry.h"
#include "engine/graphics/raster/Matrix4.h"

#include <array>
#include <cstdint>

// The values that the "by env" operations take their translations from,
// indexed 0 to 10 (the element's position and sizes on the slide).
using AnimEnvironment = std::array<std::int32_t, 11>;

class MatrixOpEntry : public OpEntry {
public:
    // The fifteen operations, "mats_translate" to "matf_scale".
    static std::span<const OpInfo> table();

    // Sets the operation of that index with its defaults (see OpEntry::set).
    bool setOp(int index, bool defaultFunctions);
    bool setOpByName(std::string_view name, bool defaultFunctions);

    // Composes the operation's transform at t after m; an entry without an
    // operation adds nothing. size scales the "by size" operations; the "by
    // env" ones add nothing without env.
    void apply(float t, Matrix4& m, int size, const AnimEnvironment* env) const;

    // Operation index of this table applied to the parameters and functions
    // of entry, which the texture-coordinate operations lay out alike.
    static void applyOperation(int index, const OpEntry& entry, float t, Matrix4& m, int size,
        const AnimEnvironment* env);
};
