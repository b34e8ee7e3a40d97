#pragma once

// A contact sheet of a tool's frames: a grid of equal cells on a grey ground,
// filled one cell at a time and written as one PAM file. The tool's thread.

#include <cstdint>
#include <string>
#include <vector>

class ImageSurface;

class ContactSheet {
public:
    ContactSheet(int rows, int columns, int cellWidth, int cellHeight);

    // Copies the picture (cut to the cell) into the cell at row, column.
    void place(int row, int column, ImageSurface& picture);
    // The same for rows of 0xAARRGGBB pixels, pitch bytes apart.
    void place(int row, int column, const std::uint8_t* pixels, int width, int height, int pitch);
    bool write(const std::string& path) const;

private:
    static constexpr int kGap = 4;
    int m_cellWidth, m_cellHeight;
    int m_width, m_height;
    std::vector<std::uint32_t> m_pixels;
};
