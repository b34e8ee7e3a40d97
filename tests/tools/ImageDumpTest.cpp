#include "tests/support/JpegFixture.h"
#include "tests/support/PamImage.h"
#include "tests/support/TempDir.h"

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

} // namespace

TEST(ImageDump, JpegPixelsMatchTheLibraryReferenceDecoder)
{
    TempDir dir;
    JpegSpec spec;
    spec.width = 173; // not a multiple of the MCU size
    spec.height = 97;
    spec.quality = 85;
    writeBytes(dir.file("photo.jpg"), makeJpeg(spec));
    ASSERT_EQ(run(quoted(IMAGE_DUMP_PATH) + " " + quoted(dir.file("photo.jpg")) + " " + quoted(dir.file("ours.pam"))), 0);
    ASSERT_EQ(run(quoted(DJPEG_PATH) + " -pnm -outfile " + quoted(dir.file("ref.ppm")) + " " + quoted(dir.file("photo.jpg"))), 0);
    PamImage ours = readPam(dir.file("ours.pam"));
    PamImage ref = readPam(dir.file("ref.ppm"));
    ASSERT_EQ(ours.width, 173);
    ASSERT_EQ(ours.height, 97);
    ASSERT_EQ(ours.depth, 4);
    ASSERT_EQ(ref.width, ours.width);
    ASSERT_EQ(ref.height, ours.height);
    int mismatches = 0;
    for (int y = 0; y < ours.height; ++y)
        for (int x = 0; x < ours.width; ++x) {
            const std::uint8_t* a = ours.at(x, y);
            const std::uint8_t* b = ref.at(x, y);
            if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2] || a[3] != 255)
                ++mismatches;
        }
    EXPECT_EQ(mismatches, 0);
}

TEST(ImageDump, FailuresExitNonZeroWithOneLine)
{
    TempDir dir;
    writeBytes(dir.file("junk.jpg"), std::string("\xFF\xD8junk"));
    writeBytes(dir.file("text.txt"), std::string("hello"));
    struct Case {
        const char* name;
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
        { "bad size", "--size 0x5 " + quoted(dir.file("text.txt")) + " " + quoted(dir.file("o.pam")) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(run(quoted(IMAGE_DUMP_PATH) + " " + c.args + " 2>" + quoted(dir.file("err.txt"))), 0);
        std::FILE* f = std::fopen(dir.file("err.txt").c_str(), "r");
        ASSERT_TRUE(f);
        // The library may warn first; the tool's own message is one last line.
        char buffer[512] = {};
        std::string line;
        while (std::fgets(buffer, sizeof buffer, f))
            line = buffer;
        std::fclose(f);
        EXPECT_EQ(line.rfind("image-dump: ", 0), 0u) << line;
    }
}
