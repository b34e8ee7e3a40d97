#include "platform/gdi/EmfTextPainter.h"

#include "platform/base/CheckedMath.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/NativeOutlineReader.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Work spent on each glyph before it is loaded, in pixels of drawing, so
// that text far off the target is bounded like drawing on it.
constexpr std::uint64_t kGlyphWork = 1024;

// Device heights asked of the fonts stay within this; larger text is scaled up.
constexpr double kMaxDeviceHeight = 4.0 * FontFace::kMaxPixelSize;

Affine translation(double x, double y) { return Affine { 1, 0, 0, 1, x, y }; }

// Counter-clockwise, y up.
Affine rotation(double tenthsOfDegree)
{
    const double t = tenthsOfDegree / 10 * std::numbers::pi / 180;
    return Affine { std::cos(t), std::sin(t), -std::sin(t), std::cos(t), 0, 0 };
}

// The height to make the font at: the logical height in device pixels,
// rounded, never 0 where the logical height is not.
int deviceHeightFor(const std::optional<EmfLogFont>& font, double pixelsPerUnit)
{
    if (!font || font->height == 0)
        return 0;
    const double h = std::clamp(font->height * pixelsPerUnit, -kMaxDeviceHeight, kMaxDeviceHeight);
    const int rounded = saturatingToInt(std::round(h));
    return rounded != 0 ? rounded : (font->height < 0 ? -1 : 1);
}

} // namespace

EmfTextPainter::EmfTextPainter(const PixelTarget& target, PathRaster& raster)
    : m_target(target)
    , m_raster(raster)
{
}

std::optional<EmfTextPainter::Placement> EmfTextPainter::place(const std::optional<EmfLogFont>& font, double x,
    double y, const TextSpace& space)
{
    const Affine& t = space.toDevice;
    // Device pixels per logical unit up the page: what the font's height is measured in.
    const double k = std::hypot(t.c, t.d);
    if (!std::isfinite(k) || k <= 0)
        return std::nullopt;
    const int height = deviceHeightFor(font, k);
    Placement p;
    p.measures = m_fonts.select(font, height);
    if (!p.measures)
        return std::nullopt;
    // A font made at another size than asked for (held to the size limit,
    // or a cell height rounded) is scaled to the size asked for.
    double scale = 1;
    const double wanted = font ? std::fabs(font->height * k) : 0;
    if (font && font->height < 0 && p.measures->em > 0)
        scale = wanted / p.measures->em;
    else if (font && font->height > 0 && p.measures->metrics.tmHeight > 0)
        scale = wanted / p.measures->metrics.tmHeight;
    p.logicalPerPixel = scale / k;
    const double s = p.logicalPerPixel;
    const Affine upright { s * space.pageX, 0, 0, -s * space.pageY, x, y };
    p.toLogical = compose(rotation(font ? font->escapement : 0), upright);
    p.toDevice = compose(p.toLogical, t);
    if (!finite(p.toDevice))
        return std::nullopt;
    return p;
}

bool EmfTextPainter::loadGlyphs(const EmfText& text, const Placement& p)
{
    m_glyphs.resize(text.codes.size());
    for (std::size_t i = 0; i < text.codes.size(); ++i) {
        if (!m_raster.spend(kGlyphWork))
            return false;
        Glyph& g = m_glyphs[i];
        GLYPHMETRICS gm {};
        if (!m_fonts.glyph(text.codes[i], gm, g.records)) {
            g.records.clear();
            gm = {};
        }
        g.advanceX = text.dx.empty() ? gm.gmCellIncX : text.dx[i] / p.logicalPerPixel;
        g.advanceY = text.dy.empty() ? gm.gmCellIncY : text.dy[i] / p.logicalPerPixel;
    }
    return true;
}

void EmfTextPainter::fillBox(const Affine& m, double x0, double y0, double x1, double y1, COLORREF color)
{
    m_figures.assign(1, PathFigure {});
    m_figures[0].points = { m.apply(x0, y0), m.apply(x1, y0), m.apply(x1, y1), m.apply(x0, y1) };
    m_figures[0].closed = true;
    m_raster.fill(m_target, m_figures, true, pixelOf(color));
}

void EmfTextPainter::drawGlyphs(const Placement& p, double originX, double originY, COLORREF color, DevicePath* path)
{
    double penX = originX, penY = originY;
    std::size_t pathPoints = path ? pathPointCount(*path) : 0;
    for (const Glyph& g : m_glyphs) {
        m_figures.clear();
        if (appendNativeOutline(g.records, compose(translation(penX, penY), p.toDevice), m_figures)) {
            if (!path) {
                m_raster.fillGlyph(m_target, m_figures, pixelOf(color));
            } else {
                // A path past its bound is refused by its owner; no more is added to it.
                pathPoints += pathPointCount(m_figures);
                path->insert(path->end(), m_figures.begin(), m_figures.end());
                if (pathPoints > kMaxPathPoints)
                    return;
            }
        }
        penX += g.advanceX;
        penY += g.advanceY;
    }
}

PathPoint EmfTextPainter::draw(const EmfText& text, double x, double y, const std::optional<EmfLogFont>& font,
    const TextStyle& style, const TextSpace& space, DevicePath* path)
{
    if ((text.options & kEtoOpaque) && !path) {
        const std::int32_t* r = text.rect;
        fillBox(space.toDevice, std::min(r[0], r[2]), std::min(r[1], r[3]), std::max(r[0], r[2]),
            std::max(r[1], r[3]), style.background);
    }
    // Glyph indices name no character that the fonts could be asked for.
    if (text.codes.empty() || (text.options & kEtoGlyphIndex))
        return {};
    auto placed = place(font, x, y, space);
    if (!placed || !loadGlyphs(text, *placed))
        return {};
    const Placement& p = *placed;
    double width = 0, rise = 0;
    for (const Glyph& g : m_glyphs) {
        width += g.advanceX;
        rise += g.advanceY;
    }
    const TEXTMETRICA& tm = p.measures->metrics;
    const std::uint32_t horizontal = style.align & kTaCenter;
    const double share = horizontal == kTaCenter ? 0.5 : horizontal == kTaRight ? 1 : 0;
    const double originX = -width * share, originY = -rise * share;
    const double baseline = style.align & kTaBaselineBit ? 0 : style.align & kTaBottom ? tm.tmDescent : -tm.tmAscent;
    if (style.opaque && !path)
        fillBox(p.toDevice, originX, baseline - tm.tmDescent + originY, originX + width, baseline + tm.tmAscent + originY,
            style.background);
    drawGlyphs(p, originX, baseline + originY, style.color, path);
    if (font && !path) {
        // Strokes at least a device pixel thick.
        const FontFace::LineStrokes& s = p.measures->strokes;
        const double devicePerPixel = p.logicalPerPixel * std::hypot(space.toDevice.c, space.toDevice.d);
        auto stroke = [&](double position, double thickness) {
            const double half = std::max(thickness, 1 / devicePerPixel) / 2, at = baseline + originY + position;
            fillBox(p.toDevice, originX, at - half, originX + width, at + half, style.color);
        };
        if (font->underline)
            stroke(s.underlinePosition, s.underlineThickness);
        if (font->strikeOut)
            stroke(s.strikeOutPosition, s.strikeOutThickness);
    }
    // The current position moves to the far end of text drawn from it.
    const double move = horizontal == kTaCenter ? 0 : horizontal == kTaRight ? -1 : 1;
    const PathPoint from = p.toLogical.apply(0, 0), to = p.toLogical.apply(width * move, rise * move);
    return { to.x - from.x, to.y - from.y, false };
}
