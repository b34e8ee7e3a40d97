#pragma once

// What the media tests share: media files written by GStreamer itself, a
// sink that records the control's events and the thread they ran on, a meter
// over the samples that reach the fake audio sink, and a fixture that drains
// the control's events on the test thread with a hang guard.

#include "platform/media/EventQueue.h"
#include "platform/media/GstMediaPlayer.h"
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

// The tone of the test media: a 440 Hz sine at half of full scale, mono, 44.1 kHz.
constexpr int kToneRate = 44100;
constexpr double kToneAmplitude = 0.5;

// Runs a pipeline in gst-launch syntax to its end; empty when it ran, else the error.
std::string runPipeline(const std::string& description);

// A tone of the given length (in hundredths of a second) encoded by encoder
// ("wavenc", "vorbisenc ! oggmux", ...) into path (UTF-8); fails the test when
// GStreamer cannot write it.
void writeTone(const std::string& path, int centiseconds, const std::string& encoder);
// A clip of frames frames at 10 a second, width x height, one colour (0xRRGGBB),
// encoded by encoder ("avenc_mpeg4 ! mp4mux", ...).
void writeClip(const std::string& path, int frames, int width, int height, unsigned colour, const std::string& encoder);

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

// Peaks of the fake sink's samples, window by window of 50 ms. Any thread, locked inside.
class LevelMeter : public AudioSampleObserver {
public:
    void samples(const float* data, std::size_t count, int channels) override;

    std::size_t frames() const;
    std::size_t windows() const;
    // The peak of each window from index first on.
    std::vector<float> peaksFrom(std::size_t first) const;

private:
    static constexpr std::size_t kWindowFrames = kToneRate / 20;

    mutable std::mutex m_mutex; // guards everything below
    std::size_t m_frames = 0;
    std::size_t m_inWindow = 0;
    float m_windowPeak = 0;
    std::vector<float> m_peaks;
};

class MediaTest : public testing::Test {
protected:
    TempDir media;
    TempDir config;
    ScopedEnv configHome { "XDG_CONFIG_HOME", config.path() };
    ScopedEnv noProxy { "no_proxy", "127.0.0.1" };
    EventQueue queue;
    RecordingSink sink;
    LevelMeter meter;
    std::unique_ptr<IMediaPlayer> player;

    void TearDown() override;

    // A control with its picture in window, on the fake sink (metered)
    // unless fakeAudio is false.
    void makePlayer(std::vector<std::string> allowedFolders = {}, HWND window = nullptr, bool fakeAudio = true);
    // The settings file's text (the product key's values).
    void writeSettings(const std::string& text);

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

// Frames of tone that a file of the given length holds.
inline std::size_t toneFrames(int centiseconds)
{
    return static_cast<std::size_t>(centiseconds) * kToneRate / 100;
}
