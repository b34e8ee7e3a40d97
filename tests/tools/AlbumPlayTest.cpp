#include "platform/base/Cp949.h"
#include "tests/support/InstallationCopy.h"
#include "tests/support/PackageBuilder.h"
#include "tests/support/PamImage.h"
#include "tests/support/TempDir.h"
#include "tests/tools/ToolRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// album-play on the sample album that the build writes (tools/sample-album):
// four 3 s scenes changing through 1 s transitions at 3, 6 and 9 s, the
// second and third on the colours (40, 90, 160) and (230, 150, 40), with
// nothing over their lower left corners (below y 380, left of x 200).
class AlbumPlay : public testing::Test {
protected:
    int play(const std::string& arguments) const
    {
        return run(quoted(ALBUM_PLAY_PATH) + " " + arguments + " >" + quoted(dir.file("out.txt")) + " 2>"
            + quoted(dir.file("err.txt")));
    }
    std::vector<std::string> lines(const std::string& name) const
    {
        std::vector<std::string> found;
        std::istringstream text(fileText(dir.file(name)));
        for (std::string line; std::getline(text, line);)
            found.push_back(line);
        return found;
    }

    InstallationCopy installation { VUZO_INSTALLATION };
    TempDir dir;
};

// The frames at chosen times, where what the sample shows is known: the
// colour scene alone, and the cross-fade between the colours half way.
TEST_F(AlbumPlay, FramesAtChosenTimesShowTheSample)
{
    struct Case {
        const char* name;
        std::string size; // the --size option, or empty
        int width, height;
        int ms;
        std::uint8_t rgb[3];
        int tolerance;
    } cases[] = {
        { "the first colour scene", "", 640, 480, 4500, { 40, 90, 160 }, 0 },
        { "the cross-fade half way", "", 640, 480, 6000, { 135, 120, 100 }, 2 },
        { "the second colour scene", "", 640, 480, 7500, { 230, 150, 40 }, 0 },
        { "the first colour scene at half the size", "--size 320x240", 320, 240, 4500, { 40, 90, 160 }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string prefix = dir.file("frame");
        ASSERT_EQ(play(quoted(SAMPLE_ALBUM_PATH) + " " + c.size + " --at 0," + std::to_string(c.ms) + " "
                      + quoted(prefix)),
            0)
            << fileText(dir.file("err.txt"));
        const PamImage image = readPam(prefix + "-" + std::to_string(c.ms) + ".pam");
        ASSERT_EQ(image.width, c.width);
        ASSERT_EQ(image.height, c.height);
        ASSERT_EQ(image.depth, 4);
        // The corner that nothing covers, scaled with the slide.
        int wrong = 0;
        for (int y = c.height * 400 / 480; y < c.height * 470 / 480; ++y)
            for (int x = c.width * 10 / 640; x < c.width * 190 / 640; ++x)
                for (int k = 0; k < 3; ++k)
                    if (std::abs(image.at(x, y)[k] - c.rgb[k]) > c.tolerance && ++wrong <= 3)
                        ADD_FAILURE() << "(" << x << ", " << y << ") channel " << k << ": "
                                      << int { image.at(x, y)[k] } << " for " << int { c.rgb[k] };
        EXPECT_EQ(wrong, 0);
        // The first frame is the photo scene, no colour of the corner.
        const PamImage first = readPam(prefix + "-0.pam");
        ASSERT_EQ(first.width, c.width);
        EXPECT_NE(first.at(c.width / 10, c.height * 9 / 10)[2], c.rgb[2]);
    }
}

// At its own pace to the end, headless, its music into the fake sink.
TEST_F(AlbumPlay, PlaysTheSampleToItsEnd)
{
    ASSERT_EQ(play(quoted(SAMPLE_ALBUM_PATH) + " " + quoted(dir.file("run"))), 0) << fileText(dir.file("err.txt"));
    const std::vector<std::string> out = lines("out.txt");
    ASSERT_GE(out.size(), 2u) << fileText(dir.file("out.txt"));
    EXPECT_NE(out.front().find("4 scenes, 12.0 s"), std::string::npos) << out.front();
    std::string said;
    for (const std::string& line : out)
        said += line + "\n";
    for (const char* expected : { "scene 1: ", "image effect kenburns", "transition fade from scene 1 to 2",
             "scene 2: color://640 480 40 90 160", "transition wipe_right from scene 3 to 4", "scene 4: ",
             "image effect zoomin_50" })
        EXPECT_NE(said.find(expected), std::string::npos) << expected << " in\n" << said;
    // The end comes at the album's 12 s, after some 360 frames.
    const std::string& end = out[out.size() - 2];
    EXPECT_NE(end.find("the end: "), std::string::npos) << end;
    const long endMs = std::strtol(end.c_str(), nullptr, 10);
    EXPECT_GE(endMs, 12000);
    EXPECT_LT(endMs, 12500);
    const long drawn = std::strtol(end.c_str() + end.find("the end: ") + 9, nullptr, 10);
    EXPECT_GT(drawn, 0);
    EXPECT_LE(drawn, 12500 * 30 / 1000 + 1);
    EXPECT_EQ(out.back().rfind("music: ", 0), 0u) << out.back();
    EXPECT_EQ(out.back().find(" 0 sample frames"), std::string::npos) << out.back();
    EXPECT_EQ(readPam(dir.file("run-end.pam")).width, 640);
}

// A no-scene album in a package of its own.
std::string emptyAlbum()
{
    PackageSpec spec;
    spec.album = albumText("", R"(width="32" height="24")");
    return buildPackage(spec);
}

TEST_F(AlbumPlay, FailuresExitNonZeroWithOneLine)
{
    const std::string sample = fileText(SAMPLE_ALBUM_PATH);
    writeBytes(dir.file("cut.kvz"), sample.substr(0, sample.size() / 2));
    writeBytes(dir.file("empty.kvz"), emptyAlbum());
    const std::string out = " " + quoted(dir.file("f"));
    const std::string damaged = "cannot open the package (Error: " + cp949ToUtf8("손상된 Vuzo 컨텐츠 입니다.") + ")";
    struct Case {
        const char* name;
        std::string args;
        int code;
        std::string tail; // the line ends with it
    } cases[] = {
        { "a missing file", quoted(dir.file("missing.kvz")) + out, 1, "cannot open the package" },
        { "a package cut short", quoted(dir.file("cut.kvz")) + out, 1, damaged },
        { "a package cut short, played", quoted(dir.file("cut.kvz")) + " --at 0" + out, 1, damaged },
        { "no scenes", quoted(dir.file("empty.kvz")) + " --at 0" + out, 1, "the album has no scenes" },
        { "no scenes, played", quoted(dir.file("empty.kvz")) + out, 1, "the album has no scenes" },
        { "an unwritable frame", quoted(SAMPLE_ALBUM_PATH) + " --at 0 " + quoted(dir.file("no/f")), 1,
            "cannot write " + dir.file("no/f-0.pam") },
        { "a bad time", quoted(SAMPLE_ALBUM_PATH) + " --at 0,x" + out, 2, "(usage: album-play PACKAGE [--size WxH] [--at T1,T2,...] OUTPREFIX)" },
        { "no prefix", quoted(SAMPLE_ALBUM_PATH), 2, "(usage: album-play PACKAGE [--size WxH] [--at T1,T2,...] OUTPREFIX)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(play(c.args), c.code);
        const std::vector<std::string> err = lines("err.txt");
        ASSERT_EQ(err.size(), 1u) << fileText(dir.file("err.txt"));
        EXPECT_EQ(err[0].rfind("album-play: ", 0), 0u) << err[0];
        ASSERT_GE(err[0].size(), c.tail.size()) << err[0];
        EXPECT_EQ(err[0].substr(err[0].size() - c.tail.size()), c.tail) << err[0];
    }
}

} // namespace
