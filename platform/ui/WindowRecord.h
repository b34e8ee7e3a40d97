#pragma once

// What the layer keeps of a window of createWindow, internal to the layer:
// its procedure and its thread's queue. Immutable after creation.

#include "platform/ui/Window.h"

#include <memory>

class ThreadQueue;

struct WindowRecord {
    WindowProc proc;
    std::weak_ptr<ThreadQueue> queue; // the thread's, which closes it when it ends
};

// The record of a live window, or null (leaving ERROR_INVALID_WINDOW_HANDLE).
std::shared_ptr<WindowRecord> findWindowRecord(HWND window);
