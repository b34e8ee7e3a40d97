// The playlist test on outside bytes: from memory, and from a file through
// the stream it opens, which must agree.

#include "engine/scene/MusicSource.h"
#include "fuzz/FuzzSupport.h"
#include "platform/base/Files.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <unistd.h>

namespace {

std::string g_path;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceMessageBoxes();
    // One file per process, removed at exit.
    g_path = "/tmp/playlist-fuzz-" + std::to_string(getpid()) + ".asx";
    std::atexit([] { std::remove(g_path.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const bool fromMemory = playlistRepeats(std::span<const BYTE>(data, size));
    {
        FilePtr f = openFile(g_path, "wb");
        if (!f || (size && std::fwrite(data, 1, size, f.get()) != size))
            return 0;
    }
    MusicSource music;
    parsePlaylist(music, "file://" + g_path);
    if (music.musicRepeats != fromMemory || music.source != "file://" + g_path)
        __builtin_trap();
    return 0;
}
