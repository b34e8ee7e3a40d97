#pragma once

// The sample album's music: a short tune made in code, written as a WAV
// file (16-bit PCM, mono), which GStreamer's wavparse plays. Any thread.

#include <string>

// The tune's sample rate and length.
constexpr int kSampleMusicRate = 22050;
constexpr int kSampleMusicMs = 3000;

// Writes the tune to the CP949 path; false when the file cannot be written.
bool writeSampleMusic(const std::string& path);
