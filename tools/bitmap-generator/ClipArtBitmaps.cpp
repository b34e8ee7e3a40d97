/*
 * Paints a set of named dialog bitmaps into rows of pixels. Each helper fills a background with
 * filledRows, adds shapes with box and, where there is text, has the painter draw captions on top,
 * so the order of calls decides what stays visible. drawClipArtBitmaps gathers the results under
 * their names. A CaptionError from the painter passes straight through, and then no list is
 * returned.
 */
#include "tools/bitmap-generator/ClipArtBitmaps.h"

#include <array>
#include <string_view>

namespace {

constexpr std::uint32_t kInk = 0x3A3A3A;
constexpr std::uint32_t kBand = 0xEEF7F6; // RGB(238,247,246), the dialog's panel bands

// The title, 320 x 26: a coloured bar and the title.
BitmapRows title(const CaptionPainter& painter)
{
    BitmapRows rows = filledRows(320, 26, 0xFFFFFF);
    box(rows, 0, 4, 6, 22, 0xE2754A);
    painter.draw(rows, { 10, 3, 170, 20 }, u"아이템 속성", { kInk, 15, true });
    return rows;
}

struct Label {
    int left;
    int width;
    std::u16string_view text;
};

// The label strip, 433 x 13: each label's caption on the band, inside the
// cell the dialog cuts.
BitmapRows labels(const CaptionPainter& painter)
{
    // The cells abut: each left is the previous left plus width, and the last, 402 + 31, ends at
    // the strip's 433. Changing one width means moving those after it.
    constexpr std::array<Label, 9> kLabels { { { 0, 44, u"아이템" }, { 44, 53, u"시작시간" },
        { 97, 84, u"애니메이션 속성" }, { 181, 49, u"애니메이션" }, { 230, 39, u"지속시간" }, { 269, 39, u"반복횟수" },
        { 308, 39, u"반복간격" }, { 347, 55, u"기타 속성" }, { 402, 31, u"투명도" } } };
    BitmapRows rows = filledRows(433, 13, kBand);
    for (const Label& label : kLabels)
        painter.draw(rows, { label.left, 0, label.width, 13 }, label.text, { kInk, 12 });
    return rows;
}

// A button strip of images width x height: normal, then pushed (darker),
// each with its caption.
BitmapRows buttons(const CaptionPainter& painter, std::u16string_view caption, int width, int height, int images,
    std::uint32_t face)
{
    BitmapRows rows = filledRows(width * images, height, face);
    for (int i = 0; i < images; ++i) {
        const int left = i * width;
        box(rows, left, 0, left + width, 1, 0x8A8A8A);
        box(rows, left, height - 1, left + width, height, 0x8A8A8A);
        box(rows, left, 0, left + 1, height, 0x8A8A8A);
        box(rows, left + width - 1, 0, left + width, height, 0x8A8A8A);
        // Repaints the inside only, keeping the border; it must come before the caption, which it
        // would otherwise cover.
        if (i == 1)
            box(rows, left + 1, 1, left + width - 1, height - 1, 0xC8C8C8);
        painter.draw(rows, { left + 1, 1, width - 2, height - 2 }, caption, { kInk, 12, false, true });
    }
    return rows;
}

// The state icon: a check mark in 12 x 12.
BitmapRows effectIcon()
{
    BitmapRows rows = filledRows(12, 12, 0xFFFFFF);
    // The short stroke falls from column 2 to 4, two pixels thick; the long one below rises from
    // column 5, rows 7 and 8, to column 10, rows 2 and 3.
    for (int k = 0; k < 3; ++k)
        box(rows, 2 + k, 6 + k, 3 + k, 8 + k, 0x2E8B57);
    for (int k = 0; k < 6; ++k)
        box(rows, 5 + k, 7 - k, 6 + k, 9 - k, 0x2E8B57);
    return rows;
}

} // namespace

BitmapRows filledRows(int width, int height, std::uint32_t colour)
{
    // Copies of one row give equal lengths, which CaptionPainter::draw counts on when it reads the
    // width from the first row.
    return BitmapRows(static_cast<std::size_t>(height), std::vector<std::uint32_t>(static_cast<std::size_t>(width), colour));
}

void box(BitmapRows& rows, int left, int top, int right, int bottom, std::uint32_t colour)
{
    // Nothing is clipped here, so the caller must keep the box within the rows. An empty or
    // reversed range paints nothing.
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = colour;
}

std::vector<std::pair<std::string, BitmapRows>> drawClipArtBitmaps(const CaptionPainter& painter)
{
    return {
        { "B_CLIPART_TITLE", title(painter) },
        { "B_CLIPART_ITEM", labels(painter) },
        { "B_APPLY_ALL", buttons(painter, u"모든 슬라이드에 적용", 130, 21, 2, 0xF3F3F3) },
        { "B_REMOVE_EFF", buttons(painter, u"효과 제거", 130, 21, 2, 0xF3F3F3) },
        { "B_EFFECT_ICON", effectIcon() },
    };
}
