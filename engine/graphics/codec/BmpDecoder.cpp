/*
 * Turns a bitmap held in memory or in a file into 32-bit rows, in a buffer that the caller's
 * allocate function supplies. The header is checked first, then the buffer is allocated, the
 * palette copied and one of three row decoders chosen by compression. Each decoder brings a file
 * row into a layout that convertRow knows and lets that callback write the output pixels. isBmp
 * stands apart: it looks at the signature and compression alone, so data that it accepts can still
 * fail to decode.
 */
#include "engine/graphics/codec/BmpDecoder.h"

#include "platform/base/ByteReader.h"
#include "platform/base/CheckedMath.h"
#include "platform/base/Files.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <new>
#include <optional>
#include <span>
#include <vector>

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kMinInfoHeaderSize = 40;
// The bit-field masks follow a 40-byte info header (or stand inside a longer one).
constexpr std::size_t kMasksOffset = 54;
// The 32-bit pixels of the largest picture allowed, with room for the headers and the palette.
constexpr std::size_t kMaxBmpFileBytes = kMaxImagePixels * 4 + (std::size_t { 1 } << 20);

enum Compression : std::uint32_t {
    kCompressionNone = 0,
    kCompressionRle8 = 1,
    kCompressionRle4 = 2,
    kCompressionBitFields = 3,
};

using Palette = std::array<std::uint8_t, 256 * 4>;

struct BmpHeader {
    std::size_t pixelOffset = 0;
    std::size_t paletteOffset = 0;
    int width = 0;
    int height = 0; // rows, always positive
    bool topDown = false;
    int bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;
    std::array<std::uint32_t, 3> masks {}; // red, green, blue
};

bool depthAllowed(const BmpHeader& h)
{
    switch (h.compression) {
    case kCompressionNone:
        return h.bitsPerPixel == 1 || h.bitsPerPixel == 4 || h.bitsPerPixel == 8 || h.bitsPerPixel == 16
            || h.bitsPerPixel == 24 || h.bitsPerPixel == 32;
    // The run-length decoder takes its index width from the compression, not from bitsPerPixel, so
    // the depth is not restricted here.
    case kCompressionRle8:
    case kCompressionRle4:
        return true;
    case kCompressionBitFields:
        return h.bitsPerPixel == 16 || h.bitsPerPixel == 32;
    default:
        return false;
    }
}

std::optional<BmpHeader> readHeader(std::span<const std::uint8_t> bytes)
{
    ByteReader in(bytes);
    BmpHeader h;
    if (!in.seek(10))
        return std::nullopt;
    // The fields are read in file order from offset 10, so each read sets the position of the
    // next. planes is read just to keep that order. The skip of 12 after the compression (offset
    // 30) passes offsets 34 to 45 and lands on the colour count at 46.
    auto pixelOffset = in.u32le();
    auto infoSize = in.u32le();
    auto width = in.i32le();
    auto height = in.i32le();
    auto planes = in.u16le();
    auto bits = in.u16le();
    auto compression = in.u32le();
    if (!pixelOffset || !infoSize || !width || !height || !planes || !bits || !compression)
        return std::nullopt;
    if (*infoSize < kMinInfoHeaderSize || !in.skip(12))
        return std::nullopt;
    auto colorsUsed = in.u32le();
    if (!colorsUsed)
        return std::nullopt;
    if (*compression == kCompressionBitFields) {
        if (!in.seek(kMasksOffset))
            return std::nullopt;
        for (auto& m : h.masks) {
            auto v = in.u32le();
            if (!v)
                return std::nullopt;
            m = *v;
        }
    }
    // A negative height marks rows stored top-down.
    long long rows = *height;
    // rows is wider than the 32-bit height, so negating the lowest 32-bit value does not overflow.
    // The size check has to follow the negation, since it refuses heights of 0 or less.
    h.topDown = rows < 0;
    rows = h.topDown ? -rows : rows;
    if (!imageSizeAllowed(*width, rows))
        return std::nullopt;
    h.pixelOffset = *pixelOffset;
    h.paletteOffset = kFileHeaderSize + *infoSize;
    h.width = *width;
    h.height = static_cast<int>(rows);
    h.bitsPerPixel = *bits;
    h.compression = *compression;
    h.colorsUsed = *colorsUsed;
    // decodeBmp takes a subspan from pixelOffset, which is defined just when the offset lies
    // within the data; this test also guarantees at least one byte of pixel data.
    if (!depthAllowed(h) || h.pixelOffset >= bytes.size())
        return std::nullopt;
    return h;
}

// 256 entries of blue, green, red, reserved; entries that the file does not
// hold stay black, so that any 8-bit index stays inside the table.
Palette readPalette(std::span<const std::uint8_t> bytes, const BmpHeader& h)
{
    Palette palette {};
    std::size_t count = h.colorsUsed;
    // A colour count of 0 means the full table of the depth: 16 entries at 4 bits, 256 at 8. Above
    // 8 bits it means no table, and the palette stays zero.
    if (count == 0 && h.bitsPerPixel <= 8)
        count = std::size_t { 1 } << h.bitsPerPixel;
    count = std::min<std::size_t>(count, 256);
    // The offset is compared before the subtraction, which would otherwise wrap around. A partial
    // entry at the end of the data is dropped by the division.
    if (h.paletteOffset < bytes.size())
        count = std::min(count, (bytes.size() - h.paletteOffset) / 4);
    else
        count = 0;
    if (count)
        std::memcpy(palette.data(), bytes.data() + h.paletteOffset, count * 4);
    return palette;
}

// Borrows both the pixels and the header, so it must not outlive either; decodeBmp keeps them
// alive for the whole decode.
struct Output {
    std::uint8_t* pixels;
    int pitch;
    const BmpHeader& header;

    // File rows count from the bottom unless the picture is stored top-down.
    std::uint8_t* row(int fileRow) const
    {
        // In a bottom-up picture of 10 rows, file row 0 goes to output row 9 and file row 9 to
        // output row 0.
        int y = header.topDown ? fileRow : header.height - 1 - fileRow;
        return pixels + static_cast<std::ptrdiff_t>(y) * pitch;
    }
};

// File row y of a stride-byte layout, or a copy padded with zeros where the
// data ends inside or before it.
const std::uint8_t* sourceRow(std::span<const std::uint8_t> pixelData, std::size_t stride, int y,
    std::vector<std::uint8_t>& scratch)
{
    const std::size_t start = static_cast<std::size_t>(y) * stride;
    // Testing start first keeps the subtraction from wrapping. scratch must hold at least stride
    // bytes, and a pointer into it is good until the next call that has to pad, so a row is
    // converted before the next one is fetched.
    if (start <= pixelData.size() && pixelData.size() - start >= stride)
        return pixelData.data() + start;
    std::fill(scratch.begin(), scratch.end(), std::uint8_t { 0 });
    if (start < pixelData.size())
        std::memcpy(scratch.data(), pixelData.data() + start, pixelData.size() - start);
    return scratch.data();
}

// depthAllowed has already limited the depths of uncompressed pictures, so the default case stands
// for 32 bits.
int rowCodeFor(int bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 1:
        return kRowIndex1Bgrx;
    case 4:
        return kRowIndex4Bgrx;
    case 8:
        return kRowIndex8Bgrx;
    case 16:
        return kRowRgb555;
    case 24:
        return kRowBgr24;
    default:
        return kRowBgrx32;
    }
}

void decodeUncompressed(std::span<const std::uint8_t> pixelData, const BmpHeader& h, const Output& out,
    unsigned flags, ConvertRowFn convertRow, const Palette& palette)
{
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words,
    // hence 16 bytes.
    const std::size_t stride = (static_cast<std::size_t>(h.width) * static_cast<std::size_t>(h.bitsPerPixel) + 31)
        / 32 * 4;
    std::vector<std::uint8_t> scratch(stride);
    const int code = rowCodeFor(h.bitsPerPixel);
    for (int y = 0; y < h.height; ++y)
        convertRow(out.row(y), sourceRow(pixelData, stride, y, scratch), code, h.width, flags, palette.data(), 0);
}

// Where a mask's bits land in an 8-bit component: its top eight bits are kept,
// a narrower mask is moved up (shift below 0). A mask of 0 gives 0.
struct ComponentMask {
    std::uint32_t mask = 0;
    int shift = 0;

    // The shift brings the mask's highest set bit to bit 7. For 0xF800 it is 32 - 16 - 8 = 8, for
    // 0x001F it is 32 - 27 - 8 = -3. A full five-bit component thus becomes 0xF8, not 0xFF,
    // because the low bits are filled with zeros.
    explicit ComponentMask(std::uint32_t m)
        : mask(m)
        , shift(m ? 32 - std::countl_zero(m) - 8 : 0)
    {
    }

    std::uint8_t operator()(std::uint32_t pixel) const
    {
        std::uint32_t v = pixel & mask;
        if (shift >= 0)
            return static_cast<std::uint8_t>(v >> shift);
        return static_cast<std::uint8_t>((v & 0xFFu) << -shift);
    }
};

void decodeBitFields(std::span<const std::uint8_t> pixelData, const BmpHeader& h, const Output& out, unsigned flags,
    ConvertRowFn convertRow, const Palette& palette)
{
    const std::size_t bytesPerPixel = static_cast<std::size_t>(h.bitsPerPixel) / 8;
    const std::size_t stride = (static_cast<std::size_t>(h.width) * bytesPerPixel + 3) / 4 * 4;
    std::vector<std::uint8_t> scratch(stride);
    // One row of red, green and blue bytes, reused for each row: masks can describe many layouts,
    // and this reduces them to one that convertRow has a code for.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(h.width) * 3);
    const ComponentMask red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]);
    for (int y = 0; y < h.height; ++y) {
        const std::uint8_t* s = sourceRow(pixelData, stride, y, scratch);
        std::uint8_t* d = rgb.data();
        for (int x = 0; x < h.width; ++x, s += bytesPerPixel, d += 3) {
            std::uint32_t v = static_cast<std::uint32_t>(s[0]) | static_cast<std::uint32_t>(s[1]) << 8;
            // A 16-bit pixel has no bytes 2 and 3 of its own; reading them would take in the next
            // pixel or run past the end of the row.
            if (bytesPerPixel == 4)
                v |= static_cast<std::uint32_t>(s[2]) << 16 | static_cast<std::uint32_t>(s[3]) << 24;
            d[0] = red(v);
            d[1] = green(v);
            d[2] = blue(v);
        }
        convertRow(out.row(y), rgb.data(), kRowRgb24, h.width, flags, palette.data(), 0);
    }
}

// Run-length rows of palette indexes. Runs, absolute runs and deltas are cut
// at the row's end; pixels that no command reaches keep index 0, and when the
// data ends the rest of the picture stays index 0.
void decodeRunLength(std::span<const std::uint8_t> pixelData, const BmpHeader& h, const Output& out, unsigned flags,
    ConvertRowFn convertRow, const Palette& palette)
{
    const bool nibbles = h.compression == kCompressionRle4;
    const std::size_t width = static_cast<std::size_t>(h.width);
    std::vector<std::uint8_t> row(width);
    ByteReader in(pixelData);
    // target is the row that the command stream has reached, current the row being written out.
    // Commands are read while the two agree; when target is ahead, the rows between are written as
    // index 0 without reading. Setting target to the height therefore ends the reading but still
    // outputs the remaining rows. target never moves back, so one row buffer is enough.
    int target = 0;
    std::size_t startColumn = 0;
    // x goes on counting past the row's end while the write is suppressed, so an overlong absolute
    // run is still consumed in full.
    auto put = [&](std::size_t& x, std::uint8_t index) {
        if (x < width)
            row[x] = index;
        ++x;
    };
    for (int current = 0; current < h.height; ++current) {
        std::fill(row.begin(), row.end(), std::uint8_t { 0 });
        std::size_t x = startColumn;
        while (target == current) {
            auto count = in.u8();
            auto value = in.u8();
            // A command is two bytes; a lone last byte counts as the end of the data. What the
            // current row has received so far is still converted below.
            if (!count || !value) {
                target = h.height;
                break;
            }
            if (*count > 0) {
                // In RLE4 the two nibbles alternate, high one first: count 5 with value 0x12 gives
                // the indexes 1 2 1 2 1.
                for (unsigned i = 0; i < *count && x < width; ++i) {
                    std::uint8_t index = *value;
                    if (nibbles)
                        index = (i & 1) ? (*value & 0x0F) : (*value >> 4);
                    put(x, index);
                }
                continue;
            }
            if (*value == 0) {
                // The next row starts at column 0, also when an earlier delta in this row had set
                // startColumn.
                ++target;
                startColumn = 0;
            } else if (*value == 1) {
                target = h.height;
            } else if (*value == 2) {
                auto dx = in.u8();
                auto dy = in.u8();
                if (!dx || !dy) {
                    target = h.height;
                    break;
                }
                // A delta keeps its column across rows: from column 3 of row 5, a delta of 2 and 2
                // leaves row 6 at index 0 and resumes at column 5 of row 7. With a row step of 0
                // the loop simply goes on in the same row.
                x = std::min(x + *dx, width);
                target = std::min(h.height, target + *dy);
                startColumn = x;
            } else {
                const std::size_t n = *value;
                // Five RLE4 pixels take 3 bytes, the last low nibble being unused, and one padding
                // byte follows; four take 2 bytes and need none.
                const std::size_t byteCount = nibbles ? (n + 1) / 2 : n;
                auto run = in.bytes(byteCount);
                // When the data is shorter than the run, the bytes that are left still give
                // pixels; the loop is bounded by got.size(), and the missing run then ends the
                // reading.
                std::span<const std::uint8_t> got = run ? *run : in.rest();
                for (std::size_t i = 0; i < n && i / (nibbles ? 2 : 1) < got.size(); ++i) {
                    std::uint8_t index = got[nibbles ? i / 2 : i];
                    if (nibbles)
                        index = (i & 1) ? (index & 0x0F) : (index >> 4);
                    put(x, index);
                }
                // Absolute runs are padded to a 16-bit boundary.
                if (!run || ((byteCount & 1) && !in.skip(1)))
                    target = h.height;
            }
        }
        // The buffer holds one index a byte for RLE4 too, so both compressions share the 8-bit row
        // code.
        convertRow(out.row(current), row.data(), kRowIndex8Bgrx, h.width, flags, palette.data(), 0);
    }
}

PixelBuffer decodeBmp(std::span<const std::uint8_t> bytes, int* width, int* height, int* pitch, unsigned flags,
    AllocateRowsFn allocate, ConvertRowFn convertRow)
{
    auto header = readHeader(bytes);
    if (!header)
        return nullptr;
    const BmpHeader& h = *header;
    int outPitch = 0;
    PixelBuffer pixels = allocate(h.width, h.height, flags, &outPitch);
    // The row converters write 4 bytes a pixel, so a smaller pitch would make rows overlap and the
    // last one pass its end. The caller's width, height and pitch are set on success alone.
    if (!pixels || outPitch < h.width * 4)
        return nullptr;
    const Palette palette = readPalette(bytes, h);
    const Output out { pixels.get(), outPitch, h };
    const auto pixelData = bytes.subspan(h.pixelOffset);
    switch (h.compression) {
    case kCompressionNone:
        decodeUncompressed(pixelData, h, out, flags, convertRow, palette);
        break;
    case kCompressionRle8:
    case kCompressionRle4:
        decodeRunLength(pixelData, h, out, flags, convertRow, palette);
        break;
    // Bit fields are all that remains here, since readHeader refuses any other compression.
    default:
        decodeBitFields(pixelData, h, out, flags, convertRow, palette);
        break;
    }
    *width = h.width;
    *height = h.height;
    *pitch = outPitch;
    return pixels;
}

} // namespace

PixelBuffer decodeBmpMemory(const std::uint8_t* data, std::size_t size, int* width, int* height, int* pitch,
    unsigned flags, AllocateRowsFn allocate, ConvertRowFn convertRow)
{
    if (!data || !width || !height || !pitch || !allocate || !convertRow)
        return nullptr;
    // The scratch and row vectors can throw when memory runs out; the exception is turned into the
    // same null result as other failures, after unwinding has released the pixel buffer.
    try {
        return decodeBmp({ data, size }, width, height, pitch, flags, allocate, convertRow);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

PixelBuffer decodeBmpFile(const char* path, int* width, int* height, int* pitch, unsigned flags,
    AllocateRowsFn allocate, ConvertRowFn convertRow)
{
    if (!path)
        return nullptr;
    FileBytes file = readWholeFile(path, kMaxBmpFileBytes);
    if (!file.ok() || file.bytes.empty())
        return nullptr;
    return decodeBmpMemory(file.bytes.data(), file.bytes.size(), width, height, pitch, flags, allocate, convertRow);
}

bool isBmp(const std::uint8_t* data, std::size_t size, int* subtype, int* error)
{
    int sub = 0;
    int err = 1;
    bool ok = false;
    ByteReader in(data, size);
    auto b = in.u8();
    auto m = in.u8();
    // A read past the end yields an empty optional, which equals no character, so data shorter
    // than the signature falls through to error 1.
    if (b == 'B' && m == 'M' && in.seek(30)) {
        if (auto compression = in.u32le()) {
            if (*compression <= kCompressionBitFields) {
                err = 0;
                ok = true;
            } else if (*compression <= 5) {
                // Compressions 4 and 5 are recognised but not decoded; the subtype tells the
                // caller which of them it was.
                sub = static_cast<int>(*compression);
                err = 3;
            }
        }
    }
    if (subtype)
        *subtype = sub;
    if (error)
        *error = err;
    return ok;
}
