#pragma once

// A program of matrix operations that turns a normalised time into a
// transform: the motion of a text unit, a clip-art item or a component.
// Owned by the effect instance that built it and shared by the contexts
// bound to that effect; evaluated by one thread at a time (the one that
// draws), since evaluation writes its result, size and environment.
//
// A number's address: word 0 the entry, word 1 the parameter index (plain
// parameters) or the function slot, word 2 the value index in that slot.

#include "engine/animation/AnimationProgram.h"
#include "engine/animation/MatrixOpEntry.h"

#include <vector>

class Animater : public AnimationProgram {
public:
    // The factor of the "by size" operations and the environment of the "by
    // env" ones (borrowed from the caller for its evaluations; null: none).
    void setSize(int size) { m_size = size; }
    void setEnvironment(const AnimEnvironment* env) { m_env = env; }

    // The transform at t, wrapped by mode (0 repeat, 1 clamp, other: as
    // given): every entry's transform in list order, each composed after the
    // ones before it, so the first acts on a point first.
    const Matrix4& evaluate(int mode, float t);

    std::vector<MatrixOpEntry> entries;

protected:
    const float* number(ParamAddress address) const override;
    void clearProgram() override { entries.clear(); }

private:
    Matrix4 m_result = identityMatrix;
    int m_size = 0;
    const AnimEnvironment* m_env = nullptr;
};
