#pragma once

// The picture object of the engine: a 32-bit surface with power-of-two row
// pitch over its real height (mode 3), filled from image files and bytes,
// solid colours and masks, with the copies, turns, alpha work, compositing
// and resampled scaling that the scene and the editor use. Owned by whoever
// made it; callers serialise access.

#include "engine/graphics/codec/DecoderOutput.h"
#include "engine/graphics/surface/RGBASurface.h"
#include "platform/base/Files.h"
#include "platform/gdi/EnhMetaFile.h"
#include "platform/gdi/Gdi.h"

#include <cstddef>
#include <cstdint>

// The largest image file that loadFromFile reads: an uncompressed 32-bit
// bitmap at the image caps with room for its headers, so that no file that
// could decode is refused.
constexpr std::size_t kMaxImageFileBytes = kMaxImagePixels * 4 + (std::size_t { 1 } << 20);

// Codes of the loaders.
enum ImageLoadResult : int {
    kImageLoaded = 0,
    kImageUnknownType = 1,
    kImageCannotOpen = 2,
    kImageDecodeFailed = 4,
};

// An image file read whole, once, and its type detected from its first 256
// bytes (zero-filled) as detectImageTypeOfFile detects it; a file too large
// to be an image keeps its type but no bytes. A null type comes with the
// error (1 unknown type, 2 the file cannot be opened).
struct ImageFile {
    FileBytes file;
    const char* type = nullptr;
    int error = 0;
};
ImageFile readImageFile(const char* path);

class ImageSurface : public RGBASurface {
public:
    ImageSurface() = default;
    ImageSurface(int width, int height);
    ~ImageSurface() override;

    // A "color://" source makes a solid surface (type "rgb"). Any other path
    // is opened as it stands and only a regular file is read, in one read,
    // so a caller that has checked the path has checked what is decoded.
    // Once the type is detected it is reported through type (may be null):
    // "jpg", "bmp", "gif" or "emf". An "emf" file gives 0 and no pixels
    // (metafiles load through loadFromMetafile); a "jpg", "bmp" or "gif"
    // that gives no pixels or is too large to be an image, or a colour source
    // that does not parse, gives 4. The surface is unchanged unless the
    // result is 0 with pixels.
    int loadFromFile(const char* path, const char** type);
    // The same for size bytes of data; any type but "jpg", "bmp" and "gif" gives 4.
    int loadFromMemory(const std::uint8_t* data, std::size_t size, const char** type);
    // The metafile drawn at width by height (its bounds when either is 0),
    // transparent where it draws nothing. 0, or 4 (surface unchanged) when
    // it cannot be drawn.
    int loadFromMetafile(HENHMETAFILE metafile, int width, int height);
    // width by height pixels of colour; 4 (surface unchanged) for a size that
    // no decoded image may have.
    int createSolid(std::uint32_t colour, int width, int height);
    // A mask record: width and height (32-bit little-endian at offsets 4
    // and 8) and alpha runs from offset 16. Each value v becomes the pixel
    // v * 0x01010101 (255 - v with invert). Pixels that the runs do not
    // reach are taken as 0. False when the record or its size is refused
    // (surface unchanged) or the runs end early.
    bool loadMaskRuns(const std::uint8_t* data, std::size_t size, bool invert);
    // Becomes a copy of a 32-bit source. False when the source is not one.
    bool copyFrom(Surface* source);
    // The colour channels as a JPEG file; alpha is not saved.
    bool saveJpeg(const char* path, int quality);

    void fill(std::uint32_t colour);
    void setAlpha(std::uint8_t alpha);
    void setAlphaRect(int x, int y, int width, int height, std::uint8_t alpha);
    // Region copies are clipped to this surface and to the source; a source
    // may be this surface, with overlapping regions.
    void drawFrom(Surface* source, int x, int y);
    void drawRegionFrom(int x, int y, int width, int height, Surface* source, int sourceX, int sourceY);
    void copyAlphaFrom(Surface* source, int x, int y);
    void copyAlphaRegionFrom(int x, int y, int width, int height, Surface* source, int sourceX, int sourceY);
    // Covers this surface with copies of the source, centred. Nothing for an
    // empty source or surface.
    void tileFrom(Surface* source);
    // Lays a source of the same size over this one by its alpha; nothing for
    // a missing source or one of another size.
    void composite(Surface* source);

    // The inclusive rectangle clipped to the source, copied into destination
    // (created in the source's mode). False when nothing is left.
    static bool crop(RGBASurface* destination, RGBASurface* source, int left, int top, int right, int bottom);
    // Turns 0 to 3 quarters clockwise into destination; larger values do nothing.
    static bool rotateQuarter(Surface* source, ImageSurface* destination, int turns);

    // A new bitmap of the screen's format (the caller deletes it) holding the
    // colour channels, upright; null for an empty surface or when the bitmap
    // cannot be made.
    HBITMAP createBitmap();

    // Resampling to a new size, in place. Nothing happens (and the result is
    // false) for an empty surface or a target side below 1 or beyond the
    // image caps; true when the surface has the target size.
    bool scale(int width, int height);
    bool scaleToWidth(int width);
    bool scaleToHeight(int height);
    // The largest size of the same aspect within width by height; the side
    // that does not bind is floor(side * ratio) with a single-precision
    // ratio, so 160 by 120 fits into 55 by 41 as 54 by 41.
    bool fitSize(int width, int height);
    // width by height of colour with the image fitted and centred in it,
    // or, when the target is larger both ways and force is not set, copied
    // unscaled into its centre.
    bool resizeKeepAspect(int width, int height, std::uint32_t colour, bool force);

private:
    int loadDecoded(const char* detected, const std::uint8_t* data, std::size_t size);
    int loadColorSource(const char* text, std::size_t length);
};

// The pixel that composite makes of a source pixel laid over a destination
// pixel (both 0xAARRGGBB).
std::uint32_t compositePixel(std::uint32_t source, std::uint32_t destination);
