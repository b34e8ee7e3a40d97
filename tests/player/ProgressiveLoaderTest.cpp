/*
 * Builds albums as package bytes, loads them from a file or a test server, and checks what reaches
 * the document, the host and the message record. Loading goes on beside the test and reports by
 * posted messages, so tests pump until a state shows. A server reply can stall at a chosen byte,
 * which holds a load at a known point. Those offsets add up the parts in package order: 4 bytes,
 * the map, the album text, the music, the master items, then each scene's items. Loops clear what
 * the fixture's document and records keep between cases.
 */
#include "tests/player/LoaderFixture.h"

#include "engine/animation/SchedulerControl.h"
#include "engine/scene/ItemCache.h"
#include "engine/scene/PackageStream.h"
#include "platform/base/Clock.h"
#include "platform/base/Files.h"
#include "tests/support/BmpWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

// A picture described by its text instead of by bytes, so its item has size 0 in the package and a
// scene can be complete without picture data.
const std::string kColour = "color://32 24 10 20 30";

// Three scenes on file pictures, the last showing the first's picture again
// (written once: size 0), a master item, a scene item and LOCAL music.
PackageSpec threeScenes(std::size_t musicBytes)
{
    PackageSpec spec;
    spec.album = albumText(sceneXml("p0.jpg") + sceneXml("p1.jpg") + sceneXml("p0.jpg"), R"(width="32" height="24")");
    // With 0 bytes the package names no music at all, rather than an empty file.
    if (musicBytes > 0) {
        spec.musicType = "LOCAL";
        spec.musicName = "bgm.mp3";
        spec.music = std::string(musicBytes, 'm');
    }
    spec.masterItems = { packageItem("logo.bin", "LOGO", "memory") };
    spec.scenes = { { { packageItem("p0.jpg", "PICTURE-0", "file"), packageItem("s0.bin", "S0", "memory") } },
        { { packageItem("p1.jpg", "PICTURE-1", "file") } }, { { packageItem("p0.jpg", "", "file") } } };
    // Size 0 marks the repeated picture as written earlier, so the loader has to find its bytes by
    // name.
    spec.scenes[2].items[0].size = "0";
    return spec;
}

// Where the first picture's bytes begin in threeScenes' package.
std::size_t firstPictureAt(const PackageSpec& spec)
{
    // The first 4 come before the map and the last 4 are the bytes of "LOGO", the single master
    // item. The sum is right only for a package without a font or further master items.
    return 4 + resourceMapText(spec).size() + spec.album.size() + spec.music.size() + 4;
}

std::string fileText(const std::string& path)
{
    // A missing file gives a text of its own, so it can't be mistaken for an empty one. The read
    // is limited to 64 MiB.
    const FileBytes file = readWholeFile(path, std::size_t { 64 } << 20);
    return file.ok() ? std::string(file.bytes.begin(), file.bytes.end()) : "(no file)";
}

std::string dataOf(const PlayerDocument& doc, int scene)
{
    // The cast is there because timeline() is not const; the bytes are only read, and copied
    // before returning.
    const auto bytes = const_cast<PlayerDocument&>(doc).timeline().sceneData(scene);
    return std::string(bytes.begin(), bytes.end());
}

// Colour scenes, each followed by a padding item that the server can stall in.
PackageSpec colourScenes(int count, std::size_t pad)
{
    // The picture takes no bytes, so the padding is what gives each scene a length on the wire,
    // and with it a place to stall between scenes.
    PackageSpec spec;
    std::string scenes;
    for (int i = 0; i < count; ++i) {
        scenes += sceneXml(kColour);
        spec.scenes.push_back({ { packageItem(kColour, "", "file"), packageItem("pad" + std::to_string(i), std::string(pad, 'p')) } });
        spec.scenes.back().items[0].size = "0";
    }
    spec.album = albumText(scenes, R"(width="32" height="24")");
    return spec;
}

using ProgressiveLoaderTest = LoaderTest;

TEST_F(ProgressiveLoaderTest, AWholePackageArrivesFromAFileAndOverHttp)
{
    const PackageSpec spec = threeScenes(40000);
    const std::string bytes = buildPackage(spec);
    for (const std::string& url : { packageFile(bytes), served(bytes) }) {
        SCOPED_TRACE(url);
        // The document and the record live through both rounds; without clearing, find() and
        // count() would also meet the messages of the file round.
        posted.clear();
        doc.clearAlbum();
        ASSERT_EQ(openAndWait(url), 1);
        ASSERT_TRUE(finish());
        // The condition is never true, so this simply pumps for the whole time and lets messages
        // posted at the very end arrive before they are counted.
        pumpUntil([] { return false; }, 20);
        EXPECT_EQ(find(kPlayerOpenDone)->lParam, 1);
        EXPECT_EQ(doc.state(), PlayerDocument::kOpen);
        EXPECT_FALSE(doc.progressiveLoading());
        EXPECT_EQ(doc.arrivedPictures(), 3);
        EXPECT_EQ(doc.statusText(), "images: 3/3");
        EXPECT_EQ(dataOf(doc, 0), "PICTURE-0");
        EXPECT_EQ(dataOf(doc, 1), "PICTURE-1");
        // Written once, found again by its name.
        EXPECT_EQ(dataOf(doc, 2), "PICTURE-0");
        std::span<const BYTE> logo;
        ASSERT_TRUE(doc.itemCache()->findMemoryItem("logo.bin", &logo));
        EXPECT_EQ(std::string(logo.begin(), logo.end()), "LOGO");
        EXPECT_EQ(doc.musicSource().source, work + "bgm.mp3");
        EXPECT_EQ(fileText(work + "bgm.mp3"), spec.music);
        EXPECT_TRUE(doc.hasMusic());
        EXPECT_EQ(count(kPlayerMusicCommand, kMusicLoad), 1);
        EXPECT_EQ(count(kPlayerEnablePlay, 0), 1);
        ASSERT_TRUE(find(kPlayerRaisePlayState));
        // wParam packs two things, the value and the album's number, which are taken apart by
        // separate helpers.
        EXPECT_EQ(playerMessageValue(find(kPlayerRaisePlayState)->wParam), 100u);
        EXPECT_EQ(find(kPlayerRaisePlayState)->lParam, 1);
        for (const PostedMessage& m : posted)
            EXPECT_EQ(playerMessageAlbum(m.wParam), doc.albumNumber());
        EXPECT_TRUE(host.boxes().empty());
    }
    EXPECT_TRUE(boxes.calls().empty());
}

// The status line at points where the server holds the package back.
TEST_F(ProgressiveLoaderTest, TheStatusTextFollowsTheReading)
{
    const PackageSpec spec = threeScenes(1000000);
    const std::string bytes = buildPackage(spec);
    const std::size_t music = 4 + resourceMapText(spec).size() + spec.album.size();
    const std::size_t picture = firstPictureAt(spec);
    // Adds the 9 bytes of "PICTURE-0", the 2 of "S0" and the 9 of "PICTURE-1". The third picture
    // has size 0, so it needs nothing more and counts as soon as the second is in.
    const std::size_t third = picture + 9 + 2 + 9;
    // Each offset goes one byte into the part whose text is wanted. The music's percentage moves
    // in steps of 30720 bytes and is cut: 30720 of 1000000 is 3.07, shown as 3%. The images line
    // names the picture being read, so 1/3 shows with a single byte of the first one there.
    struct Case {
        const char* text;
        bool beforeHeaders;
        std::size_t after;
    } cases[] = {
        { "open..", true, 0 },
        { "load music..", false, music + 1 },
        { "load BGM: 3%", false, music + 30720 + 1 },
        { "images: 1/3", false, picture + 1 },
        { "images: 2/3", false, picture + 9 + 2 + 1 },
        { "images: 3/3", false, third },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        HttpReply reply;
        reply.stallBeforeHeaders = c.beforeHeaders;
        if (!c.beforeHeaders)
            reply.stallAfter = c.after;
        // Far longer than the checks need, so the status can't move on while it is compared; the
        // cancel below ends the load.
        reply.stallMs = 60000;
        ASSERT_TRUE(loader->openUrl(served(bytes, reply), work));
        server.waitForStall();
        EXPECT_TRUE(pumpUntil([&] { return doc.statusText() == c.text; })) << doc.statusText();
        // Each case opens anew on the same loader, so the held load has to be ended first, and
        // busy() must be false as soon as cancel() returns.
        loader->cancel();
        EXPECT_FALSE(loader->busy());
    }
}

TEST_F(ProgressiveLoaderTest, ACancelDuringTheMusicClosesTheAlbum)
{
    const PackageSpec spec = threeScenes(1000000);
    HttpReply reply;
    // Two full steps of the music and 5 bytes more: 61440 of 1000000 bytes is cut to 6%.
    reply.stallAfter = 4 + resourceMapText(spec).size() + spec.album.size() + 2 * 30720 + 5;
    reply.stallMs = 60000;
    ASSERT_TRUE(loader->openUrl(served(buildPackage(spec), reply), work));
    server.waitForStall();
    ASSERT_TRUE(pumpUntil([&] { return doc.statusText() == "load BGM: 6%"; }));
    EXPECT_TRUE(doc.busy());
    loader->cancel();
    pumpUntil([] { return false; }, 20);
    EXPECT_FALSE(loader->busy());
    EXPECT_FALSE(doc.busy());
    EXPECT_EQ(doc.statusText(), "canceled.");
    EXPECT_EQ(doc.state(), PlayerDocument::kClosed);
    EXPECT_FALSE(doc.progressiveLoading());
    EXPECT_EQ(count(kPlayerMusicCommand, kMusicLoad), 0);
    // Play is enabled again after a cancel too, so the user can start another open.
    EXPECT_EQ(count(kPlayerEnablePlay, 0), 1);
    // The music was partly received, yet no piece of it may stay behind in the work folder.
    EXPECT_FALSE(fileExists(work + "bgm.mp3"));
    EXPECT_TRUE(host.boxes().empty());
    // The next open starts afresh.
    ASSERT_EQ(openAndWait(packageFile(buildPackage(threeScenes(10)))), 1);
    EXPECT_TRUE(finish());
    EXPECT_EQ(doc.arrivedPictures(), 3);
}

TEST_F(ProgressiveLoaderTest, ThePreviewIsTheFirstScenesPicture)
{
    // Puts every kind of part ahead of the first scene, so the preview is right only if the loader
    // skips the sum of all their sizes.
    PackageSpec file = threeScenes(5000);
    file.skinUrl = "http://example.com/blue.skn";
    file.font = true;
    file.fontBytes = "FONTBYTES";
    file.masterItems.push_back(packageItem("frame.gif", "FRAME-GIF", "file"));
    PackageSpec urlMusic = threeScenes(0);
    urlMusic.musicType = "URL";
    urlMusic.musicName = "http://example.com/a.mp3";
    // A size on URL music names no part of the package.
    std::string urlMap = resourceMapText(urlMusic);
    const std::size_t musicAt = urlMap.find("<music ");
    ASSERT_NE(musicAt, std::string::npos);
    // 7 is the length of "<music ", so the attribute becomes the element's first. Were the 777
    // counted as package bytes, the picture would be looked for 777 bytes too far on.
    urlMap.insert(musicAt + 7, "size=\"777\" ");
    PackageSpec colour = colourScenes(2, 10);
    PackageSpec none = threeScenes(0);
    // A first scene without items is no error: the fetch succeeds, with empty bytes and noPreview
    // set.
    none.scenes[0].items.clear();
    struct Case {
        const char* name;
        PackageSpec spec;
        std::string package;
        std::string bytes;
        bool noPreview;
    } cases[] = {
        { "after the album, music, font and master items", file, buildPackage(file), "PICTURE-0", false },
        { "URL music has no part to skip", urlMusic, packageBytes(urlMap, packageParts(urlMusic)), "PICTURE-0", false },
        { "a colour spec as its text", colour, buildPackage(colour), kColour, false },
        { "a first scene without items", none, buildPackage(none), "", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& url : { packageFile(c.package), served(c.package) }) {
            PreviewImage preview;
            ASSERT_TRUE(loader->fetchPreviewImage(url, preview));
            EXPECT_EQ(std::string(preview.bytes.begin(), preview.bytes.end()), c.bytes);
            EXPECT_EQ(preview.noPreview, c.noPreview);
            EXPECT_EQ(preview.skinName, c.spec.skinUrl.value_or(""));
        }
    }
    PreviewImage preview;
    // A failed preview is told by the return value alone; no message box is shown for it.
    EXPECT_FALSE(loader->fetchPreviewImage(dir.file("missing.kvz"), preview));
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(ProgressiveLoaderTest, TheSkinIsReadFromTheMapAlone)
{
    PackageSpec spec = threeScenes(0);
    spec.skinUrl = "http://example.com/blue.skn";
    std::string skin;
    EXPECT_TRUE(loader->readSkinInfoOnly(served(buildPackage(spec)), skin));
    EXPECT_EQ(skin, "http://example.com/blue.skn");
    // Only the head was asked for: a package cut after its map still answers.
    const std::string bytes = buildPackage(spec);
    // Emptied first, so the answer of the earlier read can't pass for this one.
    skin.clear();
    // Holds just the 4 leading bytes and the map. A reader that went on to the album text would
    // fail here.
    EXPECT_TRUE(loader->readSkinInfoOnly(packageFile(bytes.substr(0, 4 + resourceMapText(spec).size())), skin));
    EXPECT_EQ(skin, "http://example.com/blue.skn");
    EXPECT_FALSE(loader->readSkinInfoOnly(dir.file("missing.kvz"), skin));
    EXPECT_FALSE(loader->busy());
}

TEST_F(ProgressiveLoaderTest, TheEndModeFollowsTheMusicSyncUnlessAPlaylistPlaysOrThePageStopsAtTheEnd)
{
    constexpr int kReplay = SchedulerControl::kFinishReplay;
    // before is the finish action set ahead of the open, after the one expected when the load is
    // done. Only bkMusicSync 2 changes anything, and only if the action was still replay; the
    // next-entry and stop actions win over the album's wish.
    struct Case {
        const char* name;
        const char* attributes;
        int before;
        int after;
    } cases[] = {
        { "restart with the music", R"(width="32" height="24" bkMusicSync="1")", kReplay, kReplay },
        { "restart, the music goes on", R"(width="32" height="24" bkMusicSync="2")", kReplay,
            SchedulerControl::kFinishTellAndReplay },
        { "mode 3 leaves it", R"(width="32" height="24" bkMusicSync="3")", kReplay, kReplay },
        { "a playlist keeps 3", R"(width="32" height="24" bkMusicSync="2")", SchedulerControl::kFinishNextEntry,
            SchedulerControl::kFinishNextEntry },
        { "the page's stop at the end stays", R"(width="32" height="24" bkMusicSync="2")",
            SchedulerControl::kFinishStop, SchedulerControl::kFinishStop },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PackageSpec spec = colourScenes(1, 1);
        spec.album = albumText(sceneXml(kColour), c.attributes);
        doc.clearAlbum();
        // Set after clearAlbum() and before the open, so that the load finds this action in place.
        doc.scenePlayer()->control().setFinishAction(c.before);
        ASSERT_EQ(openAndWait(packageFile(buildPackage(spec))), 1);
        ASSERT_TRUE(finish());
        EXPECT_EQ(doc.scenePlayer()->control().finishAction(), c.after);
    }
}

TEST_F(ProgressiveLoaderTest, UrlMusicPlaysOnlyForTheHomeUser)
{
    // An ordinary answer at the music's address, so in the refused case it is the home user flag
    // that keeps the music out and not a missing file.
    HttpReply song;
    song.body = "not a playlist";
    server.route("/a.mp3", song);
    for (const bool homeUser : { false, true }) {
        SCOPED_TRACE(homeUser);
        PackageSpec spec = colourScenes(1, 1);
        spec.musicType = "URL";
        spec.musicName = server.url("/a.mp3");
        posted.clear();
        doc.clearAlbum();
        // Must be set before the open. Without it the album still opens and plays, but with no
        // music source and no load command, and the play-state message carries 0.
        loader->setHomeUser(homeUser);
        ASSERT_EQ(openAndWait(packageFile(buildPackage(spec))), 1);
        ASSERT_TRUE(finish());
        pumpUntil([] { return false; }, 20);
        EXPECT_EQ(doc.hasMusic(), homeUser);
        EXPECT_EQ(doc.musicSource().source, homeUser ? spec.musicName : "");
        EXPECT_EQ(count(kPlayerMusicCommand, kMusicLoad), homeUser ? 1 : 0);
        ASSERT_TRUE(find(kPlayerRaisePlayState));
        EXPECT_EQ(find(kPlayerRaisePlayState)->lParam, homeUser ? 1 : 0);
    }
}

// Playback starts at the first picture and, paused for the next one that
// the server holds back, goes on once it has come.
TEST_F(ProgressiveLoaderTest, PlaysAtTheFirstPictureAndResumesAfterABufferingPause)
{
    const PackageSpec spec = colourScenes(3, 4000);
    HttpReply reply;
    // The server stops after the first scene's 4000 bytes of padding and 100 bytes of the
    // second's, so one scene is whole and the next is not.
    reply.stallAfter = 4 + resourceMapText(spec).size() + spec.album.size() + 4000 + 100;
    // Short enough to end by itself within the test: the rest of the package then arrives and
    // playback can go on.
    reply.stallMs = 800;
    // -1 means that the play message has not come; any real count is 0 or more.
    int arrivedAtPlay = -1;
    // Stands in for the player window, which starts playback when the loader asks. Value 1 asks
    // for the first start; value 0, awaited below, tells that a buffering pause is over.
    onPosted = [&](const PostedMessage& m) {
        if (m.message == kPlayerLoaderPlay && playerMessageValue(m.wParam) == 1) {
            arrivedAtPlay = doc.arrivedPictures();
            doc.scenePlayer()->play();
        }
    };
    ASSERT_TRUE(loader->openUrl(served(buildPackage(spec), reply), work));
    ASSERT_TRUE(pumpUntil([&] { return arrivedAtPlay >= 0; }));
    EXPECT_EQ(arrivedAtPlay, 1);
    EXPECT_TRUE(find(kPlayerRefreshControlBar));
    // One picture of three: held at the first scene's start.
    EXPECT_TRUE(pumpUntil([&] { return doc.scenePlayer()->queryState() == SchedulerControl::kPaused; }));
    EXPECT_EQ(doc.scenePlayer()->albumTime(), 0u);
    ASSERT_TRUE(pumpUntil([&] { return count(kPlayerLoaderPlay, 0) > 0; }));
    EXPECT_TRUE(pumpUntil([&] { return doc.scenePlayer()->albumTime() > 0; }));
    EXPECT_TRUE(finish());
    doc.stopPlayback();
}

// The second picture lands while the worker decides to wait for it, at
// varying moments; the worker never misses it. The third is held back, so
// only that arrival can let playback go on.
TEST_F(ProgressiveLoaderTest, AnArrivalWhileTheWorkerPausesIsNotMissed)
{
    const PackageSpec spec = colourScenes(3, 600);
    const std::string bytes = buildPackage(spec);
    onPosted = [&](const PostedMessage& m) {
        if (m.message == kPlayerLoaderPlay && playerMessageValue(m.wParam) == 1)
            doc.scenePlayer()->play();
    };
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        HttpReply reply;
        reply.pieceBytes = 300;
        // Delays of 0 to 3 between pieces shift the second arrival against the worker's decision
        // to pause, so the twelve rounds meet at different moments.
        reply.pieceDelayMs = round % 4;
        // Keeps back the last 300 bytes, half of the third scene's 600 bytes of padding, so the
        // load can't finish during a round.
        reply.stallAfter = bytes.size() - 300;
        reply.stallMs = 60000;
        // Opens over the load that the round before left stalled, so each round also replaces an
        // unfinished album. The host counts one stop for every such open.
        ASSERT_TRUE(loader->openAlbum(served(bytes, reply)));
        ASSERT_TRUE(pumpUntil([&] { return doc.arrivedPictures() == 2; }));
        EXPECT_TRUE(pumpUntil([&] { return doc.scenePlayer()->albumTime() > 0; }));
        // Still loading shows that the third scene has not come, and so the time moved on because
        // of the second arrival.
        EXPECT_TRUE(doc.progressiveLoading());
    }
    EXPECT_EQ(host.stops, 12);
    loader->cancel();
    doc.stopPlayback();
}

// Messages of an album that clearAlbum has closed carry the old number.
TEST_F(ProgressiveLoaderTest, MessagesCarryTheirAlbumsNumber)
{
    // Taken before any open: the first album is loaded under this number, and openAlbum() moves on
    // to a new one.
    const std::uint32_t first = doc.albumNumber();
    ASSERT_EQ(openAndWait(packageFile(buildPackage(threeScenes(10)))), 1);
    ASSERT_TRUE(finish());
    ASSERT_TRUE(loader->openAlbum(packageFile(buildPackage(threeScenes(10)))));
    EXPECT_NE(doc.albumNumber(), first);
    ASSERT_TRUE(finish());
    pumpUntil([] { return false; }, 20);
    int late = 0, current = 0;
    for (const PostedMessage& m : posted) {
        late += playerMessageAlbum(m.wParam) == first;
        current += playerMessageAlbum(m.wParam) == doc.albumNumber();
    }
    EXPECT_GT(late, 0);
    EXPECT_GT(current, 0);
    // Each message belongs to one of the two albums; none carries a third number.
    EXPECT_EQ(late + current, static_cast<int>(posted.size()));
    EXPECT_EQ(host.urls.size(), 1u);
}

TEST_F(ProgressiveLoaderTest, RefusedPackagesAreReportedOnTheWindowThread)
{
    const PackageSpec good = threeScenes(10);
    const std::string map = resourceMapText(good);
    const std::string parts = packageParts(good);
    PackageSpec item = good;
    // Each refused package differs from a good one in a single point, so the message can be tied
    // to that point.
    item.masterItems[0].name = "../escaped.bin";
    PackageSpec music = threeScenes(10);
    music.musicName = "../bgm.mp3";
    PackageSpec font = good;
    font.font = true;
    font.fontName = "sub/font.kvf";
    font.fontBytes = "F";
    PackageSpec longDoc = good;
    longDoc.docSize = "999999";
    struct Case {
        const char* name;
        std::string bytes;
        std::string message;
    } cases[] = {
        { "a map of 307201 bytes", packageBytes(map + std::string(kMaxResourceMapBytes + 1 - map.size(), ' '), parts),
            kDamagedContentMessage },
        { "an item name that leaves the folder", buildPackage(item), damagedMapMessage("bad name in item element") },
        { "a music name that leaves the folder", buildPackage(music), damagedMapMessage("bad name in music element") },
        { "a font name in a folder", buildPackage(font), damagedMapMessage("bad name in font element") },
        { "a part longer than the file", buildPackage(longDoc), kDamagedContentMessage },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        posted.clear();
        // The host's boxes add up over the cases, so each case is measured against the count
        // before it.
        const std::size_t before = host.boxes().size();
        ASSERT_EQ(openAndWait(packageFile(c.bytes)), 0);
        ASSERT_TRUE(finish());
        EXPECT_EQ(doc.state(), PlayerDocument::kClosed);
        EXPECT_FALSE(doc.progressiveLoading());
        const auto shown = host.boxes();
        ASSERT_EQ(shown.size(), before + 1);
        EXPECT_EQ(shown.back().text, c.message);
        EXPECT_NE(shown.back().thread, std::this_thread::get_id());
    }
    // Not one box on the loader thread itself.
    EXPECT_TRUE(boxes.calls().empty());
    // The names with "../" would have landed here, one folder above the work folder; refusing them
    // must leave nothing written.
    EXPECT_FALSE(fileExists(installation.folder() + "/escaped.bin"));
    EXPECT_FALSE(fileExists(installation.folder() + "/bgm.mp3"));
}

// The settings are lowered so that both limits are reached quickly: parts of 30000 bytes at most
// and a time-out of one second.
class CappedLoaderTest : public LoaderTest {
    std::string settings() const override { return "PackageMaxPartBytes=30000\nNetTimeoutSeconds=1\n"; }
};

// A download's parts are held to the setting; a stall fails within the
// time-out.
TEST_F(CappedLoaderTest, OversizedPartsAndStallsFailTheOpen)
{
    // A small package opens under the same settings, so the failures below come from the size and
    // the stall.
    EXPECT_EQ(openAndWait(served(buildPackage(threeScenes(10)))), 1);
    ASSERT_TRUE(finish());
    posted.clear();
    PackageSpec large = threeScenes(10);
    // Padded with spaces to 30001 bytes, one more than a part may have.
    large.album += std::string(30001 - large.album.size(), ' ');
    EXPECT_EQ(openAndWait(served(buildPackage(large))), 0);
    ASSERT_TRUE(finish());
    posted.clear();
    HttpReply stalled;
    stalled.stallBeforeHeaders = true;
    stalled.stallMs = 60000;
    // The guard is shorter than the stall: only the time-out ends the open.
    EXPECT_EQ(openAndWait(served(buildPackage(threeScenes(10)), stalled)), 0);
    EXPECT_TRUE(finish());
    EXPECT_EQ(doc.state(), PlayerDocument::kClosed);
}

// With the default time-out of 30 s, the control's destruction does not
// wait for a stalled server.
TEST_F(ProgressiveLoaderTest, DestroyingTheLoaderDuringAStallReturnsPromptly)
{
    const PackageSpec spec = threeScenes(1000000);
    HttpReply reply;
    // Stalls 1000 bytes into the music, with the album already open and the loader in the middle
    // of a read.
    reply.stallAfter = 4 + resourceMapText(spec).size() + spec.album.size() + 1000;
    reply.stallMs = 60000;
    ASSERT_TRUE(loader->openUrl(served(buildPackage(spec), reply), work));
    server.waitForStall();
    ASSERT_TRUE(pumpUntil([&] { return doc.busy(); }));
    const DWORD start = GetTickCount();
    loader.reset();
    // The unsigned difference stays right even if the tick counter wraps. The limit lies well
    // below both the 30 s time-out and the 60 s stall, so waiting for either would fail.
    EXPECT_LT(GetTickCount() - start, 5000u);
    EXPECT_FALSE(doc.busy());
}

// Clip-art of the second scene whose picture that scene carries: made before
// its bytes arrive, it is no failure, and it is made again once they have;
// an item that the package does not carry is told once, after the load.
TEST_F(ProgressiveLoaderTest, AScenesOwnClipArtIsMadeOnceItsBytesArrive)
{
    BmpRecipe recipe;
    recipe.pixelData = packBmpRows({ { 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000 }, { 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000 },
                                       { 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000 } },
        24);
    const std::vector<std::uint8_t> bmp = makeBmp(recipe);
    const std::string clip = R"(<rasterClipart x="0" y="0" width="4" height="3" type="remote" iid="clip.bmp"/>)";
    std::string second = sceneXml(kColour);
    // 13 is the length of "<components/>", the empty element that makes way for one holding the
    // clip-art.
    second.replace(second.find("<components/>"), 13, "<components>" + clip + "</components>");
    struct Case {
        const char* name;
        bool carried;
        std::size_t boxes;
    } cases[] = { { "carried by its scene", true, 0 }, { "carried by none", false, 1 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PackageSpec spec;
        spec.album = albumText(sceneXml(kColour) + second, R"(width="32" height="24")");
        spec.scenes = { { { packageItem(kColour, "", "file") } }, { { packageItem(kColour, "", "file") } } };
        for (PackageScene& scene : spec.scenes)
            scene.items[0].size = "0";
        // The picture comes after the scene's own, so the clip-art is first made while its bytes
        // are still missing.
        if (c.carried)
            spec.scenes[1].items.push_back(packageItem("clip.bmp", std::string(bmp.begin(), bmp.end())));
        doc.clearAlbum();
        const std::size_t before = host.boxes().size();
        ASSERT_EQ(openAndWait(packageFile(buildPackage(spec))), 1);
        ASSERT_TRUE(finish());
        pumpUntil([] { return false; }, 20);
        const std::vector<RecordingHost::Box> shown = host.boxes();
        // In the carried case the early miss must stay silent. In the other, exactly one box
        // comes, although the clip-art was tried more than once.
        ASSERT_EQ(shown.size() - before, c.boxes);
        if (c.boxes > 0) {
            EXPECT_EQ(shown.back().text, ItemCache::missingMemoryItemMessage("clip.bmp"));
        }
        // Scenes count from 0, so this is the second. The list holds one component in both cases:
        // making it again adds no duplicate, and a missing picture does not remove it.
        const ComponentList* list = doc.albumDocument().componentList(1);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->size(), 1u);
    }
}

} // namespace
