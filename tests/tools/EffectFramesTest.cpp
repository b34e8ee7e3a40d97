// effect-frames against a copy of the build's installation: frames of one
// effect on given pictures, the two contact sheets, and its failures.

#include "tests/support/BmpWriter.h"
#include "tests/support/InstallationCopy.h"
#include "tests/support/PamImage.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int run(const std::string& command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string tool(const std::string& args)
{
    return std::string("'") + EFFECT_FRAMES_PATH + "' " + args;
}

// A 64 x 48 picture of colour c with a lighter square in one corner, and
// the pixels that its BMP decodes to (0xRRGGBB).
std::vector<std::vector<std::uint32_t>> pictureRows(std::uint32_t c, bool left)
{
    std::vector<std::vector<std::uint32_t>> rows(48, std::vector<std::uint32_t>(64, c));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(left ? x : 63 - x)] = 0xF0F0F0u;
    return rows;
}

void writePicture(const std::string& path, const std::vector<std::vector<std::uint32_t>>& rows)
{
    BmpRecipe recipe;
    recipe.width = 64;
    recipe.height = 48;
    recipe.pixelData = packBmpRows(rows, 24);
    writeBytes(path, makeBmp(recipe));
}

// How many pixels of the image differ from rows (opaque).
int mismatches(const PamImage& image, const std::vector<std::vector<std::uint32_t>>& rows)
{
    int n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.at(x, y);
            const std::uint32_t want = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            n += p[0] != (want >> 16) || p[1] != ((want >> 8) & 0xFF) || p[2] != (want & 0xFF) || p[3] != 255;
        }
    return n;
}

// Cell (row, column) of a sheet of 160 x 120 cells, as bytes.
std::vector<std::uint8_t> cell(const PamImage& sheet, int row, int column)
{
    return contactSheetCell(sheet, row, column, 160, 120);
}

class EffectFrames : public testing::Test {
protected:
    InstallationCopy installation { VUZO_INSTALLATION };
    TempDir dir;
};

} // namespace

TEST_F(EffectFrames, WritesAFrameForEachProgressOnTheGivenPictures)
{
    const auto from = pictureRows(0x2050A0u, true), to = pictureRows(0xA03010u, false);
    writePicture(dir.file("a.bmp"), from);
    writePicture(dir.file("b.bmp"), to);
    ASSERT_EQ(run(tool("--size 64x48 --progress 0,0.5,1 --picture " + dir.file("a.bmp") + " --picture "
                  + dir.file("b.bmp") + " transition FADE " + dir.path() + " >" + dir.file("out.txt"))),
        0);
    const PamImage start = readPam(dir.file("fade-0.00.pam")), half = readPam(dir.file("fade-0.50.pam")),
                   end = readPam(dir.file("fade-1.00.pam"));
    ASSERT_EQ(start.width, 64);
    ASSERT_EQ(start.height, 48);
    EXPECT_EQ(mismatches(start, from), 0);
    EXPECT_EQ(mismatches(end, to), 0);
    // Half way every channel lies half way.
    const std::uint8_t* p = half.at(32, 30);
    EXPECT_NEAR(p[0], (0x20 + 0xA0) / 2, 1);
    EXPECT_NEAR(p[2], (0xA0 + 0x10) / 2, 1);
    // The identity image effect gives the picture back.
    ASSERT_EQ(run(tool("--size 64x48 --progress 0.4 --picture " + dir.file("b.bmp") + " image null " + dir.path() + " >/dev/null")), 0);
    EXPECT_EQ(mismatches(readPam(dir.file("null-0.40.pam")), to), 0);
}

TEST_F(EffectFrames, SheetsShowEveryEffectOfAKind)
{
    ASSERT_EQ(run(tool("--sheet " + dir.path() + " >" + dir.file("out.txt"))), 0);
    const PamImage images = readPam(dir.file("image-effects.pam")), transitions = readPam(dir.file("transitions.pam"));
    // Five columns of progress; a row per effect.
    ASSERT_EQ(images.width, 5 * 164 + 4);
    ASSERT_EQ(transitions.width, 5 * 164 + 4);
    ASSERT_GE(images.height, 20 * 124 + 4);
    ASSERT_GE(transitions.height, 21 * 124 + 4);
    ASSERT_EQ((transitions.height - 4) % 124, 0);
    // Every transition starts on one picture and ends on the other.
    const int rows = (transitions.height - 4) / 124;
    const auto first = cell(transitions, 0, 0), last = cell(transitions, 0, 4);
    EXPECT_NE(first, last);
    for (int row = 1; row < rows; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(cell(transitions, row, 0), first);
        EXPECT_EQ(cell(transitions, row, 4), last);
        EXPECT_NE(cell(transitions, row, 2), first);
    }
    // The image effects' first row is the identity: the same in every column.
    for (int column = 1; column < 5; ++column)
        EXPECT_EQ(cell(images, 0, column), cell(images, 0, 0));
}

TEST_F(EffectFrames, FailuresExitNonZero)
{
    struct Case {
        const char* name;
        std::string args;
        int code;
    } cases[] = {
        { "an unknown effect", "image no_such_effect " + dir.path(), 1 },
        { "a transition asked as an image effect", "image dissolve " + dir.path(), 1 },
        { "an unreadable picture", "--picture " + dir.file("none.bmp") + " image null " + dir.path(), 1 },
        { "an unwritable folder", "image null " + dir.file("none/sub"), 1 },
        { "no kind", "null " + dir.path(), 2 },
        { "a bad kind", "sound null " + dir.path(), 2 },
        { "progress past 1", "--progress 0,1.5 image null " + dir.path(), 2 },
        { "a bad size", "--size 0x4 image null " + dir.path(), 2 },
        { "three pictures", "--picture a --picture b --picture c image null " + dir.path(), 2 },
        { "a sheet with a name", "--sheet image null " + dir.path(), 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(tool(c.args + " >/dev/null 2>" + dir.file("err.txt"))), c.code);
    }
    installation.writeSettings("");
    EXPECT_EQ(run(tool("image null " + dir.path() + " 2>/dev/null")), 1);
}
