/*
 * Implements one window procedure for several kinds of button, told apart by the low bits of the
 * window style. WM_CREATE accepts or refuses the kind and makes the state; later messages look
 * that state up and change or report it. Changes to the look only invalidate the window, and
 * WM_PAINT then draws from the state, the style and the focus. A press runs from button down, with
 * the mouse captured, through moves to endPress, which tells whether it was a click.
 */
#include "platform/ui/ButtonControl.h"

#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/GdiText.h"
#include "platform/ui/CheckButton.h"
#include "platform/ui/ControlLook.h"
#include "platform/ui/ControlWindow.h"
#include "platform/ui/DialogNavigation.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPaint.h"

#include <memory>
#include <new>
#include <string>
#include <utility>

namespace {

// pushed is never true without tracking: both are set together on button down, moves flip pushed
// only while tracking, and endPress clears both.
struct ButtonState {
    HFONT font = nullptr; // the caller's
    HBITMAP image = nullptr; // the caller's
    bool tracking = false; // the left button went down on it
    bool pushed = false; // tracking, with the pointer over it
    WPARAM check = BST_UNCHECKED; // check boxes and radio buttons
};

LRESULT buttonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

std::shared_ptr<ButtonState> stateOf(HWND window) { return controlState<ButtonState>(window, buttonProc); }

// The kind is a number in the low four bits, not a set of flags, so it is compared whole. Style
// 0x83 is kind 3, BS_AUTOCHECKBOX, with BS_BITMAP outside the mask.
DWORD kindOf(HWND window) { return static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE)) & BS_TYPEMASK; }

bool isRadio(DWORD kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }
bool isCheckable(DWORD kind) { return isRadio(kind) || kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX; }

// The right and bottom edges lie outside: with a width of 75, x = 74 is inside and 75 is not.
// Coordinates are signed, as a captured mouse can be left of or above the window.
bool inside(HWND window, LPARAM point)
{
    RECT client {};
    GetClientRect(window, &client);
    const int x = GET_X_LPARAM(point), y = GET_Y_LPARAM(point);
    return x >= client.left && x < client.right && y >= client.top && y < client.bottom;
}

void drawOwnerButton(HWND window, HDC dc, const ButtonState& state, const RECT& client)
{
    UINT itemState = 0;
    if (state.pushed)
        itemState |= ODS_SELECTED;
    if (!IsWindowEnabled(window))
        itemState |= ODS_DISABLED;
    if (GetFocus() == window)
        itemState |= ODS_FOCUS;
    const auto id = static_cast<UINT>(GetWindowLongPtrA(window, GWLP_ID));
    DRAWITEMSTRUCT item { ODT_BUTTON, id, 0, ODA_DRAWENTIRE, itemState, window, dc, client, 0 };
    // Sent, not posted: item is on this stack and the DC serves this paint, so the parent must
    // finish drawing before the call returns.
    if (HWND parent = GetParent(window))
        SendMessageA(parent, WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&item));
}

void drawImage(HDC dc, HBITMAP image, const RECT& content)
{
    BITMAP info {};
    // A handle that GetObjectA cannot describe draws nothing.
    if (!GetObjectA(image, sizeof info, &info))
        return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, image);
    // Centred; halves rounded toward the top left.
    const int x = content.left + (content.right - content.left - info.bmWidth) / 2;
    const int y = content.top + (content.bottom - content.top - info.bmHeight) / 2;
    BitBlt(dc, x, y, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
    // The caller's bitmap is selected out before the DC is deleted, so that it is free for use
    // elsewhere.
    SelectObject(source, old);
    DeleteDC(source);
}

void drawPushButton(HWND window, HDC dc, const ButtonState& state, const RECT& client)
{
    RECT face = client;
    if (kindOf(window) == BS_DEFPUSHBUTTON) {
        // The whole client area is filled and the face drawn one pixel further in, which leaves a
        // one-pixel frame: a client of (0, 0, 75, 23) has its face at (1, 1, 74, 22).
        fillColor(dc, client, SystemColor::windowText);
        face = RECT { client.left + 1, client.top + 1, client.right - 1, client.bottom - 1 };
    }
    const RECT content = drawPushFace(dc, face, state.pushed);
    if ((GetWindowLongPtrA(window, GWL_STYLE) & BS_BITMAP) && state.image) {
        drawImage(dc, state.image, content);
    } else {
        // Also reached with BS_BITMAP while no image is set, so such a button shows its text.
        const std::string text = controlText(window);
        const SelectedFont font(dc, state.font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, IsWindowEnabled(window) ? SystemColor::windowText : SystemColor::grayText);
        RECT box = content;
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    if (GetFocus() == window)
        drawFocusFrame(dc, RECT { face.left + 3, face.top + 3, face.right - 3, face.bottom - 3 });
}

void paint(HWND window, const ButtonState& state)
{
    paintControl(window, [&](HDC dc, const RECT& client) {
        const DWORD kind = kindOf(window);
        if (kind == BS_OWNERDRAW)
            drawOwnerButton(window, dc, state, client);
        else if (kind == BS_GROUPBOX)
            drawGroupBox(window, dc, client, state.font);
        else if (isCheckable(kind))
            drawCheckButton(window, dc, client, state.font, CheckFace { isRadio(kind), state.check == BST_CHECKED, state.pushed });
        else
            drawPushButton(window, dc, state, client);
    });
}

// Ends a press; whether it was a click.
bool endPress(HWND window, ButtonState& state)
{
    // The answer is read before the flags are cleared, and they are cleared before the capture is
    // released, so a message that arrives during the release finds no press under way.
    const bool click = state.pushed;
    state.tracking = state.pushed = false;
    if (GetCapture() == window)
        ReleaseCapture();
    InvalidateRect(window, nullptr, FALSE);
    return click;
}

void setCheck(HWND window, ButtonState& state, WPARAM check)
{
    if (state.check != check) {
        state.check = check;
        InvalidateRect(window, nullptr, FALSE);
    }
}

// What an automatic button does to itself when clicked.
void checkOnClick(HWND window, ButtonState& state)
{
    const DWORD kind = kindOf(window);
    if (kind == BS_AUTOCHECKBOX) {
        setCheck(window, state, state.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    } else if (kind == BS_AUTORADIOBUTTON) {
        // Each radio button keeps its own state, so the others are cleared by message. BM_SETCHECK
        // sends no BN_CLICKED, so the parent hears only of the button clicked.
        for (HWND other : dialogGroupOf(GetParent(window), window))
            if (other != window && isRadio(kindOf(other)))
                SendMessageA(other, BM_SETCHECK, BST_UNCHECKED, 0);
        setCheck(window, state, BST_CHECKED);
    }
}

LRESULT buttonState(HWND window, const ButtonState& state)
{
    // The parts use separate bits: checked, pushed and focused together give 1 + 4 + 8 = 13.
    return static_cast<LRESULT>(state.check) | (state.pushed ? BST_PUSHED : 0) | (GetFocus() == window ? BST_FOCUS : 0);
}

LRESULT mouseMessage(HWND window, ButtonState& state, UINT message, LPARAM lParam)
{
    if (kindOf(window) == BS_GROUPBOX)
        return 0;
    if (message == WM_LBUTTONDOWN) {
        SetFocus(window);
        SetCapture(window);
        state.tracking = state.pushed = true;
        InvalidateRect(window, nullptr, FALSE);
    } else if (message == WM_MOUSEMOVE && state.tracking && inside(window, lParam) != state.pushed) {
        // Flips only when the pointer crosses the edge, so moves within the button do not repaint
        // it. Dragging out and back in before the release still counts as a click.
        state.pushed = !state.pushed;
        InvalidateRect(window, nullptr, FALSE);
    } else if (message == WM_LBUTTONUP && state.tracking && endPress(window, state)) {
        // The check changes before the parent is told, so a BM_GETCHECK from its BN_CLICKED
        // handler answers the new state.
        checkOnClick(window, state);
        notifyParent(window, BN_CLICKED);
    }
    return 0;
}

LRESULT createButton(HWND window, const CREATESTRUCTA& create)
{
    const DWORD kind = static_cast<DWORD>(create.style) & BS_TYPEMASK;
    // Kinds outside this list, such as 5 or 6, answer -1, which makes the window's creation fail.
    if (kind != BS_PUSHBUTTON && kind != BS_DEFPUSHBUTTON && kind != BS_OWNERDRAW && kind != BS_GROUPBOX
        && !isCheckable(kind))
        return -1;
    return createControlState<ButtonState>(window);
}

LRESULT setImage(HWND window, ButtonState& state, WPARAM type, LPARAM image)
{
    if (type != IMAGE_BITMAP)
        return 0;
    // The old bitmap is handed back and not deleted, since it belongs to the caller. Passing null
    // removes the image.
    HBITMAP old = std::exchange(state.image, reinterpret_cast<HBITMAP>(image));
    InvalidateRect(window, nullptr, FALSE);
    return reinterpret_cast<LRESULT>(old);
}

LRESULT buttonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE)
        return createButton(window, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
    // This shared pointer holds the state until the message is done, even if a parent's handler
    // destroys the window meanwhile.
    auto state = stateOf(window);
    if (!state)
        return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
    case WM_KILLFOCUS:
        // Losing the focus cancels a press: the result of endPress is dropped, so no click
        // follows.
        if (state->tracking)
            endPress(window, *state);
        return defaultControlProc(window, state->font, message, wParam, lParam);
    case WM_PAINT:
        paint(window, *state);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        return mouseMessage(window, *state, message, lParam);
    case BM_GETCHECK:
        return static_cast<LRESULT>(state->check);
    case BM_SETCHECK:
        // Any value but BST_CHECKED unchecks. Other kinds ignore the message, so their check stays
        // BST_UNCHECKED.
        if (isCheckable(kindOf(window)))
            setCheck(window, *state, wParam == BST_CHECKED ? BST_CHECKED : BST_UNCHECKED);
        return 0;
    case BM_GETSTATE:
        return buttonState(window, *state);
    case BM_GETIMAGE:
        return reinterpret_cast<LRESULT>(state->image);
    case BM_SETIMAGE:
        return setImage(window, *state, wParam, lParam);
    default:
        return defaultControlProc(window, state->font, message, wParam, lParam);
    }
}

} // namespace

bool registerButtonClass() { return registerControlClass("BUTTON", buttonProc, IDC_ARROW); }
