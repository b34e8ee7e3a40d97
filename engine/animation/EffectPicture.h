#pragma once

// The scene picture that an image effect asks for: a scene's picture bytes
// decoded, and sized for a slide of width x height by the size bits of the
// effect's option word, as the scene player sizes it. Any thread, one
// picture at a time.

#include <cstdint>
#include <span>

class ImageSurface;

// False when the picture cannot be sized (an empty picture or a size past
// the image caps).
bool sizeForEffect(ImageSurface* picture, std::uint32_t option, int width, int height);

// The bytes of a scene's picture (a picture file's, or a "color://" spec's
// text without a terminating zero) decoded into picture: ImageSurface's
// load result, 0 when decoded; no bytes give 4.
int decodeScenePicture(ImageSurface* picture, std::span<const std::uint8_t> data);
