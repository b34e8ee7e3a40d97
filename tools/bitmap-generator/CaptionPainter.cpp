/*
 * Renders captions through FreeType and blends them into pixel rows, shrinking the text until its
 * ink fits the given cell. The constructor opens a regular and a bold face, which live as long as
 * the painter. draw picks one of them and calls layOut at falling sizes; layOut returns the glyph
 * bitmaps with the box of their ink, and draw places that box in the cell and blends it in. The
 * faces are shared state, since layOut sets their size. A caption that fails throws before a pixel
 * has changed.
 */
#include "tools/bitmap-generator/CaptionPainter.h"

#include "platform/gdi/FontMatch.h"

#include <algorithm>
#include <climits>
#include <string>

namespace {

// The last size draw tries. A style asking for less skips the loop and ends in the does-not-fit
// error.
constexpr int kSmallestSize = 8;
constexpr int kMargin = 1; // blank pixels kept between the ink and the cell's edge

FT_Face openKoreanFace(FT_Library library, bool bold)
{
    const std::optional<FontFile> file = matchFontFile("Dotum", bold, false);
    // matchFontFile answers fontconfig's default font when the Korean family
    // is missing; captions in it would show boxes.
    FT_Face face = nullptr;
    // The tests run left to right, so file is dereferenced only once it is known to hold a value.
    if (!library || !file || file->family != kKoreanFallbackFamily
        || FT_New_Face(library, file->path.c_str(), file->index, &face) != 0)
        throw CaptionError("no Korean font found through fontconfig; install fonts-nanum");
    if (FT_Get_Char_Index(face, u'\uAC00') == 0) {
        FT_Done_Face(face);
        throw CaptionError("the font fontconfig found has no Hangul; install fonts-nanum");
    }
    return face;
}

std::uint32_t blend(std::uint32_t under, std::uint32_t ink, int coverage)
{
    std::uint32_t out = 0;
    // The three low bytes are mixed separately, so no channel carries into its neighbour, and the
    // top byte comes out zero. White at coverage 128 over black gives (255 * 128 + 127) / 255 =
    // 128 a channel, 0x808080.
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((under >> shift) & 0xFF), b = static_cast<int>((ink >> shift) & 0xFF);
        out |= static_cast<std::uint32_t>(a + ((b - a) * coverage + 127) / 255) << shift;
    }
    return out;
}

std::string utf8Of(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // Hangul takes this branch: U+AC00 becomes the bytes EA B0 80.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace

// One rendered glyph: its coverage and where it lies from the pen's start
// on the baseline.
struct CaptionPainter::Glyph {
    int left;
    int top; // rows above the baseline
    int width;
    int height;
    std::vector<std::uint8_t> coverage;
};

// A caption laid out at one size, and the box of its ink.
struct CaptionPainter::Line {
    std::vector<Glyph> glyphs;
    // The limits start inside out so that the first inked glyph replaces them all. If inkLeft is
    // still above inkRight after layout, nothing had ink.
    int inkLeft = INT_MAX;
    int inkRight = INT_MIN;
    int inkTop = INT_MIN; // above the baseline
    int inkBottom = INT_MAX;
};

CaptionPainter::CaptionPainter()
{
    m_regular = openKoreanFace(m_library.get(), false);
    try {
        m_bold = openKoreanFace(m_library.get(), true);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the face already opened must
        // be closed here.
        FT_Done_Face(m_regular);
        throw;
    }
}

CaptionPainter::~CaptionPainter()
{
    // This body runs before m_library is destroyed, so the faces are closed while their library
    // still exists.
    FT_Done_Face(m_bold);
    FT_Done_Face(m_regular);
}

CaptionPainter::Line CaptionPainter::layOut(FT_Face face, std::u16string_view text, int pixelSize) const
{
    Line line;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
        throw CaptionError("the Korean font cannot be set to " + std::to_string(pixelSize) + " pixels");
    long pen = 0; // 26.6
    for (char16_t c : text) {
        // FreeType would render glyph 0, the missing-glyph shape, without reporting an error, so
        // the index is tested first.
        if (c != u' ' && FT_Get_Char_Index(face, c) == 0)
            throw CaptionError("the Korean font has no glyph for \"" + utf8Of(text) + "\"");
        if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
            throw CaptionError("cannot render \"" + utf8Of(text) + "\"");
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        // The pen counts 64ths of a pixel and is rounded only for placing: 610 gives (610 + 32) >>
        // 6 = 10. The pen itself keeps its fraction, so rounding does not add up along the line.
        Glyph glyph { static_cast<int>((pen + 32) >> 6) + slot->bitmap_left, slot->bitmap_top,
            static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), {} };
        // The next FT_Load_Char overwrites the slot's bitmap, hence the copy. Source rows are
        // pitch bytes apart; the copy is packed to width, which draw's y * g.width + x relies on.
        for (int y = 0; y < glyph.height; ++y)
            for (int x = 0; x < glyph.width; ++x)
                glyph.coverage.push_back(bitmap.buffer[y * bitmap.pitch + x]);
        // A space has no bitmap: it moves the pen but must not stretch the ink box.
        if (glyph.width > 0 && glyph.height > 0) {
            line.inkLeft = std::min(line.inkLeft, glyph.left);
            line.inkRight = std::max(line.inkRight, glyph.left + glyph.width);
            line.inkTop = std::max(line.inkTop, glyph.top);
            line.inkBottom = std::min(line.inkBottom, glyph.top - glyph.height);
        }
        line.glyphs.push_back(std::move(glyph));
        pen += slot->advance.x;
    }
    return line;
}

void CaptionPainter::draw(Rows& rows, const CaptionCell& cell, std::u16string_view text, const CaptionStyle& style) const
{
    FT_Face face = style.bold ? m_bold : m_regular;
    for (int size = style.pixelSize; size >= kSmallestSize; --size) {
        const Line line = layOut(face, text, size);
        // This must precede the subtractions below, which would overflow on the untouched limits
        // of a caption of spaces.
        if (line.glyphs.empty() || line.inkLeft > line.inkRight)
            throw CaptionError("an empty caption");
        const int inkWidth = line.inkRight - line.inkLeft, inkHeight = line.inkTop - line.inkBottom;
        // Left-set text begins one pixel further in, so it gets one pixel less. In a cell 44 wide
        // the ink may take 41: columns 2 to 42, with 43 left blank.
        if (inkWidth > cell.width - 2 * kMargin - (style.centred ? 0 : 1) || inkHeight > cell.height - 2 * kMargin)
            continue;
        // Labels start a pixel further in, as the dialogs' texts do.
        const int x0 = style.centred ? cell.left + (cell.width - inkWidth) / 2 - line.inkLeft
                                     : cell.left + kMargin + 1 - line.inkLeft;
        // Adding inkTop puts the ink's top row, not the baseline, at the centred position. An odd
        // spare row goes above: ink 10 high in a cell of 13 has 2 rows above and 1 below.
        const int baseline = cell.top + (cell.height - inkHeight + 1) / 2 + line.inkTop;
        for (const Glyph& g : line.glyphs)
            for (int y = 0; y < g.height; ++y)
                for (int x = 0; x < g.width; ++x) {
                    const int px = x0 + g.left + x, py = baseline - g.top + y;
                    const int coverage = g.coverage[static_cast<std::size_t>(y * g.width + x)];
                    // Pixels beyond the bitmap are dropped. The py tests come before rows[0] is
                    // read, so empty rows are not indexed; the width of row 0 stands for all rows.
                    if (coverage == 0 || py < 0 || py >= static_cast<int>(rows.size()) || px < 0
                        || px >= static_cast<int>(rows[0].size()))
                        continue;
                    auto& pixel = rows[static_cast<std::size_t>(py)][static_cast<std::size_t>(px)];
                    pixel = blend(pixel, style.ink, coverage);
                }
        return;
    }
    throw CaptionError("\"" + utf8Of(text) + "\" does not fit its cell of " + std::to_string(cell.width) + " x "
        + std::to_string(cell.height) + " pixels");
}
