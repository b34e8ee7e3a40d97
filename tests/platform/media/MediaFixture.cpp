#include "tests/platform/media/MediaFixture.h"

#include "platform/base/Clock.h"

#include <gst/gst.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

std::string quoted(const std::string& path)
{
    return "\"" + path + "\"";
}

std::string hex(unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

} // namespace

std::string runPipeline(const std::string& description)
{
    if (!gst_init_check(nullptr, nullptr, nullptr))
        return "GStreamer does not start";
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(description.c_str(), &error);
    if (error) {
        std::string text = error->message;
        g_error_free(error);
        if (pipeline)
            gst_object_unref(pipeline);
        return text;
    }
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* end = gst_bus_timed_pop_filtered(bus, 60 * GST_SECOND,
        static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    std::string result;
    if (!end) {
        result = "the pipeline did not end";
    } else if (GST_MESSAGE_TYPE(end) == GST_MESSAGE_ERROR) {
        gst_message_parse_error(end, &error, nullptr);
        result = error ? error->message : "error";
        if (error)
            g_error_free(error);
    }
    if (end)
        gst_message_unref(end);
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return result;
}

void writeTone(const std::string& path, int centiseconds, const std::string& encoder)
{
    const std::string description = "audiotestsrc wave=sine freq=440 volume=" + std::to_string(kToneAmplitude)
        + " samplesperbuffer=441 num-buffers=" + std::to_string(centiseconds) + " ! audio/x-raw,rate="
        + std::to_string(kToneRate) + ",channels=1 ! audioconvert ! " + encoder + " ! filesink location=" + quoted(path);
    const std::string error = runPipeline(description);
    ASSERT_EQ(error, "") << description;
    ASSERT_TRUE(std::filesystem::is_regular_file(path));
}

void writeClip(const std::string& path, int frames, int width, int height, unsigned colour, const std::string& encoder)
{
    const std::string description = "videotestsrc pattern=solid-color foreground-color=" + hex(0xFF000000u | colour)
        + " num-buffers=" + std::to_string(frames) + " ! video/x-raw,width=" + std::to_string(width)
        + ",height=" + std::to_string(height) + ",framerate=10/1 ! videoconvert ! " + encoder
        + " ! filesink location=" + quoted(path);
    const std::string error = runPipeline(description);
    ASSERT_EQ(error, "") << description;
    ASSERT_TRUE(std::filesystem::is_regular_file(path));
}

void RecordingSink::note(std::string event)
{
    if (!draining || std::this_thread::get_id() != m_owner)
        strayEvent = true;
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

void LevelMeter::samples(const float* data, std::size_t count, int channels)
{
    const std::size_t step = static_cast<std::size_t>(channels);
    std::scoped_lock lock(m_mutex);
    for (std::size_t i = 0; i + step <= count; i += step) {
        for (std::size_t c = 0; c < step; ++c)
            m_windowPeak = std::max(m_windowPeak, std::fabs(data[i + c]));
        ++m_frames;
        if (++m_inWindow == kWindowFrames) {
            m_peaks.push_back(m_windowPeak);
            m_inWindow = 0;
            m_windowPeak = 0;
        }
    }
}

std::size_t LevelMeter::frames() const
{
    std::scoped_lock lock(m_mutex);
    return m_frames;
}

std::size_t LevelMeter::windows() const
{
    std::scoped_lock lock(m_mutex);
    return m_peaks.size();
}

std::vector<float> LevelMeter::peaksFrom(std::size_t first) const
{
    std::scoped_lock lock(m_mutex);
    if (first >= m_peaks.size())
        return {};
    return std::vector<float>(m_peaks.begin() + static_cast<std::ptrdiff_t>(first), m_peaks.end());
}

void MediaTest::TearDown()
{
    player.reset();
    // Events still queued for the control are dropped, not delivered.
    const std::size_t before = sink.events.size();
    sink.draining = true;
    queue.runPending();
    sink.draining = false;
    EXPECT_EQ(sink.events.size(), before);
    EXPECT_FALSE(sink.strayEvent);
}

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

void MediaTest::writeSettings(const std::string& text)
{
    std::filesystem::create_directories(config.path() + "/Corvantis");
    writeBytes(config.path() + "/Corvantis/Vuzo.conf", text);
}

bool MediaTest::pumpUntil(const std::function<bool()>& done, unsigned guardMs)
{
    const DWORD start = GetTickCount();
    for (;;) {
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

bool MediaTest::waitFor(const std::string& event, std::size_t count)
{
    return pumpUntil([&] { return sink.count(event) >= count; });
}

bool MediaTest::waitForLevel(float peak, float tolerance, std::size_t count)
{
    const std::size_t first = meter.windows();
    return pumpUntil([&] {
        const std::vector<float> peaks = meter.peaksFrom(first);
        if (peaks.size() < count)
            return false;
        return std::all_of(peaks.end() - static_cast<std::ptrdiff_t>(count), peaks.end(),
            [&](float p) { return std::fabs(p - peak) <= tolerance; });
    });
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
