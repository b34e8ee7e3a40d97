/*
 * Reads and writes numbers through one lookup, number(), which the derived class supplies; a null
 * from it reads as 0 and drops the write.
 */
#include "engine/animation/AnimationProgram.h"

float AnimationProgram::getParameter(ParamAddress address) const
{
    const float* n = number(address);
    return n ? *n : 0.0f;
}

void AnimationProgram::setParameter(ParamAddress address, float value)
{
    // This object is not const: neither is the number.
    if (float* n = const_cast<float*>(number(address)))
        *n = value;
}

void AnimationProgram::setName(std::string name, bool clear)
{
    if (clear)
        clearProgram();
    m_name = std::move(name);
}
