#pragma once

// The command block between a playing client and its scheduler's worker:
// the frame rate and clock mode, what to do when the target finishes, the
// state, and the commands start, stop, pause, state query and quit, each
// waited on until the worker has seen it. Embedded in the client (the
// target), which outlives its scheduler's worker.
//
// Threads: the client's window thread posts the commands and sets the
// rates, the clock mode and the time-outs; the worker reads them and writes
// the state. finishAction may be read and written on either.

#include "engine/scene/Schedulable.h"
#include "platform/base/Sync.h"

#include <atomic>
#include <cstdint>

class SchedulerOwner;

class SchedulerControl {
public:
    // States, written by the worker only (0 until its thread runs).
    static constexpr int kPlaying = 1;
    static constexpr int kStopped = 2;
    static constexpr int kPaused = 3;
    static constexpr int kFinished = 4;
    // What the worker does when the target finishes: 0 tell the owner and
    // stop, 1 play again (the player asks for its music to be rewound),
    // 2 tell the owner and play again, 3 stop and go on to the next entry.
    static constexpr int kFinishStop = 0;
    static constexpr int kFinishReplay = 1;
    static constexpr int kFinishTellAndReplay = 2;
    static constexpr int kFinishNextEntry = 3;

    // Command codes (there is no 4).
    static constexpr int kStartCommand = 1;
    static constexpr int kStopCommand = 2;
    static constexpr int kPauseCommand = 3;
    static constexpr int kQueryCommand = 5;
    static constexpr int kQuitCommand = 6;

    static constexpr DWORD kEchoTimeoutMs = 30000;
    static constexpr DWORD kSyncTimeoutMs = 2000;

    // Both borrowed; owner may be null where finish actions 0 and 2 are never used.
    SchedulerControl(Schedulable* target, SchedulerOwner* owner);
    // Only once the worker has ended (its QV_Scheduler deleted).
    ~SchedulerControl();
    SchedulerControl(const SchedulerControl&) = delete;
    SchedulerControl& operator=(const SchedulerControl&) = delete;

    // Frames a second, 30 for -1 (and for any rate below 1); also while playing.
    void setFrameRate(int fps);
    int frameRate() const { return m_fps.load(); }
    double frameInterval() const { return m_frameInterval.load(); }
    // 1 frame clock (each tick the frame count times the frame interval),
    // 0 real clock (the play time measured); -1 means 0.
    void setClockMode(int mode);
    int clockMode() const { return m_clockMode.load(); }
    void setFinishAction(int action) { m_finishAction.store(action); }
    int finishAction() const { return m_finishAction.load(); }
    bool running() const { return m_running.load(); }
    Schedulable* target() const { return m_target; }
    int state() const { return m_state.load(); }
    // The ticks since construction, counted after each tick; any thread.
    std::int64_t frameCount() const { return m_frameCount.load(); }

    // Start (or resume), stop, pause: true once the worker has seen the
    // command (and started or stopped the target), or after the echo time-out
    // and its message. False at once when no worker runs.
    bool postStart();
    bool postStop();
    bool postPause();
    // The state once the worker has seen the query; the state as it stands
    // when no worker runs.
    int queryState();
    // Asks the worker to end and waits for it up to the sync time-out (with a
    // message when it runs out): WAIT_OBJECT_0 or WAIT_TIMEOUT. WAIT_OBJECT_0
    // at once when no worker runs.
    DWORD postQuit();

    // How long posting waits for the echo and quitting for the end.
    void setTimeouts(DWORD echoMs, DWORD syncMs);

private:
    friend class QV_Scheduler;

    bool post(int code, int watchId);
    bool waitEcho(std::uint32_t seq, int watchId);
    void store(std::uint32_t seq, int code);

    // For the worker and its scheduler.
    void prepareThread();
    void signalQuit();
    // The next command's code, waiting up to milliseconds; 0 when none came,
    // -1 when the wait failed.
    int waitCommand(DWORD milliseconds);
    // Tells the poster that the command read last was seen.
    void echo();
    void threadEnded();

    Schedulable* const m_target;
    SchedulerOwner* const m_owner;
    std::atomic<int> m_clockMode { 1 };
    std::atomic<int> m_fps { 30 };
    std::atomic<bool> m_running { true };
    std::atomic<double> m_frameInterval { 1.0 / 30 };
    std::atomic<std::int64_t> m_frameCount { 0 }; // written by the worker; never reset
    std::atomic<int> m_finishAction { kFinishStop };
    std::atomic<int> m_state { 0 };
    double m_pauseTime = 0.0; // worker
    CRITICAL_SECTION m_commandLock; // one command in flight: held while it is posted and echoed
    HANDLE m_commandEvent = nullptr;
    HANDLE m_echoEvent = nullptr;
    HANDLE m_endEvent = nullptr;
    // A command's sequence number and code, so that the echo of a command
    // that timed out never passes for the echo of a later one.
    std::atomic<std::uint64_t> m_command { 0 };
    std::uint32_t m_lastSeq = 0; // under m_commandLock
    std::atomic<std::uint32_t> m_echoedSeq { 0 };
    std::uint32_t m_seenSeq = 0; // worker
    std::atomic<bool> m_threadAlive { false };
    DWORD m_echoTimeoutMs = kEchoTimeoutMs; // window thread
    DWORD m_syncTimeoutMs = kSyncTimeoutMs;
};
