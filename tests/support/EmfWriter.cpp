/*
 * Builds enhanced metafiles in memory, record by record, for tests to play or damage. The drawing
 * methods turn their arguments into 32-bit words and pass them through record to rawRecord, which
 * appends them to one body and counts them; each returns the writer so that calls can be chained.
 * The header comes first in the file but is made last, by withoutEnd, because it states the total
 * size and the number of records. finish adds the end record and is the way to get a complete
 * file.
 */
#include "tests/support/EmfWriter.h"

#include <cstring>

// Copies the bit pattern instead of converting the value, so 1.0f gives 0x3F800000. memcpy does
// this without breaking the aliasing rules.
std::uint32_t floatBits(float f)
{
    std::uint32_t v = 0;
    std::memcpy(&v, &f, 4);
    return v;
}

namespace {

// Negative numbers keep their two's complement bits, so a reader that takes the word as signed
// gets -1 back from 0xFFFFFFFF.
std::uint32_t u(int v) { return static_cast<std::uint32_t>(v); }

void put(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Bytes as little-endian words, the last padded with zeros.
void putBytes(std::vector<std::uint32_t>& words, const std::uint8_t* bytes, std::size_t n)
{
    // The inner bound on i + k stops at the last real byte, which leaves the rest of the final
    // word 0.
    for (std::size_t i = 0; i < n; i += 4) {
        std::uint32_t w = 0;
        for (std::size_t k = 0; k < 4 && i + k < n; ++k)
            w |= static_cast<std::uint32_t>(bytes[i + k]) << (8 * k);
        words.push_back(w);
    }
}

// The record's words after its type and size: bounds, graphics mode,
// scales, then the text's fixed fields, string and spacing.
std::vector<std::uint32_t> textWords(int width, int height, const EmfTextSpec& spec, const std::uint8_t* string,
    std::size_t count, std::size_t unitBytes)
{
    // Offsets in a record count from its start, type and size included: 8 bytes for those two and
    // 17 fixed words make 76.
    const std::uint32_t fixedBytes = 76;
    // The string is padded to whole words so that the spacing after it is aligned. Three UTF-16
    // units take 6 bytes, so 2 words, and the spacing starts at 76 + 8 = 84.
    const std::size_t stringWords = (count * unitBytes + 3) / 4;
    const auto offDx = static_cast<std::uint32_t>(fixedBytes + 4 * stringWords);
    // The 2 is the advanced graphics mode. The last word is the offset of the spacing, or 0 when
    // the spec has none. The number of spacing entries is not compared with count.
    std::vector<std::uint32_t> w = { 0, 0, u(width), u(height), 2, floatBits(1), floatBits(1), u(spec.x), u(spec.y),
        static_cast<std::uint32_t>(count), fixedBytes, spec.options, u(spec.rect[0]), u(spec.rect[1]), u(spec.rect[2]),
        u(spec.rect[3]), spec.dx.empty() ? 0 : offDx };
    // The string must come straight after the fixed words and the spacing straight after the
    // string, since the two offsets above say so.
    putBytes(w, string, count * unitBytes);
    for (int d : spec.dx)
        w.push_back(u(d));
    return w;
}

} // namespace

EmfWriter::EmfWriter(int width, int height, int handles)
    : m_width(width)
    , m_height(height)
    , m_handles(handles)
{
}

EmfWriter& EmfWriter::record(std::uint32_t type, std::initializer_list<std::uint32_t> words)
{
    return record(type, std::vector<std::uint32_t>(words));
}

// Works out the true size: 8 bytes for type and size plus 4 a word, so three words make a record
// of 20 bytes.
EmfWriter& EmfWriter::record(std::uint32_t type, const std::vector<std::uint32_t>& words)
{
    return rawRecord(type, static_cast<std::uint32_t>(8 + 4 * words.size()), words);
}

// Stores the size exactly as given, even when it does not match the words, which lets a test make
// a damaged record. The header's total still follows the words really appended.
EmfWriter& EmfWriter::rawRecord(std::uint32_t type, std::uint32_t size, const std::vector<std::uint32_t>& words)
{
    m_body.push_back(type);
    m_body.push_back(size);
    m_body.insert(m_body.end(), words.begin(), words.end());
    ++m_records;
    return *this;
}

// Only sets a flag that withoutEnd reads, so it may be called before or after the drawing records.
EmfWriter& EmfWriter::screenDevice()
{
    m_screen = true;
    return *this;
}

EmfWriter& EmfWriter::extPen(std::uint32_t index, std::uint32_t style, std::uint32_t width, std::uint32_t colorRef,
    const std::vector<std::uint32_t>& styleEntries)
{
    // The four zeros after the index are the offsets and sizes of a pattern bitmap, which these
    // pens do not have. The dash entries follow their count.
    std::vector<std::uint32_t> w = { index, 0, 0, 0, 0, style, width, 0, colorRef, 0,
        static_cast<std::uint32_t>(styleEntries.size()) };
    w.insert(w.end(), styleEntries.begin(), styleEntries.end());
    return record(kEmfExtCreatePen, w);
}

EmfWriter& EmfWriter::font(std::uint32_t index, const EmfFontSpec& spec)
{
    // Italic, underline, strike-out and character set are single bytes in the font structure,
    // packed here into one word from the low byte up. The 1 on top is the default character set.
    std::vector<std::uint32_t> w = { index, u(spec.height), 0, u(spec.escapement), u(spec.escapement), u(spec.weight),
        static_cast<std::uint32_t>(spec.italic) | static_cast<std::uint32_t>(spec.underline) << 8
            | static_cast<std::uint32_t>(spec.strikeOut) << 16 | 1u << 24,
        0 };
    std::uint8_t face[64] = {};
    // Stops at 31 units so that the last of the 32 stays 0 and ends the name; a longer name is
    // cut.
    for (std::size_t i = 0; i < spec.face.size() && i < 31; ++i) {
        face[2 * i] = static_cast<std::uint8_t>(spec.face[i]);
        face[2 * i + 1] = static_cast<std::uint8_t>(spec.face[i] >> 8);
    }
    putBytes(w, face, sizeof face);
    return record(kEmfExtCreateFontIndirectW, w);
}

EmfWriter& EmfWriter::textW(const std::u16string& text, const EmfTextSpec& spec)
{
    std::vector<std::uint8_t> bytes;
    for (char16_t c : text) {
        bytes.push_back(static_cast<std::uint8_t>(c));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return record(kEmfExtTextOutW, textWords(m_width, m_height, spec, bytes.data(), text.size(), 2));
}

// The count is in bytes, so a character that takes two bytes in this encoding counts as two.
EmfWriter& EmfWriter::textA(const std::string& cp949, const EmfTextSpec& spec)
{
    return record(kEmfExtTextOutA,
        textWords(m_width, m_height, spec, reinterpret_cast<const std::uint8_t*>(cp949.data()), cp949.size(), 1));
}

EmfWriter& EmfWriter::solidBrush(std::uint32_t index, std::uint32_t colorRef)
{
    return record(kEmfCreateBrushIndirect, { index, 0, colorRef, 0 });
}

EmfWriter& EmfWriter::pen(std::uint32_t index, std::uint32_t style, std::uint32_t width, std::uint32_t colorRef)
{
    return record(kEmfCreatePen, { index, style, width, 0, colorRef });
}

EmfWriter& EmfWriter::select(std::uint32_t index) { return record(kEmfSelectObject, { index }); }

// 2 is winding and 1 is alternate.
EmfWriter& EmfWriter::fillMode(bool winding) { return record(kEmfSetPolyFillMode, { winding ? 2u : 1u }); }

// Points are written as 32-bit pairs, so type must be a record that takes them in that form, not
// one with 16-bit points. The bounds name the whole canvas instead of the shape's own box.
EmfWriter& EmfWriter::poly(std::uint32_t type, const std::vector<std::pair<int, int>>& points)
{
    std::vector<std::uint32_t> w = { 0, 0, u(m_width), u(m_height), static_cast<std::uint32_t>(points.size()) };
    for (auto [x, y] : points) {
        w.push_back(u(x));
        w.push_back(u(y));
    }
    return record(type, w);
}

EmfWriter& EmfWriter::polyPolygon(const std::vector<std::vector<std::pair<int, int>>>& polygons)
{
    // The final 0 holds the place of the total number of points, w[5], filled in once the polygons
    // have been counted.
    std::vector<std::uint32_t> w = { 0, 0, u(m_width), u(m_height), static_cast<std::uint32_t>(polygons.size()), 0 };
    std::uint32_t total = 0;
    for (const auto& p : polygons) {
        w.push_back(static_cast<std::uint32_t>(p.size()));
        total += static_cast<std::uint32_t>(p.size());
    }
    w[5] = total;
    // A second pass is needed because all the counts come before the first point.
    for (const auto& p : polygons)
        for (auto [x, y] : p) {
            w.push_back(u(x));
            w.push_back(u(y));
        }
    return record(8, w);
}

EmfWriter& EmfWriter::rectangle(int left, int top, int right, int bottom)
{
    return record(kEmfRectangle, { u(left), u(top), u(right), u(bottom) });
}

EmfWriter& EmfWriter::worldTransform(float m11, float m12, float m21, float m22, float dx, float dy)
{
    return record(kEmfSetWorldTransform,
        { floatBits(m11), floatBits(m12), floatBits(m21), floatBits(m22), floatBits(dx), floatBits(dy) });
}

// x, y, cx and cy place the picture on the canvas, while width and height are its own size. pixels
// should hold width * height entries, top row first, because the header gets a negative height.
EmfWriter& EmfWriter::stretchBits(int x, int y, int cx, int cy, int width, int height,
    const std::vector<std::uint32_t>& pixels)
{
    // Record words: bounds (4), dest x/y, src x/y/cx/cy, bmi offset/size, bits offset/size, usage, rop, dest cx/cy.
    const std::uint32_t fixedBytes = 8 + 4 * 18;
    const std::uint32_t bmiBytes = 40;
    // The fixed part is 80 bytes, so the bitmap header lies at 80 and the pixels at 120.
    // 0x00CC0020 is the plain copy operation.
    std::vector<std::uint32_t> w = { 0, 0, u(m_width), u(m_height), u(x), u(y), 0, 0, u(width), u(height), fixedBytes,
        bmiBytes, fixedBytes + bmiBytes, static_cast<std::uint32_t>(pixels.size() * 4), 0, 0x00CC0020, u(cx), u(cy) };
    // BITMAPINFOHEADER: a negative height is a top-down picture.
    w.insert(w.end(), { 40, u(width), u(-height), 1u | (32u << 16), 0, 0, 0, 0, 0, 0 });
    w.insert(w.end(), pixels.begin(), pixels.end());
    return record(kEmfStretchDiBits, w);
}

// Gives header and records as they stand, without an end record, for files that break off early.
// The record count is one more than m_records because the header is a record itself.
std::vector<std::uint8_t> EmfWriter::withoutEnd() const
{
    std::vector<std::uint8_t> out;
    const std::uint32_t headerBytes = 88;
    std::uint32_t total = headerBytes + static_cast<std::uint32_t>(m_body.size() * 4);
    // EMR_HEADER: frame in hundredths of a millimetre, then the reference device in pixels and millimetres.
    const int frameWidth = m_screen ? m_width * 2540 / 96 : m_width * 10;
    // On the screen device 96 pixels are 2540 hundredths of a millimetre, one inch; otherwise a
    // pixel is a tenth of a millimetre.
    const int frameHeight = m_screen ? m_height * 2540 / 96 : m_height * 10;
    // Has to agree with the frame: 480 pixels over 127 mm is 96 an inch, and 1000 over 100 mm is
    // ten a millimetre.
    const std::uint32_t devicePixels = m_screen ? 480 : 1000, deviceMillimetres = m_screen ? 127 : 100;
    for (std::uint32_t v : { 1u, headerBytes, 0u, 0u, u(m_width), u(m_height), 0u, 0u, u(frameWidth), u(frameHeight),
             0x464D4520u, 0x10000u, total, static_cast<std::uint32_t>(m_records + 1),
             static_cast<std::uint32_t>(m_handles), 0u, 0u, 0u, devicePixels, devicePixels, deviceMillimetres,
             deviceMillimetres })
        put(out, v);
    for (std::uint32_t v : m_body)
        put(out, v);
    return out;
}

std::vector<std::uint8_t> EmfWriter::finish() const
{
    // Works on a copy, so the writer itself gets no end record and can take more records or be
    // finished again.
    EmfWriter copy = *this;
    // No palette entries, and the last word repeats the record's own size, 8 + 3 * 4 = 20.
    copy.record(kEmfEof, { 0, 16, 20 });
    return copy.withoutEnd();
}

std::vector<std::uint8_t> solidEmf(int width, int height, std::uint32_t rgb)
{
    EmfWriter e(width, height);
    // Swaps red and blue, since a COLORREF has red in the low byte: 0x112233 becomes 0x332211. The
    // top byte of rgb must be 0, or it would spill into green.
    const std::uint32_t colorRef = (rgb & 0xFF) << 16 | (rgb & 0xFF00) | rgb >> 16;
    // The high bit marks a stock object, and number 8 is the null pen, so the polygon is filled
    // without an outline.
    e.solidBrush(1, colorRef).select(1).select(0x80000000u | 8);
    e.poly(kEmfPolygon, { { 0, 0 }, { width, 0 }, { width, height }, { 0, height } });
    return e.finish();
}
