#pragma once

// What the standard controls share: a state of their own that their window
// record keeps (so that it goes with the window), the font of WM_SETFONT,
// and the notifications they send their parent. Internal to the layer;
// window thread.

#include "platform/gdi/GdiFont.h"
#include "platform/ui/Window.h"

#include <functional>
#include <memory>
#include <new>
#include <string>

// Keeps state with the window, replacing what it kept.
void setControlState(HWND window, std::shared_ptr<void> state);
// The state of window when it is a window of the calling thread of the
// class whose procedure is classProc; null for any other window.
std::shared_ptr<void> controlStateOf(HWND window, WNDPROC classProc);

template <class State>
std::shared_ptr<State> controlState(HWND window, WNDPROC classProc)
{
    return std::static_pointer_cast<State>(controlStateOf(window, classProc));
}

// For WM_CREATE: a new state kept with the window; 0, or -1 (the creation
// fails) when it cannot be made.
template <class State>
LRESULT createControlState(HWND window)
{
    auto state = std::shared_ptr<State>(new (std::nothrow) State);
    if (!state)
        return -1;
    setControlState(window, std::move(state));
    return 0;
}

// The messages the controls answer alike: WM_SETFONT (the font is the
// caller's; a set lParam repaints) and WM_GETFONT for font, WM_ERASEBKGND
// (their paint covers all of them), and WM_SETTEXT, WM_ENABLE, WM_SETFOCUS
// and WM_KILLFOCUS, which repaint. False for any other message.
bool handleCommonMessage(HWND window, HFONT& font, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
// What a control answers for the messages it leaves: handleCommonMessage's
// answer, else DefWindowProcA's.
LRESULT defaultControlProc(HWND window, HFONT& font, UINT message, WPARAM wParam, LPARAM lParam);

// Runs draw(dc, client rectangle) between BeginPaint and EndPaint.
void paintControl(HWND window, const std::function<void(HDC dc, const RECT& client)>& draw);

// Registers a control's class with the cursor over it.
bool registerControlClass(LPCSTR name, WNDPROC proc, LPCSTR cursor);

// The window's text (CP949).
std::string controlText(HWND window);

// WM_COMMAND to the control's parent with its id and code.
void notifyParent(HWND control, WORD code);
// WM_NOTIFY to the control's parent with its id and code.
void notifyParentOfChange(HWND control, UINT code);
