#pragma once

// Window messages: every thread has a queue, made on its first use and
// closed when the thread ends. Messages posted or sent to a window go to the
// queue of the thread that made it (platform/ui/Window.h); the thread pumps
// its queue with GetMessageA or PeekMessageA and DispatchMessageA, a test by
// hand, the Qt back end from its event loop, which the wake hook calls in.
// Besides what is posted, a queue gives WM_PAINT for its windows that have
// something to paint and WM_TIMER for its timers that are due, in that
// order, when nothing posted matches. Posting and sending: any thread;
// getting, peeking, dispatching, timers and the hook: the queue's thread.

#include "platform/base/WinTypes.h"
#include "platform/ui/WindowMessages.h"

#include <functional>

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
// lies in first to last (both 0: any), then for a paint (of window or a
// window below it) and a due timer; with
// PM_REMOVE takes a posted message off the queue and sets a timer's next
// time (WM_PAINT stays until the window is painted).
BOOL PeekMessageA(MSG* msg, HWND window, UINT first, UINT last, UINT remove);
// As PeekMessageA with PM_REMOVE, waiting until a message comes; FALSE for
// WM_QUIT.
BOOL GetMessageA(MSG* msg, HWND window, UINT first, UINT last);

// Runs the procedure of msg's window (a timer's own procedure for WM_TIMER
// that names one); 0 for a thread message, or a window that is gone.
LRESULT DispatchMessageA(const MSG* msg);

using TIMERPROC = void (*)(HWND window, UINT message, UINT_PTR id, DWORD time);
// WM_TIMER every period milliseconds (10 at least) for window, which must be
// the calling thread's, with the id as wParam and proc as lParam; a window
// and id that have a timer get it replaced. A null window makes a thread
// timer, whose id is new unless id names one of the thread's. Returns the
// id; 0 when window is not a live window of this thread.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT period, TIMERPROC proc);
BOOL KillTimer(HWND window, UINT_PTR id);
// Milliseconds until the calling thread's next timer is due (0: one is),
// INFINITE when it has none; for a loop that waits elsewhere.
DWORD nextTimerDelay();

// Called, on the posting or sending thread, whenever a message reaches the
// calling thread's queue, or any thread invalidates, draws into or changes
// (shows, moves, names, makes or ends) a window of it, so that a loop that
// waits elsewhere comes to pump it and show its windows. It may run on any
// thread; once setMessageWakeHook returns, the hook it replaced runs no more,
// so what that one used may go. A hook must be quick, must not pump and must
// not set a hook itself. Returns the previous hook.
using MessageWakeHook = std::function<void()>;
MessageWakeHook setMessageWakeHook(MessageWakeHook hook);
