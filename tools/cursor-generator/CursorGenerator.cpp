// cursor-generator: draws the editor's cursors and writes each as a cursor
// file (one 32 x 32 image of 32 bits a pixel with its AND mask and hot spot,
// through the cursor writer of the test fixtures) named by its resource
// number into the folder given. The build runs it and compiles the files in
// (platform/ui/CursorTable.cmake).
//
//   150.cur  the eyedropper: a pipette from the lower left (its tip is the
//            hot spot) up to a dark bulb at the upper right

#include "tests/support/CursorFileWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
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
    if (!writeFile(folder + "/150.cur", makeCursorFile(eyedropper()))) {
        std::fprintf(stderr, "cursor-generator: cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
