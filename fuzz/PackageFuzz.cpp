// The content package from outside bytes: opened into a document over a
// work folder of its own; an open that fails leaves the empty album and no
// file, and an album that opens is saved and opened again.

#include "fuzz/FuzzSupport.h"
#include "platform/base/Files.h"
#include "tests/engine/scene/PackageFixture.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

TempFolder g_root; // the input, the saved package and the work folder
std::string g_work;

void checkInStep(const ContentDoc& album)
{
    const auto scenes = static_cast<std::size_t>(album.countScenes());
    if (album.sceneCount() != album.countScenes() || album.componentListCount() != scenes)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceMessageBoxes();
    if (!g_root.create("/tmp", "package-fuzz-" + std::to_string(getpid())))
        std::abort();
    g_work = g_root.file("work") + "/";
    std::filesystem::create_directory(g_work);
    std::atexit([] { g_root.remove(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (const std::string& name : folderEntries(g_work))
        std::filesystem::remove_all(systemPath(g_work + name));
    const std::string input = g_root.file("in.kvz");
    {
        FilePtr f = openFile(input, "wb");
        if (!f || (size && std::fwrite(data, 1, size, f.get()) != size))
            return 0;
    }
    PackageTestDocument doc(32, 24, g_work);
    if (!doc.package.open(input)) {
        if (doc.album.sceneCount() != 0 || !folderEntries(g_work).empty())
            __builtin_trap();
        return 0;
    }
    checkInStep(doc.album);
    // Whatever the writer makes of an album, its reader opens.
    const std::string saved = g_root.file("saved.kvz");
    if (doc.package.save("", saved, false)) {
        PackageTestDocument again(32, 24, g_work);
        if (!again.package.open(saved) || again.album.sceneCount() != doc.album.sceneCount())
            __builtin_trap();
    }
    return 0;
}
