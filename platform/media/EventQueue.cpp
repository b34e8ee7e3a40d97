/*
 * Passes tasks from posting threads to the draining one through a locked deque, first in, first
 * out. A task leaves the deque before it runs.
 */
#include "platform/media/EventQueue.h"

#include <utility>

void EventQueue::post(std::function<void()> task)
{
    {
        std::scoped_lock lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    m_posted.notify_all();
}

std::size_t EventQueue::runPending()
{
    std::size_t ran = 0;
    for (;;) {
        std::function<void()> task;
        {
            std::scoped_lock lock(m_mutex);
            if (m_tasks.empty())
                return ran;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        // Run unlocked: a task may post again.
        if (task)
            task();
        // An empty function is counted too, though nothing is run for it.
        ++ran;
    }
}

bool EventQueue::waitAndRun(unsigned timeoutMs)
{
    {
        std::unique_lock lock(m_mutex);
        if (!m_posted.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !m_tasks.empty(); }))
            return false;
    }
    // runPending takes the same mutex, which is not recursive, so the wait's lock must end first.
    runPending();
    return true;
}

std::size_t EventQueue::pendingCount() const
{
    std::scoped_lock lock(m_mutex);
    return m_tasks.size();
}
