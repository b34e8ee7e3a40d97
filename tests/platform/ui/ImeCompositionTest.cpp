/*
 * Feeds input method changes to ImeComposition and checks the window messages that the focused
 * window gets. Each ImeInput holds the committed text first and the preedit, the text still being
 * composed, second. deliver() compares it with the composition under way and posts start, update,
 * commit and end messages, which show in the WindowLog after a pump. complete() instead sends its
 * messages directly, before it returns. Without a focus both drop the composition.
 */
#include "platform/ui/ImeComposition.h"

#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowMessages.h"
#include "tests/platform/ui/WindowLog.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Posted {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The lParam of a preedit update. A commit carries GCS_RESULTSTR instead, which is how the two
// kinds of WM_IME_COMPOSITION are told apart.
constexpr LPARAM kComposing = GCS_COMPSTR | CS_INSERTCHAR | CS_NOMOVECARET;
// CP949 codes: ㅎ 0xA4BE, 하 0xC7CF, 한 0xC7D1, 글 0xB1DB, ㄱ 0xA4A1.
constexpr WPARAM kHieut = 0xA4BE;
constexpr WPARAM kHa = 0xC7CF;
constexpr WPARAM kHan = 0xC7D1;
constexpr WPARAM kGeul = 0xB1DB;
constexpr WPARAM kGiyeok = 0xA4A1;

struct Case {
    const char* name;
    std::vector<ImeInput> inputs;
    std::vector<Posted> posted;
};

// Each case starts with a new ImeComposition. A commit closes the current composition before a new
// preedit opens the next: from 한, the input { 한, ㄱ } gives the result 한, an end, a start, then ㄱ.
// Clearing the preedit without a commit sends an update with code 0 before the end. Composition
// messages carry CP949 codes, but WM_CHAR carries the UTF-16 unit, so 한 is 0xC7D1 in one and
// 0xD55C in the other.
const Case kCases[] = {
    { "a syllable composed and committed",
        { { u"", u"ㅎ" }, { u"", u"하" }, { u"", u"한" }, { u"한", u"" } },
        { { WM_IME_STARTCOMPOSITION, 0, 0 }, { WM_IME_COMPOSITION, kHieut, kComposing },
            { WM_IME_COMPOSITION, kHa, kComposing }, { WM_IME_COMPOSITION, kHan, kComposing },
            { WM_IME_COMPOSITION, kHan, GCS_RESULTSTR }, { WM_IME_ENDCOMPOSITION, 0, 0 } } },
    { "a commit that starts the next syllable",
        { { u"", u"한" }, { u"한", u"ㄱ" }, { u"", u"글" }, { u"글", u"" } },
        { { WM_IME_STARTCOMPOSITION, 0, 0 }, { WM_IME_COMPOSITION, kHan, kComposing },
            { WM_IME_COMPOSITION, kHan, GCS_RESULTSTR }, { WM_IME_ENDCOMPOSITION, 0, 0 },
            { WM_IME_STARTCOMPOSITION, 0, 0 }, { WM_IME_COMPOSITION, kGiyeok, kComposing },
            { WM_IME_COMPOSITION, kGeul, kComposing }, { WM_IME_COMPOSITION, kGeul, GCS_RESULTSTR },
            { WM_IME_ENDCOMPOSITION, 0, 0 } } },
    { "a composition cleared without a commit is cancelled",
        { { u"", u"ㅎ" }, { u"", u"" } },
        { { WM_IME_STARTCOMPOSITION, 0, 0 }, { WM_IME_COMPOSITION, kHieut, kComposing },
            { WM_IME_COMPOSITION, 0, kComposing }, { WM_IME_ENDCOMPOSITION, 0, 0 } } },
    { "text committed outside a composition is characters", { { u"a한", u"" } },
        { { WM_CHAR, 'a', 1 }, { WM_CHAR, 0xD55C, 1 } } },
    { "an unchanged preedit sends nothing again", { { u"", u"한" }, { u"", u"한" } },
        { { WM_IME_STARTCOMPOSITION, 0, 0 }, { WM_IME_COMPOSITION, kHan, kComposing } } },
    { "an empty change outside a composition sends nothing", { { u"", u"" } }, {} },
};

// The characters and IME messages that window got are those expected, in order.
void expectImeMessages(const WindowLog& log, HWND window, const std::vector<Posted>& expected)
{
    const auto got = log.only({ WM_CHAR, WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION, WM_IME_ENDCOMPOSITION });
    // The sizes must match before the loop, which indexes both lists together.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].window, window);
        EXPECT_EQ(got[i].message, expected[i].message);
        EXPECT_EQ(got[i].wParam, expected[i].wParam);
        EXPECT_EQ(got[i].lParam, expected[i].lParam);
    }
}

TEST(ImeComposition, ChangesBecomeTheFocussIMEMessages)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        WindowLog log;
        HWND window = log.create(WS_VISIBLE, 0, 0, 20, 20);
        SetFocus(window);
        // Creating and focusing the window leaves messages of its own; they are handled and
        // cleared so that only those of the inputs remain.
        log.pump();
        log.messages.clear();
        ImeComposition ime;
        for (const ImeInput& input : c.inputs)
            EXPECT_EQ(ime.deliver(input), window);
        log.pump();
        expectImeMessages(log, window, c.posted);
        DestroyWindow(window);
    }
}

TEST(ImeComposition, WithoutAFocusTheChangeIsDroppedAndTheCompositionForgotten)
{
    WindowLog log;
    HWND window = log.create(WS_VISIBLE, 0, 0, 20, 20);
    SetFocus(window);
    ImeComposition ime;
    ime.deliver({ u"", u"ㅎ" });
    EXPECT_TRUE(ime.composing());
    // The composition was begun in a window that has now lost the focus. Were it kept, a window
    // focused later could get updates with no start before them.
    SetFocus(nullptr);
    EXPECT_EQ(ime.deliver({ u"", u"하" }), nullptr);
    EXPECT_FALSE(ime.composing());
    DestroyWindow(window);
}

TEST(ImeComposition, CharacterCodes)
{
    // A Korean syllable takes two CP949 bytes, with the lead byte in the high half: 0xC7 and 0xD1
    // give 0xC7D1. ASCII keeps its own value.
    EXPECT_EQ(imeCharacterCode(u'한'), 0xC7D1u);
    EXPECT_EQ(imeCharacterCode(u'k'), static_cast<WPARAM>('k'));
    // A character the code page lacks.
    EXPECT_EQ(imeCharacterCode(u'\u0E01'), static_cast<WPARAM>('?'));
}

// Completing makes the syllable being composed final at once: its commit and
// the end reach the focus before complete() returns, and nothing is left to
// cancel afterwards.
TEST(ImeComposition, CompleteCommitsTheSyllableAtOnce)
{
    struct Case {
        const char* name;
        std::vector<ImeInput> inputs; // delivered and handled first
        bool focused; // at the time of complete()
        bool delivered;
        std::vector<Posted> sent;
    };
    // In the second case 한 was already committed by the input, so complete() has only ㄱ left to
    // commit.
    const Case cases[] = {
        { "a syllable being composed", { { u"", u"ㅎ" }, { u"", u"한" } }, true, true,
            { { WM_IME_COMPOSITION, kHan, GCS_RESULTSTR }, { WM_IME_ENDCOMPOSITION, 0, 0 } } },
        { "after a commit that started the next", { { u"", u"한" }, { u"한", u"ㄱ" } }, true, true,
            { { WM_IME_COMPOSITION, kGiyeok, GCS_RESULTSTR }, { WM_IME_ENDCOMPOSITION, 0, 0 } } },
        { "nothing composing", { { u"한", u"" } }, true, false, {} },
        { "a composition cancelled before", { { u"", u"ㅎ" }, { u"", u"" } }, true, false, {} },
        { "no focus", { { u"", u"한" } }, false, false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowLog log;
        HWND window = log.create(WS_VISIBLE, 0, 0, 20, 20);
        SetFocus(window);
        ImeComposition ime;
        for (const ImeInput& input : c.inputs)
            ime.deliver(input);
        // Handles the messages the inputs posted, so that the log afterwards holds only what
        // complete() causes.
        log.pump();
        log.messages.clear();
        if (!c.focused)
            SetFocus(nullptr);
        EXPECT_EQ(ime.complete(), c.delivered ? window : nullptr);
        EXPECT_FALSE(ime.composing());
        // There is no pump before this check on purpose: a message that was merely posted would be
        // missing from the log.
        expectImeMessages(log, window, c.sent);
        // The input method clearing its preedit now cancels nothing.
        SetFocus(window);
        log.messages.clear();
        // deliver() still returns the focused window although the change produces no message. The
        // pump below would reveal a cancellation left in the queue.
        EXPECT_EQ(ime.deliver({ u"", u"" }), window);
        EXPECT_EQ(ime.complete(), nullptr);
        log.pump();
        EXPECT_TRUE(log.only({ WM_IME_COMPOSITION, WM_IME_ENDCOMPOSITION }).empty());
        DestroyWindow(window);
    }
}

} // namespace
