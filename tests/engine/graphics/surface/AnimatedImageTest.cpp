/*
 * Loads generated GIF animations and other picture files into AnimatedImage and checks the frames,
 * their timing, the limits on size and the scaling. The helper animation builds the GIF bytes,
 * load passes them on from memory, and indexOf turns the surface returned by frameAt back into a
 * frame number. Tests that need settings write a file into a temporary directory and point
 * XDG_CONFIG_HOME at it first, because a load without explicit limits takes them from there.
 */
#include "engine/graphics/surface/AnimatedImage.h"

#include "engine/graphics/codec/AlphaRuns.h"
#include "engine/graphics/codec/GifDecoder.h"
#include "tests/support/BmpWriter.h"
#include "tests/support/EmfWriter.h"
#include "tests/support/GifWriter.h"
#include "tests/support/JpegFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Four entries take 12 bytes in the GIF, a size that LoadResults uses to cut a file right after
// its table.
std::vector<std::uint32_t> palette() { return { 0x000000, 0xFF0000, 0x00FF00, 0x0000FF }; }

// A 4 x 3 animation: frame i paints the whole screen with index i + 1 and
// lasts delays[i] hundredths.
Bytes animation(const std::vector<int>& delays, int width = 4, int height = 3)
{
    GifRecipe s;
    s.width = width;
    s.height = height;
    s.globalTable = palette();
    for (std::size_t i = 0; i < delays.size(); ++i) {
        GifFrameRecipe f;
        f.width = width;
        f.height = height;
        // The index wraps after three frames, so the fourth is painted with index 1 again and
        // longer animations stay within the palette.
        f.indexes.assign(static_cast<std::size_t>(width * height), static_cast<std::uint8_t>(i % 3 + 1));
        // In a GIF the delay is carried by the graphic control extension, so without this flag
        // there would be no place for it.
        f.graphicControl = true;
        f.delay = delays[i];
        s.frames.push_back(f);
    }
    return makeGif(s);
}

// Compares addresses, and gives -1 for a surface that is not one of the image's frames.
int indexOf(const AnimatedImage& image, const ImageSurface* frame)
{
    for (int i = 0; i < image.frameCount(); ++i)
        if (image.frame(i) == frame)
            return i;
    return -1;
}

// Gives no limits, so those from the settings apply.
int load(AnimatedImage& image, const Bytes& bytes) { return image.loadFromMemory(bytes.data(), bytes.size()); }

} // namespace

TEST(AnimatedImage, FrameForAnyTime)
{
    AnimatedImage image;
    ASSERT_EQ(load(image, animation({ 10, 20, 30 })), 0);
    ASSERT_EQ(image.frameCount(), 3);
    ASSERT_EQ(image.delays().size(), 3u);
    EXPECT_FLOAT_EQ(image.delays()[0], 0.1f);
    EXPECT_FLOAT_EQ(image.delays()[1], 0.2f);
    EXPECT_FLOAT_EQ(image.delays()[2], 0.3f);
    EXPECT_FLOAT_EQ(image.total(), 0.6f);
    // The frames end at 0.1, 0.3 and 0.6 seconds, and later times wrap around: 0.65 and 1.25 both
    // come to 0.05, and 3600.35 is 6000 full rounds plus 0.35. A negative time shows the first
    // frame; counting -0.05 back from the end would have given frame 2.
    struct Case {
        float time;
        int frame;
    } const cases[] = {
        { 0.0f, 0 }, { 0.05f, 0 }, { 0.25f, 1 }, { 0.45f, 2 }, { 0.59f, 2 }, { 0.65f, 0 }, { 1.25f, 0 },
        { 3600.35f, 2 }, { -0.05f, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(indexOf(image, image.frameAt(c.time)), c.frame);
    }
}

// A delay of 0 lasts nothing in memory and 0.05 seconds in a file; a total
// of 0 always shows the first frame.
TEST(AnimatedImage, ZeroDelays)
{
    TempDir dir;
    // In the file, three delays of 0 become 0.05 each, so 0.07 falls in the second frame. With
    // delays 0 and 10 in memory, the first frame ends at the moment it begins, and time 0 already
    // belongs to the second: the end of a frame is not part of it.
    struct Case {
        const char* name;
        std::vector<int> delays;
        bool fromFile;
        float total;
        float time;
        int frame;
    } const cases[] = {
        { "all 0 in memory", { 0, 0, 0 }, false, 0.0f, 0.07f, 0 },
        { "all 0 in a file", { 0, 0, 0 }, true, 0.15f, 0.07f, 1 },
        { "a frame of 0 in memory is never shown", { 0, 10 }, false, 0.1f, 0.0f, 1 },
        { "a frame of 0 in a file", { 0, 10 }, true, 0.15f, 0.0f, 0 },
        { "one frame", { 40 }, false, 0.4f, 0.3f, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimatedImage image;
        const Bytes gif = animation(c.delays);
        if (c.fromFile) {
            writeBytes(dir.file("a.gif"), gif);
            ASSERT_EQ(image.loadFromFile(dir.file("a.gif").c_str()), 0);
        } else {
            ASSERT_EQ(load(image, gif), 0);
        }
        EXPECT_FLOAT_EQ(image.total(), c.total);
        EXPECT_EQ(indexOf(image, image.frameAt(c.time)), c.frame);
    }
}

// The frames are the decoder's pictures of each index, as mode 3 surfaces.
TEST(AnimatedImage, FramesAreTheDecodedPictures)
{
    GifRecipe s;
    s.width = 5;
    s.height = 4;
    s.globalTable = palette();
    GifFrameRecipe back;
    back.width = 5;
    back.height = 4;
    back.indexes.assign(20, 1);
    GifFrameRecipe square = back;
    square.left = 1;
    square.top = 1;
    square.width = square.height = 2;
    square.indexes.assign(4, 2);
    square.graphicControl = true;
    // Disposal 3 restores what was there before the frame was drawn. The third picture is
    // therefore the plain background with the dot on it, and nothing of the square remains.
    square.disposal = 3;
    GifFrameRecipe dot = square;
    dot.width = dot.height = 1;
    dot.indexes = { 3 };
    s.frames = { back, square, dot };
    const Bytes gif = makeGif(s);
    AnimatedImage image;
    ASSERT_EQ(load(image, gif), 0);
    ASSERT_EQ(image.frameCount(), 3);
    EXPECT_EQ(image.width(), 5);
    EXPECT_EQ(image.height(), 4);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        int delay = 0, w = 0, h = 0, pitch = 0;
        // Decodes the frame by its index alone, as a picture to compare with. Later frames build
        // on earlier ones, so both ways have to arrive at the same composed image.
        PixelBuffer alone = decodeGifFrame(gif.data(), gif.size(), i, &delay, &w, &h, &pitch, kDecodePow2Pitch,
            allocDecodedRows, convertDecodedRow, applyAlphaRuns);
        ASSERT_TRUE(alone);
        ImageSurface* f = image.frame(i);
        EXPECT_EQ(f->mode(), kSurfacePow2Rows);
        // Has to hold before the comparison below, whose length is computed from this pitch.
        ASSERT_EQ(f->getDesc()->pitch, pitch);
        EXPECT_EQ(std::memcmp(f->pixels(), alone.get(), static_cast<std::size_t>(pitch * h)), 0);
    }
}

TEST(AnimatedImage, LoadResults)
{
    TempDir dir;
    const Bytes jpeg = makeJpeg(JpegRecipe {});
    BmpRecipe bmp;
    bmp.pixelData = packBmpRows({ { 1, 2, 3, 4 }, { 5, 6, 7, 8 }, { 9, 10, 11, 12 } }, 24);
    const Bytes gif = animation({ 10, 10 });
    Bytes noFrame = gif;
    // The first 13 bytes are the GIF signature and screen descriptor, and the next 12 are the
    // palette of four colours at three bytes each.
    noFrame.resize(13 + 12); // the screen and its table, then nothing
    writeBytes(dir.file("a.jpg"), jpeg);
    writeBytes(dir.file("a.bmp"), makeBmp(bmp));
    writeBytes(dir.file("a.emf"), EmfWriter(8, 8).finish());
    writeBytes(dir.file("a.txt"), std::string("not a picture"));
    writeBytes(dir.file("none.gif"), noFrame);
    std::filesystem::create_directory(dir.file("folder"));
    // A still picture is treated differently by source: the same JPEG is refused in memory as not
    // being an animation, but loads from a file as a single frame.
    struct Case {
        const char* name;
        std::string path; // empty: from memory
        Bytes bytes;
        int result;
        int frames;
        int width;
    } const cases[] = {
        { "a JPEG in memory", "", jpeg, kImageNotAnimation, 0, 0 },
        { "unknown bytes in memory", "", { 1, 2, 3, 4 }, kImageUnknownType, 0, 0 },
        { "a GIF without frames in memory", "", noFrame, kImageDecodeFailed, 0, 0 },
        { "a JPEG file", dir.file("a.jpg"), {}, kImageLoaded, 1, 16 },
        { "a BMP file", dir.file("a.bmp"), {}, kImageLoaded, 1, 4 },
        { "a metafile", dir.file("a.emf"), {}, kImageNotAnimation, 0, 0 },
        { "an unknown file", dir.file("a.txt"), {}, kImageUnknownType, 0, 0 },
        { "a GIF file without frames", dir.file("none.gif"), {}, kImageDecodeFailed, 0, 0 },
        { "a missing file", dir.file("missing.gif"), {}, kImageCannotOpen, 0, 0 },
        { "a folder", dir.file("folder"), {}, kImageCannotOpen, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimatedImage image;
        // A successful load comes first, so that a failure has two old frames to clear away.
        ASSERT_EQ(load(image, gif), 0);
        EXPECT_EQ(c.path.empty() ? load(image, c.bytes) : image.loadFromFile(c.path.c_str()), c.result);
        EXPECT_EQ(image.frameCount(), c.frames) << "a failed load leaves nothing of the last one";
        EXPECT_EQ(image.width(), c.width);
        if (c.frames == 1) {
            // A still picture has one delay of 0, which makes the total 0, and so any time shows
            // its only frame.
            EXPECT_EQ(image.delays(), std::vector<float> { 0.0f });
            EXPECT_EQ(image.frameAt(7.0f), image.frame(0));
        } else {
            EXPECT_EQ(image.frameAt(0.0f), nullptr);
        }
    }
}

TEST(AnimatedImage, LimitsFromTheSettings)
{
    // A value that is out of range or not a plain number gives the default and is not clamped.
    // 65535 frames and 4294967296 pixels are still accepted, while one more of either falls back,
    // as do 0, -3 and 1e6.
    struct Case {
        const char* maxFrames;
        const char* maxPixels;
        int frames;
        std::uint64_t pixels;
    } const cases[] = {
        { "", "", AnimationLimits::kDefaultMaxFrames, AnimationLimits::kDefaultMaxPixels },
        { "3", "36", 3, 36 },
        { "65535", "4294967296", 65535, 4294967296u },
        { "65536", "4294967297", AnimationLimits::kDefaultMaxFrames, AnimationLimits::kDefaultMaxPixels },
        { "0", "0", AnimationLimits::kDefaultMaxFrames, AnimationLimits::kDefaultMaxPixels },
        { "-3", "1e6", AnimationLimits::kDefaultMaxFrames, AnimationLimits::kDefaultMaxPixels },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.maxFrames) + " / " + c.maxPixels);
        const AnimationLimits limits = parseAnimationLimits(c.maxFrames, c.maxPixels);
        EXPECT_EQ(limits.maxFrames, c.frames);
        EXPECT_EQ(limits.maxPixels, c.pixels);
    }

    TempDir config;
    // Declared after config and so destroyed before it, which means the variable is dealt with
    // while the directory it names still exists.
    ScopedEnv home("XDG_CONFIG_HOME", config.path());
    std::filesystem::create_directories(config.path() + "/Corvantis");
    writeBytes(config.path() + "/Corvantis/Vuzo.conf", std::string("AnimatedImageMaxFrames=7\nAnimatedImageMaxPixels=99\n"));
    EXPECT_EQ(readAnimationLimits().maxFrames, 7);
    EXPECT_EQ(readAnimationLimits().maxPixels, 99u);
}

// Frames of 4 x 3 pixels: a limit refuses the whole animation, at one frame
// or one pixel past it, from memory and from a file alike.
TEST(AnimatedImage, FramesPastTheLimitsRefuseTheAnimation)
{
    TempDir dir;
    // A frame has 12 pixels and the pixel limit counts all frames together: three make 36 and
    // pass, four make 48 and do not. A limit of 11 refuses even a single frame.
    struct Case {
        const char* name;
        const char* settings;
        int frames;
        int result;
    } const cases[] = {
        { "at the frame limit", "AnimatedImageMaxFrames=3\n", 3, kImageLoaded },
        { "one frame past it", "AnimatedImageMaxFrames=3\n", 4, kImageDecodeFailed },
        { "at the pixel limit", "AnimatedImageMaxPixels=36\n", 3, kImageLoaded },
        { "one frame of pixels past it", "AnimatedImageMaxPixels=36\n", 4, kImageDecodeFailed },
        { "one pixel short of a frame", "AnimatedImageMaxPixels=11\n", 1, kImageDecodeFailed },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own settings directory, so a limit from an earlier row cannot remain
        // in force.
        TempDir config;
        ScopedEnv home("XDG_CONFIG_HOME", config.path());
        std::filesystem::create_directories(config.path() + "/Corvantis");
        writeBytes(config.path() + "/Corvantis/Vuzo.conf", std::string(c.settings));
        const Bytes gif = animation(std::vector<int>(static_cast<std::size_t>(c.frames), 10));
        writeBytes(dir.file("a.gif"), gif);
        AnimatedImage fromMemory, fromFile;
        EXPECT_EQ(load(fromMemory, gif), c.result);
        EXPECT_EQ(fromFile.loadFromFile(dir.file("a.gif").c_str()), c.result);
        // A refused animation keeps no frames at all; it is not cut down to the number allowed.
        const int kept = c.result == kImageLoaded ? c.frames : 0;
        EXPECT_EQ(fromMemory.frameCount(), kept);
        EXPECT_EQ(fromFile.frameCount(), kept);
        AnimationLimits given;
        // One frame fewer than the animation has, but at least 1. In the row with a pixel limit of
        // 11 the single frame now loads, which shows that limits passed by the caller replace
        // those in the settings.
        given.maxFrames = c.frames - 1 > 0 ? c.frames - 1 : 1;
        EXPECT_EQ(fromMemory.loadFromMemory(gif.data(), gif.size(), given),
            c.frames > 1 ? kImageDecodeFailed : kImageLoaded) << "limits given by the caller";
    }
}

TEST(AnimatedImage, ScalingEveryFrame)
{
    AnimatedImage image;
    EXPECT_FALSE(image.scale(8, 8)) << "empty";
    EXPECT_FALSE(image.scaleToHeight(8));
    ASSERT_EQ(load(image, animation({ 10, 10, 10 }, 40, 20)), 0);
    // Keeps the aspect ratio: 40 x 20 at height 10 becomes 20 wide. The call to scale below takes
    // both sides as given.
    EXPECT_TRUE(image.scaleToHeight(10));
    EXPECT_EQ(image.width(), 20);
    EXPECT_EQ(image.height(), 10);
    EXPECT_TRUE(image.scale(7, 9));
    EXPECT_FALSE(image.scale(0, 9));
    EXPECT_FALSE(image.scaleToHeight(kMaxImageSide + 1));
    // Comes after the two refused calls, so it also shows that they left every frame at 7 x 9.
    for (int i = 0; i < image.frameCount(); ++i) {
        EXPECT_EQ(image.frame(i)->getDesc()->width, 7);
        EXPECT_EQ(image.frame(i)->getDesc()->height, 9);
    }
    EXPECT_EQ(image.width(), 7);
    EXPECT_EQ(image.height(), 9);
}
