/*
 * Runs a two-arrow control whose state is made at WM_CREATE and looked up again for later
 * messages. Mouse messages share one hit test: a button press carries out the whole step at once,
 * the parent's answer included, while release and movement change only how the arrows look. The
 * range ends are stored in the order given, because that order sets the direction of counting, so
 * the code that compares a position with them sorts them first.
 */
#include "platform/ui/UpDownControl.h"

#include "platform/gdi/GdiPaint.h"
#include "platform/ui/ControlLook.h"
#include "platform/ui/ControlWindow.h"
#include "platform/ui/CursorState.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPaint.h"

#include <algorithm>
#include <utility>

namespace {

enum class Arrow { None, Up, Down };

struct UpDownState {
    HFONT font = nullptr; // unused, kept for the common messages
    HWND buddy = nullptr; // the owner's
    int low = 0;
    int high = 100;
    int position = 0;
    Arrow pressed = Arrow::None;
    Arrow hot = Arrow::None;
};

LRESULT upDownProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

DWORD styleOf(HWND window) { return static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE)); }

// The upper half gets the rounded-down share: in a client 21 high, y 0 to 9 is Up and 10 to 20 is
// Down. While the mouse is captured the point can lie outside, even at negative coordinates, and
// gives None.
Arrow arrowAt(HWND window, LPARAM point)
{
    RECT client {};
    GetClientRect(window, &client);
    const int x = GET_X_LPARAM(point), y = GET_Y_LPARAM(point);
    if (x < 0 || y < 0 || x >= client.right || y >= client.bottom)
        return Arrow::None;
    return y < client.bottom / 2 ? Arrow::Up : Arrow::Down;
}

void drawArrow(HDC dc, const RECT& half, bool up, COLORREF color)
{
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ old = SelectObject(dc, pen);
    const int c = (half.left + half.right) / 2;
    const int middle = (half.top + half.bottom) / 2;
    // Three lines of 1, 3 and 5 pixels, starting at the tip. LineTo leaves out its end point,
    // hence the + 1: with c = 8, row 2 fills x 6 to 10.
    for (int row = 0; row < 3; ++row) {
        const int y = up ? middle - 1 + row : middle + 1 - row;
        MoveToEx(dc, c - row, y, nullptr);
        LineTo(dc, c + row + 1, y);
    }
    // The pen must be out of the device context before it is deleted.
    SelectObject(dc, old);
    DeleteObject(pen);
}

void paint(HWND window, const UpDownState& state)
{
    paintControl(window, [&](HDC dc, const RECT& client) {
        const bool enabled = IsWindowEnabled(window) != FALSE;
        const bool track = (styleOf(window) & UDS_HOTTRACK) != 0;
        const RECT up { 0, 0, client.right, client.bottom / 2 };
        const RECT down { 0, client.bottom / 2, client.right, client.bottom };
        for (const auto& [rect, arrow] : { std::pair { up, Arrow::Up }, std::pair { down, Arrow::Down } }) {
            const RECT inner = drawPushFace(dc, rect, state.pressed == arrow);
            if (track && state.hot == arrow && enabled)
                fillColor(dc, inner, SystemColor::light);
            drawArrow(dc, inner, arrow == Arrow::Up, enabled ? SystemColor::windowText : SystemColor::grayText);
        }
    });
}

// The sum is taken in 64 bits, so a position at the end of int does not overflow. Wrapping lands
// on the opposite end and drops the excess: from 98 in 0..100 a delta of 5 gives 0, not 2. In the
// range 100..0 a delta of 1 takes 5 to 4.
int stepped(HWND window, const UpDownState& state, int delta)
{
    const int low = std::min(state.low, state.high), high = std::max(state.low, state.high);
    // A range given high end first counts the other way.
    const long long next = static_cast<long long>(state.position) + (state.low <= state.high ? delta : -delta);
    if (next > high)
        return styleOf(window) & UDS_WRAP ? low : high;
    if (next < low)
        return styleOf(window) & UDS_WRAP ? high : low;
    return static_cast<int>(next);
}

void press(HWND window, UpDownState& state, Arrow arrow)
{
    // Set before the parent is asked, so the arrow looks pressed even when the step is refused;
    // the button's release clears it.
    state.pressed = arrow;
    SetCapture(window);
    InvalidateRect(window, nullptr, FALSE);
    NMUPDOWN notice { { window, static_cast<UINT_PTR>(GetWindowLongPtrA(window, GWLP_ID)), UDN_DELTAPOS },
        state.position, arrow == Arrow::Up ? 1 : -1 };
    HWND parent = GetParent(window);
    const LRESULT refused
        = parent ? SendMessageA(parent, WM_NOTIFY, notice.hdr.idFrom, reinterpret_cast<LPARAM>(&notice)) : 0;
    // The parent's answer may have destroyed the control.
    auto live = controlState<UpDownState>(window, upDownProc);
    if (!live || refused)
        return;
    // The delta is read back from the notice, so the parent may change it, and the step starts
    // from the position as it stands after the answer, not from iPos.
    live->position = stepped(window, *live, notice.iDelta);
}

LRESULT mouse(HWND window, UpDownState& state, UINT message, LPARAM lParam)
{
    const Arrow under = arrowAt(window, lParam);
    if (message == WM_LBUTTONDOWN && under != Arrow::None) {
        press(window, state, under);
    } else if (message == WM_LBUTTONUP) {
        if (GetCapture() == window)
            ReleaseCapture();
        state.pressed = Arrow::None;
        InvalidateRect(window, nullptr, FALSE);
    } else if (message == WM_MOUSEMOVE && under != state.hot) {
        // Tracked without UDS_HOTTRACK too; only the repaint depends on the style.
        state.hot = under;
        if (styleOf(window) & UDS_HOTTRACK)
            InvalidateRect(window, nullptr, FALSE);
    }
    return 0;
}

LRESULT setRange(HWND window, UpDownState& state, WPARAM wParam, LPARAM lParam)
{
    state.low = static_cast<int>(static_cast<std::intptr_t>(wParam));
    state.high = static_cast<int>(lParam);
    // std::clamp needs its bounds in rising order, so a range given as 100..0 is sorted for it; a
    // position of 150 then becomes 100.
    state.position = std::clamp(state.position, std::min(state.low, state.high), std::max(state.low, state.high));
    InvalidateRect(window, nullptr, FALSE);
    return 0;
}

LRESULT rangeQuery(const UpDownState& state, WPARAM wParam, LPARAM lParam)
{
    if (auto* low = reinterpret_cast<int*>(wParam))
        *low = state.low;
    if (auto* high = reinterpret_cast<int*>(lParam))
        *high = state.high;
    return 0;
}

LRESULT upDownProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE)
        return createControlState<UpDownState>(window);
    auto state = controlState<UpDownState>(window, upDownProc);
    if (!state)
        return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
    case WM_PAINT:
        paint(window, *state);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
        return mouse(window, *state, message, lParam);
    case UDM_SETPOS: {
        const int old = state->position;
        // Read as a signed 16-bit number: 40000 becomes -25536.
        state->position = static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam)));
        return static_cast<LRESULT>(static_cast<WORD>(old));
    }
    case UDM_GETPOS:
        // The cast to WORD keeps the high word 0, so -1 comes back as 65535 and the caller casts
        // to short to regain the sign.
        return static_cast<LRESULT>(static_cast<WORD>(state->position));
    case UDM_SETBUDDY:
        return reinterpret_cast<LRESULT>(std::exchange(state->buddy, reinterpret_cast<HWND>(wParam)));
    case UDM_GETBUDDY:
        // A buddy destroyed since it was set is reported as none.
        return reinterpret_cast<LRESULT>(IsWindow(state->buddy) ? state->buddy : nullptr);
    case UDM_SETRANGE32:
        return setRange(window, *state, wParam, lParam);
    case UDM_GETRANGE32:
        return rangeQuery(*state, wParam, lParam);
    default:
        return defaultControlProc(window, state->font, message, wParam, lParam);
    }
}

} // namespace

bool registerUpDownClass() { return registerControlClass(UPDOWN_CLASSA, upDownProc, IDC_ARROW); }
