/*
 * Turns the input into an enhanced metafile and plays it through decodeEmf at a fixed size and, if
 * small, its natural one, then directly into a bitmap.
 */
#include "engine/graphics/codec/EmfDecoder.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>

namespace {

void play(HENHMETAFILE m, int width, int height)
{
    int pitch = 0;
    PixelBuffer px = decodeEmf(GetDesktopWindow(), m, &width, &height, &pitch, kDecodePow2Pitch, allocDecodedRows,
        convertDecodedRow);
    // The height is passed by address, so this is the last byte of the size decodeEmf reports;
    // writing it exposes a shorter buffer.
    if (px)
        px[static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height) - 1] ^= 1;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceMessageBoxes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    int subtype = 0, error = 0;
    isEmf(data, size, &subtype, &error);
    HENHMETAFILE m = SetEnhMetaFileBits(static_cast<UINT>(size), data);
    if (!m)
        return 0;
    play(m, 48, 40);
    // The natural size, where it is small enough for a quick run.
    ENHMETAHEADER h {};
    GetEnhMetaFileHeader(m, sizeof h, &h);
    // Widened before subtracting, because the bounds come from the input and their difference can
    // overflow 32 bits.
    long long w = static_cast<long long>(h.rclBounds.right) - h.rclBounds.left;
    long long ht = static_cast<long long>(h.rclBounds.bottom) - h.rclBounds.top;
    if (w > 0 && ht > 0 && w <= 256 && ht <= 256)
        play(m, 0, 0);
    // A mirrored destination rectangle.
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 32, 24);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // Right lies before left and bottom before top, and the rectangle overhangs the 32 by 24
    // bitmap on every side, so clipping is exercised too.
    RECT rect { 40, 30, -10, -5 };
    PlayEnhMetaFile(dc, m, &rect);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    DeleteEnhMetaFile(m);
    return 0;
}
