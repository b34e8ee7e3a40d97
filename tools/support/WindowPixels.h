#pragma once

// What a tool's framebuffer window shows, as the pixels that writePam takes.
// The thread that made the window.

#include "platform/gdi/FramebufferWindow.h"

#include <cstdint>
#include <vector>

// width by height opaque 0xAARRGGBB pixels (bytes blue, green, red, alpha),
// row by row from the top, pitch width * 4.
std::vector<std::uint8_t> windowPixels(HWND window, int width, int height);
