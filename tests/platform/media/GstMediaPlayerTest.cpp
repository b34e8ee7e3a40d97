// The control over real GStreamer pipelines, on media that the tests write
// with GStreamer: opening, playing to the end, looping, pausing, stopping,
// seeking, the volume and mute measured on the fake sink's samples, and the
// error event for what cannot be played.

#include "platform/base/Clock.h"
#include "platform/base/Files.h"
#include "platform/media/GstMediaPlayer.h"
#include "tests/platform/media/MediaFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using GstMediaPlayerTest = MediaTest;

// The frames a play of the whole tone delivers, allowing for an encoder's
// padding and a decoder's priming.
void expectWholeTone(std::size_t frames, int centiseconds)
{
    // The tolerance is 5 % to either side: for a tone of 100 centiseconds it forgives about 0.05 s
    // of sound, so a tenth of a second cut off, or a second play, still fails.
    const double expected = static_cast<double>(toneFrames(centiseconds));
    EXPECT_NEAR(static_cast<double>(frames), expected, expected * 0.05);
}

// Runs the whole life of a control once per format: write the tone, create, open, play to the end,
// destroy. The sink and the meter belong to the fixture and live through all rounds, so each round
// has to separate its own events and frames from those of the round before.
TEST_F(GstMediaPlayerTest, PlaysEachFormatToItsEnd)
{
    struct Case {
        const char* name;
        const char* file;
        const char* encoder;
    } cases[] = {
        { "wav", "tone.wav", "wavenc" },
        { "ogg", "tone.ogg", "vorbisenc ! oggmux" },
        { "mp3", "tone.mp3", "lamemp3enc" },
        { "wma", "tone.mka", "avenc_wmav2 ! matroskamux" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = media.file(c.file);
        writeTone(path, 100, c.encoder);
        makePlayer();
        // waitFor counts whatever is still in the list, so without this the "PlayStateChange 2 0"
        // of the round before would satisfy the wait below at once.
        sink.events.clear();
        ASSERT_EQ(player->put_PlayCount(1), S_OK);
        // The meter is never reset between rounds; only the difference to this count belongs to
        // the present format.
        const std::size_t framesBefore = meter.frames();
        ASSERT_EQ(player->Open(path), S_OK);
        // Nothing is raised inside the call.
        EXPECT_TRUE(sink.events.empty());
        // Events reach the sink only while the queue is drained, and that happens in here.
        ASSERT_TRUE(waitFor("PlayStateChange 2 0"));
        // The two numbers are the old and the new state. The list is compared whole, so an extra,
        // missing or reordered event fails. The play state leaves 6 only after the open state has
        // reached 6 and the ready state 4, and the end of the stream comes before the change to
        // stopped.
        const std::vector<std::string> expected = { "OpenStateChange 0 5", "ReadyStateChange 1", "OpenStateChange 5 6",
            "ReadyStateChange 4", "PlayStateChange 6 2", "EndOfStream 0", "PlayStateChange 2 0" };
        EXPECT_EQ(sink.events, expected);
        EXPECT_NEAR(duration(), 1.0, 0.1);
        expectWholeTone(meter.frames() - framesBefore, 100);
        // The end rewinds.
        EXPECT_EQ(position(), 0.0);
        EXPECT_EQ(openState(), MediaOpenState::Open);
        // makePlayer creates the new control before the pointer lets go of the old one. Ending it
        // here keeps two controls from sharing the sink and the meter.
        player.reset();
    }
}

TEST_F(GstMediaPlayerTest, WithoutAnAudioDeviceTheSoundGoesToTheFakeSink)
{
    // No sound server and no sound configuration: no device opens.
    ScopedEnv noPulse { "PULSE_SERVER", "unix:/nonexistent/pulse" };
    ScopedEnv noPipeWire { "PIPEWIRE_REMOTE", "/nonexistent/pipewire" };
    ScopedEnv noJack { "JACK_NO_START_SERVER", "1" };
    // Names a file that the test does not write. All four variables have to be in place before
    // makePlayer and Open, so that the control meets this environment when it opens its sound.
    ScopedEnv noAlsa { "ALSA_CONFIG_PATH", media.file("no-alsa.conf") };
    const std::string path = media.file("tone.wav");
    writeTone(path, 50, "wavenc");
    // With fakeAudio false the control is not told to use the metered sink. The frames counted at
    // the end therefore show that it got there by itself, and the missing Error event that it did
    // so quietly.
    makePlayer({}, nullptr, false);
    ASSERT_EQ(player->Open(path), S_OK);
    ASSERT_TRUE(waitFor("PlayStateChange 2 0"));
    EXPECT_EQ(sink.count("Error"), 0u);
    expectWholeTone(meter.frames(), 50);
}

TEST_F(GstMediaPlayerTest, PlayCountZeroLoopsWithAnEndEventEachTime)
{
    const std::string path = media.file("short.wav");
    writeTone(path, 30, "wavenc");
    makePlayer();
    // Set before Open, so that the first end of the 0.3 s tone already finds the endless count.
    ASSERT_EQ(player->put_PlayCount(0), S_OK);
    ASSERT_EQ(player->Open(path), S_OK);
    // Three ends, not one, so that both the first restart and a later one have been seen.
    ASSERT_TRUE(waitFor("EndOfStream 0", 3));
    EXPECT_EQ(playState(), MediaPlayState::Playing);
    // Playing throughout: no state change between the loops.
    EXPECT_EQ(sink.count("PlayStateChange 6 2"), 1u);
    // Looks at everything from the first end on. rfind with position 0 can match only at the start
    // of the string, so npos means that the event is not a play state change.
    for (const std::string& e : sink.since("EndOfStream"))
        EXPECT_EQ(e.rfind("PlayStateChange", 0), std::string::npos) << e;
    // Three plays of the tone, at least, reached the sink.
    EXPECT_GE(meter.frames(), toneFrames(30) * 3 - toneFrames(30) / 10);
    // With a play count of 0 the media never stops by itself; the change to stopped waited for
    // below can come only from this call.
    ASSERT_EQ(player->Stop(), S_OK);
    ASSERT_TRUE(waitFor("PlayStateChange 2 0"));
    EXPECT_EQ(position(), 0.0);
}

TEST_F(GstMediaPlayerTest, PlayCountOfTwoPlaysTwiceThenStops)
{
    const std::string path = media.file("short.wav");
    writeTone(path, 30, "wavenc");
    makePlayer();
    ASSERT_EQ(player->put_PlayCount(2), S_OK);
    ASSERT_EQ(player->Open(path), S_OK);
    ASSERT_TRUE(waitFor("PlayStateChange 2 0"));
    // Each play raises its own end event, and the change to stopped follows the last one, so both
    // are recorded by the time the wait returns.
    EXPECT_EQ(sink.count("EndOfStream 0"), 2u);
    // Two plays of 30 centiseconds make 60. The 5 % allowed is about 0.03 s, far less than one
    // play, so one play or three would fail.
    expectWholeTone(meter.frames(), 60);
}

// Checks the pause from two sides, the position the control reports and the samples that reach the
// sink, since either could stand still while the other runs on.
TEST_F(GstMediaPlayerTest, PauseHoldsThePositionAndPlayResumesThere)
{
    const std::string path = media.file("tone.wav");
    writeTone(path, 150, "wavenc");
    makePlayer();
    ASSERT_EQ(player->Open(path), S_OK);
    // Lets playback get well away from the start, so that a pause which wrongly rewound could not
    // pass for one that held.
    ASSERT_TRUE(pumpUntil([&] { return position() > 0.3; }));
    ASSERT_EQ(player->Pause(), S_OK);
    ASSERT_TRUE(waitFor("PlayStateChange 2 1"));
    // Read only after the paused event has arrived; until then the pipeline may still be moving
    // and the value would not be the one that has to hold.
    const double held = position();
    const std::size_t framesHeld = meter.frames();
    EXPECT_GT(held, 0.3);
    // The tone lasts 1.5 s, so a position below that shows that the pause came before the end.
    EXPECT_LT(held, 1.5);
    // Time passes; the paused media does not move.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_NEAR(position(), held, 0.001);
    // Allows 0.05 s of sound that was still on its way when the event came. Playing on through the
    // 0.3 s sleep would bring about six times as much.
    EXPECT_LE(meter.frames() - framesHeld, toneFrames(5));
    ASSERT_EQ(player->Play(), S_OK);
    ASSERT_TRUE(waitFor("PlayStateChange 1 2"));
    ASSERT_TRUE(waitFor("PlayStateChange 2 0"));
    // Resumed where it stood: the tone reached the sink once, whole.
    expectWholeTone(meter.frames(), 150);
}

TEST_F(GstMediaPlayerTest, StopRewindsToTheStart)
{
    const std::string path = media.file("tone.wav");
    writeTone(path, 100, "wavenc");
    makePlayer();
    ASSERT_EQ(player->Open(path), S_OK);
    ASSERT_TRUE(pumpUntil([&] { return position() > 0.3; }));
    ASSERT_EQ(player->Stop(), S_OK);
    // Nothing has been drained since Stop, so the position has to read 0 from the call itself,
    // before the event tells of the stop. It is read again after the event, when a late position
    // from the pipeline could have overwritten it.
    EXPECT_EQ(position(), 0.0);
    ASSERT_TRUE(waitFor("PlayStateChange 2 0"));
    EXPECT_EQ(playState(), MediaPlayState::Stopped);
    EXPECT_EQ(position(), 0.0);
    // Taken after the stopped event, so that the frames of the play that was cut short stay out of
    // the sum for the second play.
    const std::size_t framesAtStop = meter.frames();
    ASSERT_EQ(player->Play(), S_OK);
    ASSERT_TRUE(waitFor("PlayStateChange 0 2"));
    // The list is not cleared in this test and still holds the "PlayStateChange 2 0" of the Stop
    // above, so the end of the second play is the second such event. Waiting for one would return
    // at once.
    ASSERT_TRUE(waitFor("PlayStateChange 2 0", 2));
    // From the start again: the whole tone once more.
    expectWholeTone(meter.frames() - framesAtStop, 100);
}

// Seeks while the media is open but stopped, then plays from the last position, so the frames that
// arrive tell where the pipeline really stood.
TEST_F(GstMediaPlayerTest, SeekMovesThePositionAndIsClampedToTheMedia)
{
    const std::string path = media.file("tone.wav");
    writeTone(path, 200, "wavenc");
    makePlayer();
    // Without the automatic start an open ends in stopped, 6 to 0, instead of playing, 6 to 2. No
    // sound may reach the sink, which lets the last check count frames from zero.
    ASSERT_EQ(player->put_AutoStart(false), S_OK);
    ASSERT_EQ(player->Open(path), S_OK);
    ASSERT_TRUE(waitFor("PlayStateChange 6 0"));
    EXPECT_EQ(meter.frames(), 0u);
    // The tone is 2 s long: -3.0 lands on 0.0 and 99.0 on 2.0, the end. The case after that goes
    // back to 0.75, so a seek to the very end must not leave the control stuck there.
    struct Case {
        double to;
        double expected;
    } cases[] = { { 1.5, 1.5 }, { -3.0, 0.0 }, { 99.0, 2.0 }, { 0.75, 0.75 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        ASSERT_EQ(player->put_CurrentPosition(c.to), S_OK);
        // Read before anything is drained, so the control has to answer with the clamped target
        // while the seek may still be under way.
        EXPECT_NEAR(position(), c.expected, 0.01);
        // Once the seek settled, the pipeline itself is there.
        ASSERT_TRUE(pumpUntil([&] { return std::abs(position() - c.expected) < 0.02; }));
    }
    // A NaN compares false with both bounds, so clamping would let it through; it has to be
    // refused as an argument.
    EXPECT_EQ(player->put_CurrentPosition(std::nan("")), E_INVALIDARG);
    // Leaves 2.0 - 1.5 = 0.5 s to play, which is the toneFrames(50) expected below.
    ASSERT_EQ(player->put_CurrentPosition(1.5), S_OK);
    ASSERT_EQ(player->Play(), S_OK);
    ASSERT_TRUE(waitFor("PlayStateChange 2 0"));
    // The half second after the seek reached the sink, not the whole tone.
    const double expected = static_cast<double>(toneFrames(50));
    EXPECT_NEAR(static_cast<double>(meter.frames()), expected, expected * 0.1);
}

TEST_F(GstMediaPlayerTest, VolumeAndMuteReachTheSamples)
{
    const std::string path = media.file("tone.wav");
    writeTone(path, 100, "wavenc");
    makePlayer();
    // The tone lasts 1 s but the level is measured many times over, so it has to loop for as long
    // as the test runs.
    ASSERT_EQ(player->put_PlayCount(0), S_OK);
    ASSERT_EQ(player->Open(path), S_OK);
    ASSERT_TRUE(waitFor("PlayStateChange 6 2"));
    const float full = static_cast<float>(kToneAmplitude);
    // Sets the reference: at the volume a new control starts with, the peaks are those of the
    // written tone. The levels below are fractions of this.
    ASSERT_TRUE(waitForLevel(full, 0.02f));

    // Volumes are hundredths of a decibel and the peak factor is 10^(dB / 20): -600 is -6 dB and
    // gives 0.501, -2000 is -20 dB and gives 0.1. The two cases beyond the ends of the range have
    // to sound like the ends themselves.
    struct Case {
        const char* name;
        LONG volume;
        float peak;
    } cases[] = {
        { "-6 dB", -600, full * 0.501f },
        { "-20 dB", -2000, full * 0.1f },
        { "silent", kMediaVolumeSilent, 0.0f },
        { "below silent", -20000, 0.0f },
        { "full", kMediaVolumeFull, full },
        { "above full", 500, full },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set from another thread, as a fade's worker does.
        std::thread worker([&] { EXPECT_EQ(player->put_Volume(c.volume), S_OK); });
        // Joined before the level is checked, so the new volume has been set by then and the
        // loop's case outlives the thread that refers to it.
        worker.join();
        EXPECT_TRUE(waitForLevel(c.peak, 0.01f));
        LONG volume = 1;
        ASSERT_EQ(player->get_Volume(&volume), S_OK);
        // The getter gives the clamped value, not the one passed in: -20000 reads back as
        // kMediaVolumeSilent and 500 as kMediaVolumeFull.
        EXPECT_EQ(volume, std::clamp(c.volume, kMediaVolumeSilent, kMediaVolumeFull));
    }

    ASSERT_EQ(player->put_Volume(-600), S_OK);
    ASSERT_TRUE(waitForLevel(full * 0.501f, 0.01f));
    ASSERT_EQ(player->put_Mute(true), S_OK);
    // The tolerance is zero: muted means samples of exactly 0, not merely quiet ones.
    EXPECT_TRUE(waitForLevel(0.0f, 0.0f));
    LONG volume = 0;
    ASSERT_EQ(player->get_Volume(&volume), S_OK);
    // Mute and volume are kept apart, so muting must not show up as a changed volume.
    EXPECT_EQ(volume, -600);
    // A volume set while muted waits for the unmute.
    ASSERT_EQ(player->put_Volume(-2000), S_OK);
    EXPECT_TRUE(waitForLevel(0.0f, 0.0f));
    ASSERT_EQ(player->put_Mute(false), S_OK);
    // The unmute brings the -2000 set meanwhile, a tenth of the full peak, and not the -600 from
    // before the mute.
    EXPECT_TRUE(waitForLevel(full * 0.1f, 0.01f));
}

TEST_F(GstMediaPlayerTest, WhatCannotBePlayedGivesTheErrorEvent)
{
    // Named like a WAV file but filled with one repeated byte, so there is no header for a demuxer
    // to recognise.
    writeBytes(media.file("noise.wav"), std::string(4096, '\x5A'));
    writeBytes(media.file("empty.wav"), std::string());
    std::filesystem::create_directory(media.file("folder.wav"));
    const std::string good = media.file("tone.wav");
    writeTone(good, 30, "wavenc");
    TempDir elsewhere;
    const std::string outside = elsewhere.file("outside.wav");
    // A copy of a tone that plays, so a refusal can only come from where the file lies. The link
    // made next is inside the allowed folder but leads to this copy.
    std::filesystem::copy_file(good, outside);
    std::filesystem::create_symlink(outside, media.file("link.wav"));

    // The code tells a name that is refused, a file that is not there and content that is no media
    // apart. The file URL points at the good tone inside the allowed folder, so it is the form of
    // the name that gets it refused.
    struct Case {
        const char* name;
        std::string source;
        LONG code;
    } cases[] = {
        { "not media", media.file("noise.wav"), MEDIA_E_BAD_FORMAT },
        { "empty file", media.file("empty.wav"), MEDIA_E_BAD_FORMAT },
        { "missing file", media.file("missing.wav"), MEDIA_E_NOT_FOUND },
        { "folder", media.file("folder.wav"), MEDIA_E_REFUSED },
        { "file URL", "file://" + good, MEDIA_E_REFUSED },
        { "other scheme", "https://127.0.0.1/tone.wav", MEDIA_E_REFUSED },
        { "outside the allowed folders", outside, MEDIA_E_REFUSED },
        { "link out of the allowed folders", media.file("link.wav"), MEDIA_E_REFUSED },
        { "empty name", "", MEDIA_E_REFUSED },
    };
    // One control serves all the cases, so each failure has to leave it able to take the next
    // Open.
    makePlayer({ media.path() });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink.events.clear();
        // Open answers S_OK even for a name that will be refused; the failure comes only through
        // the queued Error event and the two error getters.
        ASSERT_EQ(player->Open(c.source), S_OK);
        ASSERT_TRUE(waitFor("Error"));
        LONG code = 0;
        std::string description;
        ASSERT_EQ(player->get_ErrorCode(&code), S_OK);
        ASSERT_EQ(player->get_ErrorDescription(&description), S_OK);
        EXPECT_EQ(code, c.code);
        EXPECT_FALSE(description.empty());
        EXPECT_EQ(openState(), MediaOpenState::Closed);
        EXPECT_EQ(playState(), MediaPlayState::Closed);
        EXPECT_EQ(sink.count("Error"), 1u);
    }
    // The control plays again, and a new open clears the error.
    sink.events.clear();
    ASSERT_EQ(player->Open(good), S_OK);
    ASSERT_TRUE(waitFor("PlayStateChange 2 0"));
    // Starts at something other than S_OK, so the check below fails if the getter writes nothing.
    LONG code = 1;
    ASSERT_EQ(player->get_ErrorCode(&code), S_OK);
    EXPECT_EQ(code, S_OK);
}

// Writes each tone under a plain name and renames it afterwards, so only the control, not the
// writer of the tone, has to cope with the odd name.
TEST_F(GstMediaPlayerTest, NamesThatAreNoUriPlayAsFileNames)
{
    // Blanks, '#', '%', '?' and Korean (CP949 in the program, UTF-8 on disk).
    const std::string names[] = { "a b#1 100%?.wav", "배경음악.wav", "%41.wav" };
    makePlayer();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string ascii = media.file("plain.wav");
        writeTone(ascii, 20, "wavenc");
        const std::string path = media.path() + "/" + name;
        // The file on disk gets the converted name while Open is given the unconverted one, so the
        // control has to do the same conversion to find it.
        std::filesystem::rename(ascii, std::filesystem::path(systemPath(path)));
        sink.events.clear();
        // "%41.wav" has to be taken literally. Read as a URI escape it would become "A.wav", which
        // does not exist.
        ASSERT_EQ(player->Open(path), S_OK);
        ASSERT_TRUE(waitFor("PlayStateChange 2 0"));
        EXPECT_EQ(sink.count("Error"), 0u);
        EXPECT_NEAR(duration(), 0.2, 0.05);
    }
}

TEST_F(GstMediaPlayerTest, ALongPathIsNotCut)
{
    std::string folder = media.path();
    // Each round adds 101 characters, so the folder ends up between 1500 and 1600 long. The length
    // is spread over names of 100 characters because file systems commonly limit a single name to
    // 255 bytes.
    while (folder.size() < 1500)
        folder += "/" + std::string(100, 'd');
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/tone.wav";
    writeTone(path, 20, "wavenc");
    makePlayer();
    ASSERT_EQ(player->Open(path), S_OK);
    ASSERT_TRUE(waitFor("PlayStateChange 2 0"));
    EXPECT_EQ(sink.count("Error"), 0u);
}

TEST_F(GstMediaPlayerTest, OpeningAnotherFileReplacesThePlayingOne)
{
    const std::string first = media.file("long.wav");
    const std::string second = media.file("short.wav");
    writeTone(first, 500, "wavenc");
    writeTone(second, 40, "wavenc");
    makePlayer();
    ASSERT_EQ(player->Open(first), S_OK);
    ASSERT_TRUE(waitFor("PlayStateChange 6 2"));
    // Drops the events of the first open, so that the list compared below starts with what the
    // second Open causes.
    sink.events.clear();
    ASSERT_EQ(player->Open(second), S_OK);
    ASSERT_TRUE(waitFor("PlayStateChange 2 0"));
    // The playing file is closed first, 2 to 6, and the open state goes from 6 straight to 5
    // without passing 0. There is one EndOfStream only, that of the second file: being replaced
    // does not count as an end.
    const std::vector<std::string> expected = { "PlayStateChange 2 6", "OpenStateChange 6 5", "ReadyStateChange 1",
        "OpenStateChange 5 6", "ReadyStateChange 4", "PlayStateChange 6 2", "EndOfStream 0", "PlayStateChange 2 0" };
    EXPECT_EQ(sink.events, expected);
    EXPECT_NEAR(duration(), 0.4, 0.05);
}

TEST_F(GstMediaPlayerTest, CallsWithNothingOpenDoNothing)
{
    // A setup with none of its fields filled in gives no control at all.
    EXPECT_EQ(createMediaPlayer(MediaPlayerSetup {}), nullptr);
    makePlayer();
    EXPECT_EQ(player->Play(), S_OK);
    EXPECT_EQ(player->Pause(), S_OK);
    EXPECT_EQ(player->Stop(), S_OK);
    EXPECT_EQ(player->put_CurrentPosition(3.0), S_OK);
    EXPECT_EQ(player->put_PlayCount(-1), E_INVALIDARG);
    EXPECT_EQ(player->get_PlayState(nullptr), E_POINTER);
    EXPECT_EQ(playState(), MediaPlayState::Closed);
    EXPECT_EQ(openState(), MediaOpenState::Closed);
    // The seek to 3.0 above was accepted but must leave no trace.
    EXPECT_EQ(position(), 0.0);
    EXPECT_EQ(duration(), 0.0);
    // Give the commands their turn on the control's thread: still no event.
    const std::string path = media.file("tone.wav");
    writeTone(path, 20, "wavenc");
    ASSERT_EQ(player->Open(path), S_OK);
    ASSERT_TRUE(waitFor("OpenStateChange 0 5"));
    // The list was never cleared, so an event raised by any of the earlier calls would stand in
    // front of this one.
    EXPECT_EQ(sink.events.front(), "OpenStateChange 0 5");
}

TEST_F(GstMediaPlayerTest, EventsStillQueuedWhenTheControlGoesAreDropped)
{
    const std::string path = media.file("tone.wav");
    writeTone(path, 100, "wavenc");
    makePlayer();
    ASSERT_EQ(player->Open(path), S_OK);
    // Waits without draining, so that the events stay queued.
    const DWORD start = GetTickCount();
    // The unsigned difference stays right even when the tick count wraps round to 0 during the
    // wait.
    while (queue.pendingCount() < 3 && GetTickCount() - start < kHangGuardMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GE(queue.pendingCount(), 3u);
    // TearDown destroys the control with them queued and checks that none arrives.
}

} // namespace
