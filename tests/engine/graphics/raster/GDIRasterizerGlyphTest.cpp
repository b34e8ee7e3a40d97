/*
 * Checks glyph drawing from outline records and from grey bitmaps on small in-memory targets.
 * Outlines are either hand-made boxes, whose pixels can be worked out on paper, or real glyphs
 * read through GetGlyphOutlineA and compared with FreeType's bitmap from the same font file. An
 * outline's origin goes to (x, y + baseline) with y up, while the target's rows run down, so the
 * expected rows are counted back from the baseline. The cached fill is held to the plain fill
 * pixel for pixel, and its GlyphCoverage carries state from one call to the next.
 */
#include "engine/graphics/raster/GDIRasterizer.h"

#include "RasterTestTarget.h"
#include "engine/graphics/raster/GlyphCoverage.h"
#include "engine/graphics/raster/PixelRules.h"
#include "engine/graphics/surface/RGBASurface.h"
#include "platform/gdi/FontFace.h"
#include "platform/gdi/GdiFont.h"
#include "platform/gdi/GdiObjects.h"
#include "tests/support/NativeOutlineRecords.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Lets tests give outline points in pixels, fractions included: px(0.5, 2) is half a pixel right
// and two up from the origin.
OutlinePoint px(double x, double y) { return { fx(x), fx(y) }; }

// A rectangle glyph from (x0, y0) to (x1, y1), y up.
std::vector<std::uint8_t> box(double x0, double y0, double x1, double y1)
{
    // One contour from (x0, y0) through the other three corners as a single polyline. The edge
    // from (x0, y1) back to the start is not written, because a contour in native outline form
    // closes itself.
    return writeOutlineRecords({ { px(x0, y0), { { TT_PRIM_LINE, { px(x1, y0), px(x1, y1), px(x0, y1) } } } } });
}

// Returns the rasterizer's status, 0 for success. The outline's y = 0 lies on the target's row
// edge y + baseline, and an empty vector may be passed.
int fill(RasterTestTarget& t, int x, int y, int baseline, const std::vector<std::uint8_t>& records)
{
    return t.rasterizer.fillGlyphOutline(x, y, baseline, records.data(), records.size());
}

// A glyph as the font code takes it, with the font file it came from.
struct FontGlyph {
    std::vector<std::uint8_t> records;
    GLYPHMETRICS metrics {};
    // Lets referenceBitmap open the very file and face index the GDI font was made from, so that
    // both renderings start from the same curves.
    FontFile file;
    TEXTMETRICA text {};
};

FontGlyph fontGlyph(const char* face, int pixels, UINT code)
{
    FontGlyph g;
    HDC dc = CreateCompatibleDC(nullptr);
    // A negative height asks for the em size in pixels instead of the cell height.
    // FT_Set_Pixel_Sizes also takes the em size, so the two glyphs are equally large.
    HFONT font = CreateFontA(-pixels, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
    HGDIOBJ old = SelectObject(dc, font);
    // In this GDI layer a font handle is a pointer to its GdiFont, which leads to the font file.
    // The file must be read before DeleteObject below ends the font.
    g.file = static_cast<GdiFont*>(static_cast<HGDIOBJ>(font))->face->file();
    GetTextMetricsA(dc, &g.text);
    // A FIXED holds its fraction first and its whole part second, so { 0, 1 } is 1.0 and the
    // matrix is the identity. Left at zero it would collapse the outline to a point.
    MAT2 m {};
    m.eM11 = { 0, 1 };
    m.eM22 = { 0, 1 };
    // Without a buffer the call returns the bytes needed; the second call fills a buffer of
    // exactly that size.
    const DWORD size = GetGlyphOutlineA(dc, code, GGO_NATIVE, &g.metrics, 0, nullptr, &m);
    // ASSERT_NE would not compile here, since it returns from the function without a value. The
    // code therefore goes on after a failure and has to cope with it.
    EXPECT_NE(size, GDI_ERROR);
    // GDI_ERROR is the largest DWORD, so it must not reach resize as a size. After a failure
    // records stays empty, which the caller can test.
    g.records.resize(size == GDI_ERROR ? 0 : size);
    if (size != GDI_ERROR)
        GetGlyphOutlineA(dc, code, GGO_NATIVE, &g.metrics, size, g.records.data(), &m);
    // A font must not be deleted while a device context still has it selected, so the old one goes
    // back first.
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    return g;
}

// FreeType's own anti-aliased bitmap of the same glyph of the same file.
struct ReferenceBitmap {
    int left = 0, top = 0, width = 0, rows = 0;
    std::vector<std::uint8_t> coverage;

    // Takes target coordinates and gives 0 outside the bitmap, so a test can scan its whole target
    // without knowing where the glyph lies.
    int at(int x, int y) const
    {
        x -= left;
        y -= top;
        return x < 0 || y < 0 || x >= width || y >= rows ? 0 : coverage[static_cast<std::size_t>(y * width + x)];
    }
};

// Placed with its origin at (x, y) of a target whose rows run down.
ReferenceBitmap referenceBitmap(const FontFile& file, int pixels, char32_t c, int x, int y)
{
    FT_Library library;
    FT_Face face;
    ReferenceBitmap r;
    EXPECT_EQ(FT_Init_FreeType(&library), 0);
    EXPECT_EQ(FT_New_Face(library, file.path.c_str(), file.index, &face), 0);
    // A width of 0 means the same as the height.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
    // Fonts may carry ready-made bitmaps for small sizes. Without this flag FreeType could return
    // one of those instead of rendering the outline.
    EXPECT_EQ(FT_Load_Glyph(face, FT_Get_Char_Index(face, c), FT_LOAD_NO_BITMAP), 0);
    EXPECT_EQ(FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL), 0);
    const FT_Bitmap& b = face->glyph->bitmap;
    r.left = x + face->glyph->bitmap_left;
    // bitmap_top counts upward from the baseline to the first row, while target rows count
    // downward, hence the subtraction. With the baseline at 20 and a top of 15, the bitmap starts
    // at row 5.
    r.top = y - face->glyph->bitmap_top;
    r.width = static_cast<int>(b.width);
    r.rows = static_cast<int>(b.rows);
    // Rows are copied one by one because pitch may exceed the width, while at() expects rows
    // packed at the width. The copy must be finished before FT_Done_Face frees the buffer.
    for (int row = 0; row < r.rows; ++row)
        for (int col = 0; col < r.width; ++col)
            r.coverage.push_back(b.buffer[row * b.pitch + col]);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return r;
}

// The packed opaque pixel with the same level in red, green and blue.
std::uint32_t grey(int level)
{
    const auto v = static_cast<std::uint32_t>(level);
    return 0xFF000000u | v << 16 | v << 8 | v;
}

} // namespace

// The outline of a real glyph, read back from its records and filled white
// on black, is FreeType's own rendering of that glyph but for one level
// (coverage k below 255 blends to k - 1).
TEST(GDIRasterizerGlyph, RealGlyphsMatchFreeTypesRendering)
{
    // code is what GetGlyphOutlineA takes, two bytes for the Korean glyphs, and character is the
    // Unicode value FreeType looks up. Both must name the same glyph, or the comparison is
    // meaningless.
    struct Case {
        const char* face;
        int pixels;
        UINT code;
        char32_t character;
        bool bottomUp;
    } const cases[] = {
        { "돋움", 12, 0xB0A1, U'가', false },
        { "돋움", 24, 0xC7D1, U'한', true },
        { "돋움", 72, 0xBFF4, U'웃', false },
        { "돋움", 24, '&', U'&', false },
        { "바탕", 24, 0xB1DB, U'글', true },
        { "DejaVu Sans", 33, 'g', U'g', false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.pixels) + " " + std::to_string(c.code));
        const FontGlyph g = fontGlyph(c.face, c.pixels, c.code);
        ASSERT_FALSE(g.records.empty());
        // Twice the em size leaves room for the whole glyph and its small offset, so no part of it
        // is lost to clipping.
        const int size = c.pixels * 2;
        RasterTestTarget t(size, size, c.bottomUp, 2, 0xFF000000u);
        t.setColor(255, 255, 255, 255);
        const int x = 3, y = 1, baseline = g.text.tmAscent;
        ASSERT_EQ(fill(t, x, y, baseline, g.records), 0);
        const ReferenceBitmap ref = referenceBitmap(g.file, c.pixels, c.character, x, y + baseline);
        // worst is the largest difference at any pixel; white at coverage 128 over black gives
        // floor(128 * 255 / 256) = 127, a difference of 1. covered counts the pixels FreeType
        // touches, because two blank images would agree as well.
        int worst = 0, covered = 0;
        for (int py = 0; py < size; ++py)
            for (int pxl = 0; pxl < size; ++pxl) {
                const int drawn = static_cast<int>(t.at(pxl, py) & 0xFF);
                const int expected = ref.at(pxl, py);
                worst = std::max(worst, std::abs(drawn - expected));
                covered += expected > 0;
                EXPECT_EQ(t.at(pxl, py) & 0xFFFFFF00u, grey(drawn) & 0xFFFFFF00u) << "the same in every channel";
            }
        EXPECT_LE(worst, 1);
        EXPECT_GT(covered, c.pixels) << "the glyph is inside the target";
        EXPECT_EQ(t.damagedGuards(), 0);
    }
}

TEST(GDIRasterizerGlyph, OriginLandsAtTheBaselineWithYUp)
{
    RasterTestTarget t(20, 20, false, 2, 0xFF000000u);
    t.setColor(255, 0, 0, 255);
    // A pixel square from the origin up and right: (5, 10 + 4) is its bottom-left.
    ASSERT_EQ(fill(t, 5, 10, 4, box(0, 0, 1, 1)), 0);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            // The origin lies on the edge y = 14. One pixel up from there is the row between 13
            // and 14, so row 13 is filled and row 14 stays black.
            EXPECT_EQ(t.at(x, y), x == 5 && y == 13 ? 0xFFFF0000u : 0xFF000000u);
        }
}

TEST(GDIRasterizerGlyph, SpanRulesForOpaqueAndTranslucentColours)
{
    struct Case {
        const char* name;
        int alpha;
        double width; // of the square's right column that is covered
    } const cases[] = {
        { "opaque, full", 255, 1 },
        { "opaque, half", 255, 0.5 },
        { "opaque, a quarter", 255, 0.25 },
        { "translucent, full", 128, 1 },
        { "translucent, half", 128, 0.5 },
        { "nearly clear, full", 1, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The background has three different channel values, so a swapped or skipped channel shows
        // in the result.
        RasterTestTarget t(4, 1, false, 1, 0xFF204080u);
        t.setColor(200, 100, 50, c.alpha);
        // The box spans 1 + width columns: column 0 is fully covered, column 1 by the fraction
        // under test, and column 2 not at all. With the origin on y = 1 it fills the only row.
        ASSERT_EQ(fill(t, 0, 0, 1, box(0, 0, 1 + c.width, 1)), 0);
        const std::uint32_t colour = packColor(t.context.color);
        const std::uint32_t d = 0xFF204080u;
        // Full coverage takes the short rules: an opaque colour is stored, and a translucent one
        // is blended with its alpha as the weight.
        const std::uint32_t full = c.alpha == 255 ? colour : blendPixel(d, colour, c.alpha);
        // A partly covered pixel blends an opaque colour by the coverage alone. For a translucent
        // colour the product of coverage and alpha goes to blendPixel2 undivided: half coverage at
        // alpha 128 gives 128 * 128 = 16384.
        auto partial = [&](int k) {
            return k >= 255 ? full : c.alpha == 255 ? blendPixel(d, colour, k) : blendPixel2(d, colour, k * c.alpha);
        };
        // FreeType's coverage of a part of a pixel rounds either way.
        const int k = static_cast<int>(c.width * 256);
        EXPECT_EQ(t.at(0, 0), full);
        EXPECT_TRUE(t.at(1, 0) == partial(k) || t.at(1, 0) == partial(k - 1))
            << std::hex << t.at(1, 0) << " is neither " << partial(k) << " nor " << partial(k - 1);
        EXPECT_EQ(t.at(2, 0), d);
        EXPECT_EQ(t.damagedGuards(), 0);
    }
}

// FreeType's clip box ends before its maximum; the inclusive clip's last
// column and row are still drawn, and nothing outside it.
TEST(GDIRasterizerGlyph, ClipIsInclusive)
{
    RasterTestTarget t(10, 10, true, 2, 0xFF000000u);
    t.setClip({ 2, 3, 6, 7 });
    t.setColor(0, 255, 0, 255);
    // The box covers far more than the target, so the clip alone decides which pixels are drawn:
    // columns 2 to 6 and rows 3 to 7.
    ASSERT_EQ(fill(t, 0, 0, 0, box(-100, -100, 100, 100)), 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            const bool inside = x >= 2 && x <= 6 && y >= 3 && y <= 7;
            EXPECT_EQ(t.at(x, y), inside ? 0xFF00FF00u : 0xFF000000u);
        }
    EXPECT_EQ(t.damagedGuards(), 0);

    RasterTestTarget away(10, 10, false, 2, 0xFF000000u);
    away.setClip({ 0, 0, 4, 4 });
    away.setColor(0, 255, 0, 255);
    // Negative y hangs below the baseline, so this box covers columns 6 to 8 and rows 6 to 8. They
    // are inside the target, and only the clip keeps them unpainted.
    ASSERT_EQ(fill(away, 6, 6, 0, box(0, -3, 3, 0)), 0);
    EXPECT_EQ(away.pixels(), std::vector<std::uint32_t>(100, 0xFF000000u)) << "spans outside the clip draw nothing";
    // Far outside the target and huge.
    ASSERT_EQ(fill(away, 0, 0, 0, box(-30000, -30000, 30000, -20000)), 0);
    // That box lies 20000 to 30000 rows below the target. Being out of view is no error, so the
    // fill still returns 0.
    EXPECT_EQ(away.pixels(), std::vector<std::uint32_t>(100, 0xFF000000u));
    EXPECT_EQ(away.damagedGuards(), 0);
}

TEST(GDIRasterizerGlyph, TransformAndStageColour)
{
    RasterTestTarget t(10, 10, false, 1, 0xFF000000u);
    t.setColor(255, 128, 255, 255);
    Matrix4::setScale(&t.matrix, 2, 2, 1);
    ASSERT_EQ(fill(t, 1, 1, 1, box(0, 0, 1, 1)), 0);
    // The unit square above (1, 2) lands, doubled, on (2..3, 2..3).
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(t.at(x, y), x >= 2 && x <= 3 && y >= 2 && y <= 3 ? 0xFFFF80FFu : 0xFF000000u) << x << "," << y;

    RasterTestTarget plain(4, 4, false, 1, 0xFF000000u);
    plain.context.useTransform = 0;
    // The scale is set although useTransform is 0: if it were applied, the square would move to
    // pixels 2 and 3.
    Matrix4::setScale(&plain.matrix, 2, 2, 1);
    plain.setColor(255, 128, 255, 255);
    plain.context.setStageCount(1);
    plain.context.stages[0].color = { { 0, 255, 128, 255 } };
    // With stageCombine set the two colours are multiplied. The expected values fit products
    // divided by 256 and floored: 255 * 128 gives 127 and 255 * 255 gives 254, so even two opaque
    // colours yield one that blends.
    plain.context.stageCombine = 1;
    ASSERT_EQ(fill(plain, 1, 1, 1, box(0, 0, 1, 1)), 0);
    // Stage colour times the context colour, channel by channel: (0, 127, 127)
    // with alpha 254, which blends.
    EXPECT_EQ(plain.at(1, 1), blendPixel(0xFF000000u, 0x007F7Fu, 254));
    EXPECT_EQ(plain.at(2, 2), 0xFF000000u) << "the matrix is not used";
    plain.context.stageCombine = 0;
    // With stageCombine 0 the stage colour replaces the context colour. It keeps its alpha of 255
    // and is stored unchanged.
    ASSERT_EQ(fill(plain, 2, 2, 1, box(0, 0, 1, 1)), 0);
    EXPECT_EQ(plain.at(2, 2), 0xFF00FF80u);
}

TEST(GDIRasterizerGlyph, RefusedOutlinesDrawNothing)
{
    RasterTestTarget t(8, 8, false, 1, 0xFF000000u);
    t.setColor(255, 255, 255, 255);
    // Without its last byte the outline ends before its last point does. The box would cover the
    // whole target, so any drawing done before the refusal would show.
    std::vector<std::uint8_t> cut = box(0, 0, 8, 8);
    cut.pop_back();
    EXPECT_NE(fill(t, 0, 8, 0, cut), 0);
    EXPECT_EQ(t.pixels(), std::vector<std::uint32_t>(64, 0xFF000000u));
    EXPECT_EQ(fill(t, 0, 8, 0, {}), 0) << "an empty outline (a space) is no error";
    EXPECT_EQ(t.rasterizer.fillGlyphOutline(0, 0, 0, nullptr, 0), 0);

    RasterTestTarget aliased(8, 8, false, 1, 0xFF000000u);
    // This binding must refuse even a complete outline, and with an error code instead of a silent
    // success.
    aliased.rasterizer.bind(&aliased.desc, &aliased.context, &aliased.matrix, 2);
    aliased.setColor(255, 255, 255, 255);
    EXPECT_NE(fill(aliased, 0, 8, 0, box(0, 0, 8, 8)), 0) << "without the outline buffers";
    EXPECT_EQ(aliased.pixels(), std::vector<std::uint32_t>(64, 0xFF000000u));
}

TEST(GDIRasterizerGlyph, FillsGrowTheDirtyRectangle)
{
    RasterTestTarget t(40, 40, false, 0, 0xFF000000u);
    t.rasterizer.dirtyTracking = true;
    t.setColor(255, 255, 255, 255);
    // The origin is (10, 25), so the box spans x 10.5 to 13.25 and y 23 to 26. The dirty rectangle
    // holds whole pixels with inclusive ends: columns 10 to 13 and rows 23 to 25.
    ASSERT_EQ(fill(t, 10, 20, 5, box(0.5, -1, 3.25, 2)), 0);
    EXPECT_EQ(t.rasterizer.dirty.left, 10);
    EXPECT_EQ(t.rasterizer.dirty.top, 23);
    EXPECT_EQ(t.rasterizer.dirty.right, 13);
    EXPECT_EQ(t.rasterizer.dirty.bottom, 25);
}

// The raster is one per process: fills on two threads at once draw what each
// draws alone.
TEST(GDIRasterizerGlyph, ThreadsFillAtOnce)
{
    const FontGlyph g = fontGlyph("돋움", 48, 0xB0A1);
    RasterTestTarget alone(64, 64, false, 0, 0xFF000000u);
    alone.setColor(255, 255, 255, 255);
    ASSERT_EQ(fill(alone, 0, 0, g.text.tmAscent, g.records), 0);
    const auto expected = alone.pixels();
    // Each thread writes only its own element, and the sum is read after both joins, so no lock is
    // needed.
    int mismatches[2] = {};
    // Each thread has its own target and rasterizer. The records and the expected pixels are
    // shared but only read.
    auto work = [&](int i) {
        RasterTestTarget t(64, 64, false, 0, 0xFF000000u);
        t.setColor(255, 255, 255, 255);
        for (int round = 0; round < 50; ++round) {
            // Restores the opaque black that the target was created with. Without it, later rounds
            // would blend the glyph's edges over the previous round.
            t.rasterizer.clear(0, 0, 0, 255);
            fill(t, 0, 0, g.text.tmAscent, g.records);
            mismatches[i] += t.pixels() != expected;
        }
    };
    std::thread a(work, 0), b(work, 1);
    a.join();
    b.join();
    EXPECT_EQ(mismatches[0] + mismatches[1], 0);
}

TEST(GDIRasterizerGlyph, GlyphBitmapLevelsBecomeCoverage)
{
    // 5 pixels wide, rows padded to 8 bytes; the padding holds 64s that must not show.
    const std::uint8_t bitmap[] = { 64, 63, 32, 1, 0, 64, 64, 64, 0, 1, 2, 3, 4, 64, 64, 64 };
    GLYPHMETRICS gm {};
    gm.gmBlackBoxX = 5;
    gm.gmBlackBoxY = 2;
    gm.gmptGlyphOrigin = { -2, 9 };
    RasterTestTarget t(8, 8, false);
    int x = 0, y = 0, w = 0, h = 0;
    std::unique_ptr<std::uint8_t[]> mask;
    // The second row starts at byte 8 and its fifth pixel is byte 12, so 13 bytes are enough: the
    // last row may lack its padding. The origin gives y = 12 - 9 = 3.
    ASSERT_TRUE(t.rasterizer.convertGlyphBitmap(12, &gm, bitmap, sizeof bitmap - 3, &x, &y, &w, &h, &mask));
    EXPECT_EQ(x, -2);
    EXPECT_EQ(y, 3);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 2);
    // Levels run from 0 to 64 and become level * 255 / 64, rounded down: 63 gives 251, 32 gives
    // 127 and 1 gives 3. The result is packed at 5 bytes a row.
    EXPECT_EQ(std::vector<int>(mask.get(), mask.get() + 10), (std::vector<int> { 255, 251, 127, 3, 0, 0, 3, 7, 11, 15 }));

    EXPECT_FALSE(t.rasterizer.convertGlyphBitmap(12, &gm, bitmap, sizeof bitmap - 4, &x, &y, &w, &h, &mask))
        << "a bitmap that ends before its last pixel";
    // After a refusal the width is 0 and mask still holds a buffer, so a caller that goes on has
    // nothing to draw and no null to follow.
    EXPECT_EQ(w, 0);
    ASSERT_TRUE(mask);

    gm.gmBlackBoxX = 0;
    ASSERT_TRUE(t.rasterizer.convertGlyphBitmap(12, &gm, nullptr, 0, &x, &y, &w, &h, &mask));
    EXPECT_EQ(w, 0);
    EXPECT_TRUE(mask) << "an empty box still gives a buffer";
}

// A converted mask, held in an 8-bit surface, draws the context colour by
// its coverage.
TEST(GDIRasterizerGlyph, GlyphBitmapsDrawAsMasks)
{
    std::vector<std::uint8_t> bitmap;
    for (int level = 0; level <= 64; ++level)
        bitmap.push_back(static_cast<std::uint8_t>(level));
    // One row of 65 pixels is padded to the next multiple of 4, which is 68 bytes.
    bitmap.resize(68);
    GLYPHMETRICS gm {};
    gm.gmBlackBoxX = 65;
    gm.gmBlackBoxY = 1;
    RasterTestTarget t(65, 1, true, 1, 0xFF000000u);
    int x, y, w, h;
    std::unique_ptr<std::uint8_t[]> mask;
    ASSERT_TRUE(t.rasterizer.convertGlyphBitmap(0, &gm, bitmap.data(), bitmap.size(), &x, &y, &w, &h, &mask));
    RGBASurface surface(w, h, kSurfaceMask);
    // The converted mask has no row padding, so its pitch is the width itself.
    surface.copyBytes(mask.get(), w, h, w);
    t.setColor(255, 255, 255, 255);
    t.rasterizer.drawSurface(&surface, 0, 0);
    for (int level = 0; level <= 64; ++level) {
        SCOPED_TRACE(level);
        // The coverage expected from the conversion, then used as a blend weight. Level 32 gives
        // 127, and white over black at that weight gives 126.
        const int m = std::min(255, level * 255 / 64);
        EXPECT_EQ(t.at(level, 0), blendPixel(0xFF000000u, 0xFFFFFFFFu, m));
    }
    EXPECT_EQ(t.damagedGuards(), 0);
}

namespace {

// A target of its own for each way of drawing one case.
struct CachedCase {
    const char* name;
    int x, y;
    float tx, ty; // a translation of the current matrix
    bool rotate; // a quarter turn instead
    int alpha;
    bool stage; // a stage colour, modulated by the context's
    bool clip;
    bool bottomUp;
};

// Applied alike to the plain and the cached target, so any difference between their pixels comes
// from the way of drawing.
void prepare(RasterTestTarget& t, const CachedCase& c)
{
    t.setColor(250, 120, 30, c.alpha);
    if (c.stage) {
        t.context.setStageCount(1);
        t.context.stages[0].color = { { 100, 200, 255, 200 } };
        t.context.stageCombine = 1;
    }
    if (c.clip)
        t.setClip({ 15, 12, 31, 27 });
    // Takes (x, y) to (40 - y, 10 + x). It replaces the translation, so tx and ty have no effect
    // in such a case.
    if (c.rotate)
        t.matrix = Matrix4 { { 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 40, 10, 0, 1 } };
    else
        Matrix4::translate(&t.matrix, c.tx, c.ty, 0, 0);
    t.rasterizer.dirtyTracking = true;
}

} // namespace

// Drawn from its kept coverage, a glyph has the pixels of the plain fill:
// the first draw renders the coverage, the second only blends it, and a
// draw at another offset below a pixel renders it again.
TEST(GDIRasterizerGlyph, CachedFillsMatchThePlainFill)
{
    const FontGlyph glyphs[] = { fontGlyph("Dotum", 24, 0xB0A1), fontGlyph("DejaVu Sans", 31, 'g'),
        fontGlyph("DejaVu Sans", 9, '&') };
    // The sixty-fourths case uses offsets 1/64 below -3 and 1/64 below 6, so a fraction rounded to
    // a coarser step would show. Whole offsets and offsets with a fraction are both needed, as
    // only the fraction changes a glyph's coverage.
    const CachedCase cases[] = {
        { "whole pixels", 10, 8, 0, 0, false, 255, false, false, false },
        { "far from the origin", 600, 420, 1.0f, 2.0f, false, 255, false, false, true },
        { "partly off the target", -6, -9, 0, 0, false, 255, false, false, false },
        { "quarters of a pixel", 10, 8, 0.25f, 0.75f, false, 255, false, false, false },
        { "sixty-fourths", 10, 8, -3.015625f, 5.984375f, false, 255, false, false, false },
        { "translucent", 12, 6, 0, 0, false, 128, false, false, false },
        { "a stage colour", 12, 6, 0, 0, false, 255, true, false, false },
        { "clipped", 11, 7, 0, 0, false, 255, false, true, true },
        { "wholly clipped", 300, 7, 0, 0, false, 255, false, true, false },
        { "a quarter turn fills as it is", 11, 7, 0, 0, true, 200, false, false, false },
    };
    for (const FontGlyph& g : glyphs)
        for (const CachedCase& c : cases) {
            SCOPED_TRACE(c.name);
            RasterTestTarget plain(640, 480, c.bottomUp, 1, 0xFF102030u);
            RasterTestTarget cached(640, 480, c.bottomUp, 1, 0xFF102030u);
            prepare(plain, c);
            prepare(cached, c);
            // New for each glyph and case, so pass 0 has to render the coverage and pass 1 finds
            // it kept.
            GlyphCoverage coverage;
            const int expected = plain.rasterizer.fillGlyphOutline(c.x, c.y, 20, g.records.data(), g.records.size());
            for (int pass = 0; pass < 2; ++pass) {
                SCOPED_TRACE(pass);
                // An empty rectangle: left exceeds right, so the first fill sets all four sides
                // and each pass is measured by itself.
                cached.rasterizer.dirty = { 9999, 9999, -1, -1 };
                for (int y = 0; y < 480; ++y)
                    std::fill(&cached.at(0, y), &cached.at(0, y) + 640, 0xFF102030u);
                EXPECT_EQ(cached.rasterizer.fillGlyphOutlineCached(c.x, c.y, 20, g.records.data(), g.records.size(),
                              &coverage),
                    expected);
                EXPECT_EQ(cached.pixels(), plain.pixels());
                EXPECT_EQ(cached.rasterizer.dirty.left, plain.rasterizer.dirty.left);
                EXPECT_EQ(cached.rasterizer.dirty.top, plain.rasterizer.dirty.top);
                EXPECT_EQ(cached.rasterizer.dirty.right, plain.rasterizer.dirty.right);
                EXPECT_EQ(cached.rasterizer.dirty.bottom, plain.rasterizer.dirty.bottom);
                EXPECT_EQ(cached.damagedGuards(), 0);
            }
            EXPECT_EQ(coverage.valid, !c.rotate) << "only translations keep coverage";
        }
}

TEST(GDIRasterizerGlyph, CoverageIsRenderedOncePerOffset)
{
    const FontGlyph g = fontGlyph("DejaVu Sans", 20, 'e');
    RasterTestTarget t(80, 40, false);
    t.setColor(255, 255, 255, 255);
    GlyphCoverage coverage;
    // Starts from the identity, so tx is the whole translation whatever the previous call left in
    // the matrix.
    auto fill = [&](int x, float tx) {
        t.matrix = identityMatrix;
        Matrix4::translate(&t.matrix, tx, 0, 0, 0);
        return t.rasterizer.fillGlyphOutlineCached(x, 4, 20, g.records.data(), g.records.size(), &coverage);
    };
    ASSERT_EQ(fill(3, 0), 0);
    ASSERT_TRUE(coverage.valid);
    const std::vector<std::uint8_t> whole = coverage.cells;
    // The kept cells are what is drawn: spoil them, and a draw at another
    // whole pixel shows it, while a draw at another fraction renders anew.
    std::fill(coverage.cells.begin(), coverage.cells.end(), std::uint8_t { 255 });
    fill(40, 0);
    // This is the top left corner of the glyph's box, which the round shape of an e does not fill.
    // White here can only come from the spoiled cells.
    EXPECT_EQ(t.at(40 + coverage.box.left, 4 + 20 + coverage.box.top), 0xFFFFFFFFu);
    fill(40, 0.5f);
    EXPECT_EQ(coverage.phaseX, 0.5f);
    EXPECT_NE(coverage.cells, std::vector<std::uint8_t>(coverage.cells.size(), 255));
    // A GlyphCoverage keeps one offset at a time. Going back to a whole pixel after 0.5 renders
    // again and must give the first cells exactly.
    fill(3, 0);
    EXPECT_EQ(coverage.cells, whole);
}

TEST(GDIRasterizerGlyph, CachedFillsOfRefusedAndEmptyOutlines)
{
    RasterTestTarget t(16, 16, false, 1);
    t.setColor(255, 255, 255, 255);
    GlyphCoverage coverage;
    const std::vector<std::uint8_t> bad = { 1, 2, 3 };
    EXPECT_NE(t.rasterizer.fillGlyphOutlineCached(2, 2, 4, bad.data(), bad.size(), &coverage), 0);
    // What the first refusal left in coverage must not turn the second call into a success.
    EXPECT_NE(t.rasterizer.fillGlyphOutlineCached(2, 2, 4, bad.data(), bad.size(), &coverage), 0) << "kept";
    GlyphCoverage space;
    EXPECT_EQ(t.rasterizer.fillGlyphOutlineCached(2, 2, 4, nullptr, 0, &space), 0);
    EXPECT_TRUE(space.empty);
    // A glyph larger than coverage is kept for is filled as it is.
    const std::vector<std::uint8_t> huge = box(0, 0, 1000, 1000);
    GlyphCoverage large;
    EXPECT_EQ(t.rasterizer.fillGlyphOutlineCached(0, 0, 16, huge.data(), huge.size(), &large), 0);
    EXPECT_FALSE(large.valid);
    // The box covers the whole target from its bottom left corner, so the last pixel shows that it
    // was drawn although no coverage was kept.
    EXPECT_EQ(t.at(15, 15), 0xFFFFFFFFu);
    EXPECT_EQ(t.damagedGuards(), 0);
}
