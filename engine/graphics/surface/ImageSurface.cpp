/*
 * Loads, edits, resamples and exports 32-bit pixel surfaces. Operations lock a surface through a
 * guard that yields an empty view when the pixels are unusable, and rectangle copies go through
 * one clipping step. Operations that change the size build a separate surface and swap it in at
 * the end, so a failure on the way leaves the old pixels in place. Decoders supply pixel buffers
 * that create takes over.
 */
#include "engine/graphics/surface/ImageSurface.h"

#include "engine/graphics/codec/AlphaRuns.h"
#include "engine/graphics/codec/BmpDecoder.h"
#include "engine/graphics/surface/ColorSource.h"
#include "engine/graphics/codec/DecoderOutput.h"
#include "engine/graphics/codec/EmfDecoder.h"
#include "engine/graphics/codec/GifDecoder.h"
#include "engine/graphics/codec/ImageType.h"
#include "engine/graphics/codec/JpegCodec.h"
#include "engine/graphics/codec/PixelWord.h"
#include "engine/graphics/resample/Resampler.h"
#include "platform/base/ByteReader.h"
#include "platform/base/CheckedMath.h"
#include "platform/base/Files.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <new>
#include <optional>
#include <string_view>

static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");

namespace {

// Type detection of a file reads this many bytes, zero-filled.
constexpr std::size_t kDetectedHeadBytes = 256;

// The index must not be negative: the cast would turn it into a huge offset.
std::size_t at(int index)
{
    return static_cast<std::size_t>(index);
}

// A view that owns nothing; it must not be used after its surface's pixels are replaced or
// released.
struct Pixels {
    std::uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;

    bool empty() const { return !bits; }
    // The product is worked out in ptrdiff_t, since row times pitch can pass the int range.
    std::uint8_t* row(int y) const { return bits + static_cast<std::ptrdiff_t>(y) * pitch; }
};

// A surface locked for one operation; its pixels are empty unless it holds
// 32-bit pixels of at least 1 by 1.
class LockedPixels {
public:
    explicit LockedPixels(Surface* surface)
        : m_surface(surface)
    {
        if (!surface)
            return;
        // Code using the guard has to test the view for emptiness. A null surface, a failed lock
        // and another pixel format all look the same there.
        std::uint8_t* bits = surface->lock();
        const RendererDesc* d = surface->getDesc();
        // The row size is compared in long long, because width * 4 could overflow an int.
        if (bits && d->bytesPerPixel == 4 && d->width > 0 && d->height > 0
            && d->pitch >= static_cast<long long>(d->width) * 4)
            m_pixels = { bits, d->width, d->height, d->pitch };
    }
    ~LockedPixels()
    {
        // The unlock follows even when the view stayed empty, matching the lock call made for
        // every non-null surface.
        if (m_surface)
            m_surface->unlock();
    }
    // A copied guard would unlock the same surface twice.
    LockedPixels(const LockedPixels&) = delete;
    LockedPixels& operator=(const LockedPixels&) = delete;

    const Pixels& operator*() const { return m_pixels; }
    const Pixels* operator->() const { return &m_pixels; }

private:
    Surface* m_surface;
    Pixels m_pixels;
};

// A copy of width by height pixels from (sourceX, sourceY) to (x, y).
struct Region {
    int x, y, width, height, sourceX, sourceY;
};

// The region cut to both the destination and the source; nothing when no
// pixel is left.
std::optional<Region> clipRegion(long long x, long long y, long long width, long long height, long long sourceX,
    long long sourceY, const Pixels& destination, const Pixels& source)
{
    // A negative start on either side moves both starts by the same amount, so pixels keep their
    // pairing. For x = -3, sourceX = 0 and width 10 the shift is 3: x becomes 0, sourceX 3 and
    // width 7.
    const long long shiftX = std::max({ 0LL, -x, -sourceX });
    x += shiftX;
    sourceX += shiftX;
    width -= shiftX;
    const long long shiftY = std::max({ 0LL, -y, -sourceY });
    y += shiftY;
    sourceY += shiftY;
    height -= shiftY;
    // The far edges are cut after the near ones, from the shifted starts. A region wholly outside
    // ends with a width or height of 0 or less. The long long arithmetic keeps extreme int
    // arguments from overflowing.
    width = std::min({ width, destination.width - x, source.width - sourceX });
    height = std::min({ height, destination.height - y, source.height - sourceY });
    if (width <= 0 || height <= 0)
        return std::nullopt;
    return Region { static_cast<int>(x), static_cast<int>(y), static_cast<int>(width), static_cast<int>(height),
        static_cast<int>(sourceX), static_cast<int>(sourceY) };
}

void copyPixelRow(std::uint8_t* d, const std::uint8_t* s, int width, bool)
{
    // memmove handles overlap within a row by itself, so the direction flag is unused; the
    // parameter is there to fit RegionRowFn.
    std::memmove(d, s, at(width) * 4);
}

void copyAlphaRow(std::uint8_t* d, const std::uint8_t* s, int width, bool backward)
{
    // Moving right within one row has to start at the last pixel. Going forwards by one pixel
    // would read alphas that were just written and smear the first one along the row.
    if (backward) {
        // The test comes before the decrement takes effect in the body, so the unsigned index runs
        // from width - 1 down to 0 and stops without wrapping.
        for (std::size_t i = at(width); i-- > 0;)
            d[i * 4 + 3] = s[i * 4 + 3];
    } else {
        for (std::size_t i = 0; i < at(width); ++i)
            d[i * 4 + 3] = s[i * 4 + 3];
    }
}

using RegionRowFn = void (*)(std::uint8_t*, const std::uint8_t*, int, bool);

// Copies the rows of a clipped region in an order that is safe when source
// and destination are one buffer: rows of one surface never overlap, so only
// a copy downwards must run bottom-up, and one within a row rightwards backwards.
void copyRegion(const Pixels& d, const Pixels& s, const Region& r, RegionRowFn copyRow)
{
    const bool same = d.bits == s.bits;
    // True when the rows are visited from the last to the first. Copying rows 0 to 2 onto rows 1
    // to 3 must save row 2 into row 3 before row 1 overwrites it.
    const bool upwards = same && r.y > r.sourceY;
    const bool backward = same && r.y == r.sourceY && r.x > r.sourceX;
    for (int i = 0; i < r.height; ++i) {
        const int k = upwards ? r.height - 1 - i : i;
        copyRow(d.row(r.y + k) + at(r.x) * 4, s.row(r.sourceY + k) + at(r.sourceX) * 4, r.width, backward);
    }
}

void copyRegionFrom(Surface* destination, int x, int y, int width, int height, Surface* source, int sourceX,
    int sourceY, RegionRowFn copyRow)
{
    // Destination and source may be one surface, which is then locked once by each guard. A null
    // surface gives an empty view, and nothing is copied.
    LockedPixels d(destination);
    LockedPixels s(source);
    if (d->empty() || s->empty())
        return;
    if (auto r = clipRegion(x, y, width, height, sourceX, sourceY, *d, *s))
        copyRegion(*d, *s, *r, copyRow);
}

// Runs fn over every row of the rectangle clipped to the pixels.
template<typename RowFn>
void forEachRowIn(const Pixels& p, long long x, long long y, long long width, long long height, RowFn fn)
{
    if (p.empty())
        return;
    // Passing the same pixels and the same start for both sides turns the copy clipping into a
    // plain cut of the rectangle to the surface.
    if (auto r = clipRegion(x, y, width, height, x, y, p, p))
        for (int row = r->y; row < r->y + r->height; ++row)
            fn(p.row(row) + at(r->x) * 4, r->width);
}

// Gives target the pixels of from; target is left unlocked, whatever lock
// state came with the description.
void replaceWith(RGBASurface* target, RGBASurface& from)
{
    // The swap comes last in its callers: views taken from target before it refer to the old
    // pixels, now held by from, and must not be used afterwards.
    target->swap(from);
    target->unlock();
}

int floorToInt(float v)
{
    // Flooring keeps a scaled side from being rounded up: 33.9 gives 33, and 0.9 gives 0.
    return saturatingToInt(std::floor(static_cast<double>(v)));
}

float ratio(int target, int side)
{
    // The side must not be 0; callers rule that out before they get here.
    return static_cast<float>(target) / static_cast<float>(side);
}

} // namespace

// Blends source over destination by the source's alpha. A fully transparent source returns the
// destination with its own alpha, while the other results are opaque.
std::uint32_t compositePixel(std::uint32_t source, std::uint32_t destination)
{
    const std::uint32_t a = source >> 24;
    if (a == 0)
        return destination;
    // The blend divides by 256, so alpha 255 would not reproduce the source exactly: 255 over 0
    // would give 65025 >> 8 = 254.
    if (a == 255)
        return source;
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const int s = static_cast<int>((source >> shift) & 0xFFu);
        const int d = static_cast<int>((destination >> shift) & 0xFFu);
        // This equals (a * s + (256 - a) * d) >> 8, which stays between 0 and 255 without a clamp.
        // Alpha 128 with s = 200 and d = 100 gives 38400 >> 8 = 150.
        const int c = (static_cast<int>(a) * (s - d) + d * 256) >> 8;
        out |= static_cast<std::uint32_t>(c) << shift;
    }
    return out;
}

ImageFile readImageFile(const char* path)
{
    ImageFile image;
    image.file = readWholeFile(path, kMaxImageFileBytes);
    if (image.file.error == FileError::CannotOpen) {
        image.error = kImageCannotOpen;
        return image;
    }
    int subtype = 0;
    if (image.file.ok()) {
        // A file shorter than the buffer is detected with zeros after its bytes: one of 10 bytes
        // is followed by 246 zeros.
        std::uint8_t head[kDetectedHeadBytes] = {};
        // An empty vector may give a null pointer, which memcpy must not receive even for 0 bytes.
        if (!image.file.bytes.empty())
            std::memcpy(head, image.file.bytes.data(), std::min(image.file.bytes.size(), sizeof head));
        image.type = detectImageType(head, sizeof head, &subtype, &image.error);
    } else {
        // Too large to be an image, but its type is still told apart from an unknown one.
        image.type = detectImageTypeOfFile(path, &subtype, &image.error);
    }
    return image;
}

ImageSurface::ImageSurface(int width, int height)
{
    // A constructor cannot return the failure, so code that creates a surface this way checks its
    // pixels before use.
    createSize(width, height, kSurfacePow2Rows);
}

ImageSurface::~ImageSurface() = default;

int ImageSurface::loadColorSource(const char* text, std::size_t length)
{
    ColorSource color;
    if (!parseColorSource(std::string_view(text, length), &color))
        return kImageDecodeFailed;
    return createSolid(colorSourcePixel(color), color.width, color.height);
}

int ImageSurface::loadDecoded(const char* detected, const std::uint8_t* data, std::size_t size)
{
    int width = 0;
    int height = 0;
    int pitch = 0;
    PixelBuffer pixels;
    // A type that matches no branch leaves the buffer null and fails below; "emf" takes that way.
    // For a GIF just the frame with index 0 is decoded.
    if (std::strcmp(detected, "jpg") == 0)
        pixels = decodeJpegMemory(data, size, &width, &height, &pitch, kDecodePow2Pitch, allocDecodedRows,
            convertDecodedRow, applyAlphaRuns);
    else if (std::strcmp(detected, "bmp") == 0)
        pixels = decodeBmpMemory(data, size, &width, &height, &pitch, kDecodePow2Pitch, allocDecodedRows,
            convertDecodedRow);
    else if (std::strcmp(detected, "gif") == 0)
        pixels = decodeGifFrame(data, size, 0, nullptr, &width, &height, &pitch, kDecodePow2Pitch, allocDecodedRows,
            convertDecodedRow, applyAlphaRuns);
    if (!pixels)
        return kImageDecodeFailed;
    // The buffer moves into create, so it is not usable here afterwards, even when create fails.
    if (!create(std::move(pixels), width, height, pitch, kSurfacePow2Rows, 0))
        return kImageDecodeFailed;
    return kImageLoaded;
}

int ImageSurface::loadFromFile(const char* path, const char** type)
{
    if (!path)
        return kImageCannotOpen;
    const std::string_view source(path);
    if (hasColorSourcePrefix(source)) {
        // For a colour source the type is reported on success alone, whereas an image file reports
        // it before decoding, even if decoding then fails.
        const int result = loadColorSource(path, source.size());
        if (result == kImageLoaded && type)
            *type = "rgb";
        return result;
    }
    // Read once: what is detected is what is decoded.
    const ImageFile image = readImageFile(path);
    const char* detected = image.type;
    const FileBytes& file = image.file;
    if (!detected)
        return image.error;
    if (type)
        *type = detected;
    // An EMF file counts as loaded without any decoding: the surface keeps the pixels it had, and
    // the caller learns of the EMF through type.
    if (std::strcmp(detected, "emf") == 0)
        return kImageLoaded;
    // Reached with a known type but no complete contents, for example when the file is larger than
    // the read limit.
    if (!file.ok())
        return kImageDecodeFailed;
    return loadDecoded(detected, file.bytes.data(), file.bytes.size());
}

int ImageSurface::loadFromMemory(const std::uint8_t* data, std::size_t size, const char** type)
{
    // The size is compared first, so the prefix check does not read past a short buffer.
    if (data && size >= kColorSourcePrefix.size()
        && std::memcmp(data, kColorSourcePrefix.data(), kColorSourcePrefix.size()) == 0) {
        // The text ends where a zero-terminated copy of it would.
        const std::uint8_t* end = std::find(data, data + size, std::uint8_t { 0 });
        // Without a zero byte the whole buffer is the text, so the data need not be terminated.
        const int result = loadColorSource(reinterpret_cast<const char*>(data), static_cast<std::size_t>(end - data));
        if (result == kImageLoaded && type)
            *type = "rgb";
        return result;
    }
    int subtype = 0;
    int error = 0;
    const char* detected = detectImageType(data, size, &subtype, &error);
    if (!detected)
        return error;
    if (type)
        *type = detected;
    // Unlike the file loader, this has no exception for "emf", so such data ends as a decoding
    // failure.
    return loadDecoded(detected, data, size);
}

int ImageSurface::loadFromMetafile(HENHMETAFILE metafile, int width, int height)
{
    int pitch = 0;
    // Width and height go in as the requested size and are passed by address, so the values create
    // receives are those left by the decoder.
    PixelBuffer pixels = decodeEmf(GetDesktopWindow(), metafile, &width, &height, &pitch, kDecodePow2Pitch,
        allocDecodedRows, convertDecodedRow);
    if (!pixels || !create(std::move(pixels), width, height, pitch, kSurfacePow2Rows, 0))
        return kImageDecodeFailed;
    return kImageLoaded;
}

int ImageSurface::createSolid(std::uint32_t colour, int width, int height)
{
    if (!imageSizeAllowed(width, height))
        return kImageDecodeFailed;
    // The colour is laid down in a separate surface, so a failed allocation leaves the current
    // pixels alone.
    ImageSurface solid(width, height);
    if (!solid.pixels())
        return kImageDecodeFailed;
    solid.fill(colour);
    replaceWith(this, solid);
    return kImageLoaded;
}

bool ImageSurface::loadMaskRuns(const std::uint8_t* data, std::size_t size, bool invert)
{
    ByteReader in(data, size);
    // The header takes 16 bytes: 4 skipped, the width and the height as little-endian words, and 4
    // more skipped. The runs follow directly.
    if (!in.skip(4))
        return false;
    auto width = in.u32le();
    auto height = in.u32le();
    // The size is checked before the casts to int and before the allocation, since both numbers
    // come straight from the data.
    if (!width || !height || !in.skip(4) || !imageSizeAllowed(*width, *height))
        return false;
    ImageSurface mask(static_cast<int>(*width), static_cast<int>(*height));
    LockedPixels p(&mask);
    if (p->empty())
        return false;
    // Pixels the runs do not reach keep alpha 0, which ends up as 0, or as 255 when inverted.
    for (int y = 0; y < p->height; ++y)
        std::memset(p->row(y), 0, at(p->width) * 4);
    const auto runs = in.rest();
    // The runs are written to byte 3 of each 4-byte pixel, the alpha; the loop below spreads that
    // byte over the pixel.
    const bool complete = decodeAlphaRunsInto(p->bits, p->width, p->height, p->pitch, 4, 3, runs.data(), runs.size());
    for (int y = 0; y < p->height; ++y) {
        std::uint8_t* row = p->row(y);
        for (std::size_t x = 0; x < at(p->width); ++x) {
            // The alpha is read before memset overwrites it. An alpha of 200 inverted is 55, which
            // fills the pixel as 0x37373737.
            const std::uint8_t v = invert ? static_cast<std::uint8_t>(255 - row[x * 4 + 3]) : row[x * 4 + 3];
            std::memset(row + x * 4, v, 4);
        }
    }
    replaceWith(this, mask);
    // Runs that end early still replace the surface with what was decoded, so false here does not
    // mean that the old pixels remain.
    return complete;
}

bool ImageSurface::copyFrom(Surface* source)
{
    // Copying onto itself succeeds at once, even for a surface without pixels.
    if (source == this)
        return true;
    LockedPixels s(source);
    if (s->empty())
        return false;
    ImageSurface copy(s->width, s->height);
    LockedPixels d(&copy);
    if (d->empty())
        return false;
    // Rows are copied one at a time because the two pitches may differ.
    for (int y = 0; y < s->height; ++y)
        std::memcpy(d->row(y), s->row(y), at(s->width) * 4);
    replaceWith(this, copy);
    return true;
}

bool ImageSurface::saveJpeg(const char* path, int quality)
{
    LockedPixels p(this);
    if (p->empty() || !path)
        return false;
    return encodeJpegFile(path, quality, p->bits, p->width, p->height, p->pitch);
}

void ImageSurface::fill(std::uint32_t colour)
{
    LockedPixels p(this);
    // An empty view has size 0 and is skipped by forEachRowIn. The padding between the row's end
    // and the pitch is not written.
    forEachRowIn(*p, 0, 0, p->width, p->height, [colour](std::uint8_t* row, int width) {
        for (std::size_t x = 0; x < at(width); ++x)
            storePixel(row + x * 4, colour);
    });
}

void ImageSurface::setAlpha(std::uint8_t alpha)
{
    setAlphaRect(0, 0, m_desc.width, m_desc.height, alpha);
}

void ImageSurface::setAlphaRect(int x, int y, int width, int height, std::uint8_t alpha)
{
    LockedPixels p(this);
    // The rectangle may reach outside the surface; it is clipped first, and the colour bytes are
    // left as they are.
    forEachRowIn(*p, x, y, width, height, [alpha](std::uint8_t* row, int w) {
        for (std::size_t i = 0; i < at(w); ++i)
            row[i * 4 + 3] = alpha;
    });
}

void ImageSurface::drawFrom(Surface* source, int x, int y)
{
    // The size is taken from the source's description, so null has to be stopped here and cannot
    // be left to the guard.
    if (!source)
        return;
    const RendererDesc* d = source->getDesc();
    drawRegionFrom(x, y, d->width, d->height, source, 0, 0);
}

void ImageSurface::drawRegionFrom(int x, int y, int width, int height, Surface* source, int sourceX, int sourceY)
{
    copyRegionFrom(this, x, y, width, height, source, sourceX, sourceY, copyPixelRow);
}

void ImageSurface::copyAlphaFrom(Surface* source, int x, int y)
{
    if (!source)
        return;
    const RendererDesc* d = source->getDesc();
    copyAlphaRegionFrom(x, y, d->width, d->height, source, 0, 0);
}

void ImageSurface::copyAlphaRegionFrom(int x, int y, int width, int height, Surface* source, int sourceX,
    int sourceY)
{
    // Shares clipping and row order with drawRegionFrom; the row function is what limits the copy
    // to the alpha bytes.
    copyRegionFrom(this, x, y, width, height, source, sourceX, sourceY, copyAlphaRow);
}

void ImageSurface::tileFrom(Surface* source)
{
    LockedPixels d(this);
    LockedPixels s(source);
    if (d->empty() || s->empty())
        return;
    // The overhang is what the last tile sticks out by. With a destination 100 wide and tiles 30
    // wide, 100 % 30 = 10 gives an overhang of 20.
    int ox = d->width % s->width;
    if (ox != 0)
        ox = s->width - ox;
    int oy = d->height % s->height;
    if (oy != 0)
        oy = s->height - oy;
    // Starting at minus half the overhang centres the pattern: tiles start at -10, 20, 50 and 80,
    // cutting 10 pixels at either side. An odd overhang leaves the extra pixel at the right or
    // bottom.
    for (long long ty = -(oy / 2); ty < d->height; ty += s->height)
        for (long long tx = -(ox / 2); tx < d->width; tx += s->width)
            if (auto r = clipRegion(tx, ty, s->width, s->height, 0, 0, *d, *s))
                copyRegion(*d, *s, *r, copyPixelRow);
}

void ImageSurface::composite(Surface* source)
{
    LockedPixels d(this);
    LockedPixels s(source);
    // Surfaces of different sizes are left alone; there is no clipping or scaling here.
    if (d->empty() || s->empty() || d->width != s->width || d->height != s->height)
        return;
    for (int y = 0; y < d->height; ++y) {
        std::uint8_t* dr = d->row(y);
        const std::uint8_t* sr = s->row(y);
        for (std::size_t x = 0; x < at(d->width); ++x) {
            const std::uint32_t over = loadPixel(sr + x * 4);
            // A transparent source pixel would give back the destination unchanged, so its load
            // and store are skipped.
            if ((over >> 24) != 0)
                storePixel(dr + x * 4, compositePixel(over, loadPixel(dr + x * 4)));
        }
    }
}

bool ImageSurface::crop(RGBASurface* destination, RGBASurface* source, int left, int top, int right, int bottom)
{
    if (!destination)
        return false;
    LockedPixels s(source);
    if (s->empty())
        return false;
    const long long l = std::max(left, 0);
    const long long t = std::max(top, 0);
    // Both corners are inclusive, hence the + 1. For left = -5 and right = 9 on a wide enough
    // source, l is 0 and the width 10. The long long values keep the subtraction from overflowing.
    const long long width = std::min(right, s->width - 1) - l + 1;
    const long long height = std::min(bottom, s->height - 1) - t + 1;
    if (width <= 0 || height <= 0)
        return false;
    RGBASurface cropped;
    // Source is known to be non-null here, since null would have given an empty view above.
    if (!cropped.createSize(static_cast<int>(width), static_cast<int>(height), source->mode()))
        return false;
    LockedPixels d(&cropped);
    if (d->empty())
        return false;
    for (int y = 0; y < d->height; ++y)
        std::memcpy(d->row(y), s->row(static_cast<int>(t) + y) + at(static_cast<int>(l)) * 4, at(d->width) * 4);
    // The result was built apart from both surfaces, so destination may be the source itself.
    replaceWith(destination, cropped);
    return true;
}

bool ImageSurface::rotateQuarter(Surface* source, ImageSurface* destination, int turns)
{
    if (!destination || turns < 0 || turns > 3)
        return false;
    if (turns == 0)
        return destination->copyFrom(source);
    LockedPixels s(source);
    if (s->empty())
        return false;
    const int w = s->width;
    const int h = s->height;
    // Odd numbers of quarter turns exchange width and height.
    ImageSurface turned(turns == 2 ? w : h, turns == 2 ? h : w);
    LockedPixels d(&turned);
    if (d->empty())
        return false;
    for (int y = 0; y < d->height; ++y) {
        std::uint8_t* row = d->row(y);
        for (int x = 0; x < d->width; ++x) {
            int sx = 0;
            int sy = 0;
            // Each output pixel looks up its source position. One turn is clockwise: output (0, 0)
            // comes from (0, h - 1), the bottom left. Three turns are counterclockwise, with
            // output (0, 0) coming from (w - 1, 0), the top right.
            switch (turns) {
            case 1:
                sx = y;
                sy = h - 1 - x;
                break;
            case 2:
                sx = w - 1 - x;
                sy = h - 1 - y;
                break;
            default:
                sx = w - 1 - y;
                sy = x;
                break;
            }
            std::memcpy(row + at(x) * 4, s->row(sy) + at(sx) * 4, 4);
        }
    }
    replaceWith(destination, turned);
    return true;
}

// Returns a new bitmap that the caller must free with DeleteObject, or null on failure. The
// surface itself is not changed.
HBITMAP ImageSurface::createBitmap()
{
    LockedPixels p(this);
    if (p->empty())
        return nullptr;
    // The bitmap takes packed rows from the bottom up; the surface's are top
    // down at a power-of-two pitch.
    const std::size_t rowBytes = at(p->width) * 4;
    // Allocation failure gives null here instead of an exception. A row of 4-byte pixels already
    // meets the 4-byte row alignment of a DIB, so no padding is needed.
    PixelBuffer rows(new (std::nothrow) std::uint8_t[rowBytes * at(p->height)]);
    if (!rows)
        return nullptr;
    // Row 0 goes to the end of the buffer, and the last row to its start.
    for (int y = 0; y < p->height; ++y)
        std::memcpy(rows.get() + at(p->height - 1 - y) * rowBytes, p->row(y), rowBytes);
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = p->width;
    // A positive height declares the rows as bottom-up, matching the flipped copy; changing one
    // without the other would turn the picture upside down.
    info.bmiHeader.biHeight = p->height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // FIXME: the active window's DC once windows have framebuffers; every
    // bitmap of the GDI layer has the screen's 32-bit format meanwhile.
    HDC screen = GetDC(nullptr);
    if (!screen)
        return nullptr;
    HBITMAP bitmap = CreateCompatibleBitmap(screen, p->width, p->height);
    const auto lines = static_cast<UINT>(p->height);
    // SetDIBits returns the number of lines it set, so a partial transfer counts as failure too
    // and the bitmap is deleted.
    if (bitmap && SetDIBits(screen, bitmap, 0, lines, rows.get(), &info, DIB_RGB_COLORS) != p->height) {
        DeleteObject(bitmap);
        bitmap = nullptr;
    }
    // Reached on success and failure alike, because a DC from GetDC has to be released.
    ReleaseDC(nullptr, screen);
    return bitmap;
}

bool ImageSurface::scale(int width, int height)
{
    LockedPixels s(this);
    if (s->empty() || !imageSizeAllowed(width, height))
        return false;
    // An unchanged size keeps the exact pixels and skips the filter.
    if (s->width == width && s->height == height)
        return true;
    ImageSurface scaled(width, height);
    LockedPixels d(&scaled);
    if (d->empty())
        return false;
    // The filter reads the old pixels and writes to a different surface; a refusal leaves this one
    // as it was.
    if (!zoomImage(s->bits, s->width, s->height, s->pitch, 4, d->bits, d->width, d->height, d->pitch, 4))
        return false;
    replaceWith(this, scaled);
    return true;
}

bool ImageSurface::scaleToWidth(int width)
{
    const RendererDesc* d = getDesc();
    if (d->width <= 0 || d->height <= 0)
        return false;
    // An image of 400 by 300 at width 100 has ratio 0.25 and becomes 75 high. A very flat image
    // can come out with height 0, which is left to scale's checks.
    return scale(width, floorToInt(ratio(width, d->width) * static_cast<float>(d->height)));
}

bool ImageSurface::scaleToHeight(int height)
{
    const RendererDesc* d = getDesc();
    if (d->width <= 0 || d->height <= 0)
        return false;
    // The mirror of scaleToWidth: 400 by 300 at height 150 becomes 200 wide.
    return scale(floorToInt(ratio(height, d->height) * static_cast<float>(d->width)), height);
}

bool ImageSurface::fitSize(int width, int height)
{
    const RendererDesc* d = getDesc();
    if (d->width <= 0 || d->height <= 0)
        return false;
    const float fx = ratio(width, d->width);
    const float fy = ratio(height, d->height);
    // The smaller ratio decides, so the result stays within both limits. An image of 400 by 200 in
    // 100 by 100 has ratios 0.25 and 0.5 and becomes 100 by 50.
    if (fx < fy)
        return scale(width, floorToInt(static_cast<float>(d->height) * fx));
    return scale(floorToInt(static_cast<float>(d->width) * fy), height);
}

bool ImageSurface::resizeKeepAspect(int width, int height, std::uint32_t colour, bool force)
{
    LockedPixels s(this);
    if (s->empty() || !imageSizeAllowed(width, height))
        return false;
    if (s->width == width && s->height == height)
        return true;
    ImageSurface canvas(width, height);
    if (!canvas.pixels())
        return false;
    canvas.fill(colour);
    // Locked after the fill, because fill's own guard unlocks the canvas when it ends.
    LockedPixels d(&canvas);
    // Without force, an image smaller than the canvas on both sides is not enlarged but copied to
    // the centre. If either side reaches the canvas, the image is resampled to fit.
    if (force || s->width >= width || s->height >= height) {
        const float fx = ratio(width, s->width);
        const float fy = ratio(height, s->height);
        int left = 0;
        int top = 0;
        int right = width - 1;
        int bottom = height - 1;
        if (fx < fy) {
            // For 400 by 200 in 100 by 100, u is 50, top 25 and bottom 74: inclusive corners, with
            // 25 bare rows above and below. If u is 0, bottom falls before top and the rectangle
            // is empty.
            const int u = floorToInt(static_cast<float>(s->height) * fx);
            top = (height - u) / 2;
            bottom = top + u - 1;
        } else {
            const int u = floorToInt(static_cast<float>(s->width) * fy);
            left = (width - u) / 2;
            right = left + u - 1;
        }
        // An image that fits in less than one row or column leaves the canvas bare.
        zoomImageInto(s->bits, s->width, s->height, s->pitch, 4, d->bits, d->width, d->height, d->pitch, 4, left, top,
            right, bottom);
    } else if (auto r = clipRegion((width - s->width) / 2, (height - s->height) / 2, s->width, s->height, 0, 0, *d,
                   *s)) {
        // Pixels are copied unchanged, including their alpha, with no blending into the canvas
        // colour.
        copyRegion(*d, *s, *r, copyPixelRow);
    }
    replaceWith(this, canvas);
    return true;
}
