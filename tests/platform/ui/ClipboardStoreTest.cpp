/*
 * Exercises the clipboard calls and the ClipboardGuard that wraps them. The clipboard is shared
 * state, so the fixture empties and closes it around each test. Data travels in movable global
 * blocks: a test fills one, opens the clipboard, sets the block and closes. An accepted block
 * belongs to the clipboard until it is replaced or emptied, while a refused one stays with the
 * caller. Short-lived threads check that an open clipboard belongs to the thread that opened it,
 * and a change hook is checked to run at closing.
 */
#include "platform/ui/ClipboardStore.h"

#include "platform/base/ClipboardFormats.h"
#include "platform/gdi/FramebufferWindow.h"
#include "platform/ui/ClipboardGuard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Two windows of the test and an empty, closed clipboard before and after.
class ClipboardTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, but TearDown still runs.
    void SetUp() override
    {
        ASSERT_TRUE(strip && canvas);
        ASSERT_TRUE(OpenClipboard(strip));
        ASSERT_TRUE(EmptyClipboard());
        ASSERT_TRUE(CloseClipboard());
    }
    void TearDown() override
    {
        // Whatever a test left open on this thread is closed.
        CloseClipboard();
        // Emptying works only while this thread has the clipboard open, and it frees the blocks a
        // test left there. The windows are destroyed afterwards because strip is the owner named
        // here.
        if (OpenClipboard(strip)) {
            EmptyClipboard();
            CloseClipboard();
        }
        destroyFramebufferWindow(strip);
        destroyFramebufferWindow(canvas);
    }

    // Returns an unlocked block of text.size() + 1 bytes, so "x" takes 2. Copying by size keeps
    // NULs inside the text. The caller owns the block until SetClipboardData accepts it.
    static HGLOBAL blockWith(const std::string& text)
    {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
        EXPECT_TRUE(block);
        auto* bytes = static_cast<char*>(GlobalLock(block));
        EXPECT_TRUE(bytes);
        // EXPECT_TRUE records a failure but does not return, so the copy needs its own check.
        if (bytes)
            std::memcpy(bytes, text.c_str(), text.size() + 1);
        GlobalUnlock(block);
        return block;
    }

    // What another thread gets when it tries to open the clipboard.
    static bool openableFromAnotherThread(HWND owner)
    {
        // The thread closes whatever it managed to open, so asking leaves the clipboard as it was.
        // The join comes before the flag is read, which keeps the two threads from racing on it.
        bool opened = false;
        std::thread other([&] {
            opened = OpenClipboard(owner) != FALSE;
            if (opened)
                CloseClipboard();
        });
        other.join();
        return opened;
    }

    // These initialisers run before SetUp, which is where both handles are checked.
    HWND strip = createFramebufferWindow(8, 8);
    HWND canvas = createFramebufferWindow(8, 8);
    const UINT slideFormat = RegisterClipboardFormatA("QV_Slide");
};

} // namespace

TEST_F(ClipboardTest, ARegisteredFormatIsCopiedAndPasted)
{
    const std::string fragment = "<copy><scene playTime=\"3.0\"/></copy>";
    ASSERT_TRUE(OpenClipboard(strip));
    ASSERT_TRUE(EmptyClipboard());
    HGLOBAL block = blockWith(fragment);
    EXPECT_EQ(SetClipboardData(slideFormat, block), block);
    ASSERT_TRUE(CloseClipboard());

    EXPECT_TRUE(IsClipboardFormatAvailable(slideFormat));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(RegisterClipboardFormatA("QV_Component")));

    // Another window pastes it; the block is the clipboard's, not the caller's.
    ASSERT_TRUE(OpenClipboard(canvas));
    HGLOBAL pasted = GetClipboardData(slideFormat);
    // Pasting hands out the very handle that was set, not a copy of the block.
    ASSERT_EQ(pasted, block);
    EXPECT_EQ(GlobalSize(pasted), fragment.size() + 1);
    const auto* text = static_cast<const char*>(GlobalLock(pasted));
    ASSERT_TRUE(text);
    EXPECT_EQ(std::string(text), fragment);
    GlobalUnlock(pasted);
    // GlobalFree returns null on success and the handle on failure. Getting the handle back means
    // the block was not freed while the clipboard owned it.
    EXPECT_EQ(GlobalFree(pasted), pasted);
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    ASSERT_TRUE(CloseClipboard());

    // Emptying frees the block.
    ASSERT_TRUE(OpenClipboard(strip));
    ASSERT_TRUE(EmptyClipboard());
    // A size of 0 is how these tests see that a block is gone, since GlobalSize gives 0 for a
    // handle that is no longer valid.
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_FALSE(IsClipboardFormatAvailable(slideFormat));
    ASSERT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, SettingAFormatAgainFreesWhatItHeld)
{
    ASSERT_TRUE(OpenClipboard(strip));
    HGLOBAL first = blockWith("first");
    HGLOBAL second = blockWith("second");
    HGLOBAL text = blockWith("plain");
    ASSERT_EQ(SetClipboardData(slideFormat, first), first);
    ASSERT_EQ(SetClipboardData(CF_TEXT, text), text);
    // Replacing one format must free only that format's block. The CF_TEXT block set in between
    // has to survive, as the checks below show.
    ASSERT_EQ(SetClipboardData(slideFormat, second), second);
    EXPECT_EQ(GlobalSize(first), 0u);
    EXPECT_EQ(GetClipboardData(slideFormat), second);
    EXPECT_EQ(GetClipboardData(CF_TEXT), text);
    // A block already on the clipboard is not taken a second time.
    EXPECT_EQ(SetClipboardData(RegisterClipboardFormatA("QV_Component"), second), nullptr);
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, FailedSetsLeaveTheBlockWithTheCaller)
{
    // The same block is offered to each refused format. The GlobalFree at the end returns null
    // only if none of those calls took it.
    HGLOBAL block = blockWith("kept");
    // Not open.
    EXPECT_EQ(SetClipboardData(slideFormat, block), nullptr);
    ASSERT_TRUE(OpenClipboard(strip));
    struct Case {
        const char* name;
        UINT format;
    } cases[] = {
        { "format 0", 0 },
        { "a standard format of another kind of handle (bitmap)", 2 },
        { "a private number below the registered ones", 0x0200 },
        { "above 0xFFFF", 0x10000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SetClipboardData(c.format, block), nullptr);
        EXPECT_FALSE(IsClipboardFormatAvailable(c.format));
    }
    EXPECT_EQ(SetClipboardData(slideFormat, nullptr), nullptr);
    // A handle whose block is already freed is refused just as null is, though it is not null
    // itself.
    HGLOBAL freed = blockWith("freed");
    ASSERT_EQ(GlobalFree(freed), nullptr);
    EXPECT_EQ(SetClipboardData(slideFormat, freed), nullptr);
    EXPECT_FALSE(IsClipboardFormatAvailable(slideFormat));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST_F(ClipboardTest, OnlyOneOwnerHoldsItOpen)
{
    ASSERT_TRUE(OpenClipboard(strip));
    EXPECT_TRUE(OpenClipboard(strip)); // again for the same owner
    EXPECT_FALSE(OpenClipboard(canvas));
    // No owner counts as a different owner from strip, even on the same thread.
    EXPECT_FALSE(OpenClipboard(nullptr));
    // Naming the same window is not enough either, because the opening thread has to match too.
    EXPECT_FALSE(openableFromAnotherThread(strip));
    // Only the opening thread closes it.
    bool closedThere = true;
    std::thread([&] { closedThere = CloseClipboard() != FALSE; }).join();
    EXPECT_FALSE(closedThere);
    EXPECT_TRUE(CloseClipboard());
    // Opening twice for the same owner does not nest: the one close above was enough, so this one
    // finds nothing open.
    EXPECT_FALSE(CloseClipboard());
    EXPECT_TRUE(openableFromAnotherThread(strip));
    EXPECT_TRUE(OpenClipboard(canvas));
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, DataAndEmptyingNeedTheClipboardOpenHere)
{
    ASSERT_TRUE(OpenClipboard(strip));
    HGLOBAL block = blockWith("x");
    ASSERT_EQ(SetClipboardData(CF_TEXT, block), block);
    // Both flags start true, so only a refusal seen inside the thread can make the checks pass.
    bool gotThere = true;
    bool emptiedThere = true;
    std::thread([&] {
        gotThere = GetClipboardData(CF_TEXT) != nullptr;
        emptiedThere = EmptyClipboard() != FALSE;
    }).join();
    EXPECT_FALSE(gotThere);
    EXPECT_FALSE(emptiedThere);
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    EXPECT_FALSE(EmptyClipboard());
    // Asking whether a format is there works on a closed clipboard, unlike reading or emptying it.
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    // The block still has its 2 bytes, "x" and the NUL, so neither refused EmptyClipboard freed
    // it.
    EXPECT_EQ(GlobalSize(block), 2u);
}

TEST_F(ClipboardTest, TheGuardClosesWhenReadingAPasteRaises)
{
    {
        // The inner scope ends this guard before the paste below opens the clipboard for another
        // window.
        ClipboardGuard clipboard(strip);
        ASSERT_TRUE(clipboard.isOpen());
        EmptyClipboard();
        EXPECT_TRUE(clipboard.setText(slideFormat, "<copy>"));
    }
    auto paste = [&] {
        ClipboardGuard clipboard(canvas);
        // A failed ASSERT returns from the lambda only. EXPECT_THROW then fails as well, because
        // nothing was thrown.
        ASSERT_TRUE(clipboard.isOpen());
        const std::optional<std::string> text = clipboard.text(slideFormat);
        ASSERT_TRUE(text);
        if (*text == "<copy>")
            throw std::runtime_error("unclosed copy element");
    };
    EXPECT_THROW(paste(), std::runtime_error);
    // Unwinding destroyed the guard inside the lambda. Another thread can open the clipboard only
    // if that also closed it.
    EXPECT_TRUE(openableFromAnotherThread(strip));
    {
        ClipboardGuard clipboard(strip);
        // A second guard while the first holds it stays closed and reads nothing.
        ClipboardGuard other(canvas);
        EXPECT_FALSE(other.isOpen());
        EXPECT_FALSE(other.text(slideFormat));
        EXPECT_FALSE(other.setText(CF_TEXT, "x"));
        EXPECT_EQ(clipboard.text(slideFormat), "<copy>");
    }
    EXPECT_TRUE(openableFromAnotherThread(canvas));
}

TEST_F(ClipboardTest, GuardTextStopsAtTheNulOrTheBlockEnd)
{
    const UINT componentFormat = RegisterClipboardFormatA("QV_Component");
    // The guard keeps the clipboard open on this thread, which the plain calls below rely on.
    ClipboardGuard clipboard(strip);
    ASSERT_TRUE(clipboard.isOpen());
    ASSERT_TRUE(EmptyClipboard());
    // A payload without its terminating NUL, as another program may leave it.
    HGLOBAL unterminated = GlobalAlloc(GMEM_MOVEABLE, 3);
    // The block holds exactly these three bytes, so only its size can end the reading.
    std::memcpy(GlobalLock(unterminated), "abc", 3);
    GlobalUnlock(unterminated);
    ASSERT_TRUE(SetClipboardData(componentFormat, unterminated));
    // The explicit length 5 carries the inner NUL and "cd" into the block. Without it the string
    // would end at "ab" and the test would prove nothing.
    HGLOBAL early = blockWith(std::string("ab\0cd", 5));
    ASSERT_TRUE(SetClipboardData(slideFormat, early));
    ASSERT_TRUE(clipboard.setText(CF_TEXT, ""));

    EXPECT_EQ(clipboard.text(componentFormat), "abc");
    EXPECT_EQ(clipboard.text(slideFormat), "ab");
    EXPECT_EQ(clipboard.text(CF_TEXT), "");
    // Empty text is stored as a single NUL. It reads back as an empty string, whereas a format
    // that is absent gives no value at all.
    EXPECT_EQ(GlobalSize(GetClipboardData(CF_TEXT)), 1u);
    EXPECT_FALSE(clipboard.text(RegisterClipboardFormatA("QV_TextBox_Text")));
    // Reading leaves no lock behind: one lock and one unlock leave it unlocked.
    ASSERT_TRUE(GlobalLock(unterminated));
    // GlobalUnlock returns FALSE once the lock count reaches zero. A lock left over from reading
    // would make it return TRUE here.
    EXPECT_FALSE(GlobalUnlock(unterminated));
}

TEST_F(ClipboardTest, ClosingAfterAChangeCallsTheHookWithACopyOfWhatItHolds)
{
    std::vector<std::vector<ClipboardBlock>> seen;
    // Each call stores the contents as they are at that moment, so emptying the clipboard later
    // does not alter an earlier entry.
    setClipboardChangeHook([&] { seen.push_back(clipboardContents()); });
    struct Step {
        const char* name;
        // A plain function pointer suffices because the lambdas capture nothing. The format and
        // both blocks reach them as arguments.
        void (*change)(UINT slideFormat, HGLOBAL text, HGLOBAL slide);
        std::size_t calls; // the hook's calls after the step
    } steps[] = {
        { "opened and closed", [](UINT, HGLOBAL, HGLOBAL) {}, 0 },
        { "given data", [](UINT format, HGLOBAL text, HGLOBAL slide) {
              SetClipboardData(CF_TEXT, text);
              SetClipboardData(format, slide);
          }, 1 },
        { "a refused set", [](UINT, HGLOBAL, HGLOBAL) { SetClipboardData(2, nullptr); }, 1 },
        { "emptied", [](UINT, HGLOBAL, HGLOBAL) { EmptyClipboard(); }, 2 },
    };
    // The expected calls are a running total: 0, 1, 1, 2. The steps share one clipboard and depend
    // on their order, since the last one empties what the second put there.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        HGLOBAL text = blockWith("text");
        HGLOBAL slide = blockWith("<copy/>");
        const std::size_t before = seen.size();
        ASSERT_TRUE(OpenClipboard(strip));
        step.change(slideFormat, text, slide);
        EXPECT_EQ(seen.size(), before); // nothing while it is open
        ASSERT_TRUE(CloseClipboard());
        EXPECT_EQ(seen.size(), step.calls);
        // Blocks the clipboard did not take stay the caller's.
        GlobalFree(text);
        // After the step that gives data, this call and the one above free nothing, because the
        // clipboard owns both blocks by then.
        GlobalFree(slide);
    }
    setClipboardChangeHook({});
    ASSERT_EQ(seen.size(), 2u);
    ASSERT_EQ(seen[0].size(), 2u);
    // The blocks come in the order in which their formats were set.
    EXPECT_EQ(seen[0][0].format, CF_TEXT);
    // The length 5 takes in the literal's NUL, so the copy must hold the whole block and not just
    // the four letters.
    EXPECT_EQ(std::string(seen[0][0].bytes.begin(), seen[0][0].bytes.end()), std::string("text", 5));
    EXPECT_EQ(seen[0][1].format, slideFormat);
    EXPECT_EQ(std::string(seen[0][1].bytes.begin(), seen[0][1].bytes.end()), std::string("<copy/>", 8));
    // Emptying counts as a change too, and the hook then finds no blocks.
    EXPECT_TRUE(seen[1].empty());
    // No hook: closing after a change calls nothing.
    ASSERT_TRUE(OpenClipboard(strip));
    EmptyClipboard();
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(seen.size(), 2u);
}
