/*
 * Keeps one heap pixel buffer together with the description that tells others how to address it.
 * Creation works out pitch, shifts and row counts from the mode, and only a successful one sets
 * the bytes-per-pixel value that the copy and mask methods test before they touch pixels. The
 * copies clip against the pitch and the rows really held, not against the described size. Mask
 * surfaces have their own pair of methods that read and write alpha runs. The description's pixel
 * pointer is set only between lock and unlock.
 */
#include "engine/graphics/surface/RGBASurface.h"

#include "engine/graphics/codec/AlphaRuns.h"
#include "engine/graphics/surface/ChannelAlpha.h"
#include "engine/graphics/codec/PowerOfTwo.h"
#include "platform/base/CheckedMath.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <utility>

namespace {

PixelBuffer allocate(long long pitch, long long rows)
{
    // A negative value would turn into a huge size in the unsigned casts below. A product of zero
    // still yields a non-null array, so a surface without area does not count as a failed
    // allocation.
    if (pitch < 0 || rows < 0)
        return nullptr;
    auto bytes = checkedMul(static_cast<std::size_t>(pitch), static_cast<std::size_t>(rows));
    if (!bytes)
        return nullptr;
    return PixelBuffer(new (std::nothrow) std::uint8_t[*bytes]);
}

// The alpha rule is a template argument, so it is chosen once per copy and not again for each
// pixel.
template<int Mode>
void copyRgbRows(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int width, int height)
{
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* s = src + static_cast<std::ptrdiff_t>(y) * srcPitch;
        std::uint8_t* d = dst + static_cast<std::ptrdiff_t>(y) * dstPitch;
        for (int x = 0; x < width; ++x, s += 3, d += 4) {
            // Source bytes are red, green, blue while the surface stores blue first, so the outer
            // two change places.
            d[0] = s[2];
            d[1] = s[1];
            d[2] = s[0];
            d[3] = channelAlpha<Mode>(s[0], s[1], s[2]);
        }
    }
}

// A keyed pixel loses only its alpha and keeps its colour bytes. Bytes 0, 0, 255 form 0xFF0000 and
// match that key; a key with any of its top eight bits set matches nothing.
void copyBgrRow(std::uint8_t* d, const std::uint8_t* s, int width, int srcStep, bool useKey, std::uint32_t key)
{
    for (int x = 0; x < width; ++x, s += srcStep, d += 4) {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
        d[3] = 255;
        if (useKey) {
            const std::uint32_t colour = (std::uint32_t { s[2] } << 16) | (std::uint32_t { s[1] } << 8) | s[0];
            if (colour == key)
                d[3] = 0;
        }
    }
}

} // namespace

RGBASurface::RGBASurface(int width, int height, int mode)
{
    createSize(width, height, mode);
}

bool RGBASurface::create(PixelBuffer buffer, int width, int height, int pitch, int mode, std::uintptr_t format)
{
    // The old pixels go before any check, so even a refused size costs the surface its former
    // content.
    release();
    // A create that fails leaves an empty surface, not the old size without pixels.
    m_desc = RendererDesc();
    m_requestedWidth = 0;
    m_requestedHeight = 0;
    if (width < 0 || height < 0 || pitch < 0)
        return false;
    const int wShift = ceilLog2(static_cast<std::uint32_t>(width));
    const int hShift = ceilLog2(static_cast<std::uint32_t>(height));
    // 4 << 28 is the widest row that a 32-bit pitch holds.
    if (wShift > 28 || hShift > 30)
        return false;
    const int pow2Height = 1 << hShift;
    if (pitch == 0)
        pitch = 4 << wShift;

    m_desc.mode = mode;
    m_requestedWidth = width;
    m_requestedHeight = height;
    m_desc.format = format;
    m_desc.width = width;
    m_desc.height = height;
    m_desc.bits = nullptr;
    m_desc.bottomUp = 0;

    switch (mode) {
    // Rows are packed here: the pitch argument and a passed buffer are ignored, and a width of 5
    // gives a pitch of 20.
    case kSurfacePlain: {
        auto rowBytes = checkedMul(static_cast<std::size_t>(width), 4);
        if (!rowBytes || *rowBytes > INT_MAX)
            return false;
        m_pixels = allocate(static_cast<long long>(*rowBytes), height);
        m_desc.pitch = static_cast<std::int32_t>(*rowBytes);
        m_desc.widthShift = 0;
        m_desc.rows = height;
        m_desc.heightShift = 0;
        m_allocatedRows = height;
        break;
    }
    case kSurfaceTexture:
    case kSurfacePow2Rows:
        // Both address power-of-two rows; only a texture holds them all.
        m_allocatedRows = mode == kSurfaceTexture ? pow2Height : height;
        // The row count differs from the described one in kSurfacePow2Rows: a height of 100
        // describes 128 rows but holds 100. Code that walks the buffer must therefore stop at
        // m_allocatedRows and not at m_desc.rows.
        m_pixels = buffer ? std::move(buffer) : allocate(pitch, m_allocatedRows);
        m_desc.pitch = pitch;
        m_desc.widthShift = wShift;
        m_desc.rows = pow2Height;
        m_desc.heightShift = hShift;
        break;
    case kSurfaceMask:
        // The pitch was counted in 4-byte pixels, and a mask needs one byte for each. A width of 5
        // gives a default of 32, so 8 bytes per row.
        m_desc.pitch = pitch / 4;
        m_pixels = allocate(m_desc.pitch, height);
        m_desc.widthShift = wShift;
        m_desc.rows = height;
        m_desc.heightShift = 0;
        m_allocatedRows = height;
        break;
    // Any other mode keeps its size and format but gets no pixels, so lock returns null and the
    // copies do nothing.
    default:
        return true;
    }
    // Size and shifts were already filled in above, so they are wiped again to keep the
    // description from promising pixels that do not exist.
    if (!m_pixels) {
        release();
        m_desc = RendererDesc();
        m_requestedWidth = 0;
        m_requestedHeight = 0;
        return false;
    }
    if (mode == kSurfaceMask) {
        m_desc.bytesPerPixel = -1;
        m_desc.bitsPerPixel = 8;
    } else {
        m_desc.bytesPerPixel = 4;
        m_desc.bitsPerPixel = 32;
    }
    return true;
}

// Size, pitch and mode stay in the description; only the pixels, their row count and the locked
// pointer go.
void RGBASurface::release()
{
    m_pixels.reset();
    m_allocatedRows = 0;
    m_desc.bits = nullptr;
}

// The locked pointer travels with the description, so it still matches the pixels it was taken
// from.
void RGBASurface::swap(RGBASurface& other) noexcept
{
    std::swap(m_desc, other.m_desc);
    std::swap(m_requestedWidth, other.m_requestedWidth);
    std::swap(m_requestedHeight, other.m_requestedHeight);
    std::swap(m_pixels, other.m_pixels);
    std::swap(m_allocatedRows, other.m_allocatedRows);
}

// Locks are not counted: one unlock clears the pointer however often lock was called.
std::uint8_t* RGBASurface::lock()
{
    m_desc.bits = m_pixels.get();
    return m_desc.bits;
}

void RGBASurface::unlock()
{
    m_desc.bits = nullptr;
}

void RGBASurface::copyBytes(const std::uint8_t* src, int rowBytes, int rowCount, int srcPitch)
{
    if (!m_pixels || !src)
        return;
    rowBytes = std::min(rowBytes, m_desc.pitch);
    rowCount = std::min(rowCount, m_allocatedRows);
    if (rowBytes <= 0)
        return;
    // Offsets are computed in pointer width, since row times pitch can exceed an int.
    for (int y = 0; y < rowCount; ++y)
        std::memcpy(m_pixels.get() + static_cast<std::ptrdiff_t>(y) * m_desc.pitch,
            src + static_cast<std::ptrdiff_t>(y) * srcPitch, static_cast<std::size_t>(rowBytes));
}

void RGBASurface::copyRGB(const std::uint8_t* src, int width, int height, int srcPitch, int alphaMode)
{
    if (!is32Bit() || !src)
        return;
    // The limit is the pitch, not the described width, so a copy may fill the padding: a width of
    // 5 with a pitch of 32 accepts 8 pixels per row.
    width = std::min(width, m_desc.pitch / 4);
    height = std::min(height, m_allocatedRows);
    if (width <= 0 || height <= 0)
        return;
    using Fn = void (*)(std::uint8_t*, int, const std::uint8_t*, int, int, int);
    static constexpr Fn rows[kChannelAlphaModes] = { copyRgbRows<0>, copyRgbRows<1>, copyRgbRows<2>,
        copyRgbRows<3>, copyRgbRows<4>, copyRgbRows<5>, copyRgbRows<6>, copyRgbRows<7>, copyRgbRows<8> };
    // An alpha mode outside the table falls back to mode 0, which keeps the index in range.
    const Fn copy = alphaMode >= 0 && alphaMode < kChannelAlphaModes ? rows[alphaMode] : rows[0];
    copy(m_pixels.get(), m_desc.pitch, src, srcPitch, width, height);
}

void RGBASurface::copyBGR(const std::uint8_t* src, int width, int height, int srcPitch, int srcStep, bool flip,
    bool useKey, std::uint32_t key)
{
    if (!is32Bit() || !src)
        return;
    width = std::min(width, m_desc.pitch / 4);
    height = std::min(height, m_allocatedRows);
    if (width <= 0 || height <= 0)
        return;
    for (int y = 0; y < height; ++y) {
        // Uses the clipped height, so the row stays inside the buffer. With 3 rows, source row 0
        // lands in row 2.
        const int row = flip ? height - 1 - y : y;
        copyBgrRow(m_pixels.get() + static_cast<std::ptrdiff_t>(row) * m_desc.pitch,
            src + static_cast<std::ptrdiff_t>(y) * srcPitch, width, srcStep, useKey, key);
    }
}

bool RGBASurface::decodeAlphaRuns(const std::uint8_t* data, std::size_t length)
{
    if (!isMask())
        return false;
    // A caller's pitch can be narrower than the width, and the smaller of the two keeps each row
    // within its own bytes.
    const int width = std::min(m_desc.width, m_desc.pitch);
    return decodeAlphaRunsInto(m_pixels.get(), width, m_desc.height, m_desc.pitch, 1, 0, data, length);
}

PixelBuffer RGBASurface::encodeAlphaRuns(std::size_t* length)
{
    if (length)
        *length = 0;
    if (!isMask() || m_desc.width <= 0 || m_desc.height <= 0)
        return nullptr;
    const int width = std::min(m_desc.width, m_desc.pitch);
    // Two bytes per pixel is the worst case, reached when every pixel is a lone 0 or 255 that
    // needs its own count. This bound is why the loop below writes without checking.
    auto capacity = checkedMul(static_cast<std::size_t>(width), static_cast<std::size_t>(m_desc.height), 2);
    if (!capacity)
        return nullptr;
    PixelBuffer out(new (std::nothrow) std::uint8_t[*capacity]);
    if (!out)
        return nullptr;
    std::size_t n = 0;
    for (int y = 0; y < m_desc.height; ++y) {
        const std::uint8_t* row = m_pixels.get() + static_cast<std::ptrdiff_t>(y) * m_desc.pitch;
        int x = 0;
        while (x < width) {
            const std::uint8_t v = row[x];
            out[n++] = v;
            // Only 0 and 255 carry a count; other values stand alone. The row 0, 0, 0, 128, 255
            // becomes 0, 3, 128, 255, 1.
            if (v != 0 && v != 255) {
                ++x;
                continue;
            }
            int run = 1;
            // A run ends at the row's edge and at 255 pixels, the most its count byte can hold; a
            // longer stretch continues as a new run.
            while (x + run < width && run < 255 && row[x + run] == v)
                ++run;
            out[n++] = static_cast<std::uint8_t>(run);
            x += run;
        }
    }
    if (length)
        *length = n;
    return out;
}
