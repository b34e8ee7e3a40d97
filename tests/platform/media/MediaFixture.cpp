/*
 * Records a control's events as text and gives the tests ways to wait for them. The control posts
 * to the queue, the fixture drains that queue on the test thread, and the sink turns each callback
 * into a string that the tests count or compare. All waiting goes through pumpUntil, which raises
 * the sink's draining flag around each drain so that an event arriving any other way is noticed.
 * TearDown makes the final check once the control is gone.
 */
#include "tests/platform/media/MediaFixture.h"

#include "platform/base/Clock.h"

#include <algorithm>
#include <cmath>

void RecordingSink::note(std::string event)
{
    // The flag is only ever set, never cleared, so a single stray event anywhere in a test is
    // still there for TearDown to report.
    if (!draining || std::this_thread::get_id() != m_owner)
        strayEvent = true;
    // Recorded before the handler runs, so a handler that looks at the list finds its own event in
    // it.
    events.push_back(event);
    if (onEvent)
        onEvent(event);
}

void RecordingSink::OpenStateChange(LONG oldState, LONG newState)
{
    note("OpenStateChange " + std::to_string(oldState) + " " + std::to_string(newState));
}

void RecordingSink::PlayStateChange(LONG oldState, LONG newState)
{
    note("PlayStateChange " + std::to_string(oldState) + " " + std::to_string(newState));
}

void RecordingSink::ReadyStateChange(LONG readyState)
{
    note("ReadyStateChange " + std::to_string(readyState));
}

void RecordingSink::Buffering(bool start)
{
    note(std::string("Buffering ") + (start ? "true" : "false"));
}

void RecordingSink::Error()
{
    note("Error");
}

void RecordingSink::EndOfStream(LONG result)
{
    note("EndOfStream " + std::to_string(result));
}

// Compares whole strings: "EndOfStream 0" does not count an end with another result.
std::size_t RecordingSink::count(const std::string& event) const
{
    return static_cast<std::size_t>(std::count(events.begin(), events.end(), event));
}

std::vector<std::string> RecordingSink::since(const std::string& prefix) const
{
    auto first = std::find_if(events.begin(), events.end(),
        [&](const std::string& e) { return e.compare(0, prefix.size(), prefix) == 0; });
    return std::vector<std::string>(first, events.end());
}

void MediaTest::TearDown()
{
    // Has to come before the queue is run, as the point is what happens to events whose control no
    // longer exists.
    player.reset();
    // Events still queued for the control are dropped, not delivered.
    const std::size_t before = sink.events.size();
    sink.draining = true;
    queue.runPending();
    sink.draining = false;
    EXPECT_EQ(sink.events.size(), before);
    EXPECT_FALSE(sink.strayEvent);
}

// The setup holds plain pointers to the fixture's queue, sink and meter, which therefore have to
// outlive the control. TearDown ends it while they still exist.
void MediaTest::makePlayer(std::vector<std::string> allowedFolders, HWND window, bool fakeAudio)
{
    MediaPlayerSetup setup;
    setup.poster = &queue;
    setup.sink = &sink;
    setup.videoWindow = window;
    setup.allowedFolders = std::move(allowedFolders);
    setup.fakeAudio = fakeAudio;
    setup.audioObserver = &meter;
    player = createMediaPlayer(setup);
    ASSERT_TRUE(player);
}

bool MediaTest::pumpUntil(const std::function<bool()>& done, unsigned guardMs)
{
    const DWORD start = GetTickCount();
    for (;;) {
        // Tested before the first drain and again before each look at the clock, so a condition
        // that already holds succeeds without running any event.
        if (done())
            return true;
        if (GetTickCount() - start > guardMs)
            return false;
        // Short waits: some conditions (levels, pixels) come without an event.
        sink.draining = true;
        queue.waitAndRun(20);
        sink.draining = false;
    }
}

// Counts from the last time the list was cleared, not from this call, so an event that is already
// recorded ends the wait at once.
bool MediaTest::waitFor(const std::string& event, std::size_t count)
{
    return pumpUntil([&] { return sink.count(event) >= count; });
}

bool MediaTest::waitForLevel(float peak, float tolerance, std::size_t count)
{
    // Windows measured up to now may still carry the old level; the meter is asked only about
    // those from this index on.
    const std::size_t first = meter.windows();
    return pumpUntil([&] { return meter.peaksNear(first, peak, tolerance, count); });
}

LONG MediaTest::playState()
{
    return read(&IMediaPlayer::get_PlayState);
}

LONG MediaTest::openState()
{
    return read(&IMediaPlayer::get_OpenState);
}

double MediaTest::position()
{
    return read(&IMediaPlayer::get_CurrentPosition);
}

double MediaTest::duration()
{
    return read(&IMediaPlayer::get_Duration);
}
