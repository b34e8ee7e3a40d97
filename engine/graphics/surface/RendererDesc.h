#pragma once

// The description of a drawing target that the renderer and the rasterizer
// read: a surface's pixels or the renderer's back buffer.

#include <cstdint>

struct RendererDesc {
    // Opaque pixel-format tag given to the target's creator; only stored.
    // Wide enough to hold the renderer object that some creators pass.
    std::uintptr_t format = 0;
    // The pixels while the target is locked, null otherwise.
    std::uint8_t* bits = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t pitch = 0;
    // log2 of the power-of-two row width used for texture addressing; 0 for a plain target.
    std::int32_t widthShift = 0;
    // Rows that addressing may use.
    std::int32_t rows = 0;
    std::int32_t heightShift = 0;
    // 4 for 32-bit pixels, -1 for 8-bit masks, 3 for the GDI back buffer.
    std::int32_t bytesPerPixel = 0;
    std::int32_t bitsPerPixel = 0;
    // Rows stored bottom-up in memory.
    std::uint8_t bottomUp = 0;
    // How the surface was created (SurfaceMode of Surface.h); 0 for the back buffer.
    std::int32_t mode = 0;
};
