#include "tools/sample-album/SampleMusic.h"

#include "platform/base/Cp949.h"
#include "platform/base/Files.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <numbers>

namespace {

// A rising arpeggio, each note an eighth of the tune, in Hz.
constexpr double kNotes[] = { 261.63, 329.63, 392.00, 523.25, 392.00, 329.63, 293.66, 261.63 };
constexpr double kAmplitude = 0.3 * 32767;

void put(std::string& out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The RIFF header of a mono 16-bit PCM file of dataBytes sample bytes.
std::string waveHeader(std::uint32_t dataBytes)
{
    std::string out = "RIFF";
    put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    put(out, 16, 4);
    put(out, 1, 2); // PCM
    put(out, 1, 2); // mono
    put(out, kSampleMusicRate, 4);
    put(out, kSampleMusicRate * 2, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out += "data";
    put(out, dataBytes, 4);
    return out;
}

} // namespace

bool writeSampleMusic(const std::string& path)
{
    constexpr int kFrames = kSampleMusicRate * kSampleMusicMs / 1000;
    constexpr int kNoteFrames = kFrames / static_cast<int>(std::size(kNotes));
    std::string file = waveHeader(static_cast<std::uint32_t>(kFrames) * 2);
    for (int i = 0; i < kFrames; ++i) {
        const int note = std::min(i / kNoteFrames, static_cast<int>(std::size(kNotes)) - 1);
        const double t = static_cast<double>(i) / kSampleMusicRate;
        // Each note swells and dies away, so that the notes do not click.
        const double within = static_cast<double>(i % kNoteFrames) / kNoteFrames;
        const double envelope = std::sin(std::numbers::pi * within);
        const double v = kAmplitude * envelope * std::sin(2 * std::numbers::pi * kNotes[note] * t);
        put(file, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v))), 2);
    }
    return writeFileAtomicallyUtf8(cp949ToUtf8(path), file);
}
