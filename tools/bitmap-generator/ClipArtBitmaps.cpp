#include "tools/bitmap-generator/ClipArtBitmaps.h"

#include <array>

namespace {

constexpr std::uint32_t kInk = 0x3A3A3A;
constexpr std::uint32_t kBand = 0xEEF7F6; // RGB(238,247,246), the dialog's panel bands

// The title: a dark bar with a lighter stripe, 150 x 20.
BitmapRows title()
{
    BitmapRows rows = filledRows(150, 20, 0xFFFFFF);
    box(rows, 0, 2, 6, 18, 0xE2754A);
    for (int k = 0; k < 8; ++k)
        box(rows, 12 + 14 * k, 6, 22 + 14 * k, 14, kInk);
    return rows;
}

// The label strip, 433 x 13: each label's width is a run of word marks on
// the band, so every label the dialog cuts shows whole.
BitmapRows labels()
{
    constexpr std::array<std::pair<int, int>, 9> kLabels { { { 0, 44 }, { 44, 53 }, { 97, 84 }, { 181, 49 }, { 230, 39 },
        { 269, 39 }, { 308, 39 }, { 347, 55 }, { 402, 31 } } };
    BitmapRows rows = filledRows(433, 13, kBand);
    for (const auto& [left, width] : kLabels)
        for (int x = left + 2; x + 5 <= left + width - 2; x += 7)
            box(rows, x, 3, x + 5, 10, kInk);
    return rows;
}

// A button strip of images width x height: normal, then pushed (darker).
BitmapRows buttons(int width, int height, int images, std::uint32_t face)
{
    BitmapRows rows = filledRows(width * images, height, face);
    for (int i = 0; i < images; ++i) {
        const int left = i * width;
        box(rows, left, 0, left + width, 1, 0x8A8A8A);
        box(rows, left, height - 1, left + width, height, 0x8A8A8A);
        box(rows, left, 0, left + 1, height, 0x8A8A8A);
        box(rows, left + width - 1, 0, left + width, height, 0x8A8A8A);
        if (i == 1)
            box(rows, left + 1, 1, left + width - 1, height - 1, 0xC8C8C8);
        box(rows, left + width / 4, height / 2 - 2, left + width * 3 / 4, height / 2 + 2, kInk);
    }
    return rows;
}

// The state icon: a check mark in 12 x 12.
BitmapRows effectIcon()
{
    BitmapRows rows = filledRows(12, 12, 0xFFFFFF);
    for (int k = 0; k < 3; ++k)
        box(rows, 2 + k, 6 + k, 3 + k, 8 + k, 0x2E8B57);
    for (int k = 0; k < 6; ++k)
        box(rows, 5 + k, 7 - k, 6 + k, 9 - k, 0x2E8B57);
    return rows;
}

} // namespace

BitmapRows filledRows(int width, int height, std::uint32_t colour)
{
    return BitmapRows(static_cast<std::size_t>(height), std::vector<std::uint32_t>(static_cast<std::size_t>(width), colour));
}

void box(BitmapRows& rows, int left, int top, int right, int bottom, std::uint32_t colour)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = colour;
}

std::vector<std::pair<std::string, BitmapRows>> drawClipArtBitmaps()
{
    return {
        { "B_CLIPART_TITLE", title() },
        { "B_CLIPART_ITEM", labels() },
        { "B_APPLY_ALL", buttons(130, 21, 2, 0xF3F3F3) },
        { "B_REMOVE_EFF", buttons(130, 21, 2, 0xF3F3F3) },
        { "B_EFFECT_ICON", effectIcon() },
    };
}
