/*
 * Checks window behaviour from creation to destruction: trees and owners, text and values, places,
 * painting, focus, composition and handlers that throw. Most tests hold a WindowLog, act on
 * windows made through it and compare the recorded messages with an expected order, clearing the
 * log between steps so that only the step in question is seen. Sent messages are logged at once,
 * while posted ones and paints appear after a pump or an explicit dispatch. Windows are destroyed
 * within the test that made them, because the queue and the focus are shared by the thread.
 */
#include "platform/ui/Window.h"

#include "platform/base/LastError.h"
#include "platform/gdi/GdiPaint.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPaint.h"
#include "platform/ui/WindowPlacement.h"
#include "tests/platform/ui/WindowLog.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Style of a child that shows as soon as its parents do.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// Reduces logged messages to window and number, so an order can be compared in one expression
// without the parameters.
std::vector<std::pair<HWND, UINT>> sequence(const std::vector<LoggedMessage>& messages)
{
    std::vector<std::pair<HWND, UINT>> out;
    for (const LoggedMessage& m : messages)
        out.emplace_back(m.window, m.message);
    return out;
}

// RECT has no comparison operator of its own.
bool sameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

TEST(Window, ATreeIsMadeAndEndedWithItsMessagesInOrder)
{
    WindowLog log;
    std::vector<CREATESTRUCTA> creations;
    // The structure behind lParam is only there while the message is handled, so it is copied.
    log.answers[WM_CREATE] = [&](HWND, WPARAM, LPARAM lp) -> LRESULT {
        creations.push_back(*reinterpret_cast<const CREATESTRUCTA*>(lp));
        return 0;
    };
    HWND top = log.create(0, 100, 50, 40, 30);
    ASSERT_TRUE(top);
    HWND child = log.create(kChild, 5, 6, 10, 8, top, 7);
    HWND grandchild = log.create(kChild, 1, 1, 4, 4, child);
    ASSERT_TRUE(child && grandchild);
    // A reference to the live log, not a copy: it is empty again after the clear below.
    const auto& created = log.messages;
    ASSERT_GE(created.size(), 6u);
    // WM_CREATE carries the creation's arguments; WM_SIZE follows with the size.
    ASSERT_EQ(creations.size(), 3u);
    EXPECT_EQ(creations[1].hwndParent, top);
    EXPECT_EQ(creations[1].x, 5);
    EXPECT_EQ(creations[1].cx, 10);
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(creations[1].hMenu), 7u);
    // Entries 0 and 1 are the top window's WM_CREATE and WM_SIZE, 2 and 3 the child's. The width
    // 10 is in the low word, the height 8 in the high word.
    EXPECT_EQ(created[3].message, WM_SIZE);
    EXPECT_EQ(created[3].lParam, MAKELPARAM(10, 8));
    EXPECT_EQ(sequence(log.only({ WM_CREATE, WM_SIZE })),
        (std::vector<std::pair<HWND, UINT>> { { top, WM_CREATE }, { top, WM_SIZE }, { child, WM_CREATE },
            { child, WM_SIZE }, { grandchild, WM_CREATE }, { grandchild, WM_SIZE } }));
    EXPECT_EQ(GetParent(grandchild), child);
    EXPECT_EQ(GetParent(top), nullptr);
    EXPECT_EQ(GetWindowLongPtrA(child, GWLP_ID), 7);

    log.messages.clear();
    // Posted before the windows go and left in the queue, so the pump further down can show that
    // it was dropped.
    ASSERT_TRUE(PostMessageA(grandchild, WM_USER, 0, 0));
    ASSERT_TRUE(DestroyWindow(top));
    // A parent hears of its end before its children do.
    EXPECT_EQ(sequence(log.only({ WM_DESTROY })),
        (std::vector<std::pair<HWND, UINT>> { { top, WM_DESTROY }, { child, WM_DESTROY }, { grandchild, WM_DESTROY } }));
    for (HWND w : { top, child, grandchild })
        EXPECT_FALSE(IsWindow(w));
    // What was queued for the windows went with them.
    log.messages.clear();
    log.pump();
    EXPECT_TRUE(log.messages.empty());
    EXPECT_FALSE(PostMessageA(child, WM_USER, 0, 0));
}

TEST(Window, CreationFailsForUnknownClassesOrphanChildrenAndARefusingProcedure)
{
    WindowLog log;
    EXPECT_EQ(CreateWindowExA(0, "no-such-class", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
    // WS_CHILD without a parent is refused.
    EXPECT_EQ(log.create(WS_CHILD, 0, 0, 1, 1, nullptr), nullptr);
    // -1 from WM_CREATE refuses the window: creation returns null, and the half-made window still
    // gets WM_DESTROY as its last message.
    log.answers[WM_CREATE] = [](HWND, WPARAM, LPARAM) -> LRESULT { return -1; };
    EXPECT_EQ(log.create(0, 0, 0, 4, 4), nullptr);
    ASSERT_FALSE(log.messages.empty());
    EXPECT_EQ(log.messages.back().message, WM_DESTROY);
    WNDCLASSA again {};
    again.lpfnWndProc = WindowLog::procedure;
    // Class names are compared without regard to case, so this one collides with "test-plain",
    // which the create calls above have registered.
    again.lpszClassName = "TEST-PLAIN";
    EXPECT_EQ(RegisterClassA(&again), 0);
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
}

TEST(Window, OwnedWindowsGoFirstWhenTheirOwnerGoes)
{
    WindowLog log;
    HWND album = log.create(WS_VISIBLE, 0, 0, 300, 200);
    HWND canvas = log.create(WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, album);
    // A top-level window made for a child is owned by the child's top-level window.
    HWND dialog = log.create(WS_VISIBLE, 50, 50, 80, 60, canvas);
    HWND nested = log.create(0, 60, 60, 40, 30, dialog);
    HWND other = log.create(0, 0, 0, 10, 10);
    ASSERT_TRUE(album && canvas && dialog && nested && other);
    // GetParent stays null for an owned top-level window; ownerWindow is what tells the owner.
    EXPECT_EQ(GetParent(dialog), nullptr);
    EXPECT_EQ(ownerWindow(dialog), album);
    EXPECT_EQ(ownerWindow(nested), dialog);
    EXPECT_EQ(ownerWindow(canvas), nullptr);
    EXPECT_EQ(ownerWindow(album), nullptr);
    EXPECT_EQ(topLevelWindowOf(canvas), album);
    EXPECT_EQ(topLevelWindowOf(dialog), dialog);
    EXPECT_EQ(topLevelWindowOf(nullptr), nullptr);
    log.messages.clear();
    ASSERT_TRUE(DestroyWindow(album));
    // Owned windows end before their owner, the deepest first: nested, dialog, then album. The
    // canvas is a child, not an owned window, so it follows its parent.
    EXPECT_EQ(sequence(log.only({ WM_DESTROY })),
        (std::vector<std::pair<HWND, UINT>> {
            { nested, WM_DESTROY }, { dialog, WM_DESTROY }, { album, WM_DESTROY }, { canvas, WM_DESTROY } }));
    for (HWND gone : { album, canvas, dialog, nested }) {
        EXPECT_FALSE(IsWindow(gone));
    }
    // Without an owner it outlives the album and has to be destroyed on its own.
    EXPECT_TRUE(IsWindow(other));
    DestroyWindow(other);
}

TEST(Window, TextLongValuesAndFinding)
{
    WindowLog log;
    HWND top = log.create(0, 0, 0, 50, 50);
    HWND a = log.create(kChild, 0, 0, 5, 5, top, 1);
    HWND b = log.create(kChild, 0, 0, 5, 5, top, 2);
    ASSERT_TRUE(SetWindowTextA(top, "배경음악 설정"));
    char text[64] = {};
    EXPECT_EQ(GetWindowTextA(top, text, sizeof text), static_cast<int>(std::string("배경음악 설정").size()));
    EXPECT_STREQ(text, "배경음악 설정");
    // Room for 3 bytes takes 2 of text and the terminator; the result counts only the text.
    EXPECT_EQ(GetWindowTextA(top, text, 3), 2);
    // The length is that of the full text, whatever room an earlier read had.
    EXPECT_EQ(GetWindowTextLengthA(top), static_cast<int>(std::string("배경음악 설정").size()));
    EXPECT_EQ(FindWindowExA(nullptr, nullptr, nullptr, "배경음악 설정"), top);
    EXPECT_EQ(FindWindowExA(nullptr, nullptr, "Test-Plain", "배경음악 설정"), top);
    // Children are found front to back: the newest first.
    EXPECT_EQ(FindWindowExA(top, nullptr, WindowLog::className(), nullptr), b);
    // The search goes on behind the child given: after b comes a, after a nothing.
    EXPECT_EQ(FindWindowExA(top, b, nullptr, nullptr), a);
    EXPECT_EQ(FindWindowExA(top, a, nullptr, nullptr), nullptr);

    // The previous value is returned, 0 for a fresh window.
    EXPECT_EQ(SetWindowLongPtrA(a, GWLP_USERDATA, 1234), 0);
    EXPECT_EQ(GetWindowLongPtrA(a, GWLP_USERDATA), 1234);
    EXPECT_EQ(GetWindowLongPtrA(a, GWL_STYLE), static_cast<LONG_PTR>(kChild));
    // 99 is no known index, so the 0 returned means failure and the last error says why.
    EXPECT_EQ(GetWindowLongPtrA(a, 99), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);

    // EnableWindow returns whether the window was disabled before the call: false the first time,
    // true the second.
    EXPECT_FALSE(EnableWindow(a, FALSE));
    EXPECT_FALSE(IsWindowEnabled(a));
    EXPECT_TRUE(EnableWindow(a, TRUE));
    const auto enables = log.only({ WM_ENABLE });
    ASSERT_EQ(enables.size(), 2u);
    EXPECT_EQ(enables[0].wParam, 0u);
    EXPECT_EQ(enables[1].wParam, 1u);
    DestroyWindow(top);
}

TEST(Window, PlacesAndVisibility)
{
    WindowLog log;
    HWND top = log.create(0, 100, 50, 60, 40);
    HWND child = log.create(kChild, 10, 5, 20, 10, top);
    HWND inner = log.create(kChild, 2, 3, 5, 5, child);
    RECT r {};
    ASSERT_TRUE(GetWindowRect(inner, &r));
    // Each place is relative to the parent: 100 + 10 + 2 = 112 and 50 + 5 + 3 = 58, and the size
    // of 5 gives 117 and 63.
    EXPECT_TRUE(sameRect(r, RECT { 112, 58, 117, 63 }));
    POINT p { 1, 1 };
    ASSERT_TRUE(ClientToScreen(inner, &p));
    EXPECT_EQ(p.x, 113);
    EXPECT_EQ(p.y, 59);
    // The child's corner is at 110, 55 on the screen, so 113, 59 becomes 3, 4.
    ASSERT_TRUE(ScreenToClient(child, &p));
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, 4);
    POINT pts[2] = { { 0, 0 }, { 1, 2 } };
    // The result packs the shift applied to the points: 10 + 2 = 12 across and 5 + 3 = 8 down,
    // which takes 1, 2 to 13, 10.
    EXPECT_EQ(MapWindowPoints(inner, top, pts, 2), MAKELPARAM(12, 8));
    EXPECT_EQ(pts[1].x, 13);
    EXPECT_EQ(pts[1].y, 10);

    // A top-level window made without WS_VISIBLE hides its children too.
    EXPECT_FALSE(IsWindowVisible(inner));
    // ShowWindow returns whether the window was visible before, not whether the call worked.
    EXPECT_FALSE(ShowWindow(top, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(inner));
    EXPECT_TRUE(ShowWindow(child, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(inner));
    ShowWindow(child, SW_SHOWNA);

    log.messages.clear();
    ASSERT_TRUE(MoveWindow(child, 4, 4, 30, 12, TRUE));
    RECT client {};
    GetClientRect(child, &client);
    EXPECT_TRUE(sameRect(client, RECT { 0, 0, 30, 12 }));
    // WM_SIZE comes second because the default handling of WM_WINDOWPOSCHANGED is what sends it.
    const auto sizes = log.only({ WM_WINDOWPOSCHANGED, WM_SIZE });
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[1].message, WM_SIZE);
    EXPECT_EQ(sizes[1].lParam, MAKELPARAM(30, 12));
    // A move alone sends no WM_SIZE; a procedure that keeps WM_WINDOWPOSCHANGED gets none at all.
    log.messages.clear();
    SetWindowPos(child, nullptr, 1, 1, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_TRUE(log.only({ WM_SIZE }).empty());
    log.answers[WM_WINDOWPOSCHANGED] = [](HWND, WPARAM, LPARAM) -> LRESULT { return 0; };
    // The child now covers 0, 0 to 8, 8, which the hit tests below rely on.
    SetWindowPos(child, nullptr, 0, 0, 8, 8, SWP_NOZORDER);
    EXPECT_TRUE(log.only({ WM_SIZE }).empty());
    // Gives the windows their default handling back for the rest of the test.
    log.answers.clear();

    // Restacking: the hit test finds the front sibling.
    HWND over = log.create(kChild, 0, 0, 10, 10, top);
    // Both siblings cover 2, 2 and the newer one is in front. The window inside the child starts
    // at y = 3 and does not hold the point.
    EXPECT_EQ(windowAtPoint(top, POINT { 2, 2 }), over);
    SetWindowPos(over, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(windowAtPoint(top, POINT { 2, 2 }), child);
    // The window is 60 by 40, so 59, 39 is its last pixel and x = 60 is already outside.
    EXPECT_EQ(windowAtPoint(top, POINT { 59, 39 }), top);
    EXPECT_EQ(windowAtPoint(top, POINT { 60, 0 }), nullptr);
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    DestroyWindow(top);
}

TEST(Window, PaintsFollowInvalidation)
{
    WindowLog log;
    HWND top = log.create(WS_VISIBLE, 0, 0, 20, 10);
    HWND hidden = log.create(0, 0, 0, 5, 5);
    // Gets the paints of creation out of the way, so that those seen later come from the
    // invalidations.
    log.pump();
    log.messages.clear();
    MSG msg {};
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));

    RECT a { 2, 2, 4, 4 }, b { 10, 1, 12, 3 };
    InvalidateRect(top, &a, FALSE);
    // Only this call asks for an erase, and that is enough for the whole pending paint.
    InvalidateRect(top, &b, TRUE);
    InvalidateRect(hidden, nullptr, TRUE);
    // A posted message comes before the paint; a paint stays until painted.
    PostMessageA(top, WM_USER, 0, 0);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_PAINT);
    EXPECT_EQ(msg.hwnd, top);
    // The same paint is found again although the last call used PM_REMOVE: the area stays invalid
    // until BeginPaint validates it.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));

    PAINTSTRUCT ps {};
    log.answers[WM_PAINT] = [&ps](HWND w, WPARAM, LPARAM) -> LRESULT {
        BeginPaint(w, &ps);
        EndPaint(w, &ps);
        return 0;
    };
    DispatchMessageA(&msg);
    // The smallest rectangle around both areas: left 2 from a, top 1 and right 12 from b, bottom 4
    // from a.
    EXPECT_TRUE(sameRect(ps.rcPaint, RECT { 2, 1, 12, 4 }));
    EXPECT_TRUE(ps.fErase); // asked for, and the default erase has no brush
    EXPECT_EQ(log.only({ WM_ERASEBKGND }).size(), 1u);
    // The hidden window is not painted until it shows.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    // The area invalidated while hidden was kept and becomes due once the window shows.
    ShowWindow(hidden, SW_SHOWNA);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.hwnd, hidden);

    // Without a paint of its own, the default procedure validates.
    log.answers.clear();
    // The pump ends only because the default procedure validates; otherwise the same paint would
    // come back without end.
    log.pump();
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    log.messages.clear();
    InvalidateRect(top, nullptr, FALSE);
    // UpdateWindow sends the paint directly, so it is logged without a pump. The invalidation
    // asked for no erase, hence no WM_ERASEBKGND.
    ASSERT_TRUE(UpdateWindow(top));
    EXPECT_EQ(log.only({ WM_PAINT }).size(), 1u);
    EXPECT_TRUE(log.only({ WM_ERASEBKGND }).empty());
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    DestroyWindow(top);
    DestroyWindow(hidden);
}

TEST(Window, EraseUsesTheClassBrush)
{
    // The class and its brush stay for the process.
    static const bool registered = [] {
        static HBRUSH green = CreateSolidBrush(RGB(0, 200, 0));
        WNDCLASSA c {};
        c.lpfnWndProc = DefWindowProcA;
        c.hbrBackground = green;
        c.lpszClassName = "test-green";
        return RegisterClassA(&c) != 0;
    }();
    ASSERT_TRUE(registered);
    // The class uses DefWindowProcA itself as its procedure, so the colour can only come from the
    // default erase.
    HWND w = CreateWindowExA(0, "test-green", "", WS_VISIBLE, 0, 0, 4, 3, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(w);
    MSG msg {};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    HDC dc = GetDC(w);
    // The far corner of the 4 by 3 window, so the erase has to cover all of it.
    EXPECT_EQ(GetPixel(dc, 3, 2), RGB(0, 200, 0));
    ReleaseDC(w, dc);
    DestroyWindow(w);
}

TEST(Window, FocusAndActivation)
{
    WindowLog log;
    HWND top = log.create(0, 0, 0, 50, 50);
    HWND a = log.create(kChild, 0, 0, 5, 5, top);
    HWND b = log.create(kChild, 0, 0, 5, 5, top);
    log.messages.clear();
    // Focus on a child of an inactive window activates it first; the default
    // activation gives the top-level window the focus, which then moves on.
    EXPECT_EQ(SetFocus(a), nullptr);
    EXPECT_EQ(GetFocus(), a);
    EXPECT_EQ(GetActiveWindow(), top);
    EXPECT_EQ(sequence(log.only({ WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS })),
        (std::vector<std::pair<HWND, UINT>> { { top, WM_ACTIVATE }, { top, WM_SETFOCUS }, { top, WM_KILLFOCUS },
            { a, WM_SETFOCUS } }));
    log.messages.clear();
    // SetFocus returns the window that had the focus before.
    EXPECT_EQ(SetFocus(b), a);
    const auto moves = log.only({ WM_SETFOCUS, WM_KILLFOCUS });
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].window, a);
    // Each message names the other side in wParam: the loser is told who gains the focus, the
    // gainer who lost it.
    EXPECT_EQ(moves[0].wParam, reinterpret_cast<WPARAM>(b));
    EXPECT_EQ(moves[1].window, b);
    EXPECT_EQ(moves[1].wParam, reinterpret_cast<WPARAM>(a));

    // Disabled windows take no focus; a window that hides or goes gives it up.
    EnableWindow(a, FALSE);
    // The refusal returns null and leaves the focus with b.
    EXPECT_EQ(SetFocus(a), nullptr);
    EXPECT_EQ(GetFocus(), b);
    ShowWindow(b, SW_HIDE);
    EXPECT_EQ(GetFocus(), nullptr);
    EnableWindow(a, TRUE);
    SetFocus(a);
    SetCapture(a);
    EXPECT_EQ(GetCapture(), a);
    log.messages.clear();
    DestroyWindow(top);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    // The focus is given up before the first WM_DESTROY. The children then follow front to back,
    // so b, made later, goes before a.
    EXPECT_EQ(sequence(log.only({ WM_KILLFOCUS, WM_DESTROY })),
        (std::vector<std::pair<HWND, UINT>> { { a, WM_KILLFOCUS }, { top, WM_DESTROY }, { b, WM_DESTROY },
            { a, WM_DESTROY } }));
}

TEST(Window, ChildrenComposeOverTheirParentsClipped)
{
    WindowLog log;
    HWND top = log.create(0, 0, 0, 8, 6);
    // Covers x 5 to 10 and y 1 to 3, while the parent ends at x = 7.
    HWND child = log.create(kChild, 5, 1, 6, 3, top); // sticks out on the right
    HWND hidden = log.create(WS_CHILD, 0, 0, 8, 6, top);
    // Fills far more than any window here holds and relies on the window's device context to clip
    // it.
    auto fill = [](HWND w, COLORREF c) {
        HDC dc = GetDC(w);
        HBRUSH brush = CreateSolidBrush(c);
        RECT all { 0, 0, 100, 100 };
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        ReleaseDC(w, dc);
    };
    fill(top, RGB(255, 0, 0));
    fill(child, RGB(0, 0, 255));
    fill(hidden, RGB(0, 255, 0));
    // Asking also clears the mark, so the second call finds nothing new.
    EXPECT_TRUE(takeWindowDrawn(top));
    EXPECT_FALSE(takeWindowDrawn(top));
    // A target 10 wide for a window 8 wide; the filler colour shows which pixels were left alone.
    std::vector<std::uint32_t> pixels(10 * 6, 0x123456);
    ASSERT_TRUE(composeWindow(top, pixels.data(), 10, 6, 10));
    // Composed pixels hold red in the high byte, 0xRRGGBB, the reverse of a COLORREF. No green
    // from the hidden child may show here.
    EXPECT_EQ(pixels[0], 0xFF0000u);
    // The index is row * 10 + column: this is the child's first pixel at 5, 1, the next its last
    // visible one at 7, 3, and the third lies just below it.
    EXPECT_EQ(pixels[1 * 10 + 5], 0x0000FFu);
    EXPECT_EQ(pixels[3 * 10 + 7], 0x0000FFu);
    EXPECT_EQ(pixels[4 * 10 + 7], 0xFF0000u);
    // Outside the parent nothing is drawn, the child's part there included.
    EXPECT_EQ(pixels[1 * 10 + 8], 0x123456u);
    fill(child, RGB(0, 0, 255));
    // Drawing in a child marks the top-level window as drawn.
    EXPECT_TRUE(takeWindowDrawn(top));
    DestroyWindow(top);
}

TEST(Window, AProcedureThatRaisesIsStoppedAtTheMessage)
{
    // Creation succeeds with this handler because only -1 from WM_CREATE refuses the window, not
    // 7.
    HWND w = createWindow(4, 4, [](HWND, UINT m, WPARAM, LPARAM) -> LRESULT {
        if (m == WM_USER)
            throw std::runtime_error("broken handler");
        return 7;
    });
    ASSERT_TRUE(w);
    testing::internal::CaptureStderr();
    PostMessageA(w, WM_USER, 0, 0);
    MSG msg {};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    // The exception stays inside the call and the message counts as answered with 0, whether
    // dispatched from the queue or sent directly.
    EXPECT_EQ(DispatchMessageA(&msg), 0);
    EXPECT_EQ(SendMessageA(w, WM_USER, 0, 0), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("broken handler"), std::string::npos);
    // The report names the exception's text and the message number; WM_USER is 0x0400.
    EXPECT_NE(said.find("0x0400"), std::string::npos);
    // The window goes on answering after the failures.
    EXPECT_EQ(SendMessageA(w, WM_USER + 1, 0, 0), 7);
    DestroyWindow(w);
}
