/*
 * Fills one line of a text box with glyphs and places them between the line's edges. Glyphs come
 * in through addGlyph or appendGlyph, take keeps the running width, height and ascent, align then
 * sets startX, and hitTest and draw walk the glyphs from there. Both walks read the glyphs'
 * current widths, so align has to run after the last glyph is in.
 */
#include "engine/scene/QV_TBLine.h"

#include "engine/graphics/text/GlyphHandle.h"
#include "engine/scene/QV_Glyph.h"
#include "engine/scene/QV_Paragraph.h"

#include <algorithm>
#include <climits>

namespace {

// Sums of widths and positions stay within the int range whatever the glyphs.
int add(int a, long long b)
{
    // The sum is formed in 64 bits before the clamp, so INT_MAX plus 1 stays INT_MAX instead of
    // overflowing.
    return static_cast<int>(std::clamp<long long>(a + b, INT_MIN, INT_MAX));
}

} // namespace

QV_TBLine::QV_TBLine(QV_Paragraph* paragraph_, int x_, int y_, int width_)
    : paragraph(paragraph_)
    , x(x_)
    , y(y_)
    , startX(x_)
    , width(width_)
{
}

void QV_TBLine::take(const QV_Glyph& glyph)
{
    usedWidth = add(usedWidth, glyph.getWidth());
    // Strictly greater, so among glyphs of equal height the first one sets the ascent.
    if (glyph.getHeight() > height) {
        height = glyph.getHeight();
        ascent = glyph.ascent();
    }
}

bool QV_TBLine::addGlyph(QV_Glyph* glyph)
{
    // A refused glyph leaves the line untouched, so the caller can offer it to another line.
    if (!glyphs.empty() && static_cast<long long>(glyph->getWidth()) + usedWidth > width && !glyph->isParagraphEnd())
        return false;
    glyphs.push_back(glyph);
    take(*glyph);
    return true;
}

void QV_TBLine::appendGlyph(QV_Glyph* glyph)
{
    glyphs.push_back(glyph);
    take(*glyph);
}

bool QV_TBLine::recompute()
{
    usedWidth = 0;
    height = 0;
    ascent = 0;
    for (const QV_Glyph* glyph : glyphs) {
        // Unlike in addGlyph, the first glyph has no exemption: one wider than the line gives
        // false with all three values at 0.
        if (static_cast<long long>(glyph->getWidth()) + usedWidth > width && !glyph->isParagraphEnd())
            return false;
        take(*glyph);
    }
    return true;
}

int QV_TBLine::widthUpTo(int count) const
{
    const int n = static_cast<int>(glyphs.size());
    if (n == 0)
        return 0;
    // Relies on usedWidth being current. With widths 10, 20 and a paragraph end of 5, counts -1, 3
    // and 2 all give 30, and 1 gives 10.
    if (count == -1 || count == n)
        return glyphs.back()->isParagraphEnd() ? add(usedWidth, -glyphs.back()->getWidth()) : usedWidth;
    if (count == n - 1)
        return add(usedWidth, -glyphs.back()->getWidth());
    int sum = 0;
    for (int i = 0; i < std::clamp(count, 0, n); ++i)
        sum = add(sum, glyphs[static_cast<std::size_t>(i)]->getWidth());
    return sum;
}

bool QV_TBLine::endsParagraph() const
{
    return !glyphs.empty() && glyphs.back()->isParagraphEnd();
}

void QV_TBLine::align(int mode)
{
    switch (mode) {
    case kAlignLeft:
        startX = x;
        break;
    case kAlignCenter:
        // With x 10, width 200 and 150 used, centre gives 35 and right gives 60; text wider than
        // the line starts left of x.
        startX = add(x, (static_cast<long long>(width) - widthUpTo(-1)) / 2);
        break;
    case kAlignRight:
        startX = add(x, static_cast<long long>(width) - widthUpTo(-1));
        break;
    case kAlignBoth:
        justify();
        break;
    default:
        break;
    }
}

void QV_TBLine::justify()
{
    if (endsParagraph())
        return;
    // Spaces after the last visible glyph keep their widths; the others
    // share what the visible glyphs leave of the width.
    bool trailing = true;
    int inner = 0;
    long long visible = 0;
    for (auto it = glyphs.rbegin(); it != glyphs.rend(); ++it) {
        if ((*it)->isSpace()) {
            if (!trailing)
                ++inner;
        } else {
            trailing = false;
            visible += (*it)->getWidth();
        }
    }
    if (inner == 0)
        return;
    // With width 100, 70 of visible glyphs and two inner spaces, each space gets 15; a remainder
    // of the division stays unfilled.
    const long long share = (width - visible) / inner;
    trailing = true;
    for (auto it = glyphs.rbegin(); it != glyphs.rend(); ++it) {
        if (!(*it)->isSpace())
            trailing = false;
        else if (!trailing)
            (*it)->setWidth(static_cast<int>(std::clamp<long long>(share, INT16_MIN, INT16_MAX)));
    }
    // The spaces changed width after take had counted them, so the sum is made again.
    usedWidth = 0;
    for (const QV_Glyph* glyph : glyphs)
        usedWidth = add(usedWidth, glyph->getWidth());
    startX = x;
}

QV_Glyph* QV_TBLine::hitTest(int px, int* index) const
{
    const int n = static_cast<int>(glyphs.size());
    if (n == 0) {
        *index = -1;
        return nullptr;
    }
    *index = 0;
    if (px < startX)
        return glyphs.front();
    long long left = startX;
    for (int i = 0; i < n; ++i) {
        QV_Glyph* glyph = glyphs[static_cast<std::size_t>(i)];
        *index = i;
        if (glyph->isParagraphEnd())
            return glyph;
        const long long right = left + glyph->getWidth();
        const long long middle = left + (right - left) / 2;
        // The left half picks the glyph, the right half the next one: over 10 to 20, 15 stays and
        // 16 moves on.
        if (px >= left && px <= middle)
            return glyph;
        if (px > middle && px <= right) {
            if (i + 1 == n)
                return glyph;
            *index = i + 1;
            return glyphs[static_cast<std::size_t>(i + 1)];
        }
        left = right;
    }
    *index = n - 1;
    return glyphs.back();
}

int QV_TBLine::countWords(int first, int last) const
{
    const int n = static_cast<int>(glyphs.size());
    if (last == -1 || last >= n)
        last = n - 1;
    first = std::max(first, 0);
    if (first > last)
        return 0;
    int words = 0;
    // Counts single spaces, not runs of them: "ab cd" gives 2, but with two spaces between it
    // gives 3.
    for (int i = first; i <= last; ++i)
        if (glyphs[static_cast<std::size_t>(i)]->isSpace())
            ++words;
    if (!glyphs[static_cast<std::size_t>(last)]->isSpace())
        ++words;
    return words;
}

int QV_TBLine::glyphTop(const QV_Glyph& glyph) const
{
    return add(add(y, ascent), -glyph.getHeight());
}

void QV_TBLine::draw(RenderInterface* renderInterface, std::uint32_t timeMs) const
{
    // The same walk as in hitTest, justified spaces included, so positions agree with what is
    // drawn.
    int left = startX;
    for (const QV_Glyph* glyph : glyphs) {
        glyph->handle()->draw(renderInterface, left, glyphTop(*glyph), timeMs);
        left = add(left, glyph->getWidth());
    }
}
