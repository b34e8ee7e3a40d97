#include "platform/gdi/FontFace.h"

#include "platform/gdi/FreeTypeFixed.h"
#include "platform/gdi/FreeTypeLibrary.h"
#include "platform/gdi/NativeOutlineWriter.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

// The one FreeType library of the fonts and the lock that every use of it
// and of its faces takes.
struct FontLibrary {
    std::mutex lock;
    FreeTypeLibrary library;
};

FontLibrary& fonts()
{
    static FontLibrary instance;
    return instance;
}

// The em height in pixels: a negative height is the em itself, a positive
// one the cell (ascent plus descent) scaled to the em, 0 the default.
int pixelSizeFor(FT_Face face, int height)
{
    constexpr int kDefaultPixelSize = 16;
    long long em = kDefaultPixelSize;
    if (height < 0) {
        em = -static_cast<long long>(height);
    } else if (height > 0) {
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        const long cell = os2 && os2->usWinAscent + os2->usWinDescent > 0 ? os2->usWinAscent + os2->usWinDescent
                                                                          : face->ascender - face->descender;
        em = cell > 0 ? std::llround(static_cast<double>(height) * face->units_per_EM / static_cast<double>(cell))
                      : height;
    }
    return static_cast<int>(std::clamp<long long>(em, 1, FontFace::kMaxPixelSize));
}

LONG scaled(long units, double scale) { return static_cast<LONG>(std::lround(static_cast<double>(units) * scale)); }

// The metrics as GDI reports them for a TrueType font: the ascent and
// descent of the Windows metrics, the leading above the em, the extra line
// gap, the average and widest advances.
TEXTMETRICA textMetrics(FT_Face face, int em, const FontFace::Request& r, bool syntheticBold)
{
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    const double scale = static_cast<double>(em) / face->units_per_EM;
    const bool windows = os2 && os2->usWinAscent + os2->usWinDescent > 0;
    const long ascent = windows ? os2->usWinAscent : face->ascender;
    const long descent = windows ? os2->usWinDescent : -face->descender;
    TEXTMETRICA tm {};
    tm.tmAscent = scaled(ascent, scale);
    tm.tmDescent = scaled(descent, scale);
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - em);
    if (hhea) {
        const long gap = hhea->Line_Gap - ((ascent + descent) - (hhea->Ascender - hhea->Descender));
        tm.tmExternalLeading = std::max<LONG>(0, scaled(gap, scale));
    }
    tm.tmMaxCharWidth = scaled(face->max_advance_width, scale);
    tm.tmAveCharWidth = os2 && os2->xAvgCharWidth > 0 ? scaled(os2->xAvgCharWidth, scale) : tm.tmMaxCharWidth / 2;
    // A bold file may call itself lighter (NanumGothic Bold says 600); bold is 700 at least.
    const bool bold = syntheticBold || (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    const LONG fileWeight = os2 && os2->usWeightClass ? os2->usWeightClass : FW_NORMAL;
    tm.tmWeight = bold ? std::max<LONG>(fileWeight, FW_BOLD) : fileWeight;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = r.italic ? 0xFF : 0;
    tm.tmUnderlined = r.underline ? 0xFF : 0;
    tm.tmStruckOut = r.strikeOut ? 0xFF : 0;
    const bool fixedPitch = FT_IS_FIXED_WIDTH(face);
    tm.tmPitchAndFamily = static_cast<BYTE>(TMPF_TRUETYPE | TMPF_VECTOR | (fixedPitch ? 0 : TMPF_FIXED_PITCH)
        | (fixedPitch ? FF_MODERN : FF_SWISS));
    tm.tmCharSet = FT_Get_Char_Index(face, 0xAC00) ? HANGUL_CHARSET : ANSI_CHARSET;
    return tm;
}

FT_Fixed fixedOf(const FIXED& f) { return static_cast<FT_Fixed>(f.value) * 65536 + f.fract; }

short cellIncrement(FT_Pos v)
{
    return static_cast<short>(std::clamp(roundPixels(v), -32768, 32767));
}

// The black box in whole pixels around the outline; an empty glyph has a
// box of one pixel at the origin.
GLYPHMETRICS glyphMetrics(FT_Outline* outline, FT_Vector advance)
{
    GLYPHMETRICS gm {};
    gm.gmBlackBoxX = 1;
    gm.gmBlackBoxY = 1;
    FT_BBox box {};
    if (outline->n_points > 0 && FT_Outline_Get_BBox(outline, &box) == 0) {
        const int left = floorPixels(box.xMin), top = ceilPixels(box.yMax);
        gm.gmBlackBoxX = static_cast<UINT>(std::max(1, ceilPixels(box.xMax) - left));
        gm.gmBlackBoxY = static_cast<UINT>(std::max(1, top - floorPixels(box.yMin)));
        gm.gmptGlyphOrigin = { left, top };
    }
    gm.gmCellIncX = cellIncrement(advance.x);
    gm.gmCellIncY = cellIncrement(advance.y);
    return gm;
}

// The font's own strokes where it has them (the underline of its PostScript
// table, the strike-out of its OS/2 table, whose position is the stroke's
// top); otherwise strokes of a twentieth of the em, a tenth below the
// baseline and a quarter above it.
FontFace::LineStrokes strokesOf(FT_Face face, int em)
{
    const double scale = static_cast<double>(em) / face->units_per_EM;
    FontFace::LineStrokes s;
    const double fallback = std::max(1.0, em / 20.0);
    s.underlineThickness = face->underline_thickness > 0 ? face->underline_thickness * scale : fallback;
    s.underlinePosition = face->underline_thickness > 0 ? face->underline_position * scale : -em / 10.0;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const bool strike = os2 && os2->yStrikeoutSize > 0;
    s.strikeOutThickness = strike ? os2->yStrikeoutSize * scale : fallback;
    s.strikeOutPosition = strike ? os2->yStrikeoutPosition * scale - s.strikeOutThickness / 2 : em / 4.0;
    return s;
}

} // namespace

struct FontFace::Face {
    FT_Face face = nullptr;

    ~Face()
    {
        if (!face)
            return;
        std::scoped_lock lock(fonts().lock);
        FT_Done_Face(face);
    }
};

std::unique_ptr<FontFace> FontFace::open(const Request& request)
{
    auto file = matchFontFile(request.faceName, request.weight >= 600, request.italic);
    return file ? open(*file, request) : nullptr;
}

std::unique_ptr<FontFace> FontFace::open(const FontFile& file, const Request& request)
{
    auto font = std::unique_ptr<FontFace>(new FontFace);
    font->m_face = std::make_unique<Face>();
    font->m_file = file;
    // A font that fails is freed after the lock is left: its face takes the lock.
    return font->load(request) ? std::move(font) : nullptr;
}

bool FontFace::load(const Request& request)
{
    FontLibrary& lib = fonts();
    std::scoped_lock lock(lib.lock);
    FT_Face& face = m_face->face;
    if (!lib.library.get() || FT_New_Face(lib.library.get(), m_file.path.c_str(), m_file.index, &face) != 0) {
        face = nullptr;
        return false;
    }
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0)
        return false;
    m_pixelSize = pixelSizeFor(face, request.height);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(m_pixelSize)) != 0)
        return false;
    m_syntheticBold = request.weight >= 600 && (face->style_flags & FT_STYLE_FLAG_BOLD) == 0;
    m_syntheticItalic = request.italic && (face->style_flags & FT_STYLE_FLAG_ITALIC) == 0;
    m_metrics = textMetrics(face, m_pixelSize, request, m_syntheticBold);
    m_lineStrokes = strokesOf(face, m_pixelSize);
    return true;
}

FontFace::~FontFace() = default;

bool FontFace::glyphOutline(std::optional<char32_t> character, const MAT2& matrix, GLYPHMETRICS* metrics,
    std::vector<std::uint8_t>* records) const
{
    std::scoped_lock lock(fonts().lock);
    FT_Face face = m_face->face;
    const FT_UInt index = character ? FT_Get_Char_Index(face, *character) : 0;
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP) != 0 || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;
    FT_GlyphSlot slot = face->glyph;
    if (m_syntheticItalic)
        FT_GlyphSlot_Oblique(slot);
    if (m_syntheticBold)
        FT_GlyphSlot_Embolden(slot);
    FT_Matrix transform { fixedOf(matrix.eM11), fixedOf(matrix.eM21), fixedOf(matrix.eM12), fixedOf(matrix.eM22) };
    FT_Outline_Transform(&slot->outline, &transform);
    FT_Vector advance { slot->advance.x, 0 };
    FT_Vector_Transform(&advance, &transform);
    *metrics = glyphMetrics(&slot->outline, advance);
    records->clear();
    return writeNativeOutline(slot->outline, records);
}
