/*
 * Builds GStreamer pipeline descriptions as text and runs them to the end of the stream to produce
 * small media files. The writers share one runner, which returns its error as text, and they turn
 * that text into a test failure that shows the description. A colour check and a settings writer
 * serve the tests that play the files.
 */
#include "tests/support/TestMedia.h"

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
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
    // The parser can return an error together with a partly built pipeline, so both are released.
    if (error) {
        std::string text = error->message;
        g_error_free(error);
        if (pipeline)
            gst_object_unref(pipeline);
        return text;
    }
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    // Blocks until the stream ends or fails, for at most 60 seconds; a null message means the time
    // ran out.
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
    // An element has to be back in the NULL state before its last reference is dropped.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return result;
}

void writeTone(const std::string& path, int centiseconds, const std::string& encoder)
{
    // A buffer of 441 samples at 44100 a second lasts 10 ms, so the buffer count equals the length
    // in hundredths: 150 gives 1.5 s, or 66150 frames.
    const std::string description = "audiotestsrc wave=sine freq=440 volume=" + std::to_string(kToneAmplitude)
        + " samplesperbuffer=441 num-buffers=" + std::to_string(centiseconds) + " ! audio/x-raw,rate="
        + std::to_string(kToneRate) + ",channels=1 ! audioconvert ! " + encoder + " ! filesink location=" + quoted(path);
    const std::string error = runPipeline(description);
    // A fatal assertion returns from this helper only; the calling test goes on unless it checks
    // for the failure.
    ASSERT_EQ(error, "") << description;
    ASSERT_TRUE(std::filesystem::is_regular_file(path));
}

void writeClip(const std::string& path, int frames, int width, int height, unsigned colour, const std::string& encoder)
{
    // The colour property is ARGB, so the top byte is set to make it opaque: 0x285AA0 becomes
    // 0xFF285AA0.
    const std::string description = "videotestsrc pattern=solid-color foreground-color=" + hex(0xFF000000u | colour)
        + " num-buffers=" + std::to_string(frames) + " ! video/x-raw,width=" + std::to_string(width)
        + ",height=" + std::to_string(height) + ",framerate=10/1 ! videoconvert ! " + encoder
        + " ! filesink location=" + quoted(path);
    const std::string error = runPipeline(description);
    ASSERT_EQ(error, "") << description;
    ASSERT_TRUE(std::filesystem::is_regular_file(path));
}

bool nearClipColour(COLORREF colour, BYTE red, BYTE green, BYTE blue)
{
    // A channel of 100 matches from 76 to 124. COLORREF keeps red in its lowest byte, the reverse
    // of writeClip's colour.
    const int tolerance = 24;
    return std::abs(static_cast<int>(colour & 0xFF) - red) <= tolerance
        && std::abs(static_cast<int>((colour >> 8) & 0xFF) - green) <= tolerance
        && std::abs(static_cast<int>((colour >> 16) & 0xFF) - blue) <= tolerance;
}

void MediaEnvironment::writeSettings(const std::string& text) const
{
    // The folder has to exist first, since fopen does not create one.
    std::filesystem::create_directories(config.path() + "/Corvantis");
    writeBytes(config.path() + "/Corvantis/Vuzo.conf", text);
}
