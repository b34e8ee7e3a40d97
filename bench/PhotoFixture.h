#pragma once

// Photo-like pictures made in code for the benchmarks: smooth shading, fine
// texture, hard edges and a little noise, as blue, green, red, alpha bytes
// (opaque, rows width * 4 bytes apart), and their JPEG files.

#include <cstdint>
#include <memory>
#include <vector>

std::vector<std::uint8_t> makePhoto(int width, int height);

// A baseline JPEG (4:2:0, libjpeg's defaults) of a picture from makePhoto.
std::vector<std::uint8_t> encodePhoto(const std::vector<std::uint8_t>& pixels, int width, int height, int quality);

// A decoded picture: blue, green, red, alpha bytes, rows pitch bytes apart.
struct Picture {
    std::unique_ptr<std::uint8_t[]> pixels;
    int width = 0, height = 0, pitch = 0;
};

// libjpeg-turbo alone on its fastest road to 32-bit pixels: its own BGRA
// output read straight into a new buffer, at scaleNum / 8 of the size (its
// DCT scaling), rows packed or at a power-of-two pitch.
Picture decodeWithLibjpeg(const std::vector<std::uint8_t>& jpeg, unsigned scaleNum, bool pow2Pitch);
