// Metafiles compared with an independent program's (Inkscape's) rendering:
// one that Inkscape wrote from an SVG drawing, and one with text and dashed
// lines written here, each decoded by image-dump.

#include "tests/support/EmfWriter.h"
#include "tests/support/PamImage.h"
#include "tests/support/TempDir.h"

#include "platform/base/Files.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

int run(const std::string& command)
{
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string quoted(const std::string& s) { return "'" + s + "'"; }

// At 101.6 dpi the 25 by 20 mm page is 100 by 80 pixels, one per unit.
// Even-odd and non-zero rings, a circle, a thick Bezier stroke with round
// ends, a rotated rectangle, a mitred polyline and a 4 by 4 picture shown
// at 16 by 16 without smoothing (its PNG follows as base64).
const char* const kDrawing = R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="25mm" height="20mm" viewBox="0 0 100 80">
<path d="M4 4 H40 V30 H4 Z M12 10 V22 H30 V10 Z" fill="#ff0000" fill-rule="evenodd"/>
<path d="M50 4 H90 V30 H50 Z M58 10 H80 V22 H58 Z" fill="#008000" fill-rule="nonzero"/>
<circle cx="18" cy="52" r="12" fill="#ffcc00"/>
<path d="M40 66 C48 30 64 30 70 66" fill="none" stroke="#0000ff" stroke-width="4" stroke-linecap="round"/>
<rect x="72" y="40" width="16" height="10" fill="#800080" transform="rotate(25 80 45)"/>
<polyline points="4,70 30,40 34,70" fill="none" stroke="#000000" stroke-width="3" stroke-linejoin="miter"/>
<image x="76" y="58" width="16" height="16" image-rendering="optimizeSpeed" preserveAspectRatio="none" xlink:href="data:image/png;base64,)svg";
const char* const kDrawingEnd = "\"/>\n</svg>\n";

std::string base64(const std::string& bytes)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t v = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size())
            v |= static_cast<std::uint8_t>(bytes[i + 2]);
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[v & 63] : '=';
    }
    return out;
}

bool samePixel(const std::uint8_t* a, const std::uint8_t* b, int tolerance)
{
    if (a[3] != b[3])
        return false;
    if (a[3] == 0)
        return true;
    for (int c = 0; c < 3; ++c)
        if (std::abs(a[c] - b[c]) > tolerance)
            return false;
    return true;
}

} // namespace

TEST(EmfReference, InkscapeMetafileMatchesInkscapeRendering)
{
    TempDir dir;
    // The picture: four colours on diagonals, as a PPM made here and turned into PNG.
    std::string ppm = "P6\n4 4\n255\n";
    const unsigned char colors[4][3] = { { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 }, { 255, 255, 0 } };
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            ppm.append(reinterpret_cast<const char*>(colors[(x + y) % 4]), 3);
    writeBytes(dir.file("picture.ppm"), ppm);
    ASSERT_EQ(run(quoted(PNMTOPNG_PATH) + " " + quoted(dir.file("picture.ppm")) + " >" + quoted(dir.file("picture.png"))
                  + " 2>/dev/null"),
        0);
    FileBytes png = readWholeFile(dir.file("picture.png"), 1 << 20);
    ASSERT_TRUE(png.ok());
    writeBytes(dir.file("drawing.svg"),
        std::string(kDrawing) + base64(std::string(png.bytes.begin(), png.bytes.end())) + kDrawingEnd);
    // One run writes both files; its settings go to the test's own folder.
    ASSERT_EQ(run("HOME=" + quoted(dir.path()) + " " + quoted(INKSCAPE_PATH) + " " + quoted(dir.file("drawing.svg"))
                  + " --export-type=emf,png --export-dpi=101.6 --export-background-opacity=0 2>/dev/null"),
        0);
    // Inkscape rounds the metafile's frame (hundredths of a millimetre, at
    // offset 24) up past the page, so the picture is drawn at the frame's
    // size in pixels, 4 to the millimetre, for the page to come out 1:1.
    FileBytes emf = readWholeFile(dir.file("drawing.emf"), 1 << 20);
    ASSERT_TRUE(emf.ok());
    ASSERT_GE(emf.bytes.size(), 40u);
    auto word = [&](std::size_t at) {
        return static_cast<std::int32_t>(emf.bytes[at] | (emf.bytes[at + 1] << 8) | (emf.bytes[at + 2] << 16)
            | (static_cast<std::uint32_t>(emf.bytes[at + 3]) << 24));
    };
    long frameWidth = std::lround((word(32) - word(24)) * 4 / 100.0);
    long frameHeight = std::lround((word(36) - word(28)) * 4 / 100.0);
    ASSERT_GE(frameWidth, 100);
    ASSERT_GE(frameHeight, 80);
    std::string size = std::to_string(frameWidth) + "x" + std::to_string(frameHeight);
    ASSERT_EQ(run(quoted(PNGTOPAM_PATH) + " -alphapam " + quoted(dir.file("drawing.png")) + " >"
                  + quoted(dir.file("reference.pam"))),
        0);
    ASSERT_EQ(run(quoted(IMAGE_DUMP_PATH) + " --size " + size + " " + quoted(dir.file("drawing.emf")) + " "
                  + quoted(dir.file("ours.pam"))),
        0);
    PamImage ours = readPam(dir.file("ours.pam"));
    PamImage ref = readPam(dir.file("reference.pam"));
    ASSERT_EQ(ours.width, frameWidth);
    ASSERT_EQ(ours.height, frameHeight);
    ASSERT_EQ(ref.width, 100);
    ASSERT_EQ(ref.height, 80);
    ASSERT_EQ(ref.depth, 4);

    // The reference is anti-aliased; a pixel counts only where its whole 3x3
    // neighbourhood in the reference has one colour, so edges are left out.
    int compared = 0, opaque = 0, wrong = 0;
    for (int y = 0; y < ref.height; ++y)
        for (int x = 0; x < ref.width; ++x) {
            bool uniform = true;
            for (int dy = -1; dy <= 1 && uniform; ++dy)
                for (int dx = -1; dx <= 1 && uniform; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < ref.width && ny < ref.height)
                        uniform = samePixel(ref.at(nx, ny), ref.at(x, y), 2);
                }
            if (!uniform)
                continue;
            ++compared;
            opaque += ref.at(x, y)[3] == 255;
            if (!samePixel(ours.at(x, y), ref.at(x, y), 2)) {
                if (++wrong <= 10)
                    ADD_FAILURE() << "pixel " << x << "," << y;
            }
        }
    EXPECT_EQ(wrong, 0);
    // The picture's first cell (red) and its second (green) are there in both.
    for (const PamImage* image : { &ref, &ours }) {
        EXPECT_EQ(image->at(78, 60)[0], 255);
        EXPECT_EQ(image->at(78, 60)[1], 0);
        EXPECT_EQ(image->at(82, 60)[1], 255);
        EXPECT_EQ(image->at(82, 60)[3], 255);
    }
    // The comparison must cover most of the picture and much of the drawing.
    EXPECT_GT(compared, 100 * 80 * 6 / 10);
    EXPECT_GT(opaque, 1500);
}

namespace {

// Inked pixels: at least half covered.
bool inked(const PamImage& image, int x, int y) { return image.at(x, y)[3] >= 128; }

bool inkedNear(const PamImage& image, int x, int y, int radius)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < image.width && ny < image.height && inked(image, nx, ny))
                return true;
        }
    return false;
}

// The share of inked pixels, of both images together, with no inked pixel
// of the other image within the radius.
double unmatchedInk(const PamImage& a, const PamImage& b, int radius)
{
    int ink = 0, unmatched = 0;
    for (const auto& [p, q] : { std::pair { &a, &b }, std::pair { &b, &a } })
        for (int y = 0; y < p->height; ++y)
            for (int x = 0; x < p->width; ++x)
                if (inked(*p, x, y)) {
                    ++ink;
                    unmatched += !inkedNear(*q, x, y, radius);
                }
    return ink ? static_cast<double>(unmatched) / ink : 1;
}

struct Box {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
};

Box inkBox(const PamImage& image, int x0, int y0, int x1, int y1)
{
    Box b;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (inked(image, x, y)) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x + 1);
                b.bottom = std::max(b.bottom, y + 1);
            }
    return b;
}

// Text in two faces, bold and underlined, a quarter turn up, and two
// lines of their own dash patterns, on a page of 192 by 96 pixels at 96 to
// the inch, where Inkscape's pixel is the metafile's logical unit.
std::vector<std::uint8_t> textAndDashes()
{
    constexpr std::uint32_t kTransparent = 1, kBaseline = 24;
    constexpr std::uint32_t kUserStyle = 0x10007, kFlatCap = 0x200, kMiterJoin = 0x2000;
    EmfWriter w(192, 96);
    w.screenDevice().record(kEmfSetBkMode, { kTransparent }).record(kEmfSetTextAlign, { kBaseline });
    w.record(kEmfSetTextColor, { 0x0000C0 });
    w.font(1, { -24 }).select(1).textW(u"Hello, EMF", { 8, 30 });
    w.font(2, { -20, u"NanumGothic" }).select(2).textW(u"한글 ABC", { 8, 58 });
    w.record(kEmfSetTextColor, { 0x800080 });
    EmfFontSpec up { -16 };
    up.escapement = 900;
    w.font(3, up).select(3).textW(u"Up 90", { 176, 64 });
    EmfFontSpec bold { -16, u"DejaVu Sans", 700 };
    bold.underline = true;
    w.font(4, bold).select(4).textW(u"Bold", { 110, 58 });
    w.extPen(5, kUserStyle | kFlatCap, 3, 0xFF0000, { 12, 6 }).select(5);
    w.poly(kEmfPolyline, { { 8, 74 }, { 180, 74 }, { 180, 90 } });
    w.extPen(6, kUserStyle | kFlatCap | kMiterJoin, 2, 0x008000, { 4, 4 }).select(6);
    w.poly(kEmfPolyline, { { 8, 86 }, { 150, 86 } });
    return w.finish();
}

} // namespace

TEST(EmfReference, TextAndDashesMatchInkscapesRendering)
{
    TempDir dir;
    writeBytes(dir.file("text.emf"), textAndDashes());
    ASSERT_EQ(run("HOME=" + quoted(dir.path()) + " " + quoted(INKSCAPE_PATH) + " " + quoted(dir.file("text.emf"))
                  + " --export-type=png --export-dpi=96 --export-background-opacity=0 --export-filename="
                  + quoted(dir.file("reference.png")) + " 2>/dev/null"),
        0);
    ASSERT_EQ(run(quoted(PNGTOPAM_PATH) + " -alphapam " + quoted(dir.file("reference.png")) + " >"
                  + quoted(dir.file("reference.pam"))),
        0);
    ASSERT_EQ(run(quoted(IMAGE_DUMP_PATH) + " --size 192x96 " + quoted(dir.file("text.emf")) + " "
                  + quoted(dir.file("ours.pam")) + " 2>/dev/null"),
        0);
    PamImage ours = readPam(dir.file("ours.pam"));
    PamImage ref = readPam(dir.file("reference.pam"));
    ASSERT_EQ(ref.width, 192);
    ASSERT_EQ(ref.height, 96);
    ASSERT_EQ(ref.depth, 4);
    ASSERT_EQ(ours.width, 192);
    ASSERT_EQ(ours.height, 96);

    // Glyph edges differ: ours are hinted and filled whole pixel by whole
    // pixel, Inkscape's are not hinted and anti-aliased. So coverage is
    // compared with a tolerance, and each piece's place more strictly.
    long coverage = 0;
    int bothOpaque = 0, otherColour = 0;
    for (int y = 0; y < ref.height; ++y)
        for (int x = 0; x < ref.width; ++x) {
            const std::uint8_t *a = ours.at(x, y), *b = ref.at(x, y);
            coverage += std::abs(a[3] - b[3]);
            if (a[3] == 255 && b[3] == 255) {
                ++bothOpaque;
                otherColour += std::abs(a[0] - b[0]) > 8 || std::abs(a[1] - b[1]) > 8 || std::abs(a[2] - b[2]) > 8;
            }
        }
    const double meanCoverage = static_cast<double>(coverage) / (ref.width * ref.height);
    const double unmatchedNear = unmatchedInk(ours, ref, 1), unmatchedFar = unmatchedInk(ours, ref, 2);
    std::printf("mean coverage difference %.1f of 255; inked pixels with no ink of the other within 1 pixel "
                "%.1f%%, within 2 pixels %.2f%%\n",
        meanCoverage, 100 * unmatchedNear, 100 * unmatchedFar);
    EXPECT_LT(meanCoverage, 26);
    EXPECT_LT(unmatchedNear, 0.10);
    EXPECT_LT(unmatchedFar, 0.01);
    EXPECT_GT(bothOpaque, 300);
    EXPECT_EQ(otherColour, 0);
    struct Piece {
        const char* name;
        int x0, y0, x1, y1;
    } pieces[] = {
        { "Latin text", 0, 0, 160, 34 },
        { "Korean text", 0, 36, 100, 66 },
        { "bold and underlined", 100, 36, 160, 66 },
        { "turned a quarter up", 164, 0, 192, 68 },
        { "dashed lines", 0, 68, 192, 96 },
    };
    for (const auto& p : pieces) {
        SCOPED_TRACE(p.name);
        const Box a = inkBox(ours, p.x0, p.y0, p.x1, p.y1), b = inkBox(ref, p.x0, p.y0, p.x1, p.y1);
        ASSERT_LT(b.left, b.right);
        EXPECT_NEAR(a.left, b.left, 2);
        EXPECT_NEAR(a.top, b.top, 2);
        EXPECT_NEAR(a.right, b.right, 2);
        EXPECT_NEAR(a.bottom, b.bottom, 2);
    }
}
