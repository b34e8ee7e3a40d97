// A skin file from outside bytes, read in both modes from memory and once
// as a local file: whatever it holds, the layout is read or refused, the
// screen frame takes a mask only when one was applied, and releasing the
// bitmaps leaves none.

#include "engine/graphics/surface/ImageSurface.h"
#include "engine/scene/SkinData.h"
#include "fuzz/FuzzSupport.h"
#include "platform/base/Files.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

TempFolder g_root; // the input as a file

bool anyBitmap(const SkinData& s)
{
    bool any = s.dragbarBitmap || s.cbButtonBitmap;
    for (const auto* set : { &s.prevBitmaps, &s.playBitmaps, &s.pauseBitmaps, &s.stopBitmaps, &s.nextBitmaps,
             &s.frameBitmaps, &s.altFrameBitmaps, &s.extFrameBitmaps })
        for (HBITMAP b : *set)
            any = any || b;
    for (const auto* set : { &s.speakerOnBitmaps, &s.speakerOffBitmaps })
        for (HBITMAP b : *set)
            any = any || b;
    return any;
}

void check(SkinData& skin, bool loaded)
{
    if (skin.maskApplied && !skin.screenFrame)
        __builtin_trap();
    if (loaded && skin.mode != 0 && !skin.hasExpandedSkin)
        __builtin_trap();
    skin.releaseBitmaps();
    if (anyBitmap(skin))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceMessageBoxes();
    if (!g_root.create("/tmp", "skin-fuzz-" + std::to_string(getpid())))
        std::abort();
    std::atexit([] { g_root.remove(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The bytes in a buffer of their own size, so that a read past them is caught.
    const std::vector<std::uint8_t> file(data, data + size);
    for (int mode : { 0, 1 }) {
        SkinData skin;
        skin.mode = mode;
        check(skin, skin.loadFromMemory(file));
    }
    // The file route reads and skips through the network layer's file stream.
    const std::string path = g_root.file("in.skn");
    {
        FilePtr f = openFile(path, "wb");
        if (!f || (size && std::fwrite(data, 1, size, f.get()) != size))
            return 0;
    }
    SkinData skin;
    if (!skin.openSkinData(path.c_str()) || !skin.readSkinInfo() || !skin.readSkinFile())
        return 0;
    check(skin, false);
    return 0;
}
