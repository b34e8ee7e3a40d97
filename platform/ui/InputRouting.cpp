#include "platform/ui/InputRouting.h"

#include "platform/ui/Desktop.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/WindowRecord.h"

#include <bitset>

namespace {

// The keys held, by virtual-key code, as delivered.
thread_local std::bitset<256> t_keysHeld;

// Whether window and its ancestors are enabled.
bool enabled(HWND window)
{
    for (; window; window = GetParent(window))
        if (!IsWindowEnabled(window))
            return false;
    return true;
}

bool takesDoubleClicks(HWND window)
{
    auto record = findWindowRecord(window);
    return record && record->windowClass && (record->windowClass->style & CS_DBLCLKS);
}

UINT buttonMessage(const MouseInput& in, HWND target)
{
    static constexpr UINT kMessages[3][3] = {
        { WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK },
        { WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK },
        { WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK },
    };
    const int b = in.button == MouseInput::Left ? 0 : in.button == MouseInput::Right ? 1 : 2;
    if (in.kind == MouseInput::Release)
        return kMessages[b][1];
    if (in.kind == MouseInput::DoubleClick && takesDoubleClicks(target))
        return kMessages[b][2];
    return kMessages[b][0];
}

// WM_MOUSEACTIVATE and activation for a press; false when the press is eaten.
bool activateForPress(HWND top, HWND target, UINT message)
{
    const LRESULT answer = SendMessageA(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
        MAKELPARAM(HTCLIENT, static_cast<WORD>(message)));
    if ((answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) && GetActiveWindow() != top)
        activateWindow(top, WA_CLICKACTIVE);
    return answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT;
}

HWND deliverWheel(HWND top, const MouseInput& in)
{
    HWND target = GetFocus() ? GetFocus() : top;
    POINT screen = in.point;
    ClientToScreen(top, &screen);
    const auto delta = static_cast<WORD>(static_cast<unsigned>(in.wheelDelta) & 0xFFFF);
    const auto wParam = static_cast<WPARAM>(MAKELPARAM(static_cast<WORD>(in.keys), delta));
    return PostMessageA(target, WM_MOUSEWHEEL, wParam, pointLParam(screen.x, screen.y)) ? target : nullptr;
}

} // namespace

HWND deliverMouseInput(HWND top, const MouseInput& in)
{
    if (!IsWindow(top))
        return nullptr;
    if (in.kind == MouseInput::Wheel)
        return enabled(top) ? deliverWheel(top, in) : nullptr;
    HWND capture = GetCapture();
    HWND target = capture ? capture : windowAtPoint(top, in.point);
    if (!target || !enabled(target))
        return nullptr;
    POINT at = in.point;
    MapWindowPoints(top, target, &at, 1);
    const UINT message = in.kind == MouseInput::Move ? WM_MOUSEMOVE : buttonMessage(in, target);
    POINT screen = in.point;
    ClientToScreen(top, &screen);
    SetCursorPos(screen.x, screen.y);
    if (!capture)
        SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
            MAKELPARAM(HTCLIENT, static_cast<WORD>(message)));
    if ((in.kind == MouseInput::Press || in.kind == MouseInput::DoubleClick) && !activateForPress(top, target, message))
        return nullptr;
    return PostMessageA(target, message, in.keys, pointLParam(at.x, at.y)) ? target : nullptr;
}

HWND deliverKeyInput(const KeyInput& in)
{
    if (in.virtualKey < t_keysHeld.size())
        t_keysHeld[in.virtualKey] = in.press;
    setAsyncKeyState(in.virtualKey, in.press);
    HWND target = GetFocus();
    // Without a focus the active window gets the keys as system keys.
    const bool system = in.alt || in.virtualKey == VK_MENU || in.virtualKey == VK_F1 + 9 || !target;
    if (!target)
        target = GetActiveWindow();
    if (!target || !enabled(target))
        return nullptr;
    // The repeat count, Alt as the context code, the previous key state and the transition.
    LPARAM flags = 1;
    if (in.alt)
        flags |= LPARAM { 1 } << 29;
    if (in.autoRepeat || !in.press)
        flags |= LPARAM { 1 } << 30;
    if (!in.press)
        flags |= static_cast<LPARAM>(static_cast<DWORD>(1u << 31));
    const UINT message = in.press ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    if (!PostMessageA(target, message, in.virtualKey, flags))
        return nullptr;
    for (char16_t unit : in.text)
        PostMessageA(target, system ? WM_SYSCHAR : WM_CHAR, unit, flags);
    return target;
}

std::int16_t GetKeyState(int virtualKey)
{
    const bool held = virtualKey >= 0 && static_cast<std::size_t>(virtualKey) < t_keysHeld.size()
        && t_keysHeld[static_cast<std::size_t>(virtualKey)];
    return held ? std::int16_t { -0x8000 } : std::int16_t { 0 };
}

BOOL TranslateMessage(const MSG* message)
{
    if (!message)
        return FALSE;
    const UINT m = message->message;
    return m == WM_KEYDOWN || m == WM_KEYUP || m == WM_SYSKEYDOWN || m == WM_SYSKEYUP ? TRUE : FALSE;
}
