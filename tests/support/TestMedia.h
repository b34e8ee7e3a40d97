#pragma once

// Media files for the tests that play them, written by GStreamer itself at
// run time: tones and one-colour clips in the encodings asked for; and the
// surroundings those tests play them in.

#include "platform/base/WinTypes.h"
#include "tests/support/TempDir.h"

#include <cstddef>
#include <string>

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

// Frames of tone that a file of the given length holds.
inline std::size_t toneFrames(int centiseconds)
{
    return static_cast<std::size_t>(centiseconds) * kToneRate / 100;
}

// Whether a pixel of a clip (0x00BBGGRR) shows the colour red, green, blue
// within the error that the encoder's chroma and quantisation leave.
bool nearClipColour(COLORREF colour, BYTE red, BYTE green, BYTE blue);

// A folder for the media and settings of their own (the network time-out
// that a control reads when it is made), with the loopback test server
// reached without a proxy.
struct MediaEnvironment {
    TempDir media;
    TempDir config;
    ScopedEnv configHome { "XDG_CONFIG_HOME", config.path() };
    ScopedEnv noProxy { "no_proxy", "127.0.0.1" };

    // The settings file's text (the product key's values).
    void writeSettings(const std::string& text) const;
};
