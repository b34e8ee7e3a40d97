#pragma once

// The scene picture that an image effect asks for: a picture sized for a
// slide of width x height by the size bits of the effect's option word, as
// the scene player sizes it. Any thread, one picture at a time.

#include <cstdint>

class ImageSurface;

// False when the picture cannot be sized (an empty picture or a size past
// the image caps).
bool sizeForEffect(ImageSurface* picture, std::uint32_t option, int width, int height);
