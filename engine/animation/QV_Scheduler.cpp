#include "engine/animation/QV_Scheduler.h"

#include "engine/animation/PlaybackMessages.h"
#include "engine/animation/SchedulerControl.h"
#include "engine/animation/SchedulerOwner.h"
#include "platform/base/CheckedMath.h"
#include "platform/base/Clock.h"
#include "platform/base/Thread.h"

namespace {

using Control = SchedulerControl;

// The pacing's step while it waits for the next frame.
constexpr DWORD kPaceSleepMs = 4;

} // namespace

void schedulerThreadEntry(void* argument)
{
    auto* args = static_cast<SchedulerThreadArgs*>(argument);
    if (args && args->scheduler && args->control && args->control->target())
        args->scheduler->run(*args->control);
}

QV_Scheduler::QV_Scheduler(PerformanceCounter& counter)
    : m_clock(counter)
{
}

QV_Scheduler::~QV_Scheduler()
{
    if (!m_thread)
        return;
    SchedulerControl* control = m_args ? m_args->control : nullptr;
    if (control && control->m_threadAlive.load()) {
        control->m_running.store(false);
        control->signalQuit();
    }
    CloseHandle(m_thread); // waits for the worker's end
}

bool QV_Scheduler::startThread(SchedulerThreadArgs* args)
{
    if (!args || args->scheduler != this || !args->control || !args->control->target())
        return false;
    if (m_thread) {
        // A worker that has told its end is only returning: it is joined.
        const bool ended = m_args && m_args->control && !m_args->control->m_threadAlive.load();
        if (WaitForSingleObject(m_thread, ended ? INFINITE : 0) != WAIT_OBJECT_0)
            return false;
        CloseHandle(m_thread);
        m_thread = nullptr;
    }
    args->control->prepareThread();
    m_args = args;
    m_thread = beginThread(schedulerThreadEntry, args);
    if (!m_thread) {
        args->control->threadEnded();
        return false;
    }
    return true;
}

DWORD QV_Scheduler::stopThread(SchedulerThreadArgs* args)
{
    if (!args || !args->control)
        return WAIT_FAILED;
    args->control->m_running.store(false);
    return args->control->postQuit();
}

void QV_Scheduler::run(SchedulerControl& control)
{
    m_control = &control;
    m_elapsed = 0.0;
    m_start = now();
    control.m_state.store(Control::kStopped);
    m_frames = 0;
    try {
        if (idle())
            play();
    } catch (...) {
        // A target that throws ends the worker like a quit.
    }
    m_control = nullptr;
    control.threadEnded();
}

// Waits stopped for the first start; false when the worker is to end.
bool QV_Scheduler::idle()
{
    return awaitCommand(false) == Control::kStartCommand && beginPlaying(true);
}

int QV_Scheduler::awaitCommand(bool stopToo)
{
    for (;;) {
        const int code = m_control->waitCommand(INFINITE);
        if (code < 0 || code == Control::kQuitCommand || code == Control::kStartCommand
            || (stopToo && code == Control::kStopCommand))
            return code;
        m_control->echo();
    }
}

void QV_Scheduler::play()
{
    while (m_control->running()) {
        const int state = m_control->state();
        if (state == Control::kPlaying && !pollCommands())
            return;
        if (state == Control::kFinished && !applyFinishAction())
            return;
        // Only a failed wait for a command leaves the worker stopped or
        // paused here; it ends rather than tick a target that is not playing.
        if (m_control->state() != Control::kPlaying)
            return;
        if (!tickOnce())
            return;
    }
}

// One frame; false when the worker is to end.
bool QV_Scheduler::tickOnce()
{
    const long long run = m_runs;
    const int result = m_control->m_target->tick(tickTime());
    if (result == 1)
        m_control->m_state.store(Control::kFinished);
    else if (result == 2 && !pausePlaying(false))
        return false;
    ++m_control->m_frameCount;
    // A stop and start while the tick paused began a run that has had no
    // tick yet; its first comes at once.
    if (m_runs == run)
        ++m_frames;
    return pace();
}

// The commands posted while playing, between two ticks; false when the
// worker is to end.
bool QV_Scheduler::pollCommands()
{
    for (;;) {
        const int code = m_control->waitCommand(0);
        if (code <= 0)
            return true;
        if (!actOnCommand(code))
            return false;
        // A stop or a pause ends the polling, whatever followed it.
        if (code == Control::kStopCommand || code == Control::kPauseCommand)
            return true;
    }
}

// A command read while playing; false when the worker is to end.
bool QV_Scheduler::actOnCommand(int code)
{
    if (code == Control::kQuitCommand)
        return false;
    if (code == Control::kStopCommand)
        return stopPlaying(true);
    if (code == Control::kPauseCommand)
        return pausePlaying(true);
    m_control->echo();
    return true;
}

bool QV_Scheduler::beginPlaying(bool echo)
{
    if (!m_control->running())
        return false;
    m_control->m_target->start();
    m_elapsed = 0.0;
    m_start = now();
    m_frames = 0;
    m_pacedInterval = m_control->frameInterval();
    ++m_runs;
    m_control->m_state.store(Control::kPlaying);
    if (echo)
        m_control->echo();
    return true;
}

bool QV_Scheduler::stopPlaying(bool echo)
{
    m_control->m_target->stop();
    m_control->m_state.store(Control::kStopped);
    if (echo)
        m_control->echo();
    const int code = awaitCommand(false);
    if (code < 0)
        return true;
    return code == Control::kStartCommand && beginPlaying(true);
}

bool QV_Scheduler::pausePlaying(bool echo)
{
    m_control->m_pauseTime = now();
    m_control->m_state.store(Control::kPaused);
    if (echo)
        m_control->echo();
    const int code = awaitCommand(true);
    if (code < 0)
        return true;
    if (code == Control::kStopCommand)
        return stopPlaying(true);
    // A resume: the play time goes on from where it paused.
    if (code != Control::kStartCommand || !m_control->running())
        return false;
    m_start += now() - m_control->m_pauseTime;
    m_control->m_state.store(Control::kPlaying);
    m_control->echo();
    return true;
}

bool QV_Scheduler::applyFinishAction()
{
    Schedulable* target = m_control->m_target;
    switch (m_control->finishAction()) {
    case Control::kFinishReplay:
        target->stop();
        postToOwner(kMusicCommandMessage, kMusicRestoreVolume);
        postToOwner(kMusicCommandMessage, kMusicRewind);
        return beginPlaying(false);
    case Control::kFinishTellAndReplay:
        tellOwner();
        target->stop();
        return beginPlaying(false);
    case Control::kFinishNextEntry:
        postToOwner(kPlaybackNotifyMessage, kNotifyNextEntry);
        return stopPlaying(false);
    default:
        tellOwner();
        postToOwner(kPlaybackNotifyMessage, kNotifyAlbumEnded);
        return stopPlaying(false);
    }
}

void QV_Scheduler::tellOwner()
{
    if (m_control->m_owner)
        m_control->m_owner->notifyPlayEnded(SchedulerOwner::kPlayEnded);
}

// The player's finish messages; the editor's owner has no window for them.
void QV_Scheduler::postToOwner(UINT message, WPARAM wParam)
{
    if (m_control->m_owner)
        m_control->m_owner->postFinish(message, wParam);
}

int QV_Scheduler::tickTime() const
{
    if (m_control->clockMode() == 1) {
        const int perFrame = saturatingToInt(m_control->frameInterval() * 1000.0);
        return saturatingToInt(static_cast<double>(perFrame) * static_cast<double>(m_control->m_frameCount.load()));
    }
    return saturatingToInt(m_elapsed * 1000.0);
}

// Waits for the next frame; false when the worker is to end. While playing
// it reads the commands as between two ticks: a clock that stands still, as
// a tool's or a test's may, would never bring the frame. A paused run that
// resumes waits on for the frame from its play time; a stop ends the wait.
bool QV_Scheduler::pace()
{
    for (;;) {
        m_elapsed = now() - m_start;
        // A new rate paces from the play time reached: the run's frame count
        // at the new interval would hold the worker back (or rush it) for as
        // long as the run has played.
        const double interval = m_control->frameInterval();
        if (interval != m_pacedInterval) {
            m_pacedInterval = interval;
            if (interval > 0.0)
                m_frames = static_cast<long long>(m_elapsed / interval) + 1;
        }
        // A worker told to end does not wait for its next frame.
        if (m_elapsed >= static_cast<double>(m_frames) * interval || !m_control->running())
            return true;
        // A finished run takes its finish action, reading no command, at its next frame.
        const int code = m_control->state() == Control::kPlaying ? m_control->waitCommand(kPaceSleepMs) : -1;
        if (code < 0)
            Sleep(kPaceSleepMs);
        else if (code > 0 && !actOnCommand(code))
            return false;
        // A run left stopped waits no more; one started again has its first frame due at once.
        if (code > 0 && m_control->state() != Control::kPlaying)
            return true;
    }
}
