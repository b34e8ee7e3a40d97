#include "engine/graphics/codec/AlphaRuns.h"
#include "engine/graphics/codec/GifDecoder.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ImageFuzzSupport.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceMessageBoxes();
    return 0;
}

// Frames 0 to 2: later frames compose over disposed earlier ones.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (int frame = 0; frame < 3; ++frame) {
        int delay = 0, w = 0, h = 0, pitch = 0;
        PixelBuffer px = decodeGifFrame(data, size, frame, &delay, &w, &h, &pitch, kDecodePow2Pitch, allocFuzzRows,
            convertDecodedRow, applyAlphaRuns);
        if (!px)
            break;
        touchLastPixel(px, h, pitch);
    }
    return 0;
}
