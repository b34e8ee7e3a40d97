/*
 * Runs the image-dump program through the shell and checks the PAM picture it writes, or its exit
 * code and last error line. The expected pixels come from elsewhere: djpeg for plain JPEG
 * decoding, the decoder and resampler called in this process for scaled surfaces, and known
 * colours for a colour recipe and a drawn metafile. Each test works in a temporary folder of its
 * own, so the tests share no files. Within a test the cases reuse the same output names, so each
 * result must be read before the next run.
 */
#include "engine/graphics/codec/JpegCodec.h"
#include "engine/graphics/resample/Resampler.h"
#include "tests/support/EmfWriter.h"
#include "tests/support/JpegFixture.h"
#include "tests/support/PamImage.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

// Returns the command's exit code, or -1 when the shell did not exit normally, so that a caller
// never takes such a run for a success.
int run(const std::string& command)
{
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Keeps a path one shell argument, provided it has no single quote in it.
std::string quoted(const std::string& s) { return "'" + s + "'"; }

} // namespace

TEST(ImageDump, JpegPixelsMatchTheLibraryReferenceDecoder)
{
    TempDir dir;
    JpegRecipe recipe;
    recipe.width = 173; // not a multiple of the MCU size
    // 97 is one row more than a multiple of 8 and of 16, so the last row of blocks is nearly all
    // padding that the decoder must cut off.
    recipe.height = 97;
    recipe.quality = 85;
    writeBytes(dir.file("photo.jpg"), makeJpeg(recipe));
    ASSERT_EQ(run(quoted(IMAGE_DUMP_PATH) + " " + quoted(dir.file("photo.jpg")) + " " + quoted(dir.file("ours.pam"))), 0);
    // djpeg's -pnm output has no alpha, so the comparison below reads only three samples of a
    // reference pixel and expects 255 for the tool's fourth.
    ASSERT_EQ(run(quoted(DJPEG_PATH) + " -pnm -outfile " + quoted(dir.file("ref.ppm")) + " " + quoted(dir.file("photo.jpg"))), 0);
    PamImage ours = readPam(dir.file("ours.pam"));
    PamImage ref = readPam(dir.file("ref.ppm"));
    ASSERT_EQ(ours.width, 173);
    ASSERT_EQ(ours.height, 97);
    // The loop reads a fourth sample from each pixel, so the depth must be settled before it.
    ASSERT_EQ(ours.depth, 4);
    ASSERT_EQ(ref.width, ours.width);
    ASSERT_EQ(ref.height, ours.height);
    int mismatches = 0;
    for (int y = 0; y < ours.height; ++y)
        for (int x = 0; x < ours.width; ++x) {
            const std::uint8_t* a = ours.at(x, y);
            const std::uint8_t* b = ref.at(x, y);
            // There is no tolerance: a difference of 1 in one channel counts.
            if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2] || a[3] != 255)
                ++mismatches;
        }
    EXPECT_EQ(mismatches, 0);
}

TEST(ImageDump, FailuresExitNonZeroWithOneLine)
{
    TempDir dir;
    // The two bytes FF D8 start a JPEG, so the content looks like one until the text after them.
    // That text must not begin with a hex digit, which would become part of the escape.
    writeBytes(dir.file("junk.jpg"), std::string("\xFF\xD8junk"));
    writeBytes(dir.file("text.txt"), std::string("hello"));
    struct Case {
        const char* name;
        // This goes to the shell as it stands, so every path in it is quoted where the case is
        // built, and so is the recipe with its spaces.
        std::string args;
    } cases[] = {
        { "missing file", quoted(dir.file("missing.jpg")) + " " + quoted(dir.file("o.pam")) },
        { "unknown type", quoted(dir.file("text.txt")) + " " + quoted(dir.file("o.pam")) },
        { "corrupt jpeg", quoted(dir.file("junk.jpg")) + " " + quoted(dir.file("o.pam")) },
        { "no output", quoted(dir.file("text.txt")) },
        { "unknown option", "--bogus " + quoted(dir.file("text.txt")) + " " + quoted(dir.file("o.pam")) },
        { "frame without a number", "--frame " + quoted(dir.file("junk.jpg")) + " " + quoted(dir.file("o.pam")) },
        { "negative frame", "--frame -1 " + quoted(dir.file("junk.jpg")) + " " + quoted(dir.file("o.pam")) },
        { "frame of a jpeg", "--frame 1 " + quoted(dir.file("junk.jpg")) + " " + quoted(dir.file("o.pam")) },
        { "corrupt jpeg through the surface", "--surface " + quoted(dir.file("junk.jpg")) + " " + quoted(dir.file("o.pam")) },
        { "unknown type through the surface", "--surface " + quoted(dir.file("text.txt")) + " " + quoted(dir.file("o.pam")) },
        { "missing file through the surface", "--surface " + quoted(dir.file("missing.jpg")) + " " + quoted(dir.file("o.pam")) },
        { "refused colour recipe", "--surface 'color://0 1 2 3 4' " + quoted(dir.file("o.pam")) },
        { "size without a surface", "--size 4x3 " + quoted(dir.file("junk.jpg")) + " " + quoted(dir.file("o.pam")) },
        { "size of zero", "--surface --size 0x3 " + quoted(dir.file("junk.jpg")) + " " + quoted(dir.file("o.pam")) },
        { "size beyond the cap", "--surface --size 16385x3 " + quoted(dir.file("junk.jpg")) + " " + quoted(dir.file("o.pam")) },
        { "size without a height", "--surface --size 4 " + quoted(dir.file("junk.jpg")) + " " + quoted(dir.file("o.pam")) },
        { "size with trailing text", "--surface --size 4x3y " + quoted(dir.file("junk.jpg")) + " " + quoted(dir.file("o.pam")) },
        { "frame through the surface", "--surface --frame 1 " + quoted(dir.file("junk.jpg")) + " " + quoted(dir.file("o.pam")) },
        { "bad size", "--size 0x5 " + quoted(dir.file("text.txt")) + " " + quoted(dir.file("o.pam")) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The redirection empties err.txt at each run, so a message from an earlier case cannot
        // satisfy this one.
        EXPECT_NE(run(quoted(IMAGE_DUMP_PATH) + " " + c.args + " 2>" + quoted(dir.file("err.txt"))), 0);
        std::FILE* f = std::fopen(dir.file("err.txt").c_str(), "r");
        ASSERT_TRUE(f);
        // The library may warn first; the tool's own message is one last line.
        char buffer[512] = {};
        // Each read replaces the line, which leaves the last one. When the tool prints nothing it
        // stays empty and the prefix check fails.
        std::string line;
        while (std::fgets(buffer, sizeof buffer, f))
            line = buffer;
        std::fclose(f);
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for the prefix.
        EXPECT_EQ(line.rfind("image-dump: ", 0), 0u) << line;
    }
}

TEST(ImageDump, SurfaceScalesWithTheSystemsResampler)
{
    TempDir dir;
    JpegRecipe recipe;
    recipe.width = 61;
    recipe.height = 37;
    writeBytes(dir.file("photo.jpg"), makeJpeg(recipe));
    int w = 0, h = 0, pitch = 0;
    // Decoded once at full size; each case below scales from these same pixels, with the width,
    // height and pitch that the decoder reported.
    PixelBuffer decoded
        = decodeJpegFile(dir.file("photo.jpg").c_str(), &w, &h, &pitch, 0, allocDecodedRows, convertDecodedRow, nullptr);
    ASSERT_TRUE(decoded);
    struct Case {
        const char* name;
        // Empty leaves the option out, and the picture must then keep the 61x37 of the file. The
        // capital X in the last case must be taken like the small one.
        std::string size;
        int w, h;
    } cases[] = {
        { "as loaded", "", 61, 37 },
        { "down", "--size 20x9", 20, 9 },
        { "up, other aspect", "--size 100X120", 100, 120 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(run(quoted(IMAGE_DUMP_PATH) + " --surface " + c.size + " " + quoted(dir.file("photo.jpg")) + " "
                      + quoted(dir.file("ours.pam"))),
            0);
        PamImage ours = readPam(dir.file("ours.pam"));
        ASSERT_EQ(ours.width, c.w);
        ASSERT_EQ(ours.height, c.h);
        std::vector<std::uint8_t> expected(static_cast<std::size_t>(c.w) * static_cast<std::size_t>(c.h) * 4);
        // The expected picture is scaled here with rows packed at 4 bytes a pixel, so 20x9 needs
        // 720 bytes. The unscaled case takes this path too, from 61x37 to the same size.
        ASSERT_TRUE(zoomImage(decoded.get(), w, h, pitch, 4, expected.data(), c.w, c.h, c.w * 4, 4));
        int mismatches = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const std::uint8_t* a = ours.at(x, y);
                // The pixel at 2, 1 of a picture 20 wide starts at byte (20 + 2) * 4 = 88.
                const std::uint8_t* b = expected.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(c.w) + static_cast<std::size_t>(x)) * 4;
                // The buffer holds blue first and the PAM file red first, so samples 0 and 2 are
                // compared crosswise.
                if (a[0] != b[2] || a[1] != b[1] || a[2] != b[0] || a[3] != b[3])
                    ++mismatches;
            }
        EXPECT_EQ(mismatches, 0);
    }

    // The size option decides the 4x3 here. The recipe's last three numbers must come back as red,
    // green and blue in every pixel, fully opaque.
    ASSERT_EQ(run(quoted(IMAGE_DUMP_PATH) + " --surface --size 4x3 'color://40 30 255 128 0' " + quoted(dir.file("red.pam"))), 0);
    PamImage red = readPam(dir.file("red.pam"));
    ASSERT_EQ(red.width, 4);
    ASSERT_EQ(red.height, 3);
    for (std::size_t i = 0; i < red.samples.size(); i += 4) {
        EXPECT_EQ(red.samples[i], 255);
        EXPECT_EQ(red.samples[i + 1], 128);
        EXPECT_EQ(red.samples[i + 2], 0);
        EXPECT_EQ(red.samples[i + 3], 255);
    }
}

TEST(ImageDump, OneSizeServesMetafilesWithAndWithoutTheSurface)
{
    TempDir dir;
    EmfWriter e(20, 10);
    // Pure green has the same value whether red or blue comes first, so the colour check does not
    // depend on the byte order.
    e.solidBrush(1, 0x00FF00).select(1).select(0x80000000u | 8);
    e.poly(kEmfPolygon, { { 3, 1 }, { 17, 1 }, { 17, 9 }, { 3, 9 } });
    writeBytes(dir.file("clip.emf"), e.finish());
    // The option carries its own trailing space because the file name is appended directly after
    // it.
    for (const std::string size : { "", "--size 30x12 " }) {
        SCOPED_TRACE(size.empty() ? "its own size" : size);
        ASSERT_EQ(run(quoted(IMAGE_DUMP_PATH) + " " + size + quoted(dir.file("clip.emf")) + " " + quoted(dir.file("plain.pam"))), 0);
        ASSERT_EQ(run(quoted(IMAGE_DUMP_PATH) + " --surface " + size + quoted(dir.file("clip.emf")) + " "
                      + quoted(dir.file("surface.pam"))),
            0);
        PamImage plain = readPam(dir.file("plain.pam"));
        PamImage surface = readPam(dir.file("surface.pam"));
        EXPECT_EQ(plain.width, size.empty() ? 20 : 30);
        EXPECT_EQ(plain.height, size.empty() ? 10 : 12);
        EXPECT_EQ(surface.width, plain.width);
        EXPECT_EQ(surface.height, plain.height);
        // Every sample must agree, not just the size: both ways of drawing have to give the same
        // picture.
        EXPECT_TRUE(surface.samples == plain.samples);
        // Two blank pictures would be equal as well, so the centre must show the polygon. At 30x12
        // the shape spans 4.5 to 25.5 across and 1.2 to 10.8 down, and the pixel looked at is 15,
        // 6.
        const std::uint8_t* centre = plain.at(plain.width / 2, plain.height / 2);
        EXPECT_EQ(centre[1], 255);
        EXPECT_EQ(centre[3], 255);
    }
}
