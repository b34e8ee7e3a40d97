#pragma once

// A playing client for the scheduler's tests, built as the scene player and
// the effect preview are: the control embedded, the scheduler created with
// new, both handed to the worker in one record. It records what the worker
// calls, answers ticks from a script and can hold its ticks at a gate.

#include "engine/animation/QV_Scheduler.h"
#include "engine/animation/SchedulerControl.h"
#include "engine/animation/SchedulerOwner.h"
#include "tests/engine/animation/ManualCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Long enough never to be reached when the scheduler works.
constexpr unsigned kHangGuardMs = 60000;

enum class OwnerKind {
    None, // no owner (the effect preview)
    Editor, // an owner without a window for finish messages
    Player, // an owner whose window receives them
};

struct ClientOptions {
    PerformanceCounter* counter = &systemPerformanceCounter();
    ManualCounter* advancedByTicks = nullptr; // moved on by tickAdvance at every tick
    std::int64_t tickAdvance = 0;
    int defaultResult = 0; // what a tick answers once the script is used up
    bool gated = false; // ticks wait for permits (allowTicks)
    OwnerKind owner = OwnerKind::Editor;
    HWND window = nullptr; // the player owner's
    int fps = 100;
    int clockMode = 0;
    int finishAction = 0;
};

class SchedulerClient : public Schedulable, public SchedulerOwner {
public:
    explicit SchedulerClient(const ClientOptions& options)
        : m_options(options)
        , m_control(this, options.owner == OwnerKind::None ? nullptr : this)
    {
        m_control.setFrameRate(options.fps);
        m_control.setClockMode(options.clockMode);
        m_control.setFinishAction(options.finishAction);
        startThread();
    }
    ~SchedulerClient() override
    {
        if (m_scheduler)
            m_scheduler->stopThread(&m_args);
        m_scheduler.reset();
    }

    // A new scheduler and worker, as the effect preview makes for every run.
    bool startThread()
    {
        m_scheduler = std::make_unique<QV_Scheduler>(*m_options.counter);
        m_args = { m_scheduler.get(), &m_control };
        return m_scheduler->startThread(&m_args);
    }
    DWORD stopThread() { return m_scheduler->stopThread(&m_args); }
    void deleteScheduler() { m_scheduler.reset(); }

    SchedulerControl& control() { return m_control; }

    // The next tick answers result; returns once it has.
    void scriptTick(int result)
    {
        std::unique_lock lock(m_mutex);
        m_script.push_back(result);
        const std::size_t target = m_scriptUsed + m_script.size();
        ASSERT_TRUE(m_changed.wait_for(lock, std::chrono::milliseconds(kHangGuardMs),
            [&] { return m_scriptUsed >= target; }));
    }
    // The answers of the next ticks, without waiting for them.
    void queueTicks(const std::vector<int>& results)
    {
        std::scoped_lock lock(m_mutex);
        m_script.insert(m_script.end(), results.begin(), results.end());
    }
    // Lets count more ticks of a gated client return.
    void allowTicks(int count)
    {
        std::scoped_lock lock(m_mutex);
        m_permits += count;
        m_changed.notify_all();
    }
    // Waits up to timeoutMs until count ticks have begun.
    bool waitTicksEntered(std::size_t count, unsigned timeoutMs = kHangGuardMs)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_entered >= count; });
    }

    std::vector<std::string> log() const
    {
        std::scoped_lock lock(m_mutex);
        return m_log;
    }
    std::vector<int> tickTimes() const
    {
        std::scoped_lock lock(m_mutex);
        return m_tickTimes;
    }
    std::size_t ticks() const
    {
        std::scoped_lock lock(m_mutex);
        return m_entered;
    }
    int calls(const std::string& what) const
    {
        std::scoped_lock lock(m_mutex);
        int n = 0;
        for (const auto& line : m_log)
            n += line == what ? 1 : 0;
        return n;
    }

    void start() override { record("start"); }
    void stop() override { record("stop"); }
    int tick(int ms) override
    {
        std::unique_lock lock(m_mutex);
        ++m_entered;
        // Free-running ticks are not kept, only those that a script answers
        // or that a gate or a default pause bounds.
        if (!m_script.empty() || m_options.gated || m_options.defaultResult != 0)
            m_tickTimes.push_back(ms);
        m_changed.notify_all();
        if (m_options.gated) {
            m_changed.wait(lock, [&] { return m_permits > 0; });
            --m_permits;
        }
        int result = m_options.defaultResult;
        if (!m_script.empty()) {
            result = m_script.front();
            m_script.pop_front();
            ++m_scriptUsed;
            m_changed.notify_all();
        }
        if (m_options.advancedByTicks)
            m_options.advancedByTicks->advance(m_options.tickAdvance);
        return result;
    }

    void notifyPlayEnded(int code) override { record("ended " + std::to_string(code)); }
    HWND finishWindow() const override { return m_options.owner == OwnerKind::Player ? m_options.window : nullptr; }

private:
    void record(const std::string& what)
    {
        std::scoped_lock lock(m_mutex);
        m_log.push_back(what);
    }

    const ClientOptions m_options;
    mutable std::mutex m_mutex; // guards everything below
    std::condition_variable m_changed;
    std::vector<std::string> m_log;
    std::vector<int> m_tickTimes;
    std::deque<int> m_script;
    std::size_t m_scriptUsed = 0;
    std::size_t m_entered = 0;
    int m_permits = 0;
    // Declared last: the worker is gone before the members it uses.
    SchedulerControl m_control;
    SchedulerThreadArgs m_args {};
    std::unique_ptr<QV_Scheduler> m_scheduler;
};
