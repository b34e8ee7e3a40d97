#include "engine/graphics/codec/AlphaRuns.h"
#include "engine/graphics/codec/GifDecoder.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ImageFuzzSupport.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceMessageBoxes();
    return 0;
}

// Frames 0 to 2: later frames compose over disposed earlier ones. The
// stream's frames must be those frames, pixel for pixel.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    GifDecoder stream;
    const bool open = stream.open(data, size, kDecodePow2Pitch, allocFuzzRows, convertDecodedRow, applyAlphaRuns);
    for (int frame = 0; frame < 3; ++frame) {
        int delay = 0, w = 0, h = 0, pitch = 0;
        PixelBuffer px = decodeGifFrame(data, size, frame, &delay, &w, &h, &pitch, kDecodePow2Pitch, allocFuzzRows,
            convertDecodedRow, applyAlphaRuns);
        int sDelay = 0, sw = 0, sh = 0, sPitch = 0;
        PixelBuffer next = open ? stream.nextFrame(&sDelay, &sw, &sh, &sPitch) : nullptr;
        // Within the budget the two agree; the stream alone may stop early.
        if (next && (!px || sDelay != delay || sw != w || sh != h || sPitch != pitch
                        || std::memcmp(next.get(), px.get(), static_cast<std::size_t>(pitch) * static_cast<std::size_t>(h)) != 0))
            std::abort();
        if (!px)
            break;
        touchLastPixel(px, h, pitch);
    }
    return 0;
}
