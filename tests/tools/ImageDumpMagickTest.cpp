// BMP and GIF files written by ImageMagick from pictures that the test
// writes: image-dump must give the pixels that ImageMagick itself reads.

#include "tests/support/PamImage.h"
#include "tests/support/TempDir.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Gives the exit code of a shell command. When the shell could not be started or did not exit
// normally there is no code, and -1 stands in for it, so a check against 0 still fails.
int run(const std::string& command)
{
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The single quotes keep the shell from splitting or expanding a path. This holds only for text
// without a single quote of its own.
std::string quoted(const std::string& s) { return "'" + s + "'"; }

using Sample = std::function<std::vector<std::uint8_t>(int x, int y)>;

// Samples are stored row by row, and of what sample returns only the first depth values are kept:
// with depth 3 the alpha is dropped. sample must return at least depth values.
PamImage picture(int w, int h, int depth, const Sample& sample)
{
    PamImage p;
    p.width = w;
    p.height = h;
    p.depth = depth;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto s = sample(x, y);
            p.samples.insert(p.samples.end(), s.begin(), s.begin() + depth);
        }
    return p;
}

// The products wrap at 256: index 7 gives 3, 125, 115. As 37 is odd, red alone differs for all
// indexes from 0 to 255, so distinct indexes are distinct colours.
std::vector<std::uint8_t> paletteColour(int i)
{
    return { static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(i * 91), static_cast<std::uint8_t>(i * 53),
        255 };
}

// A few flat colours, as drawings and clip-art have.
Sample flat(int colours)
{
    // The count is captured by value because the function outlives this call. With 16 colours, the
    // pixel at 10, 5 takes index (3 + 2 + 7) % 16 = 12.
    return [colours](int x, int y) { return paletteColour((x / 3 + y / 2 + x * y / 7) % colours); };
}

// A smooth photo-like picture with some edges.
std::vector<std::uint8_t> photo(int x, int y)
{
    // Red reaches 255 at x = 60 and blue's ramp does at y = 36, so a picture larger than 61x37
    // would wrap. Green jumps back where x + y passes 85, and blue flips one bit in alternate
    // bands of 8 columns: at 8, 36 it is 255 ^ 64 = 191. Those are the edges.
    return { static_cast<std::uint8_t>(x * 255 / 60), static_cast<std::uint8_t>((x + y) * 3 % 256),
        static_cast<std::uint8_t>(y * 255 / 36 ^ (x & 8 ? 0x40 : 0)), 255 };
}

// Channels narrower than 8 bits: ImageMagick widens them to 0..255, the
// system keeps them in the top bits (a 5-bit 31 is 248).
struct Precision {
    // The default of 8 leaves a channel as it is, so an empty Precision asks for exact equality.
    int red = 8, green = 8, blue = 8;
};

// Clears the low 8 - bits bits. A 5-bit 16 that was widened to 132 becomes 128 again, which is 16
// shifted up by three; with 8 bits the mask is 0 and nothing changes.
std::uint8_t topBits(std::uint8_t v, int bits) { return static_cast<std::uint8_t>(v & ~((1u << (8 - bits)) - 1u) & 0xFF); }

// Counts the pixels that differ: alpha must agree, colour wherever the pixel
// is not wholly transparent.
int mismatches(const PamImage& ours, const PamImage& ref, Precision p)
{
    // Both pictures must have the same size, which the callers assert first, and ours must have
    // four samples per pixel, since its alpha is read without a look at its depth.
    int wrong = 0;
    for (int y = 0; y < ours.height; ++y)
        for (int x = 0; x < ours.width; ++x) {
            const std::uint8_t* a = ours.at(x, y);
            const std::uint8_t* b = ref.at(x, y);
            // A reference without an alpha channel counts as opaque.
            const int alpha = ref.depth == 4 ? b[3] : 255;
            bool same = a[3] == alpha;
            if (alpha != 0)
                same = same && a[0] == topBits(b[0], p.red) && a[1] == topBits(b[1], p.green)
                    && a[2] == topBits(b[2], p.blue);
            wrong += same ? 0 : 1;
        }
    return wrong;
}

std::vector<std::uint8_t> fileBytes(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>() };
}

// Reads n bytes, at most 4, with the lowest first, by going from the last byte down: 24 followed
// by 0 gives 24. An offset past the end throws, through at().
unsigned le(const std::vector<std::uint8_t>& b, std::size_t at, int n)
{
    unsigned v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = v << 8 | b.at(at + static_cast<std::size_t>(i));
    return v;
}

} // namespace

TEST(ImageDumpMagick, BmpPixelsMatchImageMagick)
{
    TempDir dir;
    // Widths of 37 and 61 make the rows need padding to a multiple of 4 bytes: 37 pixels of 24
    // bits are 111 bytes, stored as 112.
    ASSERT_TRUE(writePam(dir.file("two.pam"), picture(37, 23, 3, flat(2))));
    ASSERT_TRUE(writePam(dir.file("sixteen.pam"), picture(37, 23, 3, flat(16))));
    ASSERT_TRUE(writePam(dir.file("many.pam"), picture(61, 37, 3, flat(200))));
    ASSERT_TRUE(writePam(dir.file("photo.pam"), picture(61, 37, 3, photo)));
    struct Case {
        const char* name;
        const char* source;
        const char* options; // ImageMagick's, with the output format
        // Compression 0 is plain rows, 1 is RLE8 and 3 is bit fields.
        unsigned bits, compression; // what the file must hold
        Precision precision;
    } cases[] = {
        { "1 bit", "two.pam", "-colors 2 -compress none bmp3:", 1, 0, {} },
        { "4 bits", "sixteen.pam", "-colors 16 -compress none bmp3:", 4, 0, {} },
        { "8 bits", "many.pam", "-colors 200 -compress none bmp3:", 8, 0, {} },
        { "RLE8", "many.pam", "-colors 200 -compress RLE bmp3:", 8, 1, {} },
        { "24 bits", "photo.pam", "-compress none bmp3:", 24, 0, {} },
        { "32 bits with bit fields", "photo.pam", "-alpha set -compress none bmp:", 32, 3, {} },
        { "16 bits 5-6-5 bit fields", "photo.pam", "-define bmp:subtype=RGB565 bmp:", 16, 3, { 5, 6, 5 } },
        { "16 bits 5-5-5 bit fields", "photo.pam", "-define bmp:subtype=RGB555 bmp:", 16, 3, { 5, 5, 5 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bmp = dir.file("picture.bmp");
        // The options end with the format prefix, so the quoted path must follow without a space:
        // the shell joins both into one argument.
        ASSERT_EQ(run(quoted(CONVERT_PATH) + " " + quoted(dir.file(c.source)) + " " + c.options + quoted(bmp)), 0);
        const auto bytes = fileBytes(bmp);
        // The file header of 14 bytes and the info header of 40 must be there before fields are
        // read from them.
        ASSERT_GE(bytes.size(), 54u);
        // ImageMagick picks the final layout itself. Without these two checks a case could pass on
        // another kind of BMP than the one it is named for.
        ASSERT_EQ(le(bytes, 28, 2), c.bits);
        ASSERT_EQ(le(bytes, 30, 4), c.compression);
        ASSERT_EQ(run(quoted(IMAGE_DUMP_PATH) + " " + quoted(bmp) + " " + quoted(dir.file("ours.pam"))), 0);
        // The reference is read back from the BMP and not from the source picture, so what the
        // conversion to fewer colours or bits lost does not count as a mismatch.
        ASSERT_EQ(run(quoted(CONVERT_PATH) + " " + quoted(bmp) + " -depth 8 " + quoted("pam:" + dir.file("ref.pam"))), 0);
        PamImage ours = readPam(dir.file("ours.pam"));
        PamImage ref = readPam(dir.file("ref.pam"));
        // Two empty pictures would agree in size and have no mismatches, so emptiness has to be
        // ruled out first.
        ASSERT_GT(ours.width, 0);
        ASSERT_EQ(ours.width, ref.width);
        ASSERT_EQ(ours.height, ref.height);
        EXPECT_EQ(mismatches(ours, ref, c.precision), 0);
    }
}

TEST(ImageDumpMagick, GifFramesMatchImageMagicksComposition)
{
    TempDir dir;
    ASSERT_TRUE(writePam(dir.file("sixteen.pam"), picture(37, 23, 3, flat(16))));
    ASSERT_TRUE(writePam(dir.file("photo.pam"), picture(61, 37, 3, photo)));
    // Frames for an animation: a part with transparent pixels, small parts,
    // and a last frame that passes the screen's edges.
    ASSERT_TRUE(writePam(dir.file("holes.pam"), picture(11, 7, 4, [](int x, int y) {
        auto c = paletteColour((x + y) % 8);
        // Pixels on every fifth diagonal are transparent, so what the earlier frames and their
        // disposal left behind shows through.
        c[3] = (x + y) % 5 == 0 ? 0 : 255;
        return c;
    })));
    ASSERT_TRUE(writePam(dir.file("small.pam"), picture(9, 5, 3, flat(16))));
    const auto f = [&](const char* name) { return quoted(dir.file(name)); };
    // In the options, -dispose, -delay and -page apply to the pictures named after them, so their
    // order matters. Page 37x23+30+18 puts the 11x7 picture at 30, 18, where it would reach 41 by
    // 25 on a screen of 37x23.
    struct Case {
        const char* name;
        std::string options; // inputs and ImageMagick's options before the output file
        int frames;
    } cases[] = {
        { "single frame", f("sixteen.pam"), 1 },
        { "interlaced", "-interlace Line " + f("sixteen.pam"), 1 },
        { "256 colours", "-colors 256 " + f("photo.pam"), 1 },
        { "each disposal with transparency",
            "-dispose None -delay 10 " + f("sixteen.pam") + " -dispose Background -delay 20 -page 37x23+3+2 "
                + f("holes.pam") + " -dispose Previous -page 37x23+20+10 " + f("small.pam")
                + " -dispose None -page 37x23+30+18 " + f("holes.pam") + " -dispose None -page 37x23+1+15 "
                + f("sixteen.pam"),
            5 },
        { "interlaced animation", "-interlace Line -dispose Background " + f("sixteen.pam") + " -page 37x23+2+2 "
                + f("holes.pam") + " -page 37x23+5+1 " + f("small.pam"),
            3 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string gif = dir.file("picture.gif");
        ASSERT_EQ(run(quoted(CONVERT_PATH) + " " + c.options + " " + quoted(gif)), 0);
        // -coalesce turns each stored part into the full screen as shown at that moment. %d
        // numbers the files from 0, as --frame does.
        ASSERT_EQ(run(quoted(CONVERT_PATH) + " " + quoted(gif) + " -coalesce -depth 8 " + quoted("pam:" + dir.file("ref-%d.pam"))),
            0);
        for (int frame = 0; frame < c.frames; ++frame) {
            SCOPED_TRACE(frame);
            const std::string ours = dir.file("ours.pam");
            // Each frame is asked for in a new process, so the tool has to build it from the file
            // alone, with nothing kept from the frame before.
            ASSERT_EQ(run(quoted(IMAGE_DUMP_PATH) + " --frame " + std::to_string(frame) + " " + quoted(gif) + " "
                          + quoted(ours)),
                0);
            PamImage a = readPam(ours);
            PamImage b = readPam(dir.file("ref-" + std::to_string(frame) + ".pam"));
            ASSERT_GT(a.width, 0);
            ASSERT_EQ(a.width, b.width);
            ASSERT_EQ(a.height, b.height);
            EXPECT_EQ(mismatches(a, b, {}), 0);
        }
        // The frame after the last one does not exist.
        EXPECT_NE(run(quoted(IMAGE_DUMP_PATH) + " --frame " + std::to_string(c.frames) + " " + quoted(gif) + " "
                      + quoted(dir.file("none.pam")) + " 2>/dev/null"),
            0);
    }
}
