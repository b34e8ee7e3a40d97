#pragma once

// The caret model of one text box: where the caret and the other end of the
// selection stand (before a glyph of a paragraph), their lines and columns
// after layout, the caret's rectangle on screen, and the style that the next
// typed character takes. Every change of the box's content goes through it
// and ends with a fresh layout. Owned by its text box; used on the thread
// that edits the box, holding the render interface's section while the
// content changes.

#include <cstdint>
#include <memory>

class CharStyle;
class QV_Glyph;
class QV_Paragraph;
class QV_TBLine;
class QV_TextBox;
class QV_TextManager;
class RenderInterface;
class Visitor;

class TextCaret {
public:
    TextCaret(QV_TextBox& box, QV_TextManager& manager);
    ~TextCaret();
    TextCaret(const TextCaret&) = delete;
    TextCaret& operator=(const TextCaret&) = delete;

    // The style of the next inserted character.
    CharStyle& style() { return *m_style; }
    const CharStyle& style() const { return *m_style; }

    // --- State ---
    // Caret and anchor on the first glyph of the first paragraph.
    void reset();
    // The anchor takes the caret's place.
    void collapse();
    // Anchor at the start of the text, caret on the last paragraph's end glyph.
    void selectAll();
    bool hasSelection() const { return m_caretGlyph != m_anchorGlyph; }
    // The caret comes before the anchor in the text.
    bool isBeforeAnchor() const;
    bool atParagraphEnd() const;
    bool atParagraphStart() const;
    bool inFirstParagraph() const;
    bool inLastParagraph() const;
    // The glyph left of the caret and its paragraph: at a paragraph's start
    // the previous paragraph's end glyph, at the very start the first glyph.
    bool getCaretGlyph(QV_Paragraph** paragraph, QV_Glyph** glyph) const;
    // Puts caret and anchor on glyph of paragraph, collapsed (no layout).
    void placeAt(QV_Paragraph* paragraph, QV_Glyph* glyph);
    // The caret alone on glyph of paragraph at that line, column and
    // position, the anchor staying: the selection runs between them.
    void extendTo(QV_Paragraph* paragraph, QV_Glyph* glyph, int line, int column, int x, int y);

    // --- Drawing, in the box's own coordinates ---
    // Inverts the caret rectangle on the window at once; twice erases it.
    void toggle();
    void show();
    void hide();
    // -1 keeps a value; erased and drawn again around the change when visible.
    void setSize(int width, int height);
    // The drawn position becomes the caret's.
    void syncDrawn(bool erase, bool redraw);
    // The caret inverted into what is being drawn, when visible and not empty.
    void draw(RenderInterface* renderInterface) const;
    // Stores the caret's line, column and position; its height becomes the line's.
    void setCaret(int line, int column, int x, int y);

    // --- Edits; each lays the box out and marks it modified ---
    // CP949 text in style (null: the caret's) at the caret, after deleting
    // the selection; CR LF breaks the paragraph, every other unit is a
    // glyph. What would pass the box's glyph limit is left out.
    void insertText(const char* text, const CharStyle* style);
    // Before the caret glyph; the caret stays after it with advance, else on it.
    void insertGlyph(std::unique_ptr<QV_Glyph> glyph, bool advance);
    // Replaces the glyph at the caret (inserts before a paragraph end); null
    // keeps the glyph at the caret. With advance the caret passes it.
    void overwriteGlyph(std::unique_ptr<QV_Glyph> glyph, bool advance);
    // Splits the caret's paragraph: paragraph follows it with the glyphs from
    // the caret on, endGlyph closes the old one, the caret starts the new one.
    void insertParagraph(std::unique_ptr<QV_Paragraph> paragraph, std::unique_ptr<QV_Glyph> endGlyph);
    // The selection, else the glyph at the caret; on a paragraph end the
    // next paragraph is joined; nothing at the very end.
    void deleteForward();
    void deleteSelection();

    // --- Moves: unit 0 a glyph, 1 a word; without keepSelection the
    // selection collapses ---
    void moveLeft(int unit, bool keepSelection);
    void moveRight(int unit, bool keepSelection);
    void moveUp(bool keepSelection);
    void moveDown(bool keepSelection);
    void moveHome(bool keepSelection);
    void moveEnd(bool keepSelection);

    // Each paragraph holding selected glyphs accepts the visitor before its
    // selected glyphs do, in text order.
    void applyToSelectedGlyphs(Visitor& visitor);
    // Every paragraph from the selection's first to its last.
    void applyToSelectedParagraphs(Visitor& visitor);

    // --- Layout's side ---
    // The lines and columns that layout found; positions follow from the lines.
    void placeAfterLayout(int caretLine, int caretColumn, int anchorLine, int anchorColumn);

    QV_Paragraph* caretParagraph() const { return m_caretParagraph; }
    QV_Glyph* caretGlyph() const { return m_caretGlyph; }
    QV_Paragraph* anchorParagraph() const { return m_anchorParagraph; }
    QV_Glyph* anchorGlyph() const { return m_anchorGlyph; }
    int caretLine() const { return m_caretLine; }
    int caretColumn() const { return m_caretColumn; }
    int anchorLine() const { return m_anchorLine; }
    int anchorColumn() const { return m_anchorColumn; }
    int caretX() const { return m_caretX; }
    int caretY() const { return m_caretY; }
    int anchorX() const { return m_anchorX; }
    int anchorY() const { return m_anchorY; }
    int drawnX() const { return m_drawnX; }
    int drawnY() const { return m_drawnY; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool visible() const { return m_visible; }

private:
    struct Place {
        QV_Paragraph* paragraph;
        QV_Glyph* glyph;
    };
    // The selection's ends in text order.
    Place selectionStart() const;
    Place selectionEnd() const;
    // The paragraph before or after, null at the ends.
    QV_Paragraph* previousParagraph(QV_Paragraph* paragraph) const;
    QV_Paragraph* nextParagraph(QV_Paragraph* paragraph) const;
    // Content changes without the layout that ends every edit.
    void removeSelection();
    void splitParagraph(std::unique_ptr<QV_Paragraph> paragraph, std::unique_ptr<QV_Glyph> endGlyph);
    void joinNext();
    // Lays out and marks the box modified.
    void edited();
    // Caret line, column and position from the caret glyph, or from a line
    // and column (the column past the last glyph: the next line's first).
    void placeFromGlyph();
    void placeFromLine(int line, int column);
    // The drawn caret follows, and the selection collapses unless kept.
    void moved(bool keepSelection);
    // Lays out when it must, lets step move the caret, then moved.
    template<typename Step>
    void moveBy(bool keepSelection, Step step);
    // The caret on place, its line and column found, when it is elsewhere.
    void goTo(Place place);
    // Where a move of a glyph or a word leads; the caret's place at the ends.
    Place glyphLeft() const;
    Place glyphRight() const;
    Place wordLeft() const;
    Place wordRight() const;
    void moveLine(int delta, bool keepSelection);
    const QV_TBLine* line(int index) const;

    QV_TextBox& m_box; // owner
    std::unique_ptr<CharStyle> m_style;
    QV_Paragraph* m_caretParagraph = nullptr;
    QV_Glyph* m_caretGlyph = nullptr; // the caret stands before it
    QV_Paragraph* m_anchorParagraph = nullptr;
    QV_Glyph* m_anchorGlyph = nullptr;
    std::int32_t m_caretLine = 0;
    std::int32_t m_caretColumn = 0;
    std::int32_t m_anchorLine = 0;
    std::int32_t m_anchorColumn = 0;
    std::int32_t m_caretX = 0;
    std::int32_t m_caretY = 0;
    std::int32_t m_anchorX = 0;
    std::int32_t m_anchorY = 0;
    std::int32_t m_drawnX = 0;
    std::int32_t m_drawnY = 0;
    std::int32_t m_width = 2;
    std::int32_t m_height = 0;
    bool m_visible = false;
};
