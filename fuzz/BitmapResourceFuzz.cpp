#include "platform/gdi/BitmapResource.h"

#include "platform/gdi/FramebufferWindow.h"

#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    HBITMAP bitmap = bitmapFromBmp(std::span<const std::uint8_t>(data, size));
    if (!bitmap)
        return 0;
    BITMAP bm {};
    GetObjectA(bitmap, sizeof bm, &bm);
    // Reading the last pixel shows a size that the pixels do not have.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    GetPixel(dc, bm.bmWidth - 1, bm.bmHeight - 1);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return 0;
}
