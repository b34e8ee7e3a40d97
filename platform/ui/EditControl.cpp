#include "platform/ui/EditControl.h"

#include "platform/ui/ControlLook.h"
#include "platform/ui/ControlWindow.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPaint.h"
#include "platform/ui/WindowPlacement.h"

#include <memory>
#include <new>

namespace {

struct EditState {
    HFONT font = nullptr; // the caller's
    unsigned textVersion = 0;
};

LRESULT editProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

DWORD styleOf(HWND window) { return static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE)); }

void paint(HWND window)
{
    paintControl(window, [&](HDC dc, const RECT& client) {
        fillColor(dc, client, styleOf(window) & ES_READONLY ? SystemColor::face : SystemColor::window);
    });
}

bool enabledWithAncestors(HWND window)
{
    for (; window; window = GetParent(window))
        if (!IsWindowEnabled(window))
            return false;
    return true;
}

void collect(HWND top, HWND parent, std::vector<EditControlView>& out)
{
    for (HWND child = FindWindowExA(parent, nullptr, nullptr, nullptr); child;
         child = FindWindowExA(parent, child, nullptr, nullptr)) {
        if (auto state = controlState<EditState>(child, editProc)) {
            RECT rect {};
            GetWindowRect(child, &rect);
            MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&rect), 2);
            const DWORD style = styleOf(child);
            out.push_back(EditControlView { child, rect, IsWindowVisible(child) != FALSE, enabledWithAncestors(child),
                (style & ES_MULTILINE) != 0, (style & ES_READONLY) != 0, (style & WS_VSCROLL) != 0, state->font,
                state->textVersion });
        }
        collect(top, child, out);
    }
}

LRESULT editProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE)
        return createControlState<EditState>(window);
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

void setEditTextFromUser(HWND edit, const std::string& text)
{
    if (controlState<EditState>(edit, editProc))
        DefWindowProcA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

bool registerEditClass() { return registerControlClass("EDIT", editProc, IDC_IBEAM); }
