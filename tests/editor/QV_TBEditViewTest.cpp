/*
 * Drives the text box's edit view with synthetic input and checks the text, caret, typing run and
 * recorded callbacks that result. Key, character and IME messages go through the slide's input
 * manager to the box made active there, while mouse events and menu commands are handed straight
 * to the view. The view maker and the view's parts are set through free and static functions, so
 * set-up installs them before a box is made and tear-down clears them again. Tests that place the
 * caret by hand lay the box out again before they send input.
 */
#include "editor/QV_TBEditView.h"

#include "engine/graphics/text/TextFont.h"
#include "engine/scene/QV_InputEventManager.h"
#include "platform/ui/ClipboardGuard.h"
#include "platform/ui/ClipboardStore.h"
#include "platform/ui/ImeComposition.h"
#include "platform/ui/ScriptedMenuTracker.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowMessages.h"
#include "tests/engine/scene/TextBoxFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Place = std::pair<int, int>;

// Turns each editing callback into one line of text, so a test can compare the whole history,
// order included, with a list of strings. The text "a" typed at paragraph 0, glyph 1 is logged as
// "type a 0 1".
class RecordingCommands : public TextEditCommands {
public:
    void typeText(QV_TextBox&, const std::u16string& text, int paragraph, int glyph) override
    {
        // The log is narrow text: 0xFFFE, the unit a typed tab leaves in the run, becomes '~', and
        // other units are cut to a char, so expected strings should stay within ASCII.
        std::string narrow;
        for (char16_t c : text)
            narrow += c == 0xFFFE ? '~' : static_cast<char>(c);
        log.push_back("type " + narrow + " " + std::to_string(paragraph) + " " + std::to_string(glyph));
    }
    void inputParagraph(QV_TextBox&) override { log.push_back("paragraph"); }
    void deleteText(QV_TextBox&) override { log.push_back("delete"); }
    std::vector<std::string> log;
};

class RecordingHost : public TextEditHost {
public:
    void refresh() override { ++refreshes; }
    // Packs both numbers into one: id 131 with code 0 is stored as 131000. Pairs stay distinct as
    // long as the code lies between 0 and 999.
    void onCommand(int id, int code) override { commands.push_back(id * 1000 + code); }
    int refreshes = 0;
    std::vector<int> commands;
};

class TBEditViewTest : public TextBoxTest {
protected:
    void SetUp() override
    {
        TextBoxTest::SetUp();
        // Has to be in place before a test makes its box, because view() below casts the box's
        // view to QV_TBEditView without a check.
        setTextBoxViewMaker(&QV_TBEditView::make);
        // The parts point into this fixture: the lambda captures it to hand out host, and commands
        // is passed by address. The last two parts stay null.
        QV_TBEditView::setParts(
            TBEditViewParts { [this](QV_TextBox&) -> TextEditHost* { return &host; }, &commands, nullptr, nullptr });
    }
    void TearDown() override
    {
        // Clears the parts while commands and host still exist, so the view class keeps no pointer
        // into a fixture that is about to be destroyed. The base tear-down runs last, the reverse
        // of set-up.
        QV_TBEditView::setParts({});
        setTextBoxViewMaker(nullptr);
        TextBoxTest::TearDown();
    }

    // A box of text on the slide, in edit, its caret at the end.
    QV_TextBox& editBox(const char* text, int width = 90)
    {
        // The box stands at (0, 0), so mouse coordinates in tests that use it are also coordinates
        // inside the box.
        auto owned = makeBox(width, text, 0, 0, 60);
        // Taken before the move, since owned is empty once the slide has the box.
        QV_TextBox* box = owned.get();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so
        // can't be used in a function that returns a reference.
        EXPECT_TRUE(slide.addItem(std::move(owned)));
        slide.setActive(box);
        return *box;
    }
    QV_TBEditView& view(QV_TextBox& box) { return *static_cast<QV_TBEditView*>(box.view()); }

    void send(UINT message, WPARAM wParam, LPARAM lParam = 0)
    {
        slide.getInputEventManager()->dispatch(MSG { slide.window, message, wParam, lParam });
    }
    void key(WPARAM code) { send(WM_KEYDOWN, code); send(WM_KEYUP, code); }
    void ctrlKey(WPARAM code)
    {
        // Control goes down before the key and comes up after it, so the key arrives while Control
        // counts as held. Leaving out the last message would let the modifier leak into later
        // keys.
        send(WM_KEYDOWN, VK_CONTROL);
        key(code);
        send(WM_KEYUP, VK_CONTROL);
    }
    void type(const std::string& text)
    {
        // The cast keeps a char above 0x7F from being sign-extended into a huge WPARAM where char
        // is signed.
        for (char c : text)
            send(WM_CHAR, static_cast<unsigned char>(c));
    }
    // An unfinished syllable: the code travels in wParam and GCS_COMPSTR marks it as still being
    // composed. Code 0 stands for a composition that has become empty, which is how the cancel
    // case is sent.
    void compose(WPARAM code) { send(WM_IME_COMPOSITION, code, GCS_COMPSTR | CS_INSERTCHAR | CS_NOMOVECARET); }
    // GCS_RESULTSTR alone marks the code as final, so the same letter sent by compose() and then
    // by commit() is one glyph that changes state, not two glyphs.
    void commit(WPARAM code) { send(WM_IME_COMPOSITION, code, GCS_RESULTSTR); }

    static QV_MouseEvent mouse(int kind, int x, int y, unsigned state = 0)
    {
        QV_MouseEvent event;
        event.kind = kind;
        event.x = x;
        event.y = y;
        event.state = state;
        return event;
    }

    RecordingCommands commands;
    RecordingHost host;
};

// Nothing here touches the view before the checks, so a pass shows that setActive() in editBox()
// is enough to route characters to it, and that a character both changes the text and joins the
// run.
TEST_F(TBEditViewTest, TheManagerDeliversKeysToTheBoxInEdit)
{
    QV_TextBox& box = editBox("");
    type("ab");
    EXPECT_EQ(textOf(box), "ab");
    EXPECT_EQ(view(box).typingRun(), u"ab");
}

// The key table: each case starts from text with the caret at a place.
TEST_F(TBEditViewTest, KeyTable)
{
    // One row of the table. Places are paragraph and glyph, counted from 0, and textOf() shows a
    // paragraph break as '|', so "ab\r\ncd" is expected back as "ab|cd".
    struct Case {
        const char* name;
        const char* text;
        Place caret;
        std::vector<WPARAM> keys;
        const char* expectText;
        Place expectCaret;
        bool expectSelection;
        std::vector<std::string> expectCommands;
    };
    // Joins and splits show the caret rule: backspace at {1, 0} in "ab|cd" ends at {0, 2}, where
    // the paragraphs met, and delete at {0, 2} stays there. Keys with nothing to remove expect an
    // empty log, and so does the row that removes the first glyph. The numpad row matters because
    // 0x61 is VK_NUMPAD1 but also the character 'a', while the key code of A is 0x41.
    const Case cases[] = {
        { "left", "abc", { 0, 2 }, { VK_LEFT }, "abc", { 0, 1 }, false, {} },
        { "right", "abc", { 0, 1 }, { VK_RIGHT }, "abc", { 0, 2 }, false, {} },
        { "home", "abc", { 0, 2 }, { VK_HOME }, "abc", { 0, 0 }, false, {} },
        { "end", "abc", { 0, 1 }, { VK_END }, "abc", { 0, 3 }, false, {} },
        { "down then up", "ab\r\ncd", { 0, 1 }, { VK_DOWN }, "ab|cd", { 1, 1 }, false, {} },
        { "up on the first line", "ab", { 0, 1 }, { VK_UP }, "ab", { 0, 1 }, false, {} },
        { "enter splits", "abcd", { 0, 2 }, { VK_RETURN }, "ab|cd", { 1, 0 }, false, { "paragraph" } },
        { "backspace", "abc", { 0, 2 }, { VK_BACK }, "ac", { 0, 1 }, false, { "delete" } },
        { "backspace at the very start", "abc", { 0, 0 }, { VK_BACK }, "abc", { 0, 0 }, false, {} },
        { "backspace of the first glyph", "abc", { 0, 1 }, { VK_BACK }, "bc", { 0, 0 }, false, {} },
        { "backspace joins", "ab\r\ncd", { 1, 0 }, { VK_BACK }, "abcd", { 0, 2 }, false, { "delete" } },
        { "delete", "abc", { 0, 1 }, { VK_DELETE }, "ac", { 0, 1 }, false, { "delete" } },
        { "delete at the very end", "abc", { 0, 3 }, { VK_DELETE }, "abc", { 0, 3 }, false, {} },
        { "delete joins", "ab\r\ncd", { 0, 2 }, { VK_DELETE }, "abcd", { 0, 2 }, false, { "delete" } },
        { "insert changes no text", "abc", { 0, 1 }, { VK_INSERT }, "abc", { 0, 1 }, false, {} },
        { "A without Ctrl", "abc", { 0, 1 }, { 'A' }, "abc", { 0, 1 }, false, {} },
        { "numpad 1 is no select-all", "abc", { 0, 1 }, { 0x61 }, "abc", { 0, 1 }, false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QV_TextBox& box = editBox(c.text);
        QV_Paragraph* paragraph = paragraphAt(box, c.caret.first);
        box.caret()->placeAt(paragraph, glyphAt(*paragraph, c.caret.second));
        box.layout();
        // The log belongs to the fixture and lives through all rows, so entries of an earlier row
        // would otherwise be compared with this one.
        commands.log.clear();
        for (WPARAM k : c.keys)
            key(k);
        EXPECT_EQ(textOf(box), c.expectText);
        EXPECT_EQ(caretPlace(box), c.expectCaret);
        EXPECT_EQ(box.caret()->hasSelection(), c.expectSelection);
        EXPECT_EQ(commands.log, c.expectCommands);
        // Ends the edit before the box is taken off the slide, so the manager is not left with an
        // active box that is gone. The next row then starts with a slide of its own.
        slide.setSelected(static_cast<QV_Component*>(nullptr));
        slide.removeItem(&box);
    }
}

TEST_F(TBEditViewTest, EnterKeepsTheAlignmentAndShiftExtends)
{
    QV_TextBox& box = editBox("abcd");
    // Set before Enter, as the check is that the new paragraph takes over the alignment of the one
    // it was split from.
    paragraphAt(box, 0)->alignment = kAlignRight;
    QV_Paragraph* first = paragraphAt(box, 0);
    box.caret()->placeAt(first, glyphAt(*first, 2));
    box.layout();
    key(VK_RETURN);
    ASSERT_EQ(box.paragraphCount(), 2);
    EXPECT_EQ(paragraphAt(box, 1)->alignment, kAlignRight);
    EXPECT_TRUE(paragraphAt(box, 0)->lastGlyph()->isParagraphEnd());

    // Enter left the caret at the start of "cd", so Shift+End selects exactly those two glyphs.
    // Deleting them empties the second paragraph without joining it to the first, hence "ab|" with
    // its trailing break.
    send(WM_KEYDOWN, VK_SHIFT);
    key(VK_END);
    send(WM_KEYUP, VK_SHIFT);
    EXPECT_TRUE(box.caret()->hasSelection());
    EXPECT_EQ(caretPlace(box), Place(1, 2));
    key(VK_DELETE);
    EXPECT_EQ(textOf(box), "ab|");
}

TEST_F(TBEditViewTest, CtrlASelectsAllAndBackspaceDeletesOnlyTheSelection)
{
    QV_TextBox& box = editBox("ab\r\ncd");
    ctrlKey('A');
    EXPECT_TRUE(box.caret()->hasSelection());
    EXPECT_EQ(caretPlace(box), Place(1, 2));
    // With a selection, backspace removes the selection and nothing more, as one "delete" entry
    // even though it spans two paragraphs. The second press finds the caret at the very start and
    // must not add an entry.
    key(VK_BACK);
    EXPECT_EQ(textOf(box), "");
    EXPECT_EQ(commands.log, std::vector<std::string> { "delete" });
    key(VK_BACK);
    EXPECT_EQ(commands.log, std::vector<std::string> { "delete" }) << "nothing before the caret";
}

TEST_F(TBEditViewTest, TheTypingRunHoldsWhatWasTypedSinceItBegan)
{
    QV_TextBox& box = editBox("xy");
    QV_Paragraph* first = paragraphAt(box, 0);
    box.caret()->placeAt(first, glyphAt(*first, 1));
    box.layout();
    // Typing between x and y starts a run at paragraph 0, glyph 1, and nothing is logged while it
    // grows. Backspace inside the run shortens "ab" to "a" without a "delete" entry. The Left key
    // then ends the run, which reports "type a 0 1" once and empties it.
    type("ab");
    EXPECT_EQ(view(box).runParagraph(), 0);
    EXPECT_EQ(view(box).runChar(), 1);
    key(VK_BACK);
    EXPECT_EQ(view(box).typingRun(), u"a");
    key(VK_LEFT);
    EXPECT_EQ(commands.log, std::vector<std::string> { "type a 0 1" });
    EXPECT_TRUE(view(box).typingRun().empty());
    EXPECT_EQ(textOf(box), "xay");
}

TEST_F(TBEditViewTest, TheCharacterPath)
{
    QV_TextBox& box = editBox("");
    // Of these four codes just the tab, 9, gets through; 7, 0x7F and 0x85 leave neither a glyph
    // nor a place in the run. The tab is a single glyph with its own code, shown as '~' by
    // textOf() and held as 0xFFFE in the run.
    send(WM_CHAR, 9);
    send(WM_CHAR, 7); // bell
    send(WM_CHAR, 0x7F);
    send(WM_CHAR, 0x85);
    type("a");
    EXPECT_EQ(textOf(box), "~a");
    EXPECT_EQ(glyphAt(*paragraphAt(box, 0), 0)->code(), QV_Glyph::kTab);
    EXPECT_EQ(view(box).typingRun(), std::u16string({ char16_t(0xFFFE), u'a' }));
}

TEST_F(TBEditViewTest, OverwriteReplacesGlyphsAndLeavesTheRunEmpty)
{
    QV_TextBox& box = editBox("abc");
    QV_Paragraph* first = paragraphAt(box, 0);
    box.caret()->placeAt(first, glyphAt(*first, 1));
    box.layout();
    key(VK_INSERT);
    EXPECT_FALSE(view(box).insertMode());
    // From "a|bc", with the bar as the caret, X replaces b and Y replaces c. Z finds no glyph left
    // to replace and is inserted. None of the three enters the run, not even the inserted Z;
    // typing joins a run again once Insert has been pressed a second time.
    type("XYZ");
    EXPECT_EQ(textOf(box), "aXYZ") << "at the paragraph end the glyph is inserted";
    EXPECT_TRUE(view(box).typingRun().empty());
    key(VK_INSERT);
    type("q");
    EXPECT_EQ(textOf(box), "aXYZq");
    EXPECT_EQ(view(box).typingRun(), u"q");
}

// IME sequences through the manager: the glyph and caret width after each step.
TEST_F(TBEditViewTest, CompositionSequences)
{
    // One message and the state expected right after it. While a syllable is open the caret stands
    // before its glyph and is as wide as the glyph, 10; once it is committed or cancelled the
    // caret is 2 wide again.
    struct Step {
        bool commit;
        WPARAM code;
        const char* text;
        int caretGlyph;
        int caretWidth;
        bool idle;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char16_t* run;
    };
    // In the first row k is composed after "a", m replaces it in place, and the commit moves the
    // caret from glyph 1 to 2. The last row shows that a second syllable opens behind the first
    // and that both end up in one run, "kn".
    const Case cases[] = {
        { "start, updates, commit",
            { { false, 'k', "ak", 1, 10, false }, { false, 'm', "am", 1, 10, false }, { true, 'm', "am", 2, 2, true } },
            u"m" },
        { "commit of another code", { { false, 'k', "ak", 1, 10, false }, { true, 'z', "az", 2, 2, true } }, u"z" },
        { "start, cancel", { { false, 'k', "ak", 1, 10, false }, { false, 0, "a", 1, 2, true } }, u"" },
        { "two syllables",
            { { false, 'k', "ak", 1, 10, false }, { true, 'k', "ak", 2, 2, true }, { false, 'n', "akn", 2, 10, false },
                { true, 'n', "akn", 3, 2, true } },
            u"kn" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QV_TextBox& box = editBox("a");
        send(WM_IME_STARTCOMPOSITION, 0);
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.text);
            step.commit ? commit(step.code) : compose(step.code);
            EXPECT_EQ(textOf(box), step.text);
            EXPECT_EQ(caretPlace(box), Place(0, step.caretGlyph));
            EXPECT_EQ(box.caret()->width(), step.caretWidth);
            EXPECT_EQ(view(box).compositionIdle(), step.idle);
        }
        send(WM_IME_ENDCOMPOSITION, 0);
        // Ending the composition doesn't flush the run, so it can still be read here. It starts at
        // glyph 1, behind the "a" the box began with, and that start is expected even when the
        // cancel has left the run empty.
        EXPECT_EQ(view(box).typingRun(), c.run);
        EXPECT_EQ(view(box).runChar(), 1);
        slide.setSelected(static_cast<QV_Component*>(nullptr));
        slide.removeItem(&box);
    }
}

// A click elsewhere in the box while composing: the input method commits
// (synchronously, through the installed completer) or, with none, the view
// makes the syllable final; either way the glyph stays where it was.
TEST_F(TBEditViewTest, AClickCommitsTheCompositionWhereItStands)
{
    struct Case {
        const char* name;
        bool completer;
    };
    for (const Case c : { Case { "through the input method", true }, Case { "without one", false } }) {
        SCOPED_TRACE(c.name);
        int completions = 0;
        CompositionCompleter previous;
        // The completer plays the input method: asked to finish, it sends the commit and the end
        // of composition before it returns, so the view sees both in the middle of its own button
        // handling. It captures this pass's counter by reference and therefore has to be replaced
        // before the pass ends.
        if (c.completer)
            previous = setCompositionCompleter([&](HWND window) {
                ++completions;
                EXPECT_EQ(window, slide.window);
                commit('k');
                send(WM_IME_ENDCOMPOSITION, 0);
            });
        QV_TextBox& box = editBox("abc");
        send(WM_IME_STARTCOMPOSITION, 0);
        compose('k');
        ASSERT_EQ(textOf(box), "abck");
        ASSERT_FALSE(view(box).compositionIdle());

        // A click at x 5 asks for glyph 0, yet the open k must first become final at glyph 3. If
        // the caret moved first, the syllable would land at the front and the text would read
        // "kabc".
        view(box).onLButtonDown(mouse(QV_MouseEvent::kLButtonDown, 5, 5, kInputLeftButton));
        EXPECT_EQ(completions, c.completer ? 1 : 0);
        EXPECT_EQ(textOf(box), "abck");
        EXPECT_TRUE(view(box).compositionIdle());
        EXPECT_EQ(caretPlace(box), Place(0, 0));
        EXPECT_EQ(box.caret()->width(), QV_TBEditView::kCaretWidth);
        EXPECT_EQ(view(box).typingRun(), u"k");
        view(box).onLButtonUp(mouse(QV_MouseEvent::kLButtonUp, 5, 5));
        // The run outlives the button press and is expected in the log once the button is
        // released, with the place where it began, glyph 3, not the place clicked.
        EXPECT_EQ(commands.log, std::vector<std::string> { "type k 0 3" });
        commands.log.clear();
        if (c.completer)
            setCompositionCompleter(std::move(previous));
        slide.setSelected(static_cast<QV_Component*>(nullptr));
        slide.removeItem(&box);
    }
}

TEST_F(TBEditViewTest, CaretAndSelectionByMouse)
{
    // Made by hand instead of with editBox(), because the box must stand away from the origin to
    // show that the view takes its position off the mouse coordinates.
    auto owned = makeBox(90, "abcd\r\nefgh", 20, 10, 60);
    QV_TextBox& box = *owned;
    ASSERT_TRUE(slide.addItem(std::move(owned)));
    slide.setActive(&box);
    QV_TBEditView& v = view(box);
    // Lines are 10 pixels high, glyphs 10 wide; the box stands at (20, 10).
    v.onLButtonDown(mouse(QV_MouseEvent::kLButtonDown, 20 + 21, 10 + 3, kInputLeftButton));
    EXPECT_EQ(caretPlace(box), Place(0, 2));
    EXPECT_EQ(box.caret()->caretX(), 20);
    EXPECT_FALSE(box.caret()->hasSelection());

    v.onMouseMove(mouse(QV_MouseEvent::kMouseMove, 20 + 9, 10 + 14, 0));
    EXPECT_FALSE(box.caret()->hasSelection()) << "no button held";
    // Inside the box this is x 9, y 14: the second line, and closer to the edge at 10 than to the
    // one at 0, so the caret goes to {1, 1}. The anchor stays at glyph 2 of the first line.
    v.onMouseMove(mouse(QV_MouseEvent::kMouseMove, 20 + 9, 10 + 14, kInputLeftButton));
    EXPECT_EQ(caretPlace(box), Place(1, 1));
    EXPECT_EQ(box.caret()->anchorGlyph(), glyphAt(*paragraphAt(box, 0), 2));
    v.onLButtonUp(mouse(QV_MouseEvent::kLButtonUp, 0, 0));
    // The selection runs from {0, 2} to {1, 1}, so "cd", the paragraph break and "e" go, and the
    // rest joins up as "abfgh".
    key(VK_DELETE);
    EXPECT_EQ(textOf(box), "abfgh");

    // A click outside every line leaves the caret where it was.
    const Place before = caretPlace(box);
    v.onLButtonDown(mouse(QV_MouseEvent::kLButtonDown, 20 + 5, 10 + 55, kInputLeftButton));
    EXPECT_EQ(caretPlace(box), before);
}

TEST_F(TBEditViewTest, DoubleClickSelectsTheWordAndLocksTheDrag)
{
    struct Case {
        const char* name;
        int x;
        Place anchor;
        Place caret;
    };
    // Glyphs are 10 wide, so in "ab cde fg" x 45 falls on d, glyph 4, and x 31 on c, glyph 3. Both
    // select from 3 to 7: the word cde is glyphs 3 to 5, and the space behind it, glyph 6, is
    // taken along.
    const Case cases[] = {
        { "inside a word", 45, { 0, 3 }, { 0, 7 } },
        { "at a word's start", 31, { 0, 3 }, { 0, 7 } },
        { "in the first word", 12, { 0, 0 }, { 0, 3 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QV_TextBox& box = editBox("ab cde fg", 120);
        QV_TBEditView& v = view(box);
        // Press, release, double click, release is the order in which Windows reports a double
        // click, so the view gets the single click first.
        v.onLButtonDown(mouse(QV_MouseEvent::kLButtonDown, c.x, 3, kInputLeftButton));
        v.onLButtonUp(mouse(QV_MouseEvent::kLButtonUp, c.x, 3));
        v.onLButtonDblClk(mouse(QV_MouseEvent::kLButtonDblClk, c.x, 3, kInputLeftButton));
        EXPECT_TRUE(v.wordLock());
        EXPECT_EQ(box.caret()->anchorGlyph(), glyphAt(*paragraphAt(box, c.anchor.first), c.anchor.second));
        EXPECT_EQ(caretPlace(box), c.caret);
        // A drag with the button still down would normally pull the caret to the start of the
        // line. The lock holds until the release, checked just below.
        v.onMouseMove(mouse(QV_MouseEvent::kMouseMove, 1, 3, kInputLeftButton));
        EXPECT_EQ(caretPlace(box), c.caret) << "the word lock holds the selection";
        v.onLButtonUp(mouse(QV_MouseEvent::kLButtonUp, 1, 3));
        EXPECT_FALSE(v.wordLock());
        slide.setSelected(static_cast<QV_Component*>(nullptr));
        slide.removeItem(&box);
    }
}

// The menu's rows as the tracker saw them: which of cut, copy and paste were grey.
std::vector<bool> greyed(const ScriptedMenuTracker::Call& call)
{
    // The outer loop fixes the result's order as cut, copy, paste, wherever the rows stand in the
    // menu. A missing row makes the list shorter, so the comparison fails.
    std::vector<bool> grey;
    for (UINT id : { QV_TBEditView::kCut, QV_TBEditView::kCopy, QV_TBEditView::kPaste })
        for (const MenuRow& row : call.rows)
            if (row.id == id)
                grey.push_back((row.flags & MF_GRAYED) != 0);
    return grey;
}

TEST_F(TBEditViewTest, MenuGreysByTheClipboardAndTheSelection)
{
    struct Case {
        const char* name;
        bool edited;
        bool selection;
        bool text;
        std::vector<bool> grey;
    };
    // In edit, cut and copy need selected characters and paste needs text on the clipboard. For a
    // box that is selected but not in edit, cut and copy are available without a character
    // selection, and paste is grey even though text is held.
    const Case cases[] = {
        { "edited, nothing held", true, false, false, { true, true, true } },
        { "edited, text held", true, false, true, { true, true, false } },
        { "edited, a selection", true, true, false, { false, false, true } },
        { "selected only, text held", false, false, true, { false, false, true } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QV_TextBox& box = editBox("abc");
        if (!c.edited) {
            // Dropping the selection and selecting the box again leaves it selected but no longer
            // in edit.
            slide.setSelected(static_cast<QV_Component*>(nullptr));
            slide.setSelected(&box);
        }
        {
            // Confined to this block so that the guard is gone before the menu is built. The
            // clipboard is emptied in each case, because text from an earlier one would change the
            // paste row.
            ClipboardGuard clipboard(nullptr);
            ASSERT_TRUE(clipboard.isOpen());
            EmptyClipboard();
            if (c.text) {
                ASSERT_TRUE(clipboard.setText(CF_TEXT, "xyz"));
            }
        }
        if (c.selection)
            box.caret()->selectAll();
        // The script answers 0, which under TPM_RETURNCMD means that nothing was chosen, so the
        // call only records the menu.
        ScriptedMenuTracker menus { { 0 } };
        view(box).contextMenu(true, 7, 8, 65535);
        ASSERT_EQ(menus.calls().size(), 1u);
        EXPECT_EQ(menus.calls()[0].flags, UINT { TPM_RETURNCMD | TPM_NONOTIFY });
        EXPECT_EQ(menus.calls()[0].x, 7);
        EXPECT_EQ(greyed(menus.calls()[0]), c.grey);
        slide.setSelected(static_cast<QV_Component*>(nullptr));
        slide.removeItem(&box);
    }
}

TEST_F(TBEditViewTest, MenuCommands)
{
    QV_TextBox& first = editBox("one");
    QV_TextBox& second = editBox("two");
    auto order = [&] {
        std::string names;
        for (const auto& item : slide.items())
            names += textOf(static_cast<QV_TextBox&>(*item)) + " ";
        return names;
    };
    ASSERT_EQ(order(), "one two ");
    {
        // With true as its first argument contextMenu() shows the menu and carries out the
        // tracker's answer; with false, as in the calls further down, it carries out the command
        // passed last. The front of the item list is the back of the slide, so "two" moves to the
        // head.
        ScriptedMenuTracker menus { { QV_TBEditView::kSendToBack } };
        view(second).contextMenu(true, 0, 0, 65535);
        EXPECT_EQ(order(), "two one ");
    }
    view(second).contextMenu(false, 0, 0, QV_TBEditView::kBringForward);
    EXPECT_EQ(order(), "one two ");

    view(first).contextMenu(false, 0, 0, QV_TBEditView::kAnimation);
    view(first).contextMenu(false, 0, 0, QV_TBEditView::kCharBackground);
    EXPECT_EQ(host.commands, (std::vector<int> { 131000, 132000 }));

    // The default style is the glyph's before the caret.
    slide.setActive(&first);
    first.caret()->selectAll();
    first.setCharSize(14);
    first.modifyFaceStyle(TextFont::kBold, 0);
    first.setCharColor(0x800000FF);
    first.caret()->collapse();
    view(first).contextMenu(false, 0, 0, QV_TBEditView::kDefaultStyle);
    // The style was stored from the first box, so a box made afterwards, with no glyph to take a
    // style from, shows it in its caret.
    QV_TextBox& fresh = editBox("");
    EXPECT_EQ(fresh.caret()->style().font->size, 14);
    EXPECT_EQ(fresh.caret()->style().font->style, TextFont::kBold);
    EXPECT_EQ(fresh.caret()->style().color, 0x800000FFu);

    // Deleting asks first; only Yes deletes.
    {
        RecordingMessageBox no(IDNO);
        view(second).contextMenu(false, 0, 0, QV_TBEditView::kDelete);
        // Three items, because the fresh box made for the style check is on the slide too.
        EXPECT_EQ(slide.items().size(), 3u);
        ASSERT_EQ(no.calls().size(), 1u);
        EXPECT_EQ(no.calls()[0].text, "글상자를 삭제하시겠습니까?");
    }
    view(second).contextMenu(false, 0, 0, QV_TBEditView::kDelete);
    // The empty box adds nothing but its separator, which gives the second space.
    EXPECT_EQ(order(), "one  ");
}

// Styles apply to the selection in edit, to the whole box otherwise.
TEST_F(TBEditViewTest, StyleOperations)
{
    QV_TextBox& box = editBox("abcd");
    QV_Paragraph* first = paragraphAt(box, 0);
    box.caret()->placeAt(first, glyphAt(*first, 1));
    box.layout();
    // Shift with two steps right from glyph 1 selects glyphs 1 and 2, so the checks have an
    // untouched glyph on either side.
    send(WM_KEYDOWN, VK_SHIFT);
    key(VK_RIGHT);
    key(VK_RIGHT);
    send(WM_KEYUP, VK_SHIFT);
    QV_TBEditView& v = view(box);
    EXPECT_TRUE(v.setBold(true));
    EXPECT_TRUE(v.setCharColor(0xFF00FF00));
    auto bold = [&](int g) { return (glyphAt(*first, g)->font()->style & TextFont::kBold) != 0; };
    EXPECT_EQ((std::vector<bool> { bold(0), bold(1), bold(2), bold(3) }), (std::vector<bool> { false, true, true, false }));
    EXPECT_EQ(glyphAt(*first, 2)->colour(), 0xFF00FF00u);
    EXPECT_EQ(glyphAt(*first, 3)->colour(), 0xFFFFFFFFu);
    EXPECT_TRUE(box.caret()->hasSelection());

    // Out of edit but still selected, the box takes the next changes as a whole, which is why all
    // four glyphs are checked.
    slide.setSelected(static_cast<QV_Component*>(nullptr));
    slide.setSelected(&box);
    EXPECT_TRUE(v.setItalic(true));
    EXPECT_TRUE(v.alignCenter());
    EXPECT_TRUE(v.setCharSize(20));
    for (int g = 0; g < 4; ++g) {
        SCOPED_TRACE(g);
        EXPECT_TRUE(glyphAt(*first, g)->font()->style & TextFont::kItalic);
        EXPECT_EQ(glyphAt(*first, g)->font()->size, 20);
    }
    EXPECT_EQ(first->alignment, kAlignCenter);
    EXPECT_FALSE(box.caret()->hasSelection()) << "the whole-box change collapses afterwards";
}

} // namespace
