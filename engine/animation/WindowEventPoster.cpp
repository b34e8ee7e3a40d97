/*
 * Runs queued tasks on the creating thread, with one window message posted for each task. post
 * appends the task and then posts the message; the window's procedure answers with runOne, which
 * takes the front of the queue.
 */
#include "engine/animation/WindowEventPoster.h"

#include "platform/ui/MessageQueue.h"
#include "platform/ui/Window.h"

#include <new>
#include <utility>

namespace {

// The one message of the poster's window: run the oldest task.
constexpr UINT kRunTaskMessage = WM_USER;

} // namespace

std::unique_ptr<WindowEventPoster> WindowEventPoster::create()
{
    try {
        // The constructor is private, which std::make_unique could not reach.
        std::unique_ptr<WindowEventPoster> poster(new WindowEventPoster());
        poster->m_tasks = std::make_shared<Tasks>();
        // Captures the shared task list, not the poster, so the queue outlives a poster deleted by
        // its own task.
        poster->m_window = createWindow(1, 1, [tasks = poster->m_tasks](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
            if (message == kRunTaskMessage)
                runOne(*tasks);
            return 0;
        });
        return poster->m_window ? std::move(poster) : nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

WindowEventPoster::~WindowEventPoster()
{
    if (m_window)
        DestroyWindow(m_window);
}

void WindowEventPoster::post(std::function<void()> task)
{
    {
        std::scoped_lock lock(m_tasks->mutex);
        m_tasks->queue.push_back(std::move(task));
    }
    // Posted after the push, so the task is already queued when its message is dispatched.
    PostMessageA(m_window, kRunTaskMessage, 0, 0);
}

void WindowEventPoster::runOne(Tasks& tasks)
{
    std::function<void()> task;
    {
        std::scoped_lock lock(tasks.mutex);
        if (tasks.queue.empty())
            return;
        // Moved out so that it runs with the mutex released; a task may then call post without
        // deadlocking.
        task = std::move(tasks.queue.front());
        tasks.queue.pop_front();
    }
    // Nothing may leave a window procedure.
    try {
        task();
    } catch (...) {
    }
}
