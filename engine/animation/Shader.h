#pragma once

// What an animated element is painted with over time: one unit per texture
// stage, each with its image source, texture-coordinate matrix and colour
// factors. Owned by the effect instance that built it; evaluated by one
// thread at a time (the one that draws).
//
// A number's address: word 0 the unit, word 1 the group (0 texture-coordinate
// operations, 1 layer operations), word 2 the operation, word 3 the
// parameter index (plain parameters) or the function slot, word 4 the value
// index in that slot.

#include "engine/animation/AnimationProgram.h"
#include "engine/animation/ShaderUnit.h"

#include <vector>

class Shader : public AnimationProgram {
public:
    std::vector<ShaderUnit> units; // in stage order

protected:
    const float* number(ParamAddress address) const override;
    void clearProgram() override { units.clear(); }
};
