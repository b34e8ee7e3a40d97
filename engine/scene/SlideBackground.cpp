#include "engine/scene/SlideBackground.h"

#include "engine/graphics/surface/ImageSurface.h"
#include "engine/scene/ItemLookup.h"
#include "engine/scene/Session.h"
#include "platform/base/CheckedMath.h"
#include "platform/base/Files.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

constexpr std::string_view kItemSourcePrefix = "rsc://";

int floorOf(float v)
{
    return saturatingToInt(std::floor(static_cast<double>(v)));
}

bool hasPixels(const ImageSurface& s)
{
    return s.pixels() != nullptr;
}

// The item module's mask of that name, or null when it is missing or its
// runs do not cover it.
std::unique_ptr<ImageSurface> loadMask(const std::string& name)
{
    const auto record = findItemMask(name.c_str());
    auto mask = std::make_unique<ImageSurface>();
    if (record.empty() || !mask->loadMaskRuns(record.data(), record.size(), false))
        return nullptr;
    return mask;
}

// The pattern that a backdrop source names, or null when the source is
// refused or names nothing that decodes. Sources come from the album
// document, so a file is one of the work folder, named bare.
std::unique_ptr<ImageSurface> loadPattern(const std::string& source)
{
    auto pattern = std::make_unique<ImageSurface>();
    if (source.starts_with(kItemSourcePrefix)) {
        const auto bytes = findItemBackdrop(source.c_str() + kItemSourcePrefix.size());
        if (bytes.empty() || pattern->loadFromMemory(bytes.data(), bytes.size(), nullptr) != kImageLoaded)
            return nullptr;
    } else {
        if (!isSafeFileName(source))
            return nullptr;
        std::string path = source;
        resolveWorkPath(&path);
        if (path.empty() || pattern->loadFromFile(path.c_str(), nullptr) != kImageLoaded)
            return nullptr;
    }
    // A metafile loads without pixels.
    return hasPixels(*pattern) ? std::move(pattern) : nullptr;
}

} // namespace

SlideBackground::SlideBackground(int slideWidth, int slideHeight)
    : m_slideWidth(slideWidth)
    , m_slideHeight(slideHeight)
{
}

SlideBackground::~SlideBackground() = default;

bool SlideBackground::slideSizeAllowed() const
{
    return imageSizeAllowed(m_slideWidth, m_slideHeight);
}

bool SlideBackground::loadImage(const char* path, bool build)
{
    auto photo = std::make_unique<ImageSurface>();
    if (!path || photo->loadFromFile(path, nullptr) != kImageLoaded || !adoptPhoto(std::move(photo), build))
        return false;
    m_photoPath = path;
    return true;
}

bool SlideBackground::loadImageFromMemory(const std::uint8_t* data, std::size_t size, bool build)
{
    auto photo = std::make_unique<ImageSurface>();
    if (photo->loadFromMemory(data, size, nullptr) != kImageLoaded || !adoptPhoto(std::move(photo), build))
        return false;
    m_photoPath.clear();
    return true;
}

// The photo is decoded before anything is released, so a photo that does
// not load leaves the background as it was.
bool SlideBackground::adoptPhoto(std::unique_ptr<ImageSurface> photo, bool build)
{
    if (!hasPixels(*photo) || !slideSizeAllowed())
        return false;
    m_composite.reset();
    m_cropped.reset();
    m_backdrop.reset();
    m_maskImage.reset();
    m_image = std::move(photo);
    resetLayout();
    if (build)
        rebuild();
    return true;
}

void SlideBackground::resetLayout()
{
    const int w = m_image->getDesc()->width;
    const int h = m_image->getDesc()->height;
    const int sw = m_slideWidth;
    const int sh = m_slideHeight;
    if (w < sw && h < sh) {
        const int left = (sw - w) / 2;
        const int top = (sh - h) / 2;
        m_destRect = { left, top, left + w - 1, top + h - 1 };
    } else {
        const float rw = static_cast<float>(sw) / static_cast<float>(w);
        const float rh = static_cast<float>(sh) / static_cast<float>(h);
        // A photo too thin for one pixel of the slide keeps one.
        if (rw < rh) {
            const int scaled = std::max(1, floorOf(static_cast<float>(h) * rw));
            const int top = (sh - scaled) / 2;
            m_destRect = { 0, top, sw - 1, top + scaled - 1 };
        } else {
            const int scaled = std::max(1, floorOf(static_cast<float>(w) * rh));
            const int left = (sw - scaled) / 2;
            m_destRect = { left, 0, left + scaled - 1, sh - 1 };
        }
    }
    m_rotation = 0;
    m_bgColor = 0;
    m_bgImage = "null";
    m_mask = "null";
    m_srcRect = { 0, 0, w - 1, h - 1 };
    m_history.clear();
}

bool SlideBackground::setDestRect(const RECT& rect, bool rebuild)
{
    if (sameRect(rect, m_destRect) || !backgroundRectAllowed(rect))
        return false;
    m_destRect = rect;
    if (rebuild)
        this->rebuild();
    return true;
}

bool SlideBackground::setSrcRect(const RECT& rect, bool rebuild)
{
    if (sameRect(rect, m_srcRect) || !backgroundRectAllowed(rect))
        return false;
    m_srcRect = rect;
    m_cropped.reset();
    if (rebuild)
        this->rebuild();
    return true;
}

void SlideBackground::setRotation(int quarterTurns)
{
    m_rotation = (quarterTurns % 4 + 4) % 4;
}

void SlideBackground::setMask(const std::string& name, bool defer)
{
    if (!defer && name == m_mask)
        return;
    m_mask = name;
    m_maskImage = name == "null" ? nullptr : loadMask(name);
    if (!defer)
        rebuild();
}

void SlideBackground::setBgImage(const std::string& source, bool defer)
{
    if (!defer && source == m_bgImage)
        return;
    m_bgImage = source;
    const auto pattern = source == "null" ? nullptr : loadPattern(source);
    fillBackdrop(pattern.get());
    if (!defer)
        rebuild();
}

void SlideBackground::setColor(std::uint32_t colour, bool defer)
{
    if (!defer && colour == m_bgColor && m_bgImage == "null")
        return;
    m_bgColor = colour;
    m_bgImage = "null";
    fillBackdrop(nullptr);
    if (!defer)
        rebuild();
}

// The backdrop covered by the pattern tiled from a centred start, or by the
// plain colour without one; no backdrop when the slide's size cannot be held.
void SlideBackground::fillBackdrop(ImageSurface* pattern)
{
    if (!m_backdrop || !hasPixels(*m_backdrop)) {
        m_backdrop.reset();
        if (!slideSizeAllowed())
            return;
        auto backdrop = std::make_unique<ImageSurface>(m_slideWidth, m_slideHeight);
        if (!hasPixels(*backdrop))
            return;
        m_backdrop = std::move(backdrop);
    }
    if (pattern)
        m_backdrop->tileFrom(pattern);
    else
        m_backdrop->fill(m_bgColor);
}

bool SlideBackground::cutPhoto()
{
    auto cropped = std::make_unique<ImageSurface>();
    if (!ImageSurface::crop(cropped.get(), m_image.get(), m_srcRect.left, m_srcRect.top, m_srcRect.right,
            m_srcRect.bottom))
        return false;
    m_cropped = std::move(cropped);
    return true;
}

// The backdrop covers the slide outside the photo, and inside it as much as
// the mask's grey level says: 0 shows the photo, 255 the backdrop.
void SlideBackground::shapeBackdrop()
{
    const int dw = static_cast<int>(rectWidth(m_destRect));
    const int dh = static_cast<int>(rectHeight(m_destRect));
    m_backdrop->setAlpha(255);
    if (m_maskImage) {
        ImageSurface scaled;
        if (scaled.copyFrom(m_maskImage.get()) && scaled.scale(dw, dh)) {
            m_backdrop->copyAlphaFrom(&scaled, m_destRect.left, m_destRect.top);
            return;
        }
    }
    m_backdrop->setAlphaRect(m_destRect.left, m_destRect.top, dw, dh, 0);
}

void SlideBackground::rebuild()
{
    if (!m_image || !slideSizeAllowed())
        return;
    if (!m_maskImage)
        setMask(m_mask, true);
    if (!m_backdrop)
        setBgImage(m_bgImage, true);
    if (!m_backdrop || (!m_cropped && !cutPhoto()))
        return;
    ImageSurface turned;
    if (!ImageSurface::rotateQuarter(m_cropped.get(), &turned, m_rotation)
        || !turned.scale(static_cast<int>(rectWidth(m_destRect)), static_cast<int>(rectHeight(m_destRect))))
        return;
    auto composite = std::make_unique<ImageSurface>(m_slideWidth, m_slideHeight);
    if (!hasPixels(*composite))
        return;
    shapeBackdrop();
    composite->drawFrom(&turned, m_destRect.left, m_destRect.top);
    composite->composite(m_backdrop.get());
    // A photo pixel that the backdrop leaves bare keeps its colour, opaque.
    composite->setAlpha(255);
    m_composite = std::move(composite);
}
