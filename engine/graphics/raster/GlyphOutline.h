#pragma once

// A native glyph outline (the records of GetGlyphOutlineA, see
// platform/gdi/GdiFont.h) turned into FreeType's outline form in target
// space. The buffers are sized by point count, made once by allocate and
// reused by every conversion. Owned by its rasterizer; used under its render
// interface's lock.

#include "engine/graphics/raster/Matrix4.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

class ByteReader;

class GlyphOutline {
public:
    // What FreeType's 16-bit counts hold, and the contours of a glyph.
    static constexpr int kMaxPoints = 32767;
    static constexpr int kMaxContours = 256;

    // False when the buffers cannot be had.
    bool allocate();
    void release();
    bool allocated() const { return !m_points.empty(); }

    // Reads the polygons of the records and maps every point through M
    // (16.16 in, 26.6 out). Malformed records (a size that does not fit its
    // polygon or the data, a curve record without points, a spline of fewer
    // than two) and outlines past the buffers are refused whole: false, with
    // the outline left empty.
    bool convert(std::span<const std::uint8_t> records, const Matrix4& M);

    int pointCount() const { return m_pointCount; }
    int contourCount() const { return m_contourCount; }
    // The converted outline over the buffers; valid until the next convert.
    FT_Outline* outline();
    // The box around every point, controls too, in 26.6; for an outline with points.
    const FT_BBox& controlBox() const { return m_box; }
    const FT_Vector* points() const { return m_points.data(); }
    const auto* tags() const { return m_tags.data(); }
    const auto* contourEnds() const { return m_contours.data(); }

private:
    using Tag = std::remove_pointer_t<decltype(FT_Outline::tags)>;
    using ContourEnd = std::remove_pointer_t<decltype(FT_Outline::contours)>;

    // A 16.16 point.
    struct Point {
        std::int32_t xy[2];
    };

    bool readPolygon(ByteReader& in, const Matrix4& M);
    bool readCurve(ByteReader& in, const Matrix4& M);
    static Point map(const Matrix4& M, std::int32_t x, std::int32_t y);
    // Appends the point in 26.6; false when the buffer is full.
    bool add(Point p, bool onCurve);

    std::vector<FT_Vector> m_points;
    std::vector<Tag> m_tags;
    std::vector<ContourEnd> m_contours;
    std::vector<std::int32_t> m_mapped; // a record's points, 16.16 x and y, mapped
    int m_pointCount = 0;
    int m_contourCount = 0;
    FT_Outline m_outline {};
    FT_BBox m_box {};
};
