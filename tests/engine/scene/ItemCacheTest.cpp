/*
 * Runs the file side of ItemCache. fetch turns a source into a name: an http source is downloaded
 * under its item id, a local file is copied under a free name, and a colour spec or bare name
 * comes back unchanged. localPath turns such a name into a path, storeFile writes bytes under a
 * name, and findItemKey tells which web items are on record. The tests judge a call by the work
 * folder, the server's requests and the message boxes as well as by its result. They append names
 * straight to the work path, which must therefore end in a slash.
 */
#include "engine/scene/ItemCache.h"

#include "tests/engine/scene/ItemCacheFixture.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

TEST_F(ItemCacheTest, AWebItemIsDownloadedOncePerItemId)
{
    // The two bodies differ, so the text of a file tells which URL it came from.
    server.route("/a.gif", body("first item"));
    server.route("/b.gif", body("second item"));
    // Both counts are running totals over one cache. Step 3 asks for /b.gif under the known id
    // 1001, gets the first item's file and sends nothing; step 4 uses the new id 1002 and causes
    // the first request for /b.gif.
    struct Step {
        const char* path;
        const char* iid;
        const char* file; // the file under the iid afterwards
        std::size_t requestsForA;
        std::size_t requestsForB;
    } steps[] = {
        { "/a.gif", "1001", "first item", 1, 0 },
        { "/a.gif", "1001", "first item", 1, 0 },
        // The id decides, not the URL.
        { "/b.gif", "1001", "first item", 1, 0 },
        { "/b.gif", "1002", "second item", 1, 1 },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.iid) + " from " + s.path);
        std::string name;
        ASSERT_TRUE(cache->fetch(server.url(s.path).c_str(), s.iid, &name));
        EXPECT_EQ(name, s.iid);
        // The file is named by the item id alone; the ".gif" of the URL is not carried over.
        EXPECT_EQ(fileText(work + s.iid), s.file);
        EXPECT_EQ(requestsFor("/a.gif"), s.requestsForA);
        EXPECT_EQ(requestsFor("/b.gif"), s.requestsForB);
        const ItemKey* key = cache->findItemKey(s.iid);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(*key, (ItemKey { s.iid, 0, 0 }));
    }
    EXPECT_EQ(workFiles(), (std::vector<std::string> { "1001", "1002" }));
    EXPECT_EQ(server.requests().front().userAgent, "Vuzo Item Downloader v1.0");
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(ItemCacheTest, AFailedDownloadLeavesNoFileAndNoEntry)
{
    HttpReply drop = body(std::string(5000, 'd'));
    // The reply announces 20000 bytes and has 5000, so the transfer ends early with part of the
    // item received.
    drop.declaredLength = 20000;
    server.route("/drop", drop);
    // An error status can come with a body, and that text must not be kept as the item.
    HttpReply error = body("server error page");
    error.status = 500;
    server.route("/error", error);
    struct Case {
        const char* name;
        std::string url;
        const char* path; // requested again by the second try; nullptr: no server
    } cases[] = {
        { "404", server.url("/missing"), "/missing" },
        { "500 with a body", server.url("/error"), "/error" },
        { "dropped mid-body", server.url("/drop"), "/drop" },
        { "nothing listening", "http://127.0.0.1:1/item", nullptr },
    };
    // All cases use the id 2001. A file or record left by one of them would let the next succeed
    // without asking the server.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t attempt = 1; attempt <= 2; ++attempt) {
            boxes.clear();
            std::string name = "untouched";
            EXPECT_FALSE(cache->fetch(c.url.c_str(), "2001", &name));
            // The caller's name is written on success only, so it still holds its old value here.
            EXPECT_EQ(name, "untouched");
            const auto calls = boxes.calls();
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].text, kDownloadFailed);
            EXPECT_EQ(calls[0].caption, "오류");
            EXPECT_TRUE(workFiles().empty());
            EXPECT_EQ(cache->findItemKey("2001"), nullptr);
            // Not remembered as failed either: the next request asks again.
            if (c.path) {
                EXPECT_EQ(requestsFor(c.path), attempt);
            }
        }
    }
}

TEST_F(ItemCacheTest, ItemIdsThatAreNoBareNameAreRefused)
{
    // The URL itself would work, so the refusals below come from the id. The empty request list at
    // the end shows that the id is checked before the network is used.
    server.route("/item", body("item"));
    // A null or empty id gets a message of its own; an id with a folder part or a backslash, or
    // "..", gets the general download message.
    struct Case {
        const char* iid;
        const char* message;
    } cases[] = {
        { nullptr, "URL Path일 경우, iid가 존재해야 합니다" },
        { "", "URL Path일 경우, iid가 존재해야 합니다" },
        { "..", kDownloadFailed },
        { "../escaped", kDownloadFailed },
        { "sub/item", kDownloadFailed },
        { "/tmp/item", kDownloadFailed },
        { "a\\b", kDownloadFailed },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iid ? c.iid : "(null)");
        boxes.clear();
        std::string name = "untouched";
        EXPECT_FALSE(cache->fetch(server.url("/item").c_str(), c.iid, &name));
        EXPECT_EQ(name, "untouched");
        const auto calls = boxes.calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].text, c.message);
        EXPECT_EQ(calls[0].caption, "오류");
    }
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(workFiles().empty());
    // This is where "../escaped" would land. The work path ends in a slash, so the first
    // parent_path only drops that and the second one leaves the folder: "/t/w/" gives "/t/w", then
    // "/t".
    EXPECT_FALSE(fs::exists(fs::path(work).parent_path().parent_path() / "escaped"));
}

TEST_F(ItemCacheTest, ALocalFileIsCopiedUnderAFreeName)
{
    TempDir pictures;
    // The first copy keeps its name and later ones get _000, _001 and so on before the last dot:
    // "a.tar.gz" becomes "a.tar_000.gz". A name with no dot, or with its one dot at the start,
    // takes the number at its end, as in ".hidden_000".
    struct Case {
        const char* file; // CP949
        std::vector<std::string> names; // of successive fetches
    } cases[] = {
        { "b.jpg", { "b.jpg", "b_000.jpg", "b_001.jpg" } },
        { "notes", { "notes", "notes_000" } },
        { ".hidden", { ".hidden", ".hidden_000" } },
        { "a.tar.gz", { "a.tar.gz", "a.tar_000.gz" } },
        { "사진 #1 100%.jpg", { "사진 #1 100%.jpg", "사진 #1 100%_000.jpg" } },
        // A backslash separates folders in names from Windows.
        { "win\\c.jpg", { "c.jpg", "c_000.jpg" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string source = pictures.path() + "/" + c.file;
        // The test writes the file through systemPath, while fetch below is given the unconverted
        // name.
        writeBytes(systemPath(source), std::string("bytes of ") + c.file);
        for (const std::string& expected : c.names) {
            std::string name;
            // A local source needs no item id; the empty one is accepted here, where a web item
            // would be refused.
            ASSERT_TRUE(cache->fetch(source.c_str(), "", &name));
            EXPECT_EQ(name, expected);
            EXPECT_EQ(fileText(work + name), std::string("bytes of ") + c.file);
        }
    }
    EXPECT_EQ(boxes.count(), 0u);
    // Copies are not web items.
    EXPECT_EQ(cache->findItemKey("b.jpg"), nullptr);
}

TEST_F(ItemCacheTest, AWorkFolderWithEveryNumberTakenIsReported)
{
    TempDir pictures;
    writeBytes(pictures.file("b.jpg"), std::string("new"));
    struct Case {
        const char* name;
        bool lastNumberFree;
    } cases[] = { { "the last number free", true }, { "every number taken", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        // Both cases write the whole set again, so the b_900.jpg that the first case fills with
        // "new" is back to "old" for the second.
        writeBytes(work + "b.jpg", std::string("old"));
        // The numbers run from 000 to 900 inclusive, 901 files in all. With b_900.jpg removed, the
        // search has to go to the very last number to succeed.
        for (int i = 0; i <= 900; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "b_%03d.jpg", i);
            writeBytes(work + name, std::string("old"));
        }
        if (c.lastNumberFree)
            deleteFile(work + "b_900.jpg");
        std::string name = "untouched";
        // The null item id is accepted too, because the source is a local file.
        const bool fetched = cache->fetch(pictures.file("b.jpg").c_str(), nullptr, &name);
        EXPECT_EQ(fetched, c.lastNumberFree);
        if (c.lastNumberFree) {
            EXPECT_EQ(name, "b_900.jpg");
            EXPECT_EQ(fileText(work + name), "new");
            EXPECT_EQ(boxes.count(), 0u);
            continue;
        }
        EXPECT_EQ(name, "untouched");
        const auto calls = boxes.calls();
        ASSERT_EQ(calls.size(), 1u);
        // The message names the folder without the slash that work ends in.
        std::string folder = work;
        folder.pop_back();
        EXPECT_EQ(calls[0].text, folder + " 디렉토리에 파일이 너무 많습니다.");
        EXPECT_EQ(calls[0].caption, "복사실패");
        EXPECT_EQ(fileText(work + "b.jpg"), "old");
        // b.jpg and the 901 numbered files make 902: the failed copy added nothing, and the check
        // above shows that it overwrote nothing under the plain name.
        EXPECT_EQ(workFiles().size(), 902u);
    }
}

TEST_F(ItemCacheTest, SourcesThatNeedNoCopyOrCannotBeHad)
{
    TempDir pictures;
    // The folder really exists, so its row fails for being a folder and not for being missing.
    fs::create_directory(pictures.file("folder"));
    // Failures in this table are silent: false, an untouched name and no message box. That
    // includes https, which is taken neither as a web item nor as a local file.
    struct Case {
        const char* name;
        std::string source;
        bool fetched;
        std::string result; // when fetched
    } cases[] = {
        { "colour spec", "color://320 240 255 0 0", true, "color://320 240 255 0 0" },
        { "bare name", "pic.jpg", true, "pic.jpg" },
        { "empty", "", false, "" },
        { "dot dot", "..", false, "" },
        { "missing file", pictures.file("missing.jpg"), false, "" },
        { "a folder", pictures.file("folder"), false, "" },
        { "ends in a slash", pictures.path() + "/", false, "" },
        { "ends in dot dot", pictures.path() + "/..", false, "" },
        { "not http", "https://127.0.0.1/a.jpg", false, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string name = "untouched";
        // The bare name "pic.jpg" succeeds although no such file is in the work folder, so success
        // does not mean that the file exists.
        EXPECT_EQ(cache->fetch(c.source.c_str(), "3001", &name), c.fetched);
        EXPECT_EQ(name, c.fetched ? c.result : "untouched");
    }
    std::string name;
    // A null source is refused in the same way as an empty one.
    EXPECT_FALSE(cache->fetch(nullptr, "3001", &name));
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_TRUE(workFiles().empty());
}

TEST_F(ItemCacheTest, LocalPathsOfNamesAndColourSpecs)
{
    struct Case {
        const char* source;
        bool found;
        std::string path;
    } cases[] = {
        { "color://80 60 0 0 0", true, "color://80 60 0 0 0" },
        { "pic.jpg", true, work + "pic.jpg" },
        { "사진.jpg", true, work + "사진.jpg" },
        { "", false, "" },
        { "..", false, "" },
        { "sub/pic.jpg", false, "" },
        { "/tmp/pic.jpg", false, "" },
        { "http://127.0.0.1/pic.jpg", false, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        std::string path = "untouched";
        // localPath puts the work folder before a bare name and does not look for the file; this
        // test never creates pic.jpg. A name with a folder part is refused.
        EXPECT_EQ(cache->localPath(c.source, &path), c.found);
        EXPECT_EQ(path, c.found ? c.path : "untouched");
    }
    // Without a work folder no name resolves.
    ItemCache homeless("");
    std::string path = "untouched";
    // With an empty folder the result would be the plain "pic.jpg", relative to wherever the
    // program runs, so the name is refused. A colour spec needs no folder and still passes.
    EXPECT_FALSE(homeless.localPath("pic.jpg", &path));
    EXPECT_TRUE(homeless.localPath("color://80 60 0 0 0", &path));
}

TEST_F(ItemCacheTest, StoreFileWritesOnlyInsideTheWorkFolder)
{
    const std::string part = "album part";
    const auto* bytes = reinterpret_cast<const BYTE*>(part.data());
    cache->storeFile("part.jpg", bytes, part.size());
    std::string path;
    ASSERT_TRUE(cache->localPath("part.jpg", &path));
    EXPECT_EQ(fileText(path), "album part");
    // A shorter part replaces the file whole.
    cache->storeFile("part.jpg", bytes, 5);
    // The first 5 of the 10 bytes were stored, and the old " part" must not remain behind them.
    EXPECT_EQ(fileText(path), "album");
    // A null pointer is accepted with size 0 and leaves an empty file.
    cache->storeFile("empty", nullptr, 0);
    EXPECT_EQ(fileSize(work + "empty"), 0);
    // These names lead out of the work folder or name no file. The list and the check for
    // "escaped" below show that they wrote nothing, and no message box reports them.
    for (const char* name : { "../escaped", "..", "sub/x", "/tmp/x", "" })
        cache->storeFile(name, bytes, part.size());
    EXPECT_EQ(workFiles(), (std::vector<std::string> { "empty", "part.jpg" }));
    EXPECT_FALSE(fs::exists(fs::path(work).parent_path().parent_path() / "escaped"));
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(ItemCacheTest, ClearForgetsTheRecordsButKeepsTheFiles)
{
    server.route("/item", body("web item"));
    std::string name;
    ASSERT_TRUE(cache->fetch(server.url("/item").c_str(), "4001", &name));
    // The same URL is used for a file item and a memory item. Neither store serves the other, so
    // both calls download and the count is 2.
    ASSERT_EQ(cache->fetchUrl("4002", server.url("/item"), "", &name), 1);
    cache->addMemoryItem("part", 1)[0] = 'p';
    ASSERT_EQ(requestsFor("/item"), 2u);

    // This drops downloaded and added memory items alike and leaves the records of web files
    // alone.
    cache->clearMemoryItems();
    EXPECT_EQ(cache->findMemoryItemKey("4002"), nullptr);
    EXPECT_EQ(cache->findMemoryItemKey("part"), nullptr);
    EXPECT_NE(cache->findItemKey("4001"), nullptr);

    // Added again so that clear has a memory item to drop; without it the check for "part" below
    // would pass by itself.
    cache->addMemoryItem("part", 1)[0] = 'p';
    cache->clear();
    EXPECT_EQ(cache->findItemKey("4001"), nullptr);
    EXPECT_EQ(cache->findMemoryItemKey("part"), nullptr);
    EXPECT_EQ(fileText(work + "4001"), "web item");
    // A forgotten item is downloaded anew.
    ASSERT_TRUE(cache->fetch(server.url("/item").c_str(), "4001", &name));
    // The file 4001 was still in the folder, yet it was requested again: the record decides
    // whether an item counts as present, not the file.
    EXPECT_EQ(requestsFor("/item"), 3u);
}

} // namespace
