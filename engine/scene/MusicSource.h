#pragma once

// The background music's source as the document records it, and whether it
// is a playlist that repeats an entry. The document object will hold these
// two values (its music source text and its musicRepeats flag); the
// background music reads them. A plain value, used by one thread at a time.

#include "platform/base/WinTypes.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

struct MusicSource {
    std::string source;
    bool musicRepeats = false;
};

// The most bytes of a source that the playlist test reads; a longer source
// is no playlist.
constexpr std::size_t kMaxPlaylistBytes = 20480;

// Records source in music with musicRepeats clear, then opens the source as
// the URL it is (no "file://" is added: a plain path does not open and is
// taken for a sound file) and sets musicRepeats when playlistRepeats says so
// of its bytes. Nothing is shown on failure.
void parsePlaylist(MusicSource& music, std::string_view source);
// The same for music that a package has written to a local path: the path
// is recorded as it is and the file opened as a local file (openUrlStream).
void parseLocalPlaylist(MusicSource& music, std::string_view path);

// True when bytes, at most kMaxPlaylistBytes of CP949 text ending at the
// first zero byte, are an XML document with a "//REPEAT/ENTRY/REF" element
// that has an "HREF" attribute. Anything else, XML or not, gives false.
bool playlistRepeats(std::span<const BYTE> bytes);
