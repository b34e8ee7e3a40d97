/*
 * Surrounds a picture's pixels with sentinel words in one block, so that a test can pass the
 * description to code that writes through raw pointers and then see whether it strayed. Callers
 * count y from the top row; index alone turns that into a stored place, and at, set and the
 * methods built on them rely on it. guardsIntact walks stored rows and columns instead, because
 * the words it checks have no picture coordinates.
 */
#include "tests/plugins/GuardedPicture.h"

#include <algorithm>
#include <cmath>

GuardedPicture::GuardedPicture(int width, int height, bool bottomUp)
    : m_width(width)
    , m_height(height)
    , m_bottomUp(bottomUp)
    , m_stride(width + kPadding + 2 * kGuard)
    , m_storage(static_cast<std::size_t>(m_stride) * static_cast<std::size_t>(height + 2 * kGuard), kSentinel)
{
    // Points into m_storage, so the vector must not be resized after this. In a bottom-up picture
    // this first stored row is the bottom one.
    m_desc.bits = reinterpret_cast<std::uint8_t*>(&m_storage[static_cast<std::size_t>(kGuard * m_stride + kGuard)]);
    m_desc.width = width;
    m_desc.height = height;
    m_desc.rows = height;
    m_desc.pitch = m_stride * 4;
    m_desc.bytesPerPixel = 4;
    m_desc.bitsPerPixel = 32;
    m_desc.bottomUp = bottomUp ? 1 : 0;
}

std::size_t GuardedPicture::index(int x, int y) const
{
    // With height 4 and bottom-up storage, y 0 lands in stored row 3.
    const int stored = m_bottomUp ? m_height - 1 - y : y;
    return static_cast<std::size_t>((stored + kGuard) * m_stride + kGuard + x);
}

void GuardedPicture::fillPattern(std::uint32_t seed)
{
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            std::uint32_t h = (static_cast<std::uint32_t>(x) * 73856093u) ^ (static_cast<std::uint32_t>(y) * 19349663u)
                ^ (seed * 83492791u);
            h ^= h >> 13;
            h *= 0x5BD1E995u;
            h ^= h >> 15;
            // The max keeps a picture one pixel wide from dividing by zero.
            const auto r = static_cast<std::uint32_t>(x * 255 / std::max(1, m_width - 1));
            const auto g = static_cast<std::uint32_t>(y * 255 / std::max(1, m_height - 1));
            const std::uint32_t b = (x / 7 + y / 5 + seed) % 2 ? 200u : 40u;
            // Only the low five bits of each channel change, so alpha stays 0xFF and blue stays in
            // 192 to 223 or 32 to 63, which keeps the block edges.
            const std::uint32_t noise = h & 0x1F1F1Fu;
            set(x, y, 0xFF000000u | ((r << 16 | g << 8 | b) ^ noise));
        }
}

void GuardedPicture::fill(std::uint32_t colour)
{
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            set(x, y, colour);
}

void GuardedPicture::copyPixels(const GuardedPicture& other)
{
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            set(x, y, other.at(x, y));
}

void GuardedPicture::copyCentreOf(const GuardedPicture& other)
{
    // other must be at least as large in both directions, or the offsets go negative. Widths 7 and
    // 4 give dx 1.
    const int dx = (other.m_width - m_width) / 2, dy = (other.m_height - m_height) / 2;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            set(x, y, other.at(x + dx, y + dy));
}

std::uint32_t GuardedPicture::at(int x, int y) const
{
    return m_storage[index(x, y)];
}

void GuardedPicture::set(int x, int y, std::uint32_t p)
{
    m_storage[index(x, y)] = p;
}

std::vector<std::uint32_t> GuardedPicture::pixels() const
{
    std::vector<std::uint32_t> out;
    out.reserve(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height));
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            out.push_back(at(x, y));
    return out;
}

bool GuardedPicture::guardsIntact() const
{
    for (int row = 0; row < m_height + 2 * kGuard; ++row)
        for (int col = 0; col < m_stride; ++col) {
            // Padding words fall past kGuard + m_width, so they are checked like the band.
            const bool inside = row >= kGuard && row < kGuard + m_height && col >= kGuard && col < kGuard + m_width;
            if (!inside && m_storage[static_cast<std::size_t>(row * m_stride + col)] != kSentinel)
                return false;
        }
    return true;
}

// Before any fill each pixel still holds the sentinel, so the count is width times height.
int GuardedPicture::pixelsNotOpaque() const
{
    int n = 0;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            n += at(x, y) >> 24 != 0xFFu;
    return n;
}
