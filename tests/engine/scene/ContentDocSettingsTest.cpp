/*
 * Checks what ContentDoc stores for the album as a whole, namely canvas size, background music,
 * skin, font and master scene, and how it lists the resources of a scene. Outputs start at marker
 * values such as -7 or "?", so an output left alone can be told from one that was written. Stored
 * settings are also read as raw attributes or XML, because a getter can report something other
 * than what is stored. Staging music also involves the disk, and it treats a path given to
 * setBkMusic() differently from one that came with a loaded album.
 */
#include "engine/scene/ContentDoc.h"

#include "tests/engine/scene/ContentDocFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A missing attribute reads "<absent>" and an empty one "", so the music tests can tell a removed
// attribute from one written empty.
std::string attr(const XmlNode& node, const char16_t* name)
{
    auto value = node.getAttribute(name);
    return value ? utf16ToCp949(*value) : "<absent>";
}

std::string musicAttrs(const ContentDoc& doc)
{
    XmlNode s = doc.scenesElement();
    return attr(s, u"bkMusicType") + "|" + attr(s, u"bkMusic") + "|" + attr(s, u"bkMusicDesc");
}

} // namespace

// A false result does not mean untouched outputs: with only a width stored, w already holds 800
// when the missing height is found. With only a height, neither output is written. A width that is
// no number raises before either is set.
TEST(ContentDocSettings, CanvasSize)
{
    struct Case {
        const char* name;
        std::optional<const char16_t*> width, height;
        bool ok;
        int w, h; // what the outputs hold afterwards (they start at -7)
        HRESULT error;
    } cases[] = {
        { "both", u"640", u"480", true, 640, 480, S_OK },
        { "none", std::nullopt, std::nullopt, false, -7, -7, S_OK },
        { "width only", u"800", std::nullopt, false, 800, -7, S_OK },
        { "height only", std::nullopt, u"600", false, -7, -7, S_OK },
        { "not a number", u"wide", u"480", false, -7, -7, DISP_E_TYPEMISMATCH },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentDoc doc;
        if (c.width)
            doc.scenesElement().setAttribute(u"width", *c.width);
        if (c.height)
            doc.scenesElement().setAttribute(u"height", *c.height);
        int w = -7, h = -7;
        // Stays false when getSize() raises, because the assignment is then never reached.
        bool ok = false;
        EXPECT_EQ(raised([&] { ok = doc.getSize(w, h); }), c.error);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
    }
}

// The description is written only for kind 2. The later calls with kinds 1 and 5 ignore theirs and
// leave the old one standing, so "night" remains beside two other files until kind 0 removes all
// three attributes.
TEST(ContentDocSettings, BackgroundMusicIsWrittenByKind)
{
    ContentDoc doc;
    doc.setBkMusic(2, "http://music/x.mp3", "night");
    EXPECT_EQ(musicAttrs(doc), "url|http://music/x.mp3|night");
    EXPECT_EQ(doc.getBkMusicType(), 2);
    doc.setBkMusic(1, "/home/me/y.mp3", "ignored");
    EXPECT_EQ(musicAttrs(doc), "local|/home/me/y.mp3|night");
    EXPECT_EQ(doc.getBkMusicType(), 1);
    // For a kind other than 0, 1 and 2 the path is still replaced, and the type reads "local"
    // afterwards.
    doc.setBkMusic(5, "z.mp3", "ignored");
    EXPECT_EQ(musicAttrs(doc), "local|z.mp3|night");
    doc.setBkMusic(0, "", "");
    EXPECT_EQ(musicAttrs(doc), "<absent>|<absent>|<absent>");
    EXPECT_EQ(doc.getBkMusicType(), 0);
    // Removing music that is already gone must neither raise nor leave empty attributes behind.
    doc.setBkMusic(0, "", "");
    EXPECT_EQ(musicAttrs(doc), "<absent>|<absent>|<absent>");
}

// Type and music must both be present. If either is missing, getBkMusic() returns false, sets the
// kind to 0 and leaves both strings alone.
TEST(ContentDocSettings, BackgroundMusicIsReadBack)
{
    struct Case {
        const char* name;
        std::optional<const char16_t*> type, music, desc;
        bool ok;
        // The type is matched by exact case. "LOCAL" still counts as music, so the call returns
        // true and fills the source, but the kind keeps its 9 while getBkMusicType() says 0.
        int kind; // starts at 9
        int typeKind;
        const char* source; // starts as "?"
        // A missing description leaves the "?" in place, while an empty one overwrites it with "".
        const char* description; // starts as "?"
    } cases[] = {
        { "local", u"local", u"a.mp3", std::nullopt, true, 1, 1, "a.mp3", "?" },
        { "url", u"url", u"http://m/b.mp3", u"desc", true, 2, 2, "http://m/b.mp3", "desc" },
        { "type in other case", u"LOCAL", u"c.mp3", u"", true, 9, 0, "c.mp3", "" },
        { "no music", std::nullopt, std::nullopt, std::nullopt, false, 0, 0, "?", "?" },
        { "type without music", u"local", std::nullopt, u"d", false, 0, 0, "?", "?" },
        { "music without type", std::nullopt, u"e.mp3", std::nullopt, false, 0, 0, "?", "?" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentDoc doc;
        XmlNode s = doc.scenesElement();
        if (c.type)
            s.setAttribute(u"bkMusicType", *c.type);
        if (c.music)
            s.setAttribute(u"bkMusic", *c.music);
        if (c.desc)
            s.setAttribute(u"bkMusicDesc", *c.desc);
        int kind = 9;
        std::string source = "?", description = "?";
        EXPECT_EQ(doc.getBkMusic(&kind, &source, &description), c.ok);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(source, c.source);
        EXPECT_EQ(description, c.description);
        EXPECT_EQ(doc.getBkMusicType(), c.typeKind);
        // Each output may be null, and the result does not depend on which ones were asked for.
        EXPECT_EQ(doc.getBkMusic(nullptr, nullptr, nullptr), c.ok);
    }
}

TEST(ContentDocSettings, MusicSyncMode)
{
    ContentDoc doc;
    EXPECT_EQ(doc.getBkMusicSync(), 1);
    struct Case {
        // Modes 1 to 3 are stored as given; 0, 4 and -2 are stored as 1, which is also what an
        // album without the attribute reports.
        int stored;
        const char* text;
    } writes[] = { { 0, "1" }, { 1, "1" }, { 2, "2" }, { 3, "3" }, { 4, "1" }, { -2, "1" } };
    for (const Case& c : writes) {
        SCOPED_TRACE(c.stored);
        doc.setBkMusicSync(c.stored);
        EXPECT_EQ(attr(doc.scenesElement(), u"bkMusicSync"), c.text);
    }
    // Read back without a range check, but as a 16-bit number.
    doc.scenesElement().setAttribute(u"bkMusicSync", u"7");
    EXPECT_EQ(doc.getBkMusicSync(), 7);
    // 70000 is above 32767, the largest signed 16-bit number, so the read raises instead of
    // wrapping round.
    doc.scenesElement().setAttribute(u"bkMusicSync", u"70000");
    EXPECT_EQ(raised([&] { doc.getBkMusicSync(); }), DISP_E_OVERFLOW);
    doc.scenesElement().setAttribute(u"bkMusicSync", u"fast");
    EXPECT_EQ(raised([&] { doc.getBkMusicSync(); }), DISP_E_TYPEMISMATCH);
}

// Staging fills a pair: the path to read the music from and the bare file name. For a path given
// to setBkMusic() it copies the file into the work folder and shortens bkMusic to that name, while
// the first half still points at the original.
TEST(ContentDocSettings, StagingPickedLocalMusicCopiesItOnce)
{
    TempDir source, work;
    writeBytes(source.file("song one.mp3"), std::string("ID3 music"));
    // The folder is handed over with its trailing slash, as in the other staging tests.
    std::string workDir = work.path() + "/";
    ContentDoc doc;
    doc.setBkMusic(1, source.file("song one.mp3"), "");

    std::pair<std::string, std::string> staged;
    ASSERT_TRUE(doc.stageBkMusicFile(workDir, staged));
    EXPECT_EQ(staged, std::make_pair(source.file("song one.mp3"), std::string("song one.mp3")));
    EXPECT_EQ(fileText(work.file("song one.mp3")), "ID3 music");
    EXPECT_EQ(attr(doc.scenesElement(), u"bkMusic"), "song one.mp3");

    // Staged again: the bare name is already the stored file; nothing is copied.
    deleteFile(work.file("song one.mp3"));
    ASSERT_TRUE(doc.stageBkMusicFile(workDir, staged));
    // The first half now points into the work folder although the file there was just deleted, so
    // staging does not check that it exists. The deletion also makes a second copy visible.
    EXPECT_EQ(staged, std::make_pair(work.file("song one.mp3"), std::string("song one.mp3")));
    EXPECT_FALSE(fileExists(work.file("song one.mp3")));
}

// The return value does not reveal a failed copy: it is true and the pair is filled as usual. The
// difference is in bkMusic, which keeps the full path. Shortened to "tune.mp3", it would no longer
// lead to the source, and a later staging could not try again.
TEST(ContentDocSettings, StagingKeepsThePickedPathWhenTheCopyFails)
{
    struct Case {
        const char* name;
        bool sourceExists;
        const char* workSub; // the work folder inside the temporary folder
    } cases[] = {
        { "source missing", false, "" },
        { "work folder missing", true, "absent/" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir source, work;
        std::string picked = source.file("tune.mp3");
        if (c.sourceExists)
            writeBytes(picked, std::string("ID3 music"));
        std::string workDir = work.path() + "/" + c.workSub;
        ContentDoc doc;
        doc.setBkMusic(1, picked, "");

        std::pair<std::string, std::string> staged;
        ASSERT_TRUE(doc.stageBkMusicFile(workDir, staged));
        EXPECT_EQ(staged, std::make_pair(picked, std::string("tune.mp3")));
        EXPECT_EQ(attr(doc.scenesElement(), u"bkMusic"), picked);
        // Neither failure may leave a partial file in the work folder.
        EXPECT_TRUE(listPlainFiles(work.path()).empty());

        // Once the copy can be made, staging again makes it and stores the bare name.
        if (!c.sourceExists)
            writeBytes(picked, std::string("ID3 music"));
        ASSERT_TRUE(doc.stageBkMusicFile(work.path() + "/", staged));
        EXPECT_EQ(staged, std::make_pair(picked, std::string("tune.mp3")));
        EXPECT_EQ(fileText(work.file("tune.mp3")), "ID3 music");
        EXPECT_EQ(attr(doc.scenesElement(), u"bkMusic"), "tune.mp3");
    }
}

// A local path that came with a loaded album is never copied. Only the part behind the last slash
// or backslash counts, and it is taken to lie in the work folder: "/old/machine/tune.mp3" becomes
// "WORK/tune.mp3", and the attribute shrinks to "tune.mp3". The last part of "/a/.." is ".." and
// that of "/a/" is empty; both are refused and stay stored as they were.
TEST(ContentDocSettings, StagingAfterLoadTakesTheBareName)
{
    struct Case {
        const char* name;
        const char* attrs;
        // True does not promise a usable pair: an unknown type such as "disk" succeeds with both
        // halves empty.
        bool ok;
        const char* first; // "WORK/" stands for the work folder
        const char* second;
        const char* stored; // "bkMusic" afterwards
    } cases[] = {
        { "full path", "bkMusicType='local' bkMusic='/old/machine/tune.mp3'", true, "WORK/tune.mp3", "tune.mp3", "tune.mp3" },
        { "windows path", "bkMusicType='local' bkMusic='C:\\music\\tune.mp3'", true, "WORK/tune.mp3", "tune.mp3", "tune.mp3" },
        { "bare name", "bkMusicType='local' bkMusic='tune.mp3'", true, "WORK/tune.mp3", "tune.mp3", "tune.mp3" },
        { "url", "bkMusicType='url' bkMusic='http://m/t.mp3'", true, "http://m/t.mp3", "http://m/t.mp3", "http://m/t.mp3" },
        { "other type", "bkMusicType='disk' bkMusic='t.mp3'", true, "", "", "t.mp3" },
        { "no type", "bkMusic='t.mp3'", false, "", "", "t.mp3" },
        { "leaves the folder", "bkMusicType='local' bkMusic='/a/..'", false, "", "", "/a/.." },
        { "no name", "bkMusicType='local' bkMusic='/a/'", false, "", "", "/a/" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir, work;
        ContentDoc doc;
        loadAlbum(doc, dir, std::string("<vimsy><scenes ") + c.attrs + "/></vimsy>");
        // The markers show that the pair is emptied on a false result too.
        std::pair<std::string, std::string> staged { "x", "y" };
        EXPECT_EQ(doc.stageBkMusicFile(work.path() + "/", staged), c.ok);
        std::string first = c.first;
        // The folder's real path is known only once the TempDir exists, so the five characters of
        // "WORK/" are cut off here and the rest is placed in that folder.
        if (first.starts_with("WORK/"))
            first = work.file(first.substr(5));
        EXPECT_EQ(staged.first, first);
        EXPECT_EQ(staged.second, c.second);
        EXPECT_EQ(attr(doc.scenesElement(), u"bkMusic"), c.stored);
        EXPECT_TRUE(listPlainFiles(work.path()).empty());
    }
}

// The skin element exists only while there is an identifier: an empty iid creates none and removes
// one that is there, whatever the other arguments say.
TEST(ContentDocSettings, Skin)
{
    ContentDoc doc;
    std::string iid = "?", url = "?", desc = "?";
    doc.getSkin(iid, &url, &desc);
    // Without a skin the outputs are emptied, not left at "?".
    EXPECT_EQ(iid + "|" + url + "|" + desc, "||");

    doc.setSkin("", "u", "d");
    EXPECT_FALSE(doc.document().documentElement().selectSingleNode(u"skin"));
    doc.setSkin("sk-1", "http://s/1.skn", "blue");
    doc.setFont(true, "font.kvf");
    // Set after the font on purpose: the skin must keep its place in front of the font instead of
    // being appended again.
    doc.setSkin("sk-2", "http://s/2.skn", "red");
    EXPECT_EQ(utf16ToUtf8(doc.document().documentElement().xml()),
        "<vimsy><scenes/><skin iid=\"sk-2\" url=\"http://s/2.skn\" desc=\"red\"/><font embed=\"true\" path=\"font.kvf\"/></vimsy>");
    doc.getSkin(iid, &url, nullptr);
    // The description was not asked for, so it still holds the empty string from the first call.
    EXPECT_EQ(iid + "|" + url + "|" + desc, "sk-2|http://s/2.skn|");
    doc.getSkin(iid, nullptr, &desc);
    EXPECT_EQ(desc, "red");
    doc.setSkin("", "", "");
    EXPECT_EQ(utf16ToUtf8(doc.document().documentElement().xml()),
        "<vimsy><scenes/><font embed=\"true\" path=\"font.kvf\"/></vimsy>");
}

// The identifier and url are present, yet neither is handed out when the description is asked for
// and missing, so a caller never sees a half-filled skin. Passing null for the description makes
// the same album readable.
TEST(ContentDocSettings, SkinWithoutAnAskedAttributeRaisesAndWritesNothing)
{
    TempDir dir;
    ContentDoc doc;
    loadAlbum(doc, dir, "<vimsy><scenes/><skin iid='k' url='u'/></vimsy>");
    std::string iid = "?", url = "?", desc = "?";
    EXPECT_EQ(raised([&] { doc.getSkin(iid, &url, &desc); }), E_POINTER);
    EXPECT_EQ(iid + "|" + url + "|" + desc, "?|?|?");
    doc.getSkin(iid, &url, nullptr);
    EXPECT_EQ(iid + "|" + url, "k|u");
}

// The path is written only together with embed="true". Switching embedding off keeps the earlier
// font.kvf and ignores the new name.
TEST(ContentDocSettings, Font)
{
    ContentDoc doc;
    doc.setFont(false, "ignored.kvf");
    XmlNode font = doc.document().documentElement().selectSingleNode(u"font");
    EXPECT_EQ(utf16ToUtf8(font.xml()), "<font embed=\"false\"/>");
    doc.setFont(true, "font.kvf");
    doc.setFont(false, "other.kvf");
    // This handle was taken before the later calls, so it also shows that they change the same
    // element instead of replacing it.
    EXPECT_EQ(utf16ToUtf8(font.xml()), "<font embed=\"false\" path=\"font.kvf\"/>");
    EXPECT_EQ(doc.document().documentElement().selectNodes(u"font").length(), 1);
}

// The master scene sits among the children of the scenes element but is not counted as a scene, so
// scene indices are unaffected by it.
TEST(ContentDocSettings, MasterSceneIsMadeOnceAfterTheScenes)
{
    ContentDoc doc;
    doc.insertScene(1, "a.jpg", "");
    XmlNode master = doc.masterScene();
    EXPECT_EQ(doc.masterScene(), master);
    XmlNodeList children = doc.scenesElement().childNodes();
    EXPECT_EQ(children.item(children.length() - 1), master);
    EXPECT_EQ(doc.sceneCount(), 1);
    EXPECT_EQ(doc.countScenes(), 1);
    EXPECT_EQ(utf16ToUtf8(master.xml()), "<masterScene/>");
}

// Resources come out in groups, not in document order: the scene's own media, remote clipart, text
// styles, sounds, local clipart and last the image effect. That is why shape.emf, first in the
// XML, is listed second to last.
TEST(ContentDocSettings, ResourcesOfAScene)
{
    const std::string album = R"(<vimsy><scenes>
<masterScene><components><soundClip start="m-s"/><rasterClipart type="local" iid="logo.png"/></components></masterScene>
<scene imgEffectIID="fx-9"><image path="pic.jpg"/><components>
  <vectorClipart type="local" iid="shape.emf"/>
  <rasterClipart type="remote" iid="r-1"/>
  <textbox><content><p><style iid="st-1"/></p></content></textbox>
  <soundClip start="s-1" end="s-2"/>
  <balloon><soundClip end="s-3"/></balloon>
  <rasterClipart type="remote" iid="r-1"/>
  <rasterClipart iid="untyped"/>
</components></scene>
<scene><movie path="clip.avi" iid="mv-1"/></scene>
<scene><movie path="clip.avi"/></scene>
<scene/>
</scenes></vimsy>)";
    struct Case {
        const char* name;
        int index;
        bool ok;
        // Each row gives name, source, kind and byIid. A soundClip yields one entry for start and
        // one for end, also inside a balloon. Both uses of r-1 are listed, and clipart without a
        // type is skipped. A scene without media gives the same nameless entry as a movie without
        // an identifier.
        std::vector<DocResource> expected;
    } cases[] = {
        { "picture scene",
            0,
            true,
            { { "pic.jpg", 0, 1, false }, { "r-1", 1, 2, true }, { "r-1", 1, 2, true }, { "st-1", 3, 5, true },
                { "s-1", 1, 4, true }, { "s-2", 1, 4, true }, { "s-3", 1, 4, true }, { "shape.emf", 0, 3, false },
                { "fx-9", 1, 6, true } } },
        { "movie scene", 1, true, { { "mv-1", 2, 1, true } } },
        { "movie without identifier", 2, true, { { "", 2, 1, true } } },
        { "scene without media", 3, true, { { "", 2, 1, true } } },
        { "master scene", -1, true, { { "m-s", 1, 4, true }, { "logo.png", 0, 2, false } } },
        { "past the last scene", 4, false, {} },
    };
    TempDir dir;
    ContentDoc doc;
    loadAlbum(doc, dir, album);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An entry already in the vector must survive, because collectResources() appends; for the
        // index past the end it adds nothing.
        std::vector<DocResource> found { { "kept", 9, 9, false } };
        EXPECT_EQ(doc.collectResources(c.index, found), c.ok);
        ASSERT_FALSE(found.empty());
        EXPECT_EQ(found.front().name, "kept");
        found.erase(found.begin());
        // Has to stop the test on a mismatch, since the loop below indexes both vectors by the
        // same counter.
        ASSERT_EQ(found.size(), c.expected.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(found[i].name, c.expected[i].name);
            EXPECT_EQ(found[i].source, c.expected[i].source);
            EXPECT_EQ(found[i].kind, c.expected[i].kind);
            EXPECT_EQ(found[i].byIid, c.expected[i].byIid);
        }
    }
}

// Listing with index -1 is not read-only: it adds the masterScene element to an album that had
// none, even though there is nothing to list.
TEST(ContentDocSettings, ResourcesOfTheMasterSceneCreateIt)
{
    ContentDoc doc;
    std::vector<DocResource> found;
    EXPECT_TRUE(doc.collectResources(-1, found));
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(utf16ToUtf8(doc.scenesElement().xml()), "<scenes><masterScene/></scenes>");
}
