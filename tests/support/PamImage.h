#pragma once

// Test-only reader of PAM (P7) and PPM (P6) files: the form image-dump writes
// and the form reference decoders write. Independent of the system's decoders.

#include <cstdint>
#include <string>
#include <vector>

struct PamImage {
    int width = 0;
    int height = 0;
    int depth = 0; // channels: 3 for PPM, 4 for RGB_ALPHA
    std::vector<std::uint8_t> samples; // row by row, depth bytes a pixel

    const std::uint8_t* at(int x, int y) const
    {
        return samples.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * static_cast<std::size_t>(depth);
    }
};

// Empty image (width 0) when the file cannot be read or parsed.
PamImage readPam(const std::string& path);

// The samples of cell (row, column) of a tool's contact sheet: cells of
// width by height, 4 pixels apart and from the edges.
std::vector<std::uint8_t> contactSheetCell(const PamImage& sheet, int row, int column, int width, int height);

// Writes a PAM file (TUPLTYPE RGB for depth 3, RGB_ALPHA for depth 4).
bool writePam(const std::string& path, const PamImage& image);
