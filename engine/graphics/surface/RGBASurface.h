#pragma once

// The one concrete surface: 32-bit 0xAARRGGBB pixels (blue, green, red,
// alpha in memory, not premultiplied, top row first) or 8-bit masks in a
// heap buffer that it owns. Callers serialise access.

#include "engine/graphics/surface/Surface.h"

class RGBASurface : public Surface {
public:
    RGBASurface() = default;
    RGBASurface(int width, int height, int mode);

    RendererDesc* getDesc() override { return &m_desc; }
    bool create(PixelBuffer buffer, int width, int height, int pitch, int mode, std::uintptr_t format) override;
    void release() override;
    std::uint8_t* lock() override;
    void unlock() override;
    void copyBytes(const std::uint8_t* src, int rowBytes, int rowCount, int srcPitch) override;
    void copyRGB(const std::uint8_t* src, int width, int height, int srcPitch, int alphaMode) override;
    void copyBGR(const std::uint8_t* src, int width, int height, int srcPitch, int srcStep, bool flip, bool useKey,
        std::uint32_t key) override;
    bool decodeAlphaRuns(const std::uint8_t* data, std::size_t length) override;
    PixelBuffer encodeAlphaRuns(std::size_t* length) override;

    int mode() const { return m_desc.mode; }
    const std::uint8_t* pixels() const { return m_pixels.get(); }
    // Rows that the buffer really holds.
    int allocatedRows() const { return m_allocatedRows; }
    // Exchanges pixels and descriptions with other.
    void swap(RGBASurface& other) noexcept;

private:
    bool is32Bit() const { return m_pixels && m_desc.bytesPerPixel == 4; }
    bool isMask() const { return m_pixels && m_desc.bytesPerPixel == -1; }

    int m_requestedWidth = 0;
    int m_requestedHeight = 0;
    PixelBuffer m_pixels;
    int m_allocatedRows = 0;
};
