/*
 * Paints the button strips and the colour palette of a text panel as named pixel rows. buttonStrip
 * lays two images side by side, gives each its rim and face colour, and then calls a Face function
 * to draw the symbol or caption over them. Those functions take the strip's height from the rows
 * but get one image's left edge and width as arguments, because the rows span both images. Symbols
 * go through stamp and fill, which end in the clipping put; captions go through the painter, whose
 * CaptionError is not caught here.
 */
#include "tools/bitmap-generator/TextPanelBitmaps.h"

#include <array>
#include <cstdint>
#include <string>

namespace {

using Rows = std::vector<std::vector<std::uint32_t>>;
// A picture drawn by hand, '#' for ink, top row first.
using Pattern = std::vector<std::string>;

struct Look {
    std::uint32_t face;
    std::uint32_t rim;
    std::uint32_t ink;
};

constexpr Look kNormal { 0xF2F2F2, 0xB4B4B4, 0x3A3A3A };
constexpr Look kChosen { 0xDDF0F2, 0x139CA6, 0x0E6E76 };

// The strings of a pattern must be equally long, because centred measures only the first one.
const Pattern kBold { "######.", "##...##", "##...##", "##..##.", "#####..", "##..##.", "##...##", "##...##",
    "######." };
const Pattern kItalic { "..#####", "....##.", "....##.", "...##..", "...##..", "..##...", "..##...", ".##....",
    "#####.." };
const Pattern kEyedropper { ".........##", "........###", ".......###.", "......#.#..", ".....#.#...",
    "....#.#....", "...#.#.....", "..#.#......", ".#.#.......", ".##........", "#.........." };
const Pattern kAddText { "#######....", "#######....", "...#.......", "...#....#..", "...#....#..", "...#..#####",
    "...#....#..", "...#....#..", "..###......" };

void put(Rows& rows, int x, int y, std::uint32_t colour)
{
    // Pixels outside the rows are dropped, so fill and stamp need no bounds tests of their own.
    // The y tests come first, which keeps rows.front() from being called on empty rows.
    if (y >= 0 && y < static_cast<int>(rows.size()) && x >= 0 && x < static_cast<int>(rows.front().size()))
        rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = colour;
}

void fill(Rows& rows, int left, int top, int right, int bottom, std::uint32_t colour)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            put(rows, x, y, colour);
}

void stamp(Rows& rows, const Pattern& pattern, int left, int top, std::uint32_t ink)
{
    for (std::size_t y = 0; y < pattern.size(); ++y)
        for (std::size_t x = 0; x < pattern[y].size(); ++x)
            if (pattern[y][x] == '#')
                put(rows, left + static_cast<int>(x), top + static_cast<int>(y), ink);
}

// What a button shows on its face, given its image's left edge and look.
using Face = void (*)(const CaptionPainter& painter, Rows& rows, int left, int width, const Look& look);

// A strip of the normal and the chosen image, each width x height.
Rows buttonStrip(const CaptionPainter& painter, int width, int height, Face face)
{
    Rows rows(static_cast<std::size_t>(height), std::vector<std::uint32_t>(static_cast<std::size_t>(2 * width)));
    for (int image = 0; image < 2; ++image) {
        const Look& look = image == 0 ? kNormal : kChosen;
        const int left = image * width;
        // The whole image takes the rim colour, then the inside is painted over, which leaves a
        // rim one pixel wide. The symbol has to come last or these fills would hide it.
        fill(rows, left, 0, left + width, height, look.rim);
        fill(rows, left + 1, 1, left + width - 1, height - 1, look.face);
        face(painter, rows, left, width, look);
    }
    return rows;
}

void centred(Rows& rows, const Pattern& pattern, int left, int width, std::uint32_t ink)
{
    const int height = static_cast<int>(rows.size());
    // Integer division puts an odd spare pixel on the right or below. The 7 x 9 bold pattern in an
    // 18 x 17 image starts 5 columns in and 4 rows down, with 6 columns free on its right and 4
    // rows beneath.
    stamp(rows, pattern, left + (width - static_cast<int>(pattern.front().size())) / 2,
        (height - static_cast<int>(pattern.size())) / 2, ink);
}

void boldFace(const CaptionPainter&, Rows& rows, int left, int width, const Look& look)
{
    centred(rows, kBold, left, width, look.ink);
}
void italicFace(const CaptionPainter&, Rows& rows, int left, int width, const Look& look)
{
    centred(rows, kItalic, left, width, look.ink);
}
void eyedropperFace(const CaptionPainter&, Rows& rows, int left, int width, const Look& look)
{
    centred(rows, kEyedropper, left, width, look.ink);
}

// Four lines of text, long and short in turn, set flush as the alignment says.
template <int Alignment>
void alignFace(const CaptionPainter&, Rows& rows, int left, int width, const Look& look)
{
    constexpr int kFull = 12;
    // In an image 18 wide the full lines start 3 columns in and leave 3 on the right.
    const int start = left + (width - kFull) / 2;
    for (int line = 0; line < 4; ++line) {
        const int length = line % 2 == 0 ? kFull : 7;
        // Alignment 0 is left, 1 centre, and any other value right. The short lines of 7 begin 0,
        // 2 or 5 pixels after start.
        const int x = Alignment == 0 ? start : Alignment == 1 ? start + (kFull - length) / 2 : start + kFull - length;
        // Each line is one pixel thick with two blank rows after it: rows 4, 7, 10 and 13. The
        // rows are fixed, not derived from the height, so a much lower button would lose the last
        // ones.
        fill(rows, x, 4 + 3 * line, x + length, 5 + 3 * line, look.ink);
    }
}

void addTextFace(const CaptionPainter& painter, Rows& rows, int left, int width, const Look& look)
{
    const int height = static_cast<int>(rows.size());
    // The pattern is 11 wide and covers columns 8 to 18, clear of the caption's cell at 22. In a
    // button of 102 that cell is 76 wide and ends at column 97.
    stamp(rows, kAddText, left + 8, (height - static_cast<int>(kAddText.size())) / 2, look.ink);
    painter.draw(rows, { left + 22, 1, width - 26, height - 2 }, u"글상자 추가", { look.ink, 12 });
}

// Four colour squares, then the caption.
void otherColourFace(const CaptionPainter& painter, Rows& rows, int left, int width, const Look& look)
{
    constexpr std::array<std::uint32_t, 4> kSpots { 0xE53935, 0xFDD835, 0x43A047, 0x1E88E5 };
    const int height = static_cast<int>(rows.size());
    for (std::size_t i = 0; i < kSpots.size(); ++i) {
        // The spots touch, 4 columns each from 5 to 20, and stop short of the caption's cell at
        // 22. At height 17 they fill rows 5 to 10.
        const int x = left + 5 + 4 * static_cast<int>(i);
        fill(rows, x, height / 2 - 3, x + 4, height / 2 + 3, kSpots[i]);
    }
    // A width of 60 gives a cell of 37, columns 22 to 58, which ends just inside the rim.
    painter.draw(rows, { left + 22, 1, width - 23, height - 2 }, u"다른 색", { look.ink, 12 });
}

// The palette, 94 x 44: grey grid lines at x = c * 93 / 8 and y = r * 43 / 4
// with a swatch in each of the 8 x 4 cells between them. The panel's
// two-pixel frame covers the outer lines only, so every swatch shows whole.
Rows palette()
{
    constexpr std::array<std::uint32_t, 32> kSwatches {
        0x000000, 0x808080, 0x800000, 0x808000, 0x008000, 0x008080, 0x000080, 0x800080, // dark
        0xFFFFFF, 0xC0C0C0, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF, // full
        0x404040, 0xFF8040, 0x804000, 0x80FF00, 0x004040, 0x0080FF, 0x8080FF, 0xFF0080, // mixed
        0xE0E0E0, 0xFFC0C0, 0xFFE0C0, 0xFFFFC0, 0xC0FFC0, 0xC0FFFF, 0xC0C0FF, 0xFFC0FF, // pale
    };
    constexpr int kWidth = 94, kHeight = 44, kColumns = 8, kRowCount = 4;
    // Everything starts in the grid's grey; the lines are simply what the swatches leave
    // uncovered.
    Rows rows(kHeight, std::vector<std::uint32_t>(kWidth, 0xABABAB));
    for (int r = 0; r < kRowCount; ++r)
        for (int c = 0; c < kColumns; ++c) {
            // Multiplying before dividing spreads the remainder, so swatches differ by a pixel:
            // column 0 covers x = 1 to 10, column 1 covers 12 to 22, with the line at 11 between.
            // The last right edge is 93, which leaves the outer line whole.
            const int left = c * (kWidth - 1) / kColumns + 1, right = (c + 1) * (kWidth - 1) / kColumns;
            const int top = r * (kHeight - 1) / kRowCount + 1, bottom = (r + 1) * (kHeight - 1) / kRowCount;
            // Swatches are stored row by row, eight to a row, so row 1, column 2 is entry 10. A
            // change of kColumns or kRowCount needs a table of matching size.
            fill(rows, left, top, right, bottom, kSwatches[static_cast<std::size_t>(r * kColumns + c)]);
        }
    return rows;
}

} // namespace

std::vector<DrawnBitmap> drawTextPanelBitmaps(const CaptionPainter& painter)
{
    std::vector<DrawnBitmap> out;
    // The sizes given are for one image; the strip comes out twice as wide, here 204 x 24.
    out.push_back({ "B_ADD_TEXT", buttonStrip(painter, 102, 24, addTextFace) });
    out.push_back({ "B_BOLD", buttonStrip(painter, 18, 17, boldFace) });
    out.push_back({ "B_ITALIC", buttonStrip(painter, 18, 18, italicFace) });
    out.push_back({ "B_LEFT_ALIGN", buttonStrip(painter, 18, 17, alignFace<0>) });
    out.push_back({ "B_CENTER_ALIGN", buttonStrip(painter, 18, 17, alignFace<1>) });
    out.push_back({ "B_RIGHT_ALIGN", buttonStrip(painter, 18, 17, alignFace<2>) });
    out.push_back({ "B_SPOID", buttonStrip(painter, 17, 17, eyedropperFace) });
    out.push_back({ "B_OTHER_COLOR", buttonStrip(painter, 60, 17, otherColourFace) });
    out.push_back({ "B_COLOR_SEL", palette() });
    return out;
}
