// Source names as outside bytes: whatever the name, a source that is taken
// becomes an http or file URI of plain URI characters, and a local file lies
// in the allowed folder.

#include "platform/media/MediaSource.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string g_folder;

bool plainUri(const std::string& uri)
{
    for (unsigned char c : uri) {
        if (c <= 0x20 || c >= 0x7F || c == '"' || c == '<' || c == '>' || c == '\\')
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A fixed folder with one file, which the seeds name; shared by the runs.
    std::filesystem::create_directories("/tmp/media-source-fuzz");
    std::ofstream("/tmp/media-source-fuzz/a.wav") << "x";
    g_folder = std::filesystem::canonical("/tmp/media-source-fuzz").string();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string name(reinterpret_cast<const char*>(data), size);
    const MediaSource source = resolveMediaSource(name, { g_folder });
    if (!source.ok()) {
        if (!source.uri.empty() || source.description.empty())
            __builtin_trap();
        return 0;
    }
    if (!plainUri(source.uri))
        __builtin_trap();
    const std::string local = "file://" + g_folder + "/";
    if (source.network ? source.uri.rfind("http://", 0) != 0 : source.uri.rfind(local, 0) != 0)
        __builtin_trap();
    return 0;
}
