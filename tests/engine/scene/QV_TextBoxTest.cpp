/*
 * Exercises a text box as a whole: its initial state, its drawing, its clipboard commands and the
 * calls it passes to its view. Drawing tests point the slide's render interface at a small surface
 * in memory, draw inside one lock, then compare each pixel with a rule built from glyph blocks.
 * Clipboard tests go through the system clipboard, which starts with a known text so that an
 * unwanted copy is noticed. The default style and the view maker are shared by boxes, so a test
 * sets them before it builds the box that should use them.
 */
#include "engine/scene/QV_TextBox.h"

#include "engine/graphics/raster/Rasterizer.h"
#include "engine/graphics/render/RenderInterface.h"
#include "engine/graphics/surface/RGBASurface.h"
#include "engine/graphics/text/GlyphHandle.h"
#include "engine/scene/QV_TextBoxView.h"
#include "platform/ui/ClipboardGuard.h"
#include "platform/ui/CursorState.h"
#include "tests/engine/scene/TextBoxFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

// Values as read back from the surface, 0xAARRGGBB, whereas glyph colours are 0xAABBGGRR: a glyph
// coloured 0xFF0000FF appears here as kRed.
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kRed = 0xFFFF0000;

// The slide's render interface drawing on a 48 x 24 surface, cleared black.
class MemoryTarget {
public:
    // Redirects the interface that the slide's boxes draw with, so the newest MemoryTarget
    // receives the drawing.
    explicit MemoryTarget(CanvasSlide& slide)
        : m_ri(*slide.ri)
    {
        m_ri.setTarget(&m_surface);
    }
    // Runs before the surface member is destroyed, so the interface never keeps a pointer to a
    // dead surface.
    ~MemoryTarget() { m_ri.setTarget(nullptr); }
    // A copy would detach the interface in its own destructor while the first object was still in
    // use.
    MemoryTarget(const MemoryTarget&) = delete;
    MemoryTarget& operator=(const MemoryTarget&) = delete;

    // Runs the drawing between lock and unlock on a freshly cleared surface, so nothing is left
    // over from an earlier call. If the lock fails, the assertion leaves this function only: the
    // drawing is skipped and the calling test goes on.
    void draw(const std::function<void()>& what)
    {
        ASSERT_TRUE(m_ri.lock());
        m_ri.rasterizer->clear(0, 0, 0, 255);
        what();
        m_ri.unlock();
    }
    std::uint32_t at(int x, int y) const
    {
        std::uint32_t p = 0;
        // The pitch counts bytes and may exceed the row's pixels, so the row offset uses it and
        // not the width; each pixel takes 4 bytes.
        std::memcpy(&p, m_surface.pixels() + y * m_surface.getDesc()->pitch + x * 4, 4);
        return p;
    }
    // Every pixel against expected (x, y); the first few that differ.
    void expectPixels(const std::function<std::uint32_t(int, int)>& expected) const
    {
        // Counts all differing pixels but prints five at most; the increment is reached only when
        // a pixel differs, and the final check shows the full count.
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (at(x, y) != expected(x, y) && ++wrong <= 5)
                    ADD_FAILURE() << "(" << x << ", " << y << "): " << std::hex << at(x, y) << " for "
                                  << expected(x, y);
        EXPECT_EQ(wrong, 0);
    }

    static constexpr int kWidth = 48;
    static constexpr int kHeight = 24;

private:
    RenderInterfaceEx& m_ri;
    mutable RGBASurface m_surface { kWidth, kHeight, kSurfacePlain };
};

// Inside the block of glyph k of a line at (left, top): 8 x 10 pixels every 10.
bool inBlock(int x, int y, int left, int top, int k)
{
    // With left 2 and k 1 the block covers x 12 to 19; the two columns up to the next advance stay
    // background.
    const int x0 = left + k * kAdvance;
    return x >= x0 && x < x0 + kGlyphSide && y >= top && y < top + kFontSize;
}

// Flips the colour bits and leaves alpha alone: kRed 0xFFFF0000 becomes 0xFF00FFFF, and opaque
// black becomes opaque white.
std::uint32_t inverted(std::uint32_t p)
{
    return p ^ 0x00FFFFFF;
}

TEST_F(TextBoxTest, ANewBoxHoldsOneEmptyParagraphInTheDefaultStyle)
{
    // The style is set on the class and not on a box, so it has to come before the constructor
    // that reads it.
    QV_TextBox::setDefaultStyle("돋움", 12, 0, 0xFFFFFFFF);
    // Built without makeBox, so the checks see the state the constructor leaves.
    QV_TextBox box(&slide, 5, 6, 80, 40);
    ASSERT_EQ(box.paragraphCount(), 1);
    QV_Paragraph* paragraph = paragraphAt(box, 0);
    ASSERT_EQ(paragraph->childCount(), 1);
    const QV_Glyph& end = *paragraph->firstGlyph();
    EXPECT_TRUE(end.isParagraphEnd());
    EXPECT_EQ(end.font()->face, "돋움");
    EXPECT_EQ(end.font()->size, 12);
    EXPECT_EQ(end.font()->style, 0u);
    EXPECT_EQ(end.colour(), 0xFFFFFFFFu);
    EXPECT_EQ(box.caret()->style().font, end.font()) << "typing starts in the box's style";
    EXPECT_FALSE(box.modified());
    EXPECT_FALSE(box.needsLayout());
    EXPECT_EQ(box.lines().size(), 1u);
    EXPECT_EQ(box.caret()->caretGlyph(), &end);
    EXPECT_EQ(box.boxAlpha(), 255);
    EXPECT_EQ(box.getTypeName(), u"textbox");
    EXPECT_NE(box.view(), nullptr);
    EXPECT_EQ(box.listener(), box.view());
    EXPECT_EQ(box.getMotion(), "null");
    EXPECT_EQ(box.getCharEffect(), "null");

    QV_TextBox alone(nullptr, 0, 0, 10, 10);
    EXPECT_EQ(alone.caret(), nullptr) << "without a slide there is no text manager";
    EXPECT_EQ(alone.paragraphCount(), 0);
    EXPECT_FALSE(alone.init());
}

TEST_F(TextBoxTest, TheBoxDrawsItsGlyphsIntoAMemoryTarget)
{
    auto box = makeBox(50, "a", 2, 1);
    box->caret()->style().color = 0xFF0000FF; // red, in 0xAABBGGRR
    // Typed text takes the caret's style of that moment, so only this glyph is red; 'a' keeps the
    // colour it was made with.
    box->caret()->insertText("b", nullptr);
    box->caret()->style().color = 0xFFFFFFFF;
    box->caret()->insertText(" c d", nullptr);
    ASSERT_EQ(linesOf(*box), (std::vector<std::string> { "ab c ", "d$" }));
    MemoryTarget target(slide);
    target.draw([&] { box->renderTransformed(); });
    target.expectPixels([](int x, int y) {
        if (inBlock(x, y, 2, 1, 1))
            return kRed;
        // Glyphs 0 and 3 are 'a' and 'c'. The spaces at 2 and 4 draw nothing, and 'd' stands alone
        // on the second line, ten rows lower.
        for (int k : { 0, 3 })
            if (inBlock(x, y, 2, 1, k))
                return kWhite;
        return inBlock(x, y, 2, 11, 0) ? kWhite : kBlack;
    });

    // The selection from before 'b' to before 'd' inverts the rest of the
    // first line's glyphs and the second line up to the caret; the caret
    // then stands at the start of the second line.
    TextCaret& caret = *box->caret();
    caret.placeAt(paragraphAt(*box, 0), glyphAt(*paragraphAt(*box, 0), 1));
    box->layout();
    // Four steps pass 'b', a space, 'c' and a space, which brings the caret before 'd', the first
    // glyph of the second line.
    for (int i = 0; i < 4; ++i)
        caret.moveRight(0, true);
    ASSERT_EQ(caret.caretLine(), 1);
    ASSERT_EQ(caret.caretColumn(), 0);
    target.draw([&] {
        box->renderTransformed();
        // Drawn after the glyphs because the selection inverts pixels that are already there. The
        // matrix pushed for the box must be popped again, and only if the push succeeded.
        if (RenderInterfaceEx* ri = box->pushTransform()) {
            box->view()->drawSelection(ri);
            ri->popMatrix();
        }
    });
    target.expectPixels([](int x, int y) {
        std::uint32_t p = kBlack;
        if (inBlock(x, y, 2, 1, 1))
            p = kRed;
        else if (inBlock(x, y, 2, 1, 0) || inBlock(x, y, 2, 1, 3) || inBlock(x, y, 2, 11, 0))
            p = kWhite;
        // The first line from x 12 to its end (past the target), rows 1 to 10;
        // nothing of the second, where the caret stands at its start.
        const bool selected = y >= 1 && y < 11 && x >= 12;
        return selected ? inverted(p) : p;
    });

    // Collapsing leaves the caret where it stood, before 'd', and it must be shown to be drawn. No
    // glyphs are drawn this time, so the surface holds just its bar, 2 pixels wide and 10 high at
    // (2, 11).
    caret.collapse();
    caret.show();
    target.draw([&] {
        if (RenderInterfaceEx* ri = box->pushTransform()) {
            caret.draw(ri);
            ri->popMatrix();
        }
    });
    caret.hide();
    target.expectPixels([](int x, int y) { return x >= 2 && x < 4 && y >= 11 && y < 21 ? kWhite : kBlack; });
}

TEST_F(TextBoxTest, EditAndPlaybackDrawingShareTheBaseline)
{
    // A GDI face: its descenders reach below the line's ascent but stay
    // within the line's height, in edit drawing as in playback.
    QV_TextBox::setDefaultStyle("돋움", 12, 0, 0xFFFFFFFF);
    auto gdi = makeBox(46, "gjy", 1, 0);
    const QV_TBLine& line = *gdi->lines()[0];
    MemoryTarget edit(slide);
    edit.draw([&] { gdi->renderTransformed(); });
    // Takes the render interface over from the first target, so the edit drawing has to be
    // finished by now; its pixels stay readable in its own surface.
    MemoryTarget playback(slide);
    playback.draw([&] { gdi->renderOverlayAtTransformed(0); });
    int belowBaseline = 0;
    int belowLine = 0;
    for (int y = 0; y < MemoryTarget::kHeight; ++y)
        for (int x = 0; x < MemoryTarget::kWidth; ++x) {
            ASSERT_EQ(edit.at(x, y), playback.at(x, y)) << x << ", " << y;
            const bool lit = edit.at(x, y) != kBlack;
            // The box starts at y 0, so rows compare directly with the line's ascent and height; a
            // lit pixel adds one.
            belowBaseline += lit && y >= line.ascent;
            belowLine += lit && y >= line.height;
        }
    // Proves that descenders were drawn at all; without them the check on the line's height would
    // say nothing.
    EXPECT_GT(belowBaseline, 0);
    EXPECT_EQ(belowLine, 0);

    // Emoticons of two sizes on one line stand on its baseline.
    QV_TextBox::setDefaultStyle(kTestFace, kFontSize, 0, 0xFFFFFFFF);
    auto mixed = makeBox(46, "a", 0, 0);
    // Applies to what is typed next: 'a' stays at size 10 and 'b' gets 20.
    mixed->setCharSize(20);
    mixed->caret()->insertText("b", nullptr);
    MemoryTarget target(slide);
    target.draw([&] { mixed->renderOverlayAtTransformed(0); });
    // The block of 'b' starts at row 0 and that of 'a' at row 10, the difference of their sizes.
    // Both are still 8 x 10 pixels: the size shifts a block and does not scale it.
    target.expectPixels([](int x, int y) {
        return inBlock(x, y, 0, 10, 0) || inBlock(x, y, 0, 0, 1) ? kWhite : kBlack;
    });
}

TEST_F(TextBoxTest, PlaybackDrawsTheGlyphsInTheOverlayPassOnly)
{
    auto box = makeBox(46, "ab", 1, 2);
    MemoryTarget target(slide);
    target.draw([&] {
        box->start();
        box->renderAtTransformed(500);
    });
    target.expectPixels([](int, int) { return kBlack; });
    // The draw before went through the render call and left the surface black; tick is what brings
    // the glyphs out, and it relies on the start made there.
    target.draw([&] { box->tick(500); });
    target.expectPixels([](int x, int y) {
        return inBlock(x, y, 1, 2, 0) || inBlock(x, y, 1, 2, 1) ? kWhite : kBlack;
    });
}

TEST_F(TextBoxTest, AResizedBoxIsLaidOutAgainWhenDrawn)
{
    auto box = makeBox(46, "ab cd");
    // Resizing only marks the lines as out of date; the next drawing rebuilds them and clears the
    // mark.
    box->resizeBy(-10, 0);
    EXPECT_TRUE(box->needsLayout());
    MemoryTarget target(slide);
    target.draw([&] { box->renderTransformed(); });
    EXPECT_EQ(linesOf(*box), (std::vector<std::string> { "ab ", "cd$" }));
    EXPECT_FALSE(box->needsLayout());
}

TEST_F(TextBoxTest, TheBoxAlphaGoesIntoEveryGlyphAndTheNextTypedText)
{
    auto box = makeBox(100, "ab\r\ncd");
    TextCaret& caret = *box->caret();
    caret.moveLeft(0, true);
    // Cleared first, so that the modified flag checked below can only come from the change of
    // alpha.
    box->setModified(false);
    box->setBoxAlpha(0);
    EXPECT_EQ(box->boxAlpha(), 0);
    // The box's children are paragraphs and theirs are glyphs, which the cast relies on. End
    // glyphs are included, and only the top byte of white changes, from 0xFFFFFFFF to 0x00FFFFFF.
    for (const Component* p : *box)
        for (const Component* g : *p)
            EXPECT_EQ(static_cast<const QV_Glyph*>(g)->colour(), 0x00FFFFFFu);
    EXPECT_TRUE(caret.hasSelection()) << "the selection stays";
    EXPECT_EQ(caretPlace(*box), std::make_pair(1, 1));
    EXPECT_TRUE(box->modified());
    // The caret stays before 'd' in the second paragraph, so the typed 'e' becomes glyph 1 there
    // and must carry the box's alpha without another call.
    caret.collapse();
    caret.insertText("e", nullptr);
    EXPECT_EQ(glyphAt(*paragraphAt(*box, 1), 1)->colour(), 0x00FFFFFFu);
    // Values above 255 are held at 255.
    box->setBoxAlpha(300);
    EXPECT_EQ(box->boxAlpha(), 255);
}

// Puts a known text on the clipboard before each test and empties it afterwards, so a test can
// tell "nothing was copied" from "something was copied" and leaves none of its text behind.
class TextBoxClipboardTest : public TextBoxTest {
protected:
    void SetUp() override
    {
        // The base class goes first because opening the clipboard needs the slide's window.
        TextBoxTest::SetUp();
        setClipboard("before");
    }
    void TearDown() override
    {
        ClipboardGuard clipboard(slide.window);
        EmptyClipboard();
        TextBoxTest::TearDown();
    }
    void setClipboard(const std::string& text)
    {
        ClipboardGuard clipboard(slide.window);
        ASSERT_TRUE(clipboard.isOpen());
        // Windows accepts new data only from the clipboard's owner, and emptying it is what takes
        // ownership.
        EmptyClipboard();
        ASSERT_TRUE(clipboard.setText(CF_TEXT, text));
    }
    std::string clipboardText()
    {
        ClipboardGuard clipboard(slide.window);
        // The substitute text keeps a clipboard without text apart from one that holds an empty
        // string.
        return clipboard.text(CF_TEXT).value_or("(none)");
    }
};

TEST_F(TextBoxClipboardTest, CopiedParagraphsArePlainTextThatPastesBackIntoParagraphs)
{
    auto box = makeBox(100, "ab\r\ncd\r\nef");
    TextCaret& caret = *box->caret();
    caret.placeAt(paragraphAt(*box, 0), glyphAt(*paragraphAt(*box, 0), 1));
    box->layout();
    // The steps pass 'b', the first paragraph's end, 'c', 'd' and the second paragraph's end, so
    // the caret stops before 'e'.
    for (int i = 0; i < 5; ++i)
        caret.moveRight(0, true); // "b", "cd", up to "e"
    box->copy(true);
    EXPECT_EQ(clipboardText(), "before") << "the flag copies nothing";
    box->copy(false);
    // The selection ends with a paragraph end, yet the copied text has no line break after "cd";
    // breaks appear only between paragraphs.
    EXPECT_EQ(clipboardText(), "b\r\ncd");
    EXPECT_EQ(textOf(*box), "ab|cd|ef");
    EXPECT_TRUE(box->canPaste());

    auto other = makeBox(100, "xy");
    other->caret()->moveLeft(0, false);
    other->paste(true);
    EXPECT_EQ(textOf(*other), "xy") << "the flag pastes nothing";
    other->paste(false);
    // Pasting before 'y' splits the paragraph at the break: "b" joins 'x', "cd" goes before 'y',
    // and the caret stands after the pasted text.
    EXPECT_EQ(textOf(*other), "xb|cdy");
    EXPECT_EQ(caretPlace(*other), std::make_pair(1, 2));

    box->cut();
    // Both selected paragraph ends go too, so what is left of the three paragraphs becomes one.
    EXPECT_EQ(textOf(*box), "aef");
    EXPECT_FALSE(box->caret()->hasSelection());
    EXPECT_EQ(clipboardText(), "b\r\ncd");
}

TEST_F(TextBoxClipboardTest, WithoutASelectionNothingIsCopiedOrCut)
{
    auto box = makeBox(100, "abc");
    box->copy(false);
    EXPECT_EQ(clipboardText(), "before");
    // Puts the caret before 'c', so there is a glyph that a cut without a selection could wrongly
    // remove.
    box->caret()->moveLeft(0, false);
    box->cut();
    EXPECT_EQ(textOf(*box), "abc") << "no glyph is deleted";
    EXPECT_EQ(clipboardText(), "before");

    {
        // The block ends the guard's life before the box looks at the clipboard itself.
        ClipboardGuard clipboard(slide.window);
        EmptyClipboard();
    }
    EXPECT_FALSE(box->canPaste());
    box->paste(false);
    EXPECT_EQ(textOf(*box), "abc");
}

TEST_F(TextBoxClipboardTest, KoreanTextTravelsInTheCodePage)
{
    setClipboard("가나\r\n다");
    auto box = makeBox(100);
    box->paste(false);
    EXPECT_EQ(box->paragraphCount(), 2);
    // Clipboard text is in the code page, while a glyph holds the Unicode value, so pasting
    // converts one way and copying converts back.
    EXPECT_EQ(glyphAt(*paragraphAt(*box, 0), 0)->code(), static_cast<std::uint32_t>(u'가'));
    box->caret()->selectAll();
    box->copy(false);
    EXPECT_EQ(clipboardText(), "가나\r\n다");
}

TEST_F(TextBoxTest, TheBoxForwardsToTheViewTheEditorInstalls)
{
    // The maker is asked while a box is being built, so it is installed before makeBox and can be
    // removed straight after: the box keeps the view it got.
    setTextBoxViewMaker([](QV_TextBox& box) -> std::unique_ptr<QV_TextBoxView> {
        return std::make_unique<RecordingTextView>(box);
    });
    RecordingTextView::log().clear();
    auto box = makeBox(100, "abc");
    setTextBoxViewMaker(nullptr);
    ASSERT_NE(dynamic_cast<RecordingTextView*>(box->view()), nullptr);
    EXPECT_EQ(box->listener(), box->view());

    box->caret()->moveLeft(0, true);
    box->setSelected(true);
    box->activate();
    box->showContextMenu(true, 3, 4, 65535);
    box->renderTransformed();
    box->deactivate();
    // The entries follow the order of the calls. Moving the caret leaves no entry, though it makes
    // the selection that deactivate has to collapse.
    EXPECT_EQ(RecordingTextView::log(),
        (std::vector<std::string> { "selected 1", "begin 1", "menu 1 3 4 65535", "draw", "end 0" }));
    EXPECT_FALSE(box->caret()->hasSelection()) << "ending the edit collapses the selection";
    EXPECT_EQ(dynamic_cast<RecordingTextView*>(makeBox(10)->view()), nullptr) << "the plain view once it is removed";
}

TEST_F(TextBoxTest, TheBoxSetsTheIBeamAndHidesTheCaretWhenPlaybackStarts)
{
    auto box = makeBox(100, "a");
    EXPECT_TRUE(box->updateCursor());
    // Windows hands out one shared handle for each predefined cursor, so comparing handles is
    // enough.
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_IBEAM));
    // Shown first, so that it is start that must hide it.
    box->caret()->show();
    box->start();
    EXPECT_FALSE(box->caret()->visible());
    box->stop();
}

} // namespace
