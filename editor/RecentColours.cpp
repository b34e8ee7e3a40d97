/*
 * Entries lie in order of arrival from index 0, and hit() and paint() work out a cell's left edge
 * with the same formula, so the two must change together.
 */
#include "editor/RecentColours.h"

#include "platform/gdi/GdiPaint.h"

#include <algorithm>

namespace {

constexpr COLORREF kSeparator = 0xABABAB; // RGB(171, 171, 171)

void fillSolid(HDC dc, int x, int y, int width, int height, COLORREF colour)
{
    const RECT rect { x, y, x + width, y + height };
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

} // namespace

void RecentColours::push(COLORREF colour)
{
    if (m_used < kCount) {
        m_entries[static_cast<std::size_t>(m_used++)] = colour;
        return;
    }
    std::rotate(m_entries.begin(), m_entries.begin() + 1, m_entries.end());
    m_entries.back() = colour;
}

std::optional<COLORREF> RecentColours::hit(POINT point) const
{
    if (point.y < kOrigin.y || point.y >= kOrigin.y + kCellHeight)
        return std::nullopt;
    // Cell 0 covers x 82 to 93 and cell 1 starts at 95, so a click on the separator at 94 finds
    // nothing.
    for (int i = 0; i < m_used; ++i) {
        const int left = kOrigin.x + kPitch * i;
        if (point.x >= left && point.x < left + kCellWidth)
            return m_entries[static_cast<std::size_t>(i)];
    }
    return std::nullopt;
}

void RecentColours::paint(HDC dc) const
{
    for (int i = 0; i < kCount; ++i) {
        const int left = kOrigin.x + kPitch * i;
        fillSolid(dc, left, kOrigin.y, kCellWidth, kCellHeight, m_entries[static_cast<std::size_t>(i)]);
        fillSolid(dc, left + kCellWidth, kOrigin.y, 1, kCellHeight, kSeparator);
    }
}
