/*
 * Turns font file glyph records into data that can be drawn, and back into records, for outlines,
 * coverage surfaces and animated pictures. fromRecord chooses the kind by the record's type and
 * fills in the metrics last. Surfaces and pictures are charged to one budget, pixelsLeft, that the
 * caller carries from record to record. Each draw sets the context colour before it calls the
 * render interface, because the colour is state of that interface and not an argument. A surface
 * should be released through its render interface before its data is deleted.
 */
#include "engine/graphics/text/QV_CharData.h"

#include "engine/graphics/render/RenderInterface.h"
#include "engine/graphics/surface/Surface.h"
#include "engine/graphics/text/GlyphHandle.h"
#include "engine/graphics/text/TextFont.h"

#include <algorithm>

namespace {

std::uint64_t framePixels(const AnimatedImage& image)
{
    // Each factor is widened before it is multiplied, so the product is formed in 64 bits: 10
    // frames of 100 x 50 count as 50000.
    return static_cast<std::uint64_t>(image.frameCount()) * static_cast<std::uint64_t>(image.width())
        * static_cast<std::uint64_t>(image.height());
}

std::unique_ptr<QV_CharData> surfaceFromRecord(const FontFileGlyph& record, RenderInterface* renderInterface,
    std::uint64_t* pixelsLeft, std::string* failure)
{
    if (!renderInterface) {
        *failure = "no render interface for the glyph pictures";
        return nullptr;
    }
    const std::uint64_t pixels = std::uint64_t { record.body.width } * record.body.height;
    // The budget is checked before the surface is made and charged only once that has succeeded,
    // so a refused record costs nothing.
    if (pixels > *pixelsLeft) {
        *failure = "glyph pictures too large together";
        return nullptr;
    }
    Surface* surface = nullptr;
    // Sides are held to kMaxGlyphSide, so they are ints.
    const bool made = renderInterface->createMaskSurface(&surface, static_cast<int>(record.body.width),
        static_cast<int>(record.body.height), record.payload.data(), record.payload.size());
    if (!made) {
        // A failed call can still have set the pointer, and no data object owns the surface yet,
        // so it has to be freed here.
        if (surface)
            renderInterface->destroySurface(&surface);
        *failure = "glyph picture runs end before its rows";
        return nullptr;
    }
    *pixelsLeft -= pixels;
    return std::make_unique<QV_CharSurfaceData>(surface, record.body.offsetX, record.body.offsetY);
}

std::unique_ptr<QV_CharData> pictureFromRecord(const FontFileGlyph& record, AnimationLimits limits,
    std::uint64_t* pixelsLeft, std::string* failure)
{
    auto data = std::make_unique<QV_CharAnimatedImageData>();
    // The limits are a copy, so the cap can drop to what the budget has left: with 5000 allowed
    // but 1000 left, the picture gets 1000. The subtraction further down relies on the loader
    // keeping to this cap. load also stores the lowered limits, and instanceForSize later measures
    // scaled frames against them.
    limits.maxPixels = std::min(limits.maxPixels, *pixelsLeft);
    // The payload gets a shared copy of its own, since writeRecord and instanceForSize need the
    // bytes after the record has been read.
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(record.payload.begin(), record.payload.end());
    if (!data->load(std::move(bytes), limits)) {
        *failure = "glyph picture does not decode within its limits";
        return nullptr;
    }
    // Its record is written with the picture's own size.
    const auto side = static_cast<int>(kMaxGlyphSide);
    if (data->image.width() > side || data->image.height() > side) {
        *failure = "glyph picture too large";
        return nullptr;
    }
    *pixelsLeft -= framePixels(data->image);
    data->offsetX = record.body.offsetX;
    data->offsetY = record.body.offsetY;
    return data;
}

} // namespace

QV_CharData::~QV_CharData() = default;

void QV_CharData::release(RenderInterface*) { }

std::unique_ptr<QV_CharData> QV_CharData::instanceForSize(int) const { return nullptr; }

void QV_CharData::setColour(RenderInterface* renderInterface, std::uint32_t colour)
{
    // The bytes go in from the lowest up: 0x80FF4020 gives red 0x20, green 0x40, blue 0xFF and
    // alpha 0x80.
    ColorRGBA::set(&renderInterface->context.color, 0, static_cast<std::uint8_t>(colour),
        static_cast<std::uint8_t>(colour >> 8), static_cast<std::uint8_t>(colour >> 16),
        static_cast<std::uint8_t>(colour >> 24));
}

std::unique_ptr<QV_CharData> QV_CharData::fromRecord(const FontFileGlyph& record, RenderInterface* renderInterface,
    const AnimationLimits& limits, std::uint64_t* pixelsLeft, std::string* failure)
{
    std::unique_ptr<QV_CharData> data;
    switch (record.type) {
    case kGlyphPayloadOutline:
        data = std::make_unique<QV_CharOutlineData>(
            std::vector<std::uint8_t>(record.payload.begin(), record.payload.end()));
        break;
    case kGlyphPayloadSurface:
        data = surfaceFromRecord(record, renderInterface, pixelsLeft, failure);
        break;
    case kGlyphPayloadPicture:
        data = pictureFromRecord(record, limits, pixelsLeft, failure);
        break;
    default:
        // failure stays as it was, which is how makeGlyphData tells a type to skip from a payload
        // that is broken.
        return nullptr;
    }
    if (data)
        data->metrics = record.body.metrics;
    return data;
}

QV_CharOutlineData::QV_CharOutlineData(std::vector<std::uint8_t> records)
    : hasOutline(true)
    , outline(std::move(records))
{
}

void QV_CharOutlineData::writeRecord(std::vector<std::uint8_t>& out) const
{
    GlyphRecordBody body;
    body.metrics = metrics;
    // Sides of 1 x 1 mark that there is an outline. The payload length could not show it, since
    // the outline of a space has 0 bytes too.
    if (hasOutline)
        body.width = body.height = 1;
    appendGlyphBody(out, body, kGlyphPayloadOutline, outline);
}

void QV_CharOutlineData::draw(RenderInterface* renderInterface, int x, int y, const GlyphKey& key,
    std::uint32_t colour, std::uint32_t)
{
    setColour(renderInterface, colour);
    if (hasOutline)
        renderInterface->fillGlyphOutlineCached(
            x, y, key.font->metrics.tmHeight, outline.data(), outline.size(), &coverage);
}

QV_CharSurfaceData::QV_CharSurfaceData(Surface* surface_, int offsetX_, int offsetY_)
    : surface(surface_)
    , offsetX(offsetX_)
    , offsetY(offsetY_)
{
}

// After release this counts on destroySurface having nulled the pointer, whose address it was
// given; deleting null does nothing.
QV_CharSurfaceData::~QV_CharSurfaceData() { delete surface; }

void QV_CharSurfaceData::release(RenderInterface* renderInterface)
{
    if (surface && renderInterface)
        renderInterface->destroySurface(&surface);
}

void QV_CharSurfaceData::writeRecord(std::vector<std::uint8_t>& out) const
{
    GlyphRecordBody body { 0, 0, offsetX, offsetY, metrics };
    std::size_t length = 0;
    PixelBuffer runs = surface ? surface->encodeAlphaRuns(&length) : nullptr;
    // The sides are filled in only when there are runs. Without a surface, or when encoding gives
    // nothing, the record keeps 0 x 0 but still carries its offsets and metrics.
    if (runs) {
        body.width = static_cast<std::uint32_t>(surface->getDesc()->width);
        body.height = static_cast<std::uint32_t>(surface->getDesc()->height);
    }
    appendGlyphBody(out, body, kGlyphPayloadSurface, { runs.get(), length });
}

void QV_CharSurfaceData::draw(RenderInterface* renderInterface, int x, int y, const GlyphKey&, std::uint32_t colour,
    std::uint32_t)
{
    setColour(renderInterface, colour);
    if (surface)
        renderInterface->drawSurface(surface, x + offsetX, y + offsetY);
}

bool QV_CharAnimatedImageData::load(SharedImageBytes bytes_, const AnimationLimits& limits_)
{
    bytes = std::move(bytes_);
    limits = limits_;
    if (!bytes || image.loadFromMemory(bytes->data(), bytes->size(), limits) != kImageLoaded) {
        // Dropping the bytes keeps the rule that bytes are set only beside a loaded image, which
        // writeRecord and instanceForSize test.
        bytes.reset();
        return false;
    }
    return true;
}

void QV_CharAnimatedImageData::writeRecord(std::vector<std::uint8_t>& out) const
{
    GlyphRecordBody body { 0, 0, offsetX, offsetY, metrics };
    if (image.frameCount() > 0 && bytes) {
        body.width = static_cast<std::uint32_t>(image.width());
        body.height = static_cast<std::uint32_t>(image.height());
        // The payload is the image file as it was read, not the decoded frames, so saving does not
        // encode anything again.
        appendGlyphBody(out, body, kGlyphPayloadPicture, *bytes);
        return;
    }
    appendGlyphBody(out, body, kGlyphPayloadPicture, {});
}

std::unique_ptr<QV_CharData> QV_CharAnimatedImageData::instanceForSize(int size) const
{
    // The copy decodes its own image, so scaling leaves this one untouched. It does not take over
    // the offsets, which stay 0. If size is not positive or the scaled frames would pass the
    // limit, the copy is still returned, at the picture's own size. The 1 added to the width
    // covers rounding: 40 x 20 at size 30 counts as 61 wide, so 10 frames need 18300 pixels.
    auto copy = std::make_unique<QV_CharAnimatedImageData>();
    if (bytes && copy->load(bytes, limits) && size > 0 && copy->image.height() > 0) {
        // The scaled frames stay within the limits the picture was loaded in.
        const std::uint64_t width = std::uint64_t { static_cast<std::uint32_t>(copy->image.width()) }
                * static_cast<std::uint32_t>(size) / static_cast<std::uint32_t>(copy->image.height())
            + 1;
        if (static_cast<std::uint64_t>(copy->image.frameCount()) * width * static_cast<std::uint32_t>(size)
            <= limits.maxPixels)
            copy->image.scaleToHeight(size);
    }
    const int w = copy->image.width(), h = copy->image.height();
    copy->metrics.gmBlackBoxX = static_cast<UINT>(w);
    copy->metrics.gmBlackBoxY = static_cast<UINT>(h);
    // The increments are 16-bit signed, hence the cap: a width of 40 advances by 41, and one of
    // 32767 or more by 32767.
    copy->metrics.gmCellIncX = static_cast<short>(std::min(w + 1, 32767));
    copy->metrics.gmCellIncY = static_cast<short>(std::min(h + 1, 32767));
    return copy;
}

void QV_CharAnimatedImageData::draw(RenderInterface* renderInterface, int x, int y, const GlyphKey&,
    std::uint32_t colour, std::uint32_t timeMs)
{
    // White with the caller's alpha: 0x80FF4020 becomes 0x80FFFFFF.
    setColour(renderInterface, 0x00FFFFFFu | (colour & 0xFF000000u));
    // frameAt takes seconds, so 1500 ms asks for 1.5. Nothing is drawn when it has no frame.
    if (ImageSurface* frame = image.frameAt(static_cast<float>(timeMs) * 0.001f))
        renderInterface->drawSurface(frame, x + offsetX, y + offsetY);
}
