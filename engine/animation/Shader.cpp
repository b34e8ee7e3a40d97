/*
 * Resolves a number's address by unit and group, then leaves the remaining words to opNumber on
 * that group's operations.
 */
#include "engine/animation/Shader.h"

const float* Shader::number(ParamAddress address) const
{
    if (address.size() < 2 || address[0] >= units.size())
        return nullptr;
    const ShaderUnit& unit = units[address[0]];
    if (address[1] == 0)
        return opNumber(unit.texCoordOps, address.subspan(2));
    if (address[1] == 1)
        return opNumber(unit.layerOps, address.subspan(2));
    return nullptr;
}
