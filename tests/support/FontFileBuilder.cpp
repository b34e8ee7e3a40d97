/*
 * Turns a font recipe into the bytes of a font file: version, font count, font records, glyph
 * count, glyph records. The helpers append to one buffer, so the order of the calls is the layout
 * of the file. An override replaces just the count or length that is written, while the real data
 * still follows it. testFontFile fills a recipe with the help of alphaRuns and passes it through
 * makeFontFile like any other.
 */
#include "tests/support/FontFileBuilder.h"

#include <algorithm>

namespace {

void put32(Bytes& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void putSigned(Bytes& b, std::int32_t v) { put32(b, static_cast<std::uint32_t>(v)); }

void putFont(Bytes& b, const KvfFont& f, std::int32_t version)
{
    Bytes face = f.rawFace.value_or(Bytes(f.face.begin(), f.face.end()));
    // Cuts a longer face to 32 bytes and pads a shorter one with zeros; a face of 32 bytes or more
    // therefore has no NUL.
    face.resize(32, 0);
    b.insert(b.end(), face.begin(), face.end());
    putSigned(b, f.size);
    put32(b, f.style);
    for (std::int32_t v : f.metricLongs)
        putSigned(b, v);
    b.insert(b.end(), f.metricBytes.begin(), f.metricBytes.end());
    // Pads the 9 metric bytes to 12, which with the 44 bytes of longs makes the 56 of the metrics.
    b.insert(b.end(), 3, 0);
    if (version <= 100)
        return;
    // The length counts the NUL: "abc" gives 4, while an empty id gives 0 and no bytes at all.
    const std::uint32_t length = f.itemId.empty() ? 0 : static_cast<std::uint32_t>(f.itemId.size() + 1);
    put32(b, f.itemIdLength.value_or(length));
    if (length > 0) {
        b.insert(b.end(), f.itemId.begin(), f.itemId.end());
        b.push_back(0);
    }
}

void putGlyph(Bytes& b, const KvfGlyph& g)
{
    putSigned(b, g.fontIndex);
    put32(b, g.code);
    putSigned(b, g.horzScale);
    put32(b, g.width);
    put32(b, g.height);
    putSigned(b, g.offsetX);
    putSigned(b, g.offsetY);
    put32(b, g.blackBoxX);
    put32(b, g.blackBoxY);
    putSigned(b, g.originX);
    putSigned(b, g.originY);
    for (std::int16_t v : { g.cellIncX, g.cellIncY }) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8));
    }
    // An empty picture ends its record here: type, length and payload are left out even when the
    // recipe sets them.
    if (g.width == 0 || g.height == 0)
        return;
    put32(b, g.type);
    put32(b, g.payloadLength.value_or(static_cast<std::uint32_t>(g.payload.size())));
    b.insert(b.end(), g.payload.begin(), g.payload.end());
}

} // namespace

Bytes makeFontFile(const KvfRecipe& recipe)
{
    Bytes b;
    putSigned(b, recipe.version);
    put32(b, recipe.fontCount.value_or(static_cast<std::uint32_t>(recipe.fonts.size())));
    for (const KvfFont& f : recipe.fonts)
        putFont(b, f, recipe.version);
    put32(b, recipe.glyphCount.value_or(static_cast<std::uint32_t>(recipe.glyphs.size())));
    for (const KvfGlyph& g : recipe.glyphs)
        putGlyph(b, g);
    return b;
}

Bytes alphaRuns(const Bytes& pixels, int width)
{
    Bytes runs;
    const auto w = static_cast<std::size_t>(width);
    // The width must be at least 1, since the loop advances by it; an incomplete last row is
    // dropped.
    for (std::size_t row = 0; row + w <= pixels.size(); row += w) {
        for (std::size_t x = 0; x < w;) {
            const std::uint8_t v = pixels[row + x];
            runs.push_back(v);
            if (v != 0 && v != 255) {
                ++x;
                continue;
            }
            std::size_t n = 1;
            // A run ends with its row and at 255 pixels: 300 zeros in one row become 0 255 0 45,
            // and a row of 0 0 0 128 255 becomes 0 3 128 255 1.
            while (x + n < w && n < 255 && pixels[row + x + n] == v)
                ++n;
            runs.push_back(static_cast<std::uint8_t>(n));
            x += n;
        }
    }
    return runs;
}

Bytes testFontFile()
{
    KvfFont font;
    font.face = kTestFace;
    font.size = kFontSize;
    font.metricLongs = { kFontSize, kFontSize, 0, 0, 0, 0, 0, 400, 0, 96, 96 };
    KvfRecipe recipe;
    recipe.fonts = { font };
    auto glyph = [](std::uint32_t code, int width, int height, std::uint8_t alpha) {
        KvfGlyph g;
        g.code = code;
        g.width = static_cast<std::uint32_t>(width);
        g.height = static_cast<std::uint32_t>(height);
        g.type = 0;
        g.payload = alphaRuns(Bytes(static_cast<std::size_t>(width * height), alpha), width);
        g.cellIncX = kAdvance;
        g.cellIncY = kFontSize;
        return g;
    };
    recipe.glyphs.push_back(glyph(' ', 1, 1, 0));
    recipe.glyphs.push_back(glyph('\n', 1, 1, 0));
    for (std::uint32_t c = '!'; c <= '~'; ++c)
        recipe.glyphs.push_back(glyph(c, kGlyphSide, kFontSize, 255));
    return makeFontFile(recipe);
}
