/*
 * Checks the font side of the GDI layer: metrics, glyph outlines, font selection and the rounding
 * of MulDiv. Most outline tests fetch the native records of a glyph with outlineOf and turn them
 * into lists of points with recordPoints. ReferenceFont loads the same font file directly with
 * FreeType and gives its points in the same form, so the two can be compared for equality.
 * Character codes passed to GetGlyphOutlineA are CP949, while the reference takes Unicode
 * characters.
 */
#include "platform/gdi/GdiFont.h"

#include "platform/gdi/FontFace.h"
#include "platform/gdi/GdiObjects.h"
#include "tests/support/FontDc.h"
#include "tests/support/NativeOutlineRecords.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// Splits a 16.16 number into the whole part and the fraction of a FIXED. For 1.5, v is 0x18000,
// which gives a value of 1 and a fraction of 0x8000. The vertical factor stays 1.
MAT2 horizontalScale(double sx)
{
    const auto v = static_cast<std::int32_t>(sx * 65536);
    MAT2 m {};
    m.eM11 = { static_cast<WORD>(v & 0xFFFF), static_cast<short>(v >> 16) };
    m.eM22 = { 0, 1 };
    return m;
}

// Asks for the size first, then for the data in a buffer of exactly that size. The result is empty
// on an error and also for a glyph without an outline; the metrics are filled in through gm.
std::vector<std::uint8_t> outlineOf(HDC dc, UINT code, const MAT2& m, GLYPHMETRICS* gm)
{
    const DWORD size = GetGlyphOutlineA(dc, code, GGO_NATIVE, gm, 0, nullptr, &m);
    if (size == GDI_ERROR)
        return {};
    std::vector<std::uint8_t> bytes(size);
    EXPECT_EQ(GetGlyphOutlineA(dc, code, GGO_NATIVE, gm, size, bytes.data(), &m), size);
    return bytes;
}

// The step of FreeType's coordinates, 1/64 pixel, in 16.16.
constexpr double kOne26Dot6 = 1024;

struct Point {
    OutlinePoint at;
    bool on;
    friend bool operator==(const Point&, const Point&) = default;
};
using Contours = std::vector<std::vector<Point>>;

// The points the records carry per polygon, on the curve or not; a closing
// spline's end (the start again) is dropped.
Contours recordPoints(std::span<const std::uint8_t> bytes)
{
    const auto polygons = readOutlineRecords(bytes);
    EXPECT_TRUE(polygons);
    Contours out;
    // If the records cannot be read, the failure is noted above and the loop runs over an empty
    // list instead of a missing one.
    for (const OutlinePolygon& p : polygons.value_or(std::vector<OutlinePolygon> {})) {
        std::vector<Point> c { { p.start, true } };
        // Each point of a line is on the curve. In a spline the last point alone is, and those
        // before it are control points.
        for (const OutlineCurve& curve : p.curves)
            for (std::size_t i = 0; i < curve.points.size(); ++i)
                c.push_back({ curve.points[i], curve.type == TT_PRIM_LINE || i + 1 == curve.points.size() });
        if (c.size() > 1 && c.back() == c.front())
            c.pop_back();
        out.push_back(std::move(c));
    }
    return out;
}

// FreeType's own hinted glyph of a character, straight from the font file.
class ReferenceFont {
public:
    // A width of 0 tells FreeType to use the height for both directions, so pixels is the size of
    // the em.
    ReferenceFont(const FontFile& file, int pixels)
    {
        EXPECT_EQ(FT_Init_FreeType(&m_library), 0);
        EXPECT_EQ(FT_New_Face(m_library, file.path.c_str(), file.index, &m_face), 0);
        EXPECT_EQ(FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(pixels)), 0);
    }
    ~ReferenceFont()
    {
        // The face belongs to the library and has to go first.
        FT_Done_Face(m_face);
        FT_Done_FreeType(m_library);
    }
    ReferenceFont(const ReferenceFont&) = delete;
    ReferenceFont& operator=(const ReferenceFont&) = delete;

    // The slot belongs to the face and is overwritten by the next load, so it must be used before
    // then. A character the font lacks has glyph index 0, which loads the missing-glyph shape.
    FT_GlyphSlot load(char32_t c)
    {
        EXPECT_EQ(FT_Load_Glyph(m_face, FT_Get_Char_Index(m_face, c), FT_LOAD_NO_BITMAP), 0);
        return m_face->glyph;
    }
    // The contours in 16.16, each from its first on-curve point.
    Contours contours(char32_t c)
    {
        const FT_Outline& o = load(c)->outline;
        Contours out;
        int first = 0;
        for (int k = 0; k < o.n_contours; ++k) {
            // FreeType gives the index of the last point of each contour, so the next one starts
            // right after it.
            const int last = o.contours[k];
            std::vector<Point> points;
            // FreeType counts in 1/64 pixel and the records in 1/65536, so a factor of 1024 brings
            // one pixel from 64 to 65536.
            for (int i = first; i <= last; ++i)
                points.push_back({ { static_cast<std::int32_t>(o.points[i].x * 1024),
                                       static_cast<std::int32_t>(o.points[i].y * 1024) },
                    FT_CURVE_TAG(o.tags[i]) == FT_CURVE_TAG_ON });
            // The records begin each polygon on the curve, so the points are turned round until
            // such a point comes first. A contour with none keeps its order.
            auto on = std::find_if(points.begin(), points.end(), [](const Point& p) { return p.on; });
            std::rotate(points.begin(), on == points.end() ? points.begin() : on, points.end());
            out.push_back(std::move(points));
            first = last + 1;
        }
        return out;
    }

private:
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
};

} // namespace

// Halves round away from zero: 1 / 2 gives 1 and 7 / -2 gives -4. The product needs more than 32
// bits, as INT_MAX * 2 / 2 must come back whole. A zero denominator or a result that does not fit
// gives -1, which is also a valid result, as for -1 * 1 / 2.
TEST(GdiFont, MulDivRoundsAndRefuses)
{
    struct Case {
        int number, numerator, denominator, result;
    } const cases[] = {
        { 12, 96, 72, 16 },
        { 9, 96, 72, 12 },
        { 1, 1, 2, 1 },
        { -1, 1, 2, -1 },
        { 5, 1, 3, 2 },
        { -5, 1, 3, -2 },
        { 7, 1, -2, -4 },
        { INT_MAX, 2, 2, INT_MAX },
        { INT_MAX, INT_MAX, INT_MIN, -INT_MAX + 1 },
        { INT_MAX, 2, 1, -1 },
        { 3, 4, 0, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + " * " + std::to_string(c.numerator) + " / " + std::to_string(c.denominator));
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.result);
    }
}

TEST(GdiFont, ScreenResolutionIs96)
{
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(memory, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(memory, 88), 0);
    EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSY), 0);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

// A negative height asks for the size of the em, that is, the cell without its internal leading,
// so -16 must give a tmHeight - tmInternalLeading of 16.
TEST(GdiFont, MetricsFollowTheRequestedHeight)
{
    struct Case {
        const char* face;
        int height, weight;
        bool italic;
    } const cases[] = {
        { "돋움", -16, FW_BOLD, false },
        { "돋움", -16, FW_NORMAL, true },
        { "굴림체", -12, FW_NORMAL, false },
        { "DejaVu Sans", -33, FW_NORMAL, false },
        { "No Such Face Anywhere", -20, FW_NORMAL, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.height));
        FontDc f(makeFont(c.face, c.height, c.weight, c.italic));
        ASSERT_TRUE(f.font);
        TEXTMETRICA tm {};
        ASSERT_TRUE(GetTextMetricsA(f.dc, &tm));
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -c.height) << "the em is the height asked for";
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
        EXPECT_GT(tm.tmAscent, tm.tmDescent);
        EXPECT_GT(tm.tmDescent, 0);
        EXPECT_GT(tm.tmAveCharWidth, 0);
        EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
        EXPECT_EQ(tm.tmWeight >= 600, c.weight >= 600);
        EXPECT_EQ(tm.tmItalic != 0, c.italic);
        EXPECT_EQ(tm.tmDigitizedAspectY, 96);
        EXPECT_NE(tm.tmPitchAndFamily & TMPF_TRUETYPE, 0);
        // The face that does not exist counts as Korean too, since it falls back to the Korean
        // font.
        const bool korean = std::string(c.face) != "DejaVu Sans";
        EXPECT_EQ(tm.tmCharSet, korean ? HANGUL_CHARSET : ANSI_CHARSET);
        // A Hangul syllable stays inside the ascent and descent, but for the
        // rounding of its black box to whole pixels.
        GLYPHMETRICS gm {};
        if (korean) {
            ASSERT_FALSE(outlineOf(f.dc, 0xB6C6, horizontalScale(1), &gm).empty());
            // The origin's y is the top of the black box above the baseline. Taking the box's
            // height from it gives the bottom, which is negative below the baseline and so is
            // compared with -tmDescent.
            EXPECT_LE(gm.gmptGlyphOrigin.y, tm.tmAscent + 1);
            EXPECT_GE(gm.gmptGlyphOrigin.y - static_cast<int>(gm.gmBlackBoxY), -tm.tmDescent - 1);
        }
    }
}

TEST(GdiFont, PositiveHeightIsTheCell)
{
    // A positive height covers ascent and descent together, so here tmHeight itself is near 20,
    // within a pixel of rounding.
    FontDc f(makeFont("돋움", 20));
    TEXTMETRICA tm {};
    ASSERT_TRUE(GetTextMetricsA(f.dc, &tm));
    EXPECT_NEAR(tm.tmHeight, 20, 1);
}

TEST(GdiFont, UnknownFaceIsTheKoreanFont)
{
    FontDc known(makeFont("돋움", -16));
    FontDc unknown(makeFont("No Such Face Anywhere", -16));
    TEXTMETRICA a {}, b {};
    ASSERT_TRUE(GetTextMetricsA(known.dc, &a));
    ASSERT_TRUE(GetTextMetricsA(unknown.dc, &b));
    // The whole structures are compared, and then the outlines of one syllable: the fallback has
    // to be the same font and not merely a similar one.
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    GLYPHMETRICS ga {}, gb {};
    EXPECT_EQ(outlineOf(known.dc, 0xB0A1, horizontalScale(1), &ga), outlineOf(unknown.dc, 0xB0A1, horizontalScale(1), &gb));
}

TEST(GdiFont, SelectingFontsSwapsAndCounts)
{
    HDC dc = CreateCompatibleDC(nullptr);
    TEXTMETRICA standard {};
    ASSERT_TRUE(GetTextMetricsA(dc, &standard)) << "a DC draws in the default font before one is selected";
    HFONT big = makeFont("돋움", -40);
    // Selecting returns the font that was in the DC. It is kept to be selected again at the end.
    HGDIOBJ previous = SelectObject(dc, big);
    ASSERT_NE(previous, nullptr) << "the default font comes back";
    TEXTMETRICA tm {};
    ASSERT_TRUE(GetTextMetricsA(dc, &tm));
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 40);
    EXPECT_FALSE(DeleteObject(big)) << "a selected font stays";
    EXPECT_EQ(SaveDC(dc), 1);
    // From here on the saved state alone holds the big font, and that has to be enough to refuse
    // its deletion.
    EXPECT_EQ(SelectObject(dc, previous), big);
    EXPECT_FALSE(DeleteObject(big)) << "a saved state still holds it";
    // The value -1 means the state saved last. Restoring it selects the big font again and uses
    // the saved state up.
    EXPECT_TRUE(RestoreDC(dc, -1));
    ASSERT_TRUE(GetTextMetricsA(dc, &tm));
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 40);
    EXPECT_EQ(SelectObject(dc, previous), big);
    ASSERT_TRUE(GetTextMetricsA(dc, &tm));
    EXPECT_EQ(tm.tmHeight, standard.tmHeight);
    // Neither the DC nor a saved state holds the font now, so the deletion goes through.
    EXPECT_TRUE(DeleteObject(big));
    EXPECT_FALSE(GetTextMetricsA(reinterpret_cast<HDC>(big), &tm)) << "a font is no DC";
    DeleteDC(dc);
}

// The records carry exactly the points of FreeType's own hinted outline,
// and the metrics its advance and bounds.
TEST(GdiFont, NativeOutlineIsTheHintedGlyph)
{
    struct Case {
        const char* face;
        UINT code;
        char32_t character;
        int pixels;
    } const cases[] = {
        { "돋움", 'A', U'A', 16 },
        { "돋움", 0xB0A1, U'가', 16 },
        { "돋움", 0xBFF4, U'웃', 37 },
        { "굴림체", 'g', U'g', 12 },
        { "DejaVu Sans", '&', U'&', 24 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.code));
        FontDc f(makeFont(c.face, -c.pixels));
        GLYPHMETRICS gm {};
        const auto records = outlineOf(f.dc, c.code, horizontalScale(1), &gm);
        ASSERT_FALSE(records.empty());
        // The reference opens the file that the DC's font resolved to, so a different choice of
        // font cannot disturb the comparison.
        ReferenceFont reference(f.face().file(), c.pixels);
        EXPECT_EQ(recordPoints(records), reference.contours(c.character));
        FT_GlyphSlot slot = reference.load(c.character);
        // The advance is in 1/64 pixel and is rounded to the nearest whole one: 544, or 8.5
        // pixels, gives (544 + 32) >> 6 = 9.
        EXPECT_EQ(gm.gmCellIncX, (slot->advance.x + 32) >> 6);
        EXPECT_EQ(gm.gmCellIncY, 0);
        FT_BBox box;
        FT_Outline_Get_CBox(&slot->outline, &box);
        // The black box has to enclose the outline, so its edges are rounded outwards: an xMin of
        // -10 gives -1, and an xMax of 70 gives (70 + 63) >> 6 = 2.
        EXPECT_LE(gm.gmptGlyphOrigin.x, box.xMin >> 6);
        EXPECT_GE(gm.gmptGlyphOrigin.y, (box.yMax - 1) >> 6);
        EXPECT_GE(gm.gmptGlyphOrigin.x + static_cast<int>(gm.gmBlackBoxX), (box.xMax + 63) >> 6);
    }
}

TEST(GdiFont, CodesAreCp949Characters)
{
    FontDc f(makeFont("돋움", -16));
    ReferenceFont reference(f.face().file(), 16);
    GLYPHMETRICS gm {};
    // In CP949 the code 0xB0A1 is the syllable whose Unicode number is 0xAC00. Passing 0xAC00
    // itself below must therefore not produce that syllable.
    EXPECT_EQ(recordPoints(outlineOf(f.dc, 0xB0A1, horizontalScale(1), &gm)), reference.contours(U'가'));
    EXPECT_EQ(recordPoints(outlineOf(f.dc, 0xC7D1, horizontalScale(1), &gm)), reference.contours(U'한'));
    // A code that is no CP949 character takes the missing-glyph shape.
    const auto missing = recordPoints(outlineOf(f.dc, 0xAC00, horizontalScale(1), &gm));
    EXPECT_EQ(missing, reference.contours(0xE000000)) << "no font maps this character";
    EXPECT_NE(missing, reference.contours(U'가'));
    // A code wider than two bytes is no character either and ends in the same shape.
    EXPECT_EQ(recordPoints(outlineOf(f.dc, 0x1'0000, horizontalScale(1), &gm)), missing);
}

TEST(GdiFont, HorizontalScaleStretchesOutlineAndAdvance)
{
    FontDc f(makeFont("돋움", -32));
    GLYPHMETRICS whole {}, half {}, wide {};
    const auto a = recordPoints(outlineOf(f.dc, 0xB0A1, horizontalScale(1), &whole));
    const auto b = recordPoints(outlineOf(f.dc, 0xB0A1, horizontalScale(0.5), &half));
    // Only the metrics are wanted here; the outline is dropped.
    outlineOf(f.dc, 0xB0A1, horizontalScale(1.5), &wide);
    // The advance is a whole number of pixels, so half of it can be off by half a pixel.
    EXPECT_NEAR(half.gmCellIncX, whole.gmCellIncX / 2.0, 0.5);
    EXPECT_NEAR(wide.gmCellIncX, whole.gmCellIncX * 1.5, 0.5);
    EXPECT_NEAR(half.gmBlackBoxX, whole.gmBlackBoxX / 2.0, 1);
    EXPECT_EQ(half.gmBlackBoxY, whole.gmBlackBoxY);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
        ASSERT_EQ(a[k].size(), b[k].size());
        for (std::size_t i = 0; i < a[k].size(); ++i) {
            // Halving may fall between two of FreeType's steps, so x may differ by one step. The
            // heights are not scaled and have to agree exactly.
            EXPECT_NEAR(b[k][i].at.x, a[k][i].at.x / 2.0, kOne26Dot6);
            EXPECT_EQ(b[k][i].at.y, a[k][i].at.y);
        }
    }
}

TEST(GdiFont, GlyphOutlineRefusals)
{
    FontDc f(makeFont("돋움", -16));
    const MAT2 m = horizontalScale(1);
    GLYPHMETRICS gm {};
    std::uint8_t buffer[4096];
    const DWORD size = GetGlyphOutlineA(f.dc, 'W', GGO_NATIVE, &gm, 0, nullptr, &m);
    ASSERT_NE(size, GDI_ERROR);
    // The buffer must be large enough for the glyph, so that each refusal below is due to the one
    // argument that is wrong and not to the space.
    ASSERT_LT(size, sizeof buffer);
    // One byte too few is an error; the outline is not cut to fit.
    EXPECT_EQ(GetGlyphOutlineA(f.dc, 'W', GGO_NATIVE, &gm, size - 1, buffer, &m), GDI_ERROR);
    EXPECT_EQ(GetGlyphOutlineA(f.dc, 'W', GGO_NATIVE, &gm, sizeof buffer, buffer, nullptr), GDI_ERROR);
    EXPECT_EQ(GetGlyphOutlineA(f.dc, 'W', 1, &gm, sizeof buffer, buffer, &m), GDI_ERROR);
    EXPECT_EQ(GetGlyphOutlineA(f.dc, 'W', GGO_NATIVE, nullptr, sizeof buffer, buffer, &m), GDI_ERROR);
    EXPECT_EQ(GetGlyphOutlineA(nullptr, 'W', GGO_NATIVE, &gm, sizeof buffer, buffer, &m), GDI_ERROR);
    // The same call with everything in order succeeds and returns the size needed, not the size of
    // the buffer.
    EXPECT_EQ(GetGlyphOutlineA(f.dc, 'W', GGO_NATIVE, &gm, sizeof buffer, buffer, &m), size);
}

TEST(GdiFont, SpaceHasNoOutline)
{
    FontDc f(makeFont("돋움", -16));
    const MAT2 m = horizontalScale(1);
    GLYPHMETRICS gm {};
    // A marker value: it has to survive, since a glyph without an outline writes no bytes even
    // when given room. The result is 0, which differs from GDI_ERROR, and the black box is still
    // reported as 1 by 1.
    std::uint8_t byte = 0xAA;
    EXPECT_EQ(GetGlyphOutlineA(f.dc, ' ', GGO_NATIVE, &gm, 0, nullptr, &m), 0u);
    EXPECT_EQ(GetGlyphOutlineA(f.dc, ' ', GGO_NATIVE, &gm, 1, &byte, &m), 0u);
    EXPECT_EQ(byte, 0xAA);
    EXPECT_EQ(gm.gmBlackBoxX, 1u);
    EXPECT_EQ(gm.gmBlackBoxY, 1u);
    EXPECT_GT(gm.gmCellIncX, 0);
}

// NanumGothic has a bold file but no italic one: italic is the upright
// glyph slanted, x growing with y; bold made from a regular file is wider.
TEST(GdiFont, MissingStylesAreMade)
{
    FontDc upright(makeFont("돋움", -32));
    FontDc italic(makeFont("돋움", -32, FW_NORMAL, true));
    FontDc bold(makeFont("돋움", -32, FW_BOLD));
    EXPECT_TRUE(italic.face().syntheticItalic());
    EXPECT_FALSE(bold.face().syntheticBold());
    // Bold comes from a file of its own, so nothing is thickened there, while italic has to be
    // made from the upright file.
    EXPECT_NE(bold.face().file().path, upright.face().file().path);
    GLYPHMETRICS gm {};
    const auto a = recordPoints(outlineOf(upright.dc, 'H', horizontalScale(1), &gm));
    const auto b = recordPoints(outlineOf(italic.dc, 'H', horizontalScale(1), &gm));
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
        ASSERT_EQ(a[k].size(), b[k].size());
        for (std::size_t i = 0; i < a[k].size(); ++i)
            // FreeType slants by 0x0366A / 0x10000, about 12 degrees.
            EXPECT_NEAR(b[k][i].at.x - a[k][i].at.x, a[k][i].at.y * (0x0366A / 65536.0), kOne26Dot6);
    }

    FontFace::Request request;
    request.height = -32;
    request.weight = FW_BOLD;
    // Opens the regular file with a bold request directly, as going through the face name would
    // pick the bold file and make nothing.
    const auto synthetic = FontFace::open(upright.face().file(), request);
    ASSERT_TRUE(synthetic);
    EXPECT_TRUE(synthetic->syntheticBold());
    EXPECT_EQ(synthetic->metrics().tmWeight, FW_BOLD);
    GLYPHMETRICS thin {}, thick {};
    std::vector<std::uint8_t> records;
    // The records are fetched into one shared vector and not looked at; the comparison is between
    // the two sets of metrics.
    ASSERT_TRUE(upright.face().glyphOutline(U'H', horizontalScale(1), &thin, &records));
    ASSERT_TRUE(synthetic->glyphOutline(U'H', horizontalScale(1), &thick, &records));
    EXPECT_GT(thick.gmCellIncX, thin.gmCellIncX);
    EXPECT_GT(thick.gmBlackBoxX, thin.gmBlackBoxX);
}

// Fonts are used from several threads at once (the window thread and the
// loader thread): every thread gets what one thread alone gets.
TEST(GdiFont, ThreadsGetTheSameOutlines)
{
    const UINT codes[] = { 0xB0A1, 0xC7D1, 'A', 'g' };
    std::vector<std::vector<std::uint8_t>> expected;
    {
        // The expected outlines are made before any thread starts, so they come from undisturbed
        // use.
        FontDc f(makeFont("돋움", -24));
        GLYPHMETRICS gm {};
        for (UINT c : codes)
            expected.push_back(outlineOf(f.dc, c, horizontalScale(1), &gm));
    }
    // One counter per thread, so the threads write to separate elements and need no lock.
    std::vector<int> mismatches(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 10; ++round) {
                // The font is made anew in every round, so that creating and releasing fonts
                // overlaps between threads as well as reading outlines.
                FontDc f(makeFont("돋움", -24));
                GLYPHMETRICS gm {};
                for (std::size_t i = 0; i < std::size(codes); ++i)
                    if (outlineOf(f.dc, codes[i], horizontalScale(1), &gm) != expected[i])
                        ++mismatches[static_cast<std::size_t>(t)];
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}
