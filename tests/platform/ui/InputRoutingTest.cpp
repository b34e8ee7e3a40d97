/*
 * Checks how raw mouse and key input is turned into window messages: which window gets them, in
 * which coordinates and with which flags. Each test builds a Desk, a small window tree, and calls
 * deliverMouseInput or deliverKeyInput on it. The table test reads the posted messages straight
 * from the queue, while the activation test lets the windows handle them and reads the Desk's
 * WindowLog. Focus, activation and capture are shared by all windows, so a case has to set what it
 * needs and leave no capture behind.
 */
#include "platform/ui/InputRouting.h"

#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPlacement.h"
#include "tests/platform/ui/WindowLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// A shown top-level window on the screen at (200, 100), 100 x 80, with a
// child a at (10, 10), a child b at (50, 10) that takes double clicks, and a
// disabled child c at (10, 50), each 30 x 20.
struct Desk {
    // Declared before the windows because the initializers below create them through it.
    WindowLog log;
    HWND top = log.create(WS_VISIBLE, 200, 100, 100, 80);
    HWND a = log.create(WS_CHILD | WS_VISIBLE, 10, 10, 30, 20, top, 1);
    HWND b = log.create(WS_CHILD | WS_VISIBLE, 50, 10, 30, 20, top, 2, true);
    HWND c = log.create(WS_CHILD | WS_VISIBLE | WS_DISABLED, 10, 50, 30, 20, top, 3);

    Desk()
    {
        log.pump();
        // Showing the windows may have activated one. Starting with none active makes a later
        // press cause a real activation, and clearing the log hides the set-up.
        SetActiveWindow(nullptr);
        log.messages.clear();
    }
    // The children are destroyed along with their parent.
    ~Desk() { DestroyWindow(top); }
    HWND named(char w) const { return w == 'a' ? a : w == 'b' ? b : w == 'c' ? c : w == 't' ? top : nullptr; }
};

// Builds a mouse input at x, y in the coordinates of the top window, which is how
// deliverMouseInput is given them. wheel matters only for MouseInput::Wheel.
MouseInput mouse(MouseInput::Kind kind, MouseInput::Button button, int x, int y, WPARAM keys, int wheel = 0)
{
    return MouseInput { kind, button, POINT { x, y }, keys, wheel };
}

struct Posted {
    char window; // a, b, c or t(op)
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// One row of the table. setUp may be null; deliver makes the call under test and returns the
// window it reports.
struct InputCase {
    const char* name;
    std::function<void(Desk&)> setUp;
    std::function<HWND(Desk&)> deliver;
    std::vector<Posted> posted; // in queue order; empty: the input is dropped
};

// Positions arrive relative to top and leave relative to the receiver: (15, 12) becomes (5, 2) in
// a, which sits at (10, 10). The release at (79, 29) hits the last pixel of b. In a key's lParam
// the low word is the repeat count 1, 0x20000000 says Alt is held, 0x40000000 that the key was
// already down and 0x80000000 that it is released. A repeated Alt+M is thus 0x60000001, and a
// release is 0xC0000001.
const InputCase kInputCases[] = {
    { "a press goes to the child under the pointer in its coordinates", nullptr,
        [](Desk& d) { return deliverMouseInput(d.top, mouse(MouseInput::Press, MouseInput::Left, 15, 12, MK_LBUTTON)); },
        { { 'a', WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 2) } } },
    { "a double click without CS_DBLCLKS is a press", nullptr,
        [](Desk& d) {
            // Child a was created without double-click support, so the second click has to arrive
            // as a plain press; otherwise a would miss it.
            return deliverMouseInput(d.top, mouse(MouseInput::DoubleClick, MouseInput::Left, 15, 12, MK_LBUTTON));
        },
        { { 'a', WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 2) } } },
    { "a double click with CS_DBLCLKS", nullptr,
        [](Desk& d) {
            return deliverMouseInput(
                d.top, mouse(MouseInput::DoubleClick, MouseInput::Right, 51, 11, MK_RBUTTON | MK_CONTROL));
        },
        { { 'b', WM_RBUTTONDBLCLK, MK_RBUTTON | MK_CONTROL, MAKELPARAM(1, 1) } } },
    { "a release with Shift", nullptr,
        [](Desk& d) { return deliverMouseInput(d.top, mouse(MouseInput::Release, MouseInput::Middle, 79, 29, MK_SHIFT)); },
        { { 'b', WM_MBUTTONUP, MK_SHIFT, MAKELPARAM(29, 19) } } },
    { "a move over the parent", nullptr,
        [](Desk& d) { return deliverMouseInput(d.top, mouse(MouseInput::Move, MouseInput::NoButton, 60, 60, 0)); },
        { { 't', WM_MOUSEMOVE, 0, MAKELPARAM(60, 60) } } },
    { "a press on a disabled child is dropped", nullptr,
        [](Desk& d) { return deliverMouseInput(d.top, mouse(MouseInput::Press, MouseInput::Left, 12, 55, MK_LBUTTON)); },
        {} },
    { "a press that the window eats", [](Desk& d) {
         // The answer applies to whichever window is asked. It refuses the activation and also
         // swallows the press, so nothing is queued.
         d.log.answers[WM_MOUSEACTIVATE] = [](HWND, WPARAM, LPARAM) -> LRESULT { return MA_NOACTIVATEANDEAT; };
     },
        [](Desk& d) { return deliverMouseInput(d.top, mouse(MouseInput::Press, MouseInput::Left, 15, 12, MK_LBUTTON)); },
        {} },
    { "the capture takes the mouse anywhere, coordinates signed", [](Desk& d) { SetCapture(d.a); },
        [](Desk& d) { return deliverMouseInput(d.top, mouse(MouseInput::Move, MouseInput::NoButton, 2, 95, MK_LBUTTON)); },
        { { 'a', WM_MOUSEMOVE, MK_LBUTTON, pointLParam(-8, 85) } } },
    { "the wheel goes to the focus with screen coordinates", [](Desk& d) { SetFocus(d.b); },
        [](Desk& d) { return deliverMouseInput(d.top, mouse(MouseInput::Wheel, MouseInput::NoButton, 5, 6, MK_CONTROL, -120)); },
        { { 'b', WM_MOUSEWHEEL, static_cast<WPARAM>(MAKELPARAM(MK_CONTROL, 0xFF88)), MAKELPARAM(205, 106) } } },
    { "a key and its character go to the focus", [](Desk& d) { SetFocus(d.b); },
        [](Desk&) { return deliverKeyInput(KeyInput { true, 'A', false, false, u"a" }); },
        { { 'b', WM_KEYDOWN, 'A', 1 }, { 'b', WM_CHAR, 'a', 1 } } },
    { "a numeric keypad digit keeps its own code", [](Desk& d) { SetFocus(d.a); },
        [](Desk&) { return deliverKeyInput(KeyInput { true, VK_NUMPAD0 + 7, false, false, u"7" }); },
        { { 'a', WM_KEYDOWN, VK_NUMPAD0 + 7, 1 }, { 'a', WM_CHAR, '7', 1 } } },
    { "a Korean character is one UTF-16 unit", [](Desk& d) { SetFocus(d.a); },
        [](Desk&) { return deliverKeyInput(KeyInput { true, 'G', false, false, u"한글" }); },
        { { 'a', WM_KEYDOWN, 'G', 1 }, { 'a', WM_CHAR, 0xD55C, 1 }, { 'a', WM_CHAR, 0xAE00, 1 } } },
    { "Alt alone is a system key, pressed", [](Desk& d) { SetFocus(d.a); },
        [](Desk&) { return deliverKeyInput(KeyInput { true, VK_MENU, true, false, u"" }); },
        { { 'a', WM_SYSKEYDOWN, VK_MENU, 0x20000001 } } },
    { "and released", [](Desk& d) { SetFocus(d.a); },
        [](Desk&) { return deliverKeyInput(KeyInput { false, VK_MENU, false, false, u"" }); },
        { { 'a', WM_SYSKEYUP, VK_MENU, static_cast<LPARAM>(0xC0000001u) } } },
    { "a release, repeated", [](Desk& d) { SetFocus(d.a); },
        [](Desk&) { return deliverKeyInput(KeyInput { false, VK_SHIFT, false, false, u"" }); },
        { { 'a', WM_KEYUP, VK_SHIFT, static_cast<LPARAM>(0xC0000001u) } } },
    { "with Alt, system keys", [](Desk& d) { SetFocus(d.a); },
        [](Desk&) { return deliverKeyInput(KeyInput { true, 'M', true, true, u"m" }); },
        { { 'a', WM_SYSKEYDOWN, 'M', 0x60000001 }, { 'a', WM_SYSCHAR, 'm', 0x60000001 } } },
    { "without a focus the active window gets system keys",
        [](Desk& d) {
            // Focusing a also activates top, and taking the focus away leaves top active. That is
            // the state in which keys go to the active window as system keys, here with no Alt bit
            // in lParam.
            SetFocus(d.a);
            SetFocus(nullptr);
        },
        [](Desk&) { return deliverKeyInput(KeyInput { true, VK_ESCAPE, false, false, u"" }); },
        { { 't', WM_SYSKEYDOWN, VK_ESCAPE, 1 } } },
    { "a disabled focus gets nothing",
        [](Desk& d) {
            // The order matters: a must already hold the focus when its style gains WS_DISABLED,
            // so that the case tests a focus that became disabled.
            SetFocus(d.a);
            SetWindowLongPtrA(d.a, GWL_STYLE, WS_CHILD | WS_VISIBLE | WS_DISABLED);
        },
        [](Desk&) { return deliverKeyInput(KeyInput { true, 'A', false, false, u"a" }); }, {} },
};

} // namespace

TEST(InputRouting, InputBecomesTheWindowsMessages)
{
    for (const InputCase& c : kInputCases) {
        SCOPED_TRACE(c.name);
        Desk d;
        if (c.setUp)
            c.setUp(d);
        HWND to = c.deliver(d);
        // The returned window must be the receiver of the first message, or null when the input is
        // dropped.
        EXPECT_EQ(to, c.posted.empty() ? nullptr : d.named(c.posted[0].window));
        std::vector<MSG> queued;
        MSG msg {};
        // Messages are taken out without being dispatched, so no window procedure can add to them.
        // WM_PAINT is skipped because the visible windows may need painting whatever the input
        // was.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            if (msg.message != WM_PAINT)
                queued.push_back(msg);
        ASSERT_EQ(queued.size(), c.posted.size());
        for (std::size_t i = 0; i < queued.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(queued[i].hwnd, d.named(c.posted[i].window));
            EXPECT_EQ(queued[i].message, c.posted[i].message);
            EXPECT_EQ(queued[i].wParam, c.posted[i].wParam);
            EXPECT_EQ(queued[i].lParam, c.posted[i].lParam);
        }
        // The capture would otherwise outlast this case and pull the next one's mouse input to the
        // wrong window.
        ReleaseCapture();
    }
}

TEST(InputRouting, APressActivatesAndTheCursorIsAskedFor)
{
    Desk d;
    HCURSOR cross = LoadCursorA(nullptr, IDC_CROSS);
    // Only a sets the cross. As the cursor is cleared before the press, finding the cross
    // afterwards shows that the child under the pointer was asked.
    d.log.answers[WM_SETCURSOR] = [&](HWND w, WPARAM, LPARAM) -> LRESULT {
        if (w != d.a)
            return FALSE;
        SetCursor(cross);
        return TRUE;
    };
    SetCursor(nullptr);
    deliverMouseInput(d.top, mouse(MouseInput::Press, MouseInput::Left, 15, 12, MK_LBUTTON));
    EXPECT_EQ(GetCursor(), cross);
    POINT at {};
    GetCursorPos(&at);
    // The cursor position is in screen coordinates: top's origin (200, 100) plus (15, 12).
    EXPECT_EQ(at.x, 215);
    EXPECT_EQ(at.y, 112);
    // The child is asked first and hands the question to its parent.
    const auto asked = d.log.only({ WM_MOUSEACTIVATE });
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].window, d.a);
    EXPECT_EQ(asked[1].window, d.top);
    // wParam names the top-level window that would be activated, even when a child is being asked.
    // lParam packs the hit-test result in the low word and the mouse message in the high word.
    EXPECT_EQ(asked[0].wParam, reinterpret_cast<WPARAM>(d.top));
    EXPECT_EQ(asked[0].lParam, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_EQ(GetActiveWindow(), d.top);
    // The activation gives the focus to top; clicking a child doesn't focus the child by itself.
    EXPECT_EQ(GetFocus(), d.top);
    const auto activations = d.log.only({ WM_ACTIVATE });
    ASSERT_EQ(activations.size(), 1u);
    EXPECT_EQ(activations[0].wParam, WA_CLICKACTIVE);

    // A right button released on a child asks its parent for the context menu, at the screen point.
    d.log.messages.clear();
    deliverMouseInput(d.top, mouse(MouseInput::Release, MouseInput::Right, 60, 15, 0));
    // The release is only posted, and the context menu question follows from handling it, so the
    // queue must be pumped before the log is read.
    d.log.pump();
    const auto menus = d.log.only({ WM_CONTEXTMENU });
    // b gets the message first and passes it on unhandled. wParam still names b when top gets it,
    // and (60, 15) has become (260, 115) on the screen.
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[1].window, d.top);
    EXPECT_EQ(menus[1].wParam, reinterpret_cast<WPARAM>(d.b));
    EXPECT_EQ(menus[1].lParam, MAKELPARAM(260, 115));
}
