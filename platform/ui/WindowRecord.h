#pragma once

// What the layer keeps of each window, internal to the layer: a record per
// live window in one process-wide tree. The procedure made with the window,
// the thread and the class never change after creation; everything else is
// guarded by the tree's lock, which is never held while a procedure runs.

#include "platform/ui/Window.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ThreadQueue;

struct WindowClassRecord {
    std::string name; // CP949, compared without regard to case
    UINT style = 0;
    WNDPROC proc = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
};

struct WindowRecord {
    WindowProc proc; // empty: DefWindowProcA
    std::weak_ptr<ThreadQueue> queue; // the thread's, which closes it when it ends
    std::thread::id thread;
    std::shared_ptr<const WindowClassRecord> windowClass; // null for windows of createWindow

    // Guarded by windowTreeLock().
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;
    HWND owner = nullptr; // top-level windows only: the top-level window they go with
    std::vector<HWND> children; // front to back
    RECT rect {}; // in the parent's client area; on the screen for a top-level window
    std::string text; // CP949
    LONG_PTR userData = 0;
    UINT_PTR id = 0;
    WNDPROC subclass = nullptr; // set through GWLP_WNDPROC: runs instead of proc
    std::shared_ptr<void> controlState; // a standard control's own (platform/ui/ControlWindow.h)
    bool destroying = false;
};

// The tree's lock and, under it, the records by handle (in the order the
// windows were made: handles only grow).
std::mutex& windowTreeLock();
std::map<HWND, std::shared_ptr<WindowRecord>>& windowsLocked();
// Under the lock: the live record or null.
WindowRecord* recordLocked(HWND window);
// The screen position of a window's client area, under the lock.
POINT screenOriginLocked(const WindowRecord& record);
// Whether a window and all its ancestors are shown, under the lock.
bool visibleLocked(const WindowRecord& record);

// The record of a live window, or null (leaving ERROR_INVALID_WINDOW_HANDLE).
std::shared_ptr<WindowRecord> findWindowRecord(HWND window);

// Wakes the window's thread (see setMessageWakeHook) after a change that
// whoever shows its windows must show, or that its loop must handle.
void wakeOwner(const WindowRecord& record);
