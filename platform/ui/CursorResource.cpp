/*
 * Turns the bytes of a cursor file into pixels with a hot spot. cursorImage maps a handle to its
 * resource number and finds the file in the table; readCursorFile then checks the directory entry,
 * cuts out the image it points to and lets readBitmap decode that. Each step gives up with an
 * empty result at the first value it does not accept. Nothing is cached, so each call decodes
 * again.
 */
#include "platform/ui/CursorResource.h"

#include "platform/base/ByteReader.h"

#include <algorithm>

namespace {

// Cursors are small; a larger side is no cursor of ours.
constexpr std::uint32_t kMaxSide = 256;

struct Entry {
    std::uint32_t width, height, hotX, hotY, bytes, offset;
};

std::optional<Entry> readEntry(ByteReader& r)
{
    const auto reserved = r.u16le();
    const auto type = r.u16le();
    const auto count = r.u16le();
    // Type 2 marks a cursor, where an icon file has 1. Only the first directory entry is read,
    // however many the count announces.
    if (!reserved || !type || !count || *reserved != 0 || *type != 2 || *count == 0)
        return std::nullopt;
    const auto width = r.u8();
    const auto height = r.u8();
    // The colour count and a reserved byte, neither of which is needed.
    r.skip(2);
    const auto hotX = r.u16le();
    const auto hotY = r.u16le();
    const auto bytes = r.u32le();
    const auto offset = r.u32le();
    if (!width || !height || !hotX || !hotY || !bytes || !offset)
        return std::nullopt;
    // A side of 0 in the directory stands for 256.
    return Entry { *width ? *width : 256u, *height ? *height : 256u, *hotX, *hotY, *bytes, *offset };
}

// The colour rows (bottom-up BGRA) and the AND mask of the entry's bitmap.
bool readBitmap(ByteReader image, const Entry& e, CursorImage& out)
{
    const auto headerSize = image.u32le();
    const auto width = image.i32le();
    const auto height = image.i32le();
    const auto planes = image.u16le();
    const auto bits = image.u16le();
    const auto compression = image.u32le();
    // The header's height counts the colour rows and the mask rows together, so a 32 by 32 cursor
    // says 64. The seek comes last and starts the pixel data after the header's stated size, which
    // may exceed 40.
    if (!headerSize || !width || !height || !planes || !bits || !compression || *headerSize < 40 || *bits != 32
        || *compression != 0 || *width <= 0 || static_cast<std::uint32_t>(*width) != e.width
        || *height != static_cast<std::int32_t>(e.height * 2) || !image.seek(*headerSize))
        return false;
    const std::size_t w = e.width, h = e.height;
    const auto colour = image.bytes(w * h * 4);
    // Mask rows hold one bit a pixel and are padded to 4 bytes: a width of 48 gives 79 / 32 = 2,
    // so 8 bytes.
    const std::size_t maskStride = (w + 31) / 32 * 4;
    const auto mask = image.bytes(maskStride * h);
    if (!colour || !mask)
        return false;
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.pixels.assign(w * h, 0);
    bool anyAlpha = false;
    for (std::size_t y = 0; y < h; ++y)
        for (std::size_t x = 0; x < w; ++x) {
            // File rows run bottom-up: output row 0 comes from file row h - 1.
            const std::uint8_t* p = colour->data() + ((h - 1 - y) * w + x) * 4;
            anyAlpha = anyAlpha || p[3] != 0;
            out.pixels[y * w + x] = static_cast<std::uint32_t>(p[3]) << 24 | static_cast<std::uint32_t>(p[2]) << 16
                | static_cast<std::uint32_t>(p[1]) << 8 | p[0];
        }
    // One pixel with a nonzero alpha is enough for the alpha channel to count, and the mask is
    // then ignored.
    if (anyAlpha)
        return true;
    for (std::size_t y = 0; y < h; ++y)
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint8_t bitsByte = (*mask)[(h - 1 - y) * maskStride + x / 8];
            // The leftmost pixel is the highest bit: x = 10 tests 0x20 in byte 1. A clear bit
            // makes the pixel opaque; a set bit leaves its alpha at 0.
            if (!(bitsByte & (0x80 >> (x % 8))))
                out.pixels[y * w + x] |= 0xFF000000u;
        }
    return true;
}

} // namespace

std::optional<CursorImage> readCursorFile(std::span<const std::uint8_t> bytes)
{
    ByteReader r(bytes);
    const auto e = readEntry(r);
    if (!e || e->width > kMaxSide || e->height > kMaxSide || e->hotX >= e->width || e->hotY >= e->height)
        return std::nullopt;
    // The bitmap is read through its own reader, so offsets in it count from the start of the
    // image, not of the file.
    const auto image = r.slice(e->offset, e->bytes);
    if (!image)
        return std::nullopt;
    CursorImage out;
    if (!readBitmap(*image, *e, out))
        return std::nullopt;
    out.hotX = static_cast<int>(e->hotX);
    out.hotY = static_cast<int>(e->hotY);
    return out;
}

std::optional<CursorImage> cursorImage(HCURSOR cursor)
{
    const auto resource = cursorResource(cursor);
    // A standard cursor is recorded with a null module and has no file in the table.
    if (!resource || !resource->module)
        return std::nullopt;
    const auto all = cursorResources();
    const auto found = std::find_if(all.begin(), all.end(), [&](const CursorResourceData& c) { return c.id == resource->id; });
    if (found == all.end())
        return std::nullopt;
    return readCursorFile(found->bytes);
}
