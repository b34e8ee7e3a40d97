// The movie player over the media-player double and over the real layer: no
// control in the editor, the hidden child window and its control, the window
// fitted from its original size at every open (audio-only clips left
// hidden), the clip's length written as the first scene's play time, play,
// stop, seek and volume, the end of a playlist entry, and failures reported.

#include "engine/animation/QV_MoviePlayer.h"

#include "engine/animation/MovieOwner.h"
#include "engine/animation/PlaybackMessages.h"
#include "engine/scene/ContentDoc.h"
#include "platform/base/RecordingMessageBox.h"
#include "platform/gdi/FramebufferWindow.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/Window.h"
#include "tests/engine/animation/PlaybackFixture.h"
#include "tests/engine/scene/ContentDocFixture.h"
#include "tests/engine/scene/WorkSession.h"
#include "tests/support/InstallationCopy.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestMedia.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A top-level window is made hidden; the video area is on screen.
HWND shown(HWND window)
{
    // IsWindowVisible also answers FALSE for a child whose parent is hidden, so without this every
    // visibility check on the movie window would fail, however the player behaved.
    ShowWindow(window, SW_SHOW);
    return window;
}

using Calls = std::vector<std::string>;

struct WindowCloser {
    // HWND is a pointer to HWND__, which is why unique_ptr can hold it. DestroyWindow works only
    // on the thread that created the window, and it takes the child windows along.
    void operator()(HWND__* window) const { DestroyWindow(window); }
};
using WindowPtr = std::unique_ptr<HWND__, WindowCloser>;

// One scene, so index 0 is the scene whose time is written. Its playTime starts at 0, so a later
// 12 or 3 can only have come from the clip.
const std::string kMovieAlbum = R"(<?xml version="1.0"?>
<vimsy><scenes width="335" height="181">
  <scene playTime="0" imgEffect="null" transEffect="null"><movie path="clip.avi" iid="mv-1"/></scene>
</scenes></vimsy>
)";

// The player's view of its owner, reduced to three values that the tests set directly. The handles
// are borrowed, not owned: a null container stands for the editor, and a null next means there is
// no entry to go on to.
class TestOwner : public MovieOwner {
public:
    ContentDoc& albumDocument() override { return album; }
    HWND movieContainer() const override { return container; }
    HWND nextEntryWindow() const override { return next; }

    ContentDoc album;
    HWND container = nullptr;
    HWND next = nullptr;
};

std::string rectOf(HWND window)
{
    RECT r {};
    // A null or destroyed window gives a text that matches no expected rectangle, so the check
    // fails with a readable message.
    if (!GetWindowRect(window, &r))
        return "none";
    // Left, top, width and height, in screen coordinates. Expected values can start at 0 only
    // because the container itself lies at the screen's origin.
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + " "
        + std::to_string(r.bottom - r.top);
}

class MoviePlayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        work = startWorkSession(loader);
        // A fatal failure in SetUp keeps the test body from running, so no test builds paths on an
        // empty work folder.
        ASSERT_FALSE(work.empty());
        ASSERT_TRUE(container);
        owner.container = container.get();
        loadAlbum(owner.album, dir, kMovieAlbum);
    }
    void TearDown() override
    {
        // The player goes first, while the work session, the container and the owner still exist.
        // It also matters to the derived fixture: its meter is destroyed before the members of
        // this class, so a movie left to its own destructor would outlive it.
        movie.reset();
        endWorkSession();
    }
    // A movie player over doubles with the clip open, its set-up calls taken.
    void openClip()
    {
        movie = std::make_unique<QV_MoviePlayer>(owner, players.maker());
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(movie->open(work + "clip.avi"));
        // The calls made by open are dropped here, so a test compares just the calls of its own
        // steps.
        players.takeCalls();
    }
    void setState(LONG playState, LONG width = 0, LONG height = 0)
    {
        // Starts from the current state, so a duration or position set earlier survives a change
        // of play state.
        FakeMediaPlayer::State state = players.last()->state();
        state.playState = playState;
        state.openState = MediaOpenState::Open;
        // With both at 0 the size is left alone. The "no picture" row therefore depends on the new
        // double of openClip, which has not been given a size.
        if (width || height) {
            state.width = width;
            state.height = height;
        }
        players.last()->setState(state);
    }
    // The clip's natural size, and the control saying that it plays.
    void startPlaying(LONG width, LONG height)
    {
        // Read before setState overwrites it, because the event has to carry both the old and the
        // new state.
        const LONG old = players.last()->state().playState;
        setState(MediaPlayState::Playing, width, height);
        players.last()->raisePlayStateChange(old, MediaPlayState::Playing);
        // The event takes effect only when messages are pumped; checks made before this would
        // still see the old window.
        pump.runPending();
    }

    InstallationCopy installation { VUZO_INSTALLATION };
    AcceptingLoader loader;
    RecordingMessageBox boxes;
    TempDir dir;
    std::string work;
    MessagePump pump;
    // Declared before movie, so the parent window outlives the player's child window on every
    // path.
    WindowPtr container { shown(createWindow(335, 181, {})) };
    TestOwner owner;
    FakePlayers players;
    std::unique_ptr<QV_MoviePlayer> movie;
};

TEST_F(MoviePlayerTest, TheEditorHasNoVideoAreaAndSoNoControl)
{
    owner.container = nullptr;
    movie = std::make_unique<QV_MoviePlayer>(owner, players.maker());
    // Without a container open answers false before a control is made, yet it is not an error:
    // lastError stays S_OK at the end, and the steering calls below succeed as no-ops.
    EXPECT_FALSE(movie->open(work + "clip.avi"));
    EXPECT_EQ(players.made(), 0u);
    EXPECT_EQ(movie->window(), nullptr);
    EXPECT_EQ(movie->playState(), 0);
    EXPECT_TRUE(movie->play());
    EXPECT_TRUE(movie->pause());
    EXPECT_TRUE(movie->stop());
    EXPECT_TRUE(movie->seek(0.5f));
    EXPECT_TRUE(movie->setVolume(0.3f));
    EXPECT_TRUE(movie->setMute(true));
    // Seeded with 7 so that the zeros below prove that position writes both values.
    LONG position = 7;
    LONG duration = 7;
    ASSERT_TRUE(movie->position(&position, &duration));
    EXPECT_EQ(position, 0);
    EXPECT_EQ(duration, 0);
    movie->close();
    EXPECT_EQ(movie->lastError(), S_OK);
}

TEST_F(MoviePlayerTest, OpenMakesAHiddenChildWindowWithTheClipsControl)
{
    movie = std::make_unique<QV_MoviePlayer>(owner, players.maker());
    ASSERT_TRUE(movie->open(work + "clip.avi"));
    HWND window = movie->window();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(rectOf(window), "0 0 335 181");
    EXPECT_EQ(players.takeCalls(), (Calls { "put_AutoStart true", "put_PlayCount 0", "put_AutoStart true",
                                      "Open " + work + "clip.avi" }));
    EXPECT_EQ(players.lastSetup().videoWindow, window);
    // Local clips only from the work folder.
    EXPECT_EQ(players.lastSetup().allowedFolders, (std::vector<std::string> { work }));

    // Opened again, it keeps its window and control.
    ASSERT_TRUE(movie->open(work + "other.avi"));
    EXPECT_EQ(movie->window(), window);
    // Still one control, and the new path causes no call at all. A different clip reaches a
    // control only after close, as the end of this test shows.
    EXPECT_EQ(players.made(), 1u);
    EXPECT_TRUE(players.takeCalls().empty());

    movie->close();
    EXPECT_EQ(movie->window(), nullptr);
    EXPECT_EQ(movie->playState(), 0);
    RECT gone {};
    // GetClientRect fails on a dead handle, so the window was really destroyed and not merely
    // forgotten by the player.
    EXPECT_FALSE(GetClientRect(window, &gone));
    ASSERT_TRUE(movie->open(work + "other.avi"));
    EXPECT_EQ(players.made(), 2u);
    EXPECT_EQ(players.takeCalls().back(), "Open " + work + "other.avi");
}

TEST_F(MoviePlayerTest, TheWindowIsFittedToTheClipWhenItFirstPlays)
{
    // The clip is scaled to the largest size within 335 x 181, rounding down, then centred across
    // the container but kept at the top. For 640 x 480 the height limits: 181 * 640 / 480 = 241,
    // and left is (335 - 241) / 2 = 47, or 129 in a container 500 wide. For 320 x 90 the width
    // limits: 335 * 90 / 320 = 94. The line would come to a height of 0 and is held at 1.
    const struct {
        const char* name;
        LONG width;
        LONG height;
        int containerWidth;
        const char* rect;
        bool shown;
    } cases[] = {
        { "wider than the window's shape", 640, 480, 335, "47 0 241 181", true },
        { "centred in a wider area", 640, 480, 500, "129 0 241 181", true },
        { "flatter than the window", 320, 90, 335, "0 0 335 94", true },
        { "upright", 181, 335, 335, "119 0 97 181", true },
        { "the window's own shape", 335, 181, 335, "0 0 335 181", true },
        { "a line", 100000, 1, 335, "0 0 335 1", true },
        { "no picture", 0, 0, 335, "0 0 335 181", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowPtr area(shown(createWindow(c.containerWidth, 181, {})));
        owner.container = area.get();
        openClip();
        // Paused first: only playing fits it.
        setState(MediaPlayState::Paused, c.width, c.height);
        players.last()->raisePlayStateChange(MediaPlayState::Closed, MediaPlayState::Paused);
        pump.runPending();
        EXPECT_FALSE(IsWindowVisible(movie->window()));
        EXPECT_EQ(rectOf(movie->window()), "0 0 335 181");
        startPlaying(c.width, c.height);
        EXPECT_EQ(IsWindowVisible(movie->window()), c.shown ? TRUE : FALSE);
        EXPECT_EQ(rectOf(movie->window()), c.rect);
        // The player must go before area does, since its window is a child of area.
        movie.reset();
    }
}

TEST_F(MoviePlayerTest, EveryOpenFitsTheWindowFromItsOriginalSize)
{
    openClip();
    startPlaying(640, 480);
    ASSERT_EQ(rectOf(movie->window()), "47 0 241 181");
    // Playing again without an open leaves the window as it is.
    setState(MediaPlayState::Paused);
    // Fitted again, 320 x 90 would give "0 0 335 94"; the unchanged rectangle shows that only the
    // first play after an open fits.
    startPlaying(320, 90);
    EXPECT_EQ(rectOf(movie->window()), "47 0 241 181");
    // An open of the next clip fits it again, from 335 x 181 and not from
    // the window's fitted size.
    for (int open = 0; open < 3; ++open) {
        SCOPED_TRACE(open);
        // Starting from the fitted 241 x 181 would lose pixels to rounding: 241 * 480 / 640 gives
        // a height of 180, and the next round a width of 240. Three rounds would show that drift.
        ASSERT_TRUE(movie->open(work + "clip.avi"));
        setState(MediaPlayState::Stopped);
        startPlaying(640, 480);
        EXPECT_EQ(rectOf(movie->window()), "47 0 241 181");
    }
}

TEST_F(MoviePlayerTest, TheClipsLengthBecomesTheFirstScenesPlayTime)
{
    openClip();
    FakeMediaPlayer::State state = players.last()->state();
    // Fractions on both values show that whole seconds are cut off and not rounded: 12.7 becomes
    // 12 and 3.9 becomes 3.
    state.duration = 12.7;
    state.position = 3.9;
    players.last()->setState(state);
    players.last()->raiseReadyStateChange(MediaReadyState::Loading);
    pump.runPending();
    // The length is already set in the control, but it is taken over only once the ready state is
    // Complete.
    EXPECT_EQ(movie->duration(), 0);
    EXPECT_FLOAT_EQ(owner.album.getPlayTime(0), 0);
    players.last()->raiseReadyStateChange(MediaReadyState::Complete);
    pump.runPending();
    EXPECT_EQ(movie->duration(), 12);
    EXPECT_FLOAT_EQ(owner.album.getPlayTime(0), 12);
    EXPECT_FLOAT_EQ(owner.album.totalPlayTime(), 12);
    LONG position = 0;
    LONG duration = 0;
    ASSERT_TRUE(movie->position(&position, &duration));
    EXPECT_EQ(position, 3);
    EXPECT_EQ(duration, 12);
    players.last()->raiseBuffering(true);
    pump.runPending();
    ASSERT_TRUE(movie->position(&position, &duration));
    // While buffering, -1 takes the place of the position; the real one returns as soon as
    // buffering ends.
    EXPECT_EQ(position, -1);
    players.last()->raiseBuffering(false);
    pump.runPending();
    ASSERT_TRUE(movie->position(&position, &duration));
    EXPECT_EQ(position, 3);
}

TEST_F(MoviePlayerTest, PlayPauseStopAndSeekSteerTheControl)
{
    openClip();
    FakeMediaPlayer::State state = players.last()->state();
    // The seek rows need a known length: seek takes a fraction, so 0.5 of 20 seconds is position
    // 10.
    state.duration = 20;
    players.last()->setState(state);
    players.last()->raiseReadyStateChange(MediaReadyState::Complete);
    pump.runPending();
    // The rows run in order on one player and depend on each other. A stop while playing rewinds
    // and pauses instead of stopping, and the player remembers it: the next play sends Stop before
    // Play, and the one after that sends just Play. A seek while paused succeeds without a call.
    const struct {
        const char* name;
        LONG playState;
        std::function<bool()> step;
        Calls calls;
    } steps[] = {
        { "seek while playing", MediaPlayState::Playing, [&] { return movie->seek(0.5f); },
            { "put_CurrentPosition 10" } },
        { "seek while paused", MediaPlayState::Paused, [&] { return movie->seek(0.5f); }, {} },
        { "stop while playing", MediaPlayState::Playing, [&] { return movie->stop(); },
            { "put_CurrentPosition 0", "Pause" } },
        { "play after a stop", MediaPlayState::Paused, [&] { return movie->play(); }, { "Stop", "Play" } },
        { "play again", MediaPlayState::Paused, [&] { return movie->play(); }, { "Play" } },
        { "pause", MediaPlayState::Playing, [&] { return movie->pause(); }, { "Pause" } },
        { "stop while paused", MediaPlayState::Paused, [&] { return movie->stop(); }, { "Stop" } },
        { "play after it", MediaPlayState::Stopped, [&] { return movie->play(); }, { "Stop", "Play" } },
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        // Sets the state without raising an event, so each step has to act on what the control
        // itself reports.
        setState(s.playState);
        EXPECT_TRUE(s.step());
        EXPECT_EQ(players.takeCalls(), s.calls);
    }
    EXPECT_EQ(movie->playState(), MediaPlayState::Stopped);
}

TEST_F(MoviePlayerTest, TheVolumeIsClampedAndHeldBackWhileMuted)
{
    openClip();
    // Volumes from 0 to 1 become 1000 * log10(volume), cut towards zero: 0.5 gives -301. Silence
    // has no logarithm and is sent as -10000. Up and down move by 0.1, so up from silence gives
    // -999 and down from 0.5 is 0.4, or -397. The rows run in order, each starting from the volume
    // left by the one before.
    const struct {
        const char* name;
        std::function<bool()> step;
        Calls calls;
    } steps[] = {
        { "too loud", [&] { return movie->setVolume(1.5f); }, { "put_Volume 0" } },
        { "silent", [&] { return movie->setVolume(0); }, { "put_Volume -10000" } },
        { "up from silence", [&] { return movie->volumeUp(); }, { "put_Volume -999" } },
        { "half", [&] { return movie->setVolume(0.5f); }, { "put_Volume -301" } },
        { "down", [&] { return movie->volumeDown(); }, { "put_Volume -397" } },
        { "mute", [&] { return movie->setMute(true); }, { "put_Mute true" } },
        { "a change while muted", [&] { return movie->setVolume(0.8f); }, {} },
        { "unmute", [&] { return movie->setMute(false); }, { "put_Mute false" } },
        { "below silence", [&] { return movie->setVolume(-3); }, { "put_Volume -10000" } },
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        EXPECT_TRUE(s.step());
        EXPECT_EQ(players.takeCalls(), s.calls);
    }
}

TEST_F(MoviePlayerTest, AtTheEndOfAPlaylistEntryTheClipStopsAndTheNextIsAskedFor)
{
    // Declared before the window, so it is still there if DestroyWindow brings a last message to
    // the callback.
    std::vector<std::pair<UINT, WPARAM>> received;
    WindowPtr playerWindow(createWindow(8, 8, [&](HWND, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
        received.emplace_back(message, wParam);
        return 0;
    }));
    openClip();
    setState(MediaPlayState::Playing);
    // Without the next entry to go to, the clip repeats.
    players.last()->raiseEndOfStream(S_OK);
    pump.runPending();
    EXPECT_TRUE(players.takeCalls().empty());
    EXPECT_TRUE(received.empty());
    owner.next = playerWindow.get();
    players.last()->raiseEndOfStream(S_OK);
    ASSERT_TRUE(pump.until([&] { return !received.empty(); }));
    EXPECT_EQ(received, (std::vector<std::pair<UINT, WPARAM>> { { kPlaybackNotifyMessage, kNotifyNextEntry } }));
    // The same pair as a stop while playing: the clip is held at its start, not closed.
    EXPECT_EQ(players.takeCalls(), (Calls { "put_CurrentPosition 0", "Pause" }));
}

TEST_F(MoviePlayerTest, FailuresAreReportedAndLeaveNoHalfOpenClip)
{
    players.failing = { { "Open", E_OUTOFMEMORY } };
    movie = std::make_unique<QV_MoviePlayer>(owner, players.maker());
    EXPECT_FALSE(movie->open(work + "clip.avi"));
    EXPECT_EQ(movie->lastError(), E_OUTOFMEMORY);
    players.failing = { { "put_CurrentPosition", E_INVALIDARG } };
    movie = std::make_unique<QV_MoviePlayer>(owner, players.maker());
    ASSERT_TRUE(movie->open(work + "clip.avi"));
    setState(MediaPlayState::Playing);
    // Stopping a playing clip begins with the rewind, so the refused put_CurrentPosition makes the
    // whole stop fail.
    EXPECT_FALSE(movie->stop());
    EXPECT_EQ(movie->lastError(), E_INVALIDARG);
    // An error event of the control.
    FakeMediaPlayer::State state = players.last()->state();
    state.errorCode = MEDIA_E_BAD_FORMAT;
    players.last()->setState(state);
    players.last()->raiseError();
    ASSERT_TRUE(pump.until([&] { return movie->lastError() == MEDIA_E_BAD_FORMAT; }));
    // No control can be made: no window is left behind.
    players.refuse = true;
    movie = std::make_unique<QV_MoviePlayer>(owner, players.maker());
    EXPECT_FALSE(movie->open(work + "clip.avi"));
    EXPECT_EQ(movie->window(), nullptr);
}

// Over the real layer: clips written into the work folder.
class MoviePlaybackTest : public MoviePlayerTest {
protected:
    void openReal(const std::string& path)
    {
        movie = std::make_unique<QV_MoviePlayer>(owner, meteredPlayers(meter));
        ASSERT_TRUE(movie->open(path));
    }
    COLORREF pixelAt(int x, int y)
    {
        // The coordinates are relative to the movie window, not the container. Each GetDC needs
        // its ReleaseDC.
        HDC dc = GetDC(movie->window());
        const COLORREF colour = GetPixel(dc, x, y);
        ReleaseDC(movie->window(), dc);
        return colour;
    }

    LevelMeter meter;
};

TEST_F(MoviePlaybackTest, AClipPlaysFittedWritesItsLengthAndEndsTheEntry)
{
    writeClip(work + "clip.avi", 30, 640, 480, 0xE08020, "avenc_mpeg4 ! avimux");
    std::vector<WPARAM> received;
    WindowPtr playerWindow(createWindow(8, 8, [&](HWND, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
        if (message == kPlaybackNotifyMessage)
            received.push_back(wParam);
        return 0;
    }));
    openReal(work + "clip.avi");
    ASSERT_TRUE(pump.until([&] { return IsWindowVisible(movie->window()) != FALSE; }));
    EXPECT_EQ(rectOf(movie->window()), "47 0 241 181");
    ASSERT_TRUE(pump.until([&] { return movie->duration() == 3; }));
    EXPECT_FLOAT_EQ(owner.album.getPlayTime(0), 3);
    // (120, 90) is about the middle of the 241 x 181 window. The colour is compared loosely
    // because the clip has been through a lossy encoder.
    ASSERT_TRUE(pump.until([&] { return nearClipColour(pixelAt(120, 90), 0xE0, 0x80, 0x20); }));
    EXPECT_EQ(movie->playState(), MediaPlayState::Playing);
    // The end of the entry: the clip is held at its start and the next one asked for.
    owner.next = playerWindow.get();
    ASSERT_TRUE(pump.until([&] { return !received.empty(); }));
    EXPECT_EQ(received, (std::vector<WPARAM> { kNotifyNextEntry }));
    ASSERT_TRUE(pump.until([&] { return movie->playState() == MediaPlayState::Paused; }));
    // Neither 0 nor the -1 of buffering, so the 0 expected below must have been written.
    LONG position = -5;
    LONG duration = 0;
    ASSERT_TRUE(movie->position(&position, &duration));
    EXPECT_EQ(position, 0);
    EXPECT_EQ(duration, 3);
    // Played again from its start.
    ASSERT_TRUE(movie->play());
    ASSERT_TRUE(pump.until([&] { return movie->playState() == MediaPlayState::Playing; }));
    EXPECT_EQ(movie->lastError(), S_OK);
}

TEST_F(MoviePlaybackTest, ASoundOnlyClipIsNeverShownOrDividedBy)
{
    writeTone(work + "tone.wav", 100, "wavenc");
    openReal(work + "tone.wav");
    ASSERT_TRUE(pump.until([&] { return movie->playState() == MediaPlayState::Playing; }));
    ASSERT_TRUE(pump.until([&] { return movie->duration() == 1; }));
    // A sound has no width or height and so no ratio to fit; the window keeps its original size
    // and stays hidden.
    EXPECT_FALSE(IsWindowVisible(movie->window()));
    EXPECT_EQ(rectOf(movie->window()), "0 0 335 181");
    // The sound reaches the sink a little after the state says playing.
    EXPECT_TRUE(pump.until([&] { return meter.frames() > 0; }));
}

TEST_F(MoviePlaybackTest, AClipOutsideTheWorkFolderIsRefused)
{
    writeClip(dir.file("clip.avi"), 10, 64, 48, 0x2080E0, "avenc_mpeg4 ! avimux");
    // open itself succeeds here, as openReal asserts. The refusal arrives later through the
    // message loop, which is why it has to be waited for.
    openReal(dir.file("clip.avi"));
    ASSERT_TRUE(pump.until([&] { return movie->lastError() == MEDIA_E_REFUSED; }));
    EXPECT_FALSE(IsWindowVisible(movie->window()));
    EXPECT_FLOAT_EQ(owner.album.getPlayTime(0), 0);
}

} // namespace
