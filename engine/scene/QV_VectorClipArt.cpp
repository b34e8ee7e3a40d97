/*
 * Turns an enhanced metafile from the item cache into a surface that render draws. The metafile is
 * kept beside the surface because each resize makes a new surface from it, not from the old one.
 * Surfaces are made before the drawing lock is taken; the lock covers just the exchange of the
 * members, so drawing waits no longer than that.
 */
#include "engine/scene/QV_VectorClipArt.h"

#include "engine/graphics/render/RenderInterface.h"
#include "engine/graphics/surface/ImageSurface.h"
#include "engine/scene/DrawingLock.h"
#include "engine/scene/ItemCache.h"

#include <algorithm>
#include <limits>
#include <span>
#include <string>

QV_VectorClipArt::QV_VectorClipArt(QV_Component* parent)
    : QV_ClipArt(parent)
{
}

QV_VectorClipArt::QV_VectorClipArt(QV_Component* parent, bool remote, std::string itemId, int x, int y, int angle)
    : QV_ClipArt(parent, remote, std::move(itemId), x, y, angle)
{
    loadPicture();
}

QV_VectorClipArt::~QV_VectorClipArt() = default;

std::unique_ptr<QV_Component> QV_VectorClipArt::create(QV_Component* parent)
{
    return std::make_unique<QV_VectorClipArt>(parent);
}

std::u16string_view QV_VectorClipArt::getTypeName() const
{
    return u"vectorClipart";
}

bool QV_VectorClipArt::readXml(const XmlNode& element)
{
    // The base reads first because loadPicture works from the item id, the remote flag and the
    // size.
    QV_ClipArt::readXml(element);
    loadPicture();
    return true;
}

void QV_VectorClipArt::loadPicture()
{
    MetafilePtr metafile;
    if (ItemCache* cache = itemCache()) {
        std::span<const BYTE> bytes;
        std::string path;
        // SetEnhMetaFileBits takes its length as a UINT, so a larger item is skipped; the cast
        // would cut its size short.
        if (remote() && cache->getMemoryItem(itemId(), &bytes) && bytes.size() <= std::numeric_limits<UINT>::max())
            metafile.reset(SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data()));
        else if (!remote() && cache->localPath(itemId().c_str(), &path))
            metafile.reset(GetEnhMetaFileA(path.c_str()));
    }
    std::unique_ptr<ImageSurface> display;
    // One side of 0 is enough to replace both: a 200 by 0 shape takes width and height from the
    // drawing.
    if (metafile && (getWidth() == 0 || getHeight() == 0)) {
        // Drawn at the size of its bounds, which the shape then takes.
        display = std::make_unique<ImageSurface>();
        if (display->loadFromMetafile(metafile.get(), 0, 0) == kImageLoaded)
            setShapeSize(display->getDesc()->width, display->getDesc()->height);
        else
            display.reset();
    } else if (metafile) {
        display = drawing(metafile.get(), getWidth(), getHeight());
    }
    // Without a metafile both members end up null, so no picture of an earlier item id stays. The
    // old surface leaves in display, which is declared before the lock and so is freed after the
    // lock is released.
    auto locked = lockDrawing(*this);
    m_metafile = std::move(metafile);
    m_display.swap(display);
}

std::unique_ptr<ImageSurface> QV_VectorClipArt::drawing(HENHMETAFILE metafile, int width, int height)
{
    // No drawing is made at a negative size; a side of 0 would draw the
    // metafile at its bounds instead of the item's size.
    if (!metafile || width <= 0 || height <= 0)
        return nullptr;
    auto display = std::make_unique<ImageSurface>();
    // Each side is capped on its own, which bounds the surface's memory however large the item is.
    if (display->loadFromMetafile(metafile, std::min(width, kMaxClipArtSide), std::min(height, kMaxClipArtSide))
        != kImageLoaded)
        return nullptr;
    return display;
}

void QV_VectorClipArt::replaceDisplay(std::unique_ptr<ImageSurface> display)
{
    auto locked = lockDrawing(*this);
    m_display.swap(display);
}

void QV_VectorClipArt::resizeBy(int dw, int dh)
{
    // The sums are made in long long so that a large dw or dh cannot overflow before the clamp.
    // This must come before the base's resize, which changes the size read here: 100 wide with dw
    // 20 gives 120 now, but would give 140 afterwards.
    replaceDisplay(drawing(m_metafile.get(), clampedSide(static_cast<long long>(getWidth()) + dw),
        clampedSide(static_cast<long long>(getHeight()) + dh)));
    QV_ClipArt::resizeBy(dw, dh);
}

void QV_VectorClipArt::render(RenderInterface* renderInterface)
{
    if (!renderInterface)
        return;
    ColorRGBA::set(&renderInterface->context.color, 0, 255, 255, 255, 255);
    renderInterface->drawSurface(m_display.get(), 0, 0);
}

void QV_VectorClipArt::restoreNaturalSize()
{
    ENHMETAHEADER header {};
    // Without a metafile or a readable header the item keeps its present size and drawing.
    if (!m_metafile || GetEnhMetaFileHeader(m_metafile.get(), sizeof header, &header) == 0)
        return;
    const long long width = static_cast<long long>(header.rclBounds.right) - header.rclBounds.left;
    const long long height = static_cast<long long>(header.rclBounds.bottom) - header.rclBounds.top;
    setShapeSize(clampedSide(width), clampedSide(height));
    // A resize by nothing redraws the metafile at the size just set; setShapeSize alone would
    // leave the old surface in place.
    resizeBy(0, 0);
}
