#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/FramebufferWindow.h"
#include "platform/gdi/Gdi.h"
#include "tests/support/TempDir.h"
#include "tests/tools/ToolRun.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// A drawn bitmap as the dialogs load it from the table, pixel by pixel.
class LoadedBitmap {
public:
    explicit LoadedBitmap(const char* name)
    {
        HBITMAP bitmap = LoadBitmapA(nullptr, name);
        BITMAP info {};
        if (!bitmap || !GetObjectA(bitmap, sizeof info, &info))
            return;
        width = info.bmWidth;
        height = info.bmHeight;
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                m_pixels.push_back(GetPixel(dc, x, y));
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    COLORREF at(int x, int y) const { return m_pixels[static_cast<std::size_t>(y * width + x)]; }

    int width = 0;
    int height = 0;

private:
    std::vector<COLORREF> m_pixels;
};

COLORREF colourOf(std::uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// A caption's cell as its dialog or button cuts it, on a face of one colour
// or, for faces that fade, on the face as a column or a row outside the
// cell shows it.
struct Cell {
    int left;
    int top;
    int width;
    int height;
    std::uint32_t face;
    int faceColumn = -1; // the face at (faceColumn, y)
    int faceRow = -1; // the face at (x, faceRow)
};

struct Captions {
    const char* bitmap;
    int width;
    int height;
    std::vector<Cell> cells;
};

constexpr std::uint32_t kWhite = 0xFFFFFF, kBand = 0xEEF7F6;

Cell label(int left, int width, std::uint32_t face) { return { left, 0, width, 13, face }; }

const std::vector<Captions>& captionTable()
{
    static const std::vector<Captions> table {
        { "B_SLIDE_ITEM", 284, 13,
            { label(0, 52, kWhite), label(52, 52, kWhite), label(104, 52, kWhite), label(156, 52, kWhite),
                label(208, 76, kWhite) } },
        { "B_BGMUSIC_ITEM", 130, 13, { label(0, 65, kWhite), label(65, 65, kWhite) } },
        { "B_CLIPART_ITEM", 433, 13,
            { label(0, 44, kBand), label(44, 53, kBand), label(97, 84, kBand), label(181, 49, kBand),
                label(230, 39, kBand), label(269, 39, kBand), label(308, 39, kBand), label(347, 55, kBand),
                label(402, 31, kBand) } },
        { "B_TEXTBOX_ITEM", 576, 13,
            { label(0, 53, kBand), label(53, 85, kBand), label(138, 49, kBand), label(187, 40, kBand),
                label(227, 40, kBand), label(267, 40, kBand), label(307, 40, kBand), label(347, 72, kBand),
                label(419, 72, kBand), label(491, 54, kBand), label(545, 31, kBand) } },
        { "B_EFFECT_ITEM", 117, 13, { label(0, 58, kBand), label(58, 59, kBand) } },
        { "B_TEXTBOX_TITLE", 320, 26, { { 10, 1, 170, 19, kWhite } } },
        { "B_CLIPART_TITLE", 320, 26, { { 10, 3, 170, 20, kWhite } } },
        { "B_ANIMATER_TITLE", 150, 20, { { 10, 0, 140, 20, kWhite } } },
        { "B_SHADER_TITLE", 150, 20, { { 10, 0, 140, 20, kWhite } } },
        { "B_IMG_EFFECT_TITLE", 150, 20, { { 10, 0, 140, 20, kWhite } } },
        { "B_TRANS_EFFECT_TITLE", 150, 20, { { 10, 0, 140, 20, kWhite } } },
        { "B_BGMUSIC_PLAYTIME", 372, 103, { { 8, 17, 96, 18, 0xF4F7FB } } },
        { "B_APPLY_ALL", 260, 21, { { 1, 1, 128, 19, 0xF3F3F3 }, { 131, 1, 128, 19, 0xC8C8C8 } } },
        { "B_REMOVE_EFF", 260, 21, { { 1, 1, 128, 19, 0xF3F3F3 }, { 131, 1, 128, 19, 0xC8C8C8 } } },
        { "B_REMOVE_EFFECT_BTN", 116, 16, { { 18, 1, 39, 14, 0xF3F3F3 }, { 76, 1, 39, 14, 0xC8C8C8 } } },
        { "B_REMOVE_BGM_BTN", 33, 16, { { 1, 1, 31, 14, 0xEFEFEF } } },
        { "B_ADD_TEXT", 204, 24, { { 22, 1, 76, 22, 0xF2F2F2 }, { 124, 1, 76, 22, 0xDDF0F2 } } },
        { "B_OTHER_COLOR", 120, 17, { { 22, 1, 37, 15, 0xF2F2F2 }, { 82, 1, 37, 15, 0xDDF0F2 } } },
        { "B_ADD_MUSIC", 108, 20, { { 11, 1, 42, 18, 0x3C6EA8 }, { 65, 1, 42, 18, 0x2A4E7A } } },
        { "B_SLIDE_TITLE", 320, 26, { { 12, 2, 160, 22, 0, -1, 0 } } },
        { "B_BGMUSIC_TITLE", 352, 26, { { 12, 2, 160, 22, 0, -1, 0 } } },
        { "B_OK_BTN", 37, 20, { { 2, 2, 33, 16, 0, 1 } } },
        { "B_CANCEL_BTN", 37, 20, { { 2, 2, 33, 16, 0, 1 } } },
    };
    return table;
}

} // namespace

// Every caption lies inside its cell: ink within it, in the shades of
// anti-aliased text rather than a mark of one colour, and a blank edge all
// round, so that a caption too long for its cell shows as ink on the edge
// it crosses into the next.
TEST(BitmapGenerator, EveryCaptionKeepsInsideItsCell)
{
    for (const Captions& captions : captionTable()) {
        SCOPED_TRACE(captions.bitmap);
        const LoadedBitmap bitmap(captions.bitmap);
        ASSERT_EQ(bitmap.width, captions.width);
        ASSERT_EQ(bitmap.height, captions.height);
        for (const Cell& cell : captions.cells) {
            SCOPED_TRACE(cell.left);
            auto faceAt = [&](int x, int y) {
                return cell.faceColumn >= 0 ? bitmap.at(cell.faceColumn, y)
                    : cell.faceRow >= 0     ? bitmap.at(x, cell.faceRow)
                                            : colourOf(cell.face);
            };
            const int right = cell.left + cell.width - 1, bottom = cell.top + cell.height - 1;
            std::set<COLORREF> shades;
            int inkOnEdge = 0;
            for (int y = cell.top; y <= bottom; ++y)
                for (int x = cell.left; x <= right; ++x) {
                    const COLORREF pixel = bitmap.at(x, y);
                    const bool ink = pixel != faceAt(x, y);
                    const bool edge = x == cell.left || x == right || y == cell.top || y == bottom;
                    if (ink && edge)
                        ++inkOnEdge;
                    if (ink && !edge)
                        shades.insert(pixel);
                }
            EXPECT_EQ(inkOnEdge, 0);
            EXPECT_GE(shades.size(), 3u) << "no anti-aliased caption";
        }
    }
}

// Without a Korean face the generator stops, naming the package to install,
// rather than drawing captions in a font without Hangul.
TEST(BitmapGenerator, RefusesToDrawWithoutAKoreanFont)
{
    TempDir dir;
    writeBytes(dir.file("fonts.conf"), std::string("<?xml version=\"1.0\"?><fontconfig></fontconfig>"));
    const std::string out = dir.file("drawn");
    ASSERT_EQ(run("mkdir " + quoted(out)), 0);
    const std::string command = "FONTCONFIG_FILE=" + quoted(dir.file("fonts.conf")) + " "
        + quoted(BITMAP_GENERATOR_PATH) + " " + quoted(out) + " 2> " + quoted(dir.file("err"));
    EXPECT_EQ(run(command), 1);
    const std::string message = fileText(dir.file("err"));
    EXPECT_NE(message.find("fonts-nanum"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
    EXPECT_TRUE(fileText(out + "/B_OK_BTN.bmp").empty());
    // With the installed fonts it draws them all.
    EXPECT_EQ(run(quoted(BITMAP_GENERATOR_PATH) + " " + quoted(out)), 0);
    EXPECT_FALSE(fileText(out + "/B_SLIDE_ITEM.bmp").empty());
}
