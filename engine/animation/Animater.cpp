/*
 * Evaluates by resetting one member matrix and passing it through the entries, so the next
 * evaluation overwrites what the returned reference shows.
 */
#include "engine/animation/Animater.h"

#include "engine/animation/NormalisedTime.h"

const float* Animater::number(ParamAddress address) const
{
    return opNumber(entries, address);
}

const Matrix4& Animater::evaluate(int mode, float t)
{
    t = wrapNormalisedTime(mode, t);
    m_result = identityMatrix;
    for (const MatrixOpEntry& entry : entries)
        entry.apply(t, m_result, m_size, m_env);
    return m_result;
}
