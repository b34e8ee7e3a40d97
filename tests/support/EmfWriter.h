#pragma once

// Test fixtures: enhanced metafiles written record by record. The reference
// device is 10 pixels to the millimetre, so a picture of W by H pixels has
// the frame (0, 0, 10 W, 10 H) in hundredths of a millimetre and plays 1:1
// at its natural size.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// A logical font as a font record holds it.
struct EmfFontSpec {
    EmfFontSpec(int h = -20, std::u16string f = u"DejaVu Sans", int w = 400, bool i = false)
        : height(h)
        , face(std::move(f))
        , weight(w)
        , italic(i)
    {
    }
    int height;
    std::u16string face;
    int weight;
    bool italic;
    bool underline = false;
    bool strikeOut = false;
    int escapement = 0; // tenths of a degree
};

// Where a text record puts its text, and its spacing (none when empty).
struct EmfTextSpec {
    EmfTextSpec(int px, int py, std::vector<int> spacing = {}, std::uint32_t flags = 0, std::array<int, 4> box = {})
        : x(px)
        , y(py)
        , dx(std::move(spacing))
        , options(flags)
        , rect(box)
    {
    }
    int x;
    int y;
    std::vector<int> dx;
    std::uint32_t options;
    std::array<int, 4> rect;
};

class EmfWriter {
public:
    // Bounds (0, 0, width, height) in pixels; handles counts index 0, as the header does.
    EmfWriter(int width, int height, int handles = 8);

    // A reference device of 96 pixels to the inch instead (480 pixels on
    // 127 mm), at which a drawing program's pixel is one logical unit; the
    // frame is exact where width and height are multiples of 48.
    EmfWriter& screenDevice();

    // A record of 32-bit words after its type and size.
    EmfWriter& record(std::uint32_t type, std::initializer_list<std::uint32_t> words);
    EmfWriter& record(std::uint32_t type, const std::vector<std::uint32_t>& words);
    // A record with a size field that does not match its contents.
    EmfWriter& rawRecord(std::uint32_t type, std::uint32_t size, const std::vector<std::uint32_t>& words);

    EmfWriter& solidBrush(std::uint32_t index, std::uint32_t colorRef);
    EmfWriter& pen(std::uint32_t index, std::uint32_t style, std::uint32_t width, std::uint32_t colorRef);
    // A solid-brush pen; a pen of its own style (7) takes its dashes and gaps.
    EmfWriter& extPen(std::uint32_t index, std::uint32_t style, std::uint32_t width, std::uint32_t colorRef,
        const std::vector<std::uint32_t>& styleEntries = {});
    EmfWriter& font(std::uint32_t index, const EmfFontSpec& spec);
    // Text records with the string and spacing after the record's fixed fields.
    EmfWriter& textW(const std::u16string& text, const EmfTextSpec& spec);
    EmfWriter& textA(const std::string& cp949, const EmfTextSpec& spec);
    EmfWriter& select(std::uint32_t index);
    EmfWriter& fillMode(bool winding);
    // Points of 32 bits each (type: polygon, polyline, Bezier and their "to" forms).
    EmfWriter& poly(std::uint32_t type, const std::vector<std::pair<int, int>>& points);
    EmfWriter& polyPolygon(const std::vector<std::vector<std::pair<int, int>>>& polygons);
    EmfWriter& rectangle(int left, int top, int right, int bottom);
    EmfWriter& worldTransform(float m11, float m12, float m21, float m22, float dx, float dy);
    // A 32-bit top-down bitmap of width by height (0x00RRGGBB) stretched onto the rectangle.
    EmfWriter& stretchBits(int x, int y, int cx, int cy, int width, int height, const std::vector<std::uint32_t>& pixels);

    // The metafile with its header and end record.
    std::vector<std::uint8_t> finish() const;
    // The bytes so far without an end record or a header count fix.
    std::vector<std::uint8_t> withoutEnd() const;

private:
    int m_width;
    int m_height;
    int m_handles;
    bool m_screen = false;
    int m_records = 0;
    std::vector<std::uint32_t> m_body; // records after the header
};

std::uint32_t floatBits(float f);

// A metafile whose bounds are width by height, all of it filled in one
// colour (0xRRGGBB) without a pen.
std::vector<std::uint8_t> solidEmf(int width, int height, std::uint32_t rgb);

// Record types used by the tests.
enum EmfRecord : std::uint32_t {
    kEmfPolyBezier = 2,
    kEmfPolygon = 3,
    kEmfPolyline = 4,
    kEmfPolyBezierTo = 5,
    kEmfSetWindowExtEx = 9,
    kEmfSetWindowOrgEx = 10,
    kEmfSetViewportExtEx = 11,
    kEmfSetViewportOrgEx = 12,
    kEmfEof = 14,
    kEmfSetMapMode = 17,
    kEmfSetBkMode = 18,
    kEmfSetPolyFillMode = 19,
    kEmfSetTextAlign = 22,
    kEmfSetTextColor = 24,
    kEmfSetBkColor = 25,
    kEmfMoveToEx = 27,
    kEmfSaveDc = 33,
    kEmfRestoreDc = 34,
    kEmfSetWorldTransform = 35,
    kEmfSelectObject = 37,
    kEmfCreatePen = 38,
    kEmfCreateBrushIndirect = 39,
    kEmfDeleteObject = 40,
    kEmfEllipse = 42,
    kEmfRectangle = 43,
    kEmfRoundRect = 44,
    kEmfChord = 46,
    kEmfPie = 47,
    kEmfLineTo = 54,
    kEmfBeginPath = 59,
    kEmfEndPath = 60,
    kEmfCloseFigure = 61,
    kEmfFillPath = 62,
    kEmfStrokePath = 64,
    kEmfStretchDiBits = 81,
    kEmfExtCreateFontIndirectW = 82,
    kEmfExtTextOutA = 83,
    kEmfExtTextOutW = 84,
    kEmfPolygon16 = 86,
    kEmfPolyPolygon16 = 91,
    kEmfExtCreatePen = 95,
};
