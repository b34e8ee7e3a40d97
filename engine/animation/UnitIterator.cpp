/*
 * Walks the glyphs of a range line by line, keeping the pen's x. reset places the walk, settle
 * finds the next line with a glyph in range and sets glyph, line end and x together, and next
 * calls settle again when a line runs out. glyph, line and top index without a check, so they need
 * done() to be false.
 */
#include "engine/animation/UnitIterator.h"

#include "engine/scene/QV_Glyph.h"
#include "engine/scene/QV_TBLine.h"

#include <algorithm>
#include <climits>

UnitIterator::UnitIterator(const QV_TextBox& box)
    : m_box(box)
{
}

void UnitIterator::reset(const UnitRange& range)
{
    m_range = range;
    m_line = std::max(range.beginLine, 0);
    m_done = false;
    settle();
}

void UnitIterator::settle()
{
    const auto& lines = m_box.lines();
    const int last = std::min(m_range.endLine, static_cast<int>(lines.size()) - 1);
    for (; m_line <= last; ++m_line) {
        const QV_TBLine& l = *lines[static_cast<std::size_t>(m_line)];
        const int count = static_cast<int>(l.glyphs.size());
        const int first = m_line == m_range.beginLine ? std::clamp(m_range.beginGlyph, 0, count) : 0;
        m_lineEnd = m_line == m_range.endLine ? std::clamp(m_range.endGlyph, 0, count) : count;
        if (first < m_lineEnd) {
            m_glyph = first;
            m_x = l.startX + l.widthUpTo(first);
            return;
        }
    }
    m_done = true;
}

void UnitIterator::next()
{
    if (m_done)
        return;
    // Taken before m_glyph moves, since glyph() reads it; the wider sum cannot overflow before it
    // is clamped to int.
    const long long x = static_cast<long long>(m_x) + glyph().getWidth();
    m_x = static_cast<int>(std::clamp<long long>(x, INT_MIN, INT_MAX));
    if (++m_glyph < m_lineEnd)
        return;
    ++m_line;
    settle();
}

const QV_TBLine& UnitIterator::line() const
{
    return *m_box.lines()[static_cast<std::size_t>(m_line)];
}

const QV_Glyph& UnitIterator::glyph() const
{
    return *line().glyphs[static_cast<std::size_t>(m_glyph)];
}

int UnitIterator::top() const
{
    return line().glyphTop(glyph());
}
