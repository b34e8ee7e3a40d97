#pragma once

// Image files that the motion and item modules make while they compile: a
// 24-bit bitmap file after its 32-bit little-endian byte count, each pixel
// drawn by a function of its place.

#include <array>
#include <cstddef>
#include <cstdint>

template<std::size_t N>
using Bytes = std::array<char, N>;

template<std::size_t N>
constexpr void put32(Bytes<N>& out, std::size_t at, std::uint32_t v)
{
    for (std::size_t i = 0; i < 4; ++i)
        out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

template<std::size_t N>
constexpr void put16(Bytes<N>& out, std::size_t at, std::uint16_t v)
{
    out[at] = static_cast<char>(v & 0xFF);
    out[at + 1] = static_cast<char>(v >> 8);
}

constexpr std::size_t bitmapRowBytes(std::size_t width)
{
    return (width * 3 + 3) / 4 * 4;
}

constexpr std::size_t bitmapFileBytes(std::size_t width, std::size_t height)
{
    return 14 + 40 + bitmapRowBytes(width) * height;
}

// pixel(x, y) gives 0xRRGGBB, y counted from the top row.
template<std::size_t W, std::size_t H, typename Pixel>
constexpr Bytes<4 + bitmapFileBytes(W, H)> makeBitmapItem(Pixel pixel)
{
    constexpr std::size_t kFile = bitmapFileBytes(W, H);
    Bytes<4 + kFile> out {};
    put32(out, 0, kFile);
    out[4] = 'B';
    out[5] = 'M';
    put32(out, 4 + 2, kFile);
    put32(out, 4 + 10, 14 + 40);
    put32(out, 4 + 14, 40);
    put32(out, 4 + 18, W);
    put32(out, 4 + 22, H);
    put16(out, 4 + 26, 1);
    put16(out, 4 + 28, 24);
    put32(out, 4 + 34, bitmapRowBytes(W) * H);
    // Rows are stored bottom-up, each pixel blue, green, red.
    for (std::size_t y = 0; y < H; ++y)
        for (std::size_t x = 0; x < W; ++x) {
            const std::uint32_t rgb = pixel(static_cast<int>(x), static_cast<int>(y));
            for (std::size_t c = 0; c < 3; ++c)
                out[4 + 54 + (H - 1 - y) * bitmapRowBytes(W) + x * 3 + c] = static_cast<char>((rgb >> (8 * c)) & 0xFF);
        }
    return out;
}
