/*
 * Implements the "STATIC" control, which shows either left-aligned text or a bitmap. WM_CREATE
 * reads the style once and makes the window's StaticState; staticProc fetches that state for every
 * later message and passes it to the painting and image helpers. Messages it has no case for go to
 * defaultControlProc, together with the state's font.
 */
#include "platform/ui/StaticControl.h"

#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/GdiPaint.h"
#include "platform/gdi/GdiText.h"
#include "platform/ui/ButtonControl.h"
#include "platform/ui/ControlLook.h"
#include "platform/ui/ControlWindow.h"
#include "platform/ui/WindowPaint.h"
#include "platform/ui/WindowPlacement.h"

#include <memory>
#include <new>
#include <string>

namespace {

struct StaticState {
    StaticState() = default;
    ~StaticState()
    {
        // Frees only the bitmap loaded at creation; one set by STM_SETIMAGE is kept in shown alone
        // and stays the caller's.
        if (bitmap)
            DeleteObject(bitmap);
    }
    // A copy would delete the same bitmap a second time.
    StaticState(const StaticState&) = delete;
    StaticState& operator=(const StaticState&) = delete;

    HFONT font = nullptr; // the caller's
    bool showsBitmap = false; // SS_BITMAP: no text, even without a bitmap
    bool centred = false; // SS_CENTERIMAGE: the bitmap in the middle, the size kept
    HBITMAP bitmap = nullptr; // loaded for SS_BITMAP, owned
    HBITMAP shown = nullptr; // the loaded one or the caller's
};

// Declared ahead because createStatic names it to fetch the state, and staticProc in turn calls
// createStatic.
LRESULT staticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void drawBitmap(HDC dc, HBITMAP bitmap, const RECT& client, bool centred)
{
    BITMAP info {};
    if (!GetObjectA(bitmap, sizeof info, &info))
        return;
    // A bitmap 40 wide in a client 100 wide starts at 30; one 140 wide starts at -20, so both
    // sides are cut equally.
    const int x = centred ? (client.right - client.left - info.bmWidth) / 2 : 0;
    const int y = centred ? (client.bottom - client.top - info.bmHeight) / 2 : 0;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmap);
    BitBlt(dc, x, y, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
    // The old bitmap goes back in before the DC is deleted, so that ours is no longer selected
    // anywhere and can be used or deleted later.
    SelectObject(source, old);
    DeleteDC(source);
}

void paint(HWND window, const StaticState& state)
{
    paintControl(window, [&](HDC dc, const RECT& client) {
        const ControlColors colors(window, dc, WM_CTLCOLORSTATIC, SystemColor::face);
        // The whole client is filled first, which covers what an earlier text or larger bitmap
        // left there.
        FillRect(dc, &client, colors.brush());
        if (state.showsBitmap) {
            if (state.shown)
                drawBitmap(dc, state.shown, client, state.centred);
            return;
        }
        const std::string text = controlText(window);
        const SelectedFont font(dc, state.font);
        RECT box = client;
        // DT_NOPREFIX draws an "&" as it stands instead of underlining the next letter.
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_LEFT | DT_NOPREFIX);
    });
}

// Shows bitmap, with the window sized to it unless it is centred; returns
// the one shown before.
HBITMAP showBitmap(HWND window, StaticState& state, HBITMAP bitmap)
{
    HBITMAP previous = state.shown;
    state.shown = bitmap;
    BITMAP info {};
    // A null bitmap, or a handle GetObjectA does not know, leaves the window's size alone.
    if (!state.centred && bitmap && GetObjectA(bitmap, sizeof info, &info))
        SetWindowPos(window, nullptr, 0, 0, info.bmWidth, info.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // No erase is asked for, since paint fills the background itself.
    InvalidateRect(window, nullptr, FALSE);
    return previous;
}

// The bitmap resource the text names.
void loadBitmap(HWND window, StaticState& state, const CREATESTRUCTA& create)
{
    // The name may be a resource number in place of a pointer, so IS_INTRESOURCE must be tested
    // before it is read as text.
    if (!create.lpszName || (!IS_INTRESOURCE(create.lpszName) && !*create.lpszName))
        return;
    state.bitmap = LoadBitmapA(create.hInstance, create.lpszName);
    showBitmap(window, state, state.bitmap);
}

LRESULT imageMessage(HWND window, StaticState& state, UINT message, WPARAM type, LPARAM image)
{
    // A text control, or an image type other than a bitmap, answers 0 and changes nothing.
    if (!state.showsBitmap || type != IMAGE_BITMAP)
        return 0;
    if (message == STM_GETIMAGE)
        return reinterpret_cast<LRESULT>(state.shown);
    return reinterpret_cast<LRESULT>(showBitmap(window, state, reinterpret_cast<HBITMAP>(image)));
}

LRESULT createStatic(HWND window, const CREATESTRUCTA& create)
{
    const DWORD kind = static_cast<DWORD>(create.style) & SS_TYPEMASK;
    // Other static kinds are refused: -1 from WM_CREATE makes the window's creation fail.
    if ((kind != SS_LEFT && kind != SS_BITMAP) || createControlState<StaticState>(window) != 0)
        return -1;
    auto state = controlState<StaticState>(window, staticProc);
    state->showsBitmap = kind == SS_BITMAP;
    state->centred = (static_cast<DWORD>(create.style) & SS_CENTERIMAGE) != 0;
    if (state->showsBitmap)
        loadBitmap(window, *state, create);
    return 0;
}

LRESULT staticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Handled before the lookup below, because the state is only made here.
    if (message == WM_CREATE)
        return createStatic(window, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
    auto state = controlState<StaticState>(window, staticProc);
    // Covers messages that arrive while the window has no state, such as those sent before
    // WM_CREATE.
    if (!state)
        return DefWindowProcA(window, message, wParam, lParam);
    if (message == STM_SETIMAGE || message == STM_GETIMAGE)
        return imageMessage(window, *state, message, wParam, lParam);
    if (message != WM_PAINT)
        return defaultControlProc(window, state->font, message, wParam, lParam);
    paint(window, *state);
    return 0;
}

} // namespace

bool registerStaticClass() { return registerControlClass("STATIC", staticProc, IDC_ARROW); }
