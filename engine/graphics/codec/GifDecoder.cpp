#include "engine/graphics/codec/GifDecoder.h"

#include "platform/base/ByteReader.h"
#include "platform/base/Files.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <optional>
#include <span>
#include <vector>

namespace {

constexpr std::uint8_t kExtensionIntroducer = 0x21;
constexpr std::uint8_t kImageSeparator = 0x2C;
constexpr std::uint8_t kGraphicControlLabel = 0xF9;
constexpr std::uint8_t kApplicationLabel = 0xFF;
constexpr std::size_t kApplicationBlockSize = 11;
constexpr char kAlphaId[] = "ZRQ7ALPA";
constexpr char kTransparencyId[] = "ZRQ7TR00";
constexpr std::size_t kIdLength = 8;
// LZW codes are at most 12 bits wide.
constexpr int kMaxCodeBits = 12;
constexpr int kMaxCodes = 1 << kMaxCodeBits;
// GIF compresses well beyond the pixel bytes, so the file cap stands apart from the picture cap.
constexpr std::size_t kMaxGifFileBytes = std::size_t { 256 } << 20;
// The pixels that all frames up to the requested one may place or clear
// together (each frame counts at least its code table); a file that needs
// more fails. 256 full frames of 2048 by 2048, 16 of the largest picture.
constexpr std::uint64_t kMaxFramePixels = std::uint64_t { 1 } << 30;

// 256 red, green, blue entries; those the file does not hold stay black, so
// that any index stays inside the table.
using ColorTable = std::array<std::uint8_t, 256 * 3>;

struct GraphicControl {
    int disposal = 0;
    int delay = 0;
    bool transparent = false;
    int transparentIndex = 0;
};

struct FrameRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool interlaced = false;
};

struct Canvas {
    std::uint8_t* pixels;
    int width;
    int height;
    int pitch;

    std::uint8_t* at(int x, int y) const
    {
        return pixels + static_cast<std::ptrdiff_t>(y) * pitch + static_cast<std::ptrdiff_t>(x) * 4;
    }
};

// Skips a chain of data sub-blocks through its 0 terminator; false when the
// data ends first (the reader then stands at the end).
bool skipSubBlocks(ByteReader& in)
{
    for (;;) {
        auto n = in.u8();
        if (!n)
            return false;
        if (*n == 0)
            return true;
        if (!in.skip(*n)) {
            in.seek(in.size());
            return false;
        }
    }
}

bool readColorTable(ByteReader& in, std::uint8_t packed, ColorTable& table)
{
    const std::size_t bytes = (std::size_t { 2 } << (packed & 7u)) * 3;
    auto entries = in.bytes(bytes);
    if (!entries)
        return false;
    table.fill(0);
    std::memcpy(table.data(), entries->data(), bytes);
    return true;
}

// The first sub-block holds the packed byte, the delay and the transparent
// index; a shorter one is ignored.
bool readGraphicControl(ByteReader& in, GraphicControl& gc)
{
    auto n = in.u8();
    if (!n)
        return false;
    if (*n == 0)
        return true;
    auto block = in.bytes(*n);
    if (!block) {
        in.seek(in.size());
        return false;
    }
    if (block->size() >= 4) {
        const auto& b = *block;
        gc.disposal = (b[0] >> 2) & 7;
        gc.transparent = (b[0] & 1) != 0;
        gc.delay = b[1] | b[2] << 8;
        gc.transparentIndex = b[3];
    }
    return skipSubBlocks(in);
}

std::optional<FrameRect> readFrameRect(ByteReader& in, std::uint8_t* packed)
{
    auto left = in.u16le();
    auto top = in.u16le();
    auto width = in.u16le();
    auto height = in.u16le();
    auto p = in.u8();
    if (!left || !top || !width || !height || !p)
        return std::nullopt;
    *packed = *p;
    return FrameRect { *left, *top, *width, *height, (*p & 0x40) != 0 };
}

// The bytes of a sub-block chain one after another. A block longer than the
// data gives what is there; the chain ends at its terminator or the data's end.
class SubBlockStream {
public:
    explicit SubBlockStream(ByteReader& in)
        : m_in(in)
    {
    }

    std::optional<std::uint8_t> next()
    {
        while (m_left == 0) {
            if (m_ended)
                return std::nullopt;
            auto n = m_in.u8();
            if (!n || *n == 0) {
                m_ended = true;
                return std::nullopt;
            }
            m_left = std::min<std::size_t>(*n, m_in.remaining());
            m_truncated = m_left < *n;
        }
        --m_left;
        return m_in.u8();
    }

    // Leaves the reader after the chain's terminator.
    void finish()
    {
        m_in.skip(m_left);
        m_left = 0;
        if (m_truncated)
            m_in.seek(m_in.size());
        else if (!m_ended)
            skipSubBlocks(m_in);
        m_ended = true;
    }

private:
    ByteReader& m_in; // the decoder's reader, borrowed for one frame
    std::size_t m_left = 0;
    bool m_ended = false;
    bool m_truncated = false;
};

// Places a frame's indexes row by row (in the four interlace passes when the
// frame is interlaced) and converts the part of each row inside the canvas.
class FrameRows {
public:
    FrameRows(const FrameRect& rect, const Canvas& canvas, const ColorTable& table, const GraphicControl& gc,
        unsigned flags, ConvertRowFn convertRow)
        : m_rect(rect)
        , m_canvas(canvas)
        , m_table(table)
        , m_code(gc.transparent ? kRowIndex8RgbKeyed : kRowIndex8Rgb)
        , m_transparentIndex(gc.transparentIndex)
        , m_flags(flags)
        , m_convertRow(convertRow)
        , m_row(static_cast<std::size_t>(rect.width))
        , m_visibleWidth(std::min(rect.width, canvas.width - rect.left))
    {
    }

    // False once every row that can show has been placed.
    bool put(std::uint8_t index)
    {
        m_row[m_x++] = index;
        if (m_x < m_row.size())
            return true;
        flush(m_visibleWidth);
        m_x = 0;
        return advance();
    }

    // A row that the data ended inside shows the pixels it got.
    void finish()
    {
        if (m_x > 0)
            flush(std::min(static_cast<int>(m_x), m_visibleWidth));
    }

private:
    static constexpr int kPassStart[4] = { 0, 4, 2, 1 };
    static constexpr int kPassStep[4] = { 8, 8, 4, 2 };

    void flush(int width)
    {
        const int y = m_rect.top + m_line;
        if (y < m_canvas.height && width > 0)
            m_convertRow(m_canvas.at(m_rect.left, y), m_row.data(), m_code, width, m_flags, m_table.data(),
                m_transparentIndex);
    }

    bool advance()
    {
        if (!m_rect.interlaced) {
            ++m_line;
            return m_line < m_rect.height && m_rect.top + m_line < m_canvas.height;
        }
        m_line += kPassStep[m_pass];
        while (m_line >= m_rect.height) {
            if (++m_pass == 4)
                return false;
            m_line = kPassStart[m_pass];
        }
        return true;
    }

    const FrameRect& m_rect;
    const Canvas& m_canvas;
    const ColorTable& m_table;
    int m_code;
    int m_transparentIndex;
    unsigned m_flags;
    ConvertRowFn m_convertRow;
    std::vector<std::uint8_t> m_row;
    std::size_t m_x = 0;
    int m_visibleWidth;
    int m_line = 0; // row of the frame being filled
    int m_pass = 0;
};

// GIF's variable-length LZW, least significant bit first, codes of up to 12
// bits with a table that stops growing when full. Decoding ends at the end
// code, the end of the data, a code that is not in the table, or when the
// frame is complete.
class LzwDecoder {
public:
    void decode(SubBlockStream& data, int minCodeSize, FrameRows& rows)
    {
        const int clear = 1 << minCodeSize;
        const int end = clear + 1;
        for (int i = 0; i < clear; ++i) {
            m_prefix[i] = -1;
            m_suffix[i] = static_cast<std::uint8_t>(i);
        }
        int codeSize = minCodeSize + 1;
        int next = clear + 2;
        int previous = -1;
        std::uint8_t previousFirst = 0;
        for (;;) {
            auto code = read(data, codeSize);
            if (!code || *code == end)
                return;
            int c = *code;
            if (c == clear) {
                codeSize = minCodeSize + 1;
                next = clear + 2;
                previous = -1;
                continue;
            }
            if (previous < 0) {
                // The first code after a clear must be a literal; another is read as 0.
                if (c >= clear)
                    c = 0;
                if (!rows.put(static_cast<std::uint8_t>(c)))
                    return;
                previous = c;
                previousFirst = static_cast<std::uint8_t>(c);
                // Widths count every code read, this one too; only a 1-bit
                // minimum code size (clear 2, end 3, next 4) widens here.
                if (next >= (1 << codeSize) && codeSize < kMaxCodeBits)
                    ++codeSize;
                continue;
            }
            std::uint8_t first = 0;
            if (c < next && c != clear && c != end) {
                first = firstOf(c);
                if (!emit(c, rows))
                    return;
                add(next, previous, first);
            } else if (c == next && next < kMaxCodes) {
                first = previousFirst;
                add(next, previous, first);
                if (!emit(c, rows))
                    return;
            } else {
                return;
            }
            if (next < kMaxCodes)
                ++next;
            if (next == (1 << codeSize) && codeSize < kMaxCodeBits)
                ++codeSize;
            previous = c;
            previousFirst = first;
        }
    }

private:
    std::optional<int> read(SubBlockStream& data, int bits)
    {
        while (m_bitCount < bits) {
            auto b = data.next();
            if (!b)
                return std::nullopt;
            m_bits |= static_cast<std::uint32_t>(*b) << m_bitCount;
            m_bitCount += 8;
        }
        const int code = static_cast<int>(m_bits & ((1u << bits) - 1u));
        m_bits >>= bits;
        m_bitCount -= bits;
        return code;
    }

    void add(int slot, int prefix, std::uint8_t suffix)
    {
        if (slot >= kMaxCodes)
            return;
        m_prefix[slot] = static_cast<std::int16_t>(prefix);
        m_suffix[slot] = suffix;
    }

    std::uint8_t firstOf(int code) const
    {
        while (m_prefix[code] >= 0)
            code = m_prefix[code];
        return m_suffix[code];
    }

    // Writes the string of a code; its characters are collected backwards.
    bool emit(int code, FrameRows& rows)
    {
        int depth = 0;
        while (code >= 0 && depth < kMaxCodes) {
            m_stack[depth++] = m_suffix[code];
            code = m_prefix[code];
        }
        while (depth > 0)
            if (!rows.put(m_stack[--depth]))
                return false;
        return true;
    }

    std::int16_t m_prefix[kMaxCodes] {};
    std::uint8_t m_suffix[kMaxCodes] {};
    std::uint8_t m_stack[kMaxCodes] {};
    std::uint32_t m_bits = 0;
    int m_bitCount = 0;
};

// Decodes a frame's image data (the reader stands after the minimum code
// size) onto the canvas, clipped to it; the reader is left after the data.
void drawFrame(ByteReader& in, int minCodeSize, const FrameRect& rect, const ColorTable& table,
    const GraphicControl& gc, const Canvas& canvas, unsigned flags, ConvertRowFn convertRow)
{
    SubBlockStream data(in);
    const bool visible = rect.width > 0 && rect.height > 0 && rect.left < canvas.width && rect.top < canvas.height;
    if (visible && minCodeSize >= 1 && minCodeSize <= 8) {
        FrameRows rows(rect, canvas, table, gc, flags, convertRow);
        LzwDecoder lzw;
        lzw.decode(data, minCodeSize, rows);
        rows.finish();
    }
    data.finish();
}

// Restoring to the background clears the frame's rectangle to transparent black.
void clearFrame(const FrameRect& rect, const Canvas& canvas, unsigned flags, ConvertRowFn convertRow)
{
    if (rect.left >= canvas.width)
        return;
    static const ColorTable kNoColor {};
    const int width = std::min(rect.width, canvas.width - rect.left);
    const int bottom = std::min(rect.top + rect.height, canvas.height);
    for (int y = rect.top; y < bottom; ++y)
        convertRow(canvas.at(rect.left, y), nullptr, kRowFillPaletteColor, width, flags, kNoColor.data(), 0);
}

// The pixels that drawing a frame may place: whole rows of the frame, and when
// it is interlaced its rows below the canvas too (their codes are decoded).
std::uint64_t drawnPixels(const FrameRect& rect, const Canvas& canvas)
{
    if (rect.left >= canvas.width || rect.top >= canvas.height)
        return 0;
    const int rows = rect.interlaced ? rect.height : std::min(rect.height, canvas.height - rect.top);
    return static_cast<std::uint64_t>(rect.width) * static_cast<std::uint64_t>(rows);
}

// The pixels that clearing a frame's rectangle writes.
std::uint64_t clearedPixels(const FrameRect& rect, const Canvas& canvas)
{
    if (rect.left >= canvas.width || rect.top >= canvas.height)
        return 0;
    const int width = std::min(rect.width, canvas.width - rect.left);
    const int height = std::min(rect.height, canvas.height - rect.top);
    return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
}

bool isPrivateAlphaId(std::span<const std::uint8_t> id)
{
    return std::memcmp(id.data(), kAlphaId, kIdLength) == 0 || std::memcmp(id.data(), kTransparencyId, kIdLength) == 0;
}

// Walks the blocks after a frame to the trailer for the first application
// extension with a private alpha identifier; the result starts at its block
// size byte and runs to the end of the data.
std::optional<std::span<const std::uint8_t>> findPrivateAlpha(ByteReader in)
{
    for (;;) {
        auto introducer = in.u8();
        if (introducer == kExtensionIntroducer) {
            auto label = in.u8();
            if (!label)
                return std::nullopt;
            auto rest = in.rest();
            if (*label == kApplicationLabel && rest.size() > kIdLength && rest[0] >= kIdLength
                && isPrivateAlphaId(rest.subspan(1, kIdLength)))
                return rest;
            if (!skipSubBlocks(in))
                return std::nullopt;
        } else if (introducer == kImageSeparator) {
            std::uint8_t packed = 0;
            ColorTable table;
            if (!readFrameRect(in, &packed) || ((packed & 0x80) && !readColorTable(in, packed, table)) || !in.skip(1)
                || !skipSubBlocks(in))
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
}

// A frame's image descriptor, read up to its minimum code size.
struct FrameHeader {
    FrameRect rect;
    const ColorTable* table = nullptr;
    int minCodeSize = 0;
};

// The decoding state of one GIF: the reader, the colour tables, the canvas
// that frames compose on in stream order and the pixel budget they share.
class GifStream {
public:
    GifStream(std::span<const std::uint8_t> bytes, unsigned flags, AllocateRowsFn allocate, ConvertRowFn convertRow,
        ApplyAlphaFn applyAlpha)
        : m_in(bytes)
        , m_flags(flags)
        , m_allocate(allocate)
        , m_convertRow(convertRow)
        , m_applyAlpha(applyAlpha)
    {
    }

    // The screen descriptor, the global table and a transparent canvas.
    bool open();
    // Reads the blocks before the next frame (a graphic control sets the
    // frame's) and its descriptor; false at the trailer or on damage.
    bool readFrame(FrameHeader* frame);
    // Takes cost pixels from the budget; false, taking none, past it.
    bool charge(std::uint64_t cost);
    // What placing a frame costs, and passing it before the one asked for.
    std::uint64_t drawCost(const FrameHeader& frame) const;
    std::uint64_t passCost(const FrameHeader& frame) const;
    void draw(const FrameHeader& frame);
    // A frame before the one asked for: cleared, skipped or drawn by its disposal.
    void pass(const FrameHeader& frame);
    // The private alpha of frameIndex from the extension after the frame just drawn.
    void applyPrivateAlpha(std::uint8_t* pixels, int frameIndex) const;
    // After a frame was drawn and shown, what the next frame composes on.
    void dispose(const FrameHeader& frame, const std::vector<std::uint8_t>& saved);
    // The rows of the frame's part of the canvas, for a restore to previous.
    std::vector<std::uint8_t> saveRegion(const FrameHeader& frame) const;

    int delay() const { return m_gc.delay; }
    int disposal() const { return m_gc.disposal; }
    const Canvas& canvas() const { return m_canvas; }
    PixelBuffer takeCanvas() { return std::move(m_pixels); }
    PixelBuffer copyCanvas(int* pitch) const;

private:
    // The frame's rectangle on the canvas: rows and bytes of each row.
    struct Region {
        int rows = 0;
        std::size_t rowBytes = 0;
    };
    Region regionOf(const FrameRect& rect) const;

    ByteReader m_in;
    unsigned m_flags;
    AllocateRowsFn m_allocate;
    ConvertRowFn m_convertRow;
    ApplyAlphaFn m_applyAlpha;
    bool m_hasGlobalTable = false;
    ColorTable m_globalTable {};
    ColorTable m_localTable {};
    PixelBuffer m_pixels;
    Canvas m_canvas { nullptr, 0, 0, 0 };
    GraphicControl m_gc;
    std::uint64_t m_pixelsLeft = kMaxFramePixels;
};

bool GifStream::open()
{
    m_in.skip(6);
    auto screenWidth = m_in.u16le();
    auto screenHeight = m_in.u16le();
    auto packed = m_in.u8();
    if (!screenWidth || !screenHeight || !packed || !m_in.skip(2))
        return false;
    m_hasGlobalTable = (*packed & 0x80) != 0;
    if (m_hasGlobalTable && !readColorTable(m_in, *packed, m_globalTable))
        return false;
    const int w = *screenWidth;
    const int h = *screenHeight;
    int pitch = 0;
    m_pixels = m_allocate(w, h, m_flags, &pitch);
    if (!m_pixels || pitch < w * 4)
        return false;
    std::memset(m_pixels.get(), 0, static_cast<std::size_t>(pitch) * static_cast<std::size_t>(h));
    m_canvas = { m_pixels.get(), w, h, pitch };
    return true;
}

bool GifStream::readFrame(FrameHeader* frame)
{
    m_gc = GraphicControl {};
    for (;;) {
        auto introducer = m_in.u8();
        if (introducer != kExtensionIntroducer) {
            if (introducer != kImageSeparator)
                return false; // the trailer, damage or the end before the frame
            break;
        }
        auto label = m_in.u8();
        if (!label || !(*label == kGraphicControlLabel ? readGraphicControl(m_in, m_gc) : skipSubBlocks(m_in)))
            return false;
    }
    std::uint8_t packed = 0;
    auto rect = readFrameRect(m_in, &packed);
    if (!rect)
        return false;
    frame->rect = *rect;
    frame->table = m_hasGlobalTable ? &m_globalTable : nullptr;
    if (packed & 0x80) {
        if (!readColorTable(m_in, packed, m_localTable))
            return false;
        frame->table = &m_localTable;
    }
    auto minCodeSize = m_in.u8();
    if (!frame->table || !minCodeSize)
        return false;
    frame->minCodeSize = *minCodeSize;
    return true;
}

bool GifStream::charge(std::uint64_t cost)
{
    // Every frame counts at least its code table.
    cost = std::max<std::uint64_t>(cost, kMaxCodes);
    if (cost > m_pixelsLeft)
        return false;
    m_pixelsLeft -= cost;
    return true;
}

std::uint64_t GifStream::drawCost(const FrameHeader& frame) const { return drawnPixels(frame.rect, m_canvas); }

std::uint64_t GifStream::passCost(const FrameHeader& frame) const
{
    if (m_gc.disposal == 2)
        return clearedPixels(frame.rect, m_canvas);
    if (m_gc.disposal == 3)
        return 0;
    return drawCost(frame);
}

void GifStream::draw(const FrameHeader& frame)
{
    drawFrame(m_in, frame.minCodeSize, frame.rect, *frame.table, m_gc, m_canvas, m_flags, m_convertRow);
}

void GifStream::pass(const FrameHeader& frame)
{
    if (m_gc.disposal == 2) {
        clearFrame(frame.rect, m_canvas, m_flags, m_convertRow);
        skipSubBlocks(m_in);
    } else if (m_gc.disposal == 3) {
        skipSubBlocks(m_in);
    } else {
        draw(frame);
    }
}

void GifStream::applyPrivateAlpha(std::uint8_t* pixels, int frameIndex) const
{
    if (!m_applyAlpha)
        return;
    if (auto extension = findPrivateAlpha(m_in))
        applyGifPrivateAlpha(extension->data(), extension->size(), frameIndex, pixels, m_canvas.width,
            m_canvas.height, m_canvas.pitch, m_applyAlpha);
}

GifStream::Region GifStream::regionOf(const FrameRect& rect) const
{
    if (rect.left >= m_canvas.width || rect.top >= m_canvas.height)
        return {};
    const int width = std::min(rect.width, m_canvas.width - rect.left);
    return { std::min(rect.height, m_canvas.height - rect.top), static_cast<std::size_t>(width) * 4 };
}

std::vector<std::uint8_t> GifStream::saveRegion(const FrameHeader& frame) const
{
    const Region r = regionOf(frame.rect);
    std::vector<std::uint8_t> saved(r.rowBytes * static_cast<std::size_t>(r.rows));
    // A frame of no columns saves nothing (and its empty buffer has no address).
    if (saved.empty())
        return saved;
    for (int y = 0; y < r.rows; ++y)
        std::memcpy(saved.data() + r.rowBytes * static_cast<std::size_t>(y),
            m_canvas.at(frame.rect.left, frame.rect.top + y), r.rowBytes);
    return saved;
}

void GifStream::dispose(const FrameHeader& frame, const std::vector<std::uint8_t>& saved)
{
    if (m_gc.disposal == 2) {
        clearFrame(frame.rect, m_canvas, m_flags, m_convertRow);
    } else if (m_gc.disposal == 3) {
        const Region r = regionOf(frame.rect);
        if (saved.size() < r.rowBytes * static_cast<std::size_t>(r.rows) || saved.empty())
            return;
        for (int y = 0; y < r.rows; ++y)
            std::memcpy(m_canvas.at(frame.rect.left, frame.rect.top + y),
                saved.data() + r.rowBytes * static_cast<std::size_t>(y), r.rowBytes);
    }
}

PixelBuffer GifStream::copyCanvas(int* pitch) const
{
    PixelBuffer copy = m_allocate(m_canvas.width, m_canvas.height, m_flags, pitch);
    if (!copy || *pitch < m_canvas.width * 4)
        return nullptr;
    const auto rowBytes = static_cast<std::size_t>(std::min(*pitch, m_canvas.pitch));
    for (int y = 0; y < m_canvas.height; ++y) {
        std::uint8_t* row = copy.get() + static_cast<std::ptrdiff_t>(y) * *pitch;
        std::memcpy(row, m_canvas.at(0, y), rowBytes);
        std::memset(row + rowBytes, 0, static_cast<std::size_t>(*pitch) - rowBytes);
    }
    return copy;
}

PixelBuffer decodeGif(std::span<const std::uint8_t> bytes, int frameIndex, int* delay, int* width, int* height,
    int* pitch, unsigned flags, AllocateRowsFn allocate, ConvertRowFn convertRow, ApplyAlphaFn applyAlpha)
{
    GifStream gif(bytes, flags, allocate, convertRow, applyAlpha);
    if (!gif.open())
        return nullptr;
    for (int frame = 0;; ++frame) {
        FrameHeader header;
        if (!gif.readFrame(&header))
            return nullptr;
        if (frame < frameIndex) {
            if (!gif.charge(gif.passCost(header)))
                return nullptr;
            gif.pass(header);
            continue;
        }
        if (!gif.charge(gif.drawCost(header)))
            return nullptr;
        gif.draw(header);
        gif.applyPrivateAlpha(gif.canvas().pixels, frameIndex);
        if (delay)
            *delay = gif.delay();
        *width = gif.canvas().width;
        *height = gif.canvas().height;
        *pitch = gif.canvas().pitch;
        return gif.takeCanvas();
    }
}

} // namespace

PixelBuffer decodeGifFrame(const std::uint8_t* data, std::size_t size, int frameIndex, int* delay, int* width,
    int* height, int* pitch, unsigned flags, AllocateRowsFn allocate, ConvertRowFn convertRow,
    ApplyAlphaFn applyAlpha)
{
    if (!data || frameIndex < 0 || !width || !height || !pitch || !allocate || !convertRow)
        return nullptr;
    try {
        return decodeGif({ data, size }, frameIndex, delay, width, height, pitch, flags, allocate, convertRow,
            applyAlpha);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

PixelBuffer decodeGifFrameFile(const char* path, int frameIndex, int* delay, int* width, int* height, int* pitch,
    unsigned flags, AllocateRowsFn allocate, ConvertRowFn convertRow, ApplyAlphaFn applyAlpha)
{
    if (!path)
        return nullptr;
    FileBytes file = readWholeFile(path, kMaxGifFileBytes);
    if (!file.ok() || file.bytes.empty())
        return nullptr;
    return decodeGifFrame(file.bytes.data(), file.bytes.size(), frameIndex, delay, width, height, pitch, flags,
        allocate, convertRow, applyAlpha);
}

bool readGifScreenSize(const std::uint8_t* data, std::size_t size, int* width, int* height)
{
    ByteReader in(data, size);
    if (!in.skip(6))
        return false;
    auto w = in.u16le();
    auto h = in.u16le();
    if (!w || !h)
        return false;
    *width = *w;
    *height = *h;
    return true;
}

struct GifDecoder::State {
    GifStream stream;
    int frame = 0;
    bool ended = false;
};

GifDecoder::GifDecoder() = default;
GifDecoder::~GifDecoder() = default;
GifDecoder::GifDecoder(GifDecoder&&) noexcept = default;
GifDecoder& GifDecoder::operator=(GifDecoder&&) noexcept = default;

bool GifDecoder::open(const std::uint8_t* data, std::size_t size, unsigned flags, AllocateRowsFn allocate,
    ConvertRowFn convertRow, ApplyAlphaFn applyAlpha)
{
    m_state.reset();
    if (!data || !allocate || !convertRow)
        return false;
    try {
        auto state = std::make_unique<State>(State { GifStream({ data, size }, flags, allocate, convertRow, applyAlpha) });
        if (!state->stream.open())
            return false;
        m_state = std::move(state);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

PixelBuffer GifDecoder::nextFrame(int* delay, int* width, int* height, int* pitch)
{
    if (!m_state || m_state->ended || !width || !height || !pitch)
        return nullptr;
    try {
        PixelBuffer frame = decodeNext(delay, width, height, pitch);
        m_state->ended = !frame;
        return frame;
    } catch (const std::bad_alloc&) {
        m_state->ended = true;
        return nullptr;
    }
}

PixelBuffer GifDecoder::decodeNext(int* delay, int* width, int* height, int* pitch)
{
    GifStream& gif = m_state->stream;
    FrameHeader header;
    // What is drawn is charged in full, whatever the disposal: the budget
    // bounds the work of the whole stream.
    if (!gif.readFrame(&header) || !gif.charge(gif.drawCost(header)))
        return nullptr;
    std::vector<std::uint8_t> saved;
    if (gif.disposal() == 3)
        saved = gif.saveRegion(header);
    gif.draw(header);
    PixelBuffer frame = gif.copyCanvas(pitch);
    if (!frame)
        return nullptr;
    gif.applyPrivateAlpha(frame.get(), m_state->frame);
    gif.dispose(header, saved);
    if (delay)
        *delay = gif.delay();
    *width = gif.canvas().width;
    *height = gif.canvas().height;
    ++m_state->frame;
    return frame;
}

bool applyGifPrivateAlpha(const std::uint8_t* extension, std::size_t size, int frameIndex, std::uint8_t* pixels,
    int width, int height, int pitch, ApplyAlphaFn applyAlpha)
{
    if (!extension || frameIndex < 0)
        return false;
    ByteReader in(extension, size);
    auto blockSize = in.u8();
    auto id = in.bytes(kIdLength);
    auto field = in.bytes(3);
    if (blockSize != kApplicationBlockSize || !id || !field)
        return false;
    const bool alpha = std::memcmp(id->data(), kAlphaId, kIdLength) == 0;
    const bool transparency = std::memcmp(id->data(), kTransparencyId, kIdLength) == 0;
    if (!alpha && !transparency)
        return false;
    const auto& f = *field;
    std::uint64_t frameCount = f[2];
    std::size_t declared = static_cast<std::size_t>(f[0] | f[1] << 8);
    if (transparency)
        declared = static_cast<std::size_t>(f[0]) << 16 | static_cast<std::size_t>(f[1]) << 8 | f[2];

    // The payload: the sub-blocks' contents, never more than the declared length.
    std::vector<std::uint8_t> payload;
    payload.reserve(std::min(declared, in.remaining()));
    for (bool first = true; payload.size() < declared; first = false) {
        auto n = in.u8();
        if (!n || *n == 0) {
            if (first && transparency)
                return false;
            break;
        }
        auto block = in.bytes(std::min<std::size_t>(*n, in.remaining()));
        const std::size_t take = std::min(block->size(), declared - payload.size());
        payload.insert(payload.end(), block->begin(), block->begin() + static_cast<std::ptrdiff_t>(take));
    }

    ByteReader p(payload.data(), payload.size());
    auto storedCount = p.u32le();
    if (transparency) {
        if (!storedCount)
            return false;
        frameCount = *storedCount;
    }
    const auto index = static_cast<std::uint64_t>(frameIndex);
    if (index >= frameCount || 4 + 4 * frameCount > payload.size())
        return false;
    std::uint64_t offset = 4 + 4 * frameCount;
    std::uint64_t length = 0;
    for (std::uint64_t i = 0; i <= index; ++i) {
        if (!p.seek(static_cast<std::size_t>(4 + 4 * i)))
            return false;
        length = *p.u32le();
        if (i < index)
            offset += length;
    }
    if (offset > payload.size() || length > payload.size() - offset)
        return false;
    if (applyAlpha)
        applyAlpha(pixels, width, height, pitch, payload.data() + offset, 0, static_cast<std::size_t>(length));
    return true;
}
