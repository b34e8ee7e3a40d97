/*
 * Runs the items that ItemCache holds in memory: blocks that fetchUrl downloads from the loopback
 * server and blocks that a caller fills through addMemoryItem. Both kinds are read back with
 * getMemoryItem or written out with saveMemoryItem, and findMemoryItemKey shows the id, URL and
 * third string an item was filed under. fetchUrl answers 1 for a download, 2 for an item already
 * held and 0 for a refusal or a failure. The tests also count requests, message boxes and files
 * left in the work folder, since the return value alone would not show them.
 */
#include "engine/scene/ItemCache.h"

#include "tests/engine/scene/ItemCacheFixture.h"
#include "tests/support/TempDir.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <span>
#include <string>

namespace {

std::string textOf(std::span<const BYTE> bytes)
{
    // The span has no terminator, so its length goes along; a zero byte inside an item would not
    // cut the text short.
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

TEST_F(ItemCacheTest, FetchUrlDownloadsAnItemOnceIntoMemory)
{
    server.route("/clip.gif", body("GIF89a clip"));
    // The steps share one cache and build on each other, and requests is a running total. Step 3
    // changes the third string from "" to "animated", so the count goes from 1 to 2; step 4 finds
    // that item and leaves it at 2.
    struct Step {
        const char* id;
        const char* third;
        int result;
        const char* name; // afterwards; the first download leaves it alone
        std::size_t requests;
    } steps[] = {
        { "5001", "", 1, "before", 1 },
        { "5001", "", 2, "5001", 1 },
        // Another third string is another item.
        { "5001", "animated", 1, "before", 2 },
        { "5001", "animated", 2, "5001", 2 },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.id) + " '" + s.third + "'");
        std::string name = "before";
        EXPECT_EQ(cache->fetchUrl(s.id, server.url("/clip.gif"), s.third, &name), s.result);
        EXPECT_EQ(name, s.name);
        EXPECT_EQ(requestsFor("/clip.gif"), s.requests);
        std::span<const BYTE> bytes;
        // This lookup takes the id alone, so it succeeds whichever third string the step used.
        ASSERT_TRUE(cache->getMemoryItem(s.id, &bytes));
        EXPECT_EQ(textOf(bytes), "GIF89a clip");
    }
    // Two keys now share the id and URL. The one with the empty third string sorts before
    // "animated", so it is the one found.
    const MemoryItemKey* key = cache->findMemoryItemKey("5001");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(*key, (MemoryItemKey { "5001", server.url("/clip.gif"), "" }));
    // The temporary file of each fetch is gone.
    EXPECT_TRUE(workFiles().empty());
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(ItemCacheTest, AFailedFetchUrlIsNotKeptAndLeavesNoFile)
{
    HttpReply drop = body(std::string(3000, 'd'));
    drop.declaredLength = 9000;
    server.route("/drop", drop);
    // These 2000 bytes exceed the cap of 1000 set below.
    server.route("/large", body(std::string(2000, 'L')));
    installation.writeSettings("InstallDir=" + installation.folder() + "/\nNetMaxBodyBytes=1000\n");
    struct Case {
        const char* name;
        const char* path;
    } cases[] = {
        { "404", "/missing" },
        { "dropped mid-body", "/drop" },
        { "above the size cap", "/large" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second attempt shows that a failure is not remembered: the path is requested again
        // and the count reaches 2. All cases use the id 6001, so an item left behind by one would
        // be answered from memory in the next.
        for (std::size_t attempt = 1; attempt <= 2; ++attempt) {
            boxes.clear();
            std::string name = "before";
            EXPECT_EQ(cache->fetchUrl("6001", server.url(c.path), "", &name), 0);
            EXPECT_EQ(name, "before");
            const auto calls = boxes.calls();
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].text, kDownloadFailed);
            EXPECT_EQ(calls[0].caption, "오류");
            EXPECT_EQ(cache->findMemoryItemKey("6001"), nullptr);
            EXPECT_EQ(requestsFor(c.path), attempt);
            EXPECT_TRUE(workFiles().empty());
        }
    }
}

TEST_F(ItemCacheTest, FetchUrlTakesOnlyWebItemsWithAnId)
{
    server.route("/clip.gif", body("clip"));
    TempDir local;
    // The file exists, so the local rows are refused for the form of their source and not because
    // nothing is there.
    writeBytes(local.file("clip.gif"), std::string("clip"));
    // The first row pairs a working web URL with an empty id; the others pair a usable id with a
    // source that is not http. One wrong half is enough for a refusal.
    struct Case {
        const char* name;
        std::string id;
        std::string url;
    } cases[] = {
        { "empty id", "", server.url("/clip.gif") },
        { "local path", "7001", local.file("clip.gif") },
        { "file URL", "7001", "file://" + local.file("clip.gif") },
        { "colour spec", "7001", "color://80 60 0 0 0" },
        { "bare name", "7001", "clip.gif" },
        { "empty URL", "7001", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string name = "before";
        EXPECT_EQ(cache->fetchUrl(c.id, c.url, "", &name), 0);
        EXPECT_EQ(name, "before");
    }
    EXPECT_EQ(cache->findMemoryItemKey("7001"), nullptr);
    EXPECT_EQ(cache->findMemoryItemKey(""), nullptr);
    // Unlike a failed download, these refusals come before any request and show no message box.
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(ItemCacheTest, MemoryItemsAreFoundByNameInKeyOrder)
{
    server.route("/z", body("under the z key"));
    server.route("/a", body("under the a key"));
    std::string name;
    // Same item id under two keys: the key that sorts first answers.
    ASSERT_EQ(cache->fetchUrl("clip", server.url("/z"), "", &name), 1);
    std::span<const BYTE> bytes;
    ASSERT_TRUE(cache->getMemoryItem("clip", &bytes));
    EXPECT_EQ(textOf(bytes), "under the z key");
    // The cache now holds two items with the id "clip". They differ in the URL, and "/a" sorts
    // before "/z", so the later download hides the earlier one.
    ASSERT_EQ(cache->fetchUrl("clip", server.url("/a"), "", &name), 1);
    ASSERT_TRUE(cache->getMemoryItem("clip", &bytes));
    EXPECT_EQ(textOf(bytes), "under the a key");
    // ("clip", "clip", "clip") sorts before ("clip", "http://...", "").
    std::memcpy(cache->addMemoryItem("clip", 4), "mine", 4);
    ASSERT_TRUE(cache->getMemoryItem("clip", &bytes));
    EXPECT_EQ(textOf(bytes), "mine");
    // addMemoryItem uses its name for all three parts of the key.
    EXPECT_EQ(*cache->findMemoryItemKey("clip"), (MemoryItemKey { "clip", "clip", "clip" }));
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(ItemCacheTest, AddMemoryItemReplacesTheItemOfItsName)
{
    std::memcpy(cache->addMemoryItem("part", 5), "first", 5);
    // The same name gives the same key, so this block of 3 bytes takes the place of the one of 5,
    // size included.
    BYTE* second = cache->addMemoryItem("part", 3);
    ASSERT_NE(second, nullptr);
    std::memcpy(second, "new", 3);
    std::span<const BYTE> bytes;
    ASSERT_TRUE(cache->getMemoryItem("part", &bytes));
    // The view is the very block that addMemoryItem returned and not a copy, so what is written
    // through that pointer is what a lookup sees.
    EXPECT_EQ(bytes.data(), second);
    EXPECT_EQ(textOf(bytes), "new");
    // An empty block is a block too.
    BYTE* empty = cache->addMemoryItem("empty", 0);
    // A block of size 0 still has a non-null pointer and is found with an empty span, which keeps
    // it apart from a missing item.
    EXPECT_NE(empty, nullptr);
    ASSERT_TRUE(cache->getMemoryItem("empty", &bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(ItemCacheTest, AMissingMemoryItemIsReportedOnEveryLookup)
{
    // With one item present, the lookups below fail for the name and not because the cache is
    // empty.
    std::memcpy(cache->addMemoryItem("part", 4), "part", 4);
    TempDir target;
    struct Case {
        const char* name;
        std::function<bool()> lookup;
    } cases[] = {
        { "getMemoryItem",
            [&] {
                std::span<const BYTE> bytes;
                return cache->getMemoryItem("nope", &bytes);
            } },
        { "saveMemoryItem", [&] { return cache->saveMemoryItem("nope", target.file("nope.bin")); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that one box per lookup is counted and none is carried over.
        boxes.clear();
        EXPECT_FALSE(c.lookup());
        const auto calls = boxes.calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].text, "(nope) 리소스를 로드하지 못했습니다");
        EXPECT_EQ(calls[0].caption, "Vuzo");
        EXPECT_EQ(calls[0].style, MB_OK | MB_ICONINFORMATION);
    }
    // The failed save stops before it creates its target.
    EXPECT_FALSE(fileExists(target.file("nope.bin")));
}

TEST_F(ItemCacheTest, SaveMemoryItemWritesTheWholeBlock)
{
    std::memcpy(cache->addMemoryItem("clip", 6), "EMF...", 6);
    TempDir target;
    // The old file has 24 bytes and the block 6, so a write that did not shorten the file would
    // leave old text behind.
    writeBytes(target.file("clip.emf"), std::string("an older and longer file"));
    EXPECT_TRUE(cache->saveMemoryItem("clip", target.file("clip.emf")));
    EXPECT_EQ(fileText(target.file("clip.emf")), "EMF...");
    // The item exists here but the target's folder does not. That returns false without a message
    // box, so the caller learns of it from the result alone.
    EXPECT_FALSE(cache->saveMemoryItem("clip", target.file("missing/clip.emf")));
    EXPECT_EQ(boxes.count(), 0u);
}

} // namespace
