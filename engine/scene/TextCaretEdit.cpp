/*
 * Changes the text of a box at the caret. The public edits take the drawing lock, rearrange glyphs
 * and paragraphs through helpers that do no layout, and finish with edited(), so an edit of many
 * steps is laid out once. The paragraphs hold raw pointers that they own: a glyph moved between
 * paragraphs is erased from the old one with Disposal::keep, and a removed one with
 * Disposal::destroy. The caret must be moved off a glyph before or right after it is destroyed.
 */
#include "engine/scene/TextCaret.h"

#include "engine/graphics/text/CharStyle.h"
#include "engine/scene/DrawingLock.h"
#include "engine/scene/QV_Glyph.h"
#include "engine/scene/QV_Paragraph.h"
#include "engine/scene/QV_TextBox.h"
#include "platform/base/Cp949.h"

#include <iterator>
#include <string>

namespace {

// Inserts the glyph, which the paragraph then owns, before position.
ChildIterator insertOwned(QV_Paragraph& paragraph, ChildIterator position, std::unique_ptr<QV_Glyph> glyph)
{
    // Released only after the insertion, so the glyph is still freed if insertChild throws.
    ChildIterator at = paragraph.insertChild(position, glyph.get());
    glyph.release();
    return at;
}

} // namespace

// Comes last in an edit, since the caret's line and column numbers still describe the old text
// until this layout.
void TextCaret::edited()
{
    m_box.setNeedsLayout(true);
    m_box.layout();
    m_box.setModified(true);
}

void TextCaret::insertText(const char* text, const CharStyle* style)
{
    // An empty string is still an edit when something is selected: it deletes the selection.
    if (!text || !m_caretParagraph || (!*text && !hasSelection()))
        return;
    auto drawing = lockDrawing(m_box);
    if (hasSelection())
        removeSelection();
    const CharStyle& s = style ? *style : *m_style;
    const std::u16string units = cp949ToUtf16(text);
    // Counted after the selection is gone, so its glyphs make room for the new ones. A CR LF uses
    // one place, for the end glyph it adds: "a", CR LF, "b" takes three.
    int room = QV_TextBox::kMaxGlyphs - m_box.glyphCount();
    ChildIterator at = m_caretParagraph->findChild(m_caretGlyph);
    for (std::size_t i = 0; i < units.size() && room > 0; ++i, --room) {
        if (units[i] == u'\r' && i + 1 < units.size() && units[i + 1] == u'\n') {
            splitParagraph(std::make_unique<QV_Paragraph>(&m_box, m_caretParagraph->alignment),
                std::make_unique<QV_Glyph>(QV_Glyph::kParagraphEnd, s));
            // The split moved the caret glyph to the front of the new paragraph, so the old
            // position no longer serves. Between splits at stays on the caret glyph, and inserting
            // before it keeps the text in order.
            at = m_caretParagraph->begin();
            ++i;
            continue;
        }
        insertOwned(*m_caretParagraph, at, std::make_unique<QV_Glyph>(units[i], s));
    }
    collapse();
    edited();
}

void TextCaret::insertGlyph(std::unique_ptr<QV_Glyph> glyph, bool advance)
{
    if (!glyph || !m_caretParagraph)
        return;
    auto drawing = lockDrawing(m_box);
    if (hasSelection())
        removeSelection();
    QV_Glyph* inserted = glyph.get();
    insertOwned(*m_caretParagraph, m_caretParagraph->findChild(m_caretGlyph), std::move(glyph));
    if (!advance)
        m_caretGlyph = inserted;
    collapse();
    edited();
}

void TextCaret::overwriteGlyph(std::unique_ptr<QV_Glyph> glyph, bool advance)
{
    if (!m_caretParagraph)
        return;
    auto drawing = lockDrawing(m_box);
    if (hasSelection())
        removeSelection();
    if (glyph) {
        ChildIterator at = m_caretParagraph->findChild(m_caretGlyph);
        QV_Glyph* placed = glyph.get();
        // A paragraph must keep its end glyph, so there the new glyph goes in front instead of
        // replacing it. In the other case the old glyph is destroyed, and m_caretGlyph is invalid
        // until it is set below.
        if (m_caretGlyph->isParagraphEnd()) {
            insertOwned(*m_caretParagraph, at, std::move(glyph));
        } else {
            m_caretParagraph->replaceChild(at, placed, Disposal::destroy);
            glyph.release();
        }
        m_caretGlyph = placed;
    }
    if (advance && !m_caretGlyph->isParagraphEnd())
        m_caretGlyph = static_cast<QV_Glyph*>(*std::next(m_caretParagraph->findChild(m_caretGlyph)));
    collapse();
    edited();
}

void TextCaret::insertParagraph(std::unique_ptr<QV_Paragraph> paragraph, std::unique_ptr<QV_Glyph> endGlyph)
{
    if (!paragraph || !endGlyph || !m_caretParagraph)
        return;
    auto drawing = lockDrawing(m_box);
    splitParagraph(std::move(paragraph), std::move(endGlyph));
    collapse();
    edited();
}

// The old end glyph travels with the tail, and endGlyph closes what remains: "ab|cd" becomes "ab"
// with endGlyph and "cd" with the former end. With the caret on the end glyph, the new paragraph
// receives just that glyph.
void TextCaret::splitParagraph(std::unique_ptr<QV_Paragraph> paragraph, std::unique_ptr<QV_Glyph> endGlyph)
{
    QV_Paragraph* fresh = paragraph.get();
    m_box.insertChild(std::next(m_box.findChild(m_caretParagraph)), fresh);
    paragraph.release();
    // The pointers move, so the glyphs keep their owner's deletion.
    const ChildIterator from = m_caretParagraph->findChild(m_caretGlyph);
    fresh->insertChildren(fresh->end(), from, m_caretParagraph->end());
    m_caretParagraph->eraseChildren(from, m_caretParagraph->end(), Disposal::keep);
    insertOwned(*m_caretParagraph, m_caretParagraph->end(), std::move(endGlyph));
    m_caretParagraph = fresh;
    m_caretGlyph = fresh->firstGlyph();
}

void TextCaret::deleteForward()
{
    if (!m_caretParagraph)
        return;
    auto drawing = lockDrawing(m_box);
    if (hasSelection()) {
        removeSelection();
    } else if (atParagraphEnd()) {
        // Leaves without edited(), so the box is neither laid out nor marked modified.
        if (inLastParagraph())
            return;
        joinNext();
    } else {
        const ChildIterator at = m_caretParagraph->findChild(m_caretGlyph);
        // Taken before the erase destroys the caret's glyph. A next glyph exists because the caret
        // is not on the paragraph end.
        m_caretGlyph = static_cast<QV_Glyph*>(*std::next(at));
        m_caretParagraph->eraseChild(at, Disposal::destroy);
    }
    collapse();
    edited();
}

// Expects the caret on its paragraph's end glyph and a paragraph after it. Joining "ab" and "cd"
// drops the first end glyph, moves c, d and the second end glyph over, and leaves the caret before
// c.
void TextCaret::joinNext()
{
    QV_Paragraph* next = nextParagraph(m_caretParagraph);
    if (next->childCount() > 1) {
        m_caretParagraph->eraseChild(m_caretParagraph->findChild(m_caretGlyph), Disposal::destroy);
        m_caretGlyph = next->firstGlyph();
        m_caretParagraph->insertChildren(m_caretParagraph->end(), next->begin(), next->end());
        next->eraseChildren(next->begin(), next->end(), Disposal::keep);
    }
    // An empty next paragraph goes with its end glyph.
    m_box.eraseChild(m_box.findChild(next), Disposal::destroy);
}

void TextCaret::deleteSelection()
{
    if (!m_caretParagraph || !hasSelection())
        return;
    auto drawing = lockDrawing(m_box);
    removeSelection();
    edited();
}

void TextCaret::removeSelection()
{
    const Place start = selectionStart();
    const Place end = selectionEnd();
    // The glyph at the later end survives and becomes the caret's. Across paragraphs the first one
    // takes over the rest of the last: with "ab", "x", "cd" selected from b up to d, "ad" remains.
    QV_Paragraph& first = *start.paragraph;
    if (start.paragraph == end.paragraph) {
        first.eraseChildren(first.findChild(start.glyph), first.findChild(end.glyph), Disposal::destroy);
    } else {
        QV_Paragraph& last = *end.paragraph;
        first.eraseChildren(first.findChild(start.glyph), first.end(), Disposal::destroy);
        ChildIterator between = std::next(m_box.findChild(&first));
        // Has no test for the end of the list; it relies on the selection's ends being in text
        // order, so that last is sure to follow first.
        while (*between != &last)
            between = m_box.eraseChild(between, Disposal::destroy);
        last.eraseChildren(last.begin(), last.findChild(end.glyph), Disposal::destroy);
        first.insertChildren(first.end(), last.begin(), last.end());
        // Empties the last paragraph without deleting its glyphs, which the first now owns, before
        // the paragraph itself is destroyed.
        last.eraseChildren(last.begin(), last.end(), Disposal::keep);
        m_box.eraseChild(m_box.findChild(&last), Disposal::destroy);
    }
    m_caretParagraph = start.paragraph;
    m_caretGlyph = end.glyph;
    collapse();
}
