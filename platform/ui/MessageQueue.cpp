/*
 * Gives the message calls on top of ThreadQueue. Posting and sending look up the queue of the
 * window's thread, while getting, peeking and the timer calls work on the calling thread's own
 * queue. PeekMessageA and GetMessageA share takeMessage, which fixes the order of sources;
 * GetMessageA repeats it with waits between. Running out of memory is caught in the calls that
 * reach a queue and turned into a failure result, so bad_alloc does not pass to their callers.
 */
#include "platform/ui/MessageQueue.h"

#include "platform/base/Clock.h"
#include "platform/base/LastError.h"
#include "platform/base/Sync.h"
#include "platform/ui/ThreadQueue.h"
#include "platform/ui/WindowPaint.h"
#include "platform/ui/WindowRecord.h"

#include <algorithm>
#include <new>

namespace {

// The queue of window's thread; null (with the error left) when the window
// is not live or its thread has ended.
std::shared_ptr<ThreadQueue> ownerQueue(HWND window)
{
    auto record = findWindowRecord(window);
    if (!record)
        return nullptr;
    // lock() gives null once the queue is gone, so a window record that outlives its thread is
    // caught here.
    auto queue = record->queue.lock();
    if (!queue)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return queue;
}

bool inRange(UINT message, UINT first, UINT last)
{
    // Without the special case, 0 to 0 would match message 0 alone.
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

// What the queue gives: posted messages first, then a paint, then a timer.
bool takeMessage(ThreadQueue& queue, MSG* msg, HWND window, UINT first, UINT last, bool remove)
{
    // Sent messages run first and whatever the filter is; their procedures may post or invalidate,
    // and the steps below then see the result.
    queue.runSent();
    if (queue.peek(msg, window, first, last, remove))
        return true;
    if (inRange(WM_PAINT, first, last)) {
        if (HWND paint = nextWindowToPaint(window)) {
            // Made up on the spot, not taken from the queue, so remove plays no part: the same
            // paint is given again until the window no longer needs one.
            if (msg)
                *msg = MSG { paint, WM_PAINT, 0, 0 };
            return true;
        }
    }
    return queue.takeTimer(msg, window, first, last, remove, GetTickCount());
}

} // namespace

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        auto queue = window ? ownerQueue(window) : ThreadQueue::current();
        // A null window skips the lookup, and post() can still refuse the message; both failures
        // end with the same error.
        if (!queue || !queue->post({ window, message, wParam, lParam })) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        return TRUE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        auto queue = ownerQueue(window);
        if (!queue)
            return 0;
        const MSG msg { window, message, wParam, lParam };
        auto own = ThreadQueue::current();
        // On the window's own thread the procedure is called directly, since waiting for this
        // thread to pump would never end.
        if (queue == own)
            return runWindowProc(msg);
        // The caller's queue goes along so that messages sent to this thread are handled while it
        // waits; two threads sending to each other would otherwise block.
        return queue->send(msg, *own);
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

BOOL PeekMessageA(MSG* msg, HWND window, UINT first, UINT last, UINT remove)
{
    try {
        return takeMessage(*ThreadQueue::current(), msg, window, first, last, (remove & PM_REMOVE) != 0) ? TRUE : FALSE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
}

BOOL GetMessageA(MSG* msg, HWND window, UINT first, UINT last)
{
    try {
        auto queue = ThreadQueue::current();
        MSG taken {};
        // The wait lasts at most until the next timer is due, and each wake-up goes through all
        // the sources again. The message lands in a local because msg may be null and its number
        // is still needed for the WM_QUIT test.
        while (!takeMessage(*queue, &taken, window, first, last, true))
            queue->wait(queue->timeToNextTimer(GetTickCount()));
        if (msg)
            *msg = taken;
        return taken.message == WM_QUIT ? FALSE : TRUE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
}

LRESULT DispatchMessageA(const MSG* msg)
{
    if (!msg)
        return 0;
    // Tested before the null window check, so that a thread timer, which has no window, still
    // reaches its procedure.
    if (msg->message == WM_TIMER && msg->lParam) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    if (!msg->hwnd)
        return 0;
    return runWindowProc(*msg);
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT period, TIMERPROC proc)
{
    // The shortest and longest periods a timer keeps.
    constexpr UINT kMinPeriod = 10;
    constexpr UINT kMaxPeriod = 0x7FFFFFFF;
    try {
        if (window) {
            auto record = findWindowRecord(window);
            // The timer is set in the calling thread's queue, so a window of another thread is
            // refused.
            if (!record || record->thread != std::this_thread::get_id()) {
                SetLastError(ERROR_INVALID_WINDOW_HANDLE);
                return 0;
            }
        }
        // A period of 0 becomes 10, and 0xFFFFFFFF becomes 0x7FFFFFFF. The procedure travels as
        // lParam, where DispatchMessageA finds it.
        return ThreadQueue::current()->setTimer(
            window, id, std::clamp(period, kMinPeriod, kMaxPeriod), reinterpret_cast<LPARAM>(proc));
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

BOOL KillTimer(HWND window, UINT_PTR id)
{
    try {
        return ThreadQueue::current()->killTimer(window, id) ? TRUE : FALSE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
}

DWORD nextTimerDelay()
{
    try {
        return ThreadQueue::current()->timeToNextTimer(GetTickCount());
    } catch (const std::bad_alloc&) {
        return INFINITE;
    }
}

MessageWakeHook setMessageWakeHook(MessageWakeHook hook)
{
    try {
        return ThreadQueue::current()->setWakeHook(std::move(hook));
    } catch (const std::bad_alloc&) {
        return {};
    }
}
