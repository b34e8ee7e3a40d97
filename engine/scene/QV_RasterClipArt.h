#pragma once

// A JPEG or GIF picture on a slide: the picture as loaded from the item
// cache, its copy scaled to the item's size, and for a GIF the animation
// whose frames stand in for the scaled picture between start and stop.
// Scaling always starts from the picture as loaded. Owned and used as every
// clip-art item is (QV_ClipArt.h).

#include "engine/scene/QV_ClipArt.h"

#include <memory>

class AnimatedImage;
class ImageSurface;

class QV_RasterClipArt : public QV_ClipArt {
public:
    explicit QV_RasterClipArt(QV_Component* parent);
    // Placed at (x, y) with the picture of itemId at its own size.
    QV_RasterClipArt(QV_Component* parent, bool remote, std::string itemId, int x, int y, int angle);
    ~QV_RasterClipArt() override;

    // The factory's creator of "clipart" and "rasterClipart".
    static std::unique_ptr<QV_Component> create(QV_Component* parent);

    std::u16string_view getTypeName() const override;
    // The base's reading, then loadPicture.
    bool readXml(const XmlNode& element) override;
    // A fresh copy of the picture as loaded, scaled to the new size's
    // magnitudes (none for a side of 0), then the shape grows.
    void resizeBy(int dw, int dh) override;
    // The shown picture at (0, 0) with the item's alpha.
    void render(RenderInterface* renderInterface) override;
    // A GIF loads its frames again, scaled to the shown picture's size; the
    // item stays still when the scaled frames would pass the animation
    // pixel limit of the settings.
    void start() override;
    // The scaled picture shows again.
    void stop() override;
    void restoreNaturalSize() override;

    // The picture of the item id from the item cache: a memory item for a
    // remote item, the work folder's file for a local one. A shape side of
    // 0 takes the picture's size. A picture that cannot be had or decoded
    // leaves none and nothing is drawn.
    void loadPicture();

    ImageSurface* sourcePicture() const { return m_source.get(); }
    // The scaled picture, or the frame that stands in for it; null without a picture.
    ImageSurface* shownPicture() const { return m_shown; }
    AnimatedImage* animation() const { return m_animation.get(); }

private:
    void showFrameAt(float seconds) override;
    // A copy of the source at the magnitudes of width by height, each held
    // to kMaxClipArtSide; null without a source or for a side of 0.
    std::unique_ptr<ImageSurface> scaledCopy(int width, int height) const;
    // Under the drawing section: the scaled picture replaced and shown.
    void replaceScaled(std::unique_ptr<ImageSurface> scaled);

    std::unique_ptr<ImageSurface> m_source;
    std::unique_ptr<ImageSurface> m_scaled;
    ImageSurface* m_shown = nullptr; // m_scaled, or a frame of m_animation while playing
    std::unique_ptr<AnimatedImage> m_animation; // GIF pictures only; empty outside start and stop
};
