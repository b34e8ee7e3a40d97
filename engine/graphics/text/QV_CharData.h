#pragma once

// The glyph data of one character: the native outline of a GDI face, or for
// an emoticon face a picture (an 8-bit coverage surface, or an animated
// image) from an embedded font file. Owned by the text manager's glyph
// cache; made on the manager's thread, drawn by any drawing thread under the
// render interface's lock.

#include "engine/graphics/raster/GlyphCoverage.h"
#include "engine/graphics/surface/AnimatedImage.h"
#include "engine/graphics/text/FontFile.h"
#include "platform/gdi/GdiFont.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RenderInterface;
class Surface;
struct GlyphKey;

class QV_CharData {
public:
    QV_CharData() = default;
    virtual ~QV_CharData();
    QV_CharData(const QV_CharData&) = delete;
    QV_CharData& operator=(const QV_CharData&) = delete;

    // The data's part of a glyph record of the font file (FontFile.h).
    virtual void writeRecord(std::vector<std::uint8_t>& out) const = 0;
    // Frees what the data holds of the render interface (its surface) before
    // the data is deleted; nothing for the other kinds.
    virtual void release(RenderInterface* renderInterface);
    // The data to draw at a point size: null when this data serves every
    // size; an animated picture answers a copy scaled to that height.
    virtual std::unique_ptr<QV_CharData> instanceForSize(int size) const;
    // Draws the glyph with its origin at (x, y), in the colour 0xAABBGGRR.
    virtual void draw(RenderInterface* renderInterface, int x, int y, const GlyphKey& key, std::uint32_t colour,
        std::uint32_t timeMs)
        = 0;

    // The cell increment x as a signed 16-bit value: the advance in pixels.
    int getAdvance() const { return metrics.gmCellIncX; }

    // A record's data, its metrics and offsets taken. Pictures come from the
    // render interface (surfaces) and count against pixelsLeft; an unknown
    // type gives null without a failure. Null with failure set when the
    // payload cannot be made into its data.
    static std::unique_ptr<QV_CharData> fromRecord(const FontFileGlyph& record, RenderInterface* renderInterface,
        const AnimationLimits& limits, std::uint64_t* pixelsLeft, std::string* failure);

    GLYPHMETRICS metrics {};
    bool used = false; // set while an album is saved

protected:
    // The context colour of the render interface from 0xAABBGGRR.
    static void setColour(RenderInterface* renderInterface, std::uint32_t colour);
};

class QV_CharOutlineData : public QV_CharData {
public:
    // Without an outline (GetGlyphOutlineA failed): draws nothing.
    QV_CharOutlineData() = default;
    explicit QV_CharOutlineData(std::vector<std::uint8_t> records);

    void writeRecord(std::vector<std::uint8_t>& out) const override;
    void draw(RenderInterface* renderInterface, int x, int y, const GlyphKey& key, std::uint32_t colour,
        std::uint32_t timeMs) override;

    bool hasOutline = false; // an outline of 0 bytes (a space) is still one
    std::vector<std::uint8_t> outline; // native records
    // What the rasterizer keeps of the outline, so that the glyph drawn again
    // at the same offset below a pixel is blended, not rendered.
    GlyphCoverage coverage;
};

class QV_CharSurfaceData : public QV_CharData {
public:
    // Takes the surface, made by the render interface.
    QV_CharSurfaceData(Surface* surface, int offsetX, int offsetY);
    // Deletes a surface that release has not freed.
    ~QV_CharSurfaceData() override;

    void writeRecord(std::vector<std::uint8_t>& out) const override;
    void release(RenderInterface* renderInterface) override;
    void draw(RenderInterface* renderInterface, int x, int y, const GlyphKey& key, std::uint32_t colour,
        std::uint32_t timeMs) override;

    Surface* surface; // owned
    std::int32_t offsetX;
    std::int32_t offsetY;
};

// The image file's bytes, shared by the data read from a font file and the
// copies scaled from it.
using SharedImageBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

class QV_CharAnimatedImageData : public QV_CharData {
public:
    // The picture of the bytes within the limits; false (no picture) when
    // it does not load.
    bool load(SharedImageBytes bytes, const AnimationLimits& limits);

    void writeRecord(std::vector<std::uint8_t>& out) const override;
    // Loaded again from the shared bytes and scaled to a height of size
    // pixels, when its frames stay within the limits; black box the
    // picture's size, origin (0, 0), cell increments one more than it.
    std::unique_ptr<QV_CharData> instanceForSize(int size) const override;
    // The frame at the time, keeping its own colours; the colour's alpha
    // fades it.
    void draw(RenderInterface* renderInterface, int x, int y, const GlyphKey& key, std::uint32_t colour,
        std::uint32_t timeMs) override;

    AnimatedImage image;
    SharedImageBytes bytes;
    AnimationLimits limits; // those it was loaded within
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
};
