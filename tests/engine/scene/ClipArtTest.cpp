/*
 * Checks clip-art items from XML element to window pixels, and on to the editor's createClipArt.
 * Most tests put code-made pictures into the slide's item cache or its work folder, read an
 * element through the component factory, draw it, and compare written XML, pixels or the bounding
 * box of a colour. The pictures must be in place before the element is read, since reading loads
 * them. A motion kit must likewise exist before the items whose motion it makes, and is declared
 * first so that it outlives them. The fixture's message box recorder shows which failures were
 * announced.
 */
#include "engine/scene/CreateClipArt.h"
#include "engine/scene/QV_ClipArtView.h"
#include "engine/graphics/surface/AnimatedImage.h"
#include "engine/graphics/surface/ImageSurface.h"
#include "tests/engine/scene/ClipArtFixture.h"
#include "tests/support/BmpWriter.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/JpegFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <tuple>

namespace {

// Colours are 0xRRGGBB, the form the fixture's rgb() returns after swapping the red and blue bytes
// of a COLORREF. A raw pixel() value must not be compared with them: there 0x0000FF is red.
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;

// What a source pixel s over a destination d gives at whole-item alpha A
// for an opaque picture: d + floor(255 A (s - d) / 65536), per channel.
std::uint32_t blended(std::uint32_t s, std::uint32_t d, int alpha)
{
    // Starts at zero and gathers one finished byte per channel, so the top byte stays 0 as it does
    // in what rgb() returns.
    std::uint32_t out = 0;
    for (int shift : { 0, 8, 16 }) {
        const long long sc = s >> shift & 0xFF;
        const long long dc = d >> shift & 0xFF;
        // The weight is at most 255 * 255 = 65025, which is below 65536. Full alpha therefore does
        // not reproduce the source by this formula: 255 over 0 gives 253. The tests use it for
        // alpha 128 only, and compare items of alpha 255 with the plain colour.
        const long long w = 255LL * alpha;
        long long v = w * (sc - dc);
        // C++ division truncates toward zero, so a negative value is rounded down by hand. At
        // alpha 128 the weight is 32640: 0 over 255 gives -8323200, which becomes -128 and leaves
        // 127, while 255 over 0 gives 8323200, which becomes 127.
        v = v >= 0 ? v / 65536 : -((-v + 65535) / 65536);
        // The sum stays within 0 to 255 for an alpha of 0 to 255, because the step never exceeds
        // the distance between the two channels. No carry can therefore spill into the
        // neighbouring channel.
        out |= static_cast<std::uint32_t>(dc + v) << shift;
    }
    return out;
}

std::string xmlOf(QV_Component& item)
{
    XmlDocument document;
    // The text is converted to a string of its own here, so nothing returned depends on the
    // document, which ends with this function.
    return utf16ToUtf8(item.toXml(document).xml());
}

} // namespace

// Each element read, then written: the attributes and children that the
// clip-art adds to the geometry, the motion's element as its block writes it.
TEST_F(ClipArtTest, ElementsReadAndWrittenBack)
{
    RecordingMotionKit kit;
    // The same picture is stored twice because the type attribute chooses the place: "remote"
    // looks the iid up among the memory items, "local" opens a file of that name in the work
    // folder.
    addMemory("g", solidGif(5, 7, kRed));
    addFile("g.gif", solidGif(5, 7, kRed));
    addFile("v.emf", solidEmf(12, 9, kBlue));
    // All cases sit at x 3, y 4, so they share this matrix, whose translation is in elements 12
    // and 13. The inputs give no transform: it is derived from x and y and appears in the output
    // only.
    const std::string geometry = R"(transform="1 0 0 0 0 1 0 0 0 0 1 0 3 4 0 1" )";
    // The output is compared as exact text, so the order of the attributes matters as well as
    // their values. A case with a side of 0 expects both sides from the picture: width 0 and
    // height 6 become 5 and 7.
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    } cases[] = {
        { "a remote picture with its motion",
            R"(<rasterClipart x="3" y="4" width="8" height="6" type="remote" iid="g"><property alpha="128"/>)"
            R"(<animater><step t="0.5">a &amp; b</step><step/></animater></rasterClipart>)",
            R"(<rasterClipart x="3" y="4" )" + geometry + R"(width="8" height="6" fixToImage="false" type="remote" )"
            R"(iid="g"><property alpha="128"/><animater><step t="0.5">a &amp; b</step><step/></animater>)"
            R"(</rasterClipart>)" },
        { "clipart is a raster item, of its picture's size",
            R"(<clipart x="3" y="4" width="0" height="6" type="local" iid="g.gif"/>)",
            R"(<rasterClipart x="3" y="4" )" + geometry + R"(width="5" height="7" fixToImage="false" type="local" )"
            R"(iid="g.gif"><property alpha="255"/><animater/></rasterClipart>)" },
        { "a metafile of its bounds' size",
            R"(<vectorClipart x="3" y="4" width="0" height="0" type="local" iid="v.emf" fixToImage="true"/>)",
            R"(<vectorClipart x="3" y="4" )" + geometry + R"(width="12" height="9" fixToImage="true" type="local" )"
            R"(iid="v.emf"><property alpha="255"/><animater/></vectorClipart>)" },
        { "no type is local, an alpha above 255 is 255",
            R"(<rasterClipart x="3" y="4" width="8" height="6" iid="g.gif"><property alpha="300"/></rasterClipart>)",
            R"(<rasterClipart x="3" y="4" )" + geometry + R"(width="8" height="6" fixToImage="false" type="local" )"
            R"(iid="g.gif"><property alpha="255"/><animater/></rasterClipart>)" },
        { "only local in its own case is local, an alpha below 0 is 0",
            R"(<rasterClipart x="3" y="4" width="8" height="6" type="LOCAL" iid="g"><property alpha="-5"/></rasterClipart>)",
            R"(<rasterClipart x="3" y="4" )" + geometry + R"(width="8" height="6" fixToImage="false" type="remote" )"
            R"(iid="g"><property alpha="0"/><animater/></rasterClipart>)" },
        { "sides beyond any picture's are held to 16384",
            R"(<rasterClipart x="3" y="4" width="20000" height="-30000" type="remote" iid="g"/>)",
            R"(<rasterClipart x="3" y="4" )" + geometry
                + R"(width="16384" height="-16384" fixToImage="false" type="remote" )"
                  R"(iid="g"><property alpha="255"/><animater/></rasterClipart>)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QV_Component> item = read(c.in);
        ASSERT_TRUE(item);
        EXPECT_EQ(xmlOf(*item), c.out);
        // What was written reads back into the same element.
        std::unique_ptr<QV_Component> again = read(xmlOf(*item));
        // The second pass proves that the written form is a fixed point: a renamed tag, a clamped
        // alpha or side and a filled-in size must all survive another read unchanged. It also
        // reads the transform attribute, which the inputs lack.
        ASSERT_TRUE(again);
        EXPECT_EQ(xmlOf(*again), c.out);
    }
    // None of the cases may have raised a message, which confirms that each remote iid was found
    // in the cache.
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(ClipArtTest, AMalformedElementRaisesAndLeavesTheItemAsItWas)
{
    addMemory("g", solidGif(5, 7, kRed));
    auto item = readAs<QV_RasterClipArt>(R"(<rasterClipart x="3" y="4" width="8" height="6" type="remote" iid="g">)"
                                         R"(<property alpha="9"/></rasterClipart>)");
    ASSERT_TRUE(item);
    // The written element serves as a snapshot of the item's geometry, type, iid and alpha, so one
    // string comparison notices a change to any of them.
    const std::string before = xmlOf(*item);
    // Both elements differ from the item in position, size, type and iid. The first fails only at
    // its alpha, after valid geometry, and the second lacks its width. A reader that stored values
    // as it went would leave some of them behind, so everything must be parsed before anything is
    // assigned.
    for (const char* bad : {
             R"(<rasterClipart x="1" y="1" width="2" height="2" type="local" iid="h"><property alpha="x"/></rasterClipart>)",
             R"(<rasterClipart x="1" y="1" height="2" type="local" iid="h"><property alpha="1"/></rasterClipart>)",
         }) {
        SCOPED_TRACE(bad);
        XmlDocument document;
        ASSERT_TRUE(document.loadXML(utf8ToUtf16(bad)));
        // readXml is called on the existing item, not through the factory, because the point is
        // what an item that already holds values keeps when the read throws.
        EXPECT_THROW(item->readXml(document.documentElement()), ComError);
        EXPECT_EQ(xmlOf(*item), before);
    }
}

TEST_F(ClipArtTest, PropertiesAreTheAlphaAndTheMotion)
{
    RecordingMotionKit kit;
    addMemory("g", solidGif(5, 7, kRed));
    auto item = readAs<QV_RasterClipArt>(R"(<rasterClipart x="0" y="0" width="5" height="7" type="remote" iid="g">)"
                                         R"(<property alpha="40"/><animater><a n="1"/></animater></rasterClipart>)");
    ASSERT_TRUE(item);
    XmlDocument document;
    // Properties leave out position, size, type and iid, so they can be carried to another item
    // without moving it or changing its picture.
    EXPECT_EQ(utf16ToUtf8(item->propertiesToXml(document).xml()),
        R"(<rasterClipart><property alpha="40"/><animater><a n="1"/></animater></rasterClipart>)");
    XmlDocument other;
    ASSERT_TRUE(other.loadXML(u"<rasterClipart><property alpha=\"7\"/><animater><b n=\"2\"/></animater></rasterClipart>"));
    // The new motion element replaces the old one and is not merged with it: the child "a" is gone
    // from the text written next.
    EXPECT_TRUE(item->readProperties(other.documentElement()));
    EXPECT_EQ(item->alpha(), 7);
    EXPECT_EQ(utf16ToUtf8(item->propertiesToXml(document).xml()),
        R"(<rasterClipart><property alpha="7"/><animater><b n="2"/></animater></rasterClipart>)");
    // Properties without a motion leave the item without one.
    ASSERT_TRUE(other.loadXML(u"<rasterClipart/>"));
    // The two missing children are treated differently: a missing property element keeps the alpha
    // at 7, while a missing motion element removes the motion.
    item->readProperties(other.documentElement());
    EXPECT_EQ(item->alpha(), 7);
    EXPECT_EQ(utf16ToUtf8(item->propertiesToXml(document).xml()),
        R"(<rasterClipart><property alpha="7"/><animater/></rasterClipart>)");
    // With a kit installed an item whose motion was just removed can be given one again by name.
    // The recording block accepts any name, so this does not test which names are valid.
    EXPECT_TRUE(item->setMotion("spin"));
    EXPECT_EQ(item->getMotion(), "spin");
    EXPECT_TRUE(item->modified());
    // Clip-art has no character effect: the name reads as "null" and setting one is refused.
    EXPECT_EQ(item->getCharEffect(), "null");
    EXPECT_FALSE(item->setCharEffect("glow"));
}

// Items saved without a motion wrote an empty "animater": it keeps the
// item's block as it was made. Without a motion kit no motion is read and
// an empty element is written.
TEST_F(ClipArtTest, AnEmptyMotionElementOrNoKitLeavesTheItemWithoutAMotion)
{
    addMemory("g", solidGif(5, 7, kRed));
    const std::string element = R"(<rasterClipart x="0" y="0" width="5" height="7" type="remote" iid="g">)"
                                R"(<property alpha="255"/><animater><k/></animater></rasterClipart>)";
    {
        // The kit lives in this inner scope only. Its destructor uninstalls it, so the item read
        // after the scope is made with no kit at all.
        RecordingMotionKit kit;
        auto item = readAs<QV_RasterClipArt>(R"(<rasterClipart x="0" y="0" width="5" height="7" type="remote" )"
                                             R"(iid="g"><animater name="old"/></rasterClipart>)");
        ASSERT_TRUE(item);
        ASSERT_TRUE(item->motionBlock());
        // The name marks this particular block, as a newly made one would answer "null". Still
        // reading "kept" after the second readXml shows that an element with attributes but no
        // children did not replace the block.
        item->setMotion("kept");
        XmlDocument document;
        ASSERT_TRUE(document.loadXML(u"<rasterClipart x=\"0\" y=\"0\" width=\"5\" height=\"7\" type=\"remote\" "
                                     u"iid=\"g\"><animater a=\"1\"/></rasterClipart>"));
        item->readXml(document.documentElement());
        EXPECT_EQ(item->getMotion(), "kept") << "the block is the one the item had";
    }
    // This element does have a child in its motion, so the missing block can only come from the
    // missing kit, not from an empty element.
    auto item = readAs<QV_RasterClipArt>(element);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->motionBlock(), nullptr);
    EXPECT_EQ(item->getMotion(), "null");
    // Setting a motion without a kit answers true and yet changes nothing, so a caller cannot tell
    // from the result that a motion was set.
    EXPECT_TRUE(item->setMotion("spin"));
    EXPECT_EQ(item->getMotion(), "null");
    XmlDocument document;
    EXPECT_NE(utf16ToUtf8(item->toXml(document).xml()).find("<animater/>"), std::string::npos);
}

// A raster picture at alpha 128 lies half over an opaque metafile and half
// over black; the metafile's own alpha of 128 changes nothing.
TEST_F(ClipArtTest, AlphaHalvesTheRasterPictureAndLeavesTheMetafileOpaque)
{
    addMemory("red", solidGif(8, 8, kRed));
    addMemory("blue", solidEmf(16, 16, kBlue));
    auto vector = read(R"(<vectorClipart x="0" y="0" width="16" height="16" type="remote" iid="blue">)"
                       R"(<property alpha="128"/></vectorClipart>)");
    auto raster = read(R"(<rasterClipart x="12" y="12" width="8" height="8" type="remote" iid="red">)"
                       R"(<property alpha="128"/></rasterClipart>)");
    ASSERT_TRUE(vector && raster);
    // The list is the drawing order. The metafile must come first, because the picture blends with
    // what is already in the surface.
    draw({ vector.get(), raster.get() });
    // The metafile covers 0 to 15 and the picture 12 to 19 on both axes. The points take the first
    // and last pixel of each region and one step beyond the picture, so an edge that is off by one
    // shows up.
    const struct {
        int x, y;
        std::uint32_t expected;
    } pixels[] = {
        { 0, 0, kBlue },
        { 11, 15, kBlue },
        { 12, 12, blended(kRed, kBlue, 128) },
        { 15, 15, blended(kRed, kBlue, 128) },
        { 16, 16, blended(kRed, 0, 128) },
        { 19, 19, blended(kRed, 0, 128) },
        { 20, 19, 0 },
        { 19, 20, 0 },
    };
    for (const auto& p : pixels)
        EXPECT_EQ(rgb(p.x, p.y), p.expected) << p.x << ", " << p.y;
    // Pins the helper itself to a worked value, so that an error in it cannot agree unnoticed with
    // the same error in the renderer. Red rises from 0 to 127 and blue falls from 255 to 127, both
    // 0x7F.
    EXPECT_EQ(blended(kRed, kBlue, 128), 0x7F007Fu);
}

// A side of 0 takes the picture's own size; two sides scale it to them.
TEST_F(ClipArtTest, PicturesTakeTheirSizeOrScaleToTheItems)
{
    addMemory("red", solidGif(5, 7, kRed));
    addMemory("blue", solidEmf(12, 9, kBlue));
    // Extents are inclusive, so a side ends at its start plus its length less 1: 5 by 7 at (2, 3)
    // ends at (6, 9). With one side 0 the other is ignored too: width 30 with height 0 still draws
    // 5 by 7.
    const struct {
        const char* name;
        std::string xml;
        std::uint32_t colour;
        std::vector<int> extent;
    } cases[] = {
        { "raster, both 0", R"(<rasterClipart x="2" y="3" width="0" height="0" type="remote" iid="red"/>)", kRed, { 2, 3, 6, 9 } },
        { "raster, one 0", R"(<rasterClipart x="2" y="3" width="30" height="0" type="remote" iid="red"/>)", kRed, { 2, 3, 6, 9 } },
        { "raster scaled", R"(<rasterClipart x="2" y="3" width="20" height="10" type="remote" iid="red"/>)", kRed, { 2, 3, 21, 12 } },
        { "vector, one 0", R"(<vectorClipart x="2" y="3" width="0" height="4" type="remote" iid="blue"/>)", kBlue, { 2, 3, 13, 11 } },
        { "vector scaled", R"(<vectorClipart x="2" y="3" width="24" height="18" type="remote" iid="blue"/>)", kBlue,
            { 2, 3, 25, 20 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = read(c.xml);
        ASSERT_TRUE(item);
        draw({ item.get() });
        EXPECT_EQ(extentOf(c.colour), c.extent);
    }
}

// Resizing always scales the picture as loaded; a negative side draws the
// raster picture at its magnitude and no metafile drawing (none is made at
// a negative size), a side of 0 draws nothing; the natural size comes back.
TEST_F(ClipArtTest, ResizeAndTheNaturalSize)
{
    addMemory("red", solidGif(5, 7, kRed));
    addMemory("blue", solidEmf(12, 9, kBlue));
    for (const char* xml : { R"(<rasterClipart x="20" y="3" width="10" height="14" type="remote" iid="red"/>)",
             R"(<vectorClipart x="20" y="3" width="10" height="14" type="remote" iid="blue"/>)" }) {
        SCOPED_TRACE(xml);
        // The factory's pointer keeps ownership and the cast one below only borrows, so this must
        // live as long as the item is used.
        auto made = read(xml);
        auto* item = dynamic_cast<QV_ClipArt*>(made.get());
        ASSERT_TRUE(item);
        const std::uint32_t colour = dynamic_cast<QV_RasterClipArt*>(item) ? kRed : kBlue;
        const bool raster = colour == kRed;
        // Resizing adds to the sides, and the width may pass through zero: 10 - 20 = -10. The
        // raster picture still covers x 20 to 29, so it grows rightward from its position and not
        // to the left of it.
        item->resizeBy(-20, 0);
        EXPECT_EQ(item->getWidth(), -10);
        draw({ item });
        EXPECT_EQ(extentOf(colour), raster ? (std::vector<int> { 20, 3, 29, 16 }) : (std::vector<int> { -1, -1, -1, -1 }));
        item->resizeBy(10, 0);
        EXPECT_EQ(item->getWidth(), 0);
        draw({ item });
        EXPECT_EQ(extentOf(colour), (std::vector<int> { -1, -1, -1, -1 }));
        // From width 0 and height 14 this gives 6 by 2, hence the extent 20 to 25 by 3 to 4. The
        // picture returns after a side of 0, so the loaded original must be kept when nothing can
        // be drawn.
        item->resizeBy(6, -12);
        draw({ item });
        EXPECT_EQ(extentOf(colour), (std::vector<int> { 20, 3, 25, 4 }));
        item->restoreNaturalSize();
        EXPECT_EQ(item->getWidth(), raster ? 5 : 12);
        EXPECT_EQ(item->getHeight(), raster ? 7 : 9);
        draw({ item });
        EXPECT_EQ(extentOf(colour), raster ? (std::vector<int> { 20, 3, 24, 9 }) : (std::vector<int> { 20, 3, 31, 11 }));
    }
}

// The first picture of a GIF in the editor; its frames while it plays, the
// still picture again once stopped, from memory and from the work folder.
TEST_F(ClipArtTest, GifFramesShowOnlyBetweenStartAndStop)
{
    // GIF delays count hundredths of a second, so each frame lasts 100 ms. A draw at 50 ms falls
    // in the red frame and one at 150 ms in the green.
    const Bytes frames = solidFrames(4, 4, { kRed, kGreen }, { 10, 10 });
    addMemory("anim", frames);
    addFile("anim.gif", frames);
    for (const char* xml : { R"(<rasterClipart x="0" y="0" width="8" height="8" type="remote" iid="anim"/>)",
             R"(<rasterClipart x="0" y="0" width="8" height="8" type="local" iid="anim.gif"/>)" }) {
        SCOPED_TRACE(xml);
        auto item = readAs<QV_RasterClipArt>(xml);
        ASSERT_TRUE(item && item->animation());
        // The animation object exists as soon as the GIF is read, but it holds no frames until
        // start. Drawing at a time before that therefore shows the still picture.
        EXPECT_EQ(item->animation()->frameCount(), 0);
        draw({ item.get() }, 150);
        EXPECT_EQ(rgb(3, 3), kRed);

        item->start();
        ASSERT_EQ(item->animation()->frameCount(), 2);
        // The frames are made at the item's size, 8, not at the file's 4, so the far corner (7, 7)
        // must show the frame's colour too.
        EXPECT_EQ(item->animation()->width(), 8);
        draw({ item.get() }, 150);
        EXPECT_EQ(rgb(3, 3), kGreen);
        EXPECT_EQ(rgb(7, 7), kGreen);
        draw({ item.get() }, 50);
        EXPECT_EQ(rgb(3, 3), kRed);
        // Puts the green frame back after the draw at 50 ms. Without it the still draw that
        // follows would find red, which is also the colour of the still picture, and would prove
        // nothing.
        draw({ item.get() }, 150);
        // Drawn still in between, the frame that showed last stays.
        draw({ item.get() });
        EXPECT_EQ(rgb(3, 3), kGreen);

        item->stop();
        draw({ item.get() });
        EXPECT_EQ(rgb(3, 3), kRed);
        // Drawn at the time that showed green while playing, so red here means that stop took the
        // frames away and did not merely rewind them.
        draw({ item.get() }, 150);
        EXPECT_EQ(rgb(3, 3), kRed);
    }
    EXPECT_EQ(boxes.count(), 0u);
}

// Frames scaled to the item's size are held to the animation pixel limit
// of the settings: past it the item stays still while it plays, and the
// animation of a picture that is no GIF any more is dropped.
TEST_F(ClipArtTest, FramesPastTheAnimationLimitLeaveTheItemStill)
{
    // The folder is declared before the environment override, so the override ends first. The
    // settings file is written before any item starts, since the limit bears on the frames that
    // start makes.
    TempDir config;
    ScopedEnv home("XDG_CONFIG_HOME", config.path());
    std::filesystem::create_directories(config.path() + "/Corvantis");
    writeBytes(config.path() + "/Corvantis/Vuzo.conf", std::string("AnimatedImageMaxPixels=100\n"));
    addMemory("anim", solidFrames(4, 4, { kRed, kGreen }, { 10, 10 }));
    addMemory("still", solidGif(4, 4, kBlue));
    addFile("still.jpg", [] {
        JpegRecipe jpeg;
        jpeg.width = 4;
        jpeg.height = 4;
        return makeJpeg(jpeg);
    }());
    // The limit of 100 counts the pixels of all frames together at the item's size, not one frame
    // and not the 4 by 4 source. One frame of 8 by 8 is only 64 and would pass; two are 128 and do
    // not.
    const struct {
        const char* name;
        int side;
        std::uint32_t at150;
    } cases[] = {
        { "two frames of 7 by 7 are 98 pixels", 7, kGreen },
        { "two frames of 8 by 8 are 128", 8, kRed },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string side = std::to_string(c.side);
        auto item = readAs<QV_RasterClipArt>(R"(<rasterClipart x="0" y="0" width=")" + side + R"(" height=")" + side
            + R"(" type="remote" iid="anim"/>)");
        ASSERT_TRUE(item && item->animation());
        // Passing the limit is no error to the caller: start returns as usual and the item goes on
        // drawing its first picture.
        item->start();
        draw({ item.get() }, 150);
        EXPECT_EQ(rgb(c.side - 1, c.side - 1), c.at150);
        item->stop();
        draw({ item.get() }, 150);
        EXPECT_EQ(rgb(c.side - 1, c.side - 1), kRed);
    }
    // A fresh item that has an animation is needed here, so that reading another element into it
    // can be seen to drop it.
    auto item = readAs<QV_RasterClipArt>(R"(<rasterClipart x="0" y="0" width="4" height="4" type="remote" iid="anim"/>)");
    ASSERT_TRUE(item && item->animation());
    XmlDocument document;
    ASSERT_TRUE(document.loadXML(u"<rasterClipart x=\"0\" y=\"0\" width=\"4\" height=\"4\" type=\"local\" iid=\"still.jpg\"/>"));
    item->readXml(document.documentElement());
    EXPECT_FALSE(item->animation());
    ASSERT_TRUE(document.loadXML(u"<rasterClipart x=\"0\" y=\"0\" width=\"4\" height=\"4\" type=\"local\" iid=\"none.gif\"/>"));
    // A file that does not exist clears the old picture as well as the animation, so the item does
    // not go on showing what its former iid named.
    item->readXml(document.documentElement());
    EXPECT_FALSE(item->animation());
    EXPECT_FALSE(item->shownPicture());
}

// Started on another thread with its memory item gone, the item shows no box
// there: the message goes to the document's reporter, and the still picture
// stays.
TEST_F(ClipArtTest, StartOnAWorkerReportsAMissingItemToTheReporter)
{
    RecordingReporter reporter;
    slide.reporter = &reporter;
    addMemory("anim", solidFrames(4, 4, { kRed, kGreen }, { 10, 10 }));
    auto item = readAs<QV_RasterClipArt>(R"(<rasterClipart x="0" y="0" width="4" height="4" type="remote" iid="anim"/>)");
    ASSERT_TRUE(item);
    // The still picture was already decoded when the element was read, so it survives this. Start
    // has to ask the cache for the bytes again, and that is the request that fails.
    slide.cache.clearMemoryItems();
    std::thread worker([&] { item->start(); });
    // The join comes before the recorded texts are read, so the test can look at them without
    // taking the reporter's lock.
    worker.join();
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(reporter.texts, (std::vector<std::string> { ItemCache::missingMemoryItemMessage("anim") }));
    EXPECT_EQ(reporter.texts[0], "(anim) 리소스를 로드하지 못했습니다");
    // At 150 ms a playing item would show green, so red proves that the failed start left the
    // still picture in use.
    draw({ item.get() }, 150);
    EXPECT_EQ(rgb(1, 1), kRed);
    item->stop();
}

// What start hands the motion kit, and that the motion's matrix lasts for
// the item alone.
TEST_F(ClipArtTest, TheMotionGetsTheItemsPlaceOnTheSlide)
{
    RecordingMotionKit kit;
    addMemory("red", solidGif(4, 4, kRed));
    addMemory("blue", solidGif(4, 4, kBlue));
    auto item = read(R"(<rasterClipart x="10" y="5" width="20" height="8" type="remote" iid="red"/>)");
    auto other = read(R"(<rasterClipart x="0" y="20" width="4" height="4" type="remote" iid="blue"/>)");
    ASSERT_TRUE(item && other);
    // Only the first item is started, which is why one bind is expected. The bound pair is its
    // width and height, read through the places it handed over.
    item->start();
    EXPECT_EQ(kit.binds, 1);
    EXPECT_EQ(kit.bound, (std::vector<std::pair<int, int>> { { 20, 8 } }));
    auto* clip = dynamic_cast<QV_ClipArt*>(item.get());
    // 0, the right and bottom edges, the room to the slide's right and
    // bottom, the slide's size, the origin, the room beside and below.
    const MotionParameters expected { 0, 30, 13, 38, 27, 48, 32, 10, 5, 18, 19 };
    EXPECT_EQ(clip->motionParameters(), expected);

    kit.shiftX = 4;
    // Both items are evaluated, the one that was never started included, and each is shifted by 4.
    // Red moves from 10 to 14 and blue from 0 to 4. Had the first matrix remained in force, blue
    // would start at 8.
    draw({ item.get(), other.get() }, 1500);
    ASSERT_EQ(kit.evaluations.size(), 2u);
    const RecordingMotionKit::Evaluation& e = kit.evaluations[0];
    EXPECT_EQ(e.parameters, expected);
    EXPECT_FLOAT_EQ(e.seconds, 1.5f);
    EXPECT_EQ(std::tuple(e.width, e.height), std::tuple(20, 8));
    EXPECT_EQ(extentOf(kRed), (std::vector<int> { 14, 5, 33, 12 }));
    EXPECT_EQ(extentOf(kBlue), (std::vector<int> { 4, 20, 7, 23 }));

    // A motion that answers false hides its item altogether; it does not fall back to drawing it
    // unmoved.
    kit.drawn = false;
    draw({ item.get() }, 1500);
    EXPECT_EQ(extentOf(kRed), (std::vector<int> { -1, -1, -1, -1 }));
    item->stop();
    EXPECT_EQ(kit.unbinds, 1);
}

// A picture that cannot be had or decoded leaves the item with its geometry
// and nothing to draw; only a missing memory item is reported, by the cache.
TEST_F(ClipArtTest, APictureThatDoesNotLoadLeavesTheGeometry)
{
    addMemory("junk", Bytes { 'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e' });
    addFile("flat.emf", solidEmf(4, 4, kBlue));
    // The last column is the number of message boxes raised by reading alone, which is why the
    // count is cleared for each case and checked before start.
    const struct {
        const char* name;
        std::string xml;
        std::size_t boxes;
    } cases[] = {
        { "a missing memory item", R"(<rasterClipart x="1" y="2" width="6" height="5" type="remote" iid="gone"/>)", 1 },
        { "bytes that are no picture", R"(<rasterClipart x="1" y="2" width="6" height="5" type="remote" iid="junk"/>)", 0 },
        { "a missing file", R"(<rasterClipart x="1" y="2" width="6" height="5" type="local" iid="no.gif"/>)", 0 },
        { "a metafile is no raster picture",
            R"(<rasterClipart x="1" y="2" width="6" height="5" type="local" iid="flat.emf"/>)", 0 },
        { "a name that leaves the work folder",
            R"(<vectorClipart x="1" y="2" width="6" height="5" type="local" iid="../flat.emf"/>)", 0 },
        { "no metafile", R"(<vectorClipart x="1" y="2" width="6" height="5" type="remote" iid="junk"/>)", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        auto item = read(c.xml);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->getWidth(), 6);
        EXPECT_EQ(item->getHeight(), 5);
        EXPECT_EQ(item->transform().m[12], 1.0f);
        EXPECT_EQ(boxes.count(), c.boxes);
        // An item without a picture must still resize by its stored sides: 6 + 3 = 9.
        item->resizeBy(3, 3);
        EXPECT_EQ(item->getWidth(), 9);
        draw({ item.get() });
        // Black is what draw clears to, so an extent of black over the whole window is a first
        // sign that nothing was drawn.
        EXPECT_EQ(extentOf(0), (std::vector<int> { 0, 0, kWidth - 1, kHeight - 1 }));
        // Starting and stopping must also be possible with no picture loaded, since a slide may
        // hold such an item while it plays.
        item->start();
        item->stop();
    }
}

// The editor places an item of the item cache: a JPEG or GIF as a raster
// item, a metafile as a vector item, at its picture's size; a bitmap, or an
// item that cannot be fetched, is not placed.
TEST_F(ClipArtTest, CreateClipArtPlacesPicturesOfTheItemCache)
{
    JpegRecipe jpeg;
    jpeg.width = 6;
    jpeg.height = 4;
    BmpRecipe bmp;
    bmp.width = 3;
    bmp.height = 2;
    // Two rows of three pixels would do for any reader of bitmaps, so a refusal below concerns the
    // format and not a damaged file.
    bmp.pixelData = packBmpRows({ { 0, 0, 0 }, { 0, 0, 0 } }, 24);
    auto reply = [](const Bytes& bytes) {
        HttpReply r;
        r.body.assign(bytes.begin(), bytes.end());
        return r;
    };
    const Bytes bmpBytes = makeBmp(bmp);
    HttpTestServer server;
    server.route("/a.gif", reply(solidGif(5, 3, kRed)));
    server.route("/b.bmp", reply(bmpBytes));
    // The local pictures come from outside the work folder, into which they are copied.
    TempDir sources;
    writeBytes(sources.file("src.jpg"), makeJpeg(jpeg));
    writeBytes(sources.file("src.emf"), solidEmf(7, 5, kBlue));
    writeBytes(sources.file("src.bmp"), bmpBytes);
    // A local item takes its iid from the name of the source file, while a web item keeps the id
    // it was given. A null type marks the cases where createClipArt must return nothing.
    const struct {
        const char* name;
        bool remote;
        std::string id, source;
        const char* type; // null: nothing placed
        std::string itemId;
        int width, height;
    } cases[] = {
        { "a local JPEG", false, "", sources.file("src.jpg"), "rasterClipart", "src.jpg", 6, 4 },
        { "a local metafile", false, "", sources.file("src.emf"), "vectorClipart", "src.emf", 7, 5 },
        { "a local bitmap", false, "", sources.file("src.bmp"), nullptr, "", 0, 0 },
        { "a web GIF", true, "web-gif", server.url("/a.gif"), "rasterClipart", "web-gif", 5, 3 },
        { "a web bitmap", true, "web-bmp", server.url("/b.bmp"), nullptr, "", 0, 0 },
        { "a web item that is not there", true, "web-none", server.url("/none"), nullptr, "", 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QV_ClipArt> item
            = createClipArt(slide.cache, c.remote, c.id, c.source, c.source, &slide, 9, 11, 0);
        if (!c.type) {
            EXPECT_FALSE(item);
            continue;
        }
        ASSERT_TRUE(item);
        EXPECT_EQ(std::u16string(item->getTypeName()), utf8ToUtf16(c.type));
        EXPECT_EQ(item->remote(), c.remote);
        EXPECT_EQ(item->itemId(), c.itemId);
        EXPECT_EQ(item->getWidth(), c.width);
        EXPECT_EQ(item->getHeight(), c.height);
        // The position passed in ends up in the translation elements of the transform, 12 for x
        // and 13 for y.
        EXPECT_EQ(item->transform().m[12], 9.0f);
        EXPECT_EQ(item->transform().m[13], 11.0f);
        // A placed item comes with its edit view already attached as its listener, unlike the
        // items above, whose tests go through the factory alone and do not look at a view.
        EXPECT_TRUE(item->editView());
        EXPECT_EQ(item->listener(), item->editView());
    }
}
