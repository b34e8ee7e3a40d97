#pragma once

// A 32-bit picture for the effect tests: width x height pixels stored
// top-down or bottom-up in rows padded past the width, inside a band of
// sentinel pixels, with the description that the effect tasks take.

#include "engine/graphics/surface/RendererDesc.h"

#include <cstdint>
#include <vector>

class GuardedPicture {
public:
    static constexpr int kGuard = 3; // sentinel rows above and below, words at each side
    static constexpr int kPadding = 5; // words past the width in each row
    static constexpr std::uint32_t kSentinel = 0x13572468u; // alpha 0x13: no effect makes it of opaque pictures

    GuardedPicture(int width, int height, bool bottomUp);
    GuardedPicture(const GuardedPicture&) = delete;
    GuardedPicture& operator=(const GuardedPicture&) = delete;

    // Opaque pixels that differ from their neighbours: noise over gradients
    // and a few hard edges, different for each seed.
    void fillPattern(std::uint32_t seed);
    void fill(std::uint32_t colour);
    // The same pixels as other, a picture of the same size.
    void copyPixels(const GuardedPicture& other);
    // The part of other, as large as this picture, about other's centre.
    void copyCentreOf(const GuardedPicture& other);

    std::uint32_t at(int x, int y) const;
    void set(int x, int y, std::uint32_t p);
    // The pixels top row first.
    std::vector<std::uint32_t> pixels() const;
    // False once anything outside the pixels (padding and band) has changed.
    bool guardsIntact() const;
    // How many pixels are not opaque (so never written by an effect over
    // opaque pictures, or written wrongly).
    int pixelsNotOpaque() const;

    const RendererDesc* desc() const { return &m_desc; }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    std::size_t index(int x, int y) const;

    int m_width, m_height;
    bool m_bottomUp;
    int m_stride; // words a stored row
    std::vector<std::uint32_t> m_storage;
    RendererDesc m_desc;
};
