/*
 * Checks how a text box turns paragraphs into lines: where lines break, where alignment and
 * indents put them, how the caret follows a glyph to another line, and which glyph a point hits.
 * The tests build a box through the fixture's makeBox, which already leaves lines to read, then
 * compare plain vectors taken from them. Glyphs of the test face advance 10 pixels, so expected
 * positions can be worked out by counting glyphs. Changes made after building, such as a new
 * alignment, reach the lines once a layout has run.
 */
#include "engine/scene/QV_TBLine.h"

#include "engine/scene/QV_TextBox.h"
#include "tests/engine/scene/TextBoxFixture.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using Lines = std::vector<std::string>;

// Collects the offset that alignment gives each line; the shift made by indents is held apart from
// it, in the line's x.
std::vector<int> startsOf(const QV_TextBox& box)
{
    std::vector<int> starts;
    for (const auto& line : box.lines())
        starts.push_back(line->startX);
    return starts;
}

// Reads the present width of every glyph, spaces and paragraph end included, so widening by
// justification shows up glyph by glyph.
std::vector<int> widthsOf(const QV_TBLine& line)
{
    std::vector<int> widths;
    for (const QV_Glyph* g : line.glyphs)
        widths.push_back(g->getWidth());
    return widths;
}

TEST_F(TextBoxTest, EachAlignmentPlacesALineWithoutItsParagraphEnd)
{
    // "ab cd" is 50 wide, 60 with its end glyph, in a box of 95.
    const struct {
        const char* name;
        int alignment;
        int start;
    } cases[] = {
        { "left", kAlignLeft, 0 },
        { "center: 45 / 2 truncated", kAlignCenter, 22 },
        { "right", kAlignRight, 45 },
        { "both: a paragraph's last line is not justified", kAlignBoth, 0 },
        { "fit", kAlignFit, 0 },
        { "another value", 7, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto box = makeBox(95, "ab cd");
        box->setAlignment(c.alignment);
        ASSERT_TRUE(box->layout());
        // The "$" in the expected text stands for the paragraph end glyph.
        EXPECT_EQ(linesOf(*box), (Lines { "ab cd$" }));
        EXPECT_EQ(startsOf(*box), (std::vector<int> { c.start }));
        // usedWidth still counts the end glyph, 6 x 10, although placing the line works with 50:
        // right alignment starts at 95 - 50 = 45.
        EXPECT_EQ(box->lines()[0]->usedWidth, 60);
    }
}

TEST_F(TextBoxTest, CenteringAnOverfullLineTruncatesTowardZero)
{
    // A single glyph in a 5 pixel box overflows it by 5.
    auto box = makeBox(5, "a");
    box->setAlignment(kAlignCenter);
    box->layout();
    EXPECT_EQ(linesOf(*box), (Lines { "a$" }));
    // The free space is 5 - 10 = -5, and integer division gives -2; rounding down would give -3.
    EXPECT_EQ(startsOf(*box), (std::vector<int> { -2 }));
}

TEST_F(TextBoxTest, JustificationWidensOnlyTheInnerSpaces)
{
    // "a b c " fills 60 of 61; the inner spaces share 31 (15 each,
    // truncated), the trailing one keeps 10; the last line stays left.
    auto box = makeBox(61, "a b c dd");
    box->setAlignment(kAlignBoth);
    ASSERT_TRUE(box->layout());
    ASSERT_EQ(linesOf(*box), (Lines { "a b c ", "dd$" }));
    const QV_TBLine& first = *box->lines()[0];
    EXPECT_EQ(widthsOf(first), (std::vector<int> { 10, 15, 10, 15, 10, 10 }));
    // The trailing space lies outside the justified part: 10 + 15 + 10 + 15 + 10 is 60 of the 61
    // pixels, and its own 10 brings usedWidth to 70, more than the box is wide.
    EXPECT_EQ(first.usedWidth, 70);
    EXPECT_EQ(first.startX, 0);
    EXPECT_EQ(widthsOf(*box->lines()[1]), (std::vector<int> { 10, 10, 10 }));

    // The next layout starts again from the advances.
    box->setAlignment(kAlignLeft);
    box->layout();
    EXPECT_EQ(widthsOf(*box->lines()[0]), (std::vector<int> { 10, 10, 10, 10, 10, 10 }));
}

TEST_F(TextBoxTest, TheFirstLineIndentAppliesToTheFirstLineOnly)
{
    auto box = makeBox(70, "aaaa bbbbb cc");
    QV_Paragraph* paragraph = paragraphAt(*box, 0);
    // The third value is the extra indent of the first line: it starts at 5 + 10 = 15 and keeps 70
    // - 15 - 5 = 50 pixels, while later lines start at 5 and keep 60.
    paragraph->setIndents(5, 5, 10);
    paragraph->lineSpacing = 3;
    // The paragraph was changed directly, so the box is told by hand that its lines are out of
    // date before layoutIfNeeded is called.
    box->setNeedsLayout(true);
    ASSERT_TRUE(box->layoutIfNeeded());
    EXPECT_EQ(linesOf(*box), (Lines { "aaaa ", "bbbbb ", "cc$" }));
    std::vector<std::vector<int>> boxes;
    for (const auto& line : box->lines())
        boxes.push_back({ line->x, line->y, line->width, line->height });
    // Line spacing is added between lines and not to their height: the tops are 0, 10 + 3 = 13 and
    // 26, with each height still 10.
    EXPECT_EQ(boxes, (std::vector<std::vector<int>> { { 15, 0, 50, 10 }, { 5, 13, 60, 10 }, { 5, 26, 60, 10 } }));
}

TEST_F(TextBoxTest, WrappingMovesTheLastWordOrBreaksAWordLongerThanTheLine)
{
    // In the first case "ab c" takes 40 of 45 and 'd' would need 50, so 'c' goes down with it. In
    // the long word no space precedes the overflow, so the break falls after three glyphs, 30 of
    // 35. "ab" fills its box of 20 exactly and its end glyph still stays on the line.
    const struct {
        const char* name;
        int width;
        const char* text;
        Lines lines;
    } cases[] = {
        { "the word that overflows moves on", 45, "ab cd ef", { "ab ", "cd ", "ef$" } },
        { "a line ending in a space keeps its glyphs", 60, "a b c dd", { "a b c ", "dd$" } },
        { "a long word breaks at the glyph that does not fit", 35, "abcdefgh ij", { "abc", "def", "gh ", "ij$" } },
        { "a paragraph end always fits", 20, "ab", { "ab$" } },
        { "an empty paragraph is one line of its end", 20, "", { "$" } },
        { "paragraphs start new lines", 100, "ab\r\ncd", { "ab$", "cd$" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto box = makeBox(c.width, c.text);
        EXPECT_EQ(linesOf(*box), c.lines);
        // The last line holds a paragraph end, and in the empty paragraph nothing else, so the end
        // glyph alone must give a line its height.
        EXPECT_EQ(box->lines().back()->height, kFontSize);
    }
    // Breaking a long word is ordinary wrapping and must not raise the message about a box that is
    // too narrow.
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(TextBoxTest, TheCaretAndTheAnchorFollowAMovedWord)
{
    auto box = makeBox(100, "ab cd");
    TextCaret& caret = *box->caret();
    caret.moveLeft(0, false);
    caret.moveLeft(0, false); // before 'c', on the first line
    caret.moveRight(0, true);
    caret.moveRight(0, true); // the anchor stays before 'c'
    box->resizeBy(-55, 0);
    ASSERT_TRUE(box->layoutIfNeeded()) << "the size change asks for a layout";
    ASSERT_EQ(linesOf(*box), (Lines { "ab ", "cd$" }));
    EXPECT_EQ(caret.anchorLine(), 1);
    EXPECT_EQ(caret.anchorColumn(), 0);
    EXPECT_EQ(caret.anchorX(), 0);
    EXPECT_EQ(caret.anchorY(), 10);
    EXPECT_EQ(caret.caretLine(), 1);
    EXPECT_EQ(caret.caretColumn(), 2);

    caret.moveLeft(0, false);
    caret.moveLeft(0, false); // on 'c' alone
    // Widening joins the two lines again and narrowing splits them again, this time with the caret
    // on the very first glyph that moves; it must end at the start of the new line and not at the
    // end of the old one.
    box->resizeBy(55, 0);
    box->layoutIfNeeded();
    box->resizeBy(-55, 0);
    box->layoutIfNeeded();
    EXPECT_EQ(caret.caretLine(), 1);
    EXPECT_EQ(caret.caretColumn(), 0);
    EXPECT_EQ(caret.caretX(), 0);
    EXPECT_EQ(caret.caretY(), 10);
    EXPECT_EQ(caret.height(), kFontSize);
}

// A first line made 20 wider than the box by a negative indent wraps a word
// that the next line cannot hold together with the glyph after it.
TEST_F(TextBoxTest, AGlyphWithoutRoomStandsAloneAndTheWidthIsReportedOnTheOwnThread)
{
    auto box = makeBox(20, "x abc");
    paragraphAt(*box, 0)->setIndents(0, 0, -20);
    // Drops whatever was recorded while the box was built, so the count below belongs to this
    // layout alone.
    boxes.clear();
    // The first line is 20 + 20 = 40 wide and takes "x ab"; 'c' overflows, so "ab" moves down and
    // fills the next 20 pixels, which leaves no room for 'c'.
    EXPECT_FALSE(box->layout());
    EXPECT_EQ(linesOf(*box), (Lines { "x ", "ab", "c$" })) << "every glyph has a line";
    // A layout that reports failure has still placed all glyphs, so it counts as done and clears
    // the flag.
    EXPECT_FALSE(box->needsLayout());
    auto calls = boxes.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "Text Box width is too small!");
    EXPECT_EQ(calls[0].caption, "AAA");
    EXPECT_EQ(calls[0].style, static_cast<UINT>(MB_OK));
    EXPECT_EQ(box->caret()->caretLine(), 2) << "the caret before the end glyph";
    EXPECT_EQ(box->caret()->caretColumn(), 1);

    boxes.clear();
    // Starts as true so that the false checked below must have come from the worker, which is
    // joined before the value is read.
    bool fits = true;
    std::thread worker([&] { fits = box->layout(); });
    worker.join();
    EXPECT_FALSE(fits);
    box->setReading(true);
    EXPECT_FALSE(box->layout());
    box->setReading(false);
    EXPECT_EQ(boxes.count(), 0u) << "neither from another thread nor while reading";
}

// A count of -1 means the whole line. For "cd$" both -1 and 3 give 20, since the end glyph's 10 is
// left out, whereas the space that closes the wrapped "ab " counts and gives 30.
TEST_F(TextBoxTest, LineWidthsUpToACountLeaveOutAFinalParagraphEnd)
{
    auto box = makeBox(35, "ab cd");
    ASSERT_EQ(linesOf(*box), (Lines { "ab ", "cd$" }));
    const QV_TBLine& wrapped = *box->lines()[0];
    const QV_TBLine& last = *box->lines()[1];
    const struct {
        const char* name;
        const QV_TBLine& line;
        int count;
        int width;
    } cases[] = {
        { "all of a wrapped line", wrapped, -1, 30 },
        { "its count", wrapped, 3, 30 },
        { "all but its last", wrapped, 2, 20 },
        { "one", wrapped, 1, 10 },
        { "none", wrapped, 0, 0 },
        { "all of a paragraph's last line", last, -1, 20 },
        { "its count", last, 3, 20 },
        { "all but its end", last, 2, 20 },
        { "the first", last, 1, 10 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.line.widthUpTo(c.count), c.width);
    }
    EXPECT_TRUE(last.endsParagraph());
    EXPECT_FALSE(wrapped.endsParagraph());
    // A line without glyphs must answer too: width 0, and no glyph for a hit.
    QV_TBLine empty(nullptr, 0, 0, 10);
    EXPECT_EQ(empty.widthUpTo(-1), 0);
    int index = 5;
    EXPECT_EQ(empty.hitTest(3, &index), nullptr);
}

TEST_F(TextBoxTest, LineHitTestsTakeTheGlyphWhoseLeftHalfHoldsThePoint)
{
    auto box = makeBox(35, "ab abc");
    box->setAlignment(kAlignRight);
    box->layout();
    ASSERT_EQ(linesOf(*box), (Lines { "ab ", "abc$" }));
    const QV_TBLine& wrapped = *box->lines()[0];
    const QV_TBLine& last = *box->lines()[1]; // starts at 5
    ASSERT_EQ(last.startX, 5);
    // The glyphs of "abc$" begin at 5, 15, 25 and 35. The middle itself belongs to the left half:
    // x 10 gives glyph 0 and x 11 gives glyph 1. A wrapped line has no end glyph to step on to, so
    // a point past its last glyph's middle stays on that glyph.
    const struct {
        const char* name;
        const QV_TBLine& line;
        int x;
        int index;
    } cases[] = {
        { "left of the line", last, 0, 0 },
        { "the first glyph's left edge", last, 5, 0 },
        { "its middle", last, 10, 0 },
        { "just right of its middle: the next glyph", last, 11, 1 },
        { "its right edge", last, 15, 1 },
        { "right half of the last glyph before the end", last, 33, 3 },
        { "on the end glyph", last, 36, 3 },
        { "far beyond a paragraph's end", last, 500, 3 },
        { "right half of a wrapped line's last glyph", wrapped, 31, 2 },
        { "beyond a wrapped line", wrapped, 500, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int index = -1;
        const QV_Glyph* glyph = c.line.hitTest(c.x, &index);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(glyph, c.line.glyphs[static_cast<std::size_t>(c.index)]);
    }

    int lineIndex = -1;
    int glyphIndex = -1;
    QV_TBLine* line = nullptr;
    QV_Glyph* glyph = nullptr;
    // The second line covers y 10 to 19, its lower edge excluded, so 19 hits and 20 misses. The
    // third argument is the line the search starts from.
    EXPECT_TRUE(box->hitTestPoint(16, 19, 0, &lineIndex, &line, &glyph, &glyphIndex));
    EXPECT_EQ(lineIndex, 1);
    EXPECT_EQ(line, box->lines()[1].get());
    EXPECT_EQ(glyphIndex, 1);
    EXPECT_FALSE(box->hitTestPoint(16, 20, 0, &lineIndex, &line, &glyph, &glyphIndex)) << "below the last line";
    EXPECT_FALSE(box->hitTestPoint(16, 5, 1, &lineIndex, &line, &glyph, &glyphIndex)) << "above the first line asked";

    GlyphPosition position;
    // The glyph's x is the line's start plus two advances: 5 + 20 = 25.
    ASSERT_TRUE(box->findGlyphPosition(last.glyphs[2], &position));
    EXPECT_EQ(position.x, 25);
    EXPECT_EQ(position.y, 10);
    EXPECT_EQ(position.height, 10);
    EXPECT_EQ(position.line, 1);
    EXPECT_EQ(position.column, 2);
    const QV_Glyph stray('a', box->caret()->style());
    // The box does hold an 'a', but the search goes by the glyph object and not by its character.
    EXPECT_FALSE(box->findGlyphPosition(&stray, &position));
}

TEST_F(TextBoxTest, WordsOfALineAreItsSpacesAndAnUnfinishedLastWord)
{
    auto box = makeBox(200, "ab  cd e ");
    const QV_TBLine& line = *box->lines()[0];
    // Glyph indices run a0 b1, spaces 2 and 3, c4 d5, space 6, e7, space 8, end 9. Range 0 to 5
    // counts two spaces and the open word "cd", which makes 3; neighbouring spaces count
    // separately, so 2 to 3 gives 2. A last index of -1 means the end of the line, and a reversed
    // range holds no words.
    const struct {
        int first;
        int last;
        int words;
    } cases[] = {
        { 0, -1, 5 }, // the paragraph end closes a word
        { 0, 8, 4 }, // ends on the space
        { 0, 5, 3 },
        { 4, 5, 1 },
        { 2, 3, 2 },
        { 5, 2, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + ".." + std::to_string(c.last));
        EXPECT_EQ(line.countWords(c.first, c.last), c.words);
    }
}

} // namespace
