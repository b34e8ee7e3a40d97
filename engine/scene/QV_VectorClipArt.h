#pragma once

// An enhanced-metafile picture on a slide: the metafile from the item cache
// and its drawing at the item's size, drawn again from the metafile at
// every resize. Owned and used as every clip-art item is (QV_ClipArt.h).

#include "engine/scene/QV_ClipArt.h"
#include "platform/gdi/EnhMetaFile.h"

#include <memory>

class ImageSurface;

class QV_VectorClipArt : public QV_ClipArt {
public:
    explicit QV_VectorClipArt(QV_Component* parent);
    // Placed at (x, y) with the metafile of itemId drawn at its own size.
    QV_VectorClipArt(QV_Component* parent, bool remote, std::string itemId, int x, int y, int angle);
    ~QV_VectorClipArt() override;

    // The factory's creator of "vectorClipart".
    static std::unique_ptr<QV_Component> create(QV_Component* parent);

    std::u16string_view getTypeName() const override;
    // The base's reading, then loadPicture.
    bool readXml(const XmlNode& element) override;
    // The metafile drawn again at the new size (nothing for a side of 0 or
    // below), then the shape grows.
    void resizeBy(int dw, int dh) override;
    // The drawing at (0, 0), opaque whatever the item's alpha.
    void render(RenderInterface* renderInterface) override;
    // The size of the metafile's bounds in its header.
    void restoreNaturalSize() override;

    // The metafile of the item id from the item cache (a memory item for a
    // remote item, read in place; the work folder's file for a local one),
    // drawn at the shape's size; a shape side of 0 takes the drawing's size.
    // A metafile that cannot be had or drawn leaves no drawing.
    void loadPicture();

    HENHMETAFILE metafile() const { return m_metafile.get(); }
    ImageSurface* displayPicture() const { return m_display.get(); }

private:
    struct MetafileCloser {
        void operator()(HENHMETAFILE metafile) const { DeleteEnhMetaFile(metafile); }
    };
    using MetafilePtr = std::unique_ptr<HENHMETAFILE__, MetafileCloser>;

    // The metafile at width by height; null for a side of 0 or below, or a
    // drawing that fails.
    static std::unique_ptr<ImageSurface> drawing(HENHMETAFILE metafile, int width, int height);
    void replaceDisplay(std::unique_ptr<ImageSurface> display);

    MetafilePtr m_metafile;
    std::unique_ptr<ImageSurface> m_display;
};
