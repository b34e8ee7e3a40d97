/*
 * Runs any bytes through type detection and then, whatever type that reports, through the BMP
 * decoder; touching the last pixel exposes a buffer smaller than the returned height and pitch.
 */
#include "engine/graphics/codec/BmpDecoder.h"
#include "engine/graphics/codec/ImageType.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ImageFuzzSupport.h"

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
    PixelBuffer px = decodeBmpMemory(data, size, &w, &h, &pitch, kDecodePow2Pitch, allocFuzzRows, convertDecodedRow);
    touchLastPixel(px, h, pitch);
    return 0;
}
