// The scene player on its worker, its clock moved by the test: pausing keeps
// the album time, seeking back lands on scene starts, and stopping or closing
// while the worker draws leaves nothing behind.

#include "engine/document/QV_ScenePlayer.h"

#include "platform/base/Clock.h"
#include "platform/base/RecordingMessageBox.h"
#include "tests/engine/document/ScenePlayerFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

namespace {

TEST_F(ScenePlayerTest, PauseAndResumeKeepTheAlbumTime)
{
    ASSERT_TRUE(player().play());
    ASSERT_TRUE(playTo(1000, 1000));
    ASSERT_TRUE(player().pause());
    EXPECT_EQ(player().queryState(), SchedulerControl::kPaused);
    // Time that passes while paused is not played.
    counter.advance(5000000);
    ASSERT_TRUE(player().resume());
    EXPECT_EQ(player().queryState(), SchedulerControl::kPlaying);
    counter.advance(500000);
    ASSERT_TRUE(waitFor([&] { return player().albumTime() >= 1500; }));
    EXPECT_EQ(player().albumTime(), 1500u);
    EXPECT_EQ(player().currentScene(), 0);
    player().stopPlayback();
    EXPECT_EQ(player().queryState(), SchedulerControl::kStopped);
}

// Scenes start at 0, 3 and 6 s.
TEST_F(ScenePlayerTest, SeekingBackLandsOnSceneStarts)
{
    enum Kind { Previous, Back };
    struct Case {
        const char* name;
        std::int64_t atMs;
        Kind kind;
        int n;
        std::uint32_t landMs;
    };
    const Case cases[] = {
        { "previous within a second of a scene goes to the one before", 3500, Previous, 0, 0 },
        { "previous later in a scene goes to its start", 5000, Previous, 0, 3000 },
        { "previous in the first scene goes to its start", 500, Previous, 0, 0 },
        { "back one", 7000, Back, 1, 3000 },
        { "back two", 7000, Back, 2, 0 },
        { "back past the first", 7000, Back, 9, 0 },
        { "back below 0 is the first", 4000, Back, -1, 0 },
        { "back in the first scene goes to its start", 2000, Back, 1, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        counter.set(0);
        ASSERT_TRUE(player().play());
        ASSERT_TRUE(playTo(c.atMs, static_cast<std::uint32_t>(c.atMs)));
        if (c.kind == Previous)
            player().previousScene();
        else
            player().seekBack(c.n);
        EXPECT_EQ(player().albumTime(), c.landMs);
        EXPECT_EQ(player().queryState(), SchedulerControl::kPlaying);
        player().stopPlayback();
    }
}

// With the clock standing still the worker, having caught up, waits for a
// frame that never comes; a command posted then is still read at once.
TEST_F(ScenePlayerTest, ACommandIsReadWhileTheWorkerWaitsForAFrameOfAStillClock)
{
    RecordingMessageBox boxes;
    player().control().setTimeouts(2000, SchedulerControl::kSyncTimeoutMs);
    ASSERT_TRUE(player().play());
    ASSERT_TRUE(playTo(3500, 3500));
    // The frames owed up to 3.5 s are drawn; then the worker only paces.
    const auto drawn = [&] { return player().control().frameCount(); };
    std::int64_t before = 0;
    ASSERT_TRUE(waitFor([&] {
        const std::int64_t now = drawn();
        const bool still = now == before && now > 0;
        before = now;
        Sleep(50);
        return still;
    }));
    player().previousScene();
    EXPECT_EQ(player().albumTime(), 0u);
    EXPECT_EQ(player().queryState(), SchedulerControl::kPlaying);
    player().stopPlayback();
    EXPECT_TRUE(boxes.calls().empty());
    player().control().setTimeouts(SchedulerControl::kEchoTimeoutMs, SchedulerControl::kSyncTimeoutMs);
}

TEST_F(ScenePlayerTest, StopDuringATransitionIsClean)
{
    EndCounter ends;
    player().setEndHandler(new PJ_MemFuncHandler(&ends, &EndCounter::ended));
    ASSERT_TRUE(player().play());
    ASSERT_TRUE(playTo(2000, 2000));
    counter.set(3000000);
    ASSERT_TRUE(waitFor([&] { return player().phase() == QV_ScenePlayer::kInTransition; }));
    player().stopPlayback();
    EXPECT_EQ(player().queryState(), SchedulerControl::kStopped);
    EXPECT_FALSE(player().playing());
    // Only the album's end is told.
    EXPECT_EQ(ends.calls, 0);
    // It plays again from the start.
    counter.set(0);
    ASSERT_TRUE(player().play());
    ASSERT_TRUE(playTo(500, 500));
    EXPECT_EQ(player().currentScene(), 0);
}

TEST_F(ScenePlayerTest, ClosingDuringPlaybackIsClean)
{
    ASSERT_TRUE(player().play());
    ASSERT_TRUE(playTo(3000, 3000));
    // The worker keeps drawing the fade while the album goes.
    counter.set(3200000);
    doc.clear();
    EXPECT_EQ(doc.scenePlayer(), nullptr);
}

class ProgressiveScenePlayerTest : public ScenePlayerTest {
protected:
    // The worker runs on by itself and waits for the pictures.
    ProgressiveScenePlayerTest() { clock = &systemPerformanceCounter(); }
};

// An arrival on the loader's thread lets held playback go on, also when it
// lands while the worker decides to wait.
TEST_F(ProgressiveScenePlayerTest, PlaybackHeldForAPictureGoesOnWhenItArrives)
{
    doc.setProgressiveLoading(true);
    doc.setArrivedPictures(1);
    ASSERT_TRUE(player().play());
    ASSERT_TRUE(waitFor([&] { return player().queryState() == SchedulerControl::kPaused; }));
    EXPECT_EQ(player().albumTime(), 0u);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        doc.setArrivedPictures(1);
        player().stopPlayback();
        ASSERT_TRUE(player().play());
        std::thread loader([&] { doc.setArrivedPictures(3); });
        loader.join();
        ASSERT_TRUE(waitFor([&] { return player().albumTime() > 0; }));
        EXPECT_EQ(player().queryState(), SchedulerControl::kPlaying);
    }
    player().stopPlayback();
    doc.setProgressiveLoading(false);
}

} // namespace
