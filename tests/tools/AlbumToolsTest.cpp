/*
 * Runs the album-snapshot and album-info programs as separate processes on packages built in a
 * temporary folder, and checks exit codes, drawn pixels and printed text. The spec functions
 * describe the albums, buildPackage turns them into bytes, and each test writes the result to disk
 * before it starts a tool. Drawn output comes back through readPam and is compared with a function
 * that gives the colour expected at each point. Errors are read from err.txt, so a run has to
 * redirect its standard error there before lastErrorLine is asked.
 */
#include "platform/base/Cp949.h"
#include "tests/support/BmpWriter.h"
#include "tests/support/EmfWriter.h"
#include "tests/support/GifWriter.h"
#include "tests/support/InstallationCopy.h"
#include "tests/support/PackageBuilder.h"
#include "tests/support/PamImage.h"
#include "tests/support/TempDir.h"
#include "tests/tools/ToolRun.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A 32 by 24 photo: its left half red, its right half blue.
std::vector<std::vector<std::uint32_t>> photoRows()
{
    // 24 rows of 32 pixels, the slide size of the album below, so the photo covers the slide at
    // its own scale.
    std::vector<std::vector<std::uint32_t>> rows(24, std::vector<std::uint32_t>(32));
    for (auto& row : rows)
        for (std::size_t x = 0; x < row.size(); ++x)
            row[x] = x < 16 ? 0xFF0000u : 0x0000FFu;
    return rows;
}

// Two scenes: the photo, then a colour.
PackageSpec albumSpec()
{
    BmpRecipe recipe;
    recipe.width = 32;
    recipe.height = 24;
    recipe.pixelData = packBmpRows(photoRows(), 24);
    const auto bmp = makeBmp(recipe);
    PackageSpec spec;
    // The text box holds an empty paragraph: it counts as an item of the scene in album-info's
    // output but leaves the photo's pixels as they are. The play times, 3 and 1.5, add up to the
    // 4.5 seconds expected there.
    spec.album = albumText(R"(<scene playTime="3" transEffect="null" imgEffect="null"><image path="photo.bmp"/>)"
                           R"(<components><textbox x="1" y="2" width="30" height="20"><content><p align="left" leftMargin="0" rightMargin="0" firstLineIndent="0" lineSpacing="0"/></content></textbox></components></scene>)"
                           R"(<scene playTime="1.5"><image path="color://32 24 200 10 20"/></scene>)",
        R"(width="32" height="24")");
    PackageItem photo;
    photo.name = "photo.bmp";
    photo.type = "file";
    photo.bytes.assign(bmp.begin(), bmp.end());
    PackageItem colour;
    // This item has no bytes, because its name carries the size and the colour. The name has to
    // equal the image path in the album text.
    colour.name = "color://32 24 200 10 20";
    colour.type = "file";
    spec.scenes = { { { photo } }, { { colour } } };
    return spec;
}

class AlbumTools : public testing::Test {
protected:
    // Every test starts with a good album.kvz in its own folder; tests that need a damaged or
    // different package write it beside this one.
    void SetUp() override { writeBytes(dir.file("album.kvz"), buildPackage(albumSpec())); }
    // The tool's last line on standard error.
    std::string lastErrorLine() const { return lastLineOf(dir.file("err.txt")); }

    // Held for the whole test because the tools cannot set up their work folder without an
    // installation, which the end of the failure test shows.
    InstallationCopy installation { VUZO_INSTALLATION };
    TempDir dir;
};

TEST_F(AlbumTools, SnapshotDrawsTheSceneOfThePackage)
{
    // The picture is 32 by 24. On 64x48 its margins are (64 - 32) / 2 = 16 and (48 - 24) / 2 = 12,
    // so it covers columns 16 to 47 and rows 12 to 35. On 20x10 the height limits it: 32 * 10 / 24
    // gives 13 columns, and (20 - 13) / 2 = 3 puts them at 3 to 15. The colour 200 10 20 is
    // 0xC80A14.
    struct Case {
        const char* name;
        std::string options;
        int width, height;
        std::function<std::uint32_t(int x, int y)> expected; // 0xRRGGBB
    } cases[] = {
        { "the photo, scene 0 by default", "", 32, 24, [](int x, int) { return x < 16 ? 0xFF0000u : 0x0000FFu; } },
        { "the colour", "--scene 1", 32, 24, [](int, int) { return 0xC80A14u; } },
        // A smaller picture stands unscaled in the middle of the slide.
        { "the colour on a larger slide", "--scene 1 --size 64x48", 64, 48,
            [](int x, int y) { return x >= 16 && x < 48 && y >= 12 && y < 36 ? 0xC80A14u : 0u; } },
        // Fitted into the slide, between black bands.
        { "the colour on a wider slide", "--scene 1 --size 20x10", 20, 10,
            [](int x, int) { return x >= 3 && x < 16 ? 0xC80A14u : 0u; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Asserted before the image is read, since out.pam may still hold the picture of the case
        // before.
        ASSERT_EQ(run(quoted(ALBUM_SNAPSHOT_PATH) + " " + quoted(dir.file("album.kvz")) + " " + c.options + " "
                      + quoted(dir.file("out.pam"))),
            0);
        const PamImage image = readPam(dir.file("out.pam"));
        // An unreadable file gives width 0 and stops here, before any pixel is touched.
        ASSERT_EQ(image.width, c.width);
        ASSERT_EQ(image.height, c.height);
        ASSERT_EQ(image.depth, 4);
        // Counted and checked once, so a wrong picture gives one failure and not up to 3072 on the
        // largest slide.
        int mismatches = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const std::uint8_t* p = image.at(x, y);
                const std::uint32_t want = c.expected(x, y);
                if (p[0] != (want >> 16) || p[1] != ((want >> 8) & 0xFF) || p[2] != (want & 0xFF) || p[3] != 255)
                    ++mismatches;
            }
        EXPECT_EQ(mismatches, 0);
    }
}

// A scene on a colour with a red GIF item of the item mall, a blue local
// metafile, and a balloon of a green picture with its text box.
PackageSpec clipArtSpec()
{
    PackageSpec spec;
    // Each iid names a package item added below. The balloon, its picture and its text box share
    // one rectangle, and the text box is empty, so plain green is expected there.
    spec.album = albumText(R"(<scene playTime="3"><image path="color://32 24 0 0 0"/><components>)"
                           R"(<rasterClipart type="remote" iid="red" x="1" y="2" width="6" height="4"/>)"
                           R"(<vectorClipart type="local" iid="blue.emf" x="10" y="2" width="5" height="8"/>)"
                           R"(<textBalloon x="20" y="12" width="10" height="10">)"
                           R"(<rasterClipart type="remote" iid="green" x="20" y="12" width="10" height="10"/>)"
                           R"(<textbox x="20" y="12" width="10" height="10"><content/></textbox></textBalloon>)"
                           R"(</components></scene>)",
        R"(width="32" height="24")");
    auto item = [](const char* name, const char* type, const std::vector<std::uint8_t>& bytes) {
        PackageItem i;
        i.name = name;
        i.type = type;
        i.bytes.assign(bytes.begin(), bytes.end());
        return i;
    };
    PackageItem colour;
    colour.name = "color://32 24 0 0 0";
    colour.type = "file";
    // The scene's own picture has to come first, then the clip art. The red and green frames are
    // smaller than their boxes (3 by 2 for 6 by 4, 2 by 2 for 10 by 10), so the test also shows
    // that they are stretched to fill them.
    spec.scenes = { { { colour, item("red", "memory", solidFrames(3, 2, { 0xFF0000 }, { 0 })),
        item("blue.emf", "file", solidEmf(5, 8, 0x0000FF)),
        item("green", "memory", solidFrames(2, 2, { 0x00FF00 }, { 0 })) } } };
    return spec;
}

TEST_F(AlbumTools, SnapshotDrawsClipArtAndBalloons)
{
    writeBytes(dir.file("clip.kvz"), buildPackage(clipArtSpec()));
    ASSERT_EQ(run(quoted(ALBUM_SNAPSHOT_PATH) + " " + quoted(dir.file("clip.kvz")) + " " + quoted(dir.file("out.pam"))
                  + " 2>" + quoted(dir.file("err.txt"))),
        0)
        << fileText(dir.file("err.txt"));
    const PamImage image = readPam(dir.file("out.pam"));
    ASSERT_EQ(image.width, 32);
    ASSERT_EQ(image.height, 24);
    // The boxes of the album text as half-open ranges: red at x 1 with width 6 covers columns 1 to
    // 6, and blue at y 2 with height 8 covers rows 2 to 9. They do not overlap, so the order of
    // the tests does not matter.
    auto expected = [](int x, int y) -> std::uint32_t {
        if (x >= 1 && x < 7 && y >= 2 && y < 6)
            return 0xFF0000;
        if (x >= 10 && x < 15 && y >= 2 && y < 10)
            return 0x0000FF;
        if (x >= 20 && x < 30 && y >= 12 && y < 22)
            return 0x00FF00;
        // The black of the scene's colour picture; an item drawn outside its box shows up against
        // it.
        return 0;
    };
    int mismatches = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.at(x, y);
            const std::uint32_t want = expected(x, y);
            if (p[0] != (want >> 16) || p[1] != ((want >> 8) & 0xFF) || p[2] != (want & 0xFF))
                ++mismatches;
        }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(AlbumTools, FailuresExitNonZeroWithOneLine)
{
    const std::string package = buildPackage(albumSpec());
    // The colour item is empty, so the package ends with the photo's bytes. The cut leaves the map
    // whole and the photo 20 bytes short of the size it states.
    writeBytes(dir.file("cut.kvz"), package.substr(0, package.size() - 20));
    // Read as a little-endian map length, the first four letters give 0x6C6C6568, far more than
    // the one byte that follows.
    writeBytes(dir.file("text.txt"), std::string("hello"));
    const std::string out = " " + quoted(dir.file("o.pam"));
    // Code 1 stands for work that failed, code 2 for a command line that was refused with the
    // usage text. Scenes count from 0, so 2 is the first number past the end of this album. The
    // folder "no" is never made, which is what makes that output unwritable.
    struct Case {
        const char* name;
        std::string args;
        int code;
        std::string tail; // the line ends with it
    } cases[] = {
        { "a package cut short", quoted(dir.file("cut.kvz")) + out, 1,
            "cannot open the package (Error: " + cp949ToUtf8("손상된 Vuzo 컨텐츠 입니다.") + ")" },
        { "no package", quoted(dir.file("text.txt")) + out, 1,
            "cannot open the package (Error: " + cp949ToUtf8("손상된 Vuzo 컨텐츠 입니다.") + ")" },
        { "a missing file", quoted(dir.file("missing.kvz")) + out, 1, "cannot open the package" },
        { "a scene past the last", quoted(dir.file("album.kvz")) + " --scene 2" + out, 1,
            "the album has 2 scenes, no scene 2" },
        { "an unwritable output", quoted(dir.file("album.kvz")) + " " + quoted(dir.file("no/o.pam")), 1,
            "cannot write " + dir.file("no/o.pam") },
        { "no output", quoted(dir.file("album.kvz")), 2, "(usage: album-snapshot PACKAGE [--scene N] [--size WxH] OUT.pam)" },
        { "a negative scene", quoted(dir.file("album.kvz")) + " --scene -1" + out, 2,
            "(usage: album-snapshot PACKAGE [--scene N] [--size WxH] OUT.pam)" },
        { "a bad size", quoted(dir.file("album.kvz")) + " --size 0x4" + out, 2,
            "(usage: album-snapshot PACKAGE [--scene N] [--size WxH] OUT.pam)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(quoted(ALBUM_SNAPSHOT_PATH) + " " + c.args + " 2>" + quoted(dir.file("err.txt"))), c.code);
        const std::string line = lastErrorLine();
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix.
        EXPECT_EQ(line.rfind("album-snapshot: ", 0), 0u) << line;
        // Has to stop the test here: with a shorter line the subtraction below would wrap round
        // and substr would throw.
        ASSERT_GE(line.size(), c.tail.size()) << line;
        EXPECT_EQ(line.substr(line.size() - c.tail.size()), c.tail) << line;
    }
    // Without an installation there is no work folder to open into.
    installation.writeSettings("");
    // The package is the good one, so the failure comes from the emptied settings alone. This
    // stands after the loop because those settings would spoil the cases above too.
    EXPECT_EQ(run(quoted(ALBUM_SNAPSHOT_PATH) + " " + quoted(dir.file("album.kvz")) + out + " 2>" + quoted(dir.file("err.txt"))), 1);
    EXPECT_NE(lastErrorLine().find("cannot set up"), std::string::npos) << lastErrorLine();
}

TEST_F(AlbumTools, InfoPrintsTheMapAndTheScenes)
{
    ASSERT_EQ(run(quoted(ALBUM_INFO_PATH) + " " + quoted(dir.file("album.kvz")) + " >" + quoted(dir.file("info.txt"))), 0);
    // Sizes are taken from the spec, so the text stays right when the album changes. The map
    // counts the picture among a scene's items, while the lower list counts only the components:
    // scene 1 has 1 item above and 0 below. Scene 0 names its effects "null" and that word is
    // printed, whereas scene 1 leaves them out and gets "none".
    const std::string expected = "resource map\n"
                                 "  skin: none\n"
                                 "  album document: "
        + std::to_string(albumSpec().album.size())
        + " bytes\n"
          "  music: none\n"
          "  font: none\n"
          "  master: 0 items\n"
          "  scene 0: 1 items\n"
          "    photo.bmp picture "
        + std::to_string(albumSpec().scenes[0].items[0].bytes.size())
        + " bytes\n"
          "  scene 1: 1 items\n"
          "    color://32 24 200 10 20 picture 0 bytes\n"
          "scenes: 2, 4.5 seconds\n"
          "  scene 0: image photo.bmp, play time 3.0, transition null 0.0, image effect null, 1 items\n"
          "  scene 1: image color://32 24 200 10 20, play time 1.5, transition none 0.0, image effect none, 0 items\n";
    EXPECT_EQ(fileText(dir.file("info.txt")), expected);
    // The length is passed because the literal would otherwise end at its NUL. Two bytes cannot
    // hold even the 4-byte map length, and the message differs from that of a package cut further
    // on.
    writeBytes(dir.file("cut.kvz"), std::string("\x10\0", 2));
    EXPECT_EQ(run(quoted(ALBUM_INFO_PATH) + " " + quoted(dir.file("cut.kvz")) + " 2>" + quoted(dir.file("err.txt"))), 1);
    EXPECT_EQ(lastErrorLine(), "album-info: " + dir.file("cut.kvz") + ": cannot open the package (Error: "
            + cp949ToUtf8("Vuzo 컨텐츠가 아니거나 파일이 없습니다.") + ")");
}

} // namespace
