/*
 * Builds font files in memory from recipes, feeds them to a QV_TextManager and compares the fonts
 * and glyph entries it then holds; the later tests write those entries out again and compare
 * bytes. A good file appends its fonts to the table and stores glyphs by font, code and scale,
 * while a damaged one must change nothing and show one message. Hostile files are mostly the album
 * recipe with a single change, so the reason for a refusal is clear. A file with mask glyphs needs
 * the manager's render interface set before it is read.
 */
#include "engine/graphics/text/FontFile.h"

#include "engine/graphics/render/RenderInterface.h"
#include "engine/graphics/surface/RGBASurface.h"
#include "engine/graphics/text/QV_TextManager.h"
#include "platform/base/RecordingMessageBox.h"
#include "tests/support/FontFileBuilder.h"
#include "tests/support/GifWriter.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A 6 x 4 animation: a red frame, then a blue one, 0.1 seconds each.
Bytes picture() { return solidFrames(6, 4, { 0xFF0000, 0x0000FF }, { 10, 10 }); }

// Outline records of one polygon: a square of two pixels (16.16 points).
Bytes squareOutline()
{
    Bytes b;
    // Appends the low bytes of a value, lowest first: put(44, 4) gives 44, 0, 0, 0.
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    // The record states its own length: 16 bytes of header, 4 bytes that open the line run and
    // three points of 8 bytes, 44 in all.
    put(16 + 4 + 3 * 8, 4);
    put(24, 4);
    put(0, 4);
    put(0, 4);
    put(1, 2);
    put(3, 2);
    // The corners (2, 0), (2, 2) and (0, 2), x before y. The start point (0, 0) is in the header
    // above, so three points are enough for the square.
    for (std::uint32_t v : { 2u << 16, 0u, 2u << 16, 2u << 16, 0u, 2u << 16 })
        put(v, 4);
    return b;
}

KvfFont font(const char* face, std::int32_t size, const char* itemId = "")
{
    KvfFont f;
    f.face = face;
    f.size = size;
    f.itemId = itemId;
    // The height of 99 and ascent of 98 match no font size used in these tests, so a check can
    // tell whether a metric came from the file or was replaced.
    f.metricLongs = { 99, 98, 3, 4, 5, 6, 7, 400, 0, 96, 96 };
    f.metricBytes = { 32, 126, 31, 32, 0, 0, 0, 1, 129 };
    return f;
}

KvfGlyph outlineGlyph(std::int32_t fontIndex, std::uint32_t code)
{
    KvfGlyph g;
    g.fontIndex = fontIndex;
    g.code = code;
    g.payload = squareOutline();
    // Read back as the glyph's advance.
    g.cellIncX = 3;
    return g;
}

KvfGlyph maskGlyph(std::uint32_t width, std::uint32_t height, const Bytes& pixels)
{
    KvfGlyph g;
    g.type = 0;
    g.width = width;
    g.height = height;
    g.offsetX = 1;
    // A negative offset shows that the field keeps its sign through the file.
    g.offsetY = -2;
    // The pixels are one alpha byte each, row after row; the width tells the encoder where a row
    // ends, because runs stop there.
    g.payload = alphaRuns(pixels, static_cast<int>(width));
    return g;
}

KvfGlyph pictureGlyph(std::uint32_t code)
{
    KvfGlyph g;
    g.type = 2;
    g.code = code;
    g.width = 6;
    g.height = 4;
    g.payload = picture();
    return g;
}

// An emoticon face with a picture, a GDI face with an outline and a mask.
KvfRecipe album()
{
    KvfRecipe r;
    // The order matters to the tests that change a recipe by index: font 0 is the emoticon face
    // and font 1 the GDI face; glyph 0 is the picture, 1 the outline and 2 the mask.
    r.fonts = { font("smile emoticon", 12, "emo-7"), font("돋움", 12) };
    KvfGlyph mask = maskGlyph(3, 2, { 0, 128, 255, 255, 255, 0 });
    mask.fontIndex = 1;
    mask.code = 'm';
    r.glyphs = { pictureGlyph(0xE001), outlineGlyph(1, 'a'), mask };
    return r;
}

// What a manager holds, to see that a refused file changed nothing.
struct Snapshot {
    // Counts only, so a font or glyph exchanged for another would not be noticed.
    int fonts;
    std::size_t glyphs;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const QV_TextManager& m) { return { m.fontCount(), m.glyphs().entries().size() }; }

QV_CharData* dataOf(const QV_TextManager& m, TextFont* font, std::uint32_t code, int scale = 100)
{
    // The key needs the exact font, code and horizontal scale. The result is null when there is no
    // such entry; otherwise the manager's table keeps ownership, and the pointer lasts as long as
    // the entry.
    auto it = m.glyphs().entries().find({ font, code, scale });
    return it == m.glyphs().entries().end() ? nullptr : it->second.get();
}

} // namespace

TEST(FontFile, ReadsFontsAndGlyphsOfEveryKind)
{
    RecordingMessageBox boxes;
    RenderInterface ri;
    QV_TextManager m;
    m.setRenderInterface(&ri);
    const Bytes file = makeFontFile(album());
    ASSERT_TRUE(m.readFontBytes(file));
    EXPECT_EQ(boxes.count(), 0u);
    ASSERT_EQ(m.fontCount(), 2);
    TextFont* emoticon = m.fontAt(0);
    EXPECT_EQ(emoticon->face, "smile emoticon");
    EXPECT_EQ(emoticon->itemId, "emo-7");
    EXPECT_FALSE(emoticon->gdi);
    EXPECT_EQ(emoticon->metrics.tmHeight, 12) << "an emoticon's height is its size";
    EXPECT_EQ(emoticon->metrics.tmDescent, 3) << "its other metrics are the file's";
    EXPECT_EQ(emoticon->metrics.tmCharSet, 129);
    TextFont* dotum = m.fontAt(1);
    EXPECT_TRUE(dotum->gdi);
    EXPECT_NE(dotum->metrics.tmHeight, 99) << "a GDI face's metrics are its GDI font's";

    // The cast checks two things at once: it gives null when the glyph is missing and also when it
    // was stored as another kind of data.
    auto* pic = dynamic_cast<QV_CharAnimatedImageData*>(dataOf(m, emoticon, 0xE001));
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->image.frameCount(), 2);
    EXPECT_EQ(pic->image.width(), 6);
    auto* outline = dynamic_cast<QV_CharOutlineData*>(dataOf(m, dotum, 'a'));
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->outline, squareOutline());
    EXPECT_EQ(outline->getAdvance(), 3);
    auto* mask = dynamic_cast<QV_CharSurfaceData*>(dataOf(m, dotum, 'm'));
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->offsetX, 1);
    EXPECT_EQ(mask->offsetY, -2);
    auto* surface = static_cast<RGBASurface*>(mask->surface);
    ASSERT_EQ(surface->getDesc()->width, 3);
    // Rows lie a pitch apart, which may be more than the width of 3. The mask has one byte per
    // pixel, so row 1 holds 255, 255, 0.
    const std::uint8_t* row1 = surface->pixels() + surface->getDesc()->pitch;
    EXPECT_EQ(surface->pixels()[1], 128);
    EXPECT_EQ(row1[1], 255);
    EXPECT_EQ(row1[2], 0);
}

// Glyphs name fonts by their place in their own file; the index is held to
// the file's fonts, never reaching those that were in the table before.
TEST(FontFile, FontIndexesCountInTheirFile)
{
    RenderInterface ri;
    QV_TextManager m;
    m.setRenderInterface(&ri);
    // Three fonts are in the table first, so the file's fonts land at 3 and 4 and an index used
    // without that offset would hit the wrong one.
    for (int size : { 8, 9, 10 })
        m.findOrCreateFont("굴림", size, 0);
    KvfRecipe r;
    r.fonts = { font("돋움", 12), font("바탕", 14) };
    // The file's valid places are 0 and 1. Index 7 is held to 1 and ends at 3 + 1 = 4; index -5 is
    // held to 0 and ends at 3. Adding the offset before limiting would turn -5 into -2 and could
    // reach font 0.
    r.glyphs = { outlineGlyph(0, 'a'), outlineGlyph(1, 'b'), outlineGlyph(7, 'c'), outlineGlyph(-5, 'd') };
    ASSERT_TRUE(m.readFontBytes(makeFontFile(r)));
    ASSERT_EQ(m.fontCount(), 5);
    EXPECT_NE(dataOf(m, m.fontAt(3), 'a'), nullptr) << "index 0 is the fourth font";
    EXPECT_NE(dataOf(m, m.fontAt(4), 'b'), nullptr);
    EXPECT_NE(dataOf(m, m.fontAt(4), 'c'), nullptr) << "past the file's fonts: its last";
    EXPECT_NE(dataOf(m, m.fontAt(3), 'd'), nullptr) << "below them: its first";
    EXPECT_EQ(dataOf(m, m.fontAt(0), 'd'), nullptr);
}

TEST(FontFile, VersionsRecordsWithoutPayloadsAndRepeatedKeys)
{
    RecordingMessageBox boxes;
    RenderInterface ri;
    QV_TextManager m;
    m.setRenderInterface(&ri);
    KvfRecipe old;
    old.version = 100;
    old.fonts = { font("a emoticon", 20, "ignored") };
    KvfGlyph empty = outlineGlyph(0, 'e');
    empty.width = 0; // no payload: adds nothing
    KvfGlyph unknown = outlineGlyph(0, 'u');
    // A type the reader does not know is passed over without refusing the file, so its payload
    // still has to be skipped correctly for the records after it.
    unknown.type = 9;
    KvfGlyph twice = outlineGlyph(0, 'a');
    // Different bytes under the same key, so the check below can tell which of the two records was
    // kept.
    twice.payload = { 1, 2, 3 };
    old.glyphs = { empty, unknown, outlineGlyph(0, 'a'), twice };
    ASSERT_TRUE(m.readFontBytes(makeFontFile(old)));
    ASSERT_EQ(m.fontCount(), 1);
    EXPECT_EQ(m.fontAt(0)->itemId, "") << "records of version 100 have no item id";
    EXPECT_EQ(m.glyphs().entries().size(), 1u);
    auto* kept = dynamic_cast<QV_CharOutlineData*>(dataOf(m, m.fontAt(0), 'a'));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->outline, squareOutline()) << "the first data of a key stays";

    // The same glyph under an equal font of a second file is the same key.
    ASSERT_TRUE(m.readFontBytes(makeFontFile(old)));
    // Fonts are appended even when an equal one exists, so the count goes from 1 to 2 while the
    // glyph table stays at one entry.
    EXPECT_EQ(m.fontCount(), 2);
    EXPECT_EQ(m.glyphs().entries().size(), 1u);
    EXPECT_EQ(boxes.count(), 0u);
}

TEST(FontFile, FilesThatCannotBeOpenedAddNothing)
{
    RecordingMessageBox boxes;
    TempDir dir;
    RenderInterface ri;
    QV_TextManager m;
    EXPECT_FALSE(m.readFontFile(dir.file("missing.kvf").c_str()));
    EXPECT_FALSE(m.readFontFile(dir.path().c_str())) << "a folder";
    EXPECT_FALSE(m.readFontFile(nullptr));
    EXPECT_EQ(m.fontCount(), 0);
    // Failing to open is reported by the return value alone; the message box is kept for files
    // that were opened and refused.
    EXPECT_EQ(boxes.count(), 0u);
    writeBytes(dir.file("font.kvf"), makeFontFile(album()));
    m.setRenderInterface(&ri);
    EXPECT_TRUE(m.readFontFile(dir.file("font.kvf").c_str()));
    EXPECT_EQ(m.glyphs().entries().size(), 3u);

    // A file past the size cap is refused before it is read.
    writeBytes(dir.file("large.kvf"), makeFontFile(album()));
    // Growing the file keeps the album at its front and fills the rest with zeros, so the size
    // alone is what gets it refused.
    std::filesystem::resize_file(dir.file("large.kvf"), kMaxFontFileBytes + 1);
    EXPECT_FALSE(m.readFontFile(dir.file("large.kvf").c_str()));
    EXPECT_EQ(m.fontCount(), 2);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "손상된 Vuzo 글꼴 파일 입니다(larger than 64 MiB)");
}

// Every refusal leaves the table as it was and says why in one message.
TEST(FontFile, HostileFilesAreRefusedWhole)
{
    // Starts from a fresh album each time, so one case's change cannot leak into the next.
    auto with = [](auto change) {
        KvfRecipe r = album();
        change(r);
        return makeFontFile(r);
    };
    const Bytes huge = [] {
        KvfRecipe r;
        r.fonts = { font("돋움", 12) };
        // Five pictures of 4096 x 4096 runs of 0: 80 Mi pixels, 2 MiB of file.
        KvfGlyph g = maskGlyph(4096, 4096, Bytes(4096u * 4096u, 0));
        // Separate codes give each picture a key of its own. The limit under test is on the sum:
        // 4096 * 4096 is 16 Mi pixels, and five of them make 80 Mi.
        for (std::uint32_t code = 0; code < 5; ++code) {
            g.code = code;
            r.glyphs.push_back(g);
        }
        return makeFontFile(r);
    }();
    // Several cases sit one step past a limit: 32768 and -32769 lie just outside a signed 16-bit
    // number, and a glyph count of 4 is one more than the three records present. Fields such as
    // itemIdLength and payloadLength state a length that differs from the data written. Cutting
    // the picture to 13 + 6 bytes ends it before its first frame.
    struct Case {
        const char* name;
        Bytes file;
    } const cases[] = {
        { "empty", {} },
        { "a face of 32 bytes without its end", with([](KvfRecipe& r) { r.fonts[1].rawFace = Bytes(32, 'x'); }) },
        { "an item id of 257 bytes", with([](KvfRecipe& r) {
              // One letter more than the 255 the writer keeps of an item id.
              r.fonts[0].itemId = std::string(256, 'i');
              r.fonts[0].itemIdLength = 257;
          }) },
        { "an item id longer than the file", with([](KvfRecipe& r) { r.fonts[0].itemIdLength = 250; }) },
        { "a point size past 16 bits", with([](KvfRecipe& r) { r.fonts[1].size = 32768; }) },
        { "a negative point size past 16 bits", with([](KvfRecipe& r) { r.fonts[1].size = -32769; }) },
        { "more fonts than the cap", with([](KvfRecipe& r) { r.fontCount = kMaxFontFileFonts + 1; }) },
        { "more fonts than the file holds", with([](KvfRecipe& r) { r.fontCount = 40; }) },
        { "more glyphs than the cap", with([](KvfRecipe& r) { r.glyphCount = kMaxFontFileGlyphs + 1; }) },
        { "more glyphs than the file holds", with([](KvfRecipe& r) { r.glyphCount = 4; }) },
        { "glyphs without fonts", with([](KvfRecipe& r) { r.fonts.clear(); }) },
        { "a picture wider than the cap", with([](KvfRecipe& r) { r.glyphs[2].width = kMaxGlyphSide + 1; }) },
        { "a picture taller than the cap", with([](KvfRecipe& r) { r.glyphs[0].height = kMaxGlyphSide + 1; }) },
        { "a payload larger than the cap", with([](KvfRecipe& r) { r.glyphs[1].payloadLength = kMaxGlyphPayloadBytes + 1; }) },
        { "a payload longer than the file", with([](KvfRecipe& r) { r.glyphs[2].payloadLength = 100; }) },
        { "alpha runs that end before the rows", with([](KvfRecipe& r) { r.glyphs[2].payload.pop_back(); }) },
        { "alpha runs for fewer rows", with([](KvfRecipe& r) { r.glyphs[2].height = 3; }) },
        { "a picture whose image is taller than the cap", with([](KvfRecipe& r) {
              // The glyph record still says 6 x 4, so only a check of the image's own size can
              // refuse this one.
              r.glyphs[0].payload = solidFrames(6, static_cast<int>(kMaxGlyphSide) + 1, { 0xFF0000 }, { 10 });
          }) },
        { "a picture that is no image", with([](KvfRecipe& r) { r.glyphs[0].payload = { 1, 2, 3, 4 }; }) },
        { "a picture without a frame", with([](KvfRecipe& r) { r.glyphs[0].payload.resize(13 + 6); }) },
        { "pictures past the file's pixels", huge },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessageBox boxes;
        RenderInterface ri;
        QV_TextManager m;
        m.setRenderInterface(&ri);
        // With a font already in the table, a refusal that emptied it would show as a change, just
        // like one that added to it.
        m.findOrCreateFont("굴림", 9, 0);
        const Snapshot before = snapshot(m);
        EXPECT_FALSE(m.readFontBytes(c.file));
        EXPECT_EQ(snapshot(m), before);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.calls()[0].caption, "Error");
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // prefix and leaves the reason in brackets open.
        EXPECT_EQ(boxes.calls()[0].text.rfind("손상된 Vuzo 글꼴 파일 입니다(", 0), 0u) << boxes.calls()[0].text;
    }
}

// A file cut anywhere is refused; so is each byte of it past the end.
TEST(FontFile, TruncationAnywhereIsRefused)
{
    const Bytes file = makeFontFile(album());
    RecordingMessageBox boxes;
    RenderInterface ri;
    QV_TextManager m;
    m.setRenderInterface(&ri);
    for (std::size_t n = 0; n < file.size(); ++n) {
        const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
        // The same manager takes each cut in turn, so a font left behind by one would be reported
        // for the following cuts too. Failures are added by hand to name the length that caused
        // them.
        if (m.readFontBytes(cut) || m.fontCount() != 0)
            ADD_FAILURE() << "cut at " << n << " of " << file.size();
    }
    // One message per cut, the empty file included; the full read that follows shows that the
    // refusals left the manager usable.
    EXPECT_EQ(boxes.count(), file.size());
    EXPECT_TRUE(m.readFontBytes(file));
}

// Pictures are made by the text manager's render interface: without one the
// read fails with its message, and a file without pictures still reads.
TEST(FontFile, SurfacesNeedARenderInterface)
{
    RecordingMessageBox boxes;
    QV_TextManager m;
    EXPECT_FALSE(m.readFontBytes(makeFontFile(album())));
    EXPECT_EQ(m.fontCount(), 0);
    ASSERT_EQ(boxes.count(), 1u);
    // The wording differs from that for damaged files, since here the file is fine and the manager
    // is not ready for it.
    EXPECT_EQ(boxes.calls()[0].text, "Vuzo 글꼴 파일을 읽을 수 없습니다(no render interface for the glyph pictures)");
    KvfRecipe noMasks = album();
    // The mask is the album's last glyph and the only one that needs a surface from the render
    // interface; the animated picture and the outline remain.
    noMasks.glyphs.pop_back();
    EXPECT_TRUE(m.readFontBytes(makeFontFile(noMasks)));
    EXPECT_EQ(m.glyphs().entries().size(), 2u);
}

namespace {

// The records of an emoticon face only, whose metrics do not depend on the
// machine, in the order of their keys (face, then code, then scale).
KvfRecipe emoticons()
{
    KvfRecipe r;
    r.fonts = { font("a emoticon", 12, "emo-1"), font("b emoticon", 16, "") };
    KvfGlyph outline = outlineGlyph(0, 'o');
    KvfGlyph space = outlineGlyph(0, ' ');
    space.payload.clear();
    // A row of 300 is longer than one run can count, so the encoder has to split it.
    KvfGlyph mask = maskGlyph(300, 2, Bytes(600, 0));
    mask.code = 'z';
    KvfGlyph scaled = mask;
    // The same font and code at another scale is a separate key, sorted after the one at 100.
    scaled.horzScale = 150;
    KvfGlyph picture = pictureGlyph(0x8001);
    picture.fontIndex = 1;
    KvfGlyph negative = pictureGlyph(0x80000001u); // below every other code, as a signed number
    negative.fontIndex = 1;
    // Listed in key order because the writer's output is compared with this recipe: the first face
    // has codes 32, 111 and 122, the last at scale 100 and then 150, and the second face follows
    // with its negative code first.
    r.glyphs = { space, outline, mask, scaled, negative, picture };
    return r;
}

} // namespace

// What the writer makes of what it read is the file as the format lays it
// out, byte for byte; only an emoticon's height and ascent become its size.
TEST(FontFile, WriterLaysOutTheFormat)
{
    RenderInterface ri;
    QV_TextManager m;
    m.setRenderInterface(&ri);
    const KvfRecipe read = emoticons();
    ASSERT_TRUE(m.readFontBytes(makeFontFile(read)));
    KvfRecipe expected = read;
    // Height and ascent come first among the long metrics; 99 and 98 become 12 for the first face
    // and 16 for the second.
    for (KvfFont& f : expected.fonts)
        f.metricLongs[0] = f.metricLongs[1] = f.size;
    EXPECT_EQ(m.fontFileBytes(false), makeFontFile(expected));
    // Pairs of value and count, where a count stops at 255: 300 = 255 + 45. Both rows are coded
    // alone; runs across the row end would have made 600 = 255 + 255 + 90.
    EXPECT_EQ(expected.glyphs[2].payload, (Bytes { 0, 255, 0, 45, 0, 255, 0, 45 })) << "300 zero bytes a row";
}

TEST(FontFile, WrittenFilesReadBackByteForByte)
{
    RecordingMessageBox boxes;
    TempDir dir;
    RenderInterface ri;
    QV_TextManager first;
    first.setRenderInterface(&ri);
    TextFont* dotum = first.findOrCreateFont("돋움", 12, 1);
    // A Latin letter, a space and the first and last Hangul syllables of Unicode, so that codes
    // from both ends of the range pass through the file.
    for (char16_t c : { u'a', u'가', u' ', u'힣' })
        first.getGlyph(dotum, c, 100, 0xFFFFFFFFu);
    first.getGlyph(first.findOrCreateFont("굴림", 20, 2), u'각', 80, 0xFF0000FFu);
    // Adds glyphs that came from a file to those made from GDI fonts, so the written file mixes
    // both sources.
    ASSERT_TRUE(first.readFontBytes(makeFontFile(album())));
    const Bytes written = first.fontFileBytes(false);
    ASSERT_TRUE(first.writeFontFile(dir.file("font.kvf").c_str(), false));

    QV_TextManager second;
    second.setRenderInterface(&ri);
    ASSERT_TRUE(second.readFontFile(dir.file("font.kvf").c_str()));
    // The second manager knows only what the file told it, so equal bytes mean that reading and
    // writing lost and reordered nothing.
    EXPECT_EQ(second.fontFileBytes(false), written);
    EXPECT_EQ(second.glyphs().entries().size(), first.glyphs().entries().size());
    EXPECT_EQ(boxes.count(), 0u);

    // The space is an outline of 0 bytes, written W = H = 1, type 1, length 0.
    const FontFileRead parsed = parseFontFile(written);
    ASSERT_TRUE(parsed.ok);
    // Without this flag the checks in the loop would pass unnoticed if no space glyph had been
    // written.
    bool space = false;
    for (const FontFileGlyph& g : parsed.contents.glyphs)
        if (g.code == ' ') {
            space = true;
            EXPECT_EQ(g.body.width, 1u);
            EXPECT_EQ(g.body.height, 1u);
            EXPECT_TRUE(g.hasPayload);
            EXPECT_EQ(g.type, kGlyphPayloadOutline);
            EXPECT_TRUE(g.payload.empty());
        }
    EXPECT_TRUE(space);
}

TEST(FontFile, WriterCutsLongNamesAtWholeCharacters)
{
    QV_TextManager m;
    TEXTMETRICA none {};
    // 15 double-byte characters and a letter: 31 bytes fit; one more
    // character would split at byte 31.
    const std::string face = std::string(15 * 2, '\xB0') + "x" + "\xB0\xA1" + " emoticon";
    // The face is 42 bytes long and is cut to 15 * 2 + 1 = 31; the item id of 300 is cut to 255.
    m.addFontFromFile(face, 12, 0, none, std::string(300, 'i'));
    const FontFileRead parsed = parseFontFile(m.fontFileBytes(false));
    ASSERT_TRUE(parsed.ok);
    EXPECT_EQ(parsed.contents.fonts[0].face, face.substr(0, 31));
    EXPECT_EQ(parsed.contents.fonts[0].itemId, std::string(255, 'i'));
    // These 33 bytes are a letter and sixteen pairs, and 1 + 15 * 2 = 31 falls between two pairs.
    // Most pairs repeat one byte, so its value does not tell a first half from a second; only
    // counting from the start of the name does.
    std::string odd = "a" + std::string(30, '\xB0') + "\xB0\xA1";
    m.addFontFromFile(odd, 12, 0, none, "");
    const FontFileRead again = parseFontFile(m.fontFileBytes(false));
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(again.contents.fonts[1].face, odd.substr(0, 31)) << "a, then 15 whole characters";
    EXPECT_EQ(again.contents.fonts[1].itemId, "");
    // A name that fits stays as it is, whole characters or not, so that
    // what is read is written back (and keeps its place among the keys).
    const std::string lone = "x emoticon\xB0";
    // Both names end in half a character but are far below their limits, so nothing may be
    // trimmed.
    m.addFontFromFile(lone, 12, 0, none, "\xB0");
    const FontFileRead third = parseFontFile(m.fontFileBytes(false));
    ASSERT_TRUE(third.ok);
    EXPECT_EQ(third.contents.fonts[2].face, lone);
    EXPECT_EQ(third.contents.fonts[2].itemId, "\xB0");
}
