// The background music over the media-player double and over the real layer:
// opening and playing again, the fade's volume steps and their restoring,
// stopping for real (at the end of playback and before an unload), buffering
// and errors told to the listener, looping, and failing calls reported.

#include "engine/animation/BackgroundMusic.h"

#include "platform/base/Clock.h"
#include "platform/base/Files.h"
#include "platform/base/RecordingMessageBox.h"
#include "tests/engine/animation/PlaybackFixture.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestMedia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace {

using Notice = MusicListener::Notice;
using Calls = std::vector<std::string>;

class BackgroundMusicTest : public testing::Test {
protected:
    // Music made over the doubles, its calls at set-up taken.
    void makeMusic()
    {
        music.init(&listener, players.maker());
        ASSERT_NE(players.last(), nullptr);
        EXPECT_EQ(players.takeCalls(), (Calls { "put_AutoStart true", "put_PlayCount 0" }));
    }
    // Playing: the file opened and the double saying it plays.
    void startPlaying(const char* file = "song.mp3")
    {
        music.setFile(file);
        ASSERT_TRUE(music.play());
        setStates(MediaPlayState::Playing, MediaOpenState::Open);
        players.takeCalls();
    }
    void setStates(LONG playState, LONG openState)
    {
        FakeMediaPlayer::State state = players.last()->state();
        state.playState = playState;
        state.openState = openState;
        players.last()->setState(state);
    }

    RecordingMessageBox boxes;
    MessagePump pump;
    FakePlayers players;
    RecordingMusicListener listener;
    BackgroundMusic music;
};

TEST_F(BackgroundMusicTest, WithoutAControlItSaysSoOnceAndDoesNothing)
{
    players.refuse = true;
    music.init(&listener, players.maker());
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.calls()[0].caption, "Zestra");
    EXPECT_EQ(boxes.calls()[0].text, "미디어 플레이어가 올바르게 설치되어 있지 않습니다\r\n배경음악은 재생되지 않습니다");
    EXPECT_EQ(boxes.calls()[0].style, MB_ICONINFORMATION);
    music.setFile("song.mp3");
    EXPECT_FALSE(music.isReady());
    EXPECT_TRUE(music.play());
    EXPECT_TRUE(music.stop());
    EXPECT_TRUE(music.setMusicVolume(0.5f));
    EXPECT_TRUE(music.applyMusicVolume());
    music.unload();
    EXPECT_EQ(players.made(), 0u);
    EXPECT_EQ(boxes.count(), 1u);
    // A tool's music, made without a maker, has no control and says nothing.
    BackgroundMusic silent;
    silent.init(&listener, MediaPlayerMaker());
    silent.setFile("song.mp3");
    EXPECT_FALSE(silent.isReady());
    EXPECT_EQ(boxes.count(), 1u);
}

TEST_F(BackgroundMusicTest, TheFirstPlayOpensTheFileAndLaterOnesPlayItAgain)
{
    makeMusic();
    EXPECT_TRUE(music.play());
    EXPECT_TRUE(players.takeCalls().empty());
    music.setFile("song.mp3");
    EXPECT_TRUE(music.isReady());
    ASSERT_TRUE(music.play());
    EXPECT_EQ(players.takeCalls(), (Calls { "Open song.mp3" }));
    const struct {
        const char* name;
        LONG playState;
        LONG openState;
        bool plays;
    } cases[] = {
        { "stopped", MediaPlayState::Stopped, MediaOpenState::Open, true },
        { "paused", MediaPlayState::Paused, MediaOpenState::Open, true },
        { "playing", MediaPlayState::Playing, MediaOpenState::Open, false },
        { "waiting", MediaPlayState::Waiting, MediaOpenState::Open, false },
        { "still opening", MediaPlayState::Closed, MediaOpenState::Opening, false },
        { "stopped, media closed", MediaPlayState::Stopped, MediaOpenState::Closed, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setStates(c.playState, c.openState);
        EXPECT_TRUE(music.play());
        EXPECT_EQ(players.takeCalls(), c.plays ? Calls { "Play" } : Calls {});
    }
    // A new file is opened only after an unload.
    music.setFile("other.mp3");
    setStates(MediaPlayState::Stopped, MediaOpenState::Open);
    music.play();
    EXPECT_EQ(players.takeCalls(), (Calls { "Play" }));
    music.unload();
    EXPECT_FALSE(music.isReady());
    music.setFile("other.mp3");
    music.play();
    EXPECT_EQ(players.takeCalls(), (Calls { "Open other.mp3" }));
}

TEST_F(BackgroundMusicTest, TheFadeHandsItsLevelsAndTheRestoreGivesFullVolumeBack)
{
    makeMusic();
    // Not loaded: nothing reaches the control.
    EXPECT_TRUE(music.setMusicVolume(0.5f));
    EXPECT_TRUE(music.applyMusicVolume());
    EXPECT_TRUE(players.takeCalls().empty());
    startPlaying();
    const struct {
        float fraction;
        LONG level;
    } steps[] = {
        { 1.0f, 0 },
        { 0.5f, -301 },
        { 0.25f, -602 },
        // Each just above the tenth it stands for, so just short of its level.
        { 0.1f, -999 },
        { 0.001f, -2999 },
        { 1e-11f, -10000 },
        { 0.0f, -10000 },
        { -1.0f, -10000 },
        { 1.5f, 0 },
        { NAN, -10000 },
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.fraction);
        EXPECT_TRUE(music.setMusicVolume(s.fraction));
        EXPECT_EQ(players.takeCalls(), (Calls { "put_Volume " + std::to_string(s.level) }));
    }
    // The scene player's fade, from another thread: remaining seconds x 0.5
    // over the last two seconds, falling to silence.
    std::thread worker([&] {
        for (int frame = 60; frame >= 0; --frame)
            music.setMusicVolume(static_cast<float>(frame) / 30.0f * 0.5f);
    });
    worker.join();
    const Calls fade = players.takeCalls();
    ASSERT_EQ(fade.size(), 61u);
    EXPECT_EQ(fade.front(), "put_Volume 0");
    EXPECT_EQ(fade.back(), "put_Volume -10000");
    std::vector<int> levels;
    for (const std::string& call : fade)
        levels.push_back(std::stoi(call.substr(std::string("put_Volume ").size())));
    EXPECT_TRUE(std::is_sorted(levels.rbegin(), levels.rend()));
    EXPECT_TRUE(music.applyMusicVolume());
    EXPECT_EQ(players.takeCalls(), (Calls { "put_Volume 0" }));
}

// The listener's volume: steps of a float tenth from 0.8 down to silence and
// up to full, each level 1000 x log10 truncated toward zero.
TEST_F(BackgroundMusicTest, VolumeStepsClampAndHandTheirLevels)
{
    makeMusic();
    startPlaying();
    ASSERT_TRUE(music.setVolume(0.8f));
    EXPECT_EQ(players.takeCalls(), (Calls { "put_Volume -96" }));
    // Each float step lands just below its tenth: 0.699999988, 0.599999964, ...
    const LONG down[] = { -154, -221, -301, -397, -522, -698, -1000, -10000, -10000, -10000 };
    for (std::size_t i = 0; i < std::size(down); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(music.volumeDown());
        EXPECT_EQ(players.takeCalls(), (Calls { "put_Volume " + std::to_string(down[i]) }));
    }
    EXPECT_EQ(music.volume(), 0.0f) << "eight steps from 0.8 reach silence";
    EXPECT_EQ(music.volumeLevel(), -10000.0);
    ASSERT_TRUE(music.setVolume(0.95f));
    players.takeCalls();
    EXPECT_TRUE(music.volumeUp());
    EXPECT_EQ(music.volume(), 1.0f);
    EXPECT_EQ(players.takeCalls(), (Calls { "put_Volume 0" }));
    EXPECT_TRUE(music.volumeUp());
    EXPECT_EQ(music.volume(), 1.0f);
    // The fade works on the listener's volume, and the restore gives it back.
    ASSERT_TRUE(music.setVolume(0.8f));
    players.takeCalls();
    EXPECT_TRUE(music.setMusicVolume(0.5f));
    EXPECT_TRUE(music.applyMusicVolume());
    EXPECT_EQ(players.takeCalls(), (Calls { "put_Volume -397", "put_Volume -96" }));
}

TEST_F(BackgroundMusicTest, MutedVolumeChangesWaitForTheUnmute)
{
    makeMusic();
    // Not loaded: the volume is only kept, the mute still reaches the control.
    EXPECT_TRUE(music.setVolume(0.8f));
    EXPECT_TRUE(players.takeCalls().empty());
    EXPECT_TRUE(music.setMute(true));
    EXPECT_EQ(players.takeCalls(), (Calls { "put_Volume -10000" }));
    startPlaying();
    EXPECT_TRUE(music.volumeDown());
    EXPECT_TRUE(music.setMusicVolume(1.0f));
    EXPECT_TRUE(music.applyMusicVolume());
    EXPECT_TRUE(players.takeCalls().empty()) << "the control stays silent";
    EXPECT_TRUE(music.muted());
    EXPECT_NEAR(music.volume(), 0.7f, 1e-6);
    EXPECT_TRUE(music.setMute(false));
    EXPECT_EQ(players.takeCalls(), (Calls { "put_Volume -154" }));
    EXPECT_FALSE(music.muted());
}

TEST_F(BackgroundMusicTest, PauseAndRewindActOnlyOnLoadedMusicThatPlays)
{
    makeMusic();
    EXPECT_TRUE(music.pause());
    EXPECT_TRUE(music.rewind());
    EXPECT_EQ(players.takeCalls(), (Calls {})) << "nothing loaded";
    startPlaying();
    const struct {
        const char* name;
        LONG playState;
        Calls rewind;
    } cases[] = {
        { "playing", MediaPlayState::Playing, { "put_CurrentPosition 0" } },
        { "paused", MediaPlayState::Paused, {} },
        { "stopped", MediaPlayState::Stopped, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setStates(c.playState, MediaOpenState::Open);
        EXPECT_TRUE(music.rewind());
        EXPECT_EQ(players.takeCalls(), c.rewind);
    }
    EXPECT_TRUE(music.pause());
    EXPECT_EQ(players.takeCalls(), (Calls { "Pause" }));
    // After an unload and a new file the next play opens the new one.
    music.unload();
    music.setFile("next.mp3");
    players.takeCalls();
    EXPECT_TRUE(music.play());
    EXPECT_EQ(players.takeCalls(), (Calls { "Open next.mp3" }));
}

TEST_F(BackgroundMusicTest, WithoutAControlTheListenerOperationsFailQuietly)
{
    players.refuse = true;
    music.init(&listener, players.maker());
    EXPECT_FALSE(music.setMute(true));
    EXPECT_EQ(music.lastError(), E_POINTER);
    EXPECT_FALSE(music.rewind());
    EXPECT_TRUE(music.setVolume(0.5f)) << "kept for a control that never comes";
    EXPECT_EQ(music.volume(), 0.5f);
    EXPECT_EQ(players.made(), 0u);
}

TEST_F(BackgroundMusicTest, StopStopsWhatSoundsOrIsAboutTo)
{
    makeMusic();
    // Before anything was opened there is nothing to stop.
    music.setFile("song.mp3");
    EXPECT_TRUE(music.stop());
    EXPECT_TRUE(players.takeCalls().empty());
    music.play();
    players.takeCalls();
    const struct {
        const char* name;
        LONG playState;
        LONG openState;
        bool stops;
    } cases[] = {
        { "playing", MediaPlayState::Playing, MediaOpenState::Open, true },
        { "paused", MediaPlayState::Paused, MediaOpenState::Open, true },
        { "waiting for the network", MediaPlayState::Waiting, MediaOpenState::Open, true },
        { "still opening", MediaPlayState::Closed, MediaOpenState::Opening, true },
        { "stopped", MediaPlayState::Stopped, MediaOpenState::Open, false },
        { "closed", MediaPlayState::Closed, MediaOpenState::Closed, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setStates(c.playState, c.openState);
        EXPECT_TRUE(music.stop());
        EXPECT_EQ(players.takeCalls(), c.stops ? Calls { "Stop" } : Calls {});
    }
    // An unload stops the music before it forgets the file.
    setStates(MediaPlayState::Playing, MediaOpenState::Open);
    music.unload();
    EXPECT_EQ(players.takeCalls(), (Calls { "Stop" }));
    EXPECT_FALSE(music.isReady());
}

TEST_F(BackgroundMusicTest, BufferingAndErrorsReachTheListenerAndClearTheWait)
{
    makeMusic();
    startPlaying();
    players.last()->raiseBuffering(true);
    ASSERT_TRUE(pump.until([&] { return music.waiting(); }));
    players.last()->raiseBuffering(false);
    ASSERT_TRUE(pump.until([&] { return !music.waiting(); }));
    EXPECT_EQ(listener.notices, (std::vector<Notice> { Notice::BufferingStarted, Notice::BufferingEnded }));

    // An error while buffering: the wait ends with it, the music is off.
    listener.notices.clear();
    FakeMediaPlayer::State state = players.last()->state();
    state.errorCode = MEDIA_E_READ_FAULT;
    state.errorDescription = "stalled";
    players.last()->setState(state);
    players.last()->raiseBuffering(true);
    players.last()->raiseError();
    ASSERT_TRUE(pump.until([&] { return listener.notices.size() == 2; }));
    EXPECT_EQ(listener.notices, (std::vector<Notice> { Notice::BufferingStarted, Notice::Failed }));
    EXPECT_FALSE(music.waiting());
    EXPECT_FALSE(music.isReady());
    EXPECT_EQ(music.lastError(), MEDIA_E_READ_FAULT);
    // The next file opens at the next play.
    players.takeCalls();
    music.setFile("next.mp3");
    music.play();
    EXPECT_EQ(players.takeCalls(), (Calls { "Open next.mp3" }));

    // A new file, an unload and a stop end a wait too.
    const struct {
        const char* name;
        std::function<void()> step;
    } ends[] = {
        { "a new file", [&] { music.setFile("again.mp3"); } },
        { "an unload", [&] { music.unload(); } },
        { "a stop", [&] { music.stop(); } },
    };
    for (const auto& e : ends) {
        SCOPED_TRACE(e.name);
        music.setFile("song.mp3");
        players.last()->raiseBuffering(true);
        ASSERT_TRUE(pump.until([&] { return music.waiting(); }));
        e.step();
        EXPECT_FALSE(music.waiting());
    }
}

TEST_F(BackgroundMusicTest, FailingCallsAreReportedAndNothingIsTakenAsDone)
{
    players.failing = { { "Open", E_OUTOFMEMORY }, { "put_Volume", E_FAIL }, { "Stop", E_FAIL } };
    makeMusic();
    music.setFile("song.mp3");
    EXPECT_FALSE(music.play());
    EXPECT_EQ(music.lastError(), E_OUTOFMEMORY);
    // Not taken as opened: the next play tries again.
    EXPECT_FALSE(music.play());
    EXPECT_EQ(players.takeCalls(), (Calls { "Open song.mp3", "Open song.mp3" }));
    EXPECT_FALSE(music.setMusicVolume(0.5f));
    EXPECT_EQ(music.lastError(), E_FAIL);
}

TEST_F(BackgroundMusicTest, NothingHappensOnceDestroyed)
{
    makeMusic();
    startPlaying();
    players.last()->raiseBuffering(true);
    music.destroy();
    pump.runPending();
    EXPECT_FALSE(music.waiting());
    EXPECT_TRUE(listener.notices.empty());
    music.setFile("song.mp3");
    EXPECT_FALSE(music.isReady());
    EXPECT_TRUE(music.play());
    EXPECT_TRUE(music.setMusicVolume(0.2f));
}

// Over the real layer, the sound going to a metered fake sink.
class BackgroundMusicPlaybackTest : public testing::Test, protected MediaEnvironment {
protected:
    // After the settings: the control reads its network time-out when it is made.
    void makeMusic()
    {
        music.init(&listener, meteredPlayers(meter));
        ASSERT_EQ(boxes.count(), 0u);
    }
    // Until the last count windows of the meter, all new since the call, peak near peak.
    bool levelNear(float peak, float tolerance, std::size_t count = 4)
    {
        const std::size_t first = meter.windows();
        return pump.until([&] { return meter.peaksNear(first, peak, tolerance, count); });
    }
    // Until no sample has come for a while.
    bool silentFor(unsigned ms)
    {
        std::size_t frames = meter.frames();
        DWORD since = GetTickCount();
        return pump.until([&] {
            if (meter.frames() != frames) {
                frames = meter.frames();
                since = GetTickCount();
            }
            return GetTickCount() - since >= ms;
        });
    }

    RecordingMessageBox boxes;
    MessagePump pump;
    LevelMeter meter;
    RecordingMusicListener listener;
    BackgroundMusic music;
};

TEST_F(BackgroundMusicPlaybackTest, TheMusicLoopsFadesAndStopsAtTheEnd)
{
    const std::string path = media.file("tone.wav");
    writeTone(path, 40, "wavenc");
    makeMusic();
    music.setFile(path);
    ASSERT_TRUE(music.play());
    // Looping without end: three times the tone and more.
    ASSERT_TRUE(pump.until([&] { return meter.frames() > toneFrames(40) * 3; }));
    ASSERT_TRUE(levelNear(static_cast<float>(kToneAmplitude), 0.02f));
    // Half the volume: 10^(-301 / 2000) of the tone's amplitude.
    ASSERT_TRUE(music.setMusicVolume(0.5f));
    ASSERT_TRUE(levelNear(static_cast<float>(kToneAmplitude * std::pow(10.0, -301 / 2000.0)), 0.02f));
    ASSERT_TRUE(music.setMusicVolume(0.0f));
    ASSERT_TRUE(levelNear(0.0f, 0.001f));
    ASSERT_TRUE(music.applyMusicVolume());
    ASSERT_TRUE(levelNear(static_cast<float>(kToneAmplitude), 0.02f));
    EXPECT_TRUE(listener.notices.empty());
    EXPECT_EQ(music.lastError(), S_OK);

    // The end of playback: faded, stopped, the volume restored, and silent.
    music.setMusicVolume(0.0f);
    ASSERT_TRUE(music.stop());
    ASSERT_TRUE(music.applyMusicVolume());
    ASSERT_TRUE(silentFor(300));
    const std::size_t stoppedAt = meter.frames();
    pump.runFor(600);
    EXPECT_EQ(meter.frames(), stoppedAt);
    // Played again, it sounds at full volume.
    ASSERT_TRUE(music.play());
    ASSERT_TRUE(levelNear(static_cast<float>(kToneAmplitude), 0.02f));
    // An unload stops it as well.
    music.unload();
    ASSERT_TRUE(silentFor(300));
    const std::size_t unloadedAt = meter.frames();
    pump.runFor(600);
    EXPECT_EQ(meter.frames(), unloadedAt);
}

TEST_F(BackgroundMusicPlaybackTest, AStallWhileBufferingEndsTheWaitWithTheFailure)
{
    writeSettings("NetTimeoutSeconds=1\n");
    const std::string path = media.file("body.wav");
    writeTone(path, 100, "wavenc");
    const FileBytes file = readWholeFileUtf8(path, 16u << 20);
    ASSERT_TRUE(file.ok());
    HttpTestServer server;
    HttpReply reply;
    reply.body.assign(file.bytes.begin(), file.bytes.end());
    reply.stallAfter = 4096;
    reply.stallMs = 120000;
    server.route("/stall.wav", reply);
    makeMusic();
    music.setFile(server.url("/stall.wav"));
    ASSERT_TRUE(music.play());
    ASSERT_TRUE(pump.until([&] { return !listener.notices.empty() && listener.notices.back() == Notice::Failed; }));
    EXPECT_EQ(listener.notices.front(), Notice::BufferingStarted);
    EXPECT_FALSE(music.waiting());
    EXPECT_FALSE(music.isReady());
    EXPECT_EQ(music.lastError(), MEDIA_E_READ_FAULT);
    // A file that plays after it: nothing is left waiting.
    const std::string local = media.file("tone.wav");
    writeTone(local, 30, "wavenc");
    music.unload();
    music.setFile(local);
    ASSERT_TRUE(music.play());
    ASSERT_TRUE(levelNear(static_cast<float>(kToneAmplitude), 0.02f));
    EXPECT_FALSE(music.waiting());
}

} // namespace
