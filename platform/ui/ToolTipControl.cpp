/*
 * Stores tips and looks them up; nothing is drawn here. TTM_ADDTOOLA appends a window and its text
 * to the state of a tool tip window, and toolTipTextAt finds the window under a point and searches
 * the tool tip windows for it one after another. Tools match by window handle alone, so the first
 * one added for a window wins.
 */
#include "platform/ui/ToolTipControl.h"

#include "platform/ui/ControlWindow.h"
#include "platform/ui/Desktop.h"

#include <memory>
#include <new>
#include <vector>

namespace {

constexpr const char* kClassName = "tooltips_class32";

struct Tool {
    HWND window;
    std::string text; // CP949
};

struct ToolTipState {
    std::vector<Tool> tools;
};

LRESULT toolTipProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

LRESULT addTool(ToolTipState& state, const TOOLINFOA* info)
{
    // A text of (LPSTR)-1 would be asked for later; no tool here asks.
    if (!info || !(info->uFlags & TTF_IDISHWND) || !info->lpszText
        || info->lpszText == reinterpret_cast<LPSTR>(static_cast<std::intptr_t>(-1)))
        return FALSE;
    try {
        state.tools.push_back(Tool { reinterpret_cast<HWND>(info->uId), info->lpszText });
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    return TRUE;
}

LRESULT toolTipProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE)
        return createControlState<ToolTipState>(window);
    auto state = controlState<ToolTipState>(window, toolTipProc);
    if (state && message == TTM_ADDTOOLA)
        return addTool(*state, reinterpret_cast<const TOOLINFOA*>(lParam));
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

std::string toolTipTextAt(HWND top, POINT point)
{
    HWND under = windowAtPoint(top, point);
    if (!under || !IsWindowEnabled(under))
        return {};
    // Passing the previous tip makes each call go on behind it; a null result ends the walk.
    for (HWND tip = FindWindowExA(nullptr, nullptr, kClassName, nullptr); tip;
         tip = FindWindowExA(nullptr, tip, kClassName, nullptr)) {
        auto state = controlState<ToolTipState>(tip, toolTipProc);
        if (!state)
            continue;
        // Only the window itself counts: a child without a tool does not show its parent's tip.
        for (const Tool& tool : state->tools)
            if (tool.window == under)
                return tool.text;
    }
    return {};
}

bool registerToolTipClass() { return registerControlClass(kClassName, toolTipProc, nullptr); }
