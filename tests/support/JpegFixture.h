#pragma once

// Test fixtures: JPEG files written at test time with libjpeg directly
// (not through the system's encoder), with optional extra markers.

#include <cstdint>
#include <functional>
#include <vector>

struct JpegMarker {
    int code; // e.g. 0xEF for APP15
    std::vector<std::uint8_t> data;
};

struct JpegRecipe {
    int width = 16;
    int height = 16;
    int components = 3; // 1 grey, 3 RGB, 4 CMYK (Adobe, inverted)
    int quality = 95;
    bool progressive = false;
    // Grey only: progressive in this many scans (at most 704), each sending one more bit of one coefficient.
    int scans = 0;
    // Sample c of pixel (x, y); defaults to a smooth photo-like pattern.
    std::function<std::uint8_t(int x, int y, int c)> sample;
    std::vector<JpegMarker> markers;
};

std::vector<std::uint8_t> makeJpeg(const JpegRecipe& recipe);

// The private alpha marker payload: "ZRQ7ALPA", the run length (16-bit little
// endian, lengthOverride when not negative) and the runs.
JpegMarker alphaMarker(const std::vector<std::uint8_t>& runs, int lengthOverride = -1);

// Offset of the first SOS marker (0xFF 0xDA) of a JPEG, or 0.
std::size_t firstScanOffset(const std::vector<std::uint8_t>& jpeg);

// A smooth pattern with some edges, like a photo.
std::uint8_t photoSample(int x, int y, int c);
