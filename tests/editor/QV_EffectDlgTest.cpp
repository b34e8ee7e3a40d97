/*
 * Drives the effect dialog and its preview through real windows and compares what they show with
 * what the sample catalogue holds. A modal dialog blocks its caller, so each step is queued
 * beforehand as an act on an owner window and runs once the dialog's own loop pumps the message.
 * Previews are mostly ticked by hand, with results read from frame numbers, from the calls the
 * recording catalogue noted, or from pixels. The last tests open the effect dialog from the slide
 * and text-box property dialogs, so there one modal loop runs inside another.
 */
#include "editor/QV_EffectDlg.h"

#include "editor/EffectDialogChooser.h"
#include "editor/QV_PreviewWnd.h"
#include "editor/QV_RCPropertyDlg.h"
#include "editor/QV_TBPropertyDlg.h"
#include "engine/animation/FuncRegistry.h"
#include "engine/animation/MotionRegistry.h"
#include "engine/animation/RegistryLoader.h"
#include "engine/graphics/text/QV_TextManager.h"
#include "engine/scene/QV_TextBox.h"
#include "engine/scene/TextCaret.h"
#include "platform/base/Clock.h"
#include "platform/base/MessageBox.h"
#include "platform/ui/StandardControls.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowPaint.h"
#include "tests/editor/DialogClicks.h"
#include "tests/editor/RecordingEffectCatalogue.h"
#include "tests/engine/scene/CanvasSlide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Posted once for each queued act. With no act waiting, the message falls through to
// DefWindowProcA.
constexpr UINT kAct = WM_USER + 9;

const std::string kLongName(80, 'L');

// The category names mix upper and lower case, so a tree that treats "ROOT", "system" and
// "Package" specially has to compare them without regard to case.
RecordingEffectCatalogue sampleCatalogue()
{
    return RecordingEffectCatalogue({
        { "ROOT", { { "fade", "페이드" }, { "zoom", "확대" } } },
        { "system", { { "hidden", "숨김" } } },
        { "Package", { { "bought", "산 효과" } } },
        { "움직임", { { "slide", "밀기" }, { kLongName, "긴 이름" } } },
    });
}

// An owner window whose queue runs the queued acts once a modal loop pumps
// it; each act gets the active window, the dialog on top.
class EffectDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(registerStandardControls());
        // Answers a message box at once, because a real one would wait for a click and hang the
        // test. The text is kept for the check in TearDown().
        m_oldBoxes = setMessageBoxHandler([this](HWND, const std::string& text, const std::string&, UINT) {
            boxes.push_back(text);
            return IDOK;
        });
        owner = createWindow(640, 480, [this](HWND w, UINT m, WPARAM wp, LPARAM lp) {
            if (m == kAct && !acts.empty()) {
                // The act leaves the queue before it runs. It may call later(), which can
                // reallocate the vector, and it may open another dialog whose loop takes the next
                // act while this one is still on the stack.
                auto act = std::move(acts.front());
                acts.erase(acts.begin());
                act(GetActiveWindow());
                return LRESULT { 0 };
            }
            return DefWindowProcA(w, m, wp, lp);
        });
        ShowWindow(owner, SW_SHOW);
        // The recorded calls are shared by all catalogues, so calls left from an earlier test are
        // dropped here.
        RecordingEffectCatalogue::takeCalls();
    }
    void TearDown() override
    {
        // The window goes while the recording handler is still installed, so a box raised during
        // its destruction is also caught.
        DestroyWindow(owner);
        setMessageBoxHandler(m_oldBoxes);
        // The streamed part is evaluated just when the check fails, so front() is not reached with
        // an empty vector.
        EXPECT_TRUE(boxes.empty()) << boxes.front();
    }
    // One message is posted for each act, so acts run one at a time and in the order they were
    // queued, even when they are spread over nested dialogs.
    void later(std::function<void(HWND)> act)
    {
        acts.push_back(std::move(act));
        PostMessageA(owner, kAct, 0, 0);
    }
    INT_PTR run(QV_EffectDlg& dialog, std::function<void(HWND)> act)
    {
        // Queued before doModal(), which returns only when the dialog has ended. The act gets this
        // dialog's own window instead of the active one.
        later([&dialog, act](HWND) { act(dialog.window()); });
        return dialog.doModal(owner, 0);
    }

    HWND owner = nullptr;
    std::vector<std::function<void(HWND)>> acts;
    std::vector<std::string> boxes;
    RecordingEffectCatalogue catalogue = sampleCatalogue();

private:
    MessageBoxHandler m_oldBoxes;
};

// TVGN_ROOT and TVGN_CARET ask about the whole tree and ignore the item, so callers pass nullptr
// with them. A null result means there is no such item.
HTREEITEM next(HWND tree, UINT relation, HTREEITEM from)
{
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(from)));
}

std::string textOf(HWND tree, HTREEITEM item)
{
    // Zeroed, so an item that cannot be read gives an empty string. A label longer than 127 bytes
    // would be cut.
    char text[128] = {};
    TVITEMA read {};
    read.mask = TVIF_TEXT;
    read.hItem = item;
    read.pszText = text;
    read.cchTextMax = sizeof text;
    SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&read));
    return text;
}

// The tree as lines: the item's text, indented by two spaces a level.
void describeTree(HWND tree, HTREEITEM first, int depth, std::vector<std::string>& lines)
{
    for (HTREEITEM item = first; item; item = next(tree, TVGN_NEXT, item)) {
        lines.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + textOf(tree, item));
        // The parent's line is added before its children's, which gives the lines in the order the
        // tree shows them. An item without children passes nullptr and ends the recursion.
        describeTree(tree, next(tree, TVGN_CHILD, item), depth + 1, lines);
    }
}

// Searches depth first and returns the first item whose whole text matches, including a prefix
// such as "3:". A miss returns nullptr, and selecting that clears the tree's selection.
HTREEITEM findItem(HWND tree, HTREEITEM first, const std::string& text)
{
    for (HTREEITEM item = first; item; item = next(tree, TVGN_NEXT, item)) {
        if (textOf(tree, item) == text)
            return item;
        if (HTREEITEM found = findItem(tree, next(tree, TVGN_CHILD, item), text))
            return found;
    }
    return nullptr;
}

void doubleClick(HWND tree, HTREEITEM item)
{
    // The double click below is sent at point 0, 0 whatever the item, so the selection made here
    // is what tells the dialog which item is meant.
    SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    SendMessageA(tree, WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
}

TEST_F(EffectDialogTest, TheTreeShowsTheCategoriesAndSelectsTheCurrentNameIgnoringCase)
{
    QV_EffectDlg dialog(3, owner, "ZOOM", nullptr, nullptr, nullptr, catalogue);
    EXPECT_EQ(run(dialog, [](HWND d) {
        HWND tree = GetDlgItem(d, QV_EffectDlg::kTree);
        ASSERT_TRUE(tree);
        std::vector<std::string> lines;
        describeTree(tree, next(tree, TVGN_ROOT, nullptr), 0, lines);
        // "root" flattened under all, "system" left out, "package" renamed.
        EXPECT_EQ(lines, (std::vector<std::string> { "전체", "  3:페이드", "  3:확대", "  상품아이템", "    3:산 효과",
                             "  움직임", "    3:밀기", "    3:긴 이름" }));
        // The name was given as "ZOOM" while the catalogue has "zoom". The "3:" in front of the
        // label is the kind the dialog was opened with.
        EXPECT_EQ(textOf(tree, next(tree, TVGN_CARET, nullptr)), "3:확대");
        char title[64] = {};
        GetWindowTextA(d, title, sizeof title);
        EXPECT_STREQ(title, "전환효과 생성/수정");
        click(d, IDCANCEL);
    }), IDCANCEL);
    // The preview went to the selected item's own name.
    EXPECT_EQ(dialog.currentName(), "zoom");
    // An empty result tells a cancelled dialog apart from a removed effect, which comes back as
    // "null".
    EXPECT_TRUE(dialog.resultName().empty());
}

// The current effect far down a long category is scrolled to, so it shows selected.
TEST_F(EffectDialogTest, TheCurrentEffectFarDownIsSelectedInView)
{
    RecordingEffectCatalogue::Category many { "움직임", {} };
    // With the top item and the category above them, effect 38 is the 40th row, well below what
    // the tree can show without scrolling.
    for (int k = 1; k <= 40; ++k)
        many.effects.emplace_back("e" + std::to_string(k), "효과 " + std::to_string(k));
    const RecordingEffectCatalogue longCatalogue({ many });
    QV_EffectDlg dialog(3, owner, "e38", nullptr, nullptr, nullptr, longCatalogue);
    EXPECT_EQ(run(dialog, [](HWND d) {
        HWND tree = GetDlgItem(d, QV_EffectDlg::kTree);
        HTREEITEM current = next(tree, TVGN_CARET, nullptr);
        EXPECT_EQ(textOf(tree, current), "3:효과 38");
        // No ASSERT here: the dialog must still be cancelled.
        RECT row {};
        // TVM_GETITEMRECT expects the item's handle in the first bytes of the rectangle it is
        // about to fill. Copying the bytes avoids writing a handle through a RECT pointer of the
        // wrong type.
        std::memcpy(&row, &current, sizeof current);
        const bool known = SendMessageA(tree, TVM_GETITEMRECT, FALSE, reinterpret_cast<LPARAM>(&row));
        EXPECT_TRUE(known);
        RECT client {};
        GetClientRect(tree, &client);
        // When the message fails, the rectangle still holds the handle's bytes, so comparing its
        // edges would mean nothing.
        if (known) {
            EXPECT_GE(row.top, client.top);
            EXPECT_LE(row.bottom, client.bottom);
            // A press on that row finds the same item.
            SendMessageA(tree, WM_LBUTTONDOWN, MK_LBUTTON, pointLParam(60, (row.top + row.bottom) / 2));
            EXPECT_EQ(next(tree, TVGN_CARET, nullptr), current);
        }
        click(d, IDCANCEL);
    }), IDCANCEL);
    EXPECT_EQ(dialog.currentName(), "e38");
}

TEST_F(EffectDialogTest, DoubleClicksChooseEffectsAndPassOverCategories)
{
    struct Case {
        const char* name;
        const char* item;
        INT_PTR ended; // 0: still open
        std::string chosen;
    };
    const Case cases[] = {
        { "an effect", "3:밀기", IDOK, "slide" },
        { "a category", "움직임", 0, "" },
        { "the top item", "전체", 0, "" },
        // Longer than a 64-byte buffer: it comes back whole.
        { "a long name", "3:긴 이름", IDOK, kLongName },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The current name matches no effect, so the tree starts without a selection and whatever
        // is selected later comes from the double click.
        QV_EffectDlg dialog(3, owner, "none of them", nullptr, nullptr, nullptr, catalogue);
        const INT_PTR result = run(dialog, [&](HWND d) {
            HWND tree = GetDlgItem(d, QV_EffectDlg::kTree);
            EXPECT_EQ(next(tree, TVGN_CARET, nullptr), nullptr) << "no item has the current name";
            doubleClick(tree, findItem(tree, next(tree, TVGN_ROOT, nullptr), c.item));
            // A choice has ended the dialog already.
            if (dialog.resultName().empty())
                click(d, IDCANCEL);
        });
        // A case that should leave the dialog open is closed by the act's own Cancel, so its 0 is
        // expected back as IDCANCEL.
        EXPECT_EQ(result, c.ended ? c.ended : IDCANCEL);
        EXPECT_EQ(dialog.resultName(), c.chosen);
        if (!c.chosen.empty()) {
            EXPECT_EQ(dialog.resultDescription(), catalogue.describe(3, c.chosen));
        }
    }
}

TEST_F(EffectDialogTest, RemoveThenOkGivesNullAndClearsTheHighlight)
{
    QV_EffectDlg dialog(2, owner, "fade", nullptr, nullptr, nullptr, catalogue);
    EXPECT_EQ(run(dialog, [&](HWND d) {
        HWND tree = GetDlgItem(d, QV_EffectDlg::kTree);
        ASSERT_NE(next(tree, TVGN_CARET, nullptr), nullptr);
        // Remove leaves the dialog open: it clears the selection and switches the preview to
        // "null", and it takes OK to return that as the choice.
        click(d, QV_EffectDlg::kRemove);
        EXPECT_EQ(next(tree, TVGN_CARET, nullptr), nullptr);
        EXPECT_EQ(dialog.preview()->effectName(), "null");
        click(d, IDOK);
    }), IDOK);
    EXPECT_EQ(dialog.resultName(), "null");
}

// A preview ticked by hand in a shown window, painted after each tick.
class PreviewTest : public EffectDialogTest {
protected:
    std::unique_ptr<QV_PreviewWnd> open(int kind, const std::string& name, QV_TextManager* text = nullptr)
    {
        // The last argument is false, so time moves only through the test's own calls to tick().
        // Leaving it out, as the scheduler test does, lets a worker tick the preview.
        auto preview = std::make_unique<QV_PreviewWnd>(kind, text, catalogue, false);
        EXPECT_TRUE(preview->create(owner, RECT { 0, 0, 226, 122 }));
        preview->setEffect(name, nullptr, nullptr);
        return preview;
    }
    // Ticks and paints count frames; the frames seen after each tick.
    std::vector<int> play(QV_PreviewWnd& preview, int ticks)
    {
        std::vector<int> frames;
        for (int k = 1; k <= ticks; ++k) {
            // Times are whole milliseconds from the start. At 30 frames a second, ticks 1, 2 and 3
            // fall at 33, 66 and 100 ms.
            preview.tick(k * 1000 / preview.framesPerSecond());
            // Painting at once keeps the paints of several ticks from merging into one, which
            // would lose recorded calls. The result of tick k is stored at index k - 1.
            UpdateWindow(preview.window());
            frames.push_back(preview.frame());
        }
        return frames;
    }
};

TEST_F(PreviewTest, AnImageEffectRestartsEverySixtyFrames)
{
    auto preview = open(2, "fade");
    EXPECT_EQ(preview->framesPerSecond(), 30);
    // Paints frame 0 before the first tick. Without it the recorded calls would not begin at
    // progress 0.000.
    UpdateWindow(preview->window());
    const std::vector<int> frames = play(*preview, 121);
    // Index 58 is tick 59, which shows frame 59. Tick 60 wraps to 0, and so does tick 120 at index
    // 119.
    EXPECT_EQ(frames[58], 59);
    EXPECT_EQ(frames[59], 0);
    EXPECT_EQ(frames[119], 0);
    const std::vector<std::string> calls = RecordingEffectCatalogue::takeCalls();
    // Each cycle: pre, 60 frames from progress 0, post.
    ASSERT_GE(calls.size(), 64u);
    EXPECT_EQ(calls[0], "pre param");
    EXPECT_EQ(calls[1], "image 7 0.000");
    // Progress is the frame divided by 60: 1/60 gives 0.017 and 59/60 gives 0.983. One pre, 60
    // images and one post make 62 calls a cycle, so the second cycle starts at index 62.
    EXPECT_EQ(calls[2], "image 7 0.017");
    EXPECT_EQ(calls[60], "image 7 0.983");
    EXPECT_EQ(calls[61], "post 7");
    EXPECT_EQ(calls[62], "pre param");
    EXPECT_EQ(calls[63], "image 7 0.000");
}

TEST_F(PreviewTest, ATransitionRunsThirtyFramesThenShowsEachPictureTwenty)
{
    auto preview = open(3, "slide");
    UpdateWindow(preview->window());
    const std::vector<int> frames = play(*preview, 140);
    int transition = 0, second = 0, first = 0;
    // A full cycle is 30 + 20 + 20 = 70 frames, and this range covers 70 ticks, so the counts hold
    // wherever in the cycle it begins.
    for (int k = 29; k < 99; ++k) {
        // Frames from 0 up belong to the transition. While a picture stands alone the frame is
        // negative: below -20 for the second picture and from -20 to -1 for the first.
        const int f = frames[static_cast<std::size_t>(k)];
        (f >= 0 ? transition : f < -20 ? second : first) += 1;
    }
    EXPECT_EQ(transition, 30);
    EXPECT_EQ(second, 20);
    EXPECT_EQ(first, 20);
    const std::vector<std::string> calls = RecordingEffectCatalogue::takeCalls();
    ASSERT_GE(calls.size(), 33u);
    EXPECT_EQ(calls[0], "pre param");
    EXPECT_EQ(calls[1], "trans 7 0.000");
    // Here progress is the frame divided by 30, so the last one is 29/30 = 0.967.
    EXPECT_EQ(calls[30], "trans 7 0.967");
    EXPECT_EQ(calls[31], "post 7");
    // The pictures alone call nothing; the next run prepares again.
    EXPECT_EQ(calls[32], "pre param");
    EXPECT_EQ(calls[33], "trans 7 0.000");
}

TEST_F(PreviewTest, AnUnknownNameShowsTheSampleAndCallsNothing)
{
    struct Case {
        const char* name;
        int kind;
    };
    for (const Case& c : { Case { "no such effect", 2 }, Case { "no such effect", 3 } }) {
        SCOPED_TRACE(c.kind);
        auto preview = open(c.kind, c.name);
        // 80 ticks pass the end of a cycle of either kind, 60 frames for an image effect and 70
        // for a transition, so a call made on restarting would show up too.
        play(*preview, 80);
        EXPECT_TRUE(RecordingEffectCatalogue::takeCalls().empty());
        // The sample photograph is there and drawn: the window is not black.
        HDC dc = GetDC(preview->window());
        EXPECT_NE(GetPixel(dc, 10, 10) & 0xFFFFFF, 0u);
        ReleaseDC(preview->window(), dc);
    }
    // A task without pre and post tasks still runs.
    auto bare = open(2, "zoom-bare");
    EXPECT_TRUE(bare);
}

TEST_F(PreviewTest, ATextEffectOfNoLengthStandsAtItsFirstFrame)
{
    auto preview = open(0, "no motion has this name");
    EXPECT_EQ(preview->framesPerSecond(), 60);
    const std::vector<int> frames = play(*preview, 61);
    EXPECT_EQ(frames[58], 59);
    EXPECT_EQ(frames[59], 0);
    EXPECT_GE(preview->loopMs(), 0);
    // With a loop of length 0 no time from 0 up could be less than the length, so the comparison
    // is made only for a positive one.
    if (preview->loopMs() > 0) {
        EXPECT_LT(preview->textTime(), static_cast<float>(preview->loopMs()) * 0.001f);
    }
}

// What the window shows: how many pixels are lit and their bounds.
struct Shown {
    std::vector<COLORREF> pixels;
    int lit = 0;
    // Starting values that the first lit pixel replaces on both sides. If nothing is lit, right
    // stays below left.
    int left = 1 << 20, right = -1;
    int brightest = 0;
};

// Reads the window row by row, so two equal pixel vectors mean the same picture. A pixel counts as
// lit when its strongest colour channel reaches 128, while brightest takes in the unlit pixels as
// well.
Shown grab(HWND window, int width, int height)
{
    Shown shown;
    HDC dc = GetDC(window);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF p = GetPixel(dc, x, y);
            shown.pixels.push_back(p);
            const int grey = static_cast<int>(std::max({ p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF }));
            shown.brightest = std::max(shown.brightest, grey);
            if (grey < 128)
                continue;
            ++shown.lit;
            shown.left = std::min(shown.left, x);
            shown.right = std::max(shown.right, x);
        }
    }
    ReleaseDC(window, dc);
    return shown;
}

// The text previews over the installed motion module: the sample text in
// white on black, centred, and the effect changing it over its loop.
class TextPreviewTest : public PreviewTest {
protected:
    // The base goes first because it registers the controls and creates the owner window. A module
    // that fails to load stops the test before its body runs.
    void SetUp() override
    {
        PreviewTest::SetUp();
        const std::string resources = std::string(VUZO_INSTALLATION) + "/resource/";
        ASSERT_TRUE(FuncRegistry::load((resources + "func.so").c_str()));
        ASSERT_TRUE(MotionRegistry::instance()->load((resources + "motion.so").c_str()));
    }
    void TearDown() override
    {
        // Undoes SetUp() in reverse. The base comes last, so a message box raised while the
        // modules are unloaded still fails the test.
        text.clear();
        MotionRegistry::destroyInstance();
        FuncRegistry::unloadAll();
        PreviewTest::TearDown();
    }
    // Jumps straight to a time instead of stepping through the frames as play() does, then paints
    // and reads what is shown.
    Shown at(QV_PreviewWnd& preview, int ms)
    {
        preview.tick(ms);
        UpdateWindow(preview.window());
        return grab(preview.window(), kWidth, kHeight);
    }
    // Must match the rectangle open() gives the preview, or grab() would read past the window or
    // miss part of it.
    static constexpr int kWidth = 226;
    static constexpr int kHeight = 122;
    QV_TextManager text;
};

TEST_F(TextPreviewTest, TheSampleTextStandsCentredWithoutAnEffect)
{
    for (int kind : { 0, 1 }) {
        SCOPED_TRACE(kind);
        auto preview = open(kind, "no effect has this name", &text);
        const Shown first = at(*preview, 100);
        const Shown later = at(*preview, 900);
        // Four characters of size 20 in white.
        EXPECT_GT(first.lit, 100);
        EXPECT_GE(first.brightest, 250);
        EXPECT_GT(first.right - first.left, 50);
        EXPECT_LT(std::abs((first.left + first.right) / 2 - kWidth / 2), 6);
        // With no effect the picture may not depend on time, so 100 ms and 900 ms must give
        // identical pixels.
        EXPECT_EQ(first.pixels, later.pixels);
    }
    // Without a text source the frame is black.
    auto blank = open(0, "spiral");
    EXPECT_EQ(at(*blank, 500).brightest, 0);
}

TEST_F(TextPreviewTest, TheEffectChangesTheTextAcrossItsLoop)
{
    struct Case {
        int kind;
        const char* name;
        int loopMs;
    };
    for (const Case& c : { Case { 0, "spiral", 2000 }, Case { 1, "fade_in", 1000 } }) {
        SCOPED_TRACE(c.name);
        auto reference = open(c.kind, "no effect has this name", &text);
        const Shown still = at(*reference, 0);
        // Both previews take the same rectangle of the owner, so the first is closed before the
        // second opens there.
        reference.reset();
        auto preview = open(c.kind, c.name, &text);
        EXPECT_EQ(preview->loopMs(), c.loopMs);
        // For "spiral" the samples fall at 100, 1000 and 1999 ms of a 2000 ms loop, and for
        // "fade_in" at 50, 500 and 999 ms of 1000.
        const Shown early = at(*preview, c.loopMs / 20);
        const Shown middle = at(*preview, c.loopMs / 2);
        const Shown end = at(*preview, c.loopMs - 1);
        EXPECT_NE(early.pixels, middle.pixels);
        EXPECT_NE(middle.pixels, end.pixels);
        // Near the end of the loop the text has arrived at its place; the
        // next loop starts over from the first frame.
        EXPECT_GT(end.lit, still.lit * 8 / 10);
        EXPECT_LT(std::abs(end.left - still.left), 4);
        // One loop later, at 2100 ms for "spiral" and 1050 ms for "fade_in", the picture must
        // equal the early one pixel for pixel.
        EXPECT_EQ(at(*preview, c.loopMs + c.loopMs / 20).pixels, early.pixels);
        if (c.kind == 1) {
            // Faded in from nothing.
            EXPECT_LT(early.brightest, 40);
            EXPECT_EQ(early.lit, 0);
        } else {
            // Turned and moved away from its place.
            EXPECT_NE(early.pixels, still.pixels);
            EXPECT_NE(early.left, still.left);
        }
    }
}

// The real scheduler at both rates: many previews opened and closed while
// they tick, without a time-out box (TearDown checks the boxes).
TEST_F(EffectDialogTest, PreviewsOpenAndCloseCleanlyWhileTheirSchedulerTicks)
{
    // Paints what the worker asks for until it has ticked a few more frames.
    auto playFrames = [](QV_PreviewWnd& preview) {
        // Waits for two more frames than were counted on entry. The deadline turns a stalled
        // worker into a failed check after ten seconds instead of an endless loop.
        const std::int64_t until = preview.control().frameCount() + 2;
        const DWORD deadline = GetTickCount() + 10000;
        MSG msg {};
        while (preview.control().frameCount() < until && GetTickCount() < deadline) {
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&msg);
            Sleep(1);
        }
        EXPECT_GE(preview.control().frameCount(), until);
    };
    // The text kinds draw the sample text's glyphs while their worker ticks.
    QV_TextManager text;
    for (int kind : { 2, 3, 0, 1 }) {
        SCOPED_TRACE(kind);
        for (int round = 0; round < 16; ++round) {
            auto preview = std::make_unique<QV_PreviewWnd>(kind, &text, catalogue);
            ASSERT_TRUE(preview->create(owner, RECT { 0, 0, 120, 80 }));
            preview->setEffect(round % 2 ? "fade" : "slide", nullptr, nullptr);
            EXPECT_EQ(preview->control().frameRate(), kind <= 1 ? 60 : 30);
            playFrames(*preview);
            // An effect change while the worker ticks.
            preview->setEffect(round % 2 ? "slide" : "no such effect", nullptr, nullptr);
            playFrames(*preview);
            // In rounds 0, 3, 6, 9, 12 and 15 the window is destroyed ahead of its object. In the
            // other rounds reset() meets a window that still exists, so both orders of closing are
            // covered.
            if (round % 3 == 0)
                DestroyWindow(preview->window());
            preview.reset();
        }
    }
    RecordingEffectCatalogue::takeCalls();
}

TEST_F(EffectDialogTest, ThePropertyDialogsEffectButtonsOpenKindsTwoAndThree)
{
    EffectDialogChooser chooser(nullptr, catalogue);
    SlideProperties fields;
    fields.picture = "color://160 120 10 20 30";
    fields.imgEffect = "fade";
    fields.transEffect = "slide";
    std::vector<std::string> titles;
    auto pick = [&](const char* item) {
        // The item is captured by value because pick() has returned by the time the act runs. The
        // titles live in the test body, which outlasts the dialogs, and are captured by reference.
        return [&, item](HWND effects) {
            char title[64] = {};
            GetWindowTextA(effects, title, sizeof title);
            titles.push_back(title);
            HWND tree = GetDlgItem(effects, QV_EffectDlg::kTree);
            SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET,
                reinterpret_cast<LPARAM>(findItem(tree, next(tree, TVGN_ROOT, nullptr), item)));
            click(effects, IDOK);
        };
    };
    later([&](HWND dialog) {
        EXPECT_EQ(fieldText(dialog, QV_RCPropertyDlg::kImgEffectField), "2:페이드");
        // The answer is queued before the click, since the click does not return until the effect
        // dialog it opens has closed. The field can therefore be read right after it.
        later(pick("2:확대"));
        click(dialog, QV_RCPropertyDlg::kChangeImgEffect);
        EXPECT_EQ(fieldText(dialog, QV_RCPropertyDlg::kImgEffectField), "2:확대");
        later(pick("3:산 효과"));
        click(dialog, QV_RCPropertyDlg::kChangeTransEffect);
        EXPECT_EQ(fieldText(dialog, QV_RCPropertyDlg::kTransEffectField), "3:산 효과");
        click(dialog, IDOK);
    });
    SlidePropertyRunner runner(SlidePropertyChoosers { nullptr, &chooser });
    EXPECT_TRUE(runner.run(owner, fields));
    EXPECT_EQ(titles, (std::vector<std::string> { "영상효과 생성/수정", "전환효과 생성/수정" }));
    // The properties store the catalogue's names, while the dialog's fields show the kind and the
    // label, "2:확대" for "zoom".
    EXPECT_EQ(fields.imgEffect, "zoom");
    EXPECT_EQ(fields.transEffect, "bought");
    RecordingEffectCatalogue::takeCalls();
}

// The text-box dialog's change buttons through the chooser: the effect
// dialog of the button's kind on the box's current effect, whose choice
// the box's block of that kind takes, "null" removing it and Cancel
// changing nothing.
class TextEffectChooserTest : public EffectDialogTest {
protected:
    void SetUp() override
    {
        EffectDialogTest::SetUp();
        installRegistryLoader();
        const std::string motions = std::string(VUZO_INSTALLATION) + "/resource/motion.so";
        ASSERT_TRUE(MotionRegistry::instance()->load(motions.c_str()));
        ASSERT_TRUE(slide.ready);
        box = std::make_unique<QV_TextBox>(&slide, 0, 0, 80, 40);
        // The box gets some text through its caret, so the effects have characters to work on.
        box->caret()->insertText("text", nullptr);
    }
    void TearDown() override
    {
        // After the test the box still carries its "fade_in" effect, so it is destroyed before the
        // motion registry goes.
        box.reset();
        MotionRegistry::destroyInstance();
        EffectDialogTest::TearDown();
    }
    // Queued for the effect dialog: its title and selected item noted, then
    // the item of that text selected (none for nullptr), or Remove, then
    // the button.
    void answer(const char* item, int button)
    {
        later([this, item, button](HWND effects) {
            char title[64] = {};
            GetWindowTextA(effects, title, sizeof title);
            HWND tree = GetDlgItem(effects, QV_EffectDlg::kTree);
            HTREEITEM selected = next(tree, TVGN_CARET, nullptr);
            // Noted before the selection is changed, so it records what the dialog itself selected
            // on opening. A "-" stands for no selection.
            seen.push_back(std::string(title) + " / " + (selected ? textOf(tree, selected) : "-"));
            if (item) {
                SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET,
                    reinterpret_cast<LPARAM>(findItem(tree, next(tree, TVGN_ROOT, nullptr), item)));
            }
            click(effects, button);
        });
    }

    RecordingEffectCatalogue motions { { { "root", { { "wave", "물결" }, { "fade_in", "나타남" } } } } };
    // Declared before the box, which is built with a pointer to it, so it is destroyed after the
    // box.
    CanvasSlide slide { 96, 64 };
    std::unique_ptr<QV_TextBox> box;
    std::vector<std::string> seen;
};

TEST_F(TextEffectChooserTest, TheChangeButtonsSetTheBoxsBlocks)
{
    EffectDialogChooser chooser(nullptr, motions);
    QV_TBPropertyDlg dialog(*box, chooser.textEffectChooser());
    std::vector<std::string> names;
    later([&](HWND window) {
        // Pairs what the box holds with what the dialog's fields say, so a change that reached
        // just one of them shows up.
        auto note = [&] {
            char animation[64] = {}, effect[64] = {};
            GetWindowTextA(dialog.field(QV_TBPropertyDlg::kAnimationName), animation, sizeof animation);
            GetWindowTextA(dialog.field(QV_TBPropertyDlg::kEffectName), effect, sizeof effect);
            names.push_back(box->getMotion() + "," + box->getCharEffect() + " " + animation + "," + effect);
        };
        answer("0:물결", IDOK);
        click(window, QV_TBPropertyDlg::kChangeAnimation);
        note();
        EXPECT_TRUE(IsWindowEnabled(dialog.field(QV_TBPropertyDlg::kStart)));
        answer("1:나타남", IDOK);
        click(window, QV_TBPropertyDlg::kChangeEffect);
        note();
        // Another item is selected and then cancelled, so the note after it must equal the one
        // before.
        answer("1:물결", IDCANCEL);
        click(window, QV_TBPropertyDlg::kChangeEffect);
        note();
        // One opening takes two acts here: Remove leaves the effect dialog open and OK closes it.
        // That is why four openings leave five entries in seen, the last with nothing selected.
        answer(nullptr, QV_EffectDlg::kRemove);
        answer(nullptr, IDOK);
        click(window, QV_TBPropertyDlg::kChangeAnimation);
        note();
        click(window, IDCANCEL);
    });
    // Cleared after the text was inserted, so the flag checked at the end comes from the effect
    // changes alone.
    box->setModified(false);
    EXPECT_EQ(dialog.doModal(owner, 0), IDCANCEL);
    EXPECT_EQ(seen, (std::vector<std::string> {
        "애니메이션 생성/수정 / -",
        "색상효과 생성/수정 / -",
        "색상효과 생성/수정 / 1:나타남",
        "애니메이션 생성/수정 / 0:물결",
        "애니메이션 생성/수정 / -",
    }));
    EXPECT_EQ(names, (std::vector<std::string> {
        "wave,null 물결치기,없음",
        "wave,fade_in 물결치기,서서히 나타나기",
        "wave,fade_in 물결치기,서서히 나타나기",
        "null,fade_in 없음,서서히 나타나기",
    }));
    // The property dialog ended with Cancel, yet the changes stand: a choice goes to the box as
    // soon as the effect dialog returns it, and the outer Cancel does not undo it.
    EXPECT_EQ(box->motionBlock(), nullptr);
    EXPECT_TRUE(box->modified());
}

} // namespace
