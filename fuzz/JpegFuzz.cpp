/*
 * Runs the input through image type detection and then, whatever that reports, through the JPEG
 * decoder.
 */
#include "engine/graphics/codec/AlphaRuns.h"
#include "engine/graphics/codec/ImageType.h"
#include "engine/graphics/codec/JpegCodec.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceMessageBoxes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    int subtype = 0, error = 0;
    detectImageType(data, size, &subtype, &error);
    int w = 0, h = 0, pitch = 0;
    PixelBuffer px = decodeJpegMemory(data, size, &w, &h, &pitch, kDecodePow2Pitch, allocDecodedRows,
        convertDecodedRow, applyAlphaRuns);
    // Changes the last byte that pitch and height promise, so that ASan sees a buffer allocated
    // too short.
    if (px && w > 0 && h > 0)
        px[static_cast<std::size_t>(pitch) * static_cast<std::size_t>(h) - 1] ^= 1;
    return 0;
}
