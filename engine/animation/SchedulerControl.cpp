/*
 * Passes commands from controlling threads to one worker and waits until the worker confirms them.
 * A poster stores a numbered command and sets the command event; the worker takes it with
 * waitCommand and answers with echo, which publishes the number it has seen. Quitting is confirmed
 * by the end event instead. prepareThread must come before a worker's commands, and threadEnded
 * releases whoever still waits.
 */
#include "engine/animation/SchedulerControl.h"

#include "platform/base/Clock.h"
#include "platform/base/MessageBox.h"

#include <cstdio>
#include <mutex>

namespace {

// Shown when a command is not echoed in time.
constexpr int kStartWatch = 20;
constexpr int kStopWatch = 50;
constexpr int kPauseWatch = 80;
constexpr int kQueryWatch = 90;

} // namespace

SchedulerControl::SchedulerControl(Schedulable* target, SchedulerOwner* owner)
    : m_target(target)
    , m_owner(owner)
{
    // An event that cannot be made leaves none of the others behind.
    HANDLE* events[] = { &m_commandEvent, &m_echoEvent, &m_endEvent };
    try {
        // Auto-reset and unsignalled at first: each signal lets one wait through and is then used
        // up.
        for (HANDLE* event : events)
            *event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    } catch (...) {
        for (HANDLE* event : events)
            if (*event)
                CloseHandle(*event);
        throw;
    }
    InitializeCriticalSection(&m_commandLock);
}

SchedulerControl::~SchedulerControl()
{
    CloseHandle(m_commandEvent);
    CloseHandle(m_echoEvent);
    CloseHandle(m_endEvent);
    DeleteCriticalSection(&m_commandLock);
}

void SchedulerControl::setFrameRate(int fps)
{
    // Keeps the division below away from zero; a rate of 25 gives an interval of 0.04 seconds.
    if (fps < 1)
        fps = 30;
    m_fps.store(fps);
    m_frameInterval.store(1.0 / fps);
}

void SchedulerControl::setClockMode(int mode)
{
    m_clockMode.store(mode == -1 ? 0 : mode);
}

void SchedulerControl::setTimeouts(DWORD echoMs, DWORD syncMs)
{
    m_echoTimeoutMs = echoMs;
    m_syncTimeoutMs = syncMs;
}

bool SchedulerControl::postStart() { return post(kStartCommand, kStartWatch); }
bool SchedulerControl::postStop() { return post(kStopCommand, kStopWatch); }
bool SchedulerControl::postPause() { return post(kPauseCommand, kPauseWatch); }

int SchedulerControl::queryState()
{
    // The result is not looked at: without a live worker or a timely echo, the answer is the state
    // last stored.
    post(kQueryCommand, kQueryWatch);
    return m_state.load();
}

void SchedulerControl::store(std::uint32_t seq, int code)
{
    // Number and code share one atomic value, so the worker cannot pair the number of one command
    // with the code of another. Number 3 with code 2 is stored as 0x0000000300000002.
    m_command.store((static_cast<std::uint64_t>(seq) << 32) | static_cast<std::uint32_t>(code));
}

bool SchedulerControl::post(int code, int watchId)
{
    if (!m_threadAlive.load())
        return false;
    // Held until the echo wait ends, so a second poster, or a quit, cannot overwrite a command
    // still waiting for its echo.
    std::scoped_lock lock(m_commandLock);
    // An echo left from a command that timed out must not answer this one.
    ResetEvent(m_echoEvent);
    const std::uint32_t seq = ++m_lastSeq;
    store(seq, code);
    SetEvent(m_commandEvent);
    return waitEcho(seq, watchId);
}

bool SchedulerControl::waitEcho(std::uint32_t seq, int watchId)
{
    const DWORD begin = GetTickCount();
    for (;;) {
        // The worker says it ended through the echo event too.
        if (!m_threadAlive.load())
            return false;
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // is 32 ms.
        const DWORD waited = GetTickCount() - begin;
        const DWORD rest = waited < m_echoTimeoutMs ? m_echoTimeoutMs - waited : 0;
        const DWORD r = WaitForSingleObject(m_echoEvent, rest);
        if (r == WAIT_OBJECT_0) {
            // An echo with a lower number belongs to an earlier command; the loop then waits out
            // the rest of the time.
            if (m_echoedSeq.load() >= seq)
                return true;
            continue;
        }
        if (r == WAIT_FAILED)
            return false;
        char text[32];
        std::snprintf(text, sizeof text, "Watch ID : %d", watchId);
        MessageBoxA(nullptr, text, "WaitEcho Timeout", MB_OK | MB_ICONINFORMATION);
        return true; // taken as seen; the worker may still act on it later
    }
}

DWORD SchedulerControl::postQuit()
{
    if (!m_threadAlive.load())
        return WAIT_OBJECT_0;
    {
        // The lock covers the posting alone and is released before the wait for the worker's end.
        std::scoped_lock lock(m_commandLock);
        store(++m_lastSeq, kQuitCommand);
        SetEvent(m_commandEvent);
    }
    const DWORD r = WaitForSingleObject(m_endEvent, m_syncTimeoutMs);
    if (r == WAIT_TIMEOUT)
        MessageBoxA(nullptr, "WaitSync Timeout", "Error", MB_OK | MB_ICONINFORMATION);
    return r;
}

void SchedulerControl::prepareThread()
{
    // Whatever a worker before left behind: a quit it never read, its end, a late echo.
    ResetEvent(m_commandEvent);
    ResetEvent(m_echoEvent);
    ResetEvent(m_endEvent);
    m_command.store(0);
    m_echoedSeq.store(0);
    m_running.store(true);
    // Set last, after the old signals and numbers are cleared, because post refuses commands until
    // then.
    m_threadAlive.store(true);
}

void SchedulerControl::signalQuit()
{
    // Posts the same command as postQuit but does not wait for the end event.
    std::scoped_lock lock(m_commandLock);
    store(++m_lastSeq, kQuitCommand);
    SetEvent(m_commandEvent);
}

int SchedulerControl::waitCommand(DWORD milliseconds)
{
    const DWORD r = WaitForSingleObject(m_commandEvent, milliseconds);
    if (r == WAIT_TIMEOUT)
        return 0;
    if (r != WAIT_OBJECT_0)
        return -1;
    // Only the latest command is kept: if two are stored before the worker wakes, it reads the
    // second. A timeout or failed wait leaves m_seenSeq unchanged.
    const std::uint64_t command = m_command.load();
    m_seenSeq = static_cast<std::uint32_t>(command >> 32);
    return static_cast<int>(command & 0xFFFFFFFFu);
}

void SchedulerControl::echo()
{
    // The number goes in before the signal, since the woken poster compares it at once.
    m_echoedSeq.store(m_seenSeq);
    SetEvent(m_echoEvent);
}

void SchedulerControl::threadEnded()
{
    // Cleared before the events are set, so that a woken poster finds the worker gone and returns
    // false.
    m_threadAlive.store(false);
    SetEvent(m_echoEvent); // a poster waiting for an echo gives up
    SetEvent(m_endEvent);
}
