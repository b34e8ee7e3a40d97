#pragma once

// Test double for message boxes: while alive it records every call and
// answers at once without blocking. Any thread, locked inside.

#include "platform/base/MessageBox.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

class RecordingMessageBox {
public:
    struct Call {
        std::string text; // CP949
        std::string caption; // CP949
        UINT style;
    };

    // answer 0 gives the first button of each style.
    explicit RecordingMessageBox(int answer = 0)
        : m_answer(answer)
    {
        m_previous = setMessageBoxHandler([this](HWND, const std::string& text, const std::string& caption, UINT style) {
            std::scoped_lock lock(m_mutex);
            m_calls.push_back({ text, caption, style });
            m_called.notify_all();
            return m_answer ? m_answer : defaultAnswerFor(style);
        });
    }
    ~RecordingMessageBox() { setMessageBoxHandler(std::move(m_previous)); }
    RecordingMessageBox(const RecordingMessageBox&) = delete;
    RecordingMessageBox& operator=(const RecordingMessageBox&) = delete;

    std::vector<Call> calls() const
    {
        std::scoped_lock lock(m_mutex);
        return m_calls;
    }
    std::size_t count() const
    {
        std::scoped_lock lock(m_mutex);
        return m_calls.size();
    }
    // Waits up to timeoutMs until at least count calls were recorded; whether they were.
    bool waitForCalls(std::size_t count, unsigned timeoutMs) const
    {
        std::unique_lock lock(m_mutex);
        return m_called.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_calls.size() >= count; });
    }
    void clear()
    {
        std::scoped_lock lock(m_mutex);
        m_calls.clear();
    }

private:
    mutable std::mutex m_mutex; // guards m_calls
    mutable std::condition_variable m_called;
    std::vector<Call> m_calls;
    int m_answer;
    MessageBoxHandler m_previous;
};
