/*
 * Keeps both ends of a text box's selection as glyph and paragraph pointers, with the line, column
 * and position each has in the laid-out lines. The pointers decide what is selected; the numbers
 * serve drawing and line moves and go stale when the content changes. A move runs through moveBy,
 * which locks, lays out, lets a step choose the new place, then redraws the caret and collapses
 * the selection unless it is kept. The caret is drawn by inversion, so the drawn position is held
 * apart from the caret's and changes only once the old rectangle is erased or repainted.
 */
#include "engine/scene/TextCaret.h"

#include "engine/graphics/raster/Rasterizer.h"
#include "engine/graphics/render/RenderInterface.h"
#include "engine/graphics/text/CharStyle.h"
#include "engine/scene/DrawingLock.h"
#include "engine/scene/QV_Glyph.h"
#include "engine/scene/QV_Paragraph.h"
#include "engine/scene/QV_TBLine.h"
#include "engine/scene/QV_TextBox.h"
#include "engine/scene/Visitor.h"

#include <iterator>

namespace {

// Whether a comes before b in the list, or is b.
bool notAfter(const Component& list, const Component* a, const Component* b)
{
    // One walk settles the order: whichever of the two turns up first decides. Testing a before b
    // makes equal arguments answer true, so a caller that wants strict order must rule out
    // equality itself.
    for (const Component* c : list) {
        if (c == a)
            return true;
        if (c == b)
            return false;
    }
    return false;
}

} // namespace

// Both ends stay null until reset or placeAt is called, which is why the moves and edits test
// m_caretParagraph first.
TextCaret::TextCaret(QV_TextBox& box, QV_TextManager& manager)
    : m_box(box)
    , m_style(std::make_unique<CharStyle>(&manager))
{
}

// Defined here because the header only forward-declares CharStyle, and unique_ptr needs the
// complete type to delete it.
TextCaret::~TextCaret() = default;

// --- State -------------------------------------------------------------------

void TextCaret::reset()
{
    QV_Paragraph* first = m_box.firstParagraph();
    // placeAt collapses, copying the old line and column into the anchor, so the zeroing has to
    // come after it. A box without paragraphs leaves both ends null.
    placeAt(first, first ? first->firstGlyph() : nullptr);
    m_caretLine = m_caretColumn = m_anchorLine = m_anchorColumn = 0;
    m_anchorX = m_anchorY = 0;
}

void TextCaret::placeAt(QV_Paragraph* paragraph, QV_Glyph* glyph)
{
    m_caretParagraph = paragraph;
    m_caretGlyph = glyph;
    collapse();
}

// Does not move the drawn rectangle: setCaret may resize it at its old position, and syncDrawn has
// to follow for it to appear at the new one.
void TextCaret::extendTo(QV_Paragraph* paragraph, QV_Glyph* glyph, int lineIndex, int column, int x, int y)
{
    m_caretParagraph = paragraph;
    m_caretGlyph = glyph;
    setCaret(lineIndex, column, x, y);
}

void TextCaret::collapse()
{
    m_anchorParagraph = m_caretParagraph;
    m_anchorGlyph = m_caretGlyph;
    m_anchorLine = m_caretLine;
    m_anchorColumn = m_caretColumn;
    m_anchorX = m_caretX;
    m_anchorY = m_caretY;
}

void TextCaret::selectAll()
{
    m_box.layoutIfNeeded();
    const auto& lines = m_box.lines();
    QV_Paragraph* first = m_box.firstParagraph();
    QV_Paragraph* last = m_box.lastParagraph();
    if (!first || lines.empty())
        return;
    m_anchorParagraph = first;
    m_anchorGlyph = first->firstGlyph();
    m_anchorLine = m_anchorColumn = 0;
    m_anchorX = lines.front()->startX;
    m_anchorY = lines.front()->y;
    m_caretParagraph = last;
    m_caretGlyph = last->lastGlyph();
    const QV_TBLine& end = *lines.back();
    // The last glyph's own index, not the count: with 6 glyphs on the last line the column is 5,
    // so the caret stands before the end glyph, which stays outside the selection.
    const int column = static_cast<int>(end.glyphs.size()) - 1;
    setCaret(static_cast<int>(lines.size()) - 1, column, end.startX + end.widthUpTo(column), end.y);
    syncDrawn(true, true);
}

bool TextCaret::isBeforeAnchor() const
{
    // Within one paragraph equal glyphs mean no selection, which notAfter alone would report as
    // true. Between different paragraphs equality cannot occur, so their order in the box is
    // enough.
    if (m_caretParagraph == m_anchorParagraph)
        return m_caretGlyph != m_anchorGlyph && notAfter(*m_caretParagraph, m_caretGlyph, m_anchorGlyph);
    return notAfter(m_box, m_caretParagraph, m_anchorParagraph);
}

bool TextCaret::atParagraphEnd() const
{
    return m_caretParagraph && m_caretGlyph == m_caretParagraph->lastGlyph();
}

bool TextCaret::atParagraphStart() const
{
    return m_caretParagraph && m_caretGlyph == m_caretParagraph->firstGlyph();
}

bool TextCaret::inFirstParagraph() const
{
    return m_caretParagraph == m_box.firstParagraph();
}

bool TextCaret::inLastParagraph() const
{
    return m_caretParagraph == m_box.lastParagraph();
}

bool TextCaret::getCaretGlyph(QV_Paragraph** paragraph, QV_Glyph** glyph) const
{
    if (!m_caretParagraph)
        return false;
    if (!atParagraphStart()) {
        *paragraph = m_caretParagraph;
        *glyph = static_cast<QV_Glyph*>(*std::prev(m_caretParagraph->findChild(m_caretGlyph)));
    } else if (QV_Paragraph* previous = previousParagraph(m_caretParagraph)) {
        *paragraph = previous;
        *glyph = previous->lastGlyph();
    } else {
        *paragraph = m_caretParagraph;
        *glyph = m_caretGlyph;
    }
    return true;
}

QV_Paragraph* TextCaret::previousParagraph(QV_Paragraph* paragraph) const
{
    ChildIterator it = m_box.findChild(paragraph);
    // The begin test keeps std::prev from stepping before the list; the end test covers a
    // paragraph that is not found in the box.
    return it == m_box.begin() || it == m_box.end() ? nullptr : static_cast<QV_Paragraph*>(*std::prev(it));
}

QV_Paragraph* TextCaret::nextParagraph(QV_Paragraph* paragraph) const
{
    ChildIterator it = m_box.findChild(paragraph);
    if (it == m_box.end() || ++it == m_box.end())
        return nullptr;
    return static_cast<QV_Paragraph*>(*it);
}

TextCaret::Place TextCaret::selectionStart() const
{
    return isBeforeAnchor() ? Place { m_caretParagraph, m_caretGlyph } : Place { m_anchorParagraph, m_anchorGlyph };
}

TextCaret::Place TextCaret::selectionEnd() const
{
    return isBeforeAnchor() ? Place { m_anchorParagraph, m_anchorGlyph } : Place { m_caretParagraph, m_caretGlyph };
}

// --- Drawing ------------------------------------------------------------------

void TextCaret::toggle()
{
    // The matrix is shared with the drawing threads: it is pushed under their section.
    auto drawing = lockDrawing(m_box);
    // Nested use is normal: moveBy already holds this section when moved() gets here, so
    // lockDrawing must allow the same thread to enter twice. Without a render interface nothing is
    // drawn and no matrix is left to pop.
    if (RenderInterfaceEx* renderInterface = m_box.pushTransform()) {
        renderInterface->drawNow(m_drawnX, m_drawnY, m_width, m_height, 0);
        renderInterface->popMatrix();
    }
}

void TextCaret::show()
{
    // Toggling only when the flag changes keeps inversions paired; a second show() would otherwise
    // erase the caret while m_visible still said true.
    if (!m_visible)
        toggle();
    m_visible = true;
}

void TextCaret::hide()
{
    if (m_visible)
        toggle();
    m_visible = false;
}

void TextCaret::setSize(int width, int height)
{
    // Inversion erases only the very rectangle that was drawn, so the old size must still be set
    // at this point. Going from height 12 to 20, the first toggle clears 12 rows and the last one
    // draws 20.
    if (m_visible)
        toggle();
    if (width != -1)
        m_width = width;
    if (height != -1)
        m_height = height;
    if (m_visible)
        toggle();
}

// The drawn position may change only between the two toggles, or the first would invert a new spot
// and leave the old caret standing. A caller passes false for a half that the window does not
// need.
void TextCaret::syncDrawn(bool erase, bool redraw)
{
    if (m_visible && erase)
        toggle();
    m_drawnX = m_caretX;
    m_drawnY = m_caretY;
    if (m_visible && redraw)
        toggle();
}

void TextCaret::draw(RenderInterface* renderInterface) const
{
    if (m_visible && m_width != 0 && m_height != 0 && renderInterface && renderInterface->rasterizer)
        renderInterface->rasterizer->drawXorRect(m_drawnX, m_drawnY, m_width, m_height, 0);
}

void TextCaret::setCaret(int lineIndex, int column, int x, int y)
{
    m_caretLine = lineIndex;
    m_caretColumn = column;
    m_caretX = x;
    m_caretY = y;
    // Only the height follows the line. This resizes the visible caret at its old drawn position,
    // so the syncDrawn that comes later erases it with the new height, which is what is then on
    // the window. An index outside the lines keeps the old height.
    if (const QV_TBLine* l = line(lineIndex))
        setSize(-1, l->height);
}

const QV_TBLine* TextCaret::line(int index) const
{
    const auto& lines = m_box.lines();
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size())
        return nullptr;
    return lines[static_cast<std::size_t>(index)].get();
}

// Sets height and drawn position directly, without toggling, so nothing is inverted on the window
// here. A missing line or a negative column leaves that end's old numbers; without a selection the
// anchor copies the caret and its own arguments are ignored.
void TextCaret::placeAfterLayout(int caretLine, int caretColumn, int anchorLine, int anchorColumn)
{
    if (const QV_TBLine* l = line(caretLine); l && caretColumn >= 0) {
        m_caretLine = caretLine;
        m_caretColumn = caretColumn;
        m_caretX = l->startX + l->widthUpTo(caretColumn);
        m_caretY = l->y;
        m_height = l->height;
    }
    if (!hasSelection()) {
        m_anchorLine = m_caretLine;
        m_anchorColumn = m_caretColumn;
        m_anchorX = m_caretX;
        m_anchorY = m_caretY;
    } else if (const QV_TBLine* a = line(anchorLine); a && anchorColumn >= 0) {
        m_anchorLine = anchorLine;
        m_anchorColumn = anchorColumn;
        m_anchorX = a->startX + a->widthUpTo(anchorColumn);
        m_anchorY = a->y;
    }
    m_drawnX = m_caretX;
    m_drawnY = m_caretY;
}

// --- Moves ----------------------------------------------------------------------

void TextCaret::placeFromGlyph()
{
    // Searches by pointer through all lines, so the cost grows with the text. The first glyph of a
    // wrapped line is found there at column 0, never at the end of the line above. If no line
    // holds the glyph, the old numbers stay.
    const auto& lines = m_box.lines();
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const QV_TBLine& candidate = *lines[l];
        for (std::size_t c = 0; c < candidate.glyphs.size(); ++c)
            if (candidate.glyphs[c] == m_caretGlyph) {
                const int column = static_cast<int>(c);
                setCaret(static_cast<int>(l), column, candidate.startX + candidate.widthUpTo(column), candidate.y);
                return;
            }
    }
}

void TextCaret::placeFromLine(int lineIndex, int column)
{
    const QV_TBLine* l = line(lineIndex);
    if (!l || l->glyphs.empty())
        return;
    const QV_TBLine* next = line(lineIndex + 1);
    if (column >= 0 && static_cast<std::size_t>(column) < l->glyphs.size()) {
        m_caretParagraph = l->paragraph;
        m_caretGlyph = l->glyphs[static_cast<std::size_t>(column)];
    } else if (next && !next->glyphs.empty()) {
        m_caretParagraph = next->paragraph;
        m_caretGlyph = next->glyphs.front();
    } else {
        m_caretParagraph = l->paragraph;
        m_caretGlyph = l->glyphs.back();
    }
    setCaret(lineIndex, column, l->startX + l->widthUpTo(column), l->y);
}

void TextCaret::moved(bool keepSelection)
{
    syncDrawn(true, true);
    if (!keepSelection)
        collapse();
}

template<typename Step>
void TextCaret::moveBy(bool keepSelection, Step step)
{
    // The steps dereference the caret paragraph without a test of their own, so this check guards
    // them all. Layout comes before the step because the steps read line numbers and positions.
    if (!m_caretParagraph)
        return;
    auto drawing = lockDrawing(m_box);
    m_box.layoutIfNeeded();
    step();
    moved(keepSelection);
}

void TextCaret::goTo(Place place)
{
    // At the ends of the text the place found is the caret's own, so line and column stay as they
    // are. moved() still runs afterwards, so such a move can still collapse a selection.
    if (place.glyph == m_caretGlyph)
        return;
    m_caretParagraph = place.paragraph;
    m_caretGlyph = place.glyph;
    placeFromGlyph();
}

void TextCaret::moveLeft(int unit, bool keepSelection)
{
    moveBy(keepSelection, [&] { goTo(unit == 1 ? wordLeft() : glyphLeft()); });
}

void TextCaret::moveRight(int unit, bool keepSelection)
{
    moveBy(keepSelection, [&] { goTo(unit == 1 ? wordRight() : glyphRight()); });
}

TextCaret::Place TextCaret::glyphLeft() const
{
    if (!atParagraphStart())
        return { m_caretParagraph, static_cast<QV_Glyph*>(*std::prev(m_caretParagraph->findChild(m_caretGlyph))) };
    if (QV_Paragraph* previous = previousParagraph(m_caretParagraph))
        return { previous, previous->lastGlyph() };
    return { m_caretParagraph, m_caretGlyph };
}

TextCaret::Place TextCaret::glyphRight() const
{
    if (!atParagraphEnd())
        return { m_caretParagraph, static_cast<QV_Glyph*>(*std::next(m_caretParagraph->findChild(m_caretGlyph))) };
    if (QV_Paragraph* next = nextParagraph(m_caretParagraph))
        return { next, next->firstGlyph() };
    return { m_caretParagraph, m_caretGlyph };
}

TextCaret::Place TextCaret::wordRight() const
{
    // From a paragraph end to the next paragraph, as a glyph move goes.
    if (atParagraphEnd())
        return glyphRight();
    // The rest of the word, then the spaces after it; a paragraph end stops both.
    ChildIterator it = m_caretParagraph->findChild(m_caretGlyph);
    auto glyph = [&] { return static_cast<QV_Glyph*>(*it); };
    // Neither loop tests for the end of the list; they rely on the paragraph closing with a
    // paragraph-end glyph. In "ab  cd" with the caret before a, the first loop stops at the first
    // space and the second at c.
    while (!glyph()->isParagraphEnd() && !glyph()->isSpace())
        ++it;
    while (!glyph()->isParagraphEnd() && glyph()->isSpace())
        ++it;
    return { m_caretParagraph, glyph() };
}

TextCaret::Place TextCaret::wordLeft() const
{
    if (atParagraphStart())
        return glyphLeft();
    // The spaces before the caret, then the word before them, up to the paragraph's start.
    ChildIterator it = m_caretParagraph->findChild(m_caretGlyph);
    const ChildIterator first = m_caretParagraph->begin();
    auto before = [&] { return static_cast<QV_Glyph*>(*std::prev(it)); };
    // Looks at the glyph left of the position, so the walk ends on the first glyph of a word. In
    // "ab  cd" with the caret before c, it passes both spaces, then b and a, and stops before a.
    while (it != first && before()->isSpace())
        --it;
    while (it != first && !before()->isSpace())
        --it;
    return { m_caretParagraph, static_cast<QV_Glyph*>(*it) };
}

void TextCaret::moveLine(int delta, bool keepSelection)
{
    moveBy(keepSelection, [&] {
        // Above the first or below the last line there is no target, and the caret stays.
        // placeFromLine replaces m_caretX with the new column's position, so a run of moves
        // follows the last column reached rather than the x it began with.
        if (const QV_TBLine* target = line(m_caretLine + delta)) {
            int index = 0;
            target->hitTest(m_caretX, &index);
            placeFromLine(m_caretLine + delta, index);
        }
    });
}

void TextCaret::moveUp(bool keepSelection)
{
    moveLine(-1, keepSelection);
}

void TextCaret::moveDown(bool keepSelection)
{
    moveLine(1, keepSelection);
}

void TextCaret::moveHome(bool keepSelection)
{
    moveBy(keepSelection, [&] { placeFromLine(m_caretLine, 0); });
}

void TextCaret::moveEnd(bool keepSelection)
{
    moveBy(keepSelection, [&] {
        if (const QV_TBLine* l = line(m_caretLine)) {
            const int count = static_cast<int>(l->glyphs.size());
            // A line that ends its paragraph puts the caret before the end glyph, say column 4 of
            // 5 glyphs. A wrapped line uses column 5, which placeFromLine turns into the next
            // line's first glyph while the caret stays on this line.
            placeFromLine(m_caretLine, l->endsParagraph() ? count - 1 : count);
        }
    });
}

// --- Visiting the selection ---------------------------------------------------------

void TextCaret::applyToSelectedGlyphs(Visitor& visitor)
{
    if (!hasSelection())
        return;
    const Place start = selectionStart();
    const Place end = selectionEnd();
    for (ChildIterator p = m_box.findChild(start.paragraph); p != m_box.end(); ++p) {
        auto* paragraph = static_cast<QV_Paragraph*>(*p);
        ChildIterator glyph = paragraph == start.paragraph ? paragraph->findChild(start.glyph) : paragraph->begin();
        const ChildIterator stop = paragraph == end.paragraph ? paragraph->findChild(end.glyph) : paragraph->end();
        // An empty range skips the paragraph itself as well. When a selection ends on the first
        // glyph of the second paragraph, the first paragraph and its glyphs are visited, its end
        // glyph included, and the second not at all.
        if (glyph != stop) {
            paragraph->accept(visitor);
            for (; glyph != stop; ++glyph)
                (*glyph)->accept(visitor);
        }
        if (paragraph == end.paragraph)
            break;
    }
}

void TextCaret::applyToSelectedParagraphs(Visitor& visitor)
{
    if (!m_caretParagraph)
        return;
    // Needs no selection: both ends then lie in the caret's paragraph, and that one is visited.
    // Unlike the glyph visit, the last paragraph counts even when the selection stops at its first
    // glyph.
    const Place start = selectionStart();
    const Place end = selectionEnd();
    for (ChildIterator p = m_box.findChild(start.paragraph); p != m_box.end(); ++p) {
        (*p)->accept(visitor);
        if (*p == end.paragraph)
            break;
    }
}
