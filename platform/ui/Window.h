#pragma once

// Windows with window procedures: framebuffer windows (platform/gdi) that
// belong to the thread that made them, which handles what is posted or sent
// to them (platform/ui/MessageQueue.h). Any thread, locked inside.

#include "platform/gdi/FramebufferWindow.h"
#include "platform/ui/MessageQueue.h"

#include <functional>

using WindowProc = std::function<LRESULT(HWND window, UINT message, WPARAM wParam, LPARAM lParam)>;

// A window with a black client area of width x height, owned by the calling
// thread; proc (may be empty) handles its messages on that thread. Null when
// the framebuffer cannot be made.
HWND createWindow(int width, int height, WindowProc proc);

// Ends a window: nothing reaches its procedure afterwards, a call that runs
// it still finishes. FALSE when window is not live.
BOOL DestroyWindow(HWND window);
