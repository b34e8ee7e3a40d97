/*
 * Saves albums as packages and checks the result from two sides: the tests' own parser reads the
 * written file, and another document opens it and has to show the same album. place() puts a
 * RoundTrip row into a document, first its files and memory items, then the album, then the
 * components on the slide, and the save works from that. Before a new document opens the package,
 * the work folder is emptied, so what is found there came out of the package. Further tests cover
 * uploads, saves that fail and two documents at work in two threads.
 */
#include "engine/scene/Package.h"

#include "engine/graphics/surface/ImageSurface.h"
#include "engine/graphics/text/TextFont.h"
#include "tests/engine/scene/PackageSession.h"
#include "engine/scene/QV_RasterClipArt.h"
#include "engine/scene/QV_TextBalloon.h"
#include "engine/scene/QV_VectorClipArt.h"
#include "tests/support/BmpWriter.h"
#include "tests/support/EmfWriter.h"
#include "tests/support/GifWriter.h"
#include "tests/support/PackageBuilder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string photoBytes(int width, int height, std::uint32_t rgb)
{
    BmpRecipe recipe;
    recipe.width = width;
    recipe.height = height;
    recipe.pixelData = packBmpRows(std::vector<std::vector<std::uint32_t>>(static_cast<std::size_t>(height),
                                       std::vector<std::uint32_t>(static_cast<std::size_t>(width), rgb)),
        24);
    const auto bytes = makeBmp(recipe);
    return std::string(bytes.begin(), bytes.end());
}

// As large as the slide of these tests; the upload test swaps in a smaller picture to make the
// drawing visible. This constant has to stay above kRoundTrips, because such objects of one file
// are set up in the order in which they stand.
const std::string kPhoto = photoBytes(64, 48, 0x336699);

// Zero bytes inside the data are kept, since the length comes from the range and not from a
// terminator.
std::string text(const std::vector<std::uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// The components of the clip-art row, each in the form its item writes.
const std::string kClipArtItems
    = R"(<rasterClipart x="1" y="2" transform="1 0 0 0 0 1 0 0 0 0 1 0 1 2 0 1" width="8" height="6" fixToImage="false" )"
      R"(type="remote" iid="g1"><property alpha="128"/><animater/></rasterClipart>)"
      R"(<vectorClipart x="20" y="2" transform="1 0 0 0 0 1 0 0 0 0 1 0 20 2 0 1" width="12" height="9" fixToImage="true" )"
      R"(type="local" iid="pic.emf"><property alpha="255"/><animater/></vectorClipart>)"
      R"(<textBalloon x="30" y="20" transform="1 0 0 0 0 1 0 0 0 0 1 0 30 20 0 1" width="30" height="20" fixToImage="false">)"
      R"(<rasterClipart x="30" y="20" transform="1 0 0 0 0 1 0 0 0 0 1 0 30 20 0 1" width="30" height="20" )"
      R"(fixToImage="false" type="remote" iid="b1"><property alpha="255"/><animater/></rasterClipart>)"
      R"(<textbox x="30" y="20" transform="1 0 0 0 0 1 0 0 0 0 1 0 30 20 0 1" width="30" height="20" )"
      R"(fixToImage="false"><property alpha="255"/><content><p align="center" leftMargin="0" rightMargin="0" )"
      R"(firstLineIndent="0" lineSpacing="0"><style name="DejaVu Sans" size="12" style="0" horzScale="100" )"
      R"(color="-1">hi</style></p></content><animationBlocks/><shaderBlocks/></textbox></textBalloon>)";

// An album to save: its document, the files it keeps in the work folder and
// its memory items. A new kind of item adds a row.
struct RoundTrip {
    const char* name;
    std::string album;
    // File name to bytes: place() writes each into the work folder, and the open has to bring each
    // back.
    std::map<std::string, std::string> files;
    // Item name to bytes. A name listed here is expected in the package with the type "memory",
    // other names with "file".
    std::map<std::string, std::string> memory;
    // Empty when there is no local music. The file travels as the package's music and not as an
    // item, so carried leaves it out.
    std::string musicName; // of the local music among the files
    // Names whose bytes the package carries, each once.
    std::vector<std::string> carried;
    // Counts the fonts marked as used after the save, not all that the text manager holds.
    int fonts = 0; // that the text boxes use
};

// Other tests pick rows by number (0, 7, 9 and kClipArtRow), so new rows go at the end. A name
// stands once in carried however often the album uses it: in the second row photo.bmp is the
// picture of both slides and a clip-art as well. Items without bytes, such as the style st, are
// left out. "text boxes" needs 2 fonts, one for the plain run and one for the run of size 20.
const RoundTrip kRoundTrips[] = {
    { "a photo slide", albumText(R"(<scene playTime="3" transPlayTime="1" imgEffect="null" transEffect="null">)"
                                 R"(<image path="photo.bmp" bgColor="255"/></scene>)",
                           R"(width="64" height="48")"),
        { { "photo.bmp", kPhoto } }, {}, "", { "photo.bmp" } },
    { "two slides sharing a picture and a local clip-art of the same name",
        albumText(R"(<scene playTime="3"><image path="photo.bmp"/></scene>)"
                  R"(<scene playTime="2"><image path="photo.bmp"/><components>)"
                  R"(<vectorClipart type="local" iid="photo.bmp" x="1" y="2" width="8" height="6"/></components></scene>)"),
        { { "photo.bmp", kPhoto } }, {}, "", { "photo.bmp" } },
    { "a slide on a colour", albumText(R"(<scene playTime="3"><image path="color://64 48 255 0 0"/></scene>)"), {}, {},
        "", {} },
    { "local music", albumText(R"(<scene playTime="3"><image path="photo.bmp"/></scene>)",
                         R"(bkMusicType="local" bkMusic="song.mp3" bkMusicSync="2")"),
        { { "photo.bmp", kPhoto }, { "song.mp3", std::string(70000, 's') } }, {}, "song.mp3",
        { "photo.bmp" } },
    { "music from the web", albumText(R"(<scene playTime="3"><image path="color://2 2 0 0 0"/></scene>)",
                                R"(bkMusicType="url" bkMusic="http://music/a.mp3" bkMusicDesc="d")"),
        {}, {}, "", {} },
    { "a skin", "<?xml version=\"1.0\"?>\n<vimsy><scenes><scene playTime=\"1\"><image path=\"photo.bmp\"/></scene>"
                "</scenes><skin iid=\"sk\" url=\"http://skins/a.skn\" desc=\"d\"/></vimsy>\n",
        { { "photo.bmp", kPhoto } }, {}, "", { "photo.bmp" } },
    { "master items", albumText(R"(<scene playTime="3"><image path="photo.bmp"/></scene>)"
                                R"(<masterScene><components><soundClip start="s1" end="s2"/>)"
                                R"(<vectorClipart type="local" iid="m.emf" x="1" y="2" width="8" height="6"/></components></masterScene>)"),
        { { "photo.bmp", kPhoto }, { "m.emf", "master clip-art" } }, { { "s1", "start" }, { "s2", "end" } }, "",
        { "photo.bmp", "m.emf", "s1", "s2" } },
    { "remote and local clip-art, an effect package",
        albumText(R"(<scene playTime="3" imgEffect="fx" imgEffectIID="fx1"><image path="photo.bmp"/><components>)"
                  R"(<rasterClipart type="remote" iid="r1" x="1" y="2" width="8" height="6"/><vectorClipart type="local" iid="v.emf" x="1" y="2" width="8" height="6"/>)"
                  R"(<rasterClipart type="remote" iid="r1" x="1" y="2" width="8" height="6"/></components></scene>)"
                  R"(<scene playTime="3"><image path="color://1 1 0 0 0"/><components>)"
                  R"(<style iid="st"/></components></scene>)"),
        { { "photo.bmp", kPhoto }, { "v.emf", "vector bytes" } }, { { "r1", "remote bytes" }, { "fx1", "effect" } }, "",
        { "photo.bmp", "r1", "v.emf", "fx1" } },
    { "text boxes", albumText(R"(<scene playTime="3"><image path="color://8 8 0 0 0"/><components><textbox x="1" y="2" width="30" height="20">)"
                              R"(<content><p align="left" leftMargin="0" rightMargin="0" firstLineIndent="0" lineSpacing="0">plain<style name="굴림" size="20" style="0" horzScale="100" )"
                              R"(color="-1">가a</style></p></content></textbox></components></scene>)"),
        {}, {}, "", {}, 2 },
    { "a movie first", albumText(R"(<scene playTime="3"><movie path="c.avi" iid="m1"/></scene>)"
                                 R"(<scene playTime="3"><image path="photo.bmp"/></scene>)"),
        { { "photo.bmp", kPhoto } }, {}, "", { "photo.bmp" } },
    { "clip-art pictures and a balloon",
        albumText(R"(<scene playTime="3"><image path="color://64 48 0 0 0"/><components>)" + kClipArtItems
            + "</components></scene>"),
        { { "pic.emf", text(solidEmf(12, 9, 0x0000FF)) } },
        { { "g1", text(solidFrames(4, 3, { 0xFF0000, 0x00FF00 }, { 10, 10 })) },
            { "b1", text(solidFrames(6, 4, { 0xFFFFFF }, { 0 })) } },
        "", { "g1", "b1", "pic.emf" }, 1 },
};
// The row "clip-art pictures and a balloon", counted from 0.
constexpr std::size_t kClipArtRow = 10;

class PackageRoundTripTest : public PackageSessionTest {
public:
    // Puts the album into doc with its files and memory items.
    void place(const RoundTrip& r, PackageTestDocument& d) const
    {
        // Files and memory items go in before the components are built, so that items which name
        // them can find them.
        for (const auto& [name, bytes] : r.files)
            writeBytes(systemPath(work + name), bytes);
        for (const auto& [name, bytes] : r.memory) {
            // The cache returns a block of the given size that is still to be filled; the copy
            // below does that.
            BYTE* block = d.cache.addMemoryItem(name, bytes.size());
            std::copy(bytes.begin(), bytes.end(), block);
        }
        writeBytes(dir.file("album.xml"), r.album);
        // A failed ASSERT leaves only this function, and the calling test goes on after it.
        ASSERT_TRUE(d.album.load(dir.file("album.xml")));
        // As an open does: the items stand on the slide, so text boxes lay out with its fonts.
        ASSERT_TRUE(d.album.buildComponents(d.slide.get()));
    }
};

// Every row of the table is saved and opened again into another document:
// the album, its files, memory items, music and fonts come back, and the
// package holds each carried name's bytes once, as the builder's own parser
// reads it.
TEST_F(PackageRoundTripTest, AnAlbumSavedAndOpenedAgainIsTheSameAlbum)
{
    for (const RoundTrip& r : kRoundTrips) {
        SCOPED_TRACE(r.name);
        clearWork();
        doc = std::make_unique<PackageTestDocument>(64, 48, work);
        place(r, *doc);
        const std::string before = albumXml(*doc);
        const std::string out = dir.file("out.kvz");
        // The first argument is the full path of the local music or an empty string; false means
        // that this is no upload.
        ASSERT_TRUE(doc->package.save(r.musicName.empty() ? "" : work + r.musicName, out, false));
        // A save must leave the document it saves unchanged.
        EXPECT_EQ(albumXml(*doc), before);
        int usedFonts = 0;
        for (int i = 0; i < doc->text.fontCount(); ++i)
            usedFonts += doc->text.fontAt(i)->used ? 1 : 0;
        EXPECT_EQ(usedFonts, r.fonts);

        const ParsedPackage parsed = parsePackage(packageFileText(out));
        ASSERT_EQ(parsed.error, "");
        EXPECT_EQ(parsed.compression, "false");
        std::map<std::string, int> written;
        // Only items with bytes are counted. A name used again is listed again without bytes, so
        // r1, which stands twice in its scene, still counts once. A name that the row does not
        // know makes at() throw, which fails the test too.
        auto count = [&](const std::vector<ParsedItem>& items) {
            for (const ParsedItem& item : items)
                if (!item.bytes.empty()) {
                    ++written[item.name];
                    const bool memory = r.memory.count(item.name) > 0;
                    EXPECT_EQ(item.type, memory ? "memory" : "file") << item.name;
                    EXPECT_EQ(item.bytes, memory ? r.memory.at(item.name) : r.files.at(item.name)) << item.name;
                }
        };
        count(parsed.master);
        for (const auto& scene : parsed.scenes)
            count(scene);
        std::map<std::string, int> expected;
        for (const std::string& name : r.carried)
            expected[name] = 1;
        EXPECT_EQ(written, expected);
        ASSERT_EQ(parsed.scenes.size(), static_cast<std::size_t>(doc->album.sceneCount()));

        std::map<std::string, std::string> files = r.files;
        // The new document has its own item cache, and the folder is now empty, so nothing but the
        // package can supply the files and memory items compared below.
        clearWork();
        PackageTestDocument again(64, 48, work);
        ASSERT_TRUE(again.package.open(out));
        EXPECT_EQ(albumXml(again), before);
        EXPECT_EQ(again.album.sceneCount(), doc->album.sceneCount());
        EXPECT_EQ(again.album.componentListCount(), static_cast<std::size_t>(doc->album.sceneCount()));
        for (const auto& [name, bytes] : files)
            EXPECT_EQ(workFile(name), bytes) << name;
        for (const auto& [name, bytes] : r.memory)
            EXPECT_EQ(memoryItemText(again.cache, name), bytes) << name;
        EXPECT_EQ(again.music.source, r.musicName.empty() ? "" : work + r.musicName);
        // Every used font comes back from the font file (the items may make others again).
        for (int i = 0; i < doc->text.fontCount(); ++i) {
            // Fonts are matched by face, size and style and not by index, because the new document
            // may hold them in another order.
            const TextFont* used = doc->text.fontAt(i);
            if (!used->used)
                continue;
            bool found = false;
            for (int k = 0; k < again.text.fontCount(); ++k) {
                const TextFont* f = again.text.fontAt(k);
                found = found || (f->face == used->face && f->size == used->size && f->style == used->style);
            }
            EXPECT_TRUE(found) << used->face << " " << used->size;
        }
        EXPECT_EQ(boxes.count(), 0u);
    }
}

// Clip-art items and balloons come back from a package with their
// pictures, and each writes the element it was read from.
TEST_F(PackageRoundTripTest, ClipArtAndBalloonsComeBackWithTheirPictures)
{
    const RoundTrip& r = kRoundTrips[kClipArtRow];
    place(r, *doc);
    const std::string out = dir.file("out.kvz");
    ASSERT_TRUE(doc->package.save("", out, false));
    clearWork();
    PackageTestDocument again(64, 48, work);
    ASSERT_TRUE(again.package.open(out));
    const ComponentList* items = again.album.componentList(0);
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 3u);
    auto* raster = dynamic_cast<QV_RasterClipArt*>((*items)[0].get());
    auto* vector = dynamic_cast<QV_VectorClipArt*>((*items)[1].get());
    auto* balloon = dynamic_cast<QV_TextBalloon*>((*items)[2].get());
    // dynamic_cast gives null for an item of another type, so all three are tested before the
    // first is used.
    ASSERT_TRUE(raster && vector && balloon);
    ASSERT_TRUE(raster->sourcePicture());
    // 4 is the stored picture's own width; the element's width is 8. In the same way the balloon's
    // picture below is 6 wide, while its element says 30.
    EXPECT_EQ(raster->sourcePicture()->getDesc()->width, 4);
    // g1 was made with two frames, which is why it comes back with an animation.
    EXPECT_TRUE(raster->animation());
    EXPECT_EQ(raster->alpha(), 128);
    ASSERT_TRUE(vector->displayPicture());
    EXPECT_EQ(vector->displayPicture()->getDesc()->width, 12);
    auto* picture = dynamic_cast<QV_RasterClipArt*>(balloon->picture());
    ASSERT_TRUE(picture && picture->sourcePicture());
    EXPECT_EQ(picture->sourcePicture()->getDesc()->width, 6);
    ASSERT_TRUE(balloon->textBox());
    std::string written;
    XmlDocument document;
    for (const auto& item : *items)
        written += utf16ToUtf8(item->toXml(document).xml());
    // The comparison is letter by letter, so kClipArtItems has to keep the order of attributes and
    // the form of numbers that toXml writes. If the writer changes, the constant has to change
    // with it.
    EXPECT_EQ(written, kClipArtItems);
    EXPECT_EQ(boxes.count(), 0u);
}

// The map that the writer makes, element by element, as the parser reads it.
TEST_F(PackageRoundTripTest, TheMapNamesEveryPartOfThePackage)
{
    // The row "remote and local clip-art, an effect package": it has items with bytes, a repeated
    // name and names without bytes.
    const RoundTrip& r = kRoundTrips[7];
    place(r, *doc);
    const std::string out = dir.file("out.kvz");
    ASSERT_TRUE(doc->package.save("", out, false));
    const ParsedPackage parsed = parsePackage(packageFileText(out));
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.musicType, "NONE");
    EXPECT_FALSE(parsed.skinUrl);
    EXPECT_FALSE(parsed.movie);
    // The map names the font file even here, where the album has no text box.
    EXPECT_EQ(parsed.fontName, "font.kvf");
    EXPECT_EQ(parsed.masterRecords, 0);
    ASSERT_EQ(parsed.scenes.size(), 2u);
    // The picture, the clip-art twice (the second without bytes), the effect.
    EXPECT_EQ(parsed.sceneRecords, (std::vector<int> { 5, 2 }));
    ASSERT_EQ(parsed.scenes[0].size(), 5u);
    // Name, type and subtype of each item. This is not the album's order, which is r1, v.emf, r1:
    // the map lists both r1 first, then v.emf, and the scene's effect last.
    const std::vector<std::vector<std::string>> expected = {
        { "photo.bmp", "file", "" }, { "r1", "memory", "" }, { "r1", "memory", "" }, { "v.emf", "file", "" },
        { "fx1", "memory", "effectpackage" },
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(parsed.scenes[0][i].name, expected[i][0]);
        EXPECT_EQ(parsed.scenes[0][i].type, expected[i][1]);
        EXPECT_EQ(parsed.scenes[0][i].subtype, expected[i][2]);
    }
    EXPECT_EQ(parsed.scenes[0][2].bytes, "");
    EXPECT_EQ(parsed.scenes[1][0].name, "color://1 1 0 0 0");
    EXPECT_EQ(parsed.scenes[1][0].bytes, "");
    // The style element names st, but the row has no memory item for it, so the map lists it
    // without bytes.
    EXPECT_EQ(parsed.scenes[1][1].name, "st");
    EXPECT_EQ(parsed.scenes[1][1].bytes, "");

    // The row "a movie first". Its first scene has a movie in place of a picture: the map gives
    // the movie's path, and the scene's first item is the movie's iid without bytes.
    const RoundTrip& movie = kRoundTrips[9];
    doc = std::make_unique<PackageTestDocument>(64, 48, work);
    place(movie, *doc);
    ASSERT_TRUE(doc->package.save("", out, false));
    const ParsedPackage withMovie = parsePackage(packageFileText(out));
    ASSERT_EQ(withMovie.error, "");
    EXPECT_EQ(withMovie.movie.value_or("(none)"), "c.avi");
    EXPECT_EQ(withMovie.scenes[0][0].name, "m1");
    EXPECT_EQ(withMovie.scenes[0][0].bytes, "");
}

// An upload carries each picture drawn with its background at the slide's
// size as a JPEG file, and no background settings; the album and the
// picture in the work folder stay as they were.
TEST_F(PackageRoundTripTest, AnUploadCarriesDrawnPicturesWithoutTheirSettings)
{
    // A copy, because the table is constant and other tests use the same row.
    RoundTrip r = kRoundTrips[0];
    // Half the slide's size each way, so a picture of 64 by 48 in the package must have been drawn
    // and cannot be a copy of the file.
    r.files["photo.bmp"] = photoBytes(32, 24, 0x336699);
    place(r, *doc);
    const std::string before = albumXml(*doc);
    const std::string out = dir.file("up.kvz");
    ASSERT_TRUE(doc->package.save("", out, true));
    EXPECT_EQ(albumXml(*doc), before);
    EXPECT_EQ(workFile("photo.bmp"), r.files["photo.bmp"]);
    // The drawn picture is made for the package alone, so the work folder may not keep a second
    // file.
    EXPECT_EQ(folderEntries(work), (std::vector<std::string> { "photo.bmp" }));
    const ParsedPackage parsed = parsePackage(packageFileText(out));
    ASSERT_EQ(parsed.error, "");
    // The row's album sets bgColor to 255. The upload's picture already has the background in it,
    // so the packaged album drops the setting, while the document keeps it.
    EXPECT_EQ(parsed.album.find("bgColor"), std::string::npos);
    ASSERT_EQ(parsed.scenes.size(), 1u);
    const std::string& jpeg = parsed.scenes[0][0].bytes;
    ASSERT_GE(jpeg.size(), 2u);
    // FF D8 are the two bytes with which a JPEG file begins.
    EXPECT_EQ(jpeg.substr(0, 2), "\xFF\xD8");
    // Drawn at the slide's size.
    ImageSurface picture;
    ASSERT_EQ(picture.loadFromMemory(reinterpret_cast<const std::uint8_t*>(jpeg.data()), jpeg.size(), nullptr),
        kImageLoaded);
    EXPECT_EQ(picture.getDesc()->width, 64);
    EXPECT_EQ(picture.getDesc()->height, 48);
}

TEST_F(PackageRoundTripTest, AFailedSaveLeavesTheTargetAsItWas)
{
    // More items than a map may name.
    std::string components;
    for (int i = 0; i < 6000; ++i)
        components += "<vectorClipart type=\"local\" iid=\"clip-art-number-" + std::to_string(i) + ".emf\" x=\"0\" y=\"0\" width=\"4\" height=\"4\"/>";
    RoundTrip r { "many items", albumText("<scene><image path=\"a.jpg\"/><components>" + components + "</components></scene>"),
        {}, {}, "", {} };
    place(r, *doc);
    const std::string out = dir.file("out.kvz");
    // An older file at the target shows whether a failed save empties, replaces or removes it.
    writeBytes(out, std::string("old"));
    EXPECT_FALSE(doc->package.save("", out, false));
    EXPECT_EQ(packageFileText(out), "old");
    // album.xml comes from place(). Any further name would be a temporary file left beside the
    // target.
    EXPECT_EQ(folderEntries(dir.path()), (std::vector<std::string> { "album.xml", "out.kvz" }));
    // A second way to fail: the target's folder does not exist. The work folder has to be empty
    // after both failures.
    EXPECT_FALSE(doc->package.save("", dir.file("missing/out.kvz"), false));
    EXPECT_TRUE(folderEntries(work).empty());
}

// Two controls of one process open and save at once: their temporary files
// never meet, and each package comes back whole.
TEST_F(PackageRoundTripTest, TwoPackagesOpenedAndSavedAtOnceComeBackIntact)
{
    // Both documents work over one work folder, so their picture files need different names, a.bmp
    // and b.bmp. The memory item can be called r in both, because each document has its own cache.
    std::vector<std::unique_ptr<PackageTestDocument>> docs;
    std::vector<RoundTrip> albums;
    for (const char* side : { "a", "b" }) {
        const std::string s(side);
        // side points to a string literal, so the name is still valid when the threads read it
        // after this loop.
        RoundTrip r { side,
            albumText("<scene playTime=\"3\"><image path=\"" + s + ".bmp\"/><components><textbox x=\"0\" y=\"0\" width=\"40\" height=\"20\"><content><p align=\"left\" leftMargin=\"0\" rightMargin=\"0\" firstLineIndent=\"0\" lineSpacing=\"0\">" + s
                + s + "</p></content></textbox><rasterClipart type=\"remote\" iid=\"r\" x=\"1\" y=\"2\" width=\"8\" height=\"6\"/></components></scene>"),
            { { s + ".bmp", photoBytes(8, 8, s == "a" ? 0xFF0000u : 0x00FF00u) } }, { { "r", "remote " + s } }, "", {} };
        docs.push_back(std::make_unique<PackageTestDocument>(64, 48, work));
        place(r, *docs.back());
        // Written before the threads start: a0.kvz and b0.kvz are what the first round opens.
        ASSERT_TRUE(docs.back()->package.save("", dir.file(s + "0.kvz"), false));
        albums.push_back(r);
    }
    // Each thread uses only its own element, and the test reads both after the joins, so no lock
    // is needed.
    bool ok[2] = { true, true };
    auto run = [&](int i) {
        const std::string s = albums[static_cast<std::size_t>(i)].name;
        // Each round opens what the round before saved: a0 becomes a1, a1 becomes a2, up to a7 and
        // a8. The first failure ends the chain, since the next round would have no new file to
        // open.
        for (int round = 1; round <= 8 && ok[i]; ++round) {
            const std::string from = dir.file(s + std::to_string(round - 1) + ".kvz");
            const std::string to = dir.file(s + std::to_string(round) + ".kvz");
            ok[i] = docs[static_cast<std::size_t>(i)]->package.open(from)
                && docs[static_cast<std::size_t>(i)]->package.save("", to, false);
        }
    };
    std::thread a(run, 0);
    std::thread b(run, 1);
    a.join();
    b.join();
    EXPECT_TRUE(ok[0]);
    EXPECT_TRUE(ok[1]);
    // From the first package an open made on: an opened album's text boxes
    // are laid out, and its font file carries their glyphs.
    const std::string expected[] = { packageFileText(dir.file("a1.kvz")), packageFileText(dir.file("b1.kvz")) };
    // A loss or a mix-up with the other side in one round would be passed on to the last, so
    // comparing round 8 with round 1 covers the rounds between.
    EXPECT_EQ(packageFileText(dir.file("a8.kvz")), expected[0]);
    EXPECT_EQ(packageFileText(dir.file("b8.kvz")), expected[1]);
    EXPECT_EQ(memoryItemText(docs[0]->cache, "r"), "remote a");
    EXPECT_EQ(memoryItemText(docs[1]->cache, "r"), "remote b");
    // Only the two pictures may remain; a temporary file of either thread would show up here.
    EXPECT_EQ(folderEntries(work), (std::vector<std::string> { "a.bmp", "b.bmp" }));
    EXPECT_EQ(boxes.count(), 0u);
}

} // namespace
