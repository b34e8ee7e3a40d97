// The text box's property dialog over boxes of the text box fixture with
// blocks made in code and the installation's motion module: what it shows
// of each kind of box, what OK writes back (the character effect taking the
// animation's settings on OK only), the transparency's range, the plain
// kind clearing the stagger, Cancel changing nothing, and an empty method list.

#include "editor/QV_TBPropertyDlg.h"

#include "engine/animation/MotionRegistry.h"
#include "engine/animation/QV_TBAnimBlock.h"
#include "engine/animation/QV_TBShaderBlock.h"
#include "platform/ui/ButtonControl.h"
#include "platform/ui/ComboBoxControl.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/StandardControls.h"
#include "platform/ui/Window.h"
#include "tests/engine/scene/TextBoxFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A message private to these tests: run() posts it to the helper window, whose handler then acts
// on the open dialog.
constexpr UINT kAct = WM_USER + 7;
using Dlg = QV_TBPropertyDlg;

// Reads the window as ANSI text into a zeroed buffer, so a failed read gives an empty string.
// Longer text is cut at 255 bytes.
std::string textOf(HWND window)
{
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string comboText(HWND combo)
{
    // CB_GETCURSEL answers CB_ERR, which is negative, when nothing is chosen; that case is
    // reported as "(none)" so it can't be mistaken for an empty entry.
    const LRESULT index = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    char text[256] = {};
    if (index < 0 || SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)) < 0)
        return "(none)";
    return text;
}

// The settings a block and the dialog exchange. A repeat of 0 means endless, and a mapperType of
// -1 with an empty name means no stagger. The dialog's kind list is one ahead of the type: -1 is
// entry 0, 0 is entry 1 and 1 is entry 2.
struct Timing {
    float start, duration;
    int repeat;
    float interval;
    int unit, mapperType;
    const char* mapper;
};

void setTiming(EffectBlock& block, const Timing& t)
{
    block.context.startTime = t.start;
    block.context.duration = t.duration;
    block.context.repeatCount = t.repeat;
    block.context.repeatInterval = t.interval;
    block.context.setMapper(t.mapperType, t.mapper);
    // The unit sits on the block itself, not in its context like the other settings.
    block.unitKind = t.unit;
}

void expectTiming(const EffectBlock& block, const Timing& t)
{
    EXPECT_FLOAT_EQ(block.context.startTime, t.start);
    EXPECT_FLOAT_EQ(block.context.duration, t.duration);
    EXPECT_EQ(block.context.repeatCount, t.repeat);
    EXPECT_FLOAT_EQ(block.context.repeatInterval, t.interval);
    EXPECT_EQ(block.unitKind, t.unit);
    EXPECT_EQ(block.context.siMapperType, t.mapperType);
    EXPECT_EQ(block.context.siMapperName, t.mapper);
}

// The two timings differ in every member, so a field filled from the wrong block, or a block
// overwritten too early, shows up in the checks.
constexpr Timing kAnimation { 1.5f, 2.0f, 3, 0.5f, 1, 0, "REVERSE" };
constexpr Timing kShader { 4.0f, 1.0f, 0, 0.0f, 2, -1, "" };

} // namespace

// Runs the modal dialog over a box that is not on a slide. As doModal() returns only when the
// dialog has ended, the test's steps are handed over as a function and carried out from inside, by
// way of the helper window.
class TBPropertyDlgTest : public TextBoxTest {
protected:
    void SetUp() override
    {
        TextBoxTest::SetUp();
        ASSERT_TRUE(registerStandardControls());
        // Loaded before a box gets its blocks, because the effects named in giveBlocks() and the
        // dialog's method list come from the motion module.
        const std::string motions = std::string(VUZO_INSTALLATION) + "/resource/motion.so";
        ASSERT_TRUE(MotionRegistry::instance()->load(motions.c_str()));
        helper = createWindow(10, 10, [this](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            // Does nothing unless a dialog is running and a function is set, so a message that
            // arrives late is ignored.
            if (message == kAct && act && running)
                act(*running);
            return DefWindowProcA(window, message, wParam, lParam);
        });
        box = makeBox(80, "text");
    }
    void TearDown() override
    {
        // The box and its blocks go first, while the motion registry is normally still there.
        box.reset();
        DestroyWindow(helper);
        MotionRegistry::destroyInstance();
        TextBoxTest::TearDown();
    }
    // The box with the blocks asked for, each with its effect and timing.
    void giveBlocks(bool animation, bool shader)
    {
        if (animation) {
            auto block = std::make_unique<QV_TBAnimBlock>(*box);
            // The effect is set before the timing, so the values from setTiming() are the last
            // ones written. A failing ASSERT leaves only giveBlocks(), not the test that called
            // it.
            ASSERT_TRUE(block->setEffect("wave"));
            setTiming(*block, kAnimation);
            box->setMotionBlock(std::move(block));
        }
        if (shader) {
            auto block = std::make_unique<QV_TBShaderBlock>(*box);
            ASSERT_TRUE(block->setEffect("fade_in"));
            setTiming(*block, kShader);
            box->setCharEffectBlock(std::move(block));
        }
    }
    // Runs the dialog; doing acts once it shows and ends it.
    INT_PTR run(std::function<void(Dlg&)> doing, TextEffectChooser chooser = {})
    {
        Dlg dialog(*box, std::move(chooser));
        running = &dialog;
        act = std::move(doing);
        // Posted, not sent: the dialog doesn't run yet, so the message waits in the queue until
        // the modal loop fetches it. The function passed in has to end with OK or Cancel, or
        // doModal() won't return.
        PostMessageA(helper, kAct, 0, 0);
        const INT_PTR result = dialog.doModal(nullptr, 0);
        running = nullptr;
        return result;
    }
    // Sends the dialog the notification of a click without touching the button, and returns when
    // the dialog has handled it, so the checks can follow at once.
    static void press(Dlg& d, int id) { SendMessageA(d.window(), WM_COMMAND, static_cast<WPARAM>(id), 0); }
    static void type(Dlg& d, Dlg::Field f, const char* text) { SetWindowTextA(d.field(f), text); }
    static void choose(Dlg& d, Dlg::Field f, int index)
    {
        // CB_SETCURSEL doesn't notify the parent, so the CBN_SELCHANGE that a user's choice would
        // cause is sent by hand. Only the kind combo gets its real id; for the others the id is 0.
        SendMessageA(d.field(f), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        const int id = f == Dlg::kKind ? Dlg::kKindCombo : 0;
        SendMessageA(d.window(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(d.field(f)));
    }
    static bool enabled(Dlg& d, Dlg::Field f) { return IsWindowEnabled(d.field(f)) != 0; }
    static bool isChecked(Dlg& d, Dlg::Field f) { return SendMessageA(d.field(f), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    // The box must have the block. A block of another type makes the cast throw std::bad_cast,
    // which fails the test.
    EffectBlock& animation() { return dynamic_cast<EffectBlock&>(*box->motionBlock()); }
    EffectBlock& shader() { return dynamic_cast<EffectBlock&>(*box->charEffectBlock()); }

    HWND helper = nullptr;
    std::unique_ptr<QV_TextBox> box;
    Dlg* running = nullptr;
    std::function<void(Dlg&)> act;
};

TEST_F(TBPropertyDlgTest, ABoxWithBothBlocksShowsTheAnimationAndOkSharesIt)
{
    giveBlocks(true, true);
    // With both blocks present the fields come from the animation: start reads 1.5, not the
    // character effect's 4.0. Mapper type 0 appears as the second kind and "REVERSE" as its
    // method.
    EXPECT_EQ(run([this](Dlg& d) {
        EXPECT_EQ(textOf(d.field(Dlg::kAnimationName)), "물결치기");
        EXPECT_EQ(textOf(d.field(Dlg::kEffectName)), "서서히 나타나기");
        EXPECT_EQ(textOf(d.field(Dlg::kStart)), "1.5");
        EXPECT_EQ(textOf(d.field(Dlg::kDuration)), "2.0");
        EXPECT_EQ(textOf(d.field(Dlg::kRepeat)), "3");
        EXPECT_EQ(textOf(d.field(Dlg::kInterval)), "0.5");
        EXPECT_FALSE(isChecked(d, Dlg::kInfinite));
        EXPECT_EQ(comboText(d.field(Dlg::kUnit)), "단어");
        EXPECT_EQ(comboText(d.field(Dlg::kKind)), "출발시간 다르게");
        EXPECT_EQ(comboText(d.field(Dlg::kMethod)), "거꾸로");
        EXPECT_EQ(d.methodCount(), 4);
        for (Dlg::Field f : { Dlg::kStart, Dlg::kDuration, Dlg::kRepeat, Dlg::kInfinite, Dlg::kInterval, Dlg::kUnit,
                 Dlg::kKind, Dlg::kMethod })
            EXPECT_TRUE(enabled(d, f)) << f;
        // The character effect keeps its own settings until OK.
        expectTiming(shader(), kShader);
        type(d, Dlg::kStart, "2.5");
        type(d, Dlg::kDuration, "1");
        // Endless repetition is stored as a count of 0, and the count field is switched off with
        // it.
        press(d, Dlg::kInfiniteCheck);
        EXPECT_FALSE(enabled(d, Dlg::kRepeat));
        choose(d, Dlg::kUnit, 3);
        choose(d, Dlg::kKind, 2);
        choose(d, Dlg::kMethod, 2);
        press(d, IDOK);
    }), IDOK);
    // The interval was left alone and stays 0.5; kind entry 2 is stored as mapper type 1. Both
    // blocks are expected to hold these same values.
    const Timing edited { 2.5f, 1.0f, 0, 0.5f, 3, 1, "HIGH_PEAK" };
    {
        SCOPED_TRACE("animation");
        expectTiming(animation(), edited);
    }
    {
        SCOPED_TRACE("character effect");
        expectTiming(shader(), edited);
    }
    // Sharing covers the timing only; each block keeps its own effect.
    EXPECT_EQ(animation().effectName(), "wave");
    EXPECT_EQ(shader().effectName(), "fade_in");
}

TEST_F(TBPropertyDlgTest, ABoxWithOnlyACharacterEffectEditsItsTiming)
{
    giveBlocks(false, true);
    EXPECT_EQ(run([](Dlg& d) {
        EXPECT_EQ(textOf(d.field(Dlg::kAnimationName)), "없음");
        EXPECT_EQ(textOf(d.field(Dlg::kEffectName)), "서서히 나타나기");
        EXPECT_EQ(textOf(d.field(Dlg::kStart)), "4.0");
        // Endless: the count is off.
        EXPECT_TRUE(isChecked(d, Dlg::kInfinite));
        EXPECT_FALSE(enabled(d, Dlg::kRepeat));
        EXPECT_EQ(comboText(d.field(Dlg::kUnit)), "라인");
        EXPECT_EQ(comboText(d.field(Dlg::kKind)), "기본");
        EXPECT_FALSE(enabled(d, Dlg::kMethod));
        // Unchecked, the count comes back as 1.
        press(d, Dlg::kInfiniteCheck);
        EXPECT_TRUE(enabled(d, Dlg::kRepeat));
        EXPECT_EQ(textOf(d.field(Dlg::kRepeat)), "1");
        // The leading number is taken and the unit behind it ignored, so start becomes 0.5. "nan"
        // is not accepted and the interval stays 0.0. The repeat of 1 expected below comes from
        // unchecking the endless box.
        type(d, Dlg::kStart, "0.5 초");
        type(d, Dlg::kInterval, "nan");
        press(d, IDOK);
    }), IDOK);
    // A text that is no number keeps the value.
    expectTiming(shader(), Timing { 0.5f, 1.0f, 1, 0.0f, 2, -1, "" });
}

TEST_F(TBPropertyDlgTest, ABoxWithoutBlocksHasEveryAnimationFieldDisabled)
{
    box->setBoxAlpha(255);
    EXPECT_EQ(run([](Dlg& d) {
        EXPECT_EQ(textOf(d.field(Dlg::kAnimationName)), "없음");
        EXPECT_EQ(textOf(d.field(Dlg::kEffectName)), "없음");
        for (Dlg::Field f : { Dlg::kStart, Dlg::kDuration, Dlg::kRepeat, Dlg::kInfinite, Dlg::kInterval, Dlg::kUnit,
                 Dlg::kKind, Dlg::kMethod })
            EXPECT_FALSE(enabled(d, f)) << f;
        // Transparency belongs to the box, not to a block, so it can be edited here. 30 percent
        // leaves 70 percent of 255, which is 178.5, cut to 178.
        EXPECT_TRUE(enabled(d, Dlg::kTransparency));
        type(d, Dlg::kTransparency, "30");
        press(d, Dlg::kAttachCheck);
        press(d, IDOK);
    }), IDOK);
    EXPECT_EQ(box->boxAlpha(), 178);
    EXPECT_TRUE(box->fixToImage());
    EXPECT_EQ(box->motionBlock(), nullptr);
}

TEST_F(TBPropertyDlgTest, TransparencyIsShownAndTakenInPercent)
{
    struct Shown {
        int alpha;
        const char* text;
    };
    // Percent is worked out from 255 minus alpha and cut, not rounded: alpha 128 gives 12700 / 255
    // = 49.8, shown as 49. Cancel matters for such values, since writing 49 back would not give
    // 128 again.
    for (const Shown& s : { Shown { 255, "0" }, Shown { 127, "50" }, Shown { 0, "100" }, Shown { 128, "49" } }) {
        SCOPED_TRACE(s.alpha);
        box->setBoxAlpha(s.alpha);
        EXPECT_EQ(run([&](Dlg& d) {
            EXPECT_EQ(textOf(d.field(Dlg::kTransparency)), s.text);
            press(d, IDCANCEL);
        }), IDCANCEL);
        EXPECT_EQ(box->boxAlpha(), s.alpha);
    }
    struct Typed {
        const char* text;
        int alpha;
    };
    // Numbers outside 0 to 100 go to the nearer end, even one too large for an int, and text that
    // is no number counts as 0 percent, unlike the timing fields, which keep their value.
    for (const Typed& t : { Typed { "0", 255 }, Typed { "100", 0 }, Typed { "50", 127 }, Typed { "101", 0 },
             Typed { "-10", 255 }, Typed { "abc", 255 }, Typed { "99999999999", 0 } }) {
        SCOPED_TRACE(t.text);
        // None of the rows expects 100, so an alpha that OK failed to write would be noticed.
        box->setBoxAlpha(100);
        EXPECT_EQ(run([&](Dlg& d) {
            type(d, Dlg::kTransparency, t.text);
            press(d, IDOK);
        }), IDOK);
        EXPECT_EQ(box->boxAlpha(), t.alpha);
    }
}

TEST_F(TBPropertyDlgTest, ThePlainKindClearsTheStagger)
{
    giveBlocks(true, false);
    EXPECT_EQ(run([](Dlg& d) {
        EXPECT_TRUE(enabled(d, Dlg::kMethod));
        // Entry 0 is the kind without a stagger, so the method is switched off at once, but the
        // block's mapper is cleared by OK.
        choose(d, Dlg::kKind, 0);
        EXPECT_FALSE(enabled(d, Dlg::kMethod));
        press(d, IDOK);
    }), IDOK);
    EXPECT_EQ(animation().context.siMapperType, -1);
    EXPECT_EQ(animation().context.siMapperName, "");
}

TEST_F(TBPropertyDlgTest, CancelLeavesBothBlocksAsTheyWere)
{
    giveBlocks(true, true);
    box->setFixToImage(true);
    EXPECT_EQ(run([](Dlg& d) {
        // Fixed to the picture: checked, and the animation fields off.
        EXPECT_TRUE(isChecked(d, Dlg::kAttach));
        EXPECT_FALSE(enabled(d, Dlg::kStart));
        // Detaching the box brings the animation fields back while the dialog is still open, so
        // they can be edited before Cancel throws everything away, the detaching included.
        press(d, Dlg::kAttachCheck);
        EXPECT_TRUE(enabled(d, Dlg::kStart));
        type(d, Dlg::kStart, "9");
        choose(d, Dlg::kKind, 0);
        type(d, Dlg::kTransparency, "100");
        press(d, IDCANCEL);
    }), IDCANCEL);
    {
        SCOPED_TRACE("animation");
        expectTiming(animation(), kAnimation);
    }
    {
        SCOPED_TRACE("character effect");
        expectTiming(shader(), kShader);
    }
    EXPECT_TRUE(box->fixToImage());
    EXPECT_EQ(box->boxAlpha(), 255);
}

// Without the motion module's maps the list is empty: the method stays off
// and OK keeps the stagger as it was.
TEST_F(TBPropertyDlgTest, AnEmptyMethodListKeepsTheStagger)
{
    // Has to come before the dialog opens, or the list would be filled. The block gets its timing
    // without setEffect(), as no motions are loaded any more.
    MotionRegistry::destroyInstance();
    auto block = std::make_unique<QV_TBAnimBlock>(*box);
    setTiming(*block, kAnimation);
    box->setMotionBlock(std::move(block));
    EXPECT_EQ(run([](Dlg& d) {
        EXPECT_EQ(d.methodCount(), 0);
        EXPECT_EQ(comboText(d.field(Dlg::kKind)), "출발시간 다르게");
        EXPECT_FALSE(enabled(d, Dlg::kMethod));
        choose(d, Dlg::kKind, 2);
        EXPECT_FALSE(enabled(d, Dlg::kMethod));
        press(d, IDOK);
    }), IDOK);
    // Kind entry 2 would mean mapper type 1, but with no method to go with it the choice is
    // dropped and the old pair, type 0 and "REVERSE", stays together.
    EXPECT_EQ(animation().context.siMapperType, 0);
    EXPECT_EQ(animation().context.siMapperName, "REVERSE");
}

// The buttons beside the names open the effect dialog for their kind; a
// first effect brings its timing into the fields.
TEST_F(TBPropertyDlgTest, TheChangeButtonsReachTheEffectDialog)
{
    std::vector<int> kinds;
    // Plays the effect dialog: it notes the kind asked for, 0 for the animation and 1 for the
    // character effect, and gives the box an animation just for 0.
    auto chooser = [&](QV_TextBox& chosen, int kind, HWND owner) {
        EXPECT_EQ(&chosen, box.get());
        EXPECT_TRUE(owner);
        kinds.push_back(kind);
        if (kind == 0)
            giveBlocks(true, false);
    };
    EXPECT_EQ(run([](Dlg& d) {
        EXPECT_FALSE(enabled(d, Dlg::kStart));
        EXPECT_TRUE(GetDlgItem(d.window(), Dlg::kChangeAnimation));
        EXPECT_TRUE(GetDlgItem(d.window(), Dlg::kChangeEffect));
        // This chooser call changes nothing, so the name must still read as none afterwards. The
        // next button adds the block, and name, enabled state and timing have to follow without
        // reopening the dialog.
        press(d, Dlg::kChangeEffect);
        EXPECT_EQ(textOf(d.field(Dlg::kAnimationName)), "없음");
        press(d, Dlg::kChangeAnimation);
        EXPECT_EQ(textOf(d.field(Dlg::kAnimationName)), "물결치기");
        EXPECT_TRUE(enabled(d, Dlg::kStart));
        EXPECT_EQ(textOf(d.field(Dlg::kStart)), "1.5");
        press(d, IDCANCEL);
    }, chooser), IDCANCEL);
    EXPECT_EQ(kinds, (std::vector<int> { 1, 0 }));
}
