#include "tools/bitmap-generator/EffectDialogBitmaps.h"

#include <cmath>
#include <string_view>

namespace {

constexpr std::uint32_t kInk = 0x3A3A3A;
constexpr std::uint32_t kBand = 0xEEF7F6; // RGB(238,247,246), the dialog's panel bands

// A title, 150 x 20: its bar in the kind's colour and the kind's title.
BitmapRows title(const CaptionPainter& painter, std::uint32_t bar, std::u16string_view text)
{
    BitmapRows rows = filledRows(150, 20, 0xFFFFFF);
    box(rows, 0, 2, 6, 18, bar);
    painter.draw(rows, { 10, 0, 140, 20 }, text, { kInk, 14, true });
    return rows;
}

// The two labels over the tree and the preview: 58 and 59 pixels, 13 high.
BitmapRows labels(const CaptionPainter& painter)
{
    BitmapRows rows = filledRows(117, 13, kBand);
    painter.draw(rows, { 0, 0, 58, 13 }, u"효과 목록", { kInk, 12 });
    painter.draw(rows, { 58, 0, 59, 13 }, u"미리 보기", { kInk, 12 });
    return rows;
}

// The remove button, 58 x 16: normal, then pushed.
BitmapRows removeButton(const CaptionPainter& painter)
{
    BitmapRows rows = filledRows(116, 16, 0xF3F3F3);
    for (int i = 0; i < 2; ++i) {
        const int left = i * 58;
        box(rows, left, 0, left + 58, 1, 0x8A8A8A);
        box(rows, left, 15, left + 58, 16, 0x8A8A8A);
        box(rows, left, 0, left + 1, 16, 0x8A8A8A);
        box(rows, left + 57, 0, left + 58, 16, 0x8A8A8A);
        if (i == 1)
            box(rows, left + 1, 1, left + 57, 15, 0xC8C8C8);
        // A cross and the caption.
        for (int k = 0; k < 7; ++k) {
            box(rows, left + 8 + k, 4 + k, left + 10 + k, 6 + k, 0xB03A2E);
            box(rows, left + 14 - k, 4 + k, left + 16 - k, 6 + k, 0xB03A2E);
        }
        painter.draw(rows, { left + 18, 1, 39, 14 }, u"제거", { kInk, 12, false, true });
    }
    return rows;
}

std::uint32_t rgb(double r, double g, double b)
{
    const auto channel = [](double v) { return static_cast<std::uint32_t>(std::lround(std::fmin(std::fmax(v, 0.0), 255.0))); };
    return channel(r) << 16 | channel(g) << 8 | channel(b);
}

// The sample photograph, 320 x 240: a sky, a sun, hills and a lake, so that
// every effect has edges, gradients and colours to work on.
BitmapRows samplePhotograph()
{
    constexpr int kWidth = 320, kHeight = 240;
    BitmapRows rows = filledRows(kWidth, kHeight, 0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const double fx = x / double(kWidth), fy = y / double(kHeight);
            const double hill = 0.55 + 0.08 * std::sin(fx * 9.0) + 0.05 * std::sin(fx * 23.0 + 1.0);
            std::uint32_t colour = rgb(90 + 120 * fy, 150 + 80 * fy, 235 - 20 * fy);
            const double sunX = x - 240.0, sunY = y - 60.0;
            if (sunX * sunX + sunY * sunY < 28.0 * 28.0)
                colour = rgb(255, 220 - 0.5 * std::hypot(sunX, sunY), 90);
            if (fy > hill)
                colour = rgb(40 + 60 * fx, 120 + 50 * (1.0 - fy), 50 + 20 * std::sin(fx * 40.0));
            if (fy > 0.8)
                colour = rgb(30 + 20 * std::sin(fx * 60.0 + fy * 30.0), 90 + 30 * fy, 160 + 40 * fx);
            rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = colour;
        }
    return rows;
}

} // namespace

std::vector<std::pair<std::string, BitmapRows>> drawEffectDialogBitmaps(const CaptionPainter& painter)
{
    return {
        { "B_ANIMATER_TITLE", title(painter, 0xE2754A, u"애니메이션 생성/수정") },
        { "B_SHADER_TITLE", title(painter, 0x4A90E2, u"색상효과 생성/수정") },
        { "B_IMG_EFFECT_TITLE", title(painter, 0x5BAA4A, u"영상효과 생성/수정") },
        { "B_TRANS_EFFECT_TITLE", title(painter, 0x9A4AE2, u"전환효과 생성/수정") },
        { "B_EFFECT_ITEM", labels(painter) },
        { "B_REMOVE_EFFECT_BTN", removeButton(painter) },
        { "304", samplePhotograph() },
    };
}
