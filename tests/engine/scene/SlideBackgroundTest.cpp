/*
 * Checks how a slide's picture is put together: a photo fitted into the slide, turned, zoomed or
 * cropped, laid over a plain colour or tiled pattern and partly covered by a mask. The tests drive
 * a SlideBackground through its setters and apply calls, then compare its rectangles and its
 * composite, pixel by pixel, with values worked out by hand. The destination rectangle is in slide
 * pixels and the source rectangle in photo pixels, and both include their right and bottom edges.
 * Most tests feed masks and patterns from FakeItems, while the fixture near the end sets up a real
 * session with a work folder and an item module.
 */
#include "engine/scene/SlideBackground.h"

#include "engine/animation/RegistryLoader.h"
#include "engine/graphics/surface/ImageSurface.h"
#include "engine/scene/ItemLookup.h"
#include "engine/scene/PluginModules.h"
#include "engine/scene/Session.h"
#include "platform/base/RecordingMessageBox.h"
#include "tests/engine/scene/BackgroundFixture.h"
#include "tests/support/EmfWriter.h"
#include "tests/support/GifWriter.h"
#include "tests/support/InstallationCopy.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Also the backdrop of a slide whose colour was not set: bgColor() is then 0, and the composite
// shows it as opaque black.
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

} // namespace

// --- The photo and its layout -------------------------------------------------

TEST(SlideBackground, APhotoIsFittedIntoTheSlide)
{
    // The edges are inclusive, so right is left plus width minus 1. For 1280 x 480 on 640 x 480
    // the scale is one half, which gives 640 x 240; the top is (480 - 240) / 2 = 120 and the
    // bottom 120 + 240 - 1 = 359. A side that would scale to nothing stays 1 pixel: 16384 x 1
    // becomes 640 x 1 at row (480 - 1) / 2 = 239.
    const struct {
        const char* name;
        int width, height, slideWidth, slideHeight;
        RECT dest;
    } cases[] = {
        { "smaller both ways: centred, unscaled", 100, 50, 640, 480, { 270, 215, 369, 264 } },
        { "one pixel smaller both ways", 639, 479, 640, 480, { 0, 0, 638, 478 } },
        { "wider: fills the width", 1280, 480, 640, 480, { 0, 120, 639, 359 } },
        { "as wide as the slide, lower: scaled", 640, 100, 640, 480, { 0, 190, 639, 289 } },
        { "higher: fills the height", 100, 960, 640, 480, { 295, 0, 344, 479 } },
        { "the slide's size", 640, 480, 640, 480, { 0, 0, 639, 479 } },
        { "too thin for a row keeps one", 16384, 1, 640, 480, { 0, 239, 639, 239 } },
        { "too narrow for a column keeps one", 1, 16384, 640, 480, { 319, 0, 319, 479 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SlideBackground background(c.slideWidth, c.slideHeight);
        // One colour throughout, so scaling cannot change a pixel's value and the check below
        // concerns only where the photo lies.
        const auto bytes = photoBmp(c.width, c.height, [](int, int) { return 0x336699u; });
        ASSERT_TRUE(background.loadImageFromMemory(bytes.data(), bytes.size(), false));
        EXPECT_EQ(background.destRect(), c.dest);
        EXPECT_EQ(background.srcRect(), (RECT { 0, 0, c.width - 1, c.height - 1 }));
        // With false as its last argument the load sets both rectangles but builds no picture;
        // that waits for rebuild().
        EXPECT_EQ(background.composite(), nullptr);
        background.rebuild();
        expectComposite(background, c.slideWidth, c.slideHeight,
            [&](int x, int y) { return inside(c.dest, x, y) ? 0xFF336699u : kBlack; });
    }
}

// Gives the background a colour, a mask, a zoom and a turn, then loads a second photo: the
// settings must return to their start values and both history stacks must be empty, so that no
// undo can bring back a state of the former photo.
TEST(SlideBackground, ANewPhotoResetsEverySetting)
{
    FakeItems items;
    items.add(kItemMask, "m", uniformMask(1, 1, 255));
    SlideBackground background(8, 6);
    loadPhoto(background, 4, 2);
    background.setColor(0xFF123456u, false);
    background.setMask("m", false);
    ASSERT_TRUE(background.zoom(2));
    ASSERT_TRUE(background.rotate(true));
    // The two steps are the zoom and the turn. The colour and the mask, set with false, left no
    // entry in the history.
    ASSERT_EQ(background.history().undoCount(), 2u);

    const auto bytes = photoBmp(2, 2);
    ASSERT_TRUE(background.loadImageFromMemory(bytes.data(), bytes.size(), true));
    // The new photo is laid out afresh, not in the old rectangle: 2 x 2 on 8 x 6 starts at (8 - 2)
    // / 2 = 3 and (6 - 2) / 2 = 2.
    EXPECT_EQ(background.destRect(), (RECT { 3, 2, 4, 3 }));
    EXPECT_EQ(background.srcRect(), (RECT { 0, 0, 1, 1 }));
    EXPECT_EQ(background.rotation(), 0);
    EXPECT_EQ(background.bgColor(), 0u);
    EXPECT_EQ(background.bgImage(), "null");
    EXPECT_EQ(background.mask(), "null");
    EXPECT_EQ(background.history().undoCount(), 0u);
    EXPECT_EQ(background.history().redoCount(), 0u);
    expectComposite(background, 8, 6, [](int x, int y) {
        return x >= 3 && x <= 4 && y >= 2 && y <= 3 ? distinctPixel(x - 3, y - 2) : kBlack;
    });
}

TEST(SlideBackground, APhotoLoadsFromAFileAndKeepsItsPath)
{
    TempDir dir;
    const std::string path = dir.file("photo.bmp");
    writeBytes(path, photoBmp(2, 1));
    SlideBackground background(4, 3);
    ASSERT_TRUE(background.loadImage(path.c_str(), true));
    EXPECT_EQ(background.photoPath(), path);
    expectComposite(background, 4, 3, [](int x, int y) { return y == 1 && x >= 1 && x <= 2 ? distinctPixel(x - 1, 0) : kBlack; });
    // This photo is given by size and not by a file name, so the path of the earlier file must be
    // gone.
    loadPhoto(background, 2, 1);
    EXPECT_EQ(background.photoPath(), "");
}

// A failed load must leave the former photo, its layout, colour, history and picture as they were.
// The failing inputs reach the decoder in different ways: nothing to open, a folder, readable data
// that is no picture, a metafile, and null or damaged memory.
TEST(SlideBackground, APhotoThatDoesNotLoadChangesNothing)
{
    TempDir dir;
    const std::string text = dir.file("text.bmp");
    writeBytes(text, std::string("not a picture"));
    const std::string folder = dir.file("folder");
    fs::create_directory(folder);
    const std::string metafile = dir.file("picture.emf");
    writeBytes(metafile, EmfWriter(4, 2).finish());
    const std::vector<std::uint8_t> garbage = { 'B', 'M', 1, 2, 3 };

    SlideBackground background(8, 6);
    loadPhoto(background, 4, 2);
    background.setColor(0xFF123456u, false);
    ASSERT_TRUE(background.zoom(2));
    // The pointer is kept as well as the pixels, so a failed load that built an equal picture in a
    // new surface would also be noticed.
    const ImageSurface* composite = background.composite();
    const auto pixels = compositePixels(background);
    const RECT dest = background.destRect();

    // The loads run here, in order and on the same background, while the array is initialised. The
    // loop below only reads their results, and the state is compared once after the last of them.
    const struct {
        const char* name;
        bool loaded;
    } cases[] = {
        { "missing file", background.loadImage("/no/such/photo.bmp", true) },
        { "not a picture", background.loadImage(text.c_str(), true) },
        { "a folder", background.loadImage(folder.c_str(), true) },
        { "a metafile, which loads no pixels", background.loadImage(metafile.c_str(), true) },
        { "no path", background.loadImage(nullptr, true) },
        { "damaged bytes", background.loadImageFromMemory(garbage.data(), garbage.size(), true) },
        { "no bytes", background.loadImageFromMemory(nullptr, 0, true) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.loaded);
    }
    EXPECT_EQ(background.composite(), composite);
    EXPECT_EQ(compositePixels(background), pixels);
    EXPECT_EQ(background.destRect(), dest);
    EXPECT_EQ(background.bgColor(), 0xFF123456u);
    EXPECT_EQ(background.history().undoCount(), 1u);
}

// A side may be 1 to 16384 pixels long, and the number of pixels has a limit of its own, which
// 16384 x 16384 exceeds although each side is allowed. The photo itself is a good one, so a
// refusal comes from the slide's size, and it leaves no composite.
TEST(SlideBackground, SlideSizesThatNoImageMayHaveAreRefused)
{
    const struct {
        int width, height;
        bool loads;
    } cases[] = {
        { 0, 480, false },
        { 640, 0, false },
        { -1, 480, false },
        { 16385, 2, false },
        { 2, 16385, false },
        { 16384, 16384, false }, // more pixels than any image
        { 16384, 2, true },
    };
    const auto bytes = photoBmp(2, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        SlideBackground background(c.width, c.height);
        EXPECT_EQ(background.loadImageFromMemory(bytes.data(), bytes.size(), true), c.loads);
        EXPECT_EQ(background.composite() != nullptr, c.loads);
    }
}

// Without a photo the settings are still accepted, and moving, zooming and turning report success,
// but a crop is refused as there is nothing to cut from. None of these calls may create a
// composite.
TEST(SlideBackground, NothingIsBuiltWithoutAPhoto)
{
    SlideBackground background(8, 6);
    background.rebuild();
    background.setColor(0xFF102030u, false);
    background.setMask("m", false);
    EXPECT_TRUE(background.setDestRect({ 1, 1, 4, 4 }, true));
    EXPECT_TRUE(background.applyZoom(2));
    EXPECT_TRUE(background.applyRotate(true));
    EXPECT_FALSE(background.applyCut({ 1, 1, 2, 2 }));
    EXPECT_EQ(background.composite(), nullptr);
}

// --- The finished picture -----------------------------------------------------

TEST(SlideBackground, ThePhotoLiesOverTheColourMadeOpaque)
{
    SlideBackground background(5, 4);
    loadPhoto(background, 2, 2);
    background.setColor(0x00ABCDEFu, false);
    // The getter returns the colour as it was given, with its alpha of 0; only the picture forces
    // the alpha to 255.
    EXPECT_EQ(background.bgColor(), 0x00ABCDEFu);
    expectComposite(background, 5, 4, [](int x, int y) {
        return x >= 1 && x <= 2 && y >= 1 && y <= 2 ? distinctPixel(x - 1, y - 1) : 0xFFABCDEFu;
    });
}

TEST(SlideBackground, TransparentPhotoPixelsComeOutOpaque)
{
    GifRecipe gif;
    gif.width = 2;
    gif.height = 1;
    gif.globalTable = { 0x102030, 0x405060 };
    GifFrameRecipe frame;
    frame.width = 2;
    frame.height = 1;
    frame.indexes = { 0, 1 };
    frame.graphicControl = true;
    frame.transparentIndex = 1;
    gif.frames.push_back(frame);
    const Bytes bytes = makeGif(gif);
    // The GIF is decoded a second time on its own, to supply the expected colours and to prove
    // that its second pixel really has alpha 0. Without that proof the test could pass on a photo
    // that was opaque from the start.
    ImageSurface decoded;
    ASSERT_EQ(decoded.loadFromMemory(bytes.data(), bytes.size(), nullptr), kImageLoaded);
    ASSERT_EQ(pixelAt(decoded, 1, 0) >> 24, 0u) << "the fixture has no transparent pixel";

    SlideBackground background(4, 1);
    ASSERT_TRUE(background.loadImageFromMemory(bytes.data(), bytes.size(), true));
    expectComposite(background, 4, 1, [&](int x, int) {
        return x >= 1 && x <= 2 ? pixelAt(decoded, x - 1, 0) | 0xFF000000u : kBlack;
    });
}

TEST(SlideBackground, TurnsShowThePhotoTurnedInItsTurnedRectangle)
{
    // The photo's pixels by letter: A B C over D E F.
    const auto letter = [](char c) {
        // Letters count along the rows of the 3 x 2 photo: E is index 4, so column 4 % 3 = 1 and
        // row 4 / 3 = 1.
        const int i = c - 'A';
        return distinctPixel(i % 3, i / 3);
    };
    // A turn swaps width and height about the middle of the rectangle, with halves rounded down.
    // From { 2, 2, 4, 3 } the middle is (3, 2), so the 2 x 3 result starts at 3 - 1 = 2 and 2 - 1
    // = 1. The rounding adds up: after four turns the photo is upright again but lies at (0, 0)
    // instead of (2, 2). One turn back and three forward thus show the same letters in different
    // places.
    const struct {
        const char* name;
        int forward, backward;
        int rotation;
        RECT dest;
        std::vector<std::string> rows;
    } cases[] = {
        { "none", 0, 0, 0, { 2, 2, 4, 3 }, { "ABC", "DEF" } },
        { "one forward: clockwise", 1, 0, 1, { 2, 1, 3, 3 }, { "DA", "EB", "FC" } },
        { "two forward", 2, 0, 2, { 1, 1, 3, 2 }, { "FED", "CBA" } },
        { "three forward", 3, 0, 3, { 1, 0, 2, 2 }, { "CF", "BE", "AD" } },
        { "four forward", 4, 0, 0, { 0, 0, 2, 1 }, { "ABC", "DEF" } },
        { "one backward", 0, 1, 3, { 2, 1, 3, 3 }, { "CF", "BE", "AD" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SlideBackground background(7, 7);
        loadPhoto(background, 3, 2);
        for (int i = 0; i < c.forward; ++i)
            ASSERT_TRUE(background.applyRotate(true));
        for (int i = 0; i < c.backward; ++i)
            ASSERT_TRUE(background.applyRotate(false));
        EXPECT_EQ(background.rotation(), c.rotation);
        EXPECT_EQ(background.destRect(), c.dest);
        expectComposite(background, 7, 7, [&](int x, int y) {
            if (!inside(c.dest, x, y))
                return kBlack;
            return letter(c.rows[static_cast<std::size_t>(y - c.dest.top)][static_cast<std::size_t>(x - c.dest.left)]);
        });
    }
}

TEST(SlideBackground, TurnedRectanglesStayInsideTheSlide)
{
    // After the swap, a rectangle that is too large is shrunk in proportion and one that sticks
    // out is pushed back in. For { 0, 0, 99, 49 } the middle is (49, 24); the turned 50 x 100
    // would start at row 24 - 50 = -26 and is moved to row 0. For 600 x 400 the turned 400 x 600
    // is higher than 480, so it becomes 320 x 480.
    const struct {
        const char* name;
        RECT before, after;
    } cases[] = {
        { "400 x 300 centred", { 120, 90, 519, 389 }, { 169, 39, 468, 438 } },
        { "600 x 400 centred: shrunk to the slide's height", { 20, 40, 619, 439 }, { 158, 0, 477, 479 } },
        { "pushed down", { 0, 0, 99, 49 }, { 24, 0, 73, 99 } },
        { "pushed right", { 0, 200, 9, 239 }, { 0, 214, 39, 223 } },
        { "pushed left", { 630, 100, 639, 139 }, { 600, 114, 639, 123 } },
        { "pushed up", { 540, 460, 639, 479 }, { 579, 380, 598, 479 } },
        { "too thin to shrink keeps a column", { 0, 239, 639, 239 }, { 319, 0, 319, 479 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SlideBackground background(640, 480);
        loadPhoto(background, 2, 2);
        // Sets the rectangle directly, so that the expected values depend on the turn alone and
        // not on how the 2 x 2 photo was fitted.
        ASSERT_TRUE(background.setDestRect(c.before, false));
        EXPECT_TRUE(background.applyRotate(true));
        EXPECT_EQ(background.destRect(), c.after);
    }
}

TEST(SlideBackground, ZoomsKeepTheProportionsAboutTheCentre)
{
    // Top and bottom each move by the step, and the width follows the height in proportion,
    // rounded down. For 100 x 50 and step 2 the height is 50 + 4 = 54 and the width 100 * 54 / 50
    // = 108, placed about column 319 from 319 - 54 = 265. A result under 2 pixels or over 16384 on
    // a side is refused: 2 x 100 at step -2 would be 2 * 96 / 100 = 1 wide.
    const struct {
        const char* name;
        RECT before;
        int step;
        bool zoomed;
        RECT after;
    } cases[] = {
        { "in", { 270, 215, 369, 264 }, 2, true, { 265, 213, 372, 266 } },
        { "out", { 270, 215, 369, 264 }, -2, true, { 273, 217, 364, 262 } },
        { "out to 2 pixels wide", { 10, 10, 12, 109 }, -2, true, { 10, 12, 11, 107 } },
        { "out below 2 pixels wide", { 10, 10, 11, 109 }, -2, false, {} },
        { "out below 2 pixels high", { 10, 10, 12, 11 }, -1, false, {} },
        { "out through nothing", { 10, 10, 12, 11 }, -3, false, {} },
        { "in past the largest side", { 0, 0, 99, 16383 }, 2, false, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SlideBackground background(640, 480);
        loadPhoto(background, 2, 2);
        ASSERT_TRUE(background.setDestRect(c.before, false));
        EXPECT_EQ(background.applyZoom(c.step), c.zoomed);
        // A refused zoom must leave the rectangle untouched, not at the nearest allowed size.
        EXPECT_EQ(background.destRect(), c.zoomed ? c.after : c.before);
    }
}

// --- Crops --------------------------------------------------------------------

// Unscaled, a crop to a selection keeps exactly the pixels that the selection
// showed, whichever way the photo is turned.
TEST(SlideBackground, ACropKeepsWhatTheSelectionShowed)
{
    // Offsets from the top left corner of the photo's rectangle.
    const RECT selections[] = { { 0, 0, 0, 0 }, { 1, 1, 2, 2 }, { 0, 1, 2, 2 }, { 1, 0, 1, 2 }, { 2, 0, 2, 1 } };
    for (int turns = 0; turns < 4; ++turns) {
        for (const RECT& offset : selections) {
            SlideBackground background(9, 9);
            loadPhoto(background, 4, 3);
            for (int i = 0; i < turns; ++i)
                ASSERT_TRUE(background.applyRotate(true));
            // Read after the turns, because they move the rectangle and swap its sides. The
            // offsets reach no further than 2, so they lie inside the photo both as 4 x 3 and as 3
            // x 4.
            const RECT d = background.destRect();
            const RECT sel { d.left + offset.left, d.top + offset.top, d.left + offset.right, d.top + offset.bottom };
            SCOPED_TRACE(std::to_string(turns) + " turns, selection (" + std::to_string(sel.left) + ", "
                + std::to_string(sel.top) + ", " + std::to_string(sel.right) + ", " + std::to_string(sel.bottom) + ")");
            const auto before = compositePixels(background);
            ASSERT_TRUE(background.applyCut(sel));
            EXPECT_EQ(background.destRect(), sel);
            // Areas are compared rather than sides, since after an odd number of turns the
            // selection's width is the source's height.
            EXPECT_EQ(rectWidth(background.srcRect()) * rectHeight(background.srcRect()), rectWidth(sel) * rectHeight(sel));
            expectComposite(background, 9, 9, [&](int x, int y) {
                return inside(sel, x, y) ? before[static_cast<std::size_t>(y * 9 + x)] : kBlack;
            });
        }
    }
}

TEST(SlideBackground, CropsAreCarriedBackThroughTheTurnAndTheScale)
{
    // An 8 x 8 photo shown at 4 x 4: each slide pixel is two photo pixels.
    const struct {
        const char* name;
        int turns;
        RECT selection;
        RECT src;
    } cases[] = {
        { "unturned", 0, { 1, 1, 2, 2 }, { 2, 2, 4, 4 } },
        { "one turn", 1, { 0, 1, 1, 3 }, { 2, 4, 6, 6 } },
        { "two turns", 2, { 0, 1, 1, 3 }, { 4, 0, 6, 4 } },
        { "three turns", 3, { 0, 1, 1, 3 }, { 0, 0, 4, 2 } },
        { "past the photo's corner: clipped to it", 0, { -2, -2, 1, 1 }, { 0, 0, 2, 2 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SlideBackground background(4, 4);
        loadPhoto(background, 8, 8);
        ASSERT_EQ(background.destRect(), (RECT { 0, 0, 3, 3 }));
        for (int i = 0; i < c.turns; ++i)
            ASSERT_TRUE(background.applyRotate(true));
        ASSERT_EQ(background.destRect(), (RECT { 0, 0, 3, 3 }));
        EXPECT_TRUE(background.applyCut(c.selection));
        EXPECT_EQ(background.srcRect(), c.src);
        // The photo takes up the whole selection even when the source was clipped, as in the last
        // case.
        EXPECT_EQ(background.destRect(), c.selection);
    }
}

TEST(SlideBackground, CropsThatWouldChangeNothingOrHoldNoPhotoAreRefused)
{
    // The photo lies at { 2, 3, 5, 5 }. As edges are inclusive, { 0, 0, 16384, 4 } is 16385 pixels
    // wide, one more than an image may have, and { 4, 4, 3, 4 } has a width of 0. A refusal must
    // leave both rectangles and the pixels alone.
    const struct {
        const char* name;
        RECT selection;
    } cases[] = {
        { "the photo's own rectangle", { 2, 3, 5, 5 } },
        { "beside the photo", { 7, 7, 8, 8 } },
        { "above the photo", { 2, 0, 5, 1 } },
        { "turned inside out", { 4, 4, 3, 4 } },
        { "wider than any image", { 0, 0, 16384, 4 } },
        { "out of the coordinate range", { 0, 0, 1, 1 << 25 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SlideBackground background(9, 9);
        loadPhoto(background, 4, 3);
        ASSERT_EQ(background.destRect(), (RECT { 2, 3, 5, 5 }));
        const auto before = compositePixels(background);
        EXPECT_FALSE(background.applyCut(c.selection));
        EXPECT_EQ(background.destRect(), (RECT { 2, 3, 5, 5 }));
        EXPECT_EQ(background.srcRect(), (RECT { 0, 0, 3, 2 }));
        EXPECT_EQ(compositePixels(background), before);
    }
}

// The selection is in slide pixels and the source rectangle in photo pixels:
// a selection that happens to have the source rectangle's numbers is a crop
// like any other.
TEST(SlideBackground, ASelectionThatEqualsTheSourceRectangleIsCropped)
{
    SlideBackground background(4, 4);
    loadPhoto(background, 2, 2);
    ASSERT_TRUE(background.setDestRect({ 0, 0, 3, 3 }, true));
    ASSERT_EQ(background.srcRect(), (RECT { 0, 0, 1, 1 }));
    EXPECT_TRUE(background.applyCut({ 0, 0, 1, 1 }));
    // The photo is shown at twice its size, so the selection's far corner is 1 * 2 / 4 = 0 in
    // photo pixels. One photo pixel is left and fills the 2 x 2 selection.
    EXPECT_EQ(background.srcRect(), (RECT { 0, 0, 0, 0 }));
    EXPECT_EQ(background.destRect(), (RECT { 0, 0, 1, 1 }));
    expectComposite(background, 4, 4, [](int x, int y) { return x <= 1 && y <= 1 ? distinctPixel(0, 0) : kBlack; });
}

// --- Masks --------------------------------------------------------------------

TEST(SlideBackground, TheMaskSaysHowMuchOfTheBackdropCoversThePhoto)
{
    FakeItems items;
    items.add(kItemMask, "zero", uniformMask(4, 2, 0));
    items.add(kItemMask, "full", uniformMask(4, 2, 255));
    // In the run data the levels 0 and 255 are followed by a count, while other levels stand for
    // one pixel. This record therefore reads 0 0 255 255 in the first row and 128 64 0 255 in the
    // second.
    items.add(kItemMask, "mixed", maskRecord(4, 2, { 0, 2, 255, 2, 128, 64, 0, 1, 255, 1 }));
    items.add(kItemMask, "one pixel", uniformMask(1, 1, 0));
    // One run of 4 pixels for a mask of 8. The half that could be read must not be applied.
    items.add(kItemMask, "short", maskRecord(4, 2, { 255, 4 }));
    items.add(kItemMask, "no width", maskRecord(0, 2, { 255, 4 }));
    items.add(kItemMask, "too wide", maskRecord(16385, 1, { 255, 255 }));
    // The lookup goes by kind as well as by name, so a backdrop record is not found as a mask.
    items.add(kItemBackdrop, "backdrop kind", uniformMask(4, 2, 255));

    // A black photo under a white backdrop: the grey level is the result's.
    const auto level = [](int a) -> std::uint32_t {
        // The two end levels need cases of their own, because the shift would give 255 * 255 >> 8
        // = 254 instead of pure white. In between, 128 gives 32640 >> 8 = 127, a grey of 0x7F7F7F.
        switch (a) {
        case 0:
            return kBlack;
        case 255:
            return kWhite;
        default:
            return 0xFF000000u | 0x010101u * static_cast<std::uint32_t>((a * 255) >> 8);
        }
    };
    const std::vector<int> none(8, 0);
    const struct {
        const char* name;
        std::vector<int> levels; // of the 4 x 2 photo, row by row
    } cases[] = {
        { "null", none },
        { "zero", none },
        { "full", std::vector<int>(8, 255) },
        { "mixed", { 0, 0, 255, 255, 128, 64, 0, 255 } },
        { "one pixel", none }, // scaled to the photo's rectangle
        { "missing", none },
        { "short", none }, // runs that end early: no mask at all
        { "no width", none },
        { "too wide", none },
        { "backdrop kind", none },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SlideBackground background(6, 4);
        loadPhoto(background, 4, 2, [](int, int) { return 0u; });
        background.setColor(0xFFFFFFu, false);
        background.setMask(c.name, false);
        EXPECT_EQ(background.mask(), c.name);
        expectComposite(background, 6, 4, [&](int x, int y) {
            // The mask counts only inside the photo's rectangle, columns 1 to 4 and rows 1 to 2;
            // around it the backdrop shows whatever the levels are.
            if (x < 1 || x > 4 || y < 1 || y > 2)
                return kWhite;
            return level(c.levels[static_cast<std::size_t>((y - 1) * 4 + x - 1)]);
        });
    }
}

// A full mask hides the photo completely. The name "null" must bring it back, which shows that
// masking affects the composite and not the stored photo.
TEST(SlideBackground, AMaskIsDroppedForNull)
{
    FakeItems items;
    items.add(kItemMask, "full", uniformMask(4, 2, 255));
    SlideBackground background(6, 4);
    loadPhoto(background, 4, 2, [](int, int) { return 0u; });
    background.setColor(0xFFFFFFu, false);
    background.setMask("full", false);
    expectComposite(background, 6, 4, [](int, int) { return kWhite; });
    background.setMask("null", false);
    expectComposite(background, 6, 4, [](int x, int y) { return x >= 1 && x <= 4 && y >= 1 && y <= 2 ? kBlack : kWhite; });
}

// --- Backdrop patterns --------------------------------------------------------

TEST(SlideBackground, PatternsAreTiledFromACentredStart)
{
    // The start is half the difference between the slide and the whole tiles needed to cover it,
    // rounded toward zero. For 64 on 650 that is 11 tiles or 704 pixels, and (650 - 704) / 2 =
    // -27. For 3 on 5 it is (5 - 6) / 2 = 0.
    const struct {
        int tileWidth, tileHeight, slideWidth, slideHeight;
        int x0, y0; // where the first tile lies
    } cases[] = {
        { 4, 3, 6, 4, -1, -1 },
        { 4, 3, 8, 6, 0, 0 },
        { 4, 3, 9, 5, -1, 0 },
        { 4, 3, 7, 7, 0, -1 },
        { 64, 1, 640, 2, 0, 0 },
        { 64, 1, 650, 2, -27, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tileWidth) + " x " + std::to_string(c.tileHeight) + " on "
            + std::to_string(c.slideWidth) + " x " + std::to_string(c.slideHeight));
        FakeItems items;
        items.add(kItemBackdrop, "tile", backdropRecord(photoBmp(c.tileWidth, c.tileHeight)));
        SlideBackground background(c.slideWidth, c.slideHeight);
        loadPhoto(background, 1, 1, [](int, int) { return 0u; });
        background.setBgImage("rsc://tile", false);
        EXPECT_EQ(background.bgImage(), "rsc://tile");
        const RECT photo = background.destRect();
        expectComposite(background, c.slideWidth, c.slideHeight, [&](int x, int y) {
            if (inside(photo, x, y))
                return kBlack;
            // The start is never above 0 in the table, so the differences are not negative and the
            // remainder is a valid tile position.
            return distinctPixel((x - c.x0) % c.tileWidth, (y - c.y0) % c.tileHeight);
        });
    }
}

TEST(SlideBackground, APatternThatDoesNotLoadLeavesThePlainColour)
{
    FakeItems items;
    items.add(kItemBackdrop, "tile", backdropRecord(photoBmp(2, 2)));
    items.add(kItemBackdrop, "not a picture", backdropRecord({ 'h', 'e', 'l', 'l', 'o' }));
    items.add(kItemBackdrop, "no bytes", backdropRecord({}, 0));
    items.add(kItemBackdrop, "past any image file", backdropRecord(photoBmp(2, 2), 0xFFFFFFFFu));
    items.add(kItemMask, "mask kind", backdropRecord(photoBmp(2, 2)));
    const char* sources[] = { "rsc://missing", "rsc://not a picture", "rsc://no bytes", "rsc://past any image file",
        "rsc://mask kind", "rsc://", "", "tile", "color://6 4 255 0 0" };
    for (const char* source : sources) {
        SCOPED_TRACE(source);
        SlideBackground background(6, 4);
        loadPhoto(background, 2, 2, [](int, int) { return 0u; });
        background.setColor(0xFF0000FFu, false);
        // A working pattern is set first, so the test also fails if the old tile stays on show
        // after the bad source. The bad source is still what bgImage() returns.
        background.setBgImage("rsc://tile", false);
        background.setBgImage(source, false);
        EXPECT_EQ(background.bgImage(), source);
        expectComposite(background, 6, 4, [](int x, int y) {
            return x >= 2 && x <= 3 && y >= 1 && y <= 2 ? kBlack : 0xFF0000FFu;
        });
    }
}

// Going back to the plain colour shows it even when the colour is the one
// stored under the pattern.
TEST(SlideBackground, BackToThePlainColourOfTheSameValue)
{
    FakeItems items;
    items.add(kItemBackdrop, "tile", backdropRecord(photoBmp(2, 2)));
    const PixelFn plain = [](int x, int y) { return x >= 2 && x <= 3 && y >= 1 && y <= 2 ? kBlack : 0xFF00FF00u; };
    const struct {
        const char* name;
        void (*back)(SlideBackground&);
    } cases[] = {
        { "setBgImage null", [](SlideBackground& b) { b.setBgImage("null", false); } },
        { "setColor", [](SlideBackground& b) { b.setColor(0xFF00FF00u, false); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SlideBackground background(6, 4);
        loadPhoto(background, 2, 2, [](int, int) { return 0u; });
        background.setColor(0xFF00FF00u, false);
        background.setBgImage("rsc://tile", false);
        // Makes sure that the pattern was showing; otherwise the way back to the plain colour
        // would prove nothing.
        ASSERT_NE(compositePixels(background)[0], 0xFF00FF00u);
        c.back(background);
        EXPECT_EQ(background.bgImage(), "null");
        expectComposite(background, 6, 4, plain);
    }
}

// --- Through the set-up: the work folder and the installed item module -------

class InstalledBackgroundTest : public testing::Test {
protected:
    // Members outlive TearDown(), so the session is released while the copied installation still
    // exists.
    InstallationCopy installation { VUZO_INSTALLATION };
    RecordingMessageBox boxes;

    void SetUp() override
    {
        installRegistryLoader();
        ASSERT_TRUE(initSession());
        char buffer[kPathBufferSize];
        getWorkDir(buffer);
        work = buffer;
        // An empty folder name would turn work + "tile.bmp" into a path relative to the current
        // directory. The assertion ends the test before its body can write there.
        ASSERT_FALSE(work.empty());
    }
    void TearDown() override
    {
        // Runs even when an assertion in SetUp() failed. The module loader and the item lookup are
        // set through free functions and not held by the fixture, so they are cleared here to keep
        // them from reaching later tests.
        releaseSession();
        setPluginModuleLoader(nullptr);
        setItemLookup(nullptr);
    }

    std::string work; // ends in '/'
};

TEST_F(InstalledBackgroundTest, PatternFilesAreBareNamesInTheWorkFolder)
{
    TempDir elsewhere;
    const auto tile = photoBmp(2, 2);
    // The same picture is written to every place that a source below names, except for the missing
    // file and "..", so a refusal is due to the form of the name and not to an absent or bad file.
    writeBytes(work + "tile.bmp", tile);
    writeBytes(work + "../outside.bmp", tile);
    fs::create_directory(work + "sub");
    writeBytes(work + "sub/inner.bmp", tile);
    writeBytes(elsewhere.file("absolute.bmp"), tile);
    const struct {
        std::string source;
        bool tiled;
    } cases[] = {
        { "tile.bmp", true },
        { "../outside.bmp", false },
        { "sub/inner.bmp", false },
        { elsewhere.file("absolute.bmp"), false },
        { "..", false },
        { "missing.bmp", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        SlideBackground background(4, 4);
        loadPhoto(background, 1, 1, [](int, int) { return 0u; });
        background.setColor(0xFF0000FFu, false);
        background.setBgImage(c.source, false);
        expectComposite(background, 4, 4, [&](int x, int y) {
            // The 1 x 1 photo lies at (4 - 1) / 2 = 1 both ways. Two tiles of 2 cover the slide
            // exactly, so the pattern starts at 0.
            if (x == 1 && y == 1)
                return kBlack;
            return c.tiled ? distinctPixel(x % 2, y % 2) : 0xFF0000FFu;
        });
    }
}

TEST_F(InstalledBackgroundTest, MasksAndPatternsComeFromTheItemModule)
{
    SlideBackground background(4, 4);
    loadPhoto(background, 4, 2, [](int, int) { return 0u; });
    // The module's pattern: red, green, blue over white, black, grey, tiled
    // from x = -1 on a slide 4 wide.
    background.setBgImage("rsc://test-backdrop", false);
    const std::uint32_t pattern[2][3] = { { 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu }, { kWhite, kBlack, 0xFF808080u } };
    // Two tiles of 3 cover the 4 columns, giving the start (4 - 6) / 2 = -1; hence x + 1. Two
    // tiles of 2 fit the rows exactly, so y needs no shift.
    const auto tile = [&](int x, int y) { return pattern[y % 2][(x + 1) % 3]; };
    // Its mask over the photo at (0, 1)-(3, 2): the levels 0 0 255 255 over 128 64 0 255.
    background.setMask("TEST-MASK", false);
    const int levels[2][4] = { { 0, 0, 255, 255 }, { 128, 64, 0, 255 } };
    expectComposite(background, 4, 4, [&](int x, int y) {
        if (y < 1 || y > 2)
            return tile(x, y);
        const int a = levels[y - 1][x];
        // The mask level serves as the alpha of the pattern's pixel, which is laid over the black
        // photo; the result is then made opaque. Level 0 leaves the photo and level 255 the
        // pattern.
        return compositePixel(static_cast<std::uint32_t>(a) << 24 | (tile(x, y) & 0xFFFFFFu), kBlack) | 0xFF000000u;
    });
}
