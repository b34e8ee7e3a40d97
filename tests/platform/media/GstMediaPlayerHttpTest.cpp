// Network sources served by a loopback server: buffering reported while the
// data arrives, a stalled server ending in the error event after the
// time-out of the settings, and a control closed while its source is blocked.

#include "platform/base/Files.h"
#include "platform/media/GstMediaPlayer.h"
#include "tests/platform/media/MediaFixture.h"
#include "tests/support/HttpTestServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <string>
#include <vector>

namespace {

// Adds a loopback HTTP server to the media fixture. The tests make a short tone, register it under
// a path, open its address in the player and follow the events in the sink.
class GstMediaPlayerHttpTest : public MediaTest {
protected:
    HttpTestServer server;

    // Writes the tone to a file and reads it back as a string for the server to send. The length
    // is in hundredths of a second, so toneBody(100) is one second.
    std::string toneBody(int centiseconds)
    {
        const std::string path = media.file("body.wav");
        writeTone(path, centiseconds, "wavenc");
        const FileBytes file = readWholeFileUtf8(path, 16u << 20);
        EXPECT_TRUE(file.ok());
        return std::string(file.bytes.begin(), file.bytes.end());
    }

    // Gives the position of the first such event, or the number of events when there is none, so a
    // missing event sorts behind all those present.
    std::size_t indexOf(const std::string& event) const
    {
        return static_cast<std::size_t>(std::find(sink.events.begin(), sink.events.end(), event) - sink.events.begin());
    }
};

TEST_F(GstMediaPlayerHttpTest, PlaysAUrlAndReportsItsBuffering)
{
    HttpReply reply;
    reply.headers.push_back("Content-Type: audio/x-wav");
    reply.body = toneBody(100);
    // Small pieces with a pause between them keep data arriving during playback, which gives the
    // player something to report as buffering.
    reply.pieceBytes = 8192;
    reply.pieceDelayMs = 30;
    server.route("/music/tone.wav", reply);
    makePlayer();
    ASSERT_EQ(player->put_PlayCount(1), S_OK);
    ASSERT_EQ(player->Open(server.url("/music/tone.wav")), S_OK);
    ASSERT_TRUE(waitFor("PlayStateChange 2 0"));
    EXPECT_EQ(sink.count("Error"), 0u);
    ASSERT_GE(sink.count("Buffering true"), 1u);
    // Each start of buffering must be matched by an end.
    EXPECT_EQ(sink.count("Buffering true"), sink.count("Buffering false"));
    EXPECT_LT(indexOf("Buffering true"), indexOf("Buffering false"));
    EXPECT_EQ(sink.count("ReadyStateChange 3"), 1u);
    EXPECT_EQ(sink.count("EndOfStream 0"), 1u);
    const double expected = static_cast<double>(toneFrames(100));
    // The frame count shows that the tone really played once: a second run would double it, and
    // the 5 percent leaves room at the edges.
    EXPECT_NEAR(static_cast<double>(meter.frames()), expected, expected * 0.05);
    EXPECT_EQ(server.requests().front().path, "/music/tone.wav");
}

TEST_F(GstMediaPlayerHttpTest, AUrlLoopsWithPlayCountZero)
{
    HttpReply reply;
    reply.body = toneBody(30);
    server.route("/loop.wav", reply);
    makePlayer();
    ASSERT_EQ(player->put_PlayCount(0), S_OK);
    ASSERT_EQ(player->Open(server.url("/loop.wav")), S_OK);
    // Waits for the third end, so the media has been fetched and played at least three times.
    ASSERT_TRUE(waitFor("EndOfStream 0", 3)) << testing::PrintToString(sink.events);
    EXPECT_EQ(sink.count("Error"), 0u);
    // Each loop asks for the media again and may wait for it (state 3).
    ASSERT_TRUE(pumpUntil([&] { return playState() == MediaPlayState::Playing; }));
    // Three runs less a tenth of one: at least 2.9 times the frames of the tone must have been
    // played.
    EXPECT_GE(meter.frames(), toneFrames(30) * 3 - toneFrames(30) / 10);
    // Rewinding too asks for the start again: the server serves no ranges.
    ASSERT_EQ(player->Stop(), S_OK);
    ASSERT_TRUE(pumpUntil([&] { return playState() == MediaPlayState::Stopped; }));
    EXPECT_EQ(position(), 0.0);
    // The ends so far are counted after the stop has taken effect, so the next one can only come
    // from the new Play.
    const std::size_t ends = sink.count("EndOfStream 0");
    ASSERT_EQ(player->Play(), S_OK);
    ASSERT_TRUE(waitFor("EndOfStream 0", ends + 1));
    EXPECT_EQ(sink.count("Error"), 0u);
}

TEST_F(GstMediaPlayerHttpTest, CallsWhileTheSourceOpensSayHowItStarts)
{
    // The server holds its answer back, so that the calls surely come first.
    HttpReply reply;
    reply.body = toneBody(50);
    reply.stallBeforeHeaders = true;
    reply.stallMs = 1000;
    server.route("/slow.wav", reply);
    // A null call means that nothing follows Open and put_AutoStart alone decides. The other rows
    // make the call go against that setting: Play without auto start, Pause and Stop with it.
    struct Case {
        const char* name;
        bool autoStart;
        HRESULT (IMediaPlayer::*call)();
        LONG state;
    } cases[] = {
        { "auto start", true, nullptr, MediaPlayState::Playing },
        { "no auto start", false, nullptr, MediaPlayState::Stopped },
        { "play", false, &IMediaPlayer::Play, MediaPlayState::Playing },
        { "pause", true, &IMediaPlayer::Pause, MediaPlayState::Paused },
        { "stop", true, &IMediaPlayer::Stop, MediaPlayState::Stopped },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makePlayer();
        // The sink is shared by all cases, and an earlier case's events would be mistaken for this
        // one's.
        sink.events.clear();
        ASSERT_EQ(player->put_AutoStart(c.autoStart), S_OK);
        ASSERT_EQ(player->Open(server.url("/slow.wav")), S_OK);
        if (c.call) {
            ASSERT_EQ((player.get()->*c.call)(), S_OK);
        }
        // The first change must lead straight from 6 to the final state. Pausing an auto-starting
        // player, for instance, must not show Playing on the way.
        const std::string first = "PlayStateChange 6 " + std::to_string(c.state);
        ASSERT_TRUE(pumpUntil([&] { return !sink.since("PlayStateChange").empty(); }));
        EXPECT_EQ(sink.since("PlayStateChange").front(), first);
        player.reset();
    }
}

TEST_F(GstMediaPlayerHttpTest, AMissingAddressGivesTheErrorEvent)
{
    makePlayer();
    // No route was registered for this path, so the server has nothing to serve there.
    ASSERT_EQ(player->Open(server.url("/missing.wav")), S_OK);
    ASSERT_TRUE(waitFor("Error"));
    LONG code = 0;
    ASSERT_EQ(player->get_ErrorCode(&code), S_OK);
    EXPECT_EQ(code, MEDIA_E_NOT_FOUND);
    EXPECT_EQ(openState(), MediaOpenState::Closed);
}

struct StallCase {
    const char* name;
    bool beforeHeaders;
};

const StallCase kStalls[] = { { "before the headers", true }, { "in the body", false } };

// Stalls either before the answer begins or after 4096 bytes of the body, so that both waiting for
// headers and reading data are covered. The body must be longer than that for the second kind to
// stall.
HttpReply stallingReply(const std::string& body, bool beforeHeaders)
{
    HttpReply reply;
    reply.body = body;
    reply.stallBeforeHeaders = beforeHeaders;
    if (!beforeHeaders)
        reply.stallAfter = 4096;
    // Far longer than any wait here; it ends early when the client goes.
    reply.stallMs = 120000;
    return reply;
}

TEST_F(GstMediaPlayerHttpTest, AStalledServerEndsInTheErrorEventAfterTheTimeOut)
{
    // Written before the first player is made, so the setting is in place however early it is
    // read.
    writeSettings("NetTimeoutSeconds=1\n");
    const std::string body = toneBody(100);
    for (const StallCase& c : kStalls) {
        SCOPED_TRACE(c.name);
        server.route("/stall.wav", stallingReply(body, c.beforeHeaders));
        makePlayer();
        // Without this, the error of the first case would satisfy the wait of the second at once.
        sink.events.clear();
        ASSERT_EQ(player->Open(server.url("/stall.wav")), S_OK);
        // Well past the 1 s of the settings, and short of the source's own 15 s,
        // so that only the setting ends the stall in time.
        ASSERT_TRUE(pumpUntil([&] { return sink.count("Error") > 0; }, 12000));
        LONG code = 0;
        std::string description;
        ASSERT_EQ(player->get_ErrorCode(&code), S_OK);
        ASSERT_EQ(player->get_ErrorDescription(&description), S_OK);
        EXPECT_EQ(code, MEDIA_E_READ_FAULT) << description;
        EXPECT_FALSE(description.empty());
        EXPECT_EQ(openState(), MediaOpenState::Closed);
        // The player goes before the next case replaces the route it was reading from.
        player.reset();
    }
}

TEST_F(GstMediaPlayerHttpTest, ClosingWhileTheSourceIsBlockedReturnsPromptly)
{
    // The default time-out (30 s) is far from over when the control goes.
    const std::string body = toneBody(100);
    for (const StallCase& c : kStalls) {
        SCOPED_TRACE(c.name);
        server.route("/stall.wav", stallingReply(body, c.beforeHeaders));
        makePlayer();
        ASSERT_EQ(player->Open(server.url("/stall.wav")), S_OK);
        // Closing earlier could find the source not yet blocked, and the test would then prove
        // nothing.
        server.waitForStall();
        // Closing runs on its own thread so that the wait for it can have a limit. If the limit
        // passes, the failure is recorded, but get() still waits for the close to finish before
        // the next case reuses player.
        auto closing = std::async(std::launch::async, [&] { player.reset(); });
        EXPECT_EQ(closing.wait_for(std::chrono::milliseconds(kHangGuardMs)), std::future_status::ready);
        closing.get();
    }
}

} // namespace
