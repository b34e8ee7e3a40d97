/*
 * Checks what an open leaves in the document when it succeeds, is refused or is cancelled. The
 * tests describe a package as a PackageSpec, often fullSpec() with one change, turn it into bytes,
 * and open it from a file through openBytes() or from a local HTTP server. They then read the map,
 * the album, the music, the fonts, the item cache and the work folder, while message() tells which
 * box was shown. The bytes stand in the order length, map, album, music, font, master items, scene
 * items, and the tests that cut a package short count on that order.
 */
#include "engine/scene/Package.h"

#include "tests/engine/scene/PackageSession.h"
#include "tests/support/FontFileBuilder.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/PackageBuilder.h"
#include "tests/support/SkinFileBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Shown when the source holds fewer than the four bytes of the map length, as the empty and the
// three-byte file below do.
const char* const kNotContent = "Vuzo 컨텐츠가 아니거나 파일이 없습니다.";
// Shown once the length is there but what follows does not hold up: a map length of 0 or over the
// limit, a part cut short, or album items that do not read.
const char* const kDamaged = "손상된 Vuzo 컨텐츠 입니다.";

// The play times add up to the 5 that EveryKindOfMapOpens expects. The second picture is a colour,
// so it names no file and its item brings no bytes.
const std::string kTwoScenes = albumText(R"(<scene playTime="3"><image path="a.jpg"/></scene>)"
                                         R"(<scene playTime="2"><image path="color://4 4 0 0 0"/></scene>)",
    R"(width="64" height="48")");

std::string fontFileBytes()
{
    KvfFont font;
    font.face = "package face";
    KvfRecipe recipe;
    recipe.fonts = { font };
    const Bytes bytes = makeFontFile(recipe);
    return std::string(bytes.begin(), bytes.end());
}

// A package of everything: skin, local music, a font file, master items and
// two scenes of items.
PackageSpec fullSpec()
{
    // The cases reach into this spec by position, such as masterItems[0] for m1 and
    // scenes[1].items[1] for v.emf, so a new item belongs at the end of its list. The cut offsets
    // in APackageCutShortChangesNothing also rest on the lengths of the master items' texts.
    PackageSpec spec;
    spec.skinUrl = "http://skins/a.skn";
    spec.album = kTwoScenes;
    spec.musicType = "LOCAL";
    spec.musicName = "song.mp3";
    spec.music = "music bytes";
    spec.font = true;
    spec.fontBytes = fontFileBytes();
    // packageItem makes a memory item unless told otherwise: m1 ends up in the item cache, m2.emf
    // in the work folder.
    spec.masterItems = { packageItem("m1", "master memory"), packageItem("m2.emf", "master file", "file") };
    spec.scenes = {
        { { packageItem("a.jpg", "picture a", "file"), packageItem("r1", "remote clip-art"),
            packageItem("fx", "effect", "memory", "EffectPackage") } },
        { { packageItem("color://4 4 0 0 0", "", "file"), packageItem("v.emf", "local clip-art", "file") } },
    };
    return spec;
}

class PackageReadTest : public PackageSessionTest {
public:
    bool openBytes(const std::string& bytes)
    {
        // The package lies in dir and not in the work folder, so a listing of the work folder
        // shows only what an open put there.
        writeBytes(dir.file("album.kvz"), bytes);
        return doc->package.open(dir.file("album.kvz"));
    }
    // The one message shown since the last call, or "(none)" / "(several)";
    // the package's own messages are captioned "Error".
    std::string message(const char* caption = "Error")
    {
        // The record is emptied at each call, so a test has to ask after each open; otherwise the
        // boxes of two opens run together.
        const auto calls = boxes.calls();
        boxes.clear();
        if (calls.empty())
            return "(none)";
        // Two boxes for one open are a failure: the joined text matches no expected message and
        // shows the first two.
        if (calls.size() > 1)
            return "(several: " + calls[0].text + ", " + calls[1].text + ")";
        EXPECT_EQ(calls[0].caption, caption);
        return calls[0].text;
    }
    // This declaration hides the base's albumXml that takes a document, so the call has to name
    // the base class.
    std::string albumXml() const { return PackageSessionTest::albumXml(*doc); }
};

// Each case changes one thing in the full package. Where bytes are left out, the check also looks
// at a later part: a reader that took a byte too many or too few would bring back the wrong text
// there.
TEST_F(PackageReadTest, EveryKindOfMapOpens)
{
    struct Case {
        const char* name;
        std::function<void(PackageSpec&)> change;
        std::function<void(PackageReadTest&)> check;
    };
    // The checks get the test and not the document, because doc is replaced in every round, after
    // this table is built.
    const Case cases[] = {
        { "everything", [](PackageSpec&) {},
            [](PackageReadTest& t) {
                const ResourceMap& map = t.doc->package.resourceMap();
                // The document has no skin object here, so the address only has to arrive in the
                // map, and no message may follow from it.
                EXPECT_EQ(map.skinSource, "http://skins/a.skn");
                // 1 stands for local music, whose source becomes a path in the work folder; the
                // URL and NONE cases expect 0.
                EXPECT_EQ(map.musicKind, 1);
                EXPECT_EQ(map.musicSource, t.work + "song.mp3");
                EXPECT_EQ(t.workFile("song.mp3"), "music bytes");
                EXPECT_EQ(t.doc->music.source, t.work + "song.mp3");
                EXPECT_EQ(t.doc->musicResets, 1);
                EXPECT_EQ(map.fontName, "font.kvf");
                EXPECT_EQ(t.doc->text.fontCount(), 1);
                EXPECT_EQ(memoryItemText(t.doc->cache, "m1"), "master memory");
                EXPECT_EQ(t.workFile("m2.emf"), "master file");
                EXPECT_EQ(t.workFile("a.jpg"), "picture a");
                EXPECT_EQ(memoryItemText(t.doc->cache, "r1"), "remote clip-art");
                EXPECT_EQ(memoryItemText(t.doc->cache, "fx"), "effect");
                EXPECT_EQ(t.workFile("v.emf"), "local clip-art");
                ASSERT_EQ(map.scenes.size(), 2u);
                // The effect is the third item of its scene in the spec but has index 1 here:
                // a.jpg went to picture, and r1 took index 0.
                EXPECT_EQ(map.scenes[0].items[1].subtype, kSubtypeEffectPackage);
                EXPECT_EQ(map.scenes[0].items[0].subtype, 0);
                EXPECT_EQ(map.scenes[1].picture->name, "color://4 4 0 0 0");
            } },
        { "local music that is a repeating playlist, tested once it is written",
            [](PackageSpec& s) { s.music = R"(<ASX><REPEAT><ENTRY><REF HREF="a.wma"/></ENTRY></REPEAT></ASX>)"; },
            [](PackageReadTest& t) {
                // The source is the path of the playlist itself. The repeat flag comes from the
                // content of that file, so it can be found only after the file was written.
                EXPECT_EQ(t.doc->music.source, t.work + "song.mp3");
                EXPECT_TRUE(t.doc->music.musicRepeats);
            } },
        { "no skin", [](PackageSpec& s) { s.skinUrl.reset(); },
            [](PackageReadTest& t) { EXPECT_EQ(t.doc->package.resourceMap().skinSource, ""); } },
        { "URL music: the font follows the album document",
            [](PackageSpec& s) {
                s.musicType = "URL";
                s.musicName = "http://music/a.mp3";
            },
            [](PackageReadTest& t) {
                EXPECT_EQ(t.doc->package.resourceMap().musicKind, 0);
                EXPECT_EQ(t.doc->package.resourceMap().musicSource, "http://music/a.mp3");
                EXPECT_EQ(t.workFile("song.mp3"), "(no file)");
                EXPECT_EQ(t.doc->musicResets, 0);
                // The font and the picture come after the place where local music would stand, so
                // both being right shows that nothing was skipped for it.
                EXPECT_EQ(t.doc->text.fontCount(), 1);
                EXPECT_EQ(t.workFile("a.jpg"), "picture a");
            } },
        { "no music", [](PackageSpec& s) { s.musicType = "NONE"; },
            [](PackageReadTest& t) {
                EXPECT_EQ(t.doc->package.resourceMap().musicKind, 0);
                EXPECT_EQ(t.workFile("song.mp3"), "(no file)");
                EXPECT_EQ(t.doc->music.source, "");
                EXPECT_EQ(memoryItemText(t.doc->cache, "m1"), "master memory");
            } },
        { "no font element", [](PackageSpec& s) { s.font = false; },
            [](PackageReadTest& t) {
                EXPECT_EQ(t.doc->package.resourceMap().fontName, "");
                EXPECT_EQ(t.doc->text.fontCount(), 0);
                EXPECT_EQ(t.workFile("a.jpg"), "picture a");
            } },
        { "a font of size 0", [](PackageSpec& s) { s.fontBytes.clear(); },
            [](PackageReadTest& t) {
                // The map keeps the name although a size of 0 leaves no font to load.
                EXPECT_EQ(t.doc->package.resourceMap().fontName, "font.kvf");
                EXPECT_EQ(t.doc->text.fontCount(), 0);
                EXPECT_EQ(memoryItemText(t.doc->cache, "m1"), "master memory");
            } },
        { "no master element", [](PackageSpec& s) {
             s.master = false;
             s.masterItems.clear();
         },
            [](PackageReadTest& t) {
                EXPECT_TRUE(t.doc->package.resourceMap().masterEntries.empty());
                EXPECT_EQ(t.workFile("a.jpg"), "picture a");
            } },
        { "a scene without items between two", [](PackageSpec& s) { s.scenes.insert(s.scenes.begin() + 1, PackageScene {}); },
            [](PackageReadTest& t) {
                // The map may have more scenes than the album: three here, while the loop below
                // still expects two in the album. The empty scene has no picture at all, so
                // picture must be tested before it is used.
                const auto& scenes = t.doc->package.resourceMap().scenes;
                ASSERT_EQ(scenes.size(), 3u);
                EXPECT_FALSE(scenes[1].picture);
                EXPECT_TRUE(scenes[1].items.empty());
                EXPECT_EQ(scenes[2].picture->name, "color://4 4 0 0 0");
                EXPECT_EQ(t.workFile("v.emf"), "local clip-art");
            } },
        { "items of size 0 take no bytes", [](PackageSpec& s) {
             s.masterItems[0].bytes.clear();
             s.scenes[0].items[1].bytes.clear();
         },
            [](PackageReadTest& t) {
                EXPECT_EQ(memoryItemText(t.doc->cache, "m1"), "(none)");
                EXPECT_EQ(memoryItemText(t.doc->cache, "r1"), "(none)");
                EXPECT_EQ(t.workFile("m2.emf"), "master file");
                EXPECT_EQ(memoryItemText(t.doc->cache, "fx"), "effect");
            } },
        { "an item without a size takes no bytes", [](PackageSpec& s) {
             // A missing size counts as no bytes, like a size of 0. One that is there but is no
             // number is refused, as the damaged maps below show.
             s.masterItems[0].size = "";
             s.masterItems[0].bytes.clear();
         },
            [](PackageReadTest& t) {
                EXPECT_EQ(memoryItemText(t.doc->cache, "m1"), "(none)");
                EXPECT_EQ(t.workFile("m2.emf"), "master file");
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counters and caches start from nothing in every case. The work folder is emptied too,
        // since some cases expect a file to be absent: the song.mp3 of the first case must be gone
        // before the URL case looks for it.
        doc = std::make_unique<PackageTestDocument>(64, 48, work);
        clearWork();
        PackageSpec spec = fullSpec();
        c.change(spec);
        ASSERT_TRUE(openBytes(buildPackage(spec)));
        EXPECT_EQ(message(), "(none)");
        EXPECT_EQ(doc->album.sceneCount(), 2);
        EXPECT_FLOAT_EQ(doc->album.totalPlayTime(), 5);
        c.check(*this);
        // Nothing of the open stays behind but the parts.
        for (const std::string& name : folderEntries(work))
            EXPECT_EQ(name.find("__"), std::string::npos) << name;
    }
}

// Spaces after the root element bring the map to an exact size without changing its meaning, so
// one row stands at the limit and the next a single byte past it.
TEST_F(PackageReadTest, TheMapLengthIsHeldToItsLimit)
{
    PackageSpec spec;
    spec.album = kTwoScenes;
    const std::string map = resourceMapText(spec);
    const std::string parts = packageParts(spec);
    // length must not be below map.size(): the subtraction is unsigned and would wrap to a huge
    // count.
    auto padded = [&](std::size_t length) { return map + std::string(length - map.size(), ' '); };
    struct Case {
        const char* name;
        std::string bytes;
        bool opens;
        std::string message;
    } cases[] = {
        { "the longest map", packageBytes(padded(kMaxResourceMapBytes), parts), true, "(none)" },
        { "one byte longer", packageBytes(padded(kMaxResourceMapBytes + 1), parts), false, kDamaged },
        { "a length of 0", packageBytes("", parts), false, kDamaged },
        { "the largest length", std::string("\xFF\xFF\xFF\xFF", 4) + map, false, kDamaged },
        { "an empty file", "", false, kNotContent },
        { "three bytes", std::string("\x10\0\0", 3), false, kNotContent },
    };
    // The order of the rows matters: the later ones expect the two scenes that the first one left,
    // and a new document has none.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(openBytes(c.bytes), c.opens);
        EXPECT_EQ(message(), c.message);
        // The first opens; those refused after it leave its album.
        EXPECT_EQ(doc->album.sceneCount(), 2);
    }
    // A source that cannot be opened shows nothing.
    EXPECT_FALSE(doc->package.open(dir.file("missing.kvz")));
    EXPECT_FALSE(doc->package.open(dir.path()));
    EXPECT_EQ(message(), "(none)");
}

// A package cut short anywhere is refused whole: the album, the music, the
// font table, the item cache and the work folder stay as the last open left
// them.
TEST_F(PackageReadTest, APackageCutShortChangesNothing)
{
    // The album that has to survive. Its names and texts differ from those of the full package,
    // and it has one scene instead of two, so a trace of the cut package can be told from it.
    PackageSpec before;
    before.album = albumText(R"(<scene playTime="7"><image path="old.jpg"/></scene>)");
    before.musicType = "LOCAL";
    before.musicName = "old.mp3";
    before.music = "old music";
    before.masterItems = { packageItem("old", "old memory") };
    before.scenes = { { { packageItem("old.jpg", "old picture", "file") } } };
    const std::string full = buildPackage(fullSpec());
    // The end of each part as an offset in the file: four bytes of length, then the map, the
    // album, the music and the font file.
    const std::size_t mapEnd = 4 + resourceMapText(fullSpec()).size();
    const std::size_t docEnd = mapEnd + kTwoScenes.size();
    const std::size_t musicEnd = docEnd + fullSpec().music.size();
    // The items follow from here: 13 bytes of "master memory", 11 of "master file", then "picture
    // a". A cut at fontEnd + 13 + 11 + 3 therefore leaves "pic" of the scene picture.
    const std::size_t fontEnd = musicEnd + fullSpec().fontBytes.size();
    struct Case {
        const char* name;
        std::size_t length;
        const char* message;
    } cases[] = {
        { "in the length", 2, kNotContent },
        { "in the map", mapEnd - 10, kDamaged },
        { "in the album document", mapEnd + 10, kDamaged },
        { "in the music", docEnd + 3, kDamaged },
        { "in the font file", musicEnd + 3, kDamaged },
        { "in a master item", fontEnd + 3, kDamaged },
        { "in a scene picture", fontEnd + 13 + 11 + 3, kDamaged },
        { "in the last item", full.size() - 1, kDamaged },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc = std::make_unique<PackageTestDocument>(64, 48, work);
        clearWork();
        ASSERT_TRUE(openBytes(buildPackage(before)));
        const std::string album = albumXml();
        const std::vector<std::string> files = folderEntries(work);
        const int fonts = doc->text.fontCount();
        // Only the end is cut off; the map still declares the full sizes, so in the cuts past the
        // map it promises more than the file holds.
        EXPECT_FALSE(openBytes(full.substr(0, c.length)));
        EXPECT_EQ(message(), c.message);
        EXPECT_EQ(albumXml(), album);
        EXPECT_EQ(doc->album.sceneCount(), 1);
        EXPECT_EQ(folderEntries(work), files);
        EXPECT_EQ(doc->music.source, work + "old.mp3");
        EXPECT_EQ(workFile("old.mp3"), "old music");
        EXPECT_EQ(doc->text.fontCount(), fonts);
        // With a cut in the scene picture or in the last item, m1 lies whole in the file. Its
        // absence shows that parts are not handed over one by one as they are read.
        EXPECT_EQ(memoryItemText(doc->cache, "m1"), "(none)");
        EXPECT_EQ(memoryItemText(doc->cache, "old"), "old memory");
    }
    // A size past what the file holds is refused before anything is made of it.
    PackageSpec huge = fullSpec();
    // The largest 32-bit number, so the map accepts it and the check against the file's length has
    // to refuse it. One more, 4294967296, already fails in the map, with the map's message.
    huge.masterItems[0].size = "4294967295";
    EXPECT_FALSE(openBytes(buildPackage(huge)));
    EXPECT_EQ(message(), kDamaged);
    EXPECT_EQ(doc->album.sceneCount(), 1);
}

// An album whose items do not read is refused after its items went into
// the cache, which is put back as it was: the files and memory items that
// the items replaced come back, and new ones go.
TEST_F(PackageReadTest, AnAlbumWhoseItemsDoNotReadLeavesTheCacheAsItWas)
{
    PackageSpec before;
    before.album = albumText(R"(<scene playTime="7"><image path="old.jpg"/></scene>)");
    before.masterItems = { packageItem("old", "old memory") };
    before.scenes = { { { packageItem("old.jpg", "old picture", "file") } } };
    ASSERT_TRUE(openBytes(buildPackage(before)));
    const std::string album = albumXml();
    // This package is whole and its map is good. The fault is the second clip-art, whose x is
    // "one" and no number, which comes to light only when the items are read, after the cache was
    // filled.
    PackageSpec bad;
    bad.album = albumText(R"(<scene playTime="1"><image path="old.jpg"/><components>)"
                          R"(<rasterClipart type="remote" iid="old" x="1" y="1" width="2" height="2"/>)"
                          R"(<rasterClipart type="local" iid="new.jpg" x="one" y="1" width="2" height="2"/>)"
                          R"(</components></scene>)");
    // old and old.jpg come twice. Undoing only the last replacement would bring back "new memory"
    // and "new picture"; expected are the values from before the open.
    bad.masterItems = { packageItem("old", "new memory"), packageItem("fresh", "fresh memory"), packageItem("old", "again") };
    bad.scenes = { { { packageItem("old.jpg", "new picture", "file"), packageItem("new.jpg", "new file", "file"),
        packageItem("old.jpg", "newer picture", "file") } } };
    EXPECT_FALSE(openBytes(buildPackage(bad)));
    EXPECT_EQ(message(), kDamaged);
    EXPECT_EQ(albumXml(), album);
    EXPECT_EQ(folderEntries(work), (std::vector<std::string> { "old.jpg" }));
    EXPECT_EQ(workFile("old.jpg"), "old picture");
    EXPECT_EQ(memoryItemText(doc->cache, "old"), "old memory");
    EXPECT_EQ(memoryItemText(doc->cache, "fresh"), "(none)");
}

// The skin that the map names is loaded into the document's skin once the
// items are in the work folder: a skin among the items, one over HTTP, the
// built-in skin without one; a source that a package may not name is
// refused with the open step's message and the built-in skin stands in.
TEST_F(PackageReadTest, TheMapsSkinIsLoaded)
{
    // Keeps requests to the local server from going through a proxy that the environment may name.
    ScopedEnv noProxy { "no_proxy", "127.0.0.1" };
    SkinRecipe recipe;
    // The skin has a screen and no frames, which tells it from the built-in one: right is 1 + 3 =
    // 4 and the first frame bitmap is null, against 342 and a bitmap.
    recipe.xml = R"(<skin><screen x="1" y="2" width="3" height="4"/></skin>)";
    const Bytes skinFile = makeSkinFile(recipe);
    const std::string skinBytes(skinFile.begin(), skinFile.end());
    HttpTestServer server;
    HttpReply reply;
    reply.body = skinBytes;
    server.route("/a.skn", reply);
    // The same bytes load in other rows, so the refusal can only come from where this file lies.
    writeBytes(dir.file("outside.skn"), skinBytes);
    const struct {
        const char* name;
        std::string url;
        bool own;
        std::string message;
    } cases[] = {
        { "no skin", "", false, "(none)" },
        { "a skin among the items", "s.skn", true, "(none)" },
        { "a skin over HTTP", server.url("/a.skn"), true, "(none)" },
        { "a skin outside the folders", dir.file("outside.skn"), false, "fail : openSkinData()\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SkinData skin;
        doc->skinData = &skin;
        PackageSpec spec;
        spec.skinUrl = c.url;
        spec.album = kTwoScenes;
        spec.scenes = { { { packageItem("s.skn", skinBytes, "file") } }, {} };
        // The open succeeds in the last row too: a refused skin costs a message, not the album.
        ASSERT_TRUE(openBytes(buildPackage(spec)));
        EXPECT_EQ(message(), c.message);
        EXPECT_EQ(skin.screen.right, c.own ? 4 : 342);
        EXPECT_EQ(skin.frameBitmaps[0] != nullptr, !c.own);
        doc->skinData = nullptr;
    }
}

// Each case spoils one value in a map that otherwise opens. All run on a document that has not
// opened an album yet, so 0 scenes and an empty work folder mean that the map was refused before a
// part was used.
TEST_F(PackageReadTest, DamagedMapsAreRefusedWithTheMapsMessage)
{
    struct Case {
        const char* name;
        std::function<void(PackageSpec&)> change;
        std::string message;
    };
    // The words in parentheses name the element and what is wrong with it, so a case cannot pass
    // because a different check refused the map first.
    auto damaged = [](const char* what) { return std::string("손상된 Vuzo 리소스맵 입니다(") + what + ")"; };
    const Case cases[] = {
        { "no doc", [](PackageSpec& s) { s.doc = false; }, damaged("doc element not found") },
        { "no music", [](PackageSpec& s) { s.musicType.clear(); }, damaged("music element not found") },
        { "no scenes", [](PackageSpec& s) { s.scenesElement = false; }, damaged("scenes element not found") },
        { "a negative doc size", [](PackageSpec& s) { s.docSize = "-1"; }, damaged("bad size in doc element") },
        { "a doc size of text", [](PackageSpec& s) { s.docSize = "twelve"; }, damaged("bad size in doc element") },
        { "a blank doc size", [](PackageSpec& s) { s.docSize = " "; }, damaged("bad size in doc element") },
        { "a doc size past 32 bits", [](PackageSpec& s) { s.docSize = "4294967296"; }, damaged("bad size in doc element") },
        { "a negative music size", [](PackageSpec& s) { s.musicSize = "-5"; }, damaged("bad size in music element") },
        { "a font size of text", [](PackageSpec& s) { s.fontSize = "x"; }, damaged("bad size in font element") },
        { "a negative item size", [](PackageSpec& s) { s.scenes[0].items[1].size = "-1"; }, damaged("bad size in item element") },
        { "music leaving the work folder", [](PackageSpec& s) { s.musicName = "../song.mp3"; }, damaged("bad name in music element") },
        { "music in a sub-folder", [](PackageSpec& s) { s.musicName = "sub/song.mp3"; }, damaged("bad name in music element") },
        { "music without a name", [](PackageSpec& s) { s.musicName.clear(); }, damaged("bad name in music element") },
        { "a font leaving the work folder", [](PackageSpec& s) { s.fontName = "../font.kvf"; }, damaged("bad name in font element") },
        { "an item leaving the work folder", [](PackageSpec& s) { s.masterItems[1].name = "../escaped"; }, damaged("bad name in item element") },
        { "an item named ..", [](PackageSpec& s) { s.masterItems[0].name = ".."; }, damaged("bad name in item element") },
        { "an absolute picture", [](PackageSpec& s) { s.scenes[0].items[0].name = "/tmp/escaped"; }, damaged("bad name in item element") },
        { "a picture with a backslash", [](PackageSpec& s) { s.scenes[0].items[0].name = "..\\escaped"; }, damaged("bad name in item element") },
        { "an item without a name", [](PackageSpec& s) { s.scenes[1].items[1].name.clear(); }, damaged("bad name in item element") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PackageSpec spec = fullSpec();
        c.change(spec);
        EXPECT_FALSE(openBytes(buildPackage(spec)));
        EXPECT_EQ(message(), c.message);
        EXPECT_EQ(doc->album.sceneCount(), 0);
        EXPECT_TRUE(folderEntries(work).empty());
    }
    // work ends with a slash, so the first parent_path only drops that and the second goes up a
    // folder: /t/work/ becomes /t/work, then /t. That is where ../escaped would have landed.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(work).parent_path().parent_path() / "escaped"));
}

TEST_F(PackageReadTest, MapsAndAlbumsThatDoNotParseShowTheirOwnMessage)
{
    PackageSpec spec = fullSpec();
    // The length in front fits this broken text, so the map is read whole and it is the parser
    // that refuses it.
    EXPECT_FALSE(openBytes(packageBytes("<map><doc size=\"1\"/>", packageParts(spec))));
    // The expected words come from the parser itself, so the test does not depend on how it
    // describes an unclosed element.
    XmlDocument probe;
    ASSERT_FALSE(probe.loadXML(u"<map><doc size=\"1\"/>"));
    EXPECT_EQ(message(), utf16ToCp949(probe.parseError().reason));
    EXPECT_FALSE(openBytes(packageBytes("<?xml version=\"1.0\"?>\n<!DOCTYPE map><map/>", "")));
    EXPECT_EQ(message(), "DTD is prohibited.");
    spec.album = "<vimsy><scenes>";
    EXPECT_FALSE(openBytes(buildPackage(spec)));
    // The caption shows that this box is not one of the package's own. As message() accepts a
    // single box, it also shows that the package adds none.
    EXPECT_EQ(message("Vuzo"), "파일을 로드하지 못했습니다. 파일이 손상되었는지 확인하세요.");
    EXPECT_EQ(doc->album.sceneCount(), 0);
    EXPECT_TRUE(folderEntries(work).empty());
}

// The cancel flag belongs to one open: a cancel while the album document
// arrives keeps the album and reads nothing after it; the next open reads
// everything again.
TEST_F(PackageReadTest, ACancelBeforeTheMusicEndsTheReadingAfterTheAlbum)
{
    ScopedEnv noProxy { "no_proxy", "127.0.0.1" };
    HttpTestServer server;
    PackageSpec spec = fullSpec();
    spec.music = std::string(3 * kPackageChunkBytes, 'm');
    const std::string bytes = buildPackage(spec);
    HttpReply reply;
    reply.body = bytes;
    // The server stops 10 bytes into the album, past the length and the map, and waits there for
    // 400 ms. The cancel has to arrive in that time.
    reply.stallAfter = 4 + resourceMapText(spec).size() + 10;
    reply.stallMs = 400;
    server.route("/album.kvz", reply);
    bool opened = false;
    std::thread reader([&] { opened = doc->package.open(server.url("/album.kvz")); });
    // Without this wait the cancel could come before the open has begun and would then be dropped,
    // as the second half of this test shows.
    server.waitForStall();
    doc->package.cancelLoad();
    reader.join();
    EXPECT_TRUE(opened);
    EXPECT_EQ(message(), "(none)");
    EXPECT_EQ(doc->album.sceneCount(), 2);
    // The music state was already reset when the reading ended, but no new source was set.
    EXPECT_EQ(doc->musicResets, 1);
    EXPECT_EQ(doc->music.source, "");
    EXPECT_EQ(doc->text.fontCount(), 0);
    EXPECT_EQ(memoryItemText(doc->cache, "m1"), "(none)");
    EXPECT_TRUE(folderEntries(work).empty());

    // A cancel while no open is running has no effect on the next one.
    doc->package.cancelLoad();
    writeBytes(dir.file("album.kvz"), bytes);
    ASSERT_TRUE(doc->package.open(dir.file("album.kvz")));
    EXPECT_EQ(workFile("song.mp3"), spec.music);
    EXPECT_EQ(doc->text.fontCount(), 1);
    EXPECT_EQ(memoryItemText(doc->cache, "m1"), "master memory");
    EXPECT_EQ(workFile("v.emf"), "local clip-art");
}

TEST_F(PackageReadTest, ThePackageIsReadAloneOverHttpToo)
{
    ScopedEnv noProxy { "no_proxy", "127.0.0.1" };
    HttpTestServer server;
    HttpReply reply;
    reply.body = buildPackage(fullSpec());
    reply.pieceBytes = 1000;
    server.route("/album.kvz", reply);
    // A download that breaks off inside a part.
    HttpReply cut = reply;
    cut.body = reply.body.substr(0, reply.body.size() - 5);
    // The full length is announced but 5 bytes fewer are sent, so the download breaks off instead
    // of looking like a shorter package. Of the 14 bytes of "local clip-art", 9 arrive.
    cut.declaredLength = reply.body.size();
    cut.pieceBytes = 64;
    cut.pieceDelayMs = 5;
    server.route("/cut.kvz", cut);
    ASSERT_TRUE(doc->package.open(server.url("/album.kvz")));
    EXPECT_EQ(workFile("song.mp3"), "music bytes");
    EXPECT_EQ(workFile("v.emf"), "local clip-art");
    EXPECT_FALSE(doc->package.open(server.url("/missing.kvz")));
    EXPECT_EQ(message(), "(none)");
    // The first open left this file. With it gone, a v.emf found after the cut download could only
    // come from that download.
    deleteFile(work + "v.emf");
    EXPECT_FALSE(doc->package.open(server.url("/cut.kvz")));
    EXPECT_EQ(message(), kDamaged);
    EXPECT_EQ(workFile("v.emf"), "(no file)");
    EXPECT_EQ(doc->album.sceneCount(), 2);
}

// A download's parts are held to the setting, since its length is not
// known; a local file's only to what it holds.
TEST_F(PackageReadTest, ADownloadsPartsAreHeldToTheSetting)
{
    ScopedEnv noProxy { "no_proxy", "127.0.0.1" };
    HttpTestServer server;
    PackageSpec spec = fullSpec();
    // One byte over the first setting and equal to the second, so the two downloads show that a
    // part of exactly the limit is allowed.
    spec.scenes[1].items[1].bytes = std::string(300, 'v');
    HttpReply reply;
    reply.body = buildPackage(spec);
    server.route("/album.kvz", reply);
    installation.writeSettings("InstallDir=" + installation.folder() + "/\nPackageMaxPartBytes=299\n");
    EXPECT_FALSE(doc->package.open(server.url("/album.kvz")));
    EXPECT_EQ(message(), kDamaged);
    EXPECT_TRUE(folderEntries(work).empty());
    EXPECT_TRUE(openBytes(reply.body));
    EXPECT_EQ(workFile("v.emf"), std::string(300, 'v'));
    // The document stays the same, so the open has to take up the new limit and not one kept from
    // before.
    installation.writeSettings("InstallDir=" + installation.folder() + "/\nPackageMaxPartBytes=300\n");
    EXPECT_TRUE(doc->package.open(server.url("/album.kvz")));
    EXPECT_EQ(message(), "(none)");
}

} // namespace
