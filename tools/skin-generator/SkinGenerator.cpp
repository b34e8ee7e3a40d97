// skin-generator: draws the system's own skin, "std.skn" - a dark frame with
// rounded corners, a bar of round buttons (previous, play, pause, stop,
// next, each in four states), a speaker in three states on and off, the
// drag handle, the title's drop-down button and a screen frame whose corners
// a grey mask rounds - and writes it in the skin file format
// (engine/scene/SkinData.h). The build runs it and compiles the file in.

#include "tests/support/GifWriter.h"
#include "tests/support/SkinFileBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// The frame: the screen lies at (7, 29), 335 by 181.
constexpr int kWidth = 349;
constexpr int kHeight = 266;
constexpr int kScreenX = 7;
constexpr int kScreenY = 29;
constexpr int kScreenWidth = 335;
constexpr int kScreenHeight = 181;
// 29 + 181 = 210, which leaves 56 rows for the control bar.
constexpr int kBarY = kScreenY + kScreenHeight;

// Colours, 0xRRGGBB.
constexpr std::uint32_t kKey = 0xFF00FF; // the skin's transparent colour
constexpr std::uint32_t kFrameLight = 0x3B4252;
constexpr std::uint32_t kFrame = 0x2E3440;
constexpr std::uint32_t kFrameDark = 0x262B35;
constexpr std::uint32_t kEdge = 0x4C566A;
constexpr std::uint32_t kGroove = 0x1E222A;
constexpr std::uint32_t kAccent = 0x88C0D0;
constexpr std::uint32_t kIcon = 0xECEFF4;
constexpr std::uint32_t kDimIcon = 0x6B7385;

struct Rect {
    int x, y, width, height;
};

// These rectangles are in whole-frame coordinates. The drawing code crops with them as they stand,
// and layoutXml shifts those in the control bar through inBar.
constexpr Rect kPrev { 12, 234, 24, 24 };
constexpr Rect kPlay { 40, 234, 24, 24 };
constexpr Rect kStop { 68, 234, 24, 24 };
constexpr Rect kNext { 96, 234, 24, 24 };
constexpr Rect kSpeaker { 262, 236, 20, 20 };
constexpr Rect kProgress { 12, 219, 325, 5 };
// Centred on the progress groove: 215 + 13 / 2 and 219 + 5 / 2 both give 221.5. Moving one means
// moving the other.
constexpr Rect kDragbar { 12, 215, 9, 13 };
constexpr Rect kVolume { 286, 243, 51, 6 };
constexpr Rect kCbButton { 322, 6, 17, 17 };
constexpr Rect kSubject { 38, 8, 150, 16 };

// A picture of 0xRRGGBB pixels stored row by row. There is no alpha: transparency is shown by the
// key colour or by a separate mask. at() does not check its coordinates, so callers must stay
// inside width and height.
struct Canvas {
    int width;
    int height;
    std::vector<std::uint32_t> pixels;

    Canvas(int w, int h, std::uint32_t colour)
        : width(w)
        , height(h)
        , pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), colour)
    {
    }
    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

// Blends each 8-bit channel on its own, from the first colour at t = 0 to the second at t = 1.
// Keep t within that range: a channel outside 0 to 255 would spill into its neighbours when
// shifted back.
std::uint32_t mix(std::uint32_t from, std::uint32_t to, double t)
{
    std::uint32_t out = 0;
    for (int shift : { 0, 8, 16 }) {
        const double a = from >> shift & 0xFF;
        const double b = to >> shift & 0xFF;
        out |= static_cast<std::uint32_t>(std::lround(a + (b - a) * t)) << shift;
    }
    return out;
}

// Coverage of a shape over a pixel, sampled 4 by 4 and kept to four levels
// so that every picture fits one GIF colour table.
using Inside = std::function<bool(double x, double y)>;

// Tests 16 points at the centres of a 4 by 4 grid and rounds the share to 0, 1/3, 2/3 or 1. With 8
// hits, 8 / 16 * 3 = 1.5 rounds to 2 and gives 2/3; with 2 hits, 0.375 rounds to 0 and the pixel
// stays untouched.
double coverage(const Inside& inside, int x, int y)
{
    int hits = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
            hits += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4) ? 1 : 0;
    return std::round(hits / 16.0 * 3) / 3;
}

// Blends over what the canvas already holds, so the order of calls matters: a later shape covers
// an earlier one. Shapes use the canvas's own coordinates, with pixel (x, y) spanning x to x + 1.
void paint(Canvas& c, const Inside& inside, std::uint32_t colour)
{
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (const double t = coverage(inside, x, y); t > 0)
                c.at(x, y) = mix(c.at(x, y), colour, t);
}

Inside circle(double cx, double cy, double r)
{
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

Inside box(double x0, double y0, double x1, double y1)
{
    // The right and bottom sides are excluded, so boxes that share a side never both claim a
    // point.
    return [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
}

Inside roundBox(double x0, double y0, double x1, double y1, double r)
{
    return [=](double x, double y) {
        if (x < x0 || x >= x1 || y < y0 || y >= y1)
            return false;
        // dx and dy measure how far the point lies beyond the rectangle left after taking r off
        // each side; both are 0 in the middle, so only the corners can fail the circle test. With
        // r = 7 at the corner of the frame, the point (0.5, 0.5) gives 6.5 and 6.5, and 84.5 > 49
        // puts it outside.
        const double dx = std::max({ x0 + r - x, 0.0, x - (x1 - r) });
        const double dy = std::max({ y0 + r - y, 0.0, y - (y1 - r) });
        return dx * dx + dy * dy <= r * r;
    };
}

Inside polygon(std::vector<std::pair<double, double>> points)
{
    // Counts the edges that a ray to the right of the point crosses; an odd count means inside. j
    // trails i by one and starts at the last point, which closes the outline without repeating the
    // first point.
    return [points = std::move(points)](double x, double y) {
        bool in = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const auto [xi, yi] = points[i];
            const auto [xj, yj] = points[j];
            // The first test passes only when the edge's ends lie on different sides of y, so yj -
            // yi is not 0 in the division.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
                in = !in;
        }
        return in;
    };
}

Inside either(Inside a, Inside b)
{
    return [=](double x, double y) { return a(x, y) || b(x, y); };
}

// A thick line from (x0, y0) to (x1, y1).
Inside stroke(double x0, double y0, double x1, double y1, double half)
{
    return [=](double x, double y) {
        const double dx = x1 - x0;
        const double dy = y1 - y0;
        // Finds the nearest point of the segment as a fraction of its length. The clamp stops it
        // at the ends, which makes them round. The two end points must differ, or this divides 0
        // by 0.
        const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        const double px = x0 + t * dx - x;
        const double py = y0 + t * dy - y;
        return px * px + py * py <= half * half;
    };
}

// Copies a rectangle out of a larger picture, so that what is drawn on the copy already has the
// right background. The rectangle must lie wholly inside the source.
Canvas crop(const Canvas& from, Rect r)
{
    Canvas out(r.width, r.height, 0);
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            out.at(x, y) = from.at(r.x + x, r.y + y);
    return out;
}

// The whole frame: the top bar and the control bar with their gradients,
// the sides, the outer corners cut away in the key colour, the grooves.
Canvas drawFrame()
{
    Canvas c(kWidth, kHeight, kFrame);
    // The gradient moves in steps of four rows, each adding at most one colour to the GIF table:
    // rows 0 to 3 use t = 0, and row 28 uses 28 / 29.
    for (int y = 0; y < kScreenY; ++y)
        for (int x = 0; x < kWidth; ++x)
            c.at(x, y) = mix(kFrameLight, kFrame, std::floor(y / 4.0) * 4 / kScreenY);
    // The bar's 56 rows make eight steps of seven. The last has t = 49 / 56, so the bar ends a
    // little short of kFrameDark.
    for (int y = kBarY; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            c.at(x, y) = mix(kFrame, kFrameDark, std::floor((y - kBarY) / 7.0) * 7 / (kHeight - kBarY));
    paint(c, box(0, 0, kWidth, 1), kEdge);
    paint(c, box(kScreenX, kBarY, kScreenX + kScreenWidth, kBarY + 1), kEdge);
    paint(c, roundBox(kProgress.x, kProgress.y, kProgress.x + kProgress.width, kProgress.y + kProgress.height, 2),
        kGroove);
    paint(c, roundBox(kVolume.x, kVolume.y, kVolume.x + kVolume.width, kVolume.y + kVolume.height, 2), kGroove);
    // Hard edges: a blend into the key colour would show as a fringe.
    const Inside outline = roundBox(0, 0, kWidth, kHeight, 7);
    // Comes after the other painting so that the key colour also replaces the edge line and the
    // gradients in the corners. One test at the pixel's centre decides each pixel, with no
    // blending.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (!outline(x + 0.5, y + 0.5))
                c.at(x, y) = kKey;
    return c;
}

// A round button in one of four states (normal, hover, pressed, disabled)
// over the bar it stands on.
Canvas drawButton(const Canvas& frame, Rect r, int state, const Inside& icon)
{
    // Both tables are indexed by state, in the order normal, hover, pressed, disabled.
    static constexpr std::uint32_t kFace[] = { kFrameLight, kEdge, kAccent, kFrame };
    static constexpr std::uint32_t kGlyph[] = { kIcon, 0xFFFFFF, kFrameDark, kDimIcon };
    Canvas c = crop(frame, r);
    // Taken from the width alone, so the rectangle must be square. A 24-pixel button has its
    // centre at 12 and a face of radius 11.5; the icons below are laid out in the same 24 by 24
    // space.
    const double centre = r.width / 2.0;
    paint(c, circle(centre, centre, centre - 0.5), kFace[state]);
    paint(c, icon, kGlyph[state]);
    return c;
}

Inside playIcon()
{
    // The corners average to (12, 12), so the triangle balances on the button's centre although
    // its box, from x = 9 to 18, sits to the right.
    return polygon({ { 9, 6.5 }, { 9, 17.5 }, { 18, 12 } });
}

Inside pauseIcon()
{
    return either(box(8, 7, 11, 17), box(13, 7, 16, 17));
}

Inside stopIcon()
{
    return box(8, 8, 16, 16);
}

Inside prevIcon()
{
    // The mirror image of nextIcon about x = 12: 6.5 pairs with 17.5, 8.5 with 15.5 and 9 with 15.
    // Change the two together.
    return either(box(6.5, 7, 8.5, 17), polygon({ { 17.5, 7 }, { 17.5, 17 }, { 9, 12 } }));
}

Inside nextIcon()
{
    return either(polygon({ { 6.5, 7 }, { 6.5, 17 }, { 15, 12 } }), box(15.5, 7, 17.5, 17));
}

// The speaker in three states, with its sound waves or crossed out.
Canvas drawSpeaker(const Canvas& frame, int state, bool on)
{
    static constexpr std::uint32_t kGlyph[] = { kIcon, 0xFFFFFF, kAccent };
    Canvas c = crop(frame, kSpeaker);
    const Inside body = polygon({ { 3, 7.5 }, { 6.5, 7.5 }, { 11, 3.5 }, { 11, 16.5 }, { 6.5, 12.5 }, { 3, 12.5 } });
    // Switched on, the marks are two rings around (10, 10), cut to arcs by x > 13. Switched off,
    // they are two crossing strokes in the same space.
    Inside marks = on
        ? Inside([](double x, double y) {
              const double d = std::hypot(x - 10, y - 10);
              return x > 13 && ((d >= 4.5 && d <= 5.8) || (d >= 7.2 && d <= 8.5));
          })
        : either(stroke(13, 7, 18, 13, 0.9), stroke(13, 13, 18, 7, 0.9));
    // Body and marks are painted as one shape, so a pixel that both touch is blended only once.
    paint(c, either(body, marks), kGlyph[state]);
    return c;
}

Canvas drawDragbar(const Canvas& frame)
{
    Canvas c = crop(frame, kDragbar);
    paint(c, roundBox(0, 0, kDragbar.width, kDragbar.height, 3), kAccent);
    // Drawn one pixel in from each side, which leaves the accent colour showing as a rim.
    paint(c, roundBox(1, 1, kDragbar.width - 1, kDragbar.height - 1, 2), kIcon);
    return c;
}

Canvas drawCbButton(const Canvas& frame)
{
    Canvas c = crop(frame, kCbButton);
    paint(c, roundBox(0, 0, kCbButton.width, kCbButton.height, 3), kEdge);
    paint(c, polygon({ { 4.5, 6.5 }, { 12.5, 6.5 }, { 8.5, 11 } }), kIcon);
    return c;
}

// The picture as a GIF of its own colours; a picture of more than 256
// colours is a fault of the drawing above.
bool toGif(const Canvas& c, Bytes* gif)
{
    // Maps each colour to its place in the GIF's table, in order of first appearance.
    std::map<std::uint32_t, std::uint8_t> index;
    GifFrameRecipe frame;
    frame.width = c.width;
    frame.height = c.height;
    GifRecipe recipe;
    recipe.width = c.width;
    recipe.height = c.height;
    for (std::uint32_t colour : c.pixels) {
        // emplace leaves a known colour's index alone; a new colour gets the table's present size,
        // which is the slot it is about to fill.
        auto [it, added] = index.emplace(colour, static_cast<std::uint8_t>(recipe.globalTable.size()));
        if (added) {
            // The 257th colour stops here, before its index, wrapped to 0 by the cast, can be
            // used. *gif is left unchanged.
            if (recipe.globalTable.size() == 256)
                return false;
            recipe.globalTable.push_back(colour);
        }
        frame.indexes.push_back(it->second);
    }
    recipe.frames.push_back(std::move(frame));
    *gif = makeGif(recipe);
    return true;
}

// The screen frame's mask: opaque outside a rounded rectangle, so that the
// frame's colour rounds the picture's corners, with soft levels at the edge.
Bytes screenMask()
{
    // One byte per pixel, row by row. Unlike coverage, this keeps all 17 possible levels, since
    // the mask is not a GIF and has no colour table to fit.
    Bytes levels;
    const Inside inner = roundBox(0, 0, kScreenWidth, kScreenHeight, 9);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            int hits = 0;
            // s % 4 picks the sample's column and the whole-number s / 4 its row.
            for (int s = 0; s < 16; ++s)
                hits += inner(x + (s % 4 + 0.5) / 4, y + (s / 4 + 0.5) / 4) ? 1 : 0;
            // 16 hits give 0, which lets the picture through, and no hits give 255. Half covered,
            // 8 * 255 / 16 is 127 in whole numbers, so the level is 128.
            levels.push_back(static_cast<std::uint8_t>(255 - hits * 255 / 16));
        }
    return zrlMask(kScreenWidth, kScreenHeight, levels);
}

std::string rectElement(const char* name, Rect r)
{
    return std::string("  <") + name + " x=\"" + std::to_string(r.x) + "\" y=\"" + std::to_string(r.y) + "\" width=\""
        + std::to_string(r.width) + "\" height=\"" + std::to_string(r.height) + "\"/>\n";
}

std::string colourElement(const char* name, std::uint32_t rgb)
{
    // Shifts bind tighter than &, so each channel is moved down first and then masked to its 8
    // bits.
    return std::string("  <") + name + " r=\"" + std::to_string(rgb >> 16 & 0xFF) + "\" g=\""
        + std::to_string(rgb >> 8 & 0xFF) + "\" b=\"" + std::to_string(rgb & 0xFF) + "\"/>\n";
}

// The player places the bar's buttons, bars and thumb inside the bottom
// panel, so the layout gives them from its corner.
Rect inBar(Rect r)
{
    // Only y changes, because the bottom panel starts at x = 0. The previous button at y = 234
    // becomes y = 24.
    return { r.x, r.y - kBarY, r.width, r.height };
}

std::string layoutXml()
{
    std::string xml = "<?xml version=\"1.0\"?>\n<skin ver=\"1.0\">\n";
    xml += "  <skinType hasExpandedSkin=\"false\" hasTwoDesign=\"false\"/>\n";
    xml += rectElement("screen", { kScreenX, kScreenY, kScreenWidth, kScreenHeight });
    xml += "  <externalOffset x=\"0\" y=\"0\"/>\n";
    xml += rectElement("progressSlideRect", inBar(kProgress)) + colourElement("progressColor", kAccent);
    // The title's rectangle and the drop-down button lie in the top bar, so they keep their frame
    // coordinates and do not go through inBar.
    xml += rectElement("volumeSlideRect", inBar(kVolume)) + rectElement("subjectRect", kSubject);
    xml += rectElement("cbButton", kCbButton) + colourElement("transParentColor", kKey);
    xml += colourElement("subjectBgColor", kFrameDark) + colourElement("subjectTextColor", kIcon);
    xml += colourElement("subjectBorderColor", kEdge) + colourElement("subjectTagColor", kAccent);
    xml += colourElement("statusTextColor", 0xD8DEE9);
    // The four panels surround the screen without gaps or overlaps: 29 + 181 + 56 = 266 rows, and
    // 7 + 335 + 7 = 349 columns. drawParts crops its panel pictures with the same rectangles, so a
    // change here must be made there too.
    xml += rectElement("top", { 0, 0, kWidth, kScreenY });
    xml += rectElement("left", { 0, kScreenY, kScreenX, kScreenHeight });
    xml += rectElement("right", { kScreenX + kScreenWidth, kScreenY, kWidth - kScreenX - kScreenWidth, kScreenHeight });
    xml += rectElement("bottom", { 0, kBarY, kWidth, kHeight - kBarY });
    // Pause has no element of its own; its pictures are drawn for the play button's rectangle.
    xml += rectElement("prev", inBar(kPrev)) + rectElement("play", inBar(kPlay)) + rectElement("stop", inBar(kStop));
    xml += rectElement("next", inBar(kNext)) + rectElement("dragbar", inBar(kDragbar))
        + rectElement("speaker", inBar(kSpeaker));
    return xml + "</skin>\n";
}

// Every part of the skin in the order the file holds them.
bool drawParts(std::vector<SkinPart>* parts)
{
    // Panels, buttons, speaker and drag handle are all cut from this one frame, so their
    // backgrounds match where they meet.
    const Canvas frame = drawFrame();
    std::vector<std::pair<std::string, Canvas>> pictures;
    pictures.emplace_back("top.gif", crop(frame, { 0, 0, kWidth, kScreenY }));
    pictures.emplace_back("left.gif", crop(frame, { 0, kScreenY, kScreenX, kScreenHeight }));
    pictures.emplace_back("right.gif",
        crop(frame, { kScreenX + kScreenWidth, kScreenY, kWidth - kScreenX - kScreenWidth, kScreenHeight }));
    pictures.emplace_back("bottom.gif", crop(frame, { 0, kBarY, kWidth, kHeight - kBarY }));
    const std::pair<const char*, std::pair<Rect, Inside>> buttons[] = {
        { "prev_", { kPrev, prevIcon() } },
        { "play_", { kPlay, playIcon() } },
        { "pause_", { kPlay, pauseIcon() } },
        { "stop_", { kStop, stopIcon() } },
        { "next_", { kNext, nextIcon() } },
    };
    // File names count states from 1 while the colour tables count from 0: state 0 of "prev_"
    // becomes prev_1.gif.
    for (const auto& [prefix, button] : buttons)
        for (int state = 0; state < 4; ++state)
            pictures.emplace_back(prefix + std::to_string(state + 1) + ".gif",
                drawButton(frame, button.first, state, button.second));
    for (bool on : { true, false })
        for (int state = 0; state < 3; ++state)
            pictures.emplace_back(std::string(on ? "speaker_on_" : "speaker_off_") + std::to_string(state + 1) + ".gif",
                drawSpeaker(frame, state, on));
    pictures.emplace_back("dragbar_1.gif", drawDragbar(frame));
    pictures.emplace_back("cbButton.gif", drawCbButton(frame));
    // One flat colour over the whole screen area; the mask added at the end decides where it
    // shows.
    pictures.emplace_back("screen_frame.gif", Canvas(kScreenWidth, kScreenHeight, kFrame));
    // Pictures are encoded only once all are drawn. On a failure the parts already added stay in
    // *parts, so the caller must discard the list, as main does by exiting.
    for (const auto& [name, picture] : pictures) {
        SkinPart part { name, {}, {}, {} };
        if (!toGif(picture, &part.data))
            return false;
        parts->push_back(std::move(part));
    }
    parts->push_back({ "screen_mask.zrl", screenMask(), {}, {} });
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "skin-generator: usage: skin-generator OUT.skn\n");
        return 2;
    }
    SkinRecipe recipe;
    recipe.xml = layoutXml();
    if (!drawParts(&recipe.parts)) {
        std::fprintf(stderr, "skin-generator: a picture has more than 256 colours\n");
        return 1;
    }
    // The whole file is built in memory before the output is opened, so a picture with too many
    // colours leaves an existing file as it was.
    const Bytes file = makeSkinFile(recipe);
    std::FILE* out = std::fopen(argv[1], "wb");
    const bool written = out && std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // fclose is tested before written, so the file is closed after a short write as well. Its own
    // result counts because buffered bytes may reach the disk only then.
    if (!out || std::fclose(out) != 0 || !written) {
        std::fprintf(stderr, "skin-generator: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
