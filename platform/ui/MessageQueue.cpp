#include "platform/ui/MessageQueue.h"

#include "platform/base/LastError.h"
#include "platform/ui/ThreadQueue.h"
#include "platform/ui/WindowRecord.h"

#include <new>

namespace {

// The queue of window's thread; null (with the error left) when the window
// is not live or its thread has ended.
std::shared_ptr<ThreadQueue> ownerQueue(HWND window)
{
    auto record = findWindowRecord(window);
    if (!record)
        return nullptr;
    auto queue = record->queue.lock();
    if (!queue)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return queue;
}

} // namespace

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        auto queue = window ? ownerQueue(window) : ThreadQueue::current();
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
        if (queue == own)
            return runWindowProc(msg);
        return queue->send(msg, *own);
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

BOOL PeekMessageA(MSG* msg, HWND window, UINT first, UINT last, UINT remove)
{
    try {
        auto queue = ThreadQueue::current();
        queue->runSent();
        return queue->peek(msg, window, first, last, (remove & PM_REMOVE) != 0) ? TRUE : FALSE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
}

LRESULT DispatchMessageA(const MSG* msg)
{
    if (!msg || !msg->hwnd)
        return 0;
    return runWindowProc(*msg);
}

MessageWakeHook setMessageWakeHook(MessageWakeHook hook)
{
    try {
        return ThreadQueue::current()->setWakeHook(std::move(hook));
    } catch (const std::bad_alloc&) {
        return {};
    }
}
