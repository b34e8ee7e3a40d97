#include "engine/graphics/text/GlyphCache.h"

#include "engine/graphics/raster/Rasterizer.h"
#include "engine/graphics/render/RenderInterface.h"
#include "engine/graphics/surface/RGBASurface.h"
#include "engine/graphics/text/QV_TextManager.h"
#include "platform/base/RecordingMessageBox.h"
#include "platform/gdi/FramebufferWindow.h"
#include "tests/support/FontFileBuilder.h"
#include "tests/support/GifWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kSmile = 0xE001;

// A 6 x 4 animation: a red frame, then a blue one, 0.1 seconds each.
Bytes redThenBlue() { return solidFrames(6, 4, { 0xFF0000, 0x0000FF }, { 10, 10 }); }

// "smile emoticon" at 12 points: code kSmile a picture, code 'm' a 2 x 2
// coverage mask at offset (1, 1).
Bytes emoticonFile()
{
    KvfRecipe r;
    KvfFont f;
    f.face = "smile emoticon";
    f.size = 12;
    f.itemId = "emo-3";
    r.fonts = { f };
    KvfGlyph picture;
    picture.code = kSmile;
    picture.type = 2;
    picture.width = 6;
    picture.height = 4;
    picture.payload = redThenBlue();
    KvfGlyph mask;
    mask.code = 'm';
    mask.type = 0;
    mask.width = mask.height = 2;
    mask.offsetX = mask.offsetY = 1;
    mask.payload = alphaRuns({ 255, 255, 255, 255 }, 2);
    r.glyphs = { picture, mask };
    return makeFontFile(r);
}

// A render interface on a window, drawing on a plain 32-bit surface.
struct Canvas {
    HWND window = createFramebufferWindow(48, 32);
    RenderInterfaceEx ri;
    RGBASurface target { 48, 32, kSurfacePlain };

    Canvas()
    {
        EXPECT_TRUE(ri.init(window, 0, -1, 48, 32, 1));
        ri.setTarget(&target);
    }
    ~Canvas()
    {
        ri.setTarget(nullptr);
        ri.release();
        destroyFramebufferWindow(window);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The surface cleared to opaque black, then the glyph drawn.
    void draw(const GlyphHandle* handle, int x, int y, std::uint32_t timeMs)
    {
        ASSERT_TRUE(ri.lock());
        ri.rasterizer->clear(0, 0, 0, 255);
        handle->draw(&ri, x, y, timeMs);
        ri.unlock();
    }
    std::uint32_t at(int x, int y)
    {
        std::uint32_t p = 0;
        std::memcpy(&p, target.pixels() + y * target.getDesc()->pitch + x * 4, 4);
        return p;
    }
};

} // namespace

// One handle per key and colour; the outline of a key is taken once and
// shared by its colours.
TEST(GlyphCache, HandlesPerFontCodeScaleAndColour)
{
    QV_TextManager m;
    TextFont* font = m.findOrCreateFont("돋움", 12, 1);
    const GlyphHandle* white = m.getGlyph(font, u'가', 100, 0xFFFFFFFFu);
    const GlyphHandle* red = m.getGlyph(font, u'가', 100, 0xFF0000FFu);
    ASSERT_NE(white, nullptr);
    EXPECT_NE(white, red);
    EXPECT_EQ(white->data, red->data);
    EXPECT_EQ(white->key, red->key);
    EXPECT_EQ(red->color, 0xFF0000FFu);
    EXPECT_EQ(m.getGlyph(font, u'가', 100, 0xFFFFFFFFu), white);
    const GlyphHandle* wide = m.getGlyph(font, u'가', 150, 0xFFFFFFFFu);
    EXPECT_NE(wide->data, white->data);
    EXPECT_GT(wide->data->getAdvance(), white->data->getAdvance());
    EXPECT_NE(m.getGlyph(m.findOrCreateFont("돋움", 14, 1), u'가', 100, 0xFFFFFFFFu)->data, white->data);
    auto* outline = dynamic_cast<QV_CharOutlineData*>(white->data);
    ASSERT_NE(outline, nullptr);
    EXPECT_TRUE(outline->hasOutline);
    EXPECT_FALSE(outline->outline.empty());
    EXPECT_EQ(m.glyphs().entries().size(), 3u);

    // A second entry of an equal font is the same key.
    TEXTMETRICA none {};
    TextFont* again = m.addFontFromFile("돋움", 12, 1, none, "");
    const GlyphHandle* same = m.getGlyph(again, u'가', 100, 0xFFFFFFFFu);
    EXPECT_EQ(same, white);
    EXPECT_EQ(same->key->font, font);
}

TEST(GlyphCache, KeysOrderByFaceCodeScaleSizeAndStyle)
{
    QV_TextManager m;
    TEXTMETRICA none {};
    TextFont* a12 = m.addFontFromFile("a emoticon", 12, 0, none, "");
    TextFont* a12b = m.addFontFromFile("a emoticon", 12, 0, none, "");
    TextFont* a14 = m.addFontFromFile("a emoticon", 14, 0, none, "");
    TextFont* a12bold = m.addFontFromFile("a emoticon", 12, 0x80000000u, none, "");
    TextFont* b10 = m.addFontFromFile("b emoticon", 10, 0, none, "");
    struct Case {
        const char* name;
        GlyphKey a, b;
        bool less, greater;
    } const cases[] = {
        { "face first", { b10, 1, 100 }, { a12, 9, 900 }, false, true },
        { "then the code, signed", { a12, 0x80000000u, 100 }, { a12, 1, 100 }, true, false },
        { "then the scale", { a12, 5, 99 }, { a12, 5, 100 }, true, false },
        { "then the size", { a14, 5, 100 }, { a12, 5, 100 }, false, true },
        { "then the style, unsigned", { a12, 5, 100 }, { a12bold, 5, 100 }, true, false },
        { "equal fonts are one key", { a12, 5, 100 }, { a12b, 5, 100 }, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GlyphKeyLess {}(c.a, c.b), c.less);
        EXPECT_EQ(GlyphKeyLess {}(c.b, c.a), c.greater);
    }
}

// An emoticon face draws the picture of its face and code from a font file,
// scaled to its size once, whatever the colour; a code without a picture
// draws code 128 of "돋움".
TEST(GlyphCache, EmoticonFacesTakeTheirPicturesAtTheirSize)
{
    RecordingMessageBox boxes;
    RenderInterface ri;
    QV_TextManager m;
    m.setRenderInterface(&ri);
    ASSERT_TRUE(m.readFontBytes(emoticonFile()));
    TextFont* own = m.fontAt(0);
    TextFont* big = m.findOrCreateFont("smile emoticon", 24, 0);
    EXPECT_EQ(big->itemId, "emo-3");

    const GlyphHandle* atOwnSize = m.getGlyph(own, kSmile, 100, 0xFFFFFFFFu);
    EXPECT_EQ(atOwnSize->data, m.glyphs().entries().at({ own, kSmile, 100 }).get()) << "the file's own data";
    const GlyphHandle* white = m.getGlyph(big, kSmile, 100, 0xFFFFFFFFu);
    const GlyphHandle* faded = m.getGlyph(big, kSmile, 100, 0x80FFFFFFu);
    EXPECT_NE(white, faded);
    EXPECT_EQ(white->data, faded->data) << "scaled once per size";
    EXPECT_NE(white->data, atOwnSize->data);
    EXPECT_EQ(m.getGlyph(big, kSmile, 100, 0xFFFFFFFFu), white);
    auto* scaled = dynamic_cast<QV_CharAnimatedImageData*>(white->data);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->image.height(), 24);
    EXPECT_EQ(scaled->image.width(), 36);
    EXPECT_EQ(scaled->image.frameCount(), 2);
    EXPECT_EQ(scaled->metrics.gmBlackBoxX, 36u);
    EXPECT_EQ(scaled->metrics.gmBlackBoxY, 24u);
    EXPECT_EQ(scaled->metrics.gmptGlyphOrigin.x, 0);
    EXPECT_EQ(white->data->getAdvance(), 37);
    EXPECT_EQ(scaled->metrics.gmCellIncY, 25);

    // A mask serves every size as it is.
    const GlyphHandle* mask = m.getGlyph(big, 'm', 100, 0xFF00FF00u);
    EXPECT_EQ(mask->data, m.getGlyph(own, 'm', 100, 0xFF00FF00u)->data);

    const GlyphHandle* none = m.getGlyph(big, 'q', 50, 0xFF112233u);
    EXPECT_EQ(none->key->font->face, "돋움");
    EXPECT_EQ(none->key->font->size, 24);
    EXPECT_EQ(none->key->code, 128u);
    EXPECT_EQ(none->key->horzScale, 50);
    EXPECT_EQ(none->color, 0xFF112233u);
    EXPECT_EQ(boxes.count(), 0u);
}

TEST(GlyphCache, EmoticonFaceDrawsItsPicture)
{
    Canvas canvas;
    QV_TextManager m;
    m.setRenderInterface(&canvas.ri);
    ASSERT_TRUE(m.readFontBytes(emoticonFile()));
    TextFont* big = m.findOrCreateFont("smile emoticon", 24, 0);
    // The picture keeps its own colours; the colour's alpha fades it.
    const GlyphHandle* handle = m.getGlyph(big, kSmile, 100, 0xFF00FF00u);
    canvas.draw(handle, 5, 3, 0);
    EXPECT_EQ(canvas.at(5, 3), 0xFFFF0000u);
    EXPECT_EQ(canvas.at(40, 26), 0xFFFF0000u);
    EXPECT_EQ(canvas.at(41, 26), 0xFF000000u);
    EXPECT_EQ(canvas.at(40, 27), 0xFF000000u);
    EXPECT_EQ(canvas.at(4, 3), 0xFF000000u);
    canvas.draw(handle, 5, 3, 150);
    EXPECT_EQ(canvas.at(20, 10), 0xFF0000FFu) << "the second frame at 0.15 seconds";
    canvas.draw(handle, 5, 3, 250);
    EXPECT_EQ(canvas.at(20, 10), 0xFFFF0000u) << "and the first again at 0.25";
    canvas.draw(m.getGlyph(big, kSmile, 100, 0x80FFFFFFu), 5, 3, 0);
    const std::uint32_t half = canvas.at(20, 10);
    EXPECT_NEAR(static_cast<int>(half >> 16 & 0xFF), 128, 2);
    EXPECT_EQ(half & 0xFFFF, 0u);

    // A mask is drawn at its offsets in the colour (0xAABBGGRR).
    canvas.draw(m.getGlyph(big, 'm', 100, 0xFF00FF00u), 5, 3, 0);
    EXPECT_EQ(canvas.at(6, 4), 0xFF00FF00u);
    EXPECT_EQ(canvas.at(7, 5), 0xFF00FF00u);
    EXPECT_EQ(canvas.at(5, 3), 0xFF000000u);
    EXPECT_EQ(canvas.at(8, 6), 0xFF000000u);
}

// An outline is filled with its origin on the font's height below y.
TEST(GlyphCache, OutlinesAreFilledBelowTheFontHeight)
{
    Canvas canvas;
    QV_TextManager m;
    TextFont* font = m.findOrCreateFont("돋움", 12, 0);
    const GlyphHandle* handle = m.getGlyph(font, u'가', 100, 0xFF0000FFu);
    auto* outline = static_cast<QV_CharOutlineData*>(handle->data);
    canvas.draw(handle, 7, 2, 0);
    const std::vector<std::uint8_t> drawn(canvas.target.pixels(), canvas.target.pixels() + 48 * 32 * 4);
    ASSERT_TRUE(canvas.ri.lock());
    canvas.ri.rasterizer->clear(0, 0, 0, 255);
    ColorRGBA::set(&canvas.ri.context.color, 0, 255, 0, 0, 255);
    canvas.ri.fillGlyphOutline(7, 2, font->metrics.tmHeight, outline->outline.data(), outline->outline.size());
    canvas.ri.unlock();
    const std::vector<std::uint8_t> direct(canvas.target.pixels(), canvas.target.pixels() + 48 * 32 * 4);
    EXPECT_EQ(drawn, direct);
    EXPECT_NE(std::count(drawn.begin(), drawn.end(), 255), std::count(drawn.begin(), drawn.begin() + 48 * 4, 255) * 32)
        << "something was drawn";
}

// The package writer marks each character of the album, then writes only
// what is marked. A picture drawn at a second size is written under the
// font it was read with, so that it reads back under its face.
TEST(GlyphCache, MarkedGlyphsAreWrittenUnderTheirOwnFonts)
{
    RenderInterface ri;
    QV_TextManager m;
    m.setRenderInterface(&ri);
    ASSERT_TRUE(m.readFontBytes(emoticonFile()));
    TextFont* dotum12 = m.findOrCreateFont("돋움", 12, 0);
    TextFont* dotum14 = m.findOrCreateFont("돋움", 14, 0);
    TextFont* smile24 = m.findOrCreateFont("smile emoticon", 24, 0);
    TextFont* gulim = m.findOrCreateFont("굴림", 10, 0);
    for (TextFont* f : { dotum12, dotum14, gulim })
        for (char c : { 'a', 'b' })
            m.getGlyph(f, static_cast<std::uint32_t>(c), 100, 0xFFFFFFFFu);
    m.getGlyph(smile24, kSmile, 100, 0xFFFFFFFFu);

    m.markUsed(dotum12, 'a', 100);
    m.markUsed(smile24, kSmile, 100);
    m.markUsed(gulim, 'b', 100);
    m.markUsed(gulim, 'z', 100); // never drawn: nothing to write
    const FontFileRead used = parseFontFile(m.fontFileBytes(true));
    ASSERT_TRUE(used.ok);
    std::vector<std::string> fonts;
    for (const FontFileFont& f : used.contents.fonts)
        fonts.push_back(f.face + " " + std::to_string(f.size));
    EXPECT_EQ(fonts, (std::vector<std::string> { "smile emoticon 12", "돋움 12", "smile emoticon 24", "굴림 10" }));
    std::vector<std::pair<std::int32_t, std::uint32_t>> glyphs;
    for (const FontFileGlyph& g : used.contents.glyphs)
        glyphs.emplace_back(g.fontIndex, g.code);
    // In key order: faces by their bytes (the CP949 lead bytes of 굴림 and 돋움 are 0xB1 and 0xB5).
    EXPECT_EQ(glyphs, (std::vector<std::pair<std::int32_t, std::uint32_t>> { { 0, kSmile }, { 3, 'b' }, { 1, 'a' } }));

    QV_TextManager reader;
    reader.setRenderInterface(&ri);
    ASSERT_TRUE(reader.readFontBytes(m.fontFileBytes(true)));
    const GlyphHandle* back = reader.getGlyph(reader.findOrCreateFont("smile emoticon", 24, 0), kSmile, 100, 0xFFFFFFFFu);
    EXPECT_NE(dynamic_cast<QV_CharAnimatedImageData*>(back->data), nullptr) << "the picture, not the fallback";

    m.clearUsedMarks();
    const FontFileRead none = parseFontFile(m.fontFileBytes(true));
    ASSERT_TRUE(none.ok);
    EXPECT_TRUE(none.contents.fonts.empty());
    EXPECT_TRUE(none.contents.glyphs.empty());
    EXPECT_EQ(parseFontFile(m.fontFileBytes(false)).contents.glyphs.size(), m.glyphs().entries().size());
}
