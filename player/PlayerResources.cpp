/*
 * Answers the built-in skin's number with its bytes, others with an empty span.
 */
#include "player/PlayerResources.h"

#include "engine/scene/BuiltInSkin.h"

std::span<const std::uint8_t> findSkinResource(int id)
{
    if (id == kBuiltInSkinResource)
        return builtInSkin();
    return {};
}
