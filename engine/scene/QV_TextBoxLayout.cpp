#include "engine/scene/QV_TextBox.h"

#include "engine/graphics/render/RenderInterface.h"
#include "engine/graphics/text/GlyphHandle.h"
#include "engine/scene/DrawingLock.h"
#include "engine/scene/QV_Glyph.h"
#include "engine/scene/QV_Paragraph.h"
#include "engine/scene/QV_TBLine.h"
#include "engine/scene/TextCaret.h"
#include "platform/base/MessageBox.h"

#include <algorithm>
#include <climits>

namespace {

int toInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

} // namespace

// Where layout found the caret and anchor glyphs, and whether every glyph fitted.
struct QV_TextBox::LayoutMarks {
    const QV_Glyph* caret = nullptr;
    const QV_Glyph* anchor = nullptr; // null without a selection
    int caretLine = -1;
    int caretColumn = -1;
    int anchorLine = -1;
    int anchorColumn = -1;
    bool fits = true;

    void found(const QV_Glyph* glyph, int line, int column)
    {
        if (glyph == caret) {
            caretLine = line;
            caretColumn = column;
        }
        if (glyph == anchor) {
            anchorLine = line;
            anchorColumn = column;
        }
    }
    // The glyphs from column from on of line moved to the start of the next line.
    void moved(int line, int from)
    {
        if (caretLine == line && caretColumn >= from) {
            caretLine = line + 1;
            caretColumn -= from;
        }
        if (anchorLine == line && anchorColumn >= from) {
            anchorLine = line + 1;
            anchorColumn -= from;
        }
    }
};

namespace {

// Moves the word that the line ends with to next: the glyphs after its last
// space. A line without a space keeps its glyphs, so a word longer than the
// line breaks at the glyph that does not fit. Returns the first moved column.
int moveLastWord(QV_TBLine& full, QV_TBLine& next)
{
    std::size_t from = full.glyphs.size();
    while (from > 0 && !full.glyphs[from - 1]->isSpace())
        --from;
    if (from == 0)
        return static_cast<int>(full.glyphs.size());
    for (std::size_t i = from; i < full.glyphs.size(); ++i)
        next.appendGlyph(full.glyphs[i]);
    full.glyphs.resize(from);
    full.recompute();
    return static_cast<int>(from);
}

} // namespace

bool QV_TextBox::layout()
{
    LayoutMarks marks;
    {
        auto drawing = lockDrawing(*this);
        clearLines();
        if (m_caret) {
            marks.caret = m_caret->caretGlyph();
            marks.anchor = m_caret->hasSelection() ? m_caret->anchorGlyph() : nullptr;
        }
        long long y = 0;
        const int boxWidth = getWidth();
        for (Component* paragraph : *this)
            layoutParagraph(static_cast<QV_Paragraph&>(*paragraph), boxWidth, y, marks);
        if (m_caret)
            m_caret->placeAfterLayout(marks.caretLine, marks.caretColumn, marks.anchorLine, marks.anchorColumn);
        // Laid out as far as it goes: the message comes once per change, not
        // with every repaint.
        setNeedsLayout(false);
        m_effectsChanged = true;
    }
    if (!marks.fits)
        reportTooSmall();
    return marks.fits;
}

void QV_TextBox::layoutParagraph(QV_Paragraph& paragraph, int boxWidth, long long& y, LayoutMarks& marks)
{
    const long long left = paragraph.leftMargin;
    const long long right = paragraph.rightMargin;
    const long long indent = paragraph.firstLineIndent;
    const long long spacing = paragraph.lineSpacing;
    m_lines.push_back(std::make_unique<QV_TBLine>(&paragraph, toInt(left + indent), toInt(y),
        toInt(boxWidth - left - right - indent)));
    QV_TBLine* line = m_lines.back().get();
    // The next line of the paragraph; with moveWord the full one's last word goes with it.
    auto nextLine = [&](bool moveWord) {
        auto next = std::make_unique<QV_TBLine>(&paragraph, toInt(left), 0, toInt(boxWidth - left - right));
        if (moveWord)
            marks.moved(static_cast<int>(m_lines.size()) - 1, moveLastWord(*line, *next));
        line->align(paragraph.alignment);
        y += line->height + spacing;
        next->y = toInt(y);
        m_lines.push_back(std::move(next));
        line = m_lines.back().get();
    };
    for (Component* child : paragraph) {
        auto* glyph = static_cast<QV_Glyph*>(child);
        glyph->resetWidth();
        if (!line->addGlyph(glyph)) {
            nextLine(true);
            if (!line->addGlyph(glyph)) {
                // No room beside the wrapped word: a line of its own takes it.
                marks.fits = false;
                nextLine(false);
                line->appendGlyph(glyph);
            }
        }
        marks.found(glyph, static_cast<int>(m_lines.size()) - 1, static_cast<int>(line->glyphs.size()) - 1);
    }
    y += spacing + line->height;
    line->align(paragraph.alignment);
}

bool QV_TextBox::layoutIfNeeded()
{
    return needsLayout() ? layout() : true;
}

void QV_TextBox::reportTooSmall() const
{
    // Never from a playback thread, and not while an album is read.
    if (m_reading || std::this_thread::get_id() != m_thread)
        return;
    MessageBoxA(nullptr, "Text Box width is too small!", "AAA", MB_OK);
}

void QV_TextBox::clearLines()
{
    m_lines.clear();
}

bool QV_TextBox::findGlyphPosition(const QV_Glyph* glyph, GlyphPosition* position) const
{
    for (std::size_t l = 0; l < m_lines.size(); ++l) {
        const QV_TBLine& line = *m_lines[l];
        const auto at = std::find(line.glyphs.begin(), line.glyphs.end(), glyph);
        if (at == line.glyphs.end())
            continue;
        const int column = static_cast<int>(at - line.glyphs.begin());
        *position = { line.startX + line.widthUpTo(column), line.y, line.height, static_cast<int>(l), column };
        return true;
    }
    return false;
}

bool QV_TextBox::hitTestPoint(int x, int y, int firstLine, int* lineIndex, QV_TBLine** line, QV_Glyph** glyph,
    int* glyphIndex) const
{
    for (std::size_t l = static_cast<std::size_t>(std::max(firstLine, 0)); l < m_lines.size(); ++l) {
        QV_TBLine& candidate = *m_lines[l];
        if (y < candidate.y || static_cast<long long>(y) >= static_cast<long long>(candidate.y) + candidate.height)
            continue;
        *lineIndex = static_cast<int>(l);
        *line = &candidate;
        *glyph = candidate.hitTest(x, glyphIndex);
        return *glyph != nullptr;
    }
    return false;
}

void QV_TextBox::drawGlyphs(RenderInterface* renderInterface, std::uint32_t ms)
{
    if (!renderInterface)
        return;
    auto drawing = lockDrawing(*this);
    layoutIfNeeded();
    prepareBlocks();
    // The animation block draws every glyph of its range, the whole text.
    if (m_motionBlock)
        return;
    if (!m_charEffectBlock) {
        for (const auto& line : m_lines)
            line->draw(renderInterface, ms);
        return;
    }
    for (const auto& line : m_lines) {
        int x = line->startX;
        for (const QV_Glyph* glyph : line->glyphs) {
            drawGlyph(renderInterface, *glyph, x, line->glyphTop(*glyph), ms);
            x = toInt(static_cast<long long>(x) + glyph->getWidth());
        }
    }
    // The stages of the last glyph are no other item's.
    renderInterface->context.setStageCount(0);
}

void QV_TextBox::drawGlyph(RenderInterface* renderInterface, const QV_Glyph& glyph, int x, int y, std::uint32_t ms)
{
    if (!renderInterface)
        return;
    if (m_charEffectBlock)
        m_charEffectBlock->applyToGlyph(renderInterface, ms, glyph);
    if (const GlyphHandle* handle = glyph.handle())
        handle->draw(renderInterface, x, y, ms);
}

void QV_TextBox::fillUnitRange(UnitRange* range) const
{
    *range = {};
    if (m_lines.empty())
        return;
    range->endLine = static_cast<int>(m_lines.size()) - 1;
    range->endGlyph = static_cast<int>(m_lines.back()->glyphs.size());
}
