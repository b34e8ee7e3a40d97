#include "engine/animation/PlaybackMessages.h"
#include "platform/base/RecordingMessageBox.h"
#include "platform/ui/Window.h"
#include "tests/engine/animation/SchedulerClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Control = SchedulerControl;

enum class Op { Start, Stop, Pause, Query, Quit, Tick };

struct Step {
    Op op;
    int tickResult = 0; // Tick: what the next tick answers
};

constexpr Step kStart { Op::Start };
constexpr Step kStop { Op::Stop };
constexpr Step kPause { Op::Pause };
constexpr Step kQuery { Op::Query };
constexpr Step kQuit { Op::Quit };
constexpr Step tickReturns(int result) { return { Op::Tick, result }; }

struct Posted {
    UINT message;
    WPARAM wParam;
    bool operator==(const Posted&) const = default;
};

struct CommandCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> log; // the target's and the owner's calls, in order
    int state; // queried after the steps
    int finishAction = 0;
    OwnerKind owner = OwnerKind::Editor;
    std::vector<Posted> messages = {};
};

const Posted kAlbumEnded { kPlaybackNotifyMessage, kNotifyAlbumEnded };
const Posted kNextEntry { kPlaybackNotifyMessage, kNotifyNextEntry };
const Posted kRestoreVolume { kMusicCommandMessage, kMusicRestoreVolume };
const Posted kRewind { kMusicCommandMessage, kMusicRewind };

const CommandCase kCommandCases[] = {
    { "query while stopped", { kQuery }, {}, Control::kStopped },
    { "start from stopped starts the target", { kStart }, { "start" }, Control::kPlaying },
    { "start while playing is only echoed", { kStart, kStart }, { "start" }, Control::kPlaying },
    { "stop while stopped is only echoed", { kStop }, {}, Control::kStopped },
    { "pause while stopped is only echoed", { kPause }, {}, Control::kStopped },
    { "stop while playing stops the target", { kStart, kStop }, { "start", "stop" }, Control::kStopped },
    { "pause while playing", { kStart, kPause }, { "start" }, Control::kPaused },
    { "pause while paused is only echoed", { kStart, kPause, kPause, kQuery }, { "start" }, Control::kPaused },
    { "start while paused resumes without starting", { kStart, kPause, kStart }, { "start" }, Control::kPlaying },
    { "stop while paused stops the target", { kStart, kPause, kStop }, { "start", "stop" }, Control::kStopped },
    { "start after stop starts again", { kStart, kStop, kStart }, { "start", "stop", "start" }, Control::kPlaying },
    { "tick 0 goes on", { kStart, tickReturns(0), tickReturns(0) }, { "start" }, Control::kPlaying },
    { "tick 2 pauses", { kStart, tickReturns(2) }, { "start" }, Control::kPaused },
    { "start after tick 2 resumes", { kStart, tickReturns(2), kStart, tickReturns(0) }, { "start" },
        Control::kPlaying },
    { "stop after tick 2 stops the target", { kStart, tickReturns(2), kStop }, { "start", "stop" },
        Control::kStopped },
    { "quit while stopped", { kQuit }, {}, Control::kStopped },
    { "quit while playing stops nothing", { kStart, kQuit }, { "start" }, Control::kPlaying },
    { "quit while paused", { kStart, kPause, kQuit }, { "start" }, Control::kPaused },
    { "quit after tick 2", { kStart, tickReturns(2), kQuit }, { "start" }, Control::kPaused },
    { "quit after the end", { kStart, tickReturns(1), kQuery, kQuit }, { "start", "ended 100", "stop" },
        Control::kStopped },
    // What follows the end: the editor's owner is told; the player's also gets its messages.
    { "finish 0, editor", { kStart, tickReturns(1) }, { "start", "ended 100", "stop" }, Control::kStopped, 0 },
    { "finish 0, player", { kStart, tickReturns(1) }, { "start", "ended 100", "stop" }, Control::kStopped, 0,
        OwnerKind::Player, { kAlbumEnded } },
    { "finish 0 without owner", { kStart, tickReturns(1) }, { "start", "stop" }, Control::kStopped, 0,
        OwnerKind::None },
    { "finish 0, then start again", { kStart, tickReturns(1), kStart }, { "start", "ended 100", "stop", "start" },
        Control::kPlaying },
    { "finish 1, player", { kStart, tickReturns(1) }, { "start", "stop", "start" }, Control::kPlaying, 1,
        OwnerKind::Player, { kRestoreVolume, kRewind } },
    { "finish 1, editor", { kStart, tickReturns(1) }, { "start", "stop", "start" }, Control::kPlaying, 1 },
    { "finish 1 twice", { kStart, tickReturns(1), tickReturns(1) }, { "start", "stop", "start", "stop", "start" },
        Control::kPlaying, 1, OwnerKind::Player, { kRestoreVolume, kRewind, kRestoreVolume, kRewind } },
    { "finish 2, player", { kStart, tickReturns(1) }, { "start", "ended 100", "stop", "start" }, Control::kPlaying,
        2, OwnerKind::Player },
    { "finish 2 without owner", { kStart, tickReturns(1) }, { "start", "stop", "start" }, Control::kPlaying, 2,
        OwnerKind::None },
    { "finish 3, player", { kStart, tickReturns(1) }, { "start", "stop" }, Control::kStopped, 3, OwnerKind::Player,
        { kNextEntry } },
    { "finish 3, then stop is only echoed", { kStart, tickReturns(1), kStop }, { "start", "stop" },
        Control::kStopped, 3, OwnerKind::Player, { kNextEntry } },
};

std::vector<Posted> takeMessages(HWND window)
{
    std::vector<Posted> out;
    MSG msg {};
    while (PeekMessageA(&msg, window, 0, 0, PM_REMOVE)) {
        EXPECT_EQ(msg.lParam, 0);
        out.push_back({ msg.message, msg.wParam });
    }
    return out;
}

void runStep(SchedulerClient& client, const Step& step)
{
    Control& c = client.control();
    switch (step.op) {
    case Op::Start:
        EXPECT_TRUE(c.postStart());
        break;
    case Op::Stop:
        EXPECT_TRUE(c.postStop());
        break;
    case Op::Pause:
        EXPECT_TRUE(c.postPause());
        break;
    case Op::Query:
        c.queryState();
        break;
    case Op::Quit:
        EXPECT_EQ(c.postQuit(), WAIT_OBJECT_0);
        break;
    case Op::Tick:
        client.scriptTick(step.tickResult);
        break;
    }
}

// A client on a counter of 2^20 counts a second that every tick moves on by
// 2^17 (125 ms), pausing itself once the ticks queued for it are done.
ClientOptions selfPausingOptions(ManualCounter& counter)
{
    ClientOptions options;
    options.counter = &counter;
    options.advancedByTicks = &counter;
    options.tickAdvance = 1 << 17;
    options.defaultResult = 2;
    options.fps = 30;
    return options;
}

// A client at 16 frames a second on a counter of 2^20 counts a second that
// only the test moves.
ClientOptions sixteenFramesOptions(ManualCounter& counter)
{
    ClientOptions options;
    options.counter = &counter;
    options.fps = 16;
    return options;
}

// An echo time-out that a worker reading its commands never reaches, short
// enough that a command it does not read fails the test rather than hangs it.
constexpr DWORD kPromptEchoMs = 2000;

} // namespace

TEST(Scheduler, CommandsInEveryState)
{
    for (const CommandCase& c : kCommandCases) {
        SCOPED_TRACE(c.name);
        RecordingMessageBox boxes;
        HWND window = createWindow(4, 4, nullptr);
        ASSERT_NE(window, nullptr);
        ClientOptions options;
        options.owner = c.owner;
        options.window = window;
        options.finishAction = c.finishAction;
        SchedulerClient client(options);
        Control& control = client.control();
        for (const Step& step : c.steps)
            runStep(client, step);
        const bool quit = c.steps.back().op == Op::Quit;
        // After a quit nothing is posted: the state is the one the worker left.
        EXPECT_EQ(control.queryState(), c.state);
        const std::size_t ticks = client.ticks();
        if (c.state != Control::kPlaying) {
            // Stopped and paused workers do not tick.
            control.queryState();
            EXPECT_EQ(client.ticks(), ticks);
        }
        EXPECT_EQ(client.log(), c.log);
        EXPECT_EQ(takeMessages(window), c.messages);
        if (quit) {
            EXPECT_FALSE(control.postStart());
        }
        EXPECT_EQ(control.postQuit(), WAIT_OBJECT_0);
        // Quitting never stops the target, and nothing timed out.
        EXPECT_EQ(client.log(), c.log);
        EXPECT_EQ(boxes.count(), 0u);
        DestroyWindow(window);
    }
}

TEST(Scheduler, ControlDefaultsAndSettings)
{
    SchedulerControl control(nullptr, nullptr);
    EXPECT_EQ(control.clockMode(), 1);
    EXPECT_EQ(control.frameRate(), 30);
    EXPECT_TRUE(control.running());
    EXPECT_EQ(control.finishAction(), 0);
    EXPECT_EQ(control.state(), 0);
    const struct {
        int fps;
        int rate;
        double interval;
    } rates[] = { { -1, 30, 1.0 / 30 }, { 15, 15, 1.0 / 15 }, { 60, 60, 1.0 / 60 }, { 0, 30, 1.0 / 30 } };
    for (const auto& r : rates) {
        SCOPED_TRACE(r.fps);
        control.setFrameRate(r.fps);
        EXPECT_EQ(control.frameRate(), r.rate);
        EXPECT_EQ(control.frameInterval(), r.interval);
    }
    control.setClockMode(-1);
    EXPECT_EQ(control.clockMode(), 0);
    control.setClockMode(1);
    EXPECT_EQ(control.clockMode(), 1);
}

TEST(Scheduler, RealClockPlayTimeLeavesOutPauses)
{
    ManualCounter counter(1 << 20);
    SchedulerClient client(selfPausingOptions(counter));
    Control& control = client.control();
    client.queueTicks({ 0, 0, 0 });
    ASSERT_TRUE(control.postStart());
    ASSERT_TRUE(client.waitTicksEntered(4));
    EXPECT_EQ(control.queryState(), Control::kPaused);
    counter.advance(5 << 20); // five seconds paused
    client.queueTicks({ 0 });
    ASSERT_TRUE(control.postStart());
    ASSERT_TRUE(client.waitTicksEntered(6));
    EXPECT_EQ(control.queryState(), Control::kPaused);
    EXPECT_EQ(client.tickTimes(), (std::vector<int> { 0, 125, 250, 375, 500, 625 }));
    // A new start begins again at 0.
    ASSERT_TRUE(control.postStop());
    ASSERT_TRUE(control.postStart());
    ASSERT_TRUE(client.waitTicksEntered(7));
    EXPECT_EQ(client.tickTimes().back(), 0);
    EXPECT_EQ(client.log(), (std::vector<std::string> { "start", "stop", "start" }));
}

TEST(Scheduler, FrameClockCountsFramesSinceConstruction)
{
    ManualCounter counter(1 << 20);
    ClientOptions options = selfPausingOptions(counter);
    options.clockMode = 1;
    SchedulerClient client(options);
    Control& control = client.control();
    client.queueTicks({ 0, 0 });
    ASSERT_TRUE(control.postStart());
    ASSERT_TRUE(client.waitTicksEntered(3));
    // Stopping and starting again does not reset the frame count; the rate
    // may change while the worker runs.
    ASSERT_TRUE(control.postStop());
    control.setFrameRate(20);
    client.queueTicks({ 0 });
    ASSERT_TRUE(control.postStart());
    ASSERT_TRUE(client.waitTicksEntered(5));
    EXPECT_EQ(client.tickTimes(), (std::vector<int> { 0, 33, 66, 150, 200 }));
}

TEST(Scheduler, PacingHoldsTicksToTheFrameRate)
{
    // The counter stands still but when the test moves it: a tick comes when
    // the play time reaches the next frame, and a late one is followed at
    // once by those that are due, no more.
    constexpr unsigned kNoTickMs = 50; // a wait in which no tick may come
    constexpr std::int64_t kFrame = 1 << 16; // 16 frames a second of 2^20 counts
    ManualCounter counter(1 << 20);
    ClientOptions options;
    options.counter = &counter;
    options.fps = 16;
    SchedulerClient client(options);
    ASSERT_TRUE(client.control().postStart());
    ASSERT_TRUE(client.waitTicksEntered(1));
    counter.advance(kFrame - 1);
    EXPECT_FALSE(client.waitTicksEntered(2, kNoTickMs));
    counter.advance(1);
    ASSERT_TRUE(client.waitTicksEntered(2));
    counter.advance(kFrame * 5 / 2); // at 3.5 frames the ticks of frames 2 and 3 are due
    ASSERT_TRUE(client.waitTicksEntered(4));
    EXPECT_FALSE(client.waitTicksEntered(5, kNoTickMs));
    counter.advance(kFrame / 2);
    ASSERT_TRUE(client.waitTicksEntered(5));
    // Stopping the thread does not wait for the next frame.
    EXPECT_EQ(client.stopThread(), WAIT_OBJECT_0);
}

TEST(Scheduler, ARateChangedWhilePausedPacesFromWherePlayStands)
{
    // Four frames at 16 a second, a pause at 0.1875 s (posted while the
    // worker waits for its next frame, or asked for by the tick), then 8 a
    // second: ticks come every new frame from the play time reached (0.25 s,
    // 0.375 s, 0.5 s), not where the run's frame count lands at the new rate
    // (frame 5 at 8 a second: 0.625 s), and the paused time is not played.
    constexpr unsigned kNoTickMs = 50;
    constexpr std::int64_t kFrame = 1 << 16; // at 16 frames a second
    for (const bool tickPauses : { false, true }) {
        SCOPED_TRACE(tickPauses ? "the tick pauses" : "a pause is posted");
        RecordingMessageBox boxes;
        ManualCounter counter(1 << 20);
        SchedulerClient client(sixteenFramesOptions(counter));
        Control& control = client.control();
        control.setTimeouts(kPromptEchoMs, Control::kSyncTimeoutMs);
        if (tickPauses)
            client.queueTicks({ 0, 0, 0, 2 });
        ASSERT_TRUE(control.postStart());
        ASSERT_TRUE(client.waitTicksEntered(1));
        counter.advance(kFrame * 3);
        ASSERT_TRUE(client.waitTicksEntered(4));
        // A tick that pauses has begun: the worker reads no command before it.
        if (!tickPauses) {
            ASSERT_TRUE(control.postPause());
        }
        ASSERT_EQ(control.queryState(), Control::kPaused);
        counter.advance(kFrame);
        control.setFrameRate(8);
        ASSERT_TRUE(control.postStart());
        EXPECT_FALSE(client.waitTicksEntered(5, kNoTickMs));
        counter.advance(kFrame);
        EXPECT_TRUE(client.waitTicksEntered(5, 2000));
        counter.advance(kFrame * 2);
        EXPECT_TRUE(client.waitTicksEntered(6, 2000));
        EXPECT_FALSE(client.waitTicksEntered(7, kNoTickMs));
        counter.advance(kFrame * 2);
        EXPECT_TRUE(client.waitTicksEntered(7, 2000));
        EXPECT_EQ(client.stopThread(), WAIT_OBJECT_0);
        EXPECT_EQ(boxes.count(), 0u);
    }
}

TEST(Scheduler, CommandsAreReadWhileTheWorkerWaitsForAFrameOfAStillClock)
{
    // The counter never moves: having ticked its first frame the worker
    // waits for the second, which never comes. Every command is still read
    // at once and acted on as between two ticks; none brings a tick of its
    // own but the start of a new run.
    constexpr unsigned kNoTickMs = 50;
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> log;
        int state;
        std::size_t ticks; // entered once the steps are done
    } cases[] = {
        { "query", { kQuery }, { "start" }, Control::kPlaying, 1 },
        { "start is only echoed", { kStart }, { "start" }, Control::kPlaying, 1 },
        { "pause", { kPause }, { "start" }, Control::kPaused, 1 },
        { "pause and resume", { kPause, kStart }, { "start" }, Control::kPlaying, 1 },
        { "pause and stop", { kPause, kStop }, { "start", "stop" }, Control::kStopped, 1 },
        { "stop", { kStop }, { "start", "stop" }, Control::kStopped, 1 },
        { "stop and start: the new run ticks at once", { kStop, kStart }, { "start", "stop", "start" },
            Control::kPlaying, 2 },
        { "quit", { kQuit }, { "start" }, Control::kPlaying, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessageBox boxes;
        ManualCounter counter(1 << 20);
        SchedulerClient client(sixteenFramesOptions(counter));
        Control& control = client.control();
        control.setTimeouts(kPromptEchoMs, Control::kSyncTimeoutMs);
        ASSERT_TRUE(control.postStart());
        ASSERT_TRUE(client.waitTicksEntered(1));
        for (const Step& step : c.steps)
            runStep(client, step);
        if (c.steps.back().op != Op::Quit) {
            EXPECT_EQ(control.queryState(), c.state);
        }
        EXPECT_TRUE(client.waitTicksEntered(c.ticks, 2000));
        EXPECT_FALSE(client.waitTicksEntered(c.ticks + 1, kNoTickMs));
        EXPECT_EQ(client.log(), c.log);
        EXPECT_EQ(control.postQuit(), WAIT_OBJECT_0);
        EXPECT_EQ(boxes.count(), 0u);
    }
}
