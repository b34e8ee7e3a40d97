// bitmap-generator: draws the system's own bitmap resources - the editor
// dialogs' OK and Cancel buttons, 37 x 20, a rounded face with its Korean
// caption, the slide strip's buttons, marks and empty cell, and the canvas's
// placeholder of an empty album (328), 335 x 181, the slide property dialog's
// title, labels and change button, the music panel's and dialog's button,
// title, labels and play-time band, and the player's logo of
// its about dialog - and writes each as a
// 24-bit BMP file named for its resource (B_OK_BTN.bmp) into the folder given. The build runs it and compiles the
// files into the bitmap table. Captions are set in the Korean face that
// fontconfig finds; without one it fails rather than draw boxes.

#include "tests/support/BmpWriter.h"
#include "tools/bitmap-generator/CaptionPainter.h"
#include "tools/bitmap-generator/ToolPanelBitmaps.h"
#include "tools/bitmap-generator/ClipArtBitmaps.h"
#include "tools/bitmap-generator/TextPanelBitmaps.h"
#include "tools/bitmap-generator/EffectDialogBitmaps.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kButtonWidth = 37;
constexpr int kButtonHeight = 20;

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

std::vector<std::vector<std::uint32_t>> drawButton(const CaptionPainter& painter, const Look& look, std::u16string_view text)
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
    painter.draw(rows, { 2, 2, kButtonWidth - 4, kButtonHeight - 4 }, text, { look.ink, 12, false, true });
    return rows;
}

using Rows = std::vector<std::vector<std::uint32_t>>;

Rows filled(int width, int height, std::uint32_t colour)
{
    return Rows(static_cast<std::size_t>(height), std::vector<std::uint32_t>(static_cast<std::size_t>(width), colour));
}

void put(Rows& rows, int x, int y, std::uint32_t colour)
{
    if (y >= 0 && y < static_cast<int>(rows.size()) && x >= 0 && x < static_cast<int>(rows.front().size()))
        rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = colour;
}

void frame(Rows& rows, std::uint32_t colour)
{
    const int w = static_cast<int>(rows.front().size()), h = static_cast<int>(rows.size());
    for (int x = 0; x < w; ++x) {
        put(rows, x, 0, colour);
        put(rows, x, h - 1, colour);
    }
    for (int y = 0; y < h; ++y) {
        put(rows, 0, y, colour);
        put(rows, w - 1, y, colour);
    }
}

// A strip button: a grey face with a plus (add) or a cross (delete).
Rows stripButton(bool add)
{
    Rows rows = filled(54, 20, 0xE4E4E4);
    frame(rows, 0x8A8A8A);
    for (int d = -4; d <= 4; ++d) {
        if (add) {
            put(rows, 27 + d, 10, 0x3A3A3A);
            put(rows, 27, 10 + d, 0x3A3A3A);
        } else {
            put(rows, 27 + d, 10 + d, 0x3A3A3A);
            put(rows, 27 + d, 10 - d, 0x3A3A3A);
        }
    }
    return rows;
}

// A scroll arrow, 8 x 15, pointing left or right.
Rows scrollArrow(bool left)
{
    Rows rows = filled(8, 15, 0xF5F5F5);
    for (int i = 0; i < 5; ++i)
        for (int y = 7 - i; y <= 7 + i; ++y)
            put(rows, left ? 1 + i : 6 - i, y, 0x737373);
    return rows;
}

// The mark between cells: an arrow, grey without a transition, blue with one.
Rows transitionMark(bool yes)
{
    Rows rows = filled(17, 15, 0xF5F5F5);
    const std::uint32_t ink = yes ? 0x139CA6 : 0xC5C5C5;
    for (int x = 2; x <= 10; ++x)
        for (int y = 6; y <= 8; ++y)
            put(rows, x, y, ink);
    for (int i = 0; i < 5; ++i)
        for (int y = 7 - (4 - i); y <= 7 + (4 - i); ++y)
            put(rows, 11 + i, y, ink);
    return rows;
}

// The empty cell: a pale face with a dashed frame.
Rows noImage()
{
    Rows rows = filled(86, 70, 0xEDEDED);
    for (int x = 0; x < 86; x += 2) {
        put(rows, x, 0, 0xBDBDBD);
        put(rows, x, 69, 0xBDBDBD);
    }
    for (int y = 0; y < 70; y += 2) {
        put(rows, 0, y, 0xBDBDBD);
        put(rows, 85, y, 0xBDBDBD);
    }
    return rows;
}

constexpr int kPlaceholderWidth = 335;
constexpr int kPlaceholderHeight = 181;

// A pale panel with a dashed frame, a photo outline (a sun over two hills)
// and a round plus button at its lower right.
std::vector<std::vector<std::uint32_t>> drawPlaceholder()
{
    const int w = kPlaceholderWidth, h = kPlaceholderHeight;
    std::vector<std::vector<std::uint32_t>> rows(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        auto& row = rows[static_cast<std::size_t>(y)];
        row.resize(static_cast<std::size_t>(w));
        for (int x = 0; x < w; ++x) {
            std::uint32_t c = mix(0xF4F6F9, 0xDCE3EC, y, h - 1);
            const bool frame = (x == 8 || x == w - 9 || y == 8 || y == h - 9) && x >= 8 && x <= w - 9 && y >= 8
                && y <= h - 9 && (x + y) % 8 < 5;
            if (frame)
                c = 0x8A9BB0;
            // The photo: a 120 x 80 box centred a little above the middle.
            const int px = x - (w - 120) / 2, py = y - 40;
            if (px >= 0 && px < 120 && py >= 0 && py < 80) {
                const bool edge = px < 3 || px >= 117 || py < 3 || py >= 77;
                const int sx = px - 86, sy = py - 22;
                const bool sun = sx * sx + sy * sy <= 81;
                const bool hill = py > 60 - (px < 60 ? px / 2 : (120 - px) / 3) + 12;
                c = edge ? 0x5E7391 : sun ? 0xF2C14E : hill ? 0x7FA36B : 0xFFFFFF;
            }
            // The plus button.
            const int bx = x - (w / 2 + 56), by = y - 118;
            if (bx * bx + by * by <= 196)
                c = (std::abs(bx) <= 1 && std::abs(by) <= 8) || (std::abs(by) <= 1 && std::abs(bx) <= 8) ? 0xFFFFFF
                                                                                                      : 0x3C7DD9;
            row[static_cast<std::size_t>(x)] = c;
        }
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

// The slide property dialog's change button: a grey face with three dots.
Rows changeButton()
{
    Rows rows = filled(29, 16, 0xEFEFEF);
    frame(rows, 0x8A8A8A);
    for (int dot = 0; dot < 3; ++dot)
        for (int y = 7; y <= 8; ++y)
            for (int x = 9 + 5 * dot; x <= 10 + 5 * dot; ++x)
                put(rows, x, y, 0x3A3A3A);
    return rows;
}

// A dialog title: a blue band fading to the panel's white, with a bar mark
// and the title in white.
Rows dialogTitle(const CaptionPainter& painter, std::u16string_view text, int width)
{
    Rows rows = filled(width, 26, 0xFFFFFF);
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < width; ++x)
            put(rows, x, y, mix(0x3C6EA8, 0xFFFFFF, x, width - 1));
    for (int y = 6; y < 20; ++y)
        for (int x = 6; x < 10; ++x)
            put(rows, x, y, 0xFFFFFF);
    painter.draw(rows, { 12, 2, 160, 22 }, text, { 0xFFFFFF, 15, true });
    return rows;
}

struct Label {
    int width;
    std::u16string_view text;
};

// Labels side by side on white, each its caption in a cell as wide as the
// dialog cuts it.
Rows labelStrip(const CaptionPainter& painter, const std::vector<Label>& labels)
{
    int total = 0;
    for (const Label& label : labels)
        total += label.width;
    Rows rows = filled(total, 13, 0xFFFFFF);
    int left = 0;
    for (const Label& label : labels) {
        painter.draw(rows, { left, 0, label.width, 13 }, label.text, { 0x4A4A4A, 12 });
        left += label.width;
    }
    return rows;
}

// The music panel's add button: two 54 x 20 faces (normal, pushed), each a
// blue face with a white note and its caption.
Rows addMusicButton(const CaptionPainter& painter)
{
    Rows rows = filled(108, 20, 0xFFFFFF);
    for (int face = 0; face < 2; ++face) {
        const int left = 54 * face;
        const std::uint32_t colour = face == 0 ? 0x3C6EA8 : 0x2A4E7A;
        for (int y = 1; y < 19; ++y)
            for (int x = left + 1; x < left + 53; ++x)
                put(rows, x, y, colour);
        for (int y = 4; y < 14; ++y)
            put(rows, left + 9, y, 0xFFFFFF);
        for (int y = 12; y < 16; ++y)
            for (int x = left + 5; x < left + 9; ++x)
                put(rows, x, y, 0xFFFFFF);
        painter.draw(rows, { left + 11, 1, 42, 18 }, u"음악 추가", { 0xFFFFFF, 12 });
    }
    return rows;
}

// The music dialog's remove button, 33 x 16: a grey face with its caption.
Rows removeMusicButton(const CaptionPainter& painter)
{
    Rows rows = filled(33, 16, 0xEFEFEF);
    frame(rows, 0x8A8A8A);
    painter.draw(rows, { 1, 1, 31, 14 }, u"삭제", { 0x3A3A3A, 12, false, true });
    return rows;
}

// The music dialog's play-time band, 372 x 103: a pale panel with a rule,
// and the caption before the total time that the dialog writes at (110, 20).
Rows playTimeBand(const CaptionPainter& painter)
{
    Rows rows = filled(372, 103, 0xF4F7FB);
    for (int x = 0; x < 352; ++x)
        put(rows, x, 90, 0xB0C0D8);
    painter.draw(rows, { 8, 17, 96, 18 }, u"재생 시간", { 0x4A4A4A, 12 });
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

namespace {

bool writeAll(const std::string& folder, const CaptionPainter& painter)
{
    const bool written = writeBitmap(folder, "B_OK_BTN", drawButton(painter, kOkLook, u"확인"))
        && writeBitmap(folder, "B_CANCEL_BTN", drawButton(painter, kCancelLook, u"취소"))
        && writeBitmap(folder, "B_ADD_PICTURE", stripButton(true))
        && writeBitmap(folder, "B_SLIDE_DEL", stripButton(false))
        && writeBitmap(folder, "B_SCROLL_LEFT", scrollArrow(true))
        && writeBitmap(folder, "B_SCROLL_RIGHT", scrollArrow(false))
        && writeBitmap(folder, "B_NO_TRANS_EFFECT", transitionMark(false))
        && writeBitmap(folder, "B_YES_TRANS_EFFECT", transitionMark(true))
        && writeBitmap(folder, "B_NO_IMAGE", noImage())
        && writeBitmap(folder, "328", drawPlaceholder())
        && writeBitmap(folder, "VUZO_LOGO", drawLogo())
        && writeBitmap(folder, "B_CHANGE_BTN", changeButton())
        && writeBitmap(folder, "B_SLIDE_TITLE", dialogTitle(painter, u"슬라이드 속성", 320))
        && writeBitmap(folder, "B_SLIDE_ITEM",
            labelStrip(painter,
                { { 52, u"재생 시간" }, { 52, u"배경 그림" }, { 52, u"이미지 효과" }, { 52, u"전환 효과" },
                    { 76, u"전환 시간" } }))
        && writeBitmap(folder, "B_ADD_MUSIC", addMusicButton(painter))
        && writeBitmap(folder, "B_REMOVE_BGM_BTN", removeMusicButton(painter))
        && writeBitmap(folder, "B_BGMUSIC_TITLE", dialogTitle(painter, u"배경음악 설정", 352))
        && writeBitmap(folder, "B_BGMUSIC_ITEM", labelStrip(painter, { { 65, u"선택한 음악" }, { 65, u"맞춤 방식" } }))
        && writeBitmap(folder, "B_BGMUSIC_PLAYTIME", playTimeBand(painter));
    bool panelsWritten = true;
    for (const DrawnBitmap& bitmap : drawToolPanelBitmaps(painter))
        panelsWritten = writeBitmap(folder, bitmap.name.c_str(), bitmap.rows) && panelsWritten;
    for (const auto& [name, rows] : drawClipArtBitmaps(painter))
        panelsWritten = writeBitmap(folder, name.c_str(), rows) && panelsWritten;
    for (const DrawnBitmap& bitmap : drawTextPanelBitmaps(painter))
        panelsWritten = writeBitmap(folder, bitmap.name.c_str(), bitmap.rows) && panelsWritten;
    for (const auto& [name, rows] : drawEffectDialogBitmaps(painter))
        panelsWritten = writeBitmap(folder, name.c_str(), rows) && panelsWritten;
    return written && panelsWritten;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bitmap-generator FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    try {
        const CaptionPainter painter;
        if (!writeAll(folder, painter)) {
            std::fprintf(stderr, "bitmap-generator: cannot write into %s\n", folder.c_str());
            return 1;
        }
    } catch (const CaptionError& e) {
        std::fprintf(stderr, "bitmap-generator: %s\n", e.what());
        return 1;
    }
    return 0;
}
