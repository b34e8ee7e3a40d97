/*
 * Implements the EDIT window class as a field that paints only its background, and describes such
 * fields to whoever shows their text. editControlsWithin walks a window's descendants and reports
 * each field's place, styles, font, colours and text version. Text typed by the user comes back
 * through setEditTextFromUser. Both recognise a field by asking for an EditState under editProc,
 * which is created on WM_CREATE.
 */
#include "platform/ui/EditControl.h"

#include "platform/gdi/GdiPaint.h"
#include "platform/ui/ControlLook.h"
#include "platform/ui/ControlWindow.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPaint.h"
#include "platform/ui/WindowPlacement.h"

#include <memory>
#include <new>
#include <utility>

namespace {

struct EditState {
    HFONT font = nullptr; // the caller's
    // Goes up with each WM_SETTEXT that editProc handles, so a reader can tell that the program
    // replaced the text by comparing it with the last value seen.
    unsigned textVersion = 0;
};

LRESULT editProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

DWORD styleOf(HWND window) { return static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE)); }

// IsWindowEnabled looks at one window's own flag, so the parents are walked too: a field in a
// disabled dialog counts as disabled.
bool enabledWithAncestors(HWND window)
{
    for (; window; window = GetParent(window))
        if (!IsWindowEnabled(window))
            return false;
    return true;
}

// A field the user cannot change asks for the static colours, as Windows' does.
bool showsStatic(HWND window) { return (styleOf(window) & ES_READONLY) || !enabledWithAncestors(window); }

UINT colourMessage(HWND window) { return showsStatic(window) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT; }

COLORREF defaultBackground(HWND window) { return showsStatic(window) ? SystemColor::face : SystemColor::window; }

void paint(HWND window)
{
    paintControl(window, [&](HDC dc, const RECT& client) {
        const ControlColors colors(window, dc, colourMessage(window), defaultBackground(window));
        FillRect(dc, &client, colors.brush());
    });
}

// The colours the parent gives the field now.
std::pair<COLORREF, COLORREF> coloursOf(HWND window)
{
    HDC dc = GetDC(window);
    if (!dc)
        return { SystemColor::windowText, defaultBackground(window) };
    std::pair<COLORREF, COLORREF> colours;
    {
        const ControlColors colors(window, dc, colourMessage(window), defaultBackground(window));
        colours = { colors.text(), colors.brushColor() };
    }
    ReleaseDC(window, dc);
    return colours;
}

LRESULT setReadOnly(HWND window, bool readOnly)
{
    const DWORD style = styleOf(window);
    // ES_READONLY also decides which colours the field asks for, so a change of style needs a
    // repaint.
    SetWindowLongPtrA(window, GWL_STYLE, static_cast<LONG_PTR>(readOnly ? style | ES_READONLY : style & ~ES_READONLY));
    InvalidateRect(window, nullptr, FALSE);
    return TRUE;
}

// Depth first, each field before its own descendants. It also goes down into children that are not
// fields, so those inside panels are found.
void collect(HWND top, HWND parent, std::vector<EditControlView>& out)
{
    for (HWND child = FindWindowExA(parent, nullptr, nullptr, nullptr); child;
         child = FindWindowExA(parent, child, nullptr, nullptr)) {
        if (auto state = controlState<EditState>(child, editProc)) {
            RECT rect {};
            GetWindowRect(child, &rect);
            // A RECT is taken as two points, turned from screen coordinates into top's client
            // coordinates.
            MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&rect), 2);
            const DWORD style = styleOf(child);
            const auto [text, background] = coloursOf(child);
            out.push_back(EditControlView { child, rect, IsWindowVisible(child) != FALSE, enabledWithAncestors(child),
                (style & ES_MULTILINE) != 0, (style & ES_READONLY) != 0, (style & ES_RIGHT) != 0,
                (style & WS_VSCROLL) != 0, state->font, text, background, state->textVersion });
        }
        collect(top, child, out);
    }
}

LRESULT editProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE)
        return createControlState<EditState>(window);
    // Without a state, as for messages that come before WM_CREATE, the default procedure answers.
    auto state = controlState<EditState>(window, editProc);
    if (!state)
        return DefWindowProcA(window, message, wParam, lParam);
    // Repainting on the messages that change the field wakes whoever shows it.
    switch (message) {
    case WM_SETTEXT:
        ++state->textVersion;
        return defaultControlProc(window, state->font, message, wParam, lParam);
    case WM_PAINT:
        paint(window);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(window);
        return 0;
    case WM_KILLFOCUS: {
        // The default handling finishes first, so the parent's code runs on a field that has
        // already lost the focus.
        const LRESULT result = defaultControlProc(window, state->font, message, wParam, lParam);
        notifyParent(window, EN_KILLFOCUS);
        return result;
    }
    case EM_SETREADONLY:
        return setReadOnly(window, wParam != 0);
    default:
        return defaultControlProc(window, state->font, message, wParam, lParam);
    }
}

} // namespace

std::vector<EditControlView> editControlsWithin(HWND top)
{
    std::vector<EditControlView> out;
    if (IsWindow(top))
        collect(top, top, out);
    return out;
}

// Calls DefWindowProcA directly instead of sending WM_SETTEXT, so editProc does not see it and
// textVersion stays put: the user's own typing is not reported back as a change by the program.
// Does nothing for a window that is no field.
void setEditTextFromUser(HWND edit, const std::string& text)
{
    if (controlState<EditState>(edit, editProc))
        DefWindowProcA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

bool registerEditClass() { return registerControlClass("EDIT", editProc, IDC_IBEAM); }
