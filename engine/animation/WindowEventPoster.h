#pragma once

// An EventPoster over a hidden window of the thread that makes it: a task
// posted from any thread runs when that thread dispatches the window's
// message, in the order posted, so a control's events reach its owner in
// the owner's message loop. A task that throws is dropped there. Made,
// pumped and deleted on the owner's thread; post from any thread.

#include "platform/base/WinTypes.h"
#include "platform/media/EventPoster.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class WindowEventPoster : public EventPoster {
public:
    // Null when the window cannot be made.
    static std::unique_ptr<WindowEventPoster> create();
    // Tasks not yet run are dropped.
    ~WindowEventPoster() override;
    WindowEventPoster(const WindowEventPoster&) = delete;
    WindowEventPoster& operator=(const WindowEventPoster&) = delete;

    void post(std::function<void()> task) override;
    HWND window() const { return m_window; }

private:
    // Shared with the window's procedure, which may still run while the
    // poster goes (a task that deletes it).
    struct Tasks {
        std::mutex mutex; // guards queue
        std::deque<std::function<void()>> queue;
    };

    WindowEventPoster() = default;
    static void runOne(Tasks& tasks);

    std::shared_ptr<Tasks> m_tasks;
    HWND m_window = nullptr;
};
