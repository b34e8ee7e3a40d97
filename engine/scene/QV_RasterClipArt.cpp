/*
 * Loads a picture, keeps it untouched as the source, and shows a copy scaled to the item's size. A
 * successful load, a resize and a return to natural size each end in replaceScaled, which swaps
 * the copy and repoints the shown picture in one locked step. A GIF also gets an animation object
 * at load, but start decodes its frames; showFrameAt then points the shown picture at a frame, and
 * stop points it back. Decoding and scaling run before the drawing lock is taken, so drawing waits
 * just for the swap.
 */
#include "engine/scene/QV_RasterClipArt.h"

#include "engine/graphics/render/RenderInterface.h"
#include "engine/graphics/surface/AnimatedImage.h"
#include "engine/graphics/surface/ImageSurface.h"
#include "engine/scene/DrawingLock.h"
#include "engine/scene/ItemCache.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

namespace {

int widthOf(Surface& surface)
{
    return surface.getDesc()->width;
}

int heightOf(Surface& surface)
{
    return surface.getDesc()->height;
}

// Whether every frame scaled to width by height stays within the pixels
// that one animation may hold: a few small frames would otherwise grow to
// the item's size each.
bool framesFit(const AnimatedImage& frames, int width, int height)
{
    // Multiplied in 64 bits, since int would overflow: 100 frames of 5000 by 5000 are
    // 2,500,000,000 pixels.
    const std::uint64_t pixels = static_cast<std::uint64_t>(frames.frameCount()) * static_cast<std::uint64_t>(width)
        * static_cast<std::uint64_t>(height);
    return pixels <= readAnimationLimits().maxPixels;
}

} // namespace

QV_RasterClipArt::QV_RasterClipArt(QV_Component* parent)
    : QV_ClipArt(parent)
{
}

QV_RasterClipArt::QV_RasterClipArt(QV_Component* parent, bool remote, std::string itemId, int x, int y, int angle)
    : QV_ClipArt(parent, remote, std::move(itemId), x, y, angle)
{
    loadPicture();
}

QV_RasterClipArt::~QV_RasterClipArt() = default;

std::unique_ptr<QV_Component> QV_RasterClipArt::create(QV_Component* parent)
{
    return std::make_unique<QV_RasterClipArt>(parent);
}

std::u16string_view QV_RasterClipArt::getTypeName() const
{
    return u"rasterClipart";
}

bool QV_RasterClipArt::readXml(const XmlNode& element)
{
    QV_ClipArt::readXml(element);
    // Comes after the base's reading, since loadPicture works from the item id, the remote flag
    // and the size.
    loadPicture();
    return true;
}

void QV_RasterClipArt::loadPicture()
{
    auto source = std::make_unique<ImageSurface>();
    const char* type = nullptr;
    // Stays as the result when there is no cache or the cache does not have the item, so both
    // cases take the failure path below.
    int result = kImageCannotOpen;
    if (ItemCache* cache = itemCache()) {
        std::span<const BYTE> bytes;
        std::string path;
        if (remote() && cache->getMemoryItem(itemId(), &bytes))
            result = source->loadFromMemory(bytes.data(), bytes.size(), &type);
        else if (!remote() && cache->localPath(itemId().c_str(), &path))
            result = source->loadFromFile(path.c_str(), &type);
    }
    // A metafile loads without pixels: it is no raster picture.
    if (result != kImageLoaded || !source->pixels()) {
        // m_shown points into m_scaled or the animation, so they go in one section and drawing
        // never meets a pointer to a freed picture.
        auto drawing = lockDrawing(*this);
        m_source.reset();
        m_scaled.reset();
        m_shown = nullptr;
        m_animation.reset();
        return;
    }
    // One side of 0 is enough to replace both: a shape of 0 by 50 with a 640 by 480 picture
    // becomes 640 by 480.
    if (getWidth() == 0 || getHeight() == 0)
        setShapeSize(widthOf(*source), heightOf(*source));
    {
        auto drawing = lockDrawing(*this);
        // The move empties the local pointer, which is why the size was read from it before.
        m_source = std::move(source);
        // The frames are loaded by start; a picture that is no GIF has none.
        if (!type || std::strcmp(type, "gif") != 0)
            m_animation.reset();
        else if (!m_animation)
            m_animation = std::make_unique<AnimatedImage>();
    }
    replaceScaled(scaledCopy(getWidth(), getHeight()));
}

std::unique_ptr<ImageSurface> QV_RasterClipArt::scaledCopy(int width, int height) const
{
    if (!m_source || width == 0 || height == 0)
        return nullptr;
    // A negative side draws at its magnitude; widened first, as the
    // magnitude of INT_MIN is no int.
    const int w = clampedSide(std::llabs(width));
    const int h = clampedSide(std::llabs(height));
    auto copy = std::make_unique<ImageSurface>();
    if (!copy->copyFrom(m_source.get()))
        return nullptr;
    // A size the resampler refuses leaves the copy at the source's size.
    if (w != widthOf(*copy) || h != heightOf(*copy))
        copy->scale(w, h);
    return copy;
}

void QV_RasterClipArt::replaceScaled(std::unique_ptr<ImageSurface> scaled)
{
    // Declared before the lock and so destroyed after it: the old picture is freed once the
    // drawing section has been left.
    std::unique_ptr<ImageSurface> old;
    auto drawing = lockDrawing(*this);
    old = std::move(m_scaled);
    m_scaled = std::move(scaled);
    m_shown = m_scaled.get();
}

void QV_RasterClipArt::resizeBy(int dw, int dh)
{
    // The base call below is what changes the shape, so the new size is worked out here; the sum
    // is widened because it could pass INT_MAX.
    replaceScaled(scaledCopy(clampedSide(static_cast<long long>(getWidth()) + dw),
        clampedSide(static_cast<long long>(getHeight()) + dh)));
    QV_ClipArt::resizeBy(dw, dh);
}

void QV_RasterClipArt::render(RenderInterface* renderInterface)
{
    if (!renderInterface)
        return;
    ColorRGBA::set(&renderInterface->context.color, 0, 255, 255, 255, static_cast<std::uint8_t>(alpha()));
    renderInterface->drawSurface(m_shown, 0, 0);
}

void QV_RasterClipArt::showFrameAt(float seconds)
{
    // Until start has loaded frames the count is 0, and the scaled picture stays the shown one.
    if (m_animation && m_animation->frameCount() > 0)
        m_shown = m_animation->frameAt(seconds);
}

void QV_RasterClipArt::start()
{
    QV_ClipArt::start();
    // A picture that is no GIF has no animation, and without a scaled picture there is no size to
    // bring the frames to.
    if (!m_animation || !m_scaled)
        return;
    auto frames = std::make_unique<AnimatedImage>();
    int result = kImageCannotOpen;
    if (ItemCache* cache = itemCache()) {
        std::span<const BYTE> bytes;
        std::string path;
        if (remote()) {
            if (cache->findMemoryItem(itemId(), &bytes))
                result = frames->loadFromMemory(bytes.data(), bytes.size());
            else
                reportMissingItem();
        } else if (cache->localPath(itemId().c_str(), &path)) {
            result = frames->loadFromFile(path.c_str());
        }
    }
    // The pixel total is tested for the target size before scaling, so frames that would grow too
    // large are refused before they grow. Each failure returns with the item unchanged.
    if (result != kImageLoaded || !framesFit(*frames, widthOf(*m_scaled), heightOf(*m_scaled))
        || !frames->scale(widthOf(*m_scaled), heightOf(*m_scaled)))
        return;
    // As in replaceScaled, this outlives the lock, so the old animation is freed outside it.
    std::unique_ptr<AnimatedImage> old;
    auto drawing = lockDrawing(*this);
    old = std::move(m_animation);
    m_animation = std::move(frames);
    // The shown picture may be a frame of the animation just replaced; the scaled one stands in
    // until showFrameAt picks a new frame.
    m_shown = m_scaled.get();
}

void QV_RasterClipArt::stop()
{
    QV_ClipArt::stop();
    if (!m_animation)
        return;
    auto drawing = lockDrawing(*this);
    // Repointed before the frames are cleared, as m_shown may still point to one of them.
    m_shown = m_scaled.get();
    m_animation->clear();
}

void QV_RasterClipArt::restoreNaturalSize()
{
    if (!m_source)
        return;
    setShapeSize(widthOf(*m_source), heightOf(*m_source));
    // The shape already has the picture's size, so a change of 0 by 0 serves to rebuild the scaled
    // copy.
    resizeBy(0, 0);
}
