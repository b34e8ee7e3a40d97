#pragma once

// An EventPoster whose owner runs the posted tasks itself, where no window
// loop does it: tests drain it on their own thread. post: any thread; run and
// wait: the owner's thread only.

#include "platform/media/EventPoster.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>

class EventQueue : public EventPoster {
public:
    void post(std::function<void()> task) override;

    // Runs the tasks posted so far, and those they post; their number.
    std::size_t runPending();
    // Waits up to timeoutMs for a task, then runs what is pending; false when
    // none came in time.
    bool waitAndRun(unsigned timeoutMs);
    std::size_t pendingCount() const;

private:
    mutable std::mutex m_mutex; // guards m_tasks
    std::condition_variable m_posted;
    std::deque<std::function<void()>> m_tasks;
};
