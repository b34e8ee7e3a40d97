/*
 * Assembles pictures into one block of 32-bit pixels held in memory. The constructor fixes the
 * size and fills the ground, each place call copies rows into one cell, and write hands the block
 * to the PAM writer.
 */
#include "tools/support/ContactSheet.h"

#include "engine/graphics/surface/ImageSurface.h"
#include "tools/support/PamWriter.h"

#include <algorithm>
#include <cstring>

// Gaps surround every cell: two columns of 100 make 2 * 104 + 4 = 212 pixels. m_pixels must stay
// declared after m_width and m_height, which size it.
ContactSheet::ContactSheet(int rows, int columns, int cellWidth, int cellHeight)
    : m_cellWidth(cellWidth)
    , m_cellHeight(cellHeight)
    , m_width(columns * (cellWidth + kGap) + kGap)
    , m_height(rows * (cellHeight + kGap) + kGap)
    , m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), 0xFF606060u)
{
}

void ContactSheet::place(int row, int column, ImageSurface& picture)
{
    const std::uint8_t* bits = picture.lock();
    const RendererDesc* d = picture.getDesc();
    if (bits)
        place(row, column, bits, d->width, d->height, d->pitch);
    picture.unlock();
}

// Row and column are not checked against the grid. A smaller picture leaves grey at the right and
// bottom.
void ContactSheet::place(int row, int column, const std::uint8_t* pixels, int width, int height, int pitch)
{
    const int w = std::min(width, m_cellWidth), h = std::min(height, m_cellHeight);
    const int x0 = kGap + column * (m_cellWidth + kGap), y0 = kGap + row * (m_cellHeight + kGap);
    for (int y = 0; y < h; ++y)
        std::memcpy(&m_pixels[static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(m_width)
                        + static_cast<std::size_t>(x0)],
            pixels + static_cast<std::ptrdiff_t>(y) * pitch, static_cast<std::size_t>(w) * 4);
}

bool ContactSheet::write(const std::string& path) const
{
    return writePam(path, reinterpret_cast<const std::uint8_t*>(m_pixels.data()), m_width, m_height, m_width * 4);
}
