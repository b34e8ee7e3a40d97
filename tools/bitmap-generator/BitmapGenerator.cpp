// bitmap-generator: draws the system's own bitmap resources - the editor
// dialogs' OK and Cancel buttons, 37 x 20, a rounded face with its Korean
// caption, and the player's logo of its about dialog - and writes each as a
// 24-bit BMP file named for its resource (B_OK_BTN.bmp) into the folder
// given. The build runs it and compiles the files into the bitmap table.

#include "tests/support/BmpWriter.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kButtonWidth = 37;
constexpr int kButtonHeight = 20;

// Hangul syllables drawn in 9 x 10 pixels, '#' for ink.
using Glyph = std::array<const char*, 10>;

constexpr Glyph kHwak = { "...#.....", ".#####.#.", "..#.#..#.", "...#...##", ".#####.#.", "...#...#.", ".........",
    ".#######.", ".......#.", ".......#." };
constexpr Glyph kIn = { ".###...#.", "#...#..#.", "#...#..#.", "#...#..#.", ".###...#.", ".......#.", ".#.......",
    ".#.......", ".#.......", ".#######." };
constexpr Glyph kChwi = { "...#...#.", ".#####.#.", "...#...#.", "..#.#..#.", ".#...#.#.", ".......#.", "#####..#.",
    "..#....#.", "..#....#.", "..#....#." };
constexpr Glyph kSo = { "....#....", "...#.#...", "..#...#..", ".#.....#.", ".........", "....#....", "....#....",
    "#########", ".........", "........." };

struct Look {
    std::uint32_t top; // the face's colour at the top, 0xRRGGBB
    std::uint32_t bottom; // and at the bottom
    std::uint32_t rim;
    std::uint32_t ink;
};

constexpr Look kOkLook { 0xFDFEFF, 0xC9D9EA, 0x6F8196, 0x23354A };
constexpr Look kCancelLook { 0xFFFFFF, 0xDCDCDC, 0x8A8A8A, 0x3A3A3A };

std::uint32_t mix(std::uint32_t a, std::uint32_t b, int step, int steps)
{
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
        out |= static_cast<std::uint32_t>(ca + (cb - ca) * step / steps) << shift;
    }
    return out;
}

// Outside the face's rounded corners (two pixels cut at each).
bool outsideCorner(int x, int y)
{
    const int dx = x < 2 ? 2 - x : x > kButtonWidth - 3 ? x - (kButtonWidth - 3) : 0;
    const int dy = y < 2 ? 2 - y : y > kButtonHeight - 3 ? y - (kButtonHeight - 3) : 0;
    return dx + dy > 2;
}

bool onRim(int x, int y)
{
    if (x == 0 || y == 0 || x == kButtonWidth - 1 || y == kButtonHeight - 1)
        return true;
    return !outsideCorner(x, y) && (outsideCorner(x - 1, y) || outsideCorner(x + 1, y) || outsideCorner(x, y - 1)
        || outsideCorner(x, y + 1));
}

std::vector<std::vector<std::uint32_t>> drawButton(const Look& look, const Glyph& first, const Glyph& second)
{
    // The dialog's white panel shows round the corners.
    std::vector<std::vector<std::uint32_t>> rows(kButtonHeight, std::vector<std::uint32_t>(kButtonWidth, 0xFFFFFF));
    for (int y = 0; y < kButtonHeight; ++y)
        for (int x = 0; x < kButtonWidth; ++x) {
            if (outsideCorner(x, y))
                continue;
            rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]
                = onRim(x, y) ? look.rim : mix(look.top, look.bottom, y, kButtonHeight - 1);
        }
    // Two glyphs two pixels apart, centred.
    const int left = (kButtonWidth - 20) / 2, top = (kButtonHeight - 10) / 2;
    for (int g = 0; g < 2; ++g) {
        const Glyph& glyph = g == 0 ? first : second;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 9; ++x)
                if (glyph[static_cast<std::size_t>(y)][x] == '#')
                    rows[static_cast<std::size_t>(top + y)][static_cast<std::size_t>(left + g * 11 + x)] = look.ink;
    }
    return rows;
}

// The player's logo: "VUZO" in block letters beside a play mark, on a
// rounded blue panel that fades to the white of the dialog's tab page.
constexpr int kLogoWidth = 128;
constexpr int kLogoHeight = 64;
constexpr int kLetterScale = 4; // each cell of a 5 x 7 letter

using Letter = std::array<const char*, 7>;
constexpr Letter kV = { "#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.." };
constexpr Letter kU = { "#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###." };
constexpr Letter kZ = { "#####", "....#", "...#.", "..#..", ".#...", "#....", "#####" };
constexpr Letter kO = { ".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###." };

constexpr Look kLogoLook { 0x5B8FD6, 0x1D3F7A, 0x15305C, 0xFFFFFF };
constexpr std::uint32_t kPlayMark = 0xF2B632;

std::vector<std::vector<std::uint32_t>> drawLogo()
{
    std::vector<std::vector<std::uint32_t>> rows(kLogoHeight, std::vector<std::uint32_t>(kLogoWidth, 0xFFFFFF));
    auto at = [&rows](int x, int y) -> std::uint32_t& {
        return rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    };
    constexpr int radius = 8;
    for (int y = 0; y < kLogoHeight; ++y)
        for (int x = 0; x < kLogoWidth; ++x) {
            const int dx = x < radius ? radius - x : x >= kLogoWidth - radius ? x - (kLogoWidth - radius - 1) : 0;
            const int dy = y < radius ? radius - y : y >= kLogoHeight - radius ? y - (kLogoHeight - radius - 1) : 0;
            const int distance = dx * dx + dy * dy;
            if (distance > radius * radius)
                continue;
            at(x, y) = distance > (radius - 1) * (radius - 1) || x == 0 || y == 0 || x == kLogoWidth - 1
                    || y == kLogoHeight - 1
                ? kLogoLook.rim
                : mix(kLogoLook.top, kLogoLook.bottom, y, kLogoHeight - 1);
        }
    // A play mark: a triangle pointing right, 24 pixels high.
    const int markLeft = 8, markTop = (kLogoHeight - 24) / 2;
    for (int y = 0; y < 24; ++y) {
        const int reach = y < 12 ? y : 23 - y;
        for (int x = 0; x <= reach; ++x)
            at(markLeft + x, markTop + y) = kPlayMark;
    }
    const Letter* word[] = { &kV, &kU, &kZ, &kO };
    const int wordLeft = 28, wordTop = (kLogoHeight - 7 * kLetterScale) / 2;
    for (int l = 0; l < 4; ++l)
        for (int y = 0; y < 7 * kLetterScale; ++y)
            for (int x = 0; x < 5 * kLetterScale; ++x)
                if ((*word[l])[static_cast<std::size_t>(y / kLetterScale)][x / kLetterScale] == '#')
                    at(wordLeft + l * 6 * kLetterScale + x, wordTop + y) = kLogoLook.ink;
    return rows;
}

bool writeBitmap(const std::string& folder, const char* name, const std::vector<std::vector<std::uint32_t>>& rows)
{
    BmpRecipe recipe;
    recipe.width = static_cast<int>(rows.front().size());
    recipe.height = static_cast<int>(rows.size());
    recipe.pixelData = packBmpRows(rows, 24);
    const std::vector<std::uint8_t> bytes = makeBmp(recipe);
    const std::string path = folder + "/" + name + ".bmp";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bitmap-generator FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const bool written = writeBitmap(folder, "B_OK_BTN", drawButton(kOkLook, kHwak, kIn))
        && writeBitmap(folder, "B_CANCEL_BTN", drawButton(kCancelLook, kChwi, kSo))
        && writeBitmap(folder, "VUZO_LOGO", drawLogo());
    if (!written) {
        std::fprintf(stderr, "bitmap-generator: cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
