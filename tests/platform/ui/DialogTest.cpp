/*
 * Opens dialogs from the compiled-in templates and checks their layout, modal loops, results,
 * failures, command keys and centring. Dialog messages go through DialogScript::procedure into a
 * script that records and answers them, while owners, controls and other windows report to the
 * current WindowLog. Handlers that must run inside a modal loop are reached by a message posted
 * from WM_INITDIALOG, because that message is handled before the loop starts. Expected pixels are
 * computed here from the measured font, not taken from the dialog code.
 */
#include "platform/ui/Dialog.h"

#include "platform/base/LastError.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/GdiFont.h"
#include "platform/gdi/GdiText.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPlacement.h"
#include "tests/platform/ui/DialogScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Posted by a dialog to itself, so that its handler runs once the modal loop is pumping. The two
// below go to a plain window, with different numbers so that the log can tell the worker thread's
// posts from the window thread's own.
constexpr UINT kNext = WM_USER + 1;
constexpr UINT kWorkerPost = WM_USER + 10;
constexpr UINT kOwnPost = WM_USER + 11;

// Four horizontal dialog units make x pixels and eight vertical ones make y pixels.
struct BaseUnits {
    int x;
    int y;
};

// The base units of a font as the dialog manager defines them, measured here
// from the font itself: the 52 letters' width over 26, halved and rounded
// up, and the cell height.
BaseUnits measuredBaseUnits(const char* face, int points)
{
    // A memory device context is enough to measure text, so no window is needed.
    HDC dc = CreateCompatibleDC(nullptr);
    // A negative height asks for the character height without internal leading. Points are
    // converted at 96 dots per inch and rounded: 8 points give (768 + 36) / 72 = 11.
    HFONT font = CreateFontA(-(points * 96 + 36) / 72, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICA metrics {};
    GetTextMetricsA(dc, &metrics);
    RECT extent {};
    // DT_CALCRECT draws nothing and only writes the text's size into extent.
    DrawTextA(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", -1, &extent, DT_CALCRECT | DT_SINGLELINE);
    // The font must be out of the device context before it is deleted.
    SelectObject(dc, previous);
    DeleteObject(font);
    DeleteDC(dc);
    // The width over 26 is twice the average letter width, so adding 1 and halving rounds up: 338
    // pixels give 13 and then 7, 312 give 12 and then 6.
    return { (static_cast<int>(extent.right) / 26 + 1) / 2, static_cast<int>(metrics.tmHeight) };
}

// Dialog units to pixels, rounded half up.
int pixels(int units, int base, int divisor) { return (2 * units * base + divisor) / (2 * divisor); }

// The window's outer rectangle in the client coordinates of parent.
RECT clientRect(HWND parent, HWND window)
{
    RECT r {};
    GetWindowRect(window, &r);
    // A null source window stands for the screen, and the RECT is passed as its two corner points.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Texts longer than 255 bytes are cut to the buffer.
std::string textOf(HWND window)
{
    char buffer[256];
    GetWindowTextA(window, buffer, sizeof buffer);
    return buffer;
}

// The children of a dialog in the order they were made.
std::vector<HWND> childrenInOrder(HWND dialog)
{
    std::vector<HWND> out;
    // The search meets the newest child first, so each one found is put in front of those before
    // it.
    for (HWND c = FindWindowExA(dialog, nullptr, nullptr, nullptr); c; c = FindWindowExA(dialog, c, nullptr, nullptr))
        out.insert(out.begin(), c);
    return out;
}

// Tests the class by searching parent for windows of className and looking for child among them.
bool hasClass(HWND parent, HWND child, const char* className)
{
    for (HWND c = FindWindowExA(parent, nullptr, className, nullptr); c;
         c = FindWindowExA(parent, c, className, nullptr))
        if (c == child)
            return true;
    return false;
}

// #32770 is the system's class for dialogs. Null means that no top-level dialog is left, which is
// how the tests notice one that stayed behind.
HWND findDialogWindow() { return FindWindowExA(nullptr, nullptr, "#32770", nullptr); }

// Two modal dialogs of template 201: once its loop runs, the outer one opens
// the inner one over itself; when that returns, afterInner runs in the outer one.
struct NestedDialogs {
    DialogScript outer;
    DialogScript inner;
    HWND outerDialog = nullptr;
    // A value that no test expects as a result, so it shows when the inner dialog never returned;
    // -1 would not do, as it means that a dialog could not be made.
    INT_PTR innerResult = -2;
    std::function<void(HWND outerDialog)> afterInner;

    // Sets up the chain of the two dialogs. Tests fill in the inner script's answers and
    // afterInner before they call run.
    NestedDialogs()
    {
        outer.answers[WM_INITDIALOG] = [this](HWND d, WPARAM, LPARAM) -> INT_PTR {
            outerDialog = d;
            // Posted and not opened here, so that the inner dialog starts from within the outer
            // one's running loop.
            PostMessageA(d, kNext, 0, 0);
            return TRUE;
        };
        outer.answers[kNext] = [this](HWND d, WPARAM, LPARAM) -> INT_PTR {
            // Blocks inside the outer dialog's handler until the inner loop is over. The outer
            // dialog may have been destroyed by then, so afterInner must check its handle before
            // relying on it.
            innerResult = DialogBoxParamA(nullptr, MAKEINTRESOURCEA(201), d, DialogScript::procedure, inner.param());
            if (afterInner)
                afterInner(d);
            return TRUE;
        };
    }
    // The handlers hold this, so those of a copy would write into the original.
    NestedDialogs(const NestedDialogs&) = delete;
    NestedDialogs& operator=(const NestedDialogs&) = delete;

    // Returns the outer dialog's result, after both loops have ended.
    INT_PTR run(HWND owner)
    {
        return DialogBoxParamA(nullptr, MAKEINTRESOURCEA(201), owner, DialogScript::procedure, outer.param());
    }
};

} // namespace

TEST(Dialog, AModalDialogPlacesItsControlsInDialogUnitsAndEndsWithItsResult)
{
    // The controls' classes must exist before the template is used, because the controls are
    // created by class name.
    registerTemplateControlClasses();
    setScreenSize(1024, 768);
    WindowLog log;
    HWND owner = log.create(WS_VISIBLE, 100, 80, 600, 400);
    // Passed as the owner below to show that a child window is replaced by its top-level window.
    HWND ownerChild = log.create(WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, owner);
    const BaseUnits base = measuredBaseUnits("MS Shell Dlg", 8);
    // Stops here if the font was not measured properly; with tiny units the positions below would
    // prove little.
    ASSERT_GE(base.x, 4);
    ASSERT_GE(base.y, 10);

    struct Control {
        int id;
        const char* className;
        const char* text;
        int x, y, width, height;
        bool visible;
    };
    // The about box's controls as its template lists them.
    const Control expected[] = {
        { 1, "BUTTON", "OK", 214, 117, 43, 13, true },
        { 207, "SysTabControl32", "", 1, 2, 254, 112, true },
        { 208, "EDIT", "", 6, 20, 243, 88, false },
        { -1, "STATIC", "Vuzo 플레이어 v1.5", 155, 29, 69, 8, true },
        { -1, "STATIC", "버전 2005.9.9.1", 155, 43, 55, 8, true },
        { 209, "STATIC", "VUZO_LOGO", 14, 29, 15, 13, true },
        { 210, "BUTTON", "Save  KVZ", 126, 117, 83, 12, true },
    };
    // Both the script and the locals captured below outlive the dialog, since DialogBoxParamA
    // returns only after it is gone.
    DialogScript script;
    HWND dialog = nullptr;
    bool ownerEnabledAtInit = false, ownerEnabledInLoop = true;
    bool okHadTheFocus = false;
    HWND activeInLoop = nullptr;
    script.answers[WM_INITDIALOG] = [&](HWND d, WPARAM first, LPARAM) -> INT_PTR {
        dialog = d;
        ownerEnabledAtInit = IsWindowEnabled(owner);
        EXPECT_EQ(reinterpret_cast<HWND>(first), GetDlgItem(d, 1)); // the first with WS_TABSTOP
        // Replaces the edit's template text, which is why control 208 is left out of the text
        // comparison below.
        EXPECT_TRUE(SetDlgItemTextA(d, 208, "줄 하나\r\n줄 둘"));
        PostMessageA(d, kNext, 0, 0);
        return TRUE;
    };
    script.answers[kNext] = [&](HWND d, WPARAM, LPARAM) -> INT_PTR {
        ownerEnabledInLoop = IsWindowEnabled(owner);
        // The first half matters: without it, two null handles would count as a match.
        okHadTheFocus = GetFocus() && GetFocus() == GetDlgItem(d, 1);
        activeInLoop = GetActiveWindow();
        // The number given here becomes the return value of DialogBoxParamA.
        EndDialog(d, 42);
        return TRUE;
    };
    // The layout is read here because the children still exist when their parent gets WM_DESTROY;
    // after DialogBoxParamA returns there is nothing left to measure.
    script.answers[WM_DESTROY] = [&](HWND d, WPARAM, LPARAM) -> INT_PTR {
        const std::vector<HWND> children = childrenInOrder(d);
        // An ASSERT cannot be used in a function that returns a value, so the loop below guards
        // both lengths itself.
        EXPECT_EQ(children.size(), std::size(expected));
        for (std::size_t i = 0; i < children.size() && i < std::size(expected); ++i) {
            const Control& c = expected[i];
            SCOPED_TRACE(c.text);
            const RECT r = clientRect(d, children[i]);
            EXPECT_EQ(r.left, pixels(c.x, base.x, 4));
            // The right edge is scaled as a position, not as left edge plus scaled width. With a
            // base of 6, left 155 and width 69 give the edges 233 and 336; a width rounded on its
            // own, 104, would end at 337.
            EXPECT_EQ(r.right, pixels(c.x + c.width, base.x, 4));
            EXPECT_EQ(r.top, pixels(c.y, base.y, 8));
            EXPECT_EQ(r.bottom, pixels(c.y + c.height, base.y, 8));
            EXPECT_EQ(static_cast<int>(GetWindowLongPtrA(children[i], GWLP_ID)), c.id);
            EXPECT_TRUE(hasClass(d, children[i], c.className));
            // Reads the control's own style bit, since IsWindowVisible also depends on its
            // parents.
            EXPECT_EQ((GetWindowLongPtrA(children[i], GWL_STYLE) & WS_VISIBLE) != 0, c.visible);
            if (c.id != 208) {
                EXPECT_EQ(textOf(children[i]), c.text);
            }
        }
        return 0;
    };

    const INT_PTR result
        = DialogBoxParamA(nullptr, MAKEINTRESOURCEA(208), ownerChild, DialogScript::procedure, script.param());
    EXPECT_EQ(result, 42);
    EXPECT_FALSE(IsWindow(dialog));
    // The owner is the child's top-level window: disabled only while the loop ran.
    EXPECT_TRUE(ownerEnabledAtInit);
    EXPECT_FALSE(ownerEnabledInLoop);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(activeInLoop, dialog);
    EXPECT_TRUE(okHadTheFocus); // the procedure answered WM_INITDIALOG with TRUE
    // Every control got the dialog font.
    const auto fonts = log.only({ WM_SETFONT });
    EXPECT_EQ(fonts.size(), std::size(expected));
    // One handle shared by all controls, and not null, which would mean the system font.
    for (const LoggedMessage& m : fonts) {
        EXPECT_NE(m.wParam, 0u);
        EXPECT_EQ(m.wParam, fonts[0].wParam);
    }
    DestroyWindow(owner);
}

TEST(Dialog, ItsSizeItemsAndTextsFollowItsTemplate)
{
    registerTemplateControlClasses();
    setScreenSize(1024, 768);
    WindowLog log;
    const BaseUnits base = measuredBaseUnits("MS Shell Dlg", 8);
    DialogScript script;
    // A modeless dialog runs no loop, so it can be examined from here directly.
    HWND dialog = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(208), nullptr, DialogScript::procedure, script.param());
    ASSERT_TRUE(dialog);
    // No owner: centred on the screen.
    RECT r {};
    GetWindowRect(dialog, &r);
    // The template's size is that of the whole window: nothing is added for the caption or the
    // frame.
    const int width = pixels(258, base.x, 4), height = pixels(131, base.y, 8);
    EXPECT_EQ(r.right - r.left, width);
    EXPECT_EQ(r.bottom - r.top, height);
    EXPECT_EQ(r.left, (1024 - width) / 2);
    EXPECT_EQ(r.top, (768 - height) / 2);
    EXPECT_EQ(textOf(dialog), "Vuzo Player");
    // WS_CHILD is in the mask to show that it is absent.
    EXPECT_EQ(GetWindowLongPtrA(dialog, GWL_STYLE) & (WS_POPUP | WS_CAPTION | WS_CHILD), WS_POPUP | WS_CAPTION);

    // Four numbers taken as coordinates, not as a size: left and right scale with the horizontal
    // base, top and bottom with the vertical one. With a base of 6, the right edge 7 becomes 10.5
    // and is rounded to 11.
    RECT units { 1, 1, 7, 9 };
    ASSERT_TRUE(MapDialogRect(dialog, &units));
    EXPECT_EQ(units.left, pixels(1, base.x, 4));
    EXPECT_EQ(units.right, pixels(7, base.x, 4));
    EXPECT_EQ(units.bottom, pixels(9, base.y, 8));
    // A window that is no dialog has no base units, so the call fails and leaves the rectangle as
    // it was.
    RECT untouched { 1, 2, 3, 4 };
    HWND plain = log.create(0, 0, 0, 10, 10);
    EXPECT_FALSE(MapDialogRect(plain, &untouched));
    EXPECT_EQ(untouched.right, 3);

    // Filled beforehand, so that a call that leaves the buffer alone is told from one that empties
    // it, as the unknown id 4321 must.
    char buffer[64] = "stale";
    EXPECT_EQ(GetDlgItemTextA(dialog, 210, buffer, sizeof buffer), 9u);
    EXPECT_STREQ(buffer, "Save  KVZ");
    EXPECT_EQ(GetDlgItemTextA(dialog, 4321, buffer, sizeof buffer), 0u);
    EXPECT_STREQ(buffer, "");
    // Five bytes hold four characters and the ending null; the returned count leaves the null out.
    EXPECT_EQ(GetDlgItemTextA(dialog, 210, buffer, 5), 4u);
    EXPECT_STREQ(buffer, "Save");
    // Of the two statics without an id, the first one made.
    EXPECT_EQ(textOf(GetDlgItem(dialog, -1)), "Vuzo 플레이어 v1.5");
    EXPECT_FALSE(SetDlgItemTextA(dialog, 4321, "x"));
    EXPECT_EQ(GetDlgItem(plain, 1), nullptr);
    // The dialog answers WM_GETFONT with the font its controls got.
    const auto fonts = log.only({ WM_SETFONT });
    ASSERT_FALSE(fonts.empty());
    // Sent to the dialog itself, which must hand out the same font handle.
    EXPECT_EQ(static_cast<WPARAM>(SendMessageA(dialog, WM_GETFONT, 0, 0)), fonts[0].wParam);
    DestroyWindow(dialog);
    DestroyWindow(plain);
}

TEST(Dialog, AModelessDialogIsPumpedByItsCaller)
{
    registerTemplateControlClasses();
    WindowLog log;
    HWND owner = log.create(WS_VISIBLE, 100, 80, 600, 400);
    DialogScript script;
    script.answers[WM_INITDIALOG] = [](HWND d, WPARAM first, LPARAM) -> INT_PTR {
        EXPECT_EQ(first, 0u); // no control has WS_TABSTOP
        // Centring during WM_INITDIALOG puts the dialog over its owner, which the rectangle below
        // confirms.
        EXPECT_TRUE(centerWindow(d));
        return TRUE;
    };
    HWND dialog = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(203), owner, DialogScript::procedure, script.param());
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(IsWindowVisible(dialog)); // its template has no WS_VISIBLE
    // Unlike a modal dialog, a modeless one leaves its owner enabled.
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(ownerWindow(dialog), owner);
    RECT r {};
    GetWindowRect(dialog, &r);
    EXPECT_EQ(r.left, 100 + (600 - (r.right - r.left)) / 2);
    EXPECT_EQ(r.top, 80 + (400 - (r.bottom - r.top)) / 2);
    char text[128];
    GetDlgItemTextA(dialog, -1, text, sizeof text);
    EXPECT_STREQ(text, "사진의 크기를 최적화하고 있습니다");

    // The caller shows it and dispatches what waits for it, so that it paints.
    ShowWindow(dialog, SW_SHOW);
    MSG msg {};
    int dispatched = 0;
    // Takes only messages of this dialog and its children and stops when none is waiting.
    while (PeekMessageA(&msg, dialog, 0, 0, PM_REMOVE)) {
        DispatchMessageA(&msg);
        // WM_PAINT comes back for as long as the window has an invalid part, so a dialog that
        // never validated itself would keep this loop going forever.
        ASSERT_LT(++dispatched, 100);
    }
    EXPECT_EQ(script.only(WM_PAINT).size(), 1u);
    EXPECT_TRUE(IsWindowEnabled(owner));
    // EndDialog only hides a modeless dialog; its caller destroys it.
    EXPECT_TRUE(EndDialog(dialog, 3));
    EXPECT_TRUE(IsWindow(dialog));
    EXPECT_FALSE(IsWindowVisible(dialog));
    EXPECT_TRUE(DestroyWindow(dialog));
    // A single WM_DESTROY, which came from DestroyWindow, as the window was still alive after
    // EndDialog.
    EXPECT_EQ(script.only(WM_DESTROY).size(), 1u);
    // The handle is dead by now, so ending it again is refused.
    EXPECT_FALSE(EndDialog(dialog, 3));
    DestroyWindow(owner);
}

TEST(Dialog, NestedModalLoopsDeliverWhatEveryThreadPosts)
{
    WindowLog log;
    HWND owner = log.create(WS_VISIBLE, 0, 0, 300, 200);
    // Belongs to neither dialog, so what it receives shows that a modal loop serves every window
    // of the thread.
    HWND target = log.create(0, 0, 0, 10, 10);
    NestedDialogs dialogs;
    std::thread worker;
    bool outerEnabledAfterInner = false, stateInInner = false;
    dialogs.afterInner = [&](HWND d) {
        outerEnabledAfterInner = IsWindowEnabled(d);
        // Posted after the inner loop has ended, so only the outer loop can deliver it.
        PostMessageA(target, kOwnPost, 2, 0);
    };
    dialogs.inner.answers[WM_INITDIALOG] = [&](HWND d, WPARAM, LPARAM) -> INT_PTR {
        // Posts from another thread while the inner dialog is starting; the three numbers let the
        // order be checked later.
        worker = std::thread([target] {
            for (WPARAM i = 0; i < 3; ++i)
                PostMessageA(target, kWorkerPost, i, 0);
        });
        PostMessageA(target, kOwnPost, 1, 0);
        // The target's timer must also be served by the inner loop. The dialog's own timer only
        // makes it look again every 10 milliseconds whether everything has arrived.
        SetTimer(target, 5, 10, nullptr);
        SetTimer(d, 1, 10, nullptr);
        return TRUE;
    };
    // The inner dialog ends once the target has had everything.
    dialogs.inner.answers[WM_TIMER] = [&](HWND d, WPARAM, LPARAM) -> INT_PTR {
        // One own post is expected at this stage, as the second is sent by afterInner.
        if (log.only({ kWorkerPost }).size() == 3 && log.only({ kOwnPost }).size() == 1
            && !log.only({ WM_TIMER }).empty()) {
            // Read before EndDialog, since ending the dialog enables its owner again.
            stateInInner = !IsWindowEnabled(owner) && !IsWindowEnabled(dialogs.outerDialog);
            KillTimer(d, 1);
            EndDialog(d, 7);
        }
        return TRUE;
    };
    // ...and the outer one once the target has had what came after.
    log.answers[kOwnPost] = [&](HWND, WPARAM wParam, LPARAM) -> LRESULT {
        // Ends the outer dialog from another window's procedure, which must stop its loop just as
        // well.
        if (wParam == 2)
            EndDialog(dialogs.outerDialog, 8);
        return 0;
    };

    EXPECT_EQ(dialogs.run(owner), 8);
    // Joined before the target is destroyed, because the worker posts to it, and because a thread
    // object must not be destroyed while still joinable.
    worker.join();
    KillTimer(target, 5);
    EXPECT_EQ(dialogs.innerResult, 7);
    EXPECT_TRUE(stateInInner); // both dialogs' owners disabled while the inner one ran
    EXPECT_TRUE(outerEnabledAfterInner);
    EXPECT_TRUE(IsWindowEnabled(owner));
    const auto posted = log.only({ kWorkerPost });
    // The loop below indexes three entries, so the test stops if there are fewer.
    ASSERT_EQ(posted.size(), 3u);
    for (WPARAM i = 0; i < 3; ++i)
        EXPECT_EQ(posted[i].wParam, i);
    DestroyWindow(target);
    DestroyWindow(owner);
}

TEST(Dialog, AModalLoopEndsWhenItsWindowIsDestroyedFromInside)
{
    enum Destroyed { InnerDialog, OuterDialog, Owner };
    // A dialog destroyed by name returns 0; one that goes down with its owner returns IDCANCEL.
    // Destroying the outer dialog therefore gives IDCANCEL for the inner and 0 for the outer, and
    // destroying the owner gives IDCANCEL for both. In the first case the outer dialog survives
    // and is ended with 3 by afterInner.
    struct Case {
        const char* name;
        Destroyed destroyed;
        INT_PTR innerResult;
        INT_PTR outerResult;
        bool ownerLives;
    } cases[] = {
        { "the inner dialog itself", InnerDialog, 0, 3, true },
        // A dialog that goes with its owner is cancelled.
        { "the inner dialog's owner, with it", OuterDialog, IDCANCEL, 0, true },
        { "the album window, with both dialogs", Owner, IDCANCEL, IDCANCEL, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowLog log;
        HWND owner = log.create(WS_VISIBLE, 0, 0, 300, 200);
        // A window with no part in the dialogs, which must not be found disabled afterwards.
        HWND bystander = log.create(WS_VISIBLE, 400, 0, 100, 100);
        NestedDialogs dialogs;
        dialogs.afterInner = [](HWND d) {
            // In the last two cases the outer dialog is already gone when the inner call returns.
            if (IsWindow(d))
                EndDialog(d, 3);
        };
        dialogs.inner.answers[WM_INITDIALOG] = [](HWND d, WPARAM, LPARAM) -> INT_PTR {
            PostMessageA(d, kNext, 0, 0);
            return TRUE;
        };
        // A command of the inner dialog closes what the case names.
        dialogs.inner.answers[kNext] = [&](HWND d, WPARAM, LPARAM) -> INT_PTR {
            // Runs inside the inner dialog's own handler, so that dialog's window is dead when the
            // handler returns; the script lives on in NestedDialogs.
            DestroyWindow(c.destroyed == InnerDialog ? d : c.destroyed == OuterDialog ? dialogs.outerDialog : owner);
            return TRUE;
        };
        EXPECT_EQ(dialogs.run(owner), c.outerResult);
        EXPECT_EQ(dialogs.innerResult, c.innerResult);
        EXPECT_EQ(IsWindow(owner) != FALSE, c.ownerLives);
        EXPECT_EQ(findDialogWindow(), nullptr);
        if (c.ownerLives) {
            EXPECT_TRUE(IsWindowEnabled(owner));
        }
        EXPECT_TRUE(IsWindowEnabled(bystander));
        // In the last case this handle is dead already and the call merely fails.
        DestroyWindow(owner);
        DestroyWindow(bystander);
    }
}

TEST(Dialog, AQuitEndsEveryModalLoopAndStaysForTheThreadsOwn)
{
    WindowLog log;
    HWND owner = log.create(WS_VISIBLE, 0, 0, 300, 200);
    NestedDialogs dialogs;
    dialogs.inner.answers[WM_INITDIALOG] = [](HWND, WPARAM, LPARAM) -> INT_PTR {
        // A null window posts to the thread's queue; 9 is the exit code that has to survive both
        // loops.
        PostMessageA(nullptr, WM_QUIT, 9, 0);
        return TRUE;
    };
    // Both loops give up with 0 although nobody called EndDialog.
    EXPECT_EQ(dialogs.run(owner), 0);
    EXPECT_EQ(dialogs.innerResult, 0);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(findDialogWindow(), nullptr);
    MSG msg {};
    // GetMessageA returns 0 for WM_QUIT, so the message was still there for the thread's own loop,
    // with its exit code.
    EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 9u);
    DestroyWindow(owner);
}

TEST(Dialog, ADialogThatCannotBeMadeLeavesNothingBehind)
{
    registerTemplateControlClasses();
    WindowLog log;
    HWND owner = log.create(WS_VISIBLE, 0, 0, 300, 200);
    // Destroyed at once to get a handle that is not null but names no window.
    HWND gone = log.create(0, 0, 0, 10, 10);
    DestroyWindow(gone);
    struct Case {
        const char* name;
        LPCSTR templateName;
        HWND owner;
        bool controlRefuses;
        bool destroyAtInit;
    } cases[] = {
        { "no such template", MAKEINTRESOURCEA(999), owner, false, false },
        { "a name that is no number", "ABOUT", owner, false, false },
        { "a dead owner", MAKEINTRESOURCEA(201), gone, false, false },
        { "a control that refuses to be made", MAKEINTRESOURCEA(208), owner, true, false },
        { "a procedure that destroys it at once", MAKEINTRESOURCEA(208), owner, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log serves all cases, so the refusal of one case must not reach the next.
        log.answers.clear();
        // An answer of -1 to WM_CREATE makes window creation fail. The owner exists already, so
        // this meets only the template's controls.
        if (c.controlRefuses)
            log.answers[WM_CREATE] = [](HWND, WPARAM, LPARAM) -> LRESULT { return -1; };
        DialogScript script;
        if (c.destroyAtInit)
            script.answers[WM_INITDIALOG] = [](HWND d, WPARAM, LPARAM) -> INT_PTR { return DestroyWindow(d); };
        // The modal call reports failure as -1 and the modeless one as null. A dialog destroyed
        // during WM_INITDIALOG counts as never made, so it gives -1 here and not the 0 of one
        // destroyed in its loop.
        EXPECT_EQ(DialogBoxParamA(nullptr, c.templateName, c.owner, DialogScript::procedure, script.param()), -1);
        EXPECT_EQ(
            CreateDialogParamA(nullptr, c.templateName, c.owner, DialogScript::procedure, script.param()), nullptr);
        EXPECT_EQ(findDialogWindow(), nullptr);
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
    // Cleared first, so that an error left by an earlier call cannot pass for this one. A script
    // is not needed, as no dialog comes into being.
    SetLastError(0);
    DialogBoxParamA(nullptr, MAKEINTRESOURCEA(999), owner, DialogScript::procedure, 0);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
    DestroyWindow(owner);
}

TEST(Dialog, EnterEscapeAndCloseBecomeItsCommands)
{
    registerTemplateControlClasses();
    WindowLog log;
    HWND outside = log.create(WS_VISIBLE, 0, 0, 10, 10);
    DialogScript script;
    HWND dialog = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(208), nullptr, DialogScript::procedure, script.param());
    ASSERT_TRUE(dialog);
    HWND edit = GetDlgItem(dialog, 208);
    HWND ok = GetDlgItem(dialog, 1);
    // Each row is one message handed to the loop step, with the command the dialog should get and
    // whether the window itself should still see the key.
    struct Case {
        const char* name;
        HWND window;
        UINT message;
        WPARAM wParam;
        bool okDisabled;
        int command; // 0: none
        bool delivered; // the window's own procedure got it
    } cases[] = {
        { "Enter in a control", edit, WM_KEYDOWN, VK_RETURN, false, IDOK, false },
        { "Enter's character", edit, WM_CHAR, '\r', false, 0, false },
        { "Escape on the dialog", dialog, WM_KEYDOWN, VK_ESCAPE, false, IDCANCEL, false },
        { "Escape's character", edit, WM_CHAR, 0x1B, false, 0, false },
        { "another key", edit, WM_KEYDOWN, 'A', false, 0, true },
        { "another character", edit, WM_CHAR, 'a', false, 0, true },
        { "Enter while OK is disabled", edit, WM_KEYDOWN, VK_RETURN, true, 0, false },
        { "Enter in a window of no dialog", outside, WM_KEYDOWN, VK_RETURN, false, 0, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each row, because one row disables the button.
        EnableWindow(ok, c.okDisabled ? FALSE : TRUE);
        script.messages.clear();
        log.messages.clear();
        // Handed over directly, without the queue, so only this message takes part in the row.
        dispatchLoopMessage(MSG { c.window, c.message, c.wParam, 0 });
        const auto commands = script.only(WM_COMMAND);
        ASSERT_EQ(commands.size(), c.command ? 1u : 0u);
        if (c.command) {
            EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(c.command));
            // IDOK carries the handle of the OK button; IDCANCEL carries null, as this template
            // has no control with id 2.
            EXPECT_EQ(commands[0].lParam, reinterpret_cast<LPARAM>(c.command == IDOK ? ok : nullptr));
        }
        // Enter and Escape are kept from the control, and so are their characters, which produce
        // no command. With OK disabled, Enter gives no command but is still swallowed.
        EXPECT_EQ(!log.only({ c.message }).empty(), c.delivered);
    }
    MSG outsideKey { outside, WM_KEYDOWN, VK_RETURN, 0 };
    // FALSE tells the caller that the message is not the dialog's and has to be dispatched as
    // usual.
    EXPECT_FALSE(IsDialogMessageA(dialog, &outsideKey));

    // Closing asks for Cancel with a posted command; a dialog left alone stays.
    script.messages.clear();
    // The command is posted, so nothing has arrived when SendMessageA returns; it comes with the
    // pump below. The script has no answer for it, so the dialog stays open.
    SendMessageA(dialog, WM_CLOSE, 0, 0);
    EXPECT_TRUE(script.only(WM_COMMAND).empty());
    log.pump();
    const auto cancel = script.only(WM_COMMAND);
    ASSERT_EQ(cancel.size(), 1u);
    EXPECT_EQ(cancel[0].wParam, static_cast<WPARAM>(IDCANCEL));
    EXPECT_TRUE(IsWindow(dialog));
    DestroyWindow(dialog);
    DestroyWindow(outside);
}

TEST(Dialog, CentringKeepsTheWindowInTheWorkArea)
{
    WindowLog log;
    constexpr RECT kScreen { 0, 0, 1024, 768 };
    // A panel of 40 pixels at the top and one of 28 at the bottom.
    constexpr RECT kPanels { 0, 40, 1024, 740 };
    // The window is centred over a visible owner, otherwise in the work area, and then moved
    // inside the work area. Over the first owner, left is 100 + (600 - 200) / 2 = 300. For the
    // owner past the right edge, left would be 1000 and is pulled back to 1024 - 200 = 824. Under
    // the top panel, top would be -20 and becomes 40.
    struct Case {
        const char* name;
        RECT work;
        RECT owner; // empty: none
        bool ownerShown;
        POINT expected; // for a 200 x 100 window
    } cases[] = {
        { "over its owner", kScreen, { 100, 80, 700, 480 }, true, { 300, 230 } },
        { "over a hidden owner: the screen", kScreen, { 100, 80, 700, 480 }, false, { 412, 334 } },
        { "without an owner: the screen", kScreen, {}, false, { 412, 334 } },
        { "an owner past the right edge", kScreen, { 900, 700, 1300, 900 }, true, { 824, 668 } },
        { "an owner past the left edge", kScreen, { -300, -200, -100, 0 }, true, { 0, 0 } },
        { "without an owner: the work area", kPanels, {}, false, { 412, 340 } },
        { "an owner under the top panel", kPanels, { 0, 0, 400, 60 }, true, { 100, 40 } },
        { "an owner over the bottom panel", kPanels, { 0, 700, 400, 768 }, true, { 100, 640 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both are set for each case, so none depends on the work area of the case before.
        setScreenSize(1024, 768);
        setWorkArea(c.work);
        HWND owner = nullptr;
        // An empty rectangle leaves the owner null.
        if (c.owner.right > c.owner.left)
            owner = log.create(c.ownerShown ? WS_VISIBLE : 0, c.owner.left, c.owner.top, c.owner.right - c.owner.left,
                c.owner.bottom - c.owner.top);
        // Starts at 5, 5, which no case expects, so a centring that did nothing would be noticed.
        HWND window
            = CreateWindowExA(0, WindowLog::className(), "", 0, 5, 5, 200, 100, owner, nullptr, nullptr, nullptr);
        ASSERT_TRUE(window);
        EXPECT_EQ(ownerWindow(window), owner);
        ASSERT_TRUE(centerWindow(window));
        RECT r {};
        GetWindowRect(window, &r);
        EXPECT_EQ(r.left, c.expected.x);
        EXPECT_EQ(r.top, c.expected.y);
        // Centring moves the window and must not resize it.
        EXPECT_EQ(r.right - r.left, 200);
        DestroyWindow(window);
        DestroyWindow(owner);
    }
    setScreenSize(1024, 768);
    HWND top = log.create(WS_VISIBLE, 0, 0, 100, 100);
    HWND child = log.create(WS_CHILD, 0, 0, 10, 10, top);
    // A child window is refused, as centring is for top-level windows.
    EXPECT_FALSE(centerWindow(child));
    DestroyWindow(top);
}
