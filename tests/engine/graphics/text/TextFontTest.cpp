/*
 * Compares the glyph outlines a TextFont returns with those GDI gives for the same font handle, so
 * the expected bytes follow the installed fonts and none are stored here. outlineOf goes through
 * TextFont with a character unit, while gdiOutline asks GDI directly with a code page code; for
 * "가" the two agree only if the unit was converted on the way. The conversion and the horizontal
 * scale also have tests of their own.
 */
#include "engine/graphics/text/TextFont.h"

#include "engine/graphics/text/QV_TextManager.h"
#include "platform/gdi/Gdi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Outline {
    std::vector<std::uint8_t> bytes;
    GLYPHMETRICS metrics {};
    int length = 0;
    bool buffer = false;
};

Outline outlineOf(const TextFont& font, std::uint32_t code, int scale)
{
    Outline o;
    std::unique_ptr<std::uint8_t[]> buffer;
    EXPECT_EQ(font.getGlyphOutline(code, scale, &buffer, &o.length, &o.metrics), 0);
    o.buffer = buffer != nullptr;
    if (buffer && o.length > 0)
        o.bytes.assign(buffer.get(), buffer.get() + o.length);
    return o;
}

// What GDI itself gives for a code page code in the font, at scale 100.
std::vector<std::uint8_t> gdiOutline(const TextFont& font, UINT code)
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font.fontHandle);
    MAT2 m {};
    // A FIXED is { fract, value }, so this is 1.0; with the two off-diagonal entries left zero the
    // matrix is the identity.
    m.eM11 = { 0, 1 };
    m.eM22 = { 0, 1 };
    GLYPHMETRICS gm {};
    // Without a buffer the call returns the size needed; the second call then fills exactly that
    // many bytes.
    std::vector<std::uint8_t> bytes(GetGlyphOutlineA(dc, code, GGO_NATIVE, &gm, 0, nullptr, &m));
    GetGlyphOutlineA(dc, code, GGO_NATIVE, &gm, static_cast<DWORD>(bytes.size()), bytes.data(), &m);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return bytes;
}

} // namespace

TEST(TextFont, UnitsBecomeCp949Codes)
{
    struct Case {
        std::uint32_t unit;
        // A two-byte character has its lead byte in the high half: the bytes 0xB0, 0xA1 make
        // 0xB0A1.
        UINT code;
    } const cases[] = {
        { u'가', 0xB0A1 },
        { u'힝', 0xC8FE },
        { u'★', 0xA1DA },
        { 'A', 'A' },
        { ' ', ' ' },
        { 0x0100, '?' }, // Ā: CP949 has no form for it
        { 0x00E9, '?' }, // é
        { 0xD800, '?' }, // half of a surrogate pair
        { 0x10000, '?' },
        { 0xFFFFFFFF, '?' },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        EXPECT_EQ(ansiGlyphCode(c.unit), c.code);
    }
}

// getGlyphOutline passes GDI the CP949 code of the character: "가" arrives
// as 0xB0A1 and gets the outline GDI gives for it.
TEST(TextFont, OutlinesOfCharacters)
{
    QV_TextManager manager;
    const TextFont* font = manager.findOrCreateFont("돋움", 12, 0);
    const Outline ga = outlineOf(*font, u'가', 100);
    ASSERT_GT(ga.length, 0);
    EXPECT_EQ(ga.bytes, gdiOutline(*font, 0xB0A1));
    EXPECT_NE(ga.bytes, gdiOutline(*font, 0xAC00)) << "not as the UTF-16 value";
    EXPECT_EQ(outlineOf(*font, 'A', 100).bytes, gdiOutline(*font, 'A'));
    EXPECT_EQ(outlineOf(*font, 0x0100, 100).bytes, gdiOutline(*font, '?'));

    const Outline space = outlineOf(*font, ' ', 100);
    EXPECT_EQ(space.length, 0);
    EXPECT_TRUE(space.buffer) << "an empty outline still has a buffer";
    EXPECT_GT(space.metrics.gmCellIncX, 0);
}

TEST(TextFont, HorizontalScaleStretchesTheAdvance)
{
    QV_TextManager manager;
    const TextFont* font = manager.findOrCreateFont("돋움", 24, 0);
    struct Case {
        std::uint32_t code;
        int scale;
    } const cases[] = { { u'가', 50 }, { u'가', 200 }, { 'W', 50 }, { 'W', 150 }, { ' ', 50 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " at " + std::to_string(c.scale));
        const Outline whole = outlineOf(*font, c.code, 100);
        const Outline scaled = outlineOf(*font, c.code, c.scale);
        // Half a pixel allows rounding to a whole advance either way: 33 at scale 50 is 16.5, so
        // 16 and 17 both pass.
        EXPECT_NEAR(scaled.metrics.gmCellIncX, whole.metrics.gmCellIncX * c.scale / 100.0, 0.5);
        // The scale is horizontal only, so the height of the box must not change.
        EXPECT_EQ(scaled.metrics.gmBlackBoxY, whole.metrics.gmBlackBoxY);
        // A space has no ink, so its black box says nothing about the stretch.
        if (c.code != ' ') {
            EXPECT_NEAR(scaled.metrics.gmBlackBoxX, whole.metrics.gmBlackBoxX * c.scale / 100.0, 2)
                << "but for the rounding of both boxes to whole pixels";
        }
    }
}
