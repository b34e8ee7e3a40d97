#include "platform/base/RecordingMessageBox.h"
#include "platform/base/Thread.h"
#include "tests/engine/animation/SchedulerClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Control = SchedulerControl;

constexpr DWORD kShortMs = 30; // time-outs that run out while the worker is held
constexpr unsigned kStillWaitingMs = 100; // a wait in which a post must not return

// A target that is never started.
struct IdleTarget final : Schedulable {
    void start() override { ADD_FAILURE() << "started"; }
    void stop() override { }
    int tick(int) override { return 0; }
};

ClientOptions gatedOptions()
{
    ClientOptions options;
    options.gated = true;
    return options;
}

// Starts the client's run and waits until its worker is held inside the first tick.
void startHeld(SchedulerClient& client)
{
    // Counted before the post: the worker may be inside the tick before postStart returns.
    const auto entered = client.ticks() + 1;
    ASSERT_TRUE(client.control().postStart());
    ASSERT_TRUE(client.waitTicksEntered(entered));
}

} // namespace

TEST(SchedulerTimeout, AnUnechoedCommandShowsItsWatchId)
{
    RecordingMessageBox boxes;
    SchedulerClient client(gatedOptions());
    Control& control = client.control();
    ASSERT_NO_FATAL_FAILURE(startHeld(client));
    control.setTimeouts(kShortMs, Control::kSyncTimeoutMs);
    const struct {
        const char* command;
        bool (*post)(Control&);
        const char* text;
    } commands[] = {
        { "start", [](Control& c) { return c.postStart(); }, "Watch ID : 20" },
        { "stop", [](Control& c) { return c.postStop(); }, "Watch ID : 50" },
        { "pause", [](Control& c) { return c.postPause(); }, "Watch ID : 80" },
        { "query", [](Control& c) { return c.queryState() == Control::kPlaying; }, "Watch ID : 90" },
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        boxes.clear();
        // Taken as done once the time-out has been shown.
        EXPECT_TRUE(c.post(control));
        const auto calls = boxes.calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].text, c.text);
        EXPECT_EQ(calls[0].caption, "WaitEcho Timeout");
        EXPECT_EQ(calls[0].style, MB_OK | MB_ICONINFORMATION);
    }
    EXPECT_EQ(client.log(), std::vector<std::string> { "start" });
    client.allowTicks(1 << 30);
    control.setTimeouts(Control::kEchoTimeoutMs, Control::kSyncTimeoutMs);
    // The worker saw the last command only (the query) and plays on.
    EXPECT_EQ(control.queryState(), Control::kPlaying);
    EXPECT_EQ(client.stopThread(), WAIT_OBJECT_0);
    EXPECT_EQ(client.log(), std::vector<std::string> { "start" });
}

TEST(SchedulerTimeout, ALateEchoDoesNotAnswerTheNextCommand)
{
    RecordingMessageBox boxes;
    SchedulerClient client(gatedOptions());
    Control& control = client.control();
    ASSERT_NO_FATAL_FAILURE(startHeld(client));
    control.setTimeouts(kShortMs, Control::kSyncTimeoutMs);
    EXPECT_TRUE(control.postStart()); // times out
    ASSERT_EQ(boxes.count(), 1u);
    control.setTimeouts(kHangGuardMs, Control::kSyncTimeoutMs);
    // The held tick returns; between it and the next the worker echoes the
    // start that timed out.
    client.allowTicks(1);
    ASSERT_TRUE(client.waitTicksEntered(2));
    HANDLE returned = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::atomic<int> stopsWhenReturned { -1 };
    std::thread poster([&] {
        EXPECT_TRUE(control.postStop());
        stopsWhenReturned = client.calls("stop");
        SetEvent(returned);
    });
    // The stop is seen only after the held tick: until then it must wait.
    EXPECT_EQ(WaitForSingleObject(returned, kStillWaitingMs), WAIT_TIMEOUT);
    client.allowTicks(1);
    EXPECT_EQ(WaitForSingleObject(returned, kHangGuardMs), WAIT_OBJECT_0);
    poster.join();
    // When postStop returns the target has stopped.
    EXPECT_EQ(stopsWhenReturned.load(), 1);
    EXPECT_EQ(control.queryState(), Control::kStopped);
    EXPECT_EQ(boxes.count(), 1u);
    CloseHandle(returned);
}

TEST(SchedulerTimeout, AWorkerThatOutlivesTheSyncTimeOutIsWaitedFor)
{
    // The client goes while its worker is held inside a tick: the quit times
    // out, and deleting the scheduler waits for the tick, so the control and
    // the record are still there when the worker comes back to them.
    RecordingMessageBox boxes;
    auto client = std::make_unique<SchedulerClient>(gatedOptions());
    SchedulerClient* held = client.get();
    ASSERT_NO_FATAL_FAILURE(startHeld(*held));
    held->control().setTimeouts(Control::kEchoTimeoutMs, kShortMs);
    std::atomic<bool> gone { false };
    std::thread owner([&] {
        client.reset();
        gone = true;
    });
    ASSERT_TRUE(boxes.waitForCalls(1, kHangGuardMs));
    const auto calls = boxes.calls();
    EXPECT_EQ(calls[0].text, "WaitSync Timeout");
    EXPECT_EQ(calls[0].caption, "Error");
    EXPECT_EQ(calls[0].style, MB_OK | MB_ICONINFORMATION);
    // Still inside its destructor, which waits for the worker.
    EXPECT_FALSE(held->waitTicksEntered(2, kStillWaitingMs));
    EXPECT_FALSE(gone.load());
    held->allowTicks(1);
    owner.join();
    EXPECT_TRUE(gone.load());
}

TEST(SchedulerTimeout, ARestartedWorkerDoesNotSeeWhatTheOneBeforeLeft)
{
    // As the effect preview does: a new scheduler for every run over the
    // same control. The first worker ended on its running flag, after the
    // sync time-out, leaving its quit unread and its end unwaited for.
    RecordingMessageBox boxes;
    SchedulerClient client(gatedOptions());
    Control& control = client.control();
    ASSERT_NO_FATAL_FAILURE(startHeld(client));
    control.setTimeouts(Control::kEchoTimeoutMs, kShortMs);
    EXPECT_EQ(client.stopThread(), WAIT_TIMEOUT);
    client.allowTicks(1);
    client.deleteScheduler(); // waits for the first worker's end
    ASSERT_TRUE(client.startThread());
    ASSERT_NO_FATAL_FAILURE(startHeld(client)); // held in the second run's first tick
    EXPECT_EQ(client.log(), (std::vector<std::string> { "start", "start" }));
    // Quitting waits for this worker, which is held, not for the first one's end.
    EXPECT_EQ(client.stopThread(), WAIT_TIMEOUT);
    client.allowTicks(1);
    client.deleteScheduler();
    EXPECT_EQ(boxes.count(), 2u);
}

TEST(SchedulerTimeout, PostingWithoutAWorkerFailsAtOnce)
{
    // With the full time-outs: a post that waited would take 30 s and show a message.
    RecordingMessageBox boxes;
    {
        SchedulerControl control(nullptr, nullptr);
        EXPECT_FALSE(control.postStart());
        EXPECT_FALSE(control.postStop());
        EXPECT_FALSE(control.postPause());
        EXPECT_EQ(control.queryState(), 0);
        EXPECT_EQ(control.postQuit(), WAIT_OBJECT_0);
    }
    SchedulerClient client { ClientOptions() };
    Control& control = client.control();
    ASSERT_TRUE(control.postStart());
    EXPECT_EQ(control.postQuit(), WAIT_OBJECT_0);
    EXPECT_FALSE(control.postStart());
    EXPECT_FALSE(control.postPause());
    EXPECT_EQ(control.queryState(), Control::kPlaying);
    EXPECT_EQ(boxes.count(), 0u);
}

TEST(SchedulerTimeout, AWorkerNeedsCompleteArgumentsAndRunsOneAtATime)
{
    SchedulerClient client { ClientOptions() };
    IdleTarget target;
    SchedulerControl other(&target, nullptr);
    SchedulerControl untargeted(nullptr, nullptr);
    QV_Scheduler scheduler;
    SchedulerThreadArgs incomplete[] = { { &scheduler, nullptr }, { nullptr, &other }, { &scheduler, &untargeted } };
    for (auto& args : incomplete) {
        EXPECT_FALSE(scheduler.startThread(&args));
        schedulerThreadEntry(&args); // returns at once
    }
    schedulerThreadEntry(nullptr);
    SchedulerThreadArgs someoneElses { &scheduler, &client.control() };
    QV_Scheduler second;
    EXPECT_FALSE(second.startThread(&someoneElses));
    // This scheduler's worker still runs.
    SchedulerThreadArgs mine { &scheduler, &other };
    ASSERT_TRUE(scheduler.startThread(&mine));
    EXPECT_FALSE(scheduler.startThread(&mine));
    EXPECT_EQ(scheduler.stopThread(&mine), WAIT_OBJECT_0);
    EXPECT_TRUE(scheduler.startThread(&mine));
    EXPECT_EQ(other.queryState(), Control::kStopped);
    EXPECT_EQ(scheduler.stopThread(&mine), WAIT_OBJECT_0);
}
