#pragma once

// Draws the text of a metafile's text records as filled glyph outlines:
// the font made at the size the text lands at on the device, the glyphs'
// native outlines placed by the text's alignment and spacing, filled like
// the player's other paths. One per play, on its thread; it owns its fonts
// and borrows the player's target and rasterizer.

#include "platform/gdi/Affine.h"
#include "platform/gdi/EmfFonts.h"
#include "platform/gdi/EmfTextRecords.h"
#include "platform/gdi/PathRaster.h"

#include <cstdint>
#include <optional>
#include <vector>

// Text alignment as the metafile sets it.
constexpr std::uint32_t kTaUpdateCp = 1;
constexpr std::uint32_t kTaRight = 2;
constexpr std::uint32_t kTaCenter = 6;
constexpr std::uint32_t kTaBottom = 8;
constexpr std::uint32_t kTaBaselineBit = 16;

// What the drawing state says about text.
struct TextStyle {
    COLORREF color = 0;
    COLORREF background = RGB(255, 255, 255);
    bool opaque = true; // the background mode
    std::uint32_t align = 0;
};

// Where text lands: logical units to device pixels, and the directions of
// the page's axes (1 or -1). Text follows the world transform and the
// destination, but a page whose axes are flipped draws it upright.
struct TextSpace {
    Affine toDevice;
    double pageX = 1;
    double pageY = 1;
};

class EmfTextPainter {
public:
    EmfTextPainter(const PixelTarget& target, PathRaster& raster);

    // Draws the text with its reference point at (x, y), logical, or with
    // a path given adds the glyphs' outlines to it instead (no background).
    // Returns how far the text moves the current position, logical.
    PathPoint draw(const EmfText& text, double x, double y, const std::optional<EmfLogFont>& font,
        const TextStyle& style, const TextSpace& space, DevicePath* path);

private:
    struct Glyph {
        std::vector<std::uint8_t> records;
        double advanceX = 0;
        double advanceY = 0;
    };
    // The selected font and where its pixels (y up, the origin on the
    // baseline at the reference point) land.
    struct Placement {
        const EmfFonts::Measures* measures = nullptr;
        Affine toDevice;
        Affine toLogical;
        double logicalPerPixel = 1;
    };

    std::optional<Placement> place(const std::optional<EmfLogFont>& font, double x, double y, const TextSpace& space);
    // Loads the glyphs into m_glyphs; false once the work limit is spent.
    bool loadGlyphs(const EmfText& text, const Placement& p);
    void fillBox(const Affine& m, double x0, double y0, double x1, double y1, COLORREF color);
    void drawGlyphs(const Placement& p, double originX, double originY, COLORREF color, DevicePath* path);

    const PixelTarget& m_target;
    PathRaster& m_raster;
    EmfFonts m_fonts;
    std::vector<Glyph> m_glyphs;
    DevicePath m_figures;
};
