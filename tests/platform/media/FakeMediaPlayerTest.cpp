// The event queue and the recording double that the music and movie tests
// drive instead of the real control.

#include "platform/media/FakeMediaPlayer.h"

#include "platform/media/EventQueue.h"
#include "tests/platform/media/MediaFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

TEST(EventQueue, RunsTasksInOrderOnlyWhenDrained)
{
    EventQueue queue;
    std::vector<int> ran;
    // Posting happens on another thread, but the tasks run on this one, so ran needs no lock.
    // Joining first makes the count of 100 certain.
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i)
            queue.post([&ran, i] { ran.push_back(i); });
    });
    poster.join();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(queue.pendingCount(), 100u);
    // A task that posts again runs in the same drain, after the others.
    queue.post([&] { queue.post([&] { ran.push_back(-1); }); });
    // 102 tasks are the hundred, the one that posts and the one it posted. The posting task adds
    // no number itself, so ran ends with 101 entries.
    EXPECT_EQ(queue.runPending(), 102u);
    ASSERT_EQ(ran.size(), 101u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(ran[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(ran.back(), -1);
    // With nothing queued the wait runs out and reports that no task ran.
    EXPECT_FALSE(queue.waitAndRun(10));
}

TEST(EventQueue, WaitReturnsWhenAnotherThreadPosts)
{
    EventQueue queue;
    bool ran = false;
    // The post may come before or during the wait, and either must end it. The task itself runs on
    // the waiting thread, and the join keeps the captured locals alive until the poster is done.
    std::thread poster([&] { queue.post([&] { ran = true; }); });
    EXPECT_TRUE(queue.waitAndRun(kHangGuardMs));
    poster.join();
    EXPECT_TRUE(ran);
}

TEST(FakeMediaPlayer, RecordsCallsAndAnswersItsState)
{
    EventQueue queue;
    RecordingSink sink;
    FakeMediaPlayer fake(queue, &sink);
    // The state is set by hand, so the getters can be checked without any media.
    FakeMediaPlayer::State state;
    state.openState = MediaOpenState::Open;
    state.playState = MediaPlayState::Paused;
    state.duration = 20;
    state.width = 640;
    state.height = 480;
    fake.setState(state);

    IMediaPlayer& control = fake;
    control.put_AutoStart(true);
    control.put_PlayCount(0);
    control.Open("music.mp3");
    // A call from another thread must be recorded too; the join fixes its place in the list.
    std::thread worker([&] { control.put_Volume(-96); });
    worker.join();
    control.put_Mute(true);
    control.put_CurrentPosition(10.0);
    control.Play();
    control.Pause();
    control.Stop();
    const std::vector<std::string> expected = { "put_AutoStart true", "put_PlayCount 0", "Open music.mp3",
        "put_Volume -96", "put_Mute true", "put_CurrentPosition 10", "Play", "Pause", "Stop" };
    EXPECT_EQ(fake.calls(), expected);

    LONG value = 0;
    double seconds = 0;
    EXPECT_EQ(control.get_PlayState(&value), S_OK);
    // Still Paused although Play, Pause and Stop were called: recording a call does not change the
    // state that was set. Volume and position, in contrast, read back what was put.
    EXPECT_EQ(value, MediaPlayState::Paused);
    EXPECT_EQ(control.get_OpenState(&value), S_OK);
    EXPECT_EQ(value, MediaOpenState::Open);
    EXPECT_EQ(control.get_Volume(&value), S_OK);
    EXPECT_EQ(value, -96);
    EXPECT_EQ(control.get_CurrentPosition(&seconds), S_OK);
    EXPECT_EQ(seconds, 10.0);
    EXPECT_EQ(control.get_ImageSourceWidth(&value), S_OK);
    EXPECT_EQ(value, 640);
    EXPECT_EQ(control.get_Duration(nullptr), E_POINTER);
    fake.clearCalls();
    EXPECT_TRUE(fake.calls().empty());
}

TEST(FakeMediaPlayer, RaisesEventsThroughThePoster)
{
    EventQueue queue;
    RecordingSink sink;
    // Held by pointer so that it can be destroyed below while the queue and the sink live on.
    auto fake = std::make_unique<FakeMediaPlayer>(queue, &sink);
    fake->raiseOpenStateChange(5, 6);
    fake->raiseReadyStateChange(4);
    fake->raisePlayStateChange(6, 2);
    fake->raiseBuffering(true);
    fake->raiseError();
    fake->raiseEndOfStream(0);
    // Raising an event merely queues it; the sink hears of it once the queue runs.
    EXPECT_TRUE(sink.events.empty());
    // Set just before the drain, since events are expected during it and at no other time.
    sink.draining = true;
    queue.runPending();
    const std::vector<std::string> expected = { "OpenStateChange 5 6", "ReadyStateChange 4", "PlayStateChange 6 2",
        "Buffering true", "Error", "EndOfStream 0" };
    EXPECT_EQ(sink.events, expected);
    EXPECT_FALSE(sink.strayEvent);
    // Events still queued when the double goes are dropped.
    fake->raiseEndOfStream(0);
    // The queued task outlives the object that posted it, so running it must neither touch that
    // object nor reach the sink.
    fake.reset();
    queue.runPending();
    EXPECT_EQ(sink.events.size(), expected.size());
}

} // namespace
