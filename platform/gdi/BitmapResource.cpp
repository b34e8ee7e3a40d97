#include "platform/gdi/BitmapResource.h"

#include "platform/base/ByteReader.h"
#include "platform/base/CheckedMath.h"
#include "platform/gdi/GdiObjects.h"

#include <cstring>
#include <string>
#include <utility>

namespace {

constexpr std::uint16_t kBmpMagic = 0x4D42; // "BM"

struct BmpLayout {
    int width = 0;
    int height = 0; // rows, whatever the order
    bool bottomUp = true;
    int bytesPerPixel = 0;
    std::size_t pixelOffset = 0;
    std::size_t stride = 0;
};

// The header of a BMP file that this layer reads, checked against the bytes.
bool readLayout(std::span<const std::uint8_t> bytes, BmpLayout& out)
{
    ByteReader r(bytes);
    auto magic = r.u16le();
    if (!magic || *magic != kBmpMagic || !r.skip(8))
        return false;
    auto offset = r.u32le(), infoSize = r.u32le();
    auto width = r.i32le(), height = r.i32le();
    auto planes = r.u16le(), bits = r.u16le();
    auto compression = r.u32le();
    if (!compression || *infoSize < 40 || *planes != 1 || (*bits != 24 && *bits != 32) || *compression != 0)
        return false;
    if (*width <= 0 || *height == 0 || *height == INT32_MIN)
        return false;
    out.width = *width;
    out.height = *height < 0 ? -*height : *height;
    out.bottomUp = *height > 0;
    out.bytesPerPixel = *bits / 8;
    out.pixelOffset = *offset;
    const auto rowBytes = checkedMul(static_cast<std::size_t>(out.width), static_cast<std::size_t>(out.bytesPerPixel));
    if (!rowBytes)
        return false;
    out.stride = (*rowBytes + 3) / 4 * 4;
    const auto total = checkedMul(out.stride, static_cast<std::size_t>(out.height));
    return total && out.pixelOffset <= bytes.size() && *total <= bytes.size() - out.pixelOffset;
}

} // namespace

HBITMAP bitmapFromBmp(std::span<const std::uint8_t> bytes)
{
    BmpLayout layout;
    if (!readLayout(bytes, layout))
        return nullptr;
    auto bitmap = newGdiBitmap(layout.width, layout.height, false);
    if (!bitmap)
        return nullptr;
    const PixelTarget t = bitmap->target();
    for (int y = 0; y < layout.height; ++y) {
        const int stored = layout.bottomUp ? layout.height - 1 - y : y;
        const std::uint8_t* row = bytes.data() + layout.pixelOffset + static_cast<std::size_t>(stored) * layout.stride;
        std::uint32_t* out = t.row(y);
        for (int x = 0; x < layout.width; ++x)
            out[x] = pixelFromBgr(row + static_cast<std::size_t>(x) * static_cast<std::size_t>(layout.bytesPerPixel));
    }
    return static_cast<HBITMAP>(adoptGdiObject(std::move(bitmap)));
}

HBITMAP LoadBitmapA(HINSTANCE, LPCSTR name)
{
    if (!name)
        return nullptr;
    const std::string wanted = IS_INTRESOURCE(name)
        ? std::to_string(reinterpret_cast<std::uintptr_t>(name))
        : std::string(name);
    for (const BitmapResource& r : bitmapResources())
        if (wanted == r.name)
            return bitmapFromBmp(r.bytes);
    return nullptr;
}

int GetObjectA(HGDIOBJ object, int size, void* out)
{
    GdiObject* o = liveGdiObject(object);
    if (!o || o->kind != GdiKind::Bitmap || !out || size < static_cast<int>(sizeof(BITMAP)))
        return 0;
    const auto* b = static_cast<const GdiBitmap*>(o);
    BITMAP bm {};
    bm.bmWidth = b->width;
    bm.bmHeight = b->height;
    bm.bmWidthBytes = b->width * 4;
    bm.bmPlanes = 1;
    bm.bmBitsPixel = 32;
    bm.bmBits = b->isSection ? b->pixels.get() : nullptr;
    std::memcpy(out, &bm, sizeof bm);
    return static_cast<int>(sizeof bm);
}
