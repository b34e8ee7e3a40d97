/*
 * Sizes and decodes a scene picture by handing the work to ImageSurface, choosing the call from
 * the option's size bits or from the start of the data.
 */
#include "engine/animation/EffectPicture.h"

#include "engine/graphics/surface/ColorSource.h"
#include "engine/graphics/surface/ImageSurface.h"
#include "plugins/PluginExports.h"

#include <string>
#include <string_view>

bool sizeForEffect(ImageSurface* picture, std::uint32_t option, int width, int height)
{
    switch (option & EFFECT_SIZE_MASK) {
    case EFFECT_SIZE_TARGET_WIDTH:
        return picture->scaleToWidth(width);
    case EFFECT_SIZE_TARGET_HEIGHT:
        return picture->scaleToHeight(height);
    case EFFECT_SIZE_ONE_AND_HALF:
        // Halves are integer: 720 x 480 gives 1080 x 720, and an odd width of 721 gives 721 + 360
        // = 1081.
        return picture->fitSize(width + width / 2, height + height / 2);
    case EFFECT_SIZE_DOUBLE:
        return picture->fitSize(2 * width, 2 * height);
    default:
        return picture->resizeKeepAspect(width, height, 0xFF000000u, true);
    }
}

int decodeScenePicture(ImageSurface* picture, std::span<const std::uint8_t> data)
{
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    // The bytes carry no terminating zero, so the spec is copied into a string before c_str is
    // taken.
    if (text.starts_with(kColorSourcePrefix))
        return picture->loadFromFile(std::string(text).c_str(), nullptr);
    if (data.empty())
        return kImageDecodeFailed;
    return picture->loadFromMemory(data.data(), data.size(), nullptr);
}
