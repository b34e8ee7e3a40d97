#pragma once

// A pixel buffer of the engine behind an abstract interface, described by a
// RendererDesc that the renderer and the rasterizer read. Owned by whoever
// made it (a component, a texture entry); callers serialise access (drawing
// runs under the render interface's lock).

#include "engine/graphics/codec/DecoderOutput.h"
#include "engine/graphics/surface/RendererDesc.h"

#include <cstddef>
#include <cstdint>

// Modes of Surface::create.
enum SurfaceMode : int {
    kSurfacePlain = 0, // 32-bit, rows of width * 4 bytes
    kSurfaceTexture = 1, // 32-bit, power-of-two rows and row length
    kSurfaceMask = 2, // 8-bit
    kSurfacePow2Rows = 3, // 32-bit, power-of-two addressing over the real height
};

class Surface {
public:
    Surface() = default;
    virtual ~Surface() = default;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    virtual RendererDesc* getDesc() = 0;
    // Allocates the pixels, or adopts buffer (modes 1 and 3), which must hold
    // the rows that the mode addresses at the given pitch. False when the
    // size cannot be held; the surface is then empty.
    virtual bool create(PixelBuffer buffer, int width, int height, int pitch, int mode, std::uintptr_t format) = 0;
    virtual void release() = 0;
    virtual std::uint8_t* lock() = 0;
    virtual void unlock() = 0;
    // Row copies into the surface from its top; what does not fit is cut off.
    virtual void copyBytes(const std::uint8_t* src, int rowBytes, int rowCount, int srcPitch) = 0;
    // From red, green, blue bytes, the alpha by channel number (ChannelAlpha.h).
    virtual void copyRGB(const std::uint8_t* src, int width, int height, int srcPitch, int alphaMode) = 0;
    // From blue, green, red bytes srcStep apart; flip stores the rows bottom-up.
    // With useKey, a pixel whose colour 0xRRGGBB equals key gets alpha 0.
    virtual void copyBGR(const std::uint8_t* src, int width, int height, int srcPitch, int srcStep, bool flip,
        bool useKey, std::uint32_t key)
        = 0;
    // 8-bit surfaces only. True when the data covered every row.
    virtual bool decodeAlphaRuns(const std::uint8_t* data, std::size_t length) = 0;
    // 8-bit surfaces only; null with a length of 0 when there is nothing to encode.
    virtual PixelBuffer encodeAlphaRuns(std::size_t* length) = 0;

    bool createSize(int width, int height, int mode) { return create(nullptr, width, height, 0, mode, 0); }

protected:
    RendererDesc m_desc;
};
