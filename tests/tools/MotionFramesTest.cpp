#include "platform/base/Cp949.h"
#include "tests/engine/animation/SlideFrames.h"
#include "tests/support/FontFileBuilder.h"
#include "tests/support/GifWriter.h"
#include "tests/support/InstallationCopy.h"
#include "tests/support/PamImage.h"
#include "tests/support/TempDir.h"
#include "tests/tools/ToolRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The tool against a copy of the build's installation whose motion module
// is the test module of effects.
class MotionFrames : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::copy_file(VUZO_MOTION_EFFECTS, installation.folder() + "/resource/motion.so",
            std::filesystem::copy_options::overwrite_existing);
        writeFixtures();
    }
    void writeFixtures() const
    {
        writeBytes(dir.file("font.kvf"), testFontFile());
        writeBytes(dir.file("box.xml"), std::string(kSlideBox));
    }
    // The top of the box's glyphs in its still frame on a slide of 96 by 64:
    // the box's paragraph end stands in the default face, whose ascent
    // places the glyphs; -1 when the frame cannot be had.
    int glyphTop() const
    {
        if (frames("--element " + quoted(dir.file("box.xml")) + " --font " + quoted(dir.file("font.kvf"))
                + " --size 96x64 " + quoted(dir.file("still")) + " 0")
            != 0)
            return -1;
        const PamImage still = readPam(dir.file("still-0.pam"));
        for (int y = kSlideBoxTop; y < still.height; ++y)
            if (still.at(kSlideBoxLeft, y)[0] == 255)
                return y;
        return -1;
    }

    int frames(const std::string& arguments) const
    {
        return run(quoted(MOTION_FRAMES_PATH) + " " + arguments + " 2>" + quoted(dir.file("err.txt")));
    }
    std::string lastErrorLine() const { return lastLineOf(dir.file("err.txt")); }
    // The frame's pixels (0xRRGGBB) against expected; the first few that differ.
    static void expectFrame(const std::string& path, int width, int height,
        const std::function<std::uint32_t(int, int)>& expected)
    {
        const PamImage image = readPam(path);
        ASSERT_EQ(image.width, width) << path;
        ASSERT_EQ(image.height, height);
        ASSERT_EQ(image.depth, 4);
        int wrong = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* p = image.at(x, y);
                const std::uint32_t got = static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
                if ((got != expected(x, y) || p[3] != 255) && ++wrong <= 5)
                    ADD_FAILURE() << path << " (" << x << ", " << y << "): " << std::hex << got << " for "
                                  << expected(x, y);
            }
        EXPECT_EQ(wrong, 0);
    }

    InstallationCopy installation { VUZO_INSTALLATION };
    TempDir dir;
};

// The staggered "slide" of "ab" by characters, frame by frame, as its
// matrices move the glyphs from where the box shows them still.
TEST_F(MotionFrames, ATextBoxFrameByFrame)
{
    const int top = glyphTop();
    ASSERT_GE(top, kSlideBoxTop) << fileText(dir.file("err.txt"));
    expectFrame(dir.file("still-0.pam"), 96, 64, [top](int x, int y) {
        const bool a = x >= kSlideBoxLeft && x < kSlideBoxLeft + kGlyphSide;
        const bool b = x >= kSlideBoxLeft + kAdvance && x < kSlideBoxLeft + kAdvance + kGlyphSide;
        return y >= top && y < top + kFontSize && (a || b) ? (a ? 0xFF0000u : 0xFFFFFFu) : 0u;
    });
    ASSERT_EQ(frames("--element " + quoted(dir.file("box.xml")) + " --font " + quoted(dir.file("font.kvf"))
                  + " --effect slide --size 96x64 " + quoted(dir.file("frame")) + " 0 500 1000 2000"),
        0)
        << fileText(dir.file("err.txt"));
    for (std::uint32_t ms : { 0u, 500u, 1000u, 2000u }) {
        SCOPED_TRACE(ms);
        expectFrame(dir.file("frame-" + std::to_string(ms) + ".pam"), 96, 64,
            [ms, top](int x, int y) { return slideFramePixel(x, y, ms, top); });
    }
}

// A picture beside the element: one unit, hidden before its start.
TEST_F(MotionFrames, AClipArtItemWithItsOwnMotion)
{
    writeBytes(dir.file("red.gif"), solidFrames(4, 4, { 0xFF0000 }, { 0 }));
    // The item's motion is written as a clip-art item writes it: "slide" from 1 s.
    const std::string element = R"(<rasterClipart x="2" y="3" width="4" height="4" type="remote" iid="red.gif">)"
                                R"(<animater><basis unit="char"/><animContext originX="0.5" originY="0.5" )"
                                R"(preAction="2" postAction="1" startTime="1" duration="1" repeatCount="1" )"
                                R"(repeatInterval="0" siMapperType="-1" siMapperName=""/><animVector iid="slide">)"
                                "vector slide animater slide\n1\nmove order 1 0 1 shift 0 0 \n"
                                R"(</animVector></animater></rasterClipart>)";
    writeBytes(dir.file("clip.xml"), element);
    ASSERT_EQ(frames("--element " + quoted(dir.file("clip.xml")) + " --size 48x16 " + quoted(dir.file("clip"))
                  + " 500 1500 4000"),
        0)
        << fileText(dir.file("err.txt"));
    const struct {
        std::uint32_t ms;
        int left; // -1: not drawn
    } cases[] = { { 500, -1 }, { 1500, 17 }, { 4000, 32 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        expectFrame(dir.file("clip-" + std::to_string(c.ms) + ".pam"), 48, 16, [&](int x, int y) -> std::uint32_t {
            return c.left >= 0 && x >= c.left && x < c.left + 4 && y >= 3 && y < 7 ? 0xFF0000 : 0;
        });
    }
}

TEST_F(MotionFrames, TheSampleTextShowsWithoutAnElement)
{
    ASSERT_EQ(frames(quoted(dir.file("sample")) + " 0"), 0) << fileText(dir.file("err.txt"));
    const PamImage image = readPam(dir.file("sample-0.pam"));
    ASSERT_EQ(image.width, 240);
    ASSERT_EQ(image.height, 60);
    int lit = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            lit += image.at(x, y)[0] > 128 ? 1 : 0;
    EXPECT_GT(lit, 100) << "the sample's glyphs";
}

TEST_F(MotionFrames, FailuresExitNonZeroWithOneLine)
{
    writeBytes(dir.file("scene.xml"), std::string("<scene/>"));
    writeBytes(dir.file("gone.xml"), std::string(R"(<rasterClipart type="remote" iid="gone.gif"/>)"));
    writeBytes(dir.file("clip.xml"), std::string(R"(<rasterClipart type="remote" iid="../x.gif"/>)"));
    const std::string box = " --element " + quoted(dir.file("box.xml")) + " ";
    const std::string out = " " + quoted(dir.file("o")) + " 0";
    const std::string usage = "(usage: motion-frames [--element FILE] [--effect NAME] [--char-effect NAME] "
                              "[--font FILE.kvf] [--size WxH] PREFIX MS... | motion-frames --sheet OUTDIR "
                              "[--font FILE.kvf] [--size WxH])";
    const struct {
        const char* name;
        std::string args;
        int code;
        std::string tail; // the line ends with it
    } cases[] = {
        { "an unknown motion", box + "--effect nope" + out, 1, "the motion module has no motion nope" },
        { "an unknown character effect", box + "--char-effect nope" + out, 1,
            "the motion module has no character effect nope" },
        { "an element of no item", " --element " + quoted(dir.file("scene.xml")) + out, 1,
            "the element is no text box or clip-art item" },
        { "a missing element file", " --element " + quoted(dir.file("none.xml")) + out, 1,
            "cannot read the element file" },
        { "a missing picture", " --element " + quoted(dir.file("gone.xml")) + out, 1,
            "cannot read the picture " + dir.file("gone.gif") },
        { "a picture outside the folder", " --element " + quoted(dir.file("clip.xml")) + out, 1,
            "the picture \"../x.gif\" is no file name" },
        { "a missing font file", box + "--font " + quoted(dir.file("none.kvf")) + out, 1,
            "cannot read the font file " + dir.file("none.kvf") },
        { "an unwritable frame", box + quoted(dir.file("no/o")) + " 0", 1, "cannot write " + dir.file("no/o-0.pam") },
        { "no time", box + quoted(dir.file("o")), 2, usage },
        { "a negative time", box + quoted(dir.file("o")) + " -5", 2, usage },
        { "an option without its value", box + "--effect", 2, usage },
        { "a sheet with times", " --sheet " + quoted(dir.path()) + out, 2, usage },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frames(c.args), c.code);
        const std::string line = lastErrorLine();
        EXPECT_EQ(line.rfind("motion-frames: ", 0), 0u) << line;
        ASSERT_GE(line.size(), c.tail.size()) << line;
        EXPECT_EQ(line.substr(line.size() - c.tail.size()), c.tail) << line;
    }
}

// The tool against a copy of the build's installation with its own motion module.
class InstalledMotions : public MotionFrames {
protected:
    void SetUp() override { writeFixtures(); }
};

// The module's "typewriter" by characters over "ab" and its paragraph end
// (the identity stagger map: unit k of 3 starts k / 2 of the 2 s run late,
// hidden until then, at full size a tenth of the run after its start), and
// its "fly_left" on a clip-art item (400 pixels left of its place at the
// start, eased out: 100 at half a second, at rest from 1 s).
TEST_F(InstalledMotions, StaggeredTextAndClipArtFrames)
{
    const int top = glyphTop();
    ASSERT_GE(top, kSlideBoxTop) << fileText(dir.file("err.txt"));
    ASSERT_EQ(frames("--element " + quoted(dir.file("box.xml")) + " --font " + quoted(dir.file("font.kvf"))
                  + " --effect typewriter --size 96x64 " + quoted(dir.file("type")) + " 600 1600 5000"),
        0)
        << fileText(dir.file("err.txt"));
    const struct {
        std::uint32_t ms;
        bool b; // whether 'b' has appeared; 'a' has at each
    } typed[] = { { 600, false }, { 1600, true }, { 5000, true } };
    for (const auto& c : typed) {
        SCOPED_TRACE(c.ms);
        expectFrame(dir.file("type-" + std::to_string(c.ms) + ".pam"), 96, 64, [&](int x, int y) -> std::uint32_t {
            const bool a = x >= kSlideBoxLeft && x < kSlideBoxLeft + kGlyphSide;
            const bool b = c.b && x >= kSlideBoxLeft + kAdvance && x < kSlideBoxLeft + kAdvance + kGlyphSide;
            return y >= top && y < top + kFontSize && (a || b) ? (a ? 0xFF0000u : 0xFFFFFFu) : 0u;
        });
    }
    writeBytes(dir.file("red.gif"), solidFrames(4, 4, { 0xFF0000 }, { 0 }));
    writeBytes(dir.file("clip.xml"),
        std::string(R"(<rasterClipart x="120" y="3" width="4" height="4" type="remote" iid="red.gif"/>)"));
    ASSERT_EQ(frames("--element " + quoted(dir.file("clip.xml")) + " --effect fly_left --size 160x16 "
                  + quoted(dir.file("fly")) + " 0 500 1000"),
        0)
        << fileText(dir.file("err.txt"));
    const struct {
        std::uint32_t ms;
        int left; // off the slide at -280
    } flown[] = { { 0, -280 }, { 500, 20 }, { 1000, 120 } };
    for (const auto& c : flown) {
        SCOPED_TRACE(c.ms);
        expectFrame(dir.file("fly-" + std::to_string(c.ms) + ".pam"), 160, 16, [&](int x, int y) -> std::uint32_t {
            return x >= c.left && x < c.left + 4 && y >= 3 && y < 7 ? 0xFF0000 : 0;
        });
    }
}

TEST_F(InstalledMotions, TheSheetShowsEveryMotionMoving)
{
    ASSERT_EQ(run(quoted(MOTION_FRAMES_PATH) + " --sheet " + quoted(dir.path()) + " >" + quoted(dir.file("out.txt"))
                  + " 2>" + quoted(dir.file("err.txt"))),
        0)
        << fileText(dir.file("err.txt"));
    // The listing: the sheet, then "  row N: CATEGORY / NAME (DESCRIPTION) ON".
    std::istringstream listing(fileText(dir.file("out.txt")));
    std::string line;
    ASSERT_TRUE(std::getline(listing, line));
    EXPECT_EQ(line, dir.file("motions.pam"));
    std::vector<std::string> rows;
    while (std::getline(listing, line)) {
        const std::string head = "  row " + std::to_string(rows.size() + 1) + ": ";
        ASSERT_EQ(line.rfind(head, 0), 0u) << line;
        rows.push_back(line.substr(head.size()));
    }
    const auto rowOf = [&](const std::string& name, const std::string& on) {
        for (std::size_t k = 0; k < rows.size(); ++k)
            if (rows[k].find(" / " + name + " (") != std::string::npos && rows[k].ends_with(on))
                return static_cast<int>(k);
        return -1;
    };
    for (const char* name : { "fly_left", "drop_spin", "wave", "typewriter", "fly_out" }) {
        SCOPED_TRACE(name);
        const int text = rowOf(name, " on the text"), clip = rowOf(name, " on the clip-art");
        EXPECT_GE(text, 0);
        EXPECT_EQ(clip, text + 1);
    }
    EXPECT_GT(rowOf("fade_in", " character effect on the text"), rowOf("fly_out", " on the clip-art"));
    const PamImage sheet = readPam(dir.file("motions.pam"));
    ASSERT_EQ(sheet.width, 6 * 244 + 4);
    ASSERT_EQ(sheet.height, static_cast<int>(rows.size()) * 64 + 4);
    // The null motions stand still; every other motion and character effect,
    // the lights too, changes what a cell shows.
    for (std::size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(rows[k]);
        const int row = static_cast<int>(k);
        const auto first = contactSheetCell(sheet, row, 0, 240, 60);
        bool moves = false;
        for (int column = 1; column < 6; ++column)
            moves = moves || contactSheetCell(sheet, row, column, 240, 60) != first;
        EXPECT_EQ(moves, rows[k].find(" / null (") == std::string::npos);
    }
}

} // namespace
