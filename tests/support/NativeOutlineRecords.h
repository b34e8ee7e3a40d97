/*
 * Converts between polygons and a flat run of records, each a 16-byte header (size, type, start
 * point) followed by its curves. A curve is a 2-byte type, a 2-byte point count and 8 bytes per
 * point. The writer fills in each size after the curves are out, and the reader relies on that
 * size to find where a polygon ends.
 */
#pragma once

// Native glyph outline records (see platform/gdi/GdiFont.h) for tests:
// written byte by byte from polygons of 16.16 points, and read back.

#include "platform/gdi/GdiFont.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

struct OutlinePoint {
    std::int32_t x, y; // 16.16
    friend bool operator==(const OutlinePoint&, const OutlinePoint&) = default;
};

// A pixel position in 16.16.
constexpr std::int32_t fx(double pixels) { return static_cast<std::int32_t>(pixels * 65536); }

struct OutlineCurve {
    WORD type;
    std::vector<OutlinePoint> points;
};

struct OutlinePolygon {
    OutlinePoint start;
    std::vector<OutlineCurve> curves;
};

// Writes the low byte first: fx(1.5) is 0x18000 and comes out as 00 80 01 00.
inline void putOutlineWord(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

inline std::vector<std::uint8_t> writeOutlineRecords(const std::vector<OutlinePolygon>& polygons)
{
    std::vector<std::uint8_t> out;
    for (const OutlinePolygon& p : polygons) {
        const std::size_t at = out.size();
        // Placeholder for the record's size, which is known only after the curves are written.
        putOutlineWord(out, 0, 4);
        putOutlineWord(out, TT_POLYGON_TYPE, 4);
        putOutlineWord(out, static_cast<std::uint32_t>(p.start.x), 4);
        putOutlineWord(out, static_cast<std::uint32_t>(p.start.y), 4);
        for (const OutlineCurve& c : p.curves) {
            putOutlineWord(out, c.type, 2);
            putOutlineWord(out, static_cast<std::uint32_t>(c.points.size()), 2);
            for (const OutlinePoint& q : c.points) {
                putOutlineWord(out, static_cast<std::uint32_t>(q.x), 4);
                putOutlineWord(out, static_cast<std::uint32_t>(q.y), 4);
            }
        }
        // The size includes the header: one curve of two points gives 16 + 4 + 16 = 36.
        const auto size = static_cast<std::uint32_t>(out.size() - at);
        std::memcpy(&out[at], &size, 4);
    }
    return out;
}

// Nothing when the records do not fill their polygons exactly.
inline std::optional<std::vector<OutlinePolygon>> readOutlineRecords(std::span<const std::uint8_t> bytes)
{
    // Does no bounds check of its own, so each use must first make sure the bytes are there.
    auto word = [&](std::size_t at, int n) {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= static_cast<std::uint32_t>(bytes[at + static_cast<std::size_t>(i)]) << (8 * i);
        return v;
    };
    std::vector<OutlinePolygon> polygons;
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < 16)
            return std::nullopt;
        const std::size_t end = at + word(at, 4);
        // A size below 16 is refused, which also guarantees progress: a size of 0 would otherwise
        // leave the loop in place.
        if (end > bytes.size() || end < at + 16)
            return std::nullopt;
        OutlinePolygon p;
        p.start = { static_cast<std::int32_t>(word(at + 8, 4)), static_cast<std::int32_t>(word(at + 12, 4)) };
        for (at += 16; at < end;) {
            if (end - at < 4)
                return std::nullopt;
            OutlineCurve c { static_cast<WORD>(word(at, 2)), {} };
            const std::size_t n = word(at + 2, 2);
            at += 4;
            // Measured against the polygon's end, not the buffer's, so a curve cannot run into the
            // next record. The count is at most 65535, so the product cannot overflow.
            if (end - at < 8 * n)
                return std::nullopt;
            for (std::size_t i = 0; i < n; ++i, at += 8)
                c.points.push_back({ static_cast<std::int32_t>(word(at, 4)), static_cast<std::int32_t>(word(at + 4, 4)) });
            p.curves.push_back(std::move(c));
        }
        polygons.push_back(std::move(p));
    }
    return polygons;
}
