#pragma once

// Window messages: every thread has a queue, made on its first use and
// closed when the thread ends. Messages posted or sent to a window go to the
// queue of the thread that made it (platform/ui/Window.h); the thread pumps
// its queue with PeekMessageA and DispatchMessageA, a test by hand, the Qt
// back end from its event loop, which the wake hook calls in. Posting and
// sending: any thread; peeking, dispatching and the hook: the queue's thread.

#include "platform/base/WinTypes.h"

#include <functional>

constexpr UINT WM_USER = 0x0400;

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// Left by a call on a window that is not (or no longer) a live window of
// createWindow, or whose thread has ended.
constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Queues the message for window's thread; a null window queues it for the
// calling thread, as a thread message. FALSE when the window is not live or
// its thread has ended.
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Runs window's procedure with the message and returns its result: at once
// on the window's own thread; from another thread, once the window's thread
// pumps its queue, handling what is sent to the calling thread meanwhile. 0
// when the window is not live, its thread ends first, or it has no procedure.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the messages sent to the calling thread, then looks for the oldest
// posted message of window (null: any, thread messages included) whose number
// lies in first to last (both 0: any); with PM_REMOVE takes it off the queue.
BOOL PeekMessageA(MSG* msg, HWND window, UINT first, UINT last, UINT remove);

// Runs the procedure of msg's window; 0 for a thread message, or a window
// that is gone or has no procedure.
LRESULT DispatchMessageA(const MSG* msg);

// Called, on the posting or sending thread, whenever a message reaches the
// calling thread's queue, so that a loop that waits elsewhere comes to pump
// it. It may run on any thread, also just after it was replaced; it must be
// quick and must not pump itself. Returns the previous hook.
using MessageWakeHook = std::function<void()>;
MessageWakeHook setMessageWakeHook(MessageWakeHook hook);
