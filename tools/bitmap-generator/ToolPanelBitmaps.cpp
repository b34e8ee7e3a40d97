#include "tools/bitmap-generator/ToolPanelBitmaps.h"

#include <cstdlib>
#include <functional>
#include <string_view>

namespace {

using Rows = std::vector<std::vector<std::uint32_t>>;
// Whether a pixel of an icon, at (x, y) from the icon's centre, is ink.
using Icon = std::function<bool(int x, int y)>;

Rows filled(int width, int height, std::uint32_t colour)
{
    return Rows(static_cast<std::size_t>(height), std::vector<std::uint32_t>(static_cast<std::size_t>(width), colour));
}

void put(Rows& rows, int x, int y, std::uint32_t colour)
{
    if (y >= 0 && y < static_cast<int>(rows.size()) && x >= 0 && x < static_cast<int>(rows.front().size()))
        rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = colour;
}

// One frame of a strip: a face with a one-pixel rim and an icon whose
// centre lies offset pixels right of the frame's middle.
void drawFrame(Rows& rows, int left, int width, std::uint32_t face, std::uint32_t rim, const Icon& icon, int offset,
    std::uint32_t ink)
{
    const int height = static_cast<int>(rows.size());
    const int cx = width / 2 + offset;
    const int cy = height / 2;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            std::uint32_t c = edge ? rim : face;
            if (!edge && icon(x - cx, y - cy))
                c = ink;
            put(rows, left + x, y, c);
        }
}

// A strip of two frames: normal, then pressed or chosen; a caption, when
// there is one, stands in the face right of the icon from captionLeft on.
Rows twoFrames(int width, int height, const Icon& icon, int iconX, const CaptionPainter* painter = nullptr,
    std::u16string_view caption = {}, int captionLeft = 0)
{
    Rows rows = filled(2 * width, height, 0xFFFFFF);
    drawFrame(rows, 0, width, 0xF2F2F2, 0xB4B4B4, icon, iconX, 0x5A5A5A);
    drawFrame(rows, width, width, 0xFFFFFF, 0x139CA6, icon, iconX, 0x139CA6);
    if (painter && !caption.empty())
        for (const auto& [left, ink] : { std::pair { 0, 0x5A5A5Au }, std::pair { width, 0x139CA6u } })
            painter->draw(rows, { left + captionLeft, 2, width - captionLeft - 2, height - 4 }, caption,
                { ink, height / 2 + 1, false, true });
    return rows;
}

bool within(int v, int low, int high) { return v >= low && v <= high; }

// Tool icons, 14 x 14.
bool photoIcon(int x, int y)
{
    const bool box = (std::abs(x) == 6 && within(y, -5, 5)) || (std::abs(y) == 5 && within(x, -6, 6));
    const bool hill = y > 0 && y < 5 && std::abs(x + 1) <= 4 - y + 1;
    return box || hill || (x - 3) * (x - 3) + (y + 2) * (y + 2) <= 2;
}
bool effectIcon(int x, int y) { return std::abs(x) + std::abs(y) <= 2 || x == 0 || y == 0 ? std::abs(x) + std::abs(y) <= 6 : std::abs(x) == std::abs(y) && std::abs(x) <= 3; }
bool textIcon(int x, int y) { return (y == -5 && within(x, -5, 5)) || (within(x, -1, 0) && within(y, -5, 5)); }
bool musicIcon(int x, int y)
{
    const bool stem = x == 2 && within(y, -6, 3);
    const bool flag = within(x, 2, 5) && y == -6 + (x - 2);
    const bool head = (x + 0) * (x + 0) + (y - 4) * (y - 4) <= 5;
    return stem || flag || head;
}

// Photo panel icons, 12 x 12.
bool plusIcon(int x, int y) { return (std::abs(y) <= 0 && std::abs(x) <= 4) || (std::abs(x) <= 0 && std::abs(y) <= 4); }
bool minusIcon(int x, int y) { return y == 0 && std::abs(x) <= 4; }
bool fitIcon(int x, int y) { return (std::abs(x) == 5 && std::abs(y) <= 5) || (std::abs(y) == 5 && std::abs(x) <= 5) || (std::abs(x) == std::abs(y) && std::abs(x) <= 3); }
bool cropIcon(int x, int y) { return (x == -3 && within(y, -5, 3)) || (y == 3 && within(x, -5, 3)) || (x == 3 && within(y, -3, 5)) || (y == -3 && within(x, -3, 5)); }
bool turnIcon(int x, int y, bool right)
{
    const int r2 = x * x + y * y;
    const bool arc = r2 >= 12 && r2 <= 22 && y <= 1;
    const int tipX = right ? 4 : -4;
    const bool head = within(y, 0, 3) && std::abs(x - tipX) <= 3 - y;
    return arc || head;
}
bool historyIcon(int x, int y, bool redo)
{
    const int sx = redo ? -x : x;
    const bool shaft = y == 0 && within(sx, -3, 4);
    const bool head = within(sx, -5, -2) && std::abs(y) <= sx + 5;
    return shaft || head;
}

// The dialog's title, 320 x 26: a teal bar and the title over a light rule.
Rows textBoxTitle(const CaptionPainter& painter)
{
    Rows rows = filled(320, 26, 0xFFFFFF);
    for (int y = 4; y < 22; ++y)
        for (int x = 0; x < 6; ++x)
            put(rows, x, y, 0x139CA6);
    for (int x = 10; x < 180; ++x) {
        put(rows, x, 20, 0x9ED3D7);
        put(rows, x, 21, 0x9ED3D7);
    }
    painter.draw(rows, { 10, 1, 170, 19 }, u"글상자 속성", { 0x3A3A3A, 15, true });
    return rows;
}

// The captions' strip, 576 x 13: each piece its caption, the three
// section headings with a square before them.
Rows textBoxItems(const CaptionPainter& painter)
{
    struct Piece {
        int left;
        int width;
        bool section;
        std::u16string_view text;
    };
    const Piece pieces[] = { { 0, 53, true, u"시작시간" }, { 53, 85, true, u"애니메이션 속성" },
        { 138, 49, false, u"애니메이션" }, { 187, 40, false, u"색상효과" }, { 227, 40, false, u"지속시간" },
        { 267, 40, false, u"반복횟수" }, { 307, 40, false, u"반복간격" }, { 347, 72, false, u"애니메이션 단위" },
        { 419, 72, false, u"애니메이션 변화" }, { 491, 54, true, u"기타 속성" }, { 545, 31, false, u"투명도" } };
    Rows rows = filled(576, 13, 0xEEF7F6);
    for (const Piece& piece : pieces) {
        int left = piece.left;
        if (piece.section) {
            for (int y = 4; y < 9; ++y)
                for (int d = 0; d < 5; ++d)
                    put(rows, left + 1 + d, y, 0xE2754A);
            left += 6;
        }
        painter.draw(rows, { left, 0, piece.left + piece.width - left, 13 }, piece.text, { 0x3A3A3A, 12 });
    }
    return rows;
}

} // namespace

std::vector<DrawnBitmap> drawToolPanelBitmaps(const CaptionPainter& painter)
{
    std::vector<DrawnBitmap> out;
    // The tools: the icon left of the middle, the tool's name beside it.
    out.push_back({ "B_PHOTO", twoFrames(60, 26, photoIcon, -18, &painter, u"사진", 21) });
    out.push_back({ "B_IMG_EFFECT", twoFrames(60, 26, effectIcon, -18, &painter, u"효과", 21) });
    out.push_back({ "B_TEXT", twoFrames(60, 26, textIcon, -18, &painter, u"글자", 21) });
    out.push_back({ "B_MUSIC", twoFrames(60, 26, musicIcon, -18, &painter, u"음악", 21) });
    // The photo panel's commands: a small icon at the left, the name beside it.
    const auto command = [&painter](const Icon& icon, std::u16string_view name) {
        return twoFrames(49, 20, icon, -15, &painter, name, 17);
    };
    out.push_back({ "B_ZOOM_IN", command(plusIcon, u"확대") });
    out.push_back({ "B_ZOOM_OUT", command(minusIcon, u"축소") });
    out.push_back({ "B_ZOOM_MAX", command(fitIcon, u"맞춤") });
    out.push_back({ "B_IMG_CUT", command(cropIcon, u"자르기") });
    out.push_back({ "B_ROTATE_RIGHT", command([](int x, int y) { return turnIcon(x, y, true); }, u"오른쪽") });
    out.push_back({ "B_ROTATE_LEFT", command([](int x, int y) { return turnIcon(x, y, false); }, u"왼쪽") });
    out.push_back({ "B_UNDO", command([](int x, int y) { return historyIcon(x, y, false); }, u"취소") });
    out.push_back({ "B_REDO", command([](int x, int y) { return historyIcon(x, y, true); }, u"다시") });
    out.push_back({ "B_TEXTBOX_TITLE", textBoxTitle(painter) });
    out.push_back({ "B_TEXTBOX_ITEM", textBoxItems(painter) });
    // The text-box dialog's way to the effect dialog: an ellipsis.
    return out;
}
