#pragma once

// Aliased filling and stroking of device-space paths into a pixel target,
// over FreeType's outline filler and stroker. One instance per drawing
// sequence, one thread at a time; it owns its FreeType library and stroker.

#include "platform/gdi/GdiObjects.h"

#include <cstdint>
#include <memory>
#include <vector>

struct PathPoint {
    double x;
    double y;
    bool control; // a cubic Bezier control point (they come in pairs before an end point)
};

struct PathFigure {
    std::vector<PathPoint> points;
    bool closed = false;
};

using DevicePath = std::vector<PathFigure>;

struct StrokeStyle {
    double width = 1; // device pixels; up to 1.5 draws one-pixel lines
    int capAndJoin = 0; // the pen's end-cap and join bits
    double miterLimit = 10;
    std::vector<double> dashes; // device pixels along the line, dash then gap; empty: solid
};

// A path holds at most this many points, within the 16-bit point counts of
// FreeType's outlines; longer paths are refused.
constexpr std::size_t kMaxPathPoints = 32000;

std::size_t pathPointCount(const DevicePath& path);

class PathRaster {
public:
    // Null when FreeType cannot be started.
    static std::unique_ptr<PathRaster> create();
    ~PathRaster();
    PathRaster(const PathRaster&) = delete;
    PathRaster& operator=(const PathRaster&) = delete;

    // Pixels whose centre lies inside the path take the pixel value.
    void fill(const PixelTarget& target, const DevicePath& path, bool winding, std::uint32_t pixel);
    // As fill (nonzero winding), with drop-out control as aliased text has:
    // where a row crosses a part too thin to hold a pixel centre, and the
    // part covers half a pixel or more of the row, its most covered pixel is
    // lit, so that thin stems are kept.
    void fillGlyph(const PixelTarget& target, const DevicePath& path, std::uint32_t pixel);
    void stroke(const PixelTarget& target, const DevicePath& path, const StrokeStyle& style, std::uint32_t pixel);

    // Each drawing call spends the pixel area it covers within the target
    // (a path its bounding box, a one-pixel line its pixels); once a call
    // would pass the limit, nothing more is drawn.
    void setWorkLimit(std::uint64_t pixels);
    // Spends work drawn by others (bitmaps); false once the limit is passed.
    bool spend(std::uint64_t pixels);
    bool exhausted() const;

private:
    PathRaster() = default;
    void fillPath(const PixelTarget& target, const DevicePath& path, bool winding, std::uint32_t pixel, bool keepThin);
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
