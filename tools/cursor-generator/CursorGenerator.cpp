// cursor-generator: draws the editor's cursors and writes each as a cursor
// file (one 32 x 32 image of 32 bits a pixel with its AND mask and hot spot,
// through the cursor writer of the test fixtures) named by its resource
// number into the folder given. The build runs it and compiles the files in
// (platform/ui/CursorTable.cmake).
//
//   150.cur  the eyedropper: a pipette from the lower left (its tip is the
//            hot spot) up to a dark bulb at the upper right
//   210.cur  a turn off the items: a white three-quarter circle arrow about
//            the hot spot at the centre
//   211.cur  a turn by a corner: the same arrow in black with a white rim
//   324.cur  a slide dragged off the strip: the arrow pointer (its tip is
//            the hot spot) over a red no-entry ring
//   1029.cur a slide dragged over the strip: the arrow pointer over a blue
//            slide

#include "tests/support/CursorFileWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kSize = 32;

struct Point {
    double x, y;
};

// Distance from p to the segment a-b.
double segmentDistance(Point p, Point a, Point b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

// Opaque or clear pixels only: the AND mask says the same as the alpha.
CursorRecipe eyedropper()
{
    constexpr std::uint32_t kOutline = 0xFF000000;
    constexpr std::uint32_t kGlass = 0xFFFFFFFF;
    constexpr std::uint32_t kBulb = 0xFF3B4252;
    const Point tip { 2, 29 }, neck { 19, 12 };
    const Point collarA { 16.5, 9.5 }, collarB { 21.5, 14.5 };
    const Point bulb { 24.5, 6.5 };
    CursorRecipe c;
    c.side = kSize;
    c.hotX = 2;
    c.hotY = 29;
    c.pixels.assign(kSize * kSize, 0);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const Point p { x + 0.5, y + 0.5 };
            const double shaft = segmentDistance(p, tip, neck) - 1.6;
            const double collar = segmentDistance(p, collarA, collarB) - 1.5;
            const double head = std::hypot(p.x - bulb.x, p.y - bulb.y) - 4.8;
            const double inside = std::min({ shaft, collar, head });
            std::uint32_t& out = c.pixels[static_cast<std::size_t>(y * kSize + x)];
            if (inside > 1.1)
                continue;
            if (inside > 0)
                out = kOutline;
            else if (head <= 0 || collar <= 0)
                out = kBulb;
            else
                out = kGlass;
        }
    return c;
}

// A shape as its signed distance: negative inside, in pixels.
using Shape = std::function<double(Point)>;

struct Layer {
    Shape shape;
    std::uint32_t fill;
};

// The distance to the polygon's edges, negative inside (even-odd).
Shape polygon(std::vector<Point> corners)
{
    return [corners = std::move(corners)](Point p) {
        double nearest = 1e9;
        bool inside = false;
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Point a = corners[i], b = corners[j];
            nearest = std::min(nearest, segmentDistance(p, a, b));
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside ? -nearest : nearest;
    };
}

Shape ring(Point centre, double radius, double width)
{
    return [=](Point p) { return std::abs(std::hypot(p.x - centre.x, p.y - centre.y) - radius) - width / 2; };
}

Shape bar(Point a, Point b, double width)
{
    return [=](Point p) { return segmentDistance(p, a, b) - width / 2; };
}

Shape box(Point topLeft, Point bottomRight)
{
    return polygon({ topLeft, { bottomRight.x, topLeft.y }, bottomRight, { topLeft.x, bottomRight.y } });
}

// A ring from angle `from` clockwise to `to` (radians, y down), round-ended.
Shape arc(Point centre, double radius, double width, double from, double to)
{
    const Point a { centre.x + radius * std::cos(from), centre.y + radius * std::sin(from) };
    const Point b { centre.x + radius * std::cos(to), centre.y + radius * std::sin(to) };
    return [=](Point p) {
        double angle = std::atan2(p.y - centre.y, p.x - centre.x);
        while (angle < from)
            angle += 2 * std::numbers::pi;
        if (angle <= to)
            return std::abs(std::hypot(p.x - centre.x, p.y - centre.y) - radius) - width / 2;
        return std::min(std::hypot(p.x - a.x, p.y - a.y), std::hypot(p.x - b.x, p.y - b.y)) - width / 2;
    };
}

// Opaque or clear pixels: the first layer that holds a pixel colours it, a
// rim of about a pixel around them all has the outline's colour.
CursorRecipe drawLayers(const std::vector<Layer>& layers, std::uint32_t outline, int hotX, int hotY)
{
    CursorRecipe c;
    c.side = kSize;
    c.hotX = hotX;
    c.hotY = hotY;
    c.pixels.assign(kSize * kSize, 0);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const Point p { x + 0.5, y + 0.5 };
            double nearest = 1e9;
            std::uint32_t& out = c.pixels[static_cast<std::size_t>(y * kSize + x)];
            for (const Layer& layer : layers) {
                const double d = layer.shape(p);
                if (d <= 0) {
                    out = layer.fill;
                    break;
                }
                nearest = std::min(nearest, d);
            }
            if (out == 0 && nearest <= 1.1)
                out = outline;
        }
    return c;
}

// The standard pointer with its tip at (1, 1).
Shape pointer()
{
    return polygon({ { 1.5, 1.5 }, { 1.5, 20 }, { 6, 15.5 }, { 9.5, 23 }, { 12.5, 21.5 }, { 9, 14.5 }, { 15, 14.5 } });
}

// A three-quarter circle arrow about (15, 15), its head at the upper right
// pointing back into the gap at the top.
std::vector<Layer> turnArrow(std::uint32_t fill)
{
    constexpr double kPi = std::numbers::pi;
    const Point centre { 15.5, 15.5 };
    const double radius = 9, from = -kPi / 3, to = 7 * kPi / 6;
    const Point end { centre.x + radius * std::cos(from), centre.y + radius * std::sin(from) };
    const Point along { std::sin(from), -std::cos(from) }, out { std::cos(from), std::sin(from) };
    const Shape head = polygon({ { end.x + along.x * 6, end.y + along.y * 6 },
        { end.x + out.x * 5 - along.x, end.y + out.y * 5 - along.y },
        { end.x - out.x * 5 - along.x, end.y - out.y * 5 - along.y } });
    // The arc runs on under the head, so that no notch is left beside it.
    return { { head, fill }, { arc(centre, radius, 3, from - 0.3, to), fill } };
}

constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

CursorRecipe turnOffItems() { return drawLayers(turnArrow(kWhite), kBlack, 15, 15); }

CursorRecipe turnByCorner() { return drawLayers(turnArrow(kBlack), kWhite, 15, 15); }

CursorRecipe dragOffStrip()
{
    constexpr std::uint32_t kRed = 0xFFD02020;
    const Point centre { 22.5, 22.5 };
    return drawLayers({ { ring(centre, 6.5, 2.5), kRed }, { bar({ 18, 18 }, { 27, 27 }, 2.5), kRed },
                          { pointer(), kWhite } },
        kBlack, 1, 1);
}

CursorRecipe dragOverStrip()
{
    constexpr std::uint32_t kBlue = 0xFF2F6DB5;
    return drawLayers({ { pointer(), kWhite }, { box({ 14.5, 19.5 }, { 28.5, 29.5 }), kBlue } }, kBlack, 1, 1);
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && written;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: cursor-generator OUTDIR\n");
        return 2;
    }
    const std::string folder = argv[1];
    const std::pair<const char*, CursorRecipe> cursors[] = {
        { "150", eyedropper() },
        { "210", turnOffItems() },
        { "211", turnByCorner() },
        { "324", dragOffStrip() },
        { "1029", dragOverStrip() },
    };
    for (const auto& [name, recipe] : cursors)
        if (!writeFile(folder + "/" + name + ".cur", makeCursorFile(recipe))) {
            std::fprintf(stderr, "cursor-generator: cannot write into %s\n", folder.c_str());
            return 1;
        }
    return 0;
}
