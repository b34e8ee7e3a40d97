#pragma once

// What the media tests share: a sink that records the control's events and
// the thread they ran on, and a fixture that drains the control's events on
// the test thread with a hang guard, over media written by GStreamer itself
// (tests/support/TestMedia.h) and a meter of the samples that reach the fake
// audio sink (tests/support/LevelMeter.h).

#include "platform/media/EventQueue.h"
#include "platform/media/GstMediaPlayer.h"
#include "tests/support/LevelMeter.h"
#include "tests/support/TestMedia.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Generous: a waited-for event that has not come by then never will.
constexpr unsigned kHangGuardMs = 20000;

class RecordingSink : public MediaEventSink {
public:
    void OpenStateChange(LONG oldState, LONG newState) override;
    void PlayStateChange(LONG oldState, LONG newState) override;
    void ReadyStateChange(LONG readyState) override;
    void Buffering(bool start) override;
    void Error() override;
    void EndOfStream(LONG result) override;

    // Set by the fixture while it drains the queue on the test thread.
    bool draining = false;
    // An event that ran elsewhere: off the test thread, or not from the queue.
    bool strayEvent = false;
    std::vector<std::string> events; // "PlayStateChange 6 2"
    // Called after each event is recorded, on the test thread.
    std::function<void(const std::string&)> onEvent;

    std::size_t count(const std::string& event) const;
    // The events from the first that starts with prefix on (empty when none does).
    std::vector<std::string> since(const std::string& prefix) const;

private:
    void note(std::string event);

    std::thread::id m_owner = std::this_thread::get_id();
};

class MediaTest : public testing::Test, protected MediaEnvironment {
protected:
    EventQueue queue;
    RecordingSink sink;
    LevelMeter meter;
    std::unique_ptr<IMediaPlayer> player;

    void TearDown() override;

    // A control with its picture in window, on the fake sink (metered)
    // unless fakeAudio is false.
    void makePlayer(std::vector<std::string> allowedFolders = {}, HWND window = nullptr, bool fakeAudio = true);

    // Drains the events on this thread until done() holds; false when the
    // hang guard ran out first.
    bool pumpUntil(const std::function<bool()>& done, unsigned guardMs = kHangGuardMs);
    // Until the sink has seen event count times.
    bool waitFor(const std::string& event, std::size_t count = 1);
    // Until the last count meter windows, all new since this call began to
    // wait, have peaks within tolerance of peak.
    bool waitForLevel(float peak, float tolerance, std::size_t count = 4);

    LONG playState();
    LONG openState();
    double position();
    double duration();

    // What a getter answers; a failing getter fails the test.
    template<typename T>
    T read(HRESULT (IMediaPlayer::*getter)(T*))
    {
        T value {};
        EXPECT_EQ((player.get()->*getter)(&value), S_OK);
        return value;
    }
};
