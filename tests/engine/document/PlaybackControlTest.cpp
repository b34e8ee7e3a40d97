// The playback control over the scene player on its worker and the music
// double: starting and stopping both, keeping the music, and holding
// playback while the music buffers.

#include "engine/document/PlaybackControl.h"

#include "tests/engine/document/ScenePlayerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

using Calls = std::vector<std::string>;
using Notice = MusicListener::Notice;

class PlaybackControlTest : public ScenePlayerTest {
protected:
    PlaybackControlTest() { clock = &systemPerformanceCounter(); }
    void SetUp() override
    {
        ScenePlayerTest::SetUp();
        ASSERT_NE(doc.playbackControl(), nullptr);
        doc.backgroundMusic()->setFile("song.mp3");
        players.takeCalls();
    }
    void musicPlays()
    {
        FakeMediaPlayer::State state = players.last()->state();
        state.playState = MediaPlayState::Playing;
        state.openState = MediaOpenState::Open;
        players.last()->setState(state);
        players.takeCalls();
    }
    PlaybackControl& control() { return *doc.playbackControl(); }
};

TEST_F(PlaybackControlTest, StartAndStopTheSceneAndTheMusicTogether)
{
    EXPECT_FALSE(control().stop(false));
    ASSERT_TRUE(control().start(false, false));
    EXPECT_EQ(control().state(), SchedulerControl::kPlaying);
    EXPECT_TRUE(control().musicWanted());
    const Calls started = players.takeCalls();
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started.front(), "Open song.mp3");
    musicPlays();
    ASSERT_TRUE(control().stop(false));
    EXPECT_EQ(control().state(), SchedulerControl::kStopped);
    const Calls stopped = players.takeCalls();
    EXPECT_NE(std::find(stopped.begin(), stopped.end(), "Stop"), stopped.end());
}

TEST_F(PlaybackControlTest, WithoutMusicAndKeepingTheMusic)
{
    ASSERT_TRUE(control().start(true, false));
    EXPECT_EQ(control().state(), SchedulerControl::kPlaying);
    for (const std::string& call : players.takeCalls())
        EXPECT_NE(call.rfind("Open", 0), 0u) << call;
    musicPlays();
    ASSERT_TRUE(control().stop(true));
    EXPECT_EQ(control().state(), SchedulerControl::kStopped);
    for (const std::string& call : players.takeCalls())
        EXPECT_NE(call, "Stop");
}

struct SignalRecorder {
    std::mutex mutex;
    std::vector<int> values;
    void heard(int value)
    {
        std::scoped_lock lock(mutex);
        values.push_back(value);
    }
    std::vector<int> taken()
    {
        std::scoped_lock lock(mutex);
        return std::exchange(values, {});
    }
};

// Keeping the music and a start with a redraw tell the end handler 100; a
// plain start and a stop with the music tell it nothing.
TEST_F(PlaybackControlTest, KeepingTheMusicAndRedrawingSignalTheRedisplay)
{
    SignalRecorder heard;
    player().setEndHandler(new PJ_MemFuncHandler(&heard, &SignalRecorder::heard));
    ASSERT_TRUE(control().start(false, false));
    ASSERT_TRUE(control().stop(false));
    EXPECT_TRUE(heard.taken().empty());
    ASSERT_TRUE(control().start(false, true));
    EXPECT_EQ(heard.taken(), std::vector<int> { PlaybackControl::kRedisplay });
    ASSERT_TRUE(control().stop(true));
    EXPECT_EQ(heard.taken(), std::vector<int> { PlaybackControl::kRedisplay });
    // Nothing played: no stop, no signal.
    EXPECT_FALSE(control().stop(true));
    EXPECT_TRUE(heard.taken().empty());
}

TEST_F(PlaybackControlTest, APackageThatLoadsIsNotStarted)
{
    doc.setProgressiveLoading(true);
    EXPECT_FALSE(control().start(false, false));
    doc.setProgressiveLoading(false);
    EXPECT_EQ(control().state(), SchedulerControl::kStopped);
}

// The music's buffering holds playback; its end, or a failure, lets it go on.
TEST_F(PlaybackControlTest, BufferingMusicHoldsPlayback)
{
    for (Notice release : { Notice::BufferingEnded, Notice::Failed }) {
        SCOPED_TRACE(release == Notice::Failed ? "failed" : "buffered");
        ASSERT_TRUE(control().start(false, false));
        players.last()->raiseBuffering(true);
        ASSERT_TRUE(pump.until([&] { return control().musicWaiting(); }));
        EXPECT_EQ(control().state(), 0);
        EXPECT_EQ(player().queryState(), SchedulerControl::kPaused);
        // Nothing starts or stops while the music waits.
        EXPECT_FALSE(control().stop(false));
        if (release == Notice::Failed)
            players.last()->raiseError();
        else
            players.last()->raiseBuffering(false);
        ASSERT_TRUE(pump.until([&] { return !control().musicWaiting(); }));
        EXPECT_EQ(control().state(), SchedulerControl::kPlaying);
        ASSERT_TRUE(control().stop(false));
        doc.backgroundMusic()->setFile("song.mp3");
    }
}

// A pause of the listener's own is not undone by the music.
TEST_F(PlaybackControlTest, AFailureWithoutBufferingKeepsAPause)
{
    ASSERT_TRUE(control().start(false, false));
    ASSERT_TRUE(player().pause());
    control().musicNotice(Notice::Failed);
    EXPECT_EQ(control().state(), SchedulerControl::kPaused);
    EXPECT_TRUE(control().stop(false));
}

} // namespace
