/*
 * Draws CP949 text into a DC by laying it out as glyph outlines and filling each one through a
 * PathRaster. TextOutA and ExtTextOutA send a single line through drawText, while DrawTextA
 * splits, lays out and places its lines itself; both paths end in drawLine. Layout needs the font
 * face but no pixels, so DT_CALCRECT can return before the target is opened. The DcPixels object
 * lives in an inner block that closes before noteDrawn is called. Colours and background mode are
 * kept in the DC's state and read when drawing.
 */
#include "platform/gdi/GdiText.h"

#include "platform/base/Cp949.h"
#include "platform/gdi/FontFace.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/NativeOutlineReader.h"
#include "platform/gdi/PathRaster.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace {

struct Glyph {
    std::vector<std::uint8_t> records; // native outline, origin on the baseline
    int advance = 0;
};

// A line of text in the DC's font, ready to be drawn.
struct TextLine {
    std::vector<Glyph> glyphs;
    int width = 0;
};

const FontFace* faceOf(HDC__* d)
{
    GdiFont* font = d->state.font ? d->state.font : stockDefaultFont();
    return font ? font->face.get() : nullptr;
}

TextLine layOut(const FontFace& face, std::string_view text)
{
    static constexpr MAT2 kIdentity { { 0, 1 }, { 0, 0 }, { 0, 0 }, { 0, 1 } };
    TextLine line;
    const std::u16string units = cp949ToUtf16(text);
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size()) {
            // The units D83D DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the extra step of
            // i passes over the second unit.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        if (c < 0x20 || c == 0x7F)
            continue;
        Glyph g;
        GLYPHMETRICS gm {};
        // A failed outline costs the glyph its records but not its place: it still gets the
        // advance in gm, which stays 0 unless the call set it.
        if (!face.glyphOutline(c, kIdentity, &gm, &g.records))
            g.records.clear();
        g.advance = gm.gmCellIncX;
        line.width += g.advance;
        line.glyphs.push_back(std::move(g));
    }
    return line;
}

// The part of the target inside clip (null: all of it), with the offset of
// its first pixel.
struct ClippedTarget {
    PixelTarget target;
    int x0 = 0;
    int y0 = 0;
};

ClippedTarget clipTarget(const PixelTarget& t, const RECT* clip)
{
    ClippedTarget c { t, 0, 0 };
    if (!clip || !t.top)
        return c;
    // Each far edge is clamped from the near one upward, so an inverted or outlying clip gives a
    // size of 0, never a negative one. With a target 100 wide, left 120 and right 150 both become
    // 100.
    const int x0 = std::clamp<LONG>(clip->left, 0, t.width), x1 = std::clamp<LONG>(clip->right, x0, t.width);
    const int y0 = std::clamp<LONG>(clip->top, 0, t.height), y1 = std::clamp<LONG>(clip->bottom, y0, t.height);
    // A null top stands for an empty part; drawLine tests it and stops.
    c.target.top = x1 > x0 && y1 > y0 ? reinterpret_cast<std::uint8_t*>(t.row(y0) + x0) : nullptr;
    c.target.width = x1 - x0;
    c.target.height = y1 - y0;
    c.x0 = x0;
    c.y0 = y0;
    return c;
}

void fillBox(const PixelTarget& t, long long left, long long top, long long right, long long bottom, COLORREF color)
{
    // The 64-bit edges let callers pass sums beyond the range of int, which are cut to the target
    // here before the narrowing to int below.
    const long long x0 = std::max(left, 0LL), x1 = std::min<long long>(right, t.width);
    const long long y0 = std::max(top, 0LL), y1 = std::min<long long>(bottom, t.height);
    const std::uint32_t value = pixelOf(color);
    for (long long y = y0; y < y1; ++y)
        std::fill(t.row(static_cast<int>(y)) + x0, t.row(static_cast<int>(y)) + std::max(x0, x1), value);
}

// Draws a laid-out line with its cell's top left corner at (x, y).
void drawLine(const DcState& st, const FontFace& face, const TextLine& line, const PixelTarget& target,
    const RECT* clip, int x, int y, PathRaster& raster)
{
    const ClippedTarget c = clipTarget(target, clip);
    if (!c.target.top)
        return;
    const TEXTMETRICA& tm = face.metrics();
    // From here on, positions count from the clipped part's first pixel: x = 10 with c.x0 = 15
    // gives left = -5, so the line starts outside the part and is cut by it.
    const long long left = static_cast<long long>(x) - c.x0, top = static_cast<long long>(y) - c.y0;
    // The box of the whole line is filled before any glyph, so a glyph that reaches past its
    // advance is not covered by its neighbour's background.
    if (st.bkMode == OPAQUE)
        fillBox(c.target, left, top, left + line.width, top + tm.tmHeight, st.bkColor);
    double penX = static_cast<double>(left);
    const double baseline = static_cast<double>(top + tm.tmAscent);
    DevicePath path;
    for (const Glyph& g : line.glyphs) {
        path.clear();
        // The y scale of -1 turns heights above the baseline into rows going down: 12 above a
        // baseline at 20 lands on 8.
        if (!g.records.empty() && appendNativeOutline(g.records, Affine { 1, 0, 0, -1, penX, baseline }, path))
            raster.fillGlyph(c.target, path, pixelOf(st.textColor));
        // The pen moves on even when the outline was empty or malformed, which keeps the later
        // glyphs in place.
        penX += g.advance;
    }
}

// Draws count bytes of text (null with 0: none) at (x, y), clipped to clip.
BOOL drawText(HDC__* d, int x, int y, LPCSTR text, std::size_t count, const RECT* clip)
{
    const FontFace* face = faceOf(d);
    auto raster = PathRaster::create();
    if (!face || !raster)
        return FALSE;
    const TextLine line = layOut(*face, std::string_view(text ? text : "", text ? count : 0));
    {
        DcPixels pixels(d);
        drawLine(d->state, *face, line, pixels.target(), clip, x, y, *raster);
    }
    noteDrawn(d);
    return TRUE;
}

std::vector<std::string_view> splitLines(std::string_view text, bool single)
{
    std::vector<std::string_view> lines;
    // CR and LF stay in a single line's text; layOut then drops them as control characters.
    if (single) {
        lines.push_back(text);
        return lines;
    }
    std::size_t start = 0;
    // The loop runs one step past the last character so that the end of the text closes the final
    // line. Empty text thus gives one empty line, and a, CR, LF, b, LF gives three: a, b and an
    // empty one. The parts are views into the caller's text.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    return lines;
}

int lineLeft(const RECT& r, int width, UINT format)
{
    // Centring wins if both flags are set. A width of 5 in a rect from 0 to 10 starts at 2; a line
    // wider than the rect sticks out on both sides.
    if (format & DT_CENTER)
        return static_cast<int>(r.left + (static_cast<long long>(r.right) - r.left - width) / 2);
    if (format & DT_RIGHT)
        return r.right - width;
    return r.left;
}

} // namespace

COLORREF SetTextColor(HDC dc, COLORREF color)
{
    HDC__* d = liveDc(dc);
    return d ? std::exchange(d->state.textColor, color) : CLR_INVALID;
}

COLORREF SetBkColor(HDC dc, COLORREF color)
{
    HDC__* d = liveDc(dc);
    return d ? std::exchange(d->state.bkColor, color) : CLR_INVALID;
}

int SetBkMode(HDC dc, int mode)
{
    HDC__* d = liveDc(dc);
    if (!d || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    return std::exchange(d->state.bkMode, mode);
}

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count)
{
    HDC__* d = liveDc(dc);
    if (!d || (!text && count != 0) || count < 0)
        return FALSE;
    return drawText(d, x, y, text, static_cast<std::size_t>(count), nullptr);
}

BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const int* dx)
{
    HDC__* d = liveDc(dc);
    // These refusals come before the fill, so they leave the DC untouched, whereas a FALSE from
    // drawText can follow a rect that is already filled.
    if (!d || dx || (!text && count != 0) || ((options & (ETO_OPAQUE | ETO_CLIPPED)) && !rect))
        return FALSE;
    // Unlike the box in drawLine, this fill does not depend on bkMode.
    if (options & ETO_OPAQUE) {
        {
            DcPixels pixels(d);
            fillBox(pixels.target(), rect->left, rect->top, rect->right, rect->bottom, d->state.bkColor);
        }
        noteDrawn(d);
    }
    // Ending here lets a call that just fills a rect succeed without a font face or a raster.
    if (count == 0)
        return TRUE;
    return drawText(d, x, y, text, count, options & ETO_CLIPPED ? rect : nullptr);
}

int DrawTextA(HDC dc, LPCSTR text, int count, RECT* rect, UINT format)
{
    HDC__* d = liveDc(dc);
    if (!d || !rect || !text)
        return 0;
    const FontFace* face = faceOf(d);
    auto raster = PathRaster::create();
    if (!face || !raster)
        return 0;
    // With a negative count the text must be null-terminated.
    const std::string_view all(text, count < 0 ? std::strlen(text) : static_cast<std::size_t>(count));
    const bool single = (format & DT_SINGLELINE) != 0;
    // Every line is laid out before any is drawn, since the measured extent needs the widest line
    // and the line count.
    std::vector<TextLine> lines;
    int widest = 0;
    for (std::string_view part : splitLines(all, single)) {
        lines.push_back(layOut(*face, part));
        widest = std::max(widest, lines.back().width);
    }
    const int cell = face->metrics().tmHeight;
    const int height = cell * static_cast<int>(lines.size());
    if (format & DT_CALCRECT) {
        rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }
    int top = rect->top;
    // For a rect from 0 to 100 and a cell of 16, DT_VCENTER gives top = 42, and the value returned
    // below is 42 + 16 = 58. A cell taller than the rect starts above it.
    if (single && (format & DT_VCENTER))
        top = static_cast<int>(rect->top + (static_cast<long long>(rect->bottom) - rect->top - cell) / 2);
    else if (single && (format & DT_BOTTOM))
        top = rect->bottom - cell;
    {
        DcPixels pixels(d);
        const RECT* clip = format & DT_NOCLIP ? nullptr : rect;
        for (std::size_t i = 0; i < lines.size(); ++i)
            drawLine(d->state, *face, lines[i], pixels.target(), clip, lineLeft(*rect, lines[i].width, format),
                top + cell * static_cast<int>(i), *raster);
    }
    noteDrawn(d);
    return single && (format & (DT_VCENTER | DT_BOTTOM)) ? top - rect->top + height : height;
}
