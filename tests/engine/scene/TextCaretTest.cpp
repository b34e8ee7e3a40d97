#include "engine/scene/TextCaret.h"

#include "engine/graphics/text/GlyphHandle.h"
#include "tests/engine/scene/TextBoxFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

using Place = std::pair<int, int>;
using Lines = std::vector<std::string>;

// Puts the caret on glyph g of paragraph p, collapsed, and lays out.
void placeCaret(QV_TextBox& box, int p, int g)
{
    QV_Paragraph* paragraph = paragraphAt(box, p);
    box.caret()->placeAt(paragraph, glyphAt(*paragraph, g));
    // Line moves and pixel readings depend on the layout, so it is brought up to date before the
    // test acts on the caret.
    box.layout();
}

// The caret on the first place, the anchor on the second.
void select(QV_TextBox& box, Place anchor, Place caret)
{
    // The anchor is the first argument and the caret the second. Both ends start at the anchor
    // here, because placing the caret collapses the selection; the walk below then moves the caret
    // alone.
    placeCaret(box, anchor.first, anchor.second);
    TextCaret& c = *box.caret();
    QV_Paragraph* paragraph = paragraphAt(box, caret.first);
    QV_Glyph* glyph = glyphAt(*paragraph, caret.second);
    // Walk the caret there with the anchor kept.
    while (c.caretGlyph() != glyph) {
        // Pairs compare by paragraph first and by glyph second, so { 1, 0 } lies after { 0, 2 }
        // and is reached to the right. The direction must be right: a caret walking away from its
        // goal would stop at the box's boundary and the loop would never end. Equal places skip
        // the loop and leave no selection.
        if (anchor < caret)
            c.moveRight(0, true);
        else
            c.moveLeft(0, true);
    }
}

TEST_F(TextBoxTest, TypedLettersStandBeforeTheParagraphEnd)
{
    auto box = makeBox(100);
    EXPECT_FALSE(box->modified());
    TextCaret& caret = *box->caret();
    caret.insertGlyph(std::make_unique<QV_Glyph>('A', caret.style()), true);
    caret.insertGlyph(std::make_unique<QV_Glyph>('B', caret.style()), true);
    EXPECT_EQ(textOf(*box), "AB");
    // The two letters and the paragraph's end glyph, which is a child like the others.
    EXPECT_EQ(paragraphAt(*box, 0)->childCount(), 3);
    EXPECT_EQ(caretPlace(*box), Place(0, 2));
    EXPECT_EQ(caret.caretColumn(), 2);
    EXPECT_EQ(caret.caretX(), 20);
    EXPECT_TRUE(box->modified());

    // Without advance the caret keeps index 2, which is now the C, and the end glyph moves on to
    // 3.
    caret.insertGlyph(std::make_unique<QV_Glyph>('C', caret.style()), false);
    EXPECT_EQ(textOf(*box), "ABC");
    EXPECT_EQ(caretPlace(*box), Place(0, 2)) << "without advance the caret stands on the new glyph";
}

TEST_F(TextBoxTest, InsertedTextBreaksParagraphsAtCarriageReturnLineFeed)
{
    // Only the pair "\r\n" splits a paragraph; either character alone is stored as a glyph and
    // counts in the index. So "a\nb" leaves the caret at { 0, 3 }, past three glyphs, while
    // "\r\n\r\nx" makes two empty paragraphs and leaves it behind the x at { 2, 1 }.
    const struct {
        const char* name;
        const char* text;
        std::string content;
        Place caret;
    } cases[] = {
        { "a pair in the middle", "ab\r\ncd", "ab|cd", { 1, 2 } },
        { "a lone line feed is a glyph", "a\nb", "a\nb", { 0, 3 } },
        { "a lone carriage return too", "a\rb", "a\rb", { 0, 3 } },
        { "a pair alone", "\r\n", "|", { 1, 0 } },
        { "two pairs", "\r\n\r\nx", "||x", { 2, 1 } },
        { "a carriage return at the end", "a\r", "a\r", { 0, 2 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto box = makeBox(100, c.text);
        EXPECT_EQ(textOf(*box), c.content);
        EXPECT_EQ(caretPlace(*box), c.caret);
    }

    auto box = makeBox(100, "xy");
    box->setAlignment(kAlignRight);
    // The caret stands between x and y, so the break must carry the y into the new paragraph. The
    // 2 is typed in front of it, which leaves the caret on the y at { 1, 1 }.
    placeCaret(*box, 0, 1);
    box->caret()->insertText("1\r\n2", nullptr);
    EXPECT_EQ(textOf(*box), "x1|2y");
    EXPECT_EQ(paragraphAt(*box, 1)->alignment, kAlignRight) << "the new paragraph takes the caret paragraph's";
    EXPECT_EQ(caretPlace(*box), Place(1, 1));
    // Null text is accepted and changes nothing.
    box->caret()->insertText(nullptr, nullptr);
    EXPECT_EQ(textOf(*box), "x1|2y");
}

TEST_F(TextBoxTest, DeletingForwardJoinsParagraphsAndStopsAtTheEnd)
{
    // Deleting an end glyph joins the next paragraph to this one, and the caret keeps its place.
    // In "ab\r\ncd" at { 0, 2 } the end goes and the c moves up to index 2. The last paragraph's
    // end glyph can't be deleted, so that row expects its text unchanged.
    const struct {
        const char* name;
        const char* text;
        Place at;
        std::string content;
        Place caret;
    } cases[] = {
        { "a glyph", "abc", { 0, 1 }, "ac", { 0, 1 } },
        { "the end glyph before an empty paragraph", "ab\r\n\r\ncd", { 0, 2 }, "ab|cd", { 0, 2 } },
        { "the end glyph before two letters", "ab\r\ncd", { 0, 2 }, "abcd", { 0, 2 } },
        { "an empty paragraph into the next", "\r\ncd", { 0, 0 }, "cd", { 0, 0 } },
        { "the very end", "ab\r\ncd", { 1, 2 }, "ab|cd", { 1, 2 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto box = makeBox(100, c.text);
        placeCaret(*box, c.at.first, c.at.second);
        // Typing the text has already marked the box modified, so the flag is cleared to show what
        // the deletion alone does.
        box->setModified(false);
        box->caret()->deleteForward();
        EXPECT_EQ(textOf(*box), c.content);
        EXPECT_EQ(caretPlace(*box), c.caret);
        // The flag must be set exactly when the text changed. A second box with the same input
        // supplies the text from before the deletion, so the row at the very end expects false.
        EXPECT_EQ(box->modified(), c.content != textOf(*makeBox(100, c.text)));
        // These paragraphs are far shorter than the ten glyphs that fit in 100 pixels, so each
        // takes one line and a join must take a line away too.
        EXPECT_EQ(box->lines().size(), static_cast<std::size_t>(box->paragraphCount()));
    }
}

TEST_F(TextBoxTest, ADeletedSelectionJoinsItsEnds)
{
    // The glyph at the later end is not part of the selection. From { 0, 1 } to { 2, 1 } the b,
    // both paragraph ends, 345 and the 5 go, while the 6 stays and joins the a. From { 0, 2 } to {
    // 1, 0 } only an end glyph is selected, so the deletion is a plain join.
    const struct {
        const char* name;
        Place anchor;
        Place caret;
        std::string content;
    } cases[] = {
        { "middle of the first to middle of the third", { 0, 1 }, { 2, 1 }, "a6" },
        { "the same backwards", { 2, 1 }, { 0, 1 }, "a6" },
        { "within a paragraph", { 1, 0 }, { 1, 2 }, "ab|5|56" },
        { "a paragraph end", { 0, 2 }, { 1, 0 }, "ab345|56" },
        { "everything", { 0, 0 }, { 2, 2 }, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto box = makeBox(100, "ab\r\n345\r\n56");
        select(*box, c.anchor, c.caret);
        ASSERT_TRUE(box->caret()->hasSelection());
        box->caret()->deleteSelection();
        EXPECT_EQ(textOf(*box), c.content);
        // The caret ends at the earlier of the two places, whichever way the selection was made.
        EXPECT_EQ(caretPlace(*box), std::min(c.anchor, c.caret));
        EXPECT_FALSE(box->caret()->hasSelection());
    }

    auto box = makeBox(100, "abcd");
    select(*box, { 0, 1 }, { 0, 3 });
    box->caret()->insertText("X", nullptr);
    EXPECT_EQ(textOf(*box), "aXd") << "typing replaces the selection";
    select(*box, { 0, 0 }, { 0, 2 });
    // With a selection, forward deletion removes just that: "aX" goes, and the d at the caret
    // stays.
    box->caret()->deleteForward();
    EXPECT_EQ(textOf(*box), "d");
}

TEST_F(TextBoxTest, OverwritingReplacesTheGlyphAtTheCaret)
{
    auto box = makeBox(100, "abc");
    TextCaret& caret = *box->caret();
    placeCaret(*box, 0, 1);
    caret.overwriteGlyph(std::make_unique<QV_Glyph>('x', caret.style()), false);
    EXPECT_EQ(textOf(*box), "axc");
    EXPECT_EQ(caretPlace(*box), Place(0, 1));
    caret.overwriteGlyph(nullptr, true);
    EXPECT_EQ(caretPlace(*box), Place(0, 2)) << "none passes the glyph at the caret";
    // The caret is on the c at index 2, so y replaces it and the advance leads to the end glyph.
    // That glyph can't be overwritten without losing the paragraph's end, which is why z is
    // inserted in front of it.
    caret.overwriteGlyph(std::make_unique<QV_Glyph>('y', caret.style()), true);
    EXPECT_EQ(textOf(*box), "axy");
    caret.overwriteGlyph(std::make_unique<QV_Glyph>('z', caret.style()), true);
    EXPECT_EQ(textOf(*box), "axyz") << "on the end glyph it is inserted";
    EXPECT_EQ(caretPlace(*box), Place(0, 4));
    EXPECT_EQ(caret.caretX(), 40);
}

TEST_F(TextBoxTest, MovesByGlyphAndWordCrossParagraphs)
{
    using Move = std::function<void(TextCaret&)>;
    // The first argument picks the step, 0 for a glyph and 1 for a word; false in the second lets
    // the anchor follow the caret.
    const Move left = [](TextCaret& c) { c.moveLeft(0, false); };
    const Move right = [](TextCaret& c) { c.moveRight(0, false); };
    const Move wordLeft = [](TextCaret& c) { c.moveLeft(1, false); };
    const Move wordRight = [](TextCaret& c) { c.moveRight(1, false); };
    // In the first paragraph a and b are at 0 and 1, the spaces at 2 and 3, c and d at 4 and 5,
    // and the end at 6. A word right from 1 therefore lands on 4. Word moves don't run through a
    // paragraph boundary: it takes a further move to cross from { 0, 6 } to { 1, 0 } or back.
    const struct {
        const char* name;
        Place from;
        Move move;
        Place to;
    } cases[] = {
        { "left", { 0, 2 }, left, { 0, 1 } },
        { "left from a paragraph's start", { 1, 0 }, left, { 0, 6 } },
        { "left at the very start", { 0, 0 }, left, { 0, 0 } },
        { "right", { 0, 0 }, right, { 0, 1 } },
        { "right from a paragraph end", { 0, 6 }, right, { 1, 0 } },
        { "right at the very end", { 1, 5 }, right, { 1, 5 } },
        { "a word right passes the word and its spaces", { 0, 1 }, wordRight, { 0, 4 } },
        { "a word right stops at a paragraph end", { 0, 4 }, wordRight, { 0, 6 } },
        { "a word right from a paragraph end", { 0, 6 }, wordRight, { 1, 0 } },
        { "a word right at the very end", { 1, 5 }, wordRight, { 1, 5 } },
        { "a word left from inside a word", { 0, 5 }, wordLeft, { 0, 4 } },
        { "a word left passes spaces, then the word", { 0, 4 }, wordLeft, { 0, 0 } },
        { "a word left from a paragraph's start", { 1, 0 }, wordLeft, { 0, 6 } },
        { "a word left at the very start", { 0, 0 }, wordLeft, { 0, 0 } },
        { "a word left stops at a paragraph's start", { 1, 2 }, wordLeft, { 1, 0 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto box = makeBox(200, "ab  cd\r\nef gh");
        placeCaret(*box, c.from.first, c.from.second);
        c.move(*box->caret());
        EXPECT_EQ(caretPlace(*box), c.to);
        EXPECT_FALSE(box->caret()->hasSelection());
        // At 200 pixels neither paragraph wraps, so the glyph index gives x and the paragraph
        // index gives y.
        EXPECT_EQ(box->caret()->caretX(), c.to.second * kAdvance);
        EXPECT_EQ(box->caret()->caretY(), c.to.first * kFontSize);
    }
}

TEST_F(TextBoxTest, MovesByLineKeepTheColumnNearestTheCaret)
{
    using Move = std::function<void(TextCaret&)>;
    const struct {
        const char* name;
        Place from;
        Move move;
        Place to;
        int line;
        int column;
        int x;
    } cases[] = {
        { "up", { 0, 6 }, [](TextCaret& c) { c.moveUp(false); }, { 0, 2 }, 0, 2, 20 },
        { "down", { 0, 2 }, [](TextCaret& c) { c.moveDown(false); }, { 0, 6 }, 1, 2, 20 },
        { "down past the last line's last letter", { 0, 7 }, [](TextCaret& c) { c.moveDown(false); }, { 0, 11 },
            2, 3, 30 },
        { "up from the first line", { 0, 1 }, [](TextCaret& c) { c.moveUp(false); }, { 0, 1 }, 0, 1, 10 },
        { "down from the last line", { 0, 9 }, [](TextCaret& c) { c.moveDown(false); }, { 0, 9 }, 2, 1, 10 },
        { "home", { 0, 6 }, [](TextCaret& c) { c.moveHome(false); }, { 0, 4 }, 1, 0, 0 },
        { "end of a wrapped line: past its last glyph", { 0, 5 }, [](TextCaret& c) { c.moveEnd(false); },
            { 0, 8 }, 1, 4, 40 },
        { "end of the last line: before its end glyph", { 0, 8 }, [](TextCaret& c) { c.moveEnd(false); },
            { 0, 11 }, 2, 3, 30 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto box = makeBox(45, "abc defg hi");
        ASSERT_EQ(linesOf(*box), (Lines { "abc ", "defg", " hi$" }));
        placeCaret(*box, c.from.first, c.from.second);
        c.move(*box->caret());
        EXPECT_EQ(caretPlace(*box), c.to);
        EXPECT_EQ(box->caret()->caretLine(), c.line);
        EXPECT_EQ(box->caret()->caretColumn(), c.column);
        EXPECT_EQ(box->caret()->caretX(), c.x);
        EXPECT_EQ(box->caret()->caretY(), c.line * kFontSize);
    }
}

TEST_F(TextBoxTest, ShiftedMovesKeepTheAnchorAndOthersCollapse)
{
    auto box = makeBox(200, "abc");
    TextCaret& caret = *box->caret();
    placeCaret(*box, 0, 0);
    caret.moveRight(0, true);
    // The word step runs from index 1 to the end glyph at 3, and the anchor stays on the a.
    caret.moveRight(1, true);
    EXPECT_TRUE(caret.hasSelection());
    EXPECT_FALSE(caret.isBeforeAnchor());
    EXPECT_EQ(caretPlace(*box), Place(0, 3));
    EXPECT_EQ(caret.anchorGlyph(), glyphAt(*paragraphAt(*box, 0), 0));
    caret.moveLeft(0, true);
    EXPECT_TRUE(caret.hasSelection());
    // At a boundary nothing moves, but the selection still collapses.
    caret.moveUp(false);
    EXPECT_FALSE(caret.hasSelection());
    EXPECT_EQ(caretPlace(*box), Place(0, 2));

    // The anchor goes to the first glyph and the caret to the last end glyph, so the move right
    // below has nowhere to go and can only collapse.
    caret.selectAll();
    EXPECT_EQ(caret.anchorGlyph(), glyphAt(*paragraphAt(*box, 0), 0));
    EXPECT_EQ(caretPlace(*box), Place(0, 3));
    EXPECT_EQ(caret.caretX(), 30);
    EXPECT_EQ(caret.anchorX(), 0);
    caret.moveRight(0, false);
    EXPECT_FALSE(caret.hasSelection()) << "a move at the very end collapses";
}

TEST_F(TextBoxTest, TheGlyphLeftOfTheCaret)
{
    // At a later paragraph's start the glyph to the left is the end glyph of the paragraph before.
    // At the very start there is none, and the call still succeeds with the caret's own glyph.
    const struct {
        const char* name;
        Place caret;
        Place glyph;
    } cases[] = {
        { "inside a paragraph", { 0, 2 }, { 0, 1 } },
        { "a later paragraph's start", { 1, 0 }, { 0, 2 } },
        { "the very start", { 0, 0 }, { 0, 0 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto box = makeBox(200, "ab\r\ncd");
        placeCaret(*box, c.caret.first, c.caret.second);
        QV_Paragraph* paragraph = nullptr;
        QV_Glyph* glyph = nullptr;
        ASSERT_TRUE(box->caret()->getCaretGlyph(&paragraph, &glyph));
        EXPECT_EQ(paragraph, paragraphAt(*box, c.glyph.first));
        EXPECT_EQ(glyph, glyphAt(*paragraph, c.glyph.second));
    }
}

TEST_F(TextBoxTest, StylesChangeTheSelectionAndTheNextTypedText)
{
    auto box = makeBox(200, "abcd");
    select(*box, { 0, 1 }, { 0, 3 });
    box->setModified(false);
    EXPECT_TRUE(box->setCharColor(0xFF0000FF));
    EXPECT_TRUE(box->modified());
    std::vector<std::uint32_t> colours;
    for (const Component* g : *paragraphAt(*box, 0))
        colours.push_back(static_cast<const QV_Glyph*>(g)->colour());
    // Five colours for four letters, as the end glyph has one too. Only b and c, at 1 and 2, were
    // selected.
    EXPECT_EQ(colours, (std::vector<std::uint32_t> { 0xFFFFFFFF, 0xFF0000FF, 0xFF0000FF, 0xFFFFFFFF, 0xFFFFFFFF }));
    EXPECT_TRUE(box->setCharAlpha(0x40));
    // Alpha is the top byte of the colour and is replaced alone: 0xFF0000FF becomes 0x400000FF.
    EXPECT_EQ(glyphAt(*paragraphAt(*box, 0), 1)->colour(), 0x400000FFu);
    EXPECT_EQ(glyphAt(*paragraphAt(*box, 0), 0)->colour(), 0xFFFFFFFFu);
    EXPECT_TRUE(box->modifyFaceStyle(TextFont::kBold, 0));
    EXPECT_EQ(glyphAt(*paragraphAt(*box, 0), 2)->font()->style, TextFont::kBold);
    EXPECT_EQ(glyphAt(*paragraphAt(*box, 0), 3)->font()->style, 0u);

    // Without a selection no glyph changes, but the next typed text does.
    box->caret()->collapse();
    EXPECT_TRUE(box->setCharSize(20));
    for (const Component* g : *paragraphAt(*box, 0))
        EXPECT_EQ(static_cast<const QV_Glyph*>(g)->font()->size, kFontSize);
    EXPECT_TRUE(box->needsLayout());
    box->caret()->insertText("e", nullptr);
    // The caret was left on the d at index 3, so the e takes that index. It has the new size
    // together with the colour and alpha set earlier.
    EXPECT_EQ(glyphAt(*paragraphAt(*box, 0), 3)->font()->size, 20);
    EXPECT_EQ(glyphAt(*paragraphAt(*box, 0), 3)->colour(), 0x400000FFu);
    // The tallest glyph sets the line's height, here the one of size 20 among letters of size 10.
    EXPECT_EQ(box->lines()[0]->height, 20);
    EXPECT_EQ(box->lines()[0]->ascent, 20);
}

TEST_F(TextBoxTest, AlignmentGoesToEveryParagraphOfTheSelection)
{
    auto box = makeBox(200, "ab\r\ncd\r\nef");
    placeCaret(*box, 1, 1);
    box->setAlignment(kAlignCenter);
    std::vector<int> alignments;
    auto collect = [&] {
        alignments.clear();
        for (const Component* p : *box)
            alignments.push_back(static_cast<const QV_Paragraph*>(p)->alignment);
        return alignments;
    };
    EXPECT_EQ(collect(), (std::vector<int> { kAlignLeft, kAlignCenter, kAlignLeft })) << "the caret's paragraph";
    // A backward selection that only touches the last paragraph's start still counts that
    // paragraph as selected.
    select(*box, { 2, 0 }, { 0, 1 });
    box->setAlignment(kAlignRight);
    EXPECT_EQ(collect(), (std::vector<int> { kAlignRight, kAlignRight, kAlignRight }));
}

TEST_F(TextBoxTest, PastedTextStopsAtTheGlyphLimit)
{
    auto box = makeBox(1000);
    const std::string text(QV_TextBox::kMaxGlyphs + 10, 'a');
    box->caret()->insertText(text.c_str(), nullptr);
    EXPECT_EQ(box->glyphCount(), QV_TextBox::kMaxGlyphs);
    // In a full box the line break is refused along with the letters, so no second paragraph
    // appears.
    box->caret()->insertText("b\r\nc", nullptr);
    EXPECT_EQ(box->glyphCount(), QV_TextBox::kMaxGlyphs);
    EXPECT_EQ(box->paragraphCount(), 1);
}

TEST_F(TextBoxTest, TheCaretIsInvertedOnTheWindowUnderTheBoxTransform)
{
    auto box = makeBox(50, "ab", 20, 10);
    TextCaret& caret = *box->caret();
    // The box stands at (20, 10), so a caret at x 20 in the box is at 40 on the window. It covers
    // columns 40 and 41 and rows 10 to 19.
    ASSERT_EQ(caret.caretX(), 20);
    const COLORREF black = RGB(0, 0, 0);
    const COLORREF white = RGB(255, 255, 255);
    EXPECT_EQ(slide.pixel(40, 10), black);
    caret.show();
    EXPECT_EQ(slide.pixel(40, 10), white);
    EXPECT_EQ(slide.pixel(41, 19), white);
    EXPECT_EQ(slide.pixel(42, 10), black) << "two pixels wide";
    EXPECT_EQ(slide.pixel(40, 20), black) << "as high as the line";
    // Inverting the same pixels twice would restore them, so a second show must not draw again
    // while the caret is visible.
    caret.show();
    EXPECT_EQ(slide.pixel(40, 10), white) << "showing twice draws once";
    caret.moveLeft(0, false);
    EXPECT_EQ(slide.pixel(40, 10), black) << "erased where it stood";
    EXPECT_EQ(slide.pixel(30, 10), white);
    // Four pixels wide from x 30, the caret now reaches column 33. Hiding must invert this same
    // wider area, or columns would stay white.
    caret.setSize(4, -1);
    EXPECT_EQ(slide.pixel(33, 15), white);
    caret.hide();
    EXPECT_EQ(slide.pixel(30, 10), black);
    EXPECT_EQ(slide.pixel(33, 15), black);
}

} // namespace
