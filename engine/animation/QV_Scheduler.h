#pragma once

// The clock and worker thread of one playing client: the worker calls the
// target's start, stop and tick at the control's frame rate and follows the
// commands posted to the control. Created with new and deleted by the client
// before its SchedulerControl goes; deleting it waits for the worker's end,
// so nothing of the client is freed under a running tick.
//
// Threads: the client's window thread constructs it, starts and stops the
// thread and deletes it; the worker runs run() and reads the clock.

#include "engine/animation/SchedulerClock.h"
#include "platform/base/Sync.h"

class QV_Scheduler;
class SchedulerControl;

// What the worker is handed; embedded in the client, beside its control.
struct SchedulerThreadArgs {
    QV_Scheduler* scheduler;
    SchedulerControl* control;
};

// The worker's entry: runs args' scheduler over its control; returns at
// once unless both are there and the control has a target.
void schedulerThreadEntry(void* args);

class QV_Scheduler {
public:
    // counter, borrowed, outlives the scheduler; tests give their own.
    explicit QV_Scheduler(PerformanceCounter& counter = systemPerformanceCounter());
    virtual ~QV_Scheduler();
    QV_Scheduler(const QV_Scheduler&) = delete;
    QV_Scheduler& operator=(const QV_Scheduler&) = delete;

    // Starts the worker over args (whose scheduler is this one), stopped,
    // with the control's events and command cleared. False when args are
    // incomplete (or the control has no target), this scheduler's worker
    // still runs, or no thread can be made.
    bool startThread(SchedulerThreadArgs* args);
    // Clears the running flag and posts quit (SchedulerControl::postQuit).
    DWORD stopThread(SchedulerThreadArgs* args);

    // The clock in seconds; the worker's once it runs.
    double now() { return m_clock.now(); }
    // The worker loop; every way out of it tells the control that the worker ended.
    void run(SchedulerControl& control);

private:
    bool idle();
    // Waits for a quit or a start (or a stop, with stopToo), echoing every
    // other command; its code, or -1 when the wait failed.
    int awaitCommand(bool stopToo);
    void play();
    bool tickOnce();
    bool pollCommands();
    bool actOnCommand(int code);
    bool beginPlaying(bool echo);
    bool stopPlaying(bool echo);
    bool pausePlaying(bool echo);
    bool applyFinishAction();
    void tellOwner();
    void postToOwner(UINT message, WPARAM wParam);
    int tickTime() const;
    bool pace();

    SchedulerClock m_clock;
    double m_elapsed = 0.0; // seconds of play time of the current run
    double m_start = 0.0; // clock reading at the start of the run, moved on by pauses
    long long m_frames = 0; // ticks since the run started, or since the rate changed
    double m_pacedInterval = 0.0; // the frame interval m_frames counts in
    long long m_runs = 0; // starts of a run so far
    SchedulerControl* m_control = nullptr; // while run() runs
    SchedulerThreadArgs* m_args = nullptr; // the running worker's, the client's
    HANDLE m_thread = nullptr;
};
