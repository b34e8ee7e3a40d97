/*
 * Calls downloadToFile and fetchToMemory against the test server and compares the HRESULT of each
 * outcome. downloadToFile writes an http body to a given path; fetchToMemory goes through a
 * temporary file in a given folder and hands back a block with its size. Both refuse a source that
 * is not http with E_INVALIDARG, and both leave the caller's outputs alone when they fail.
 */
#include "engine/scene/ItemDownload.h"

#include "platform/base/Files.h"
#include "tests/platform/net/NetTestFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using ItemDownloadTest = NetTest;

// Builds the failure HRESULT of a Win32 error: ERROR_FILE_NOT_FOUND is 2 and gives 0x80070002. The
// code must fit in the low 16 bits, and 0 would not become S_OK.
HRESULT fromError(DWORD error)
{
    return static_cast<HRESULT>(0x80070000u | error);
}

TEST_F(ItemDownloadTest, DownloadToFileTakesOnlyHttp)
{
    TempDir folder;
    writeBytes(folder.file("local.gif"), std::string("local"));
    HttpReply reply;
    reply.body = "item bytes";
    server.route("/item.gif", reply);
    struct Case {
        const char* name;
        std::string url;
        HRESULT result;
    } cases[] = {
        { "http", server.url("/item.gif"), S_OK },
        { "404", server.url("/missing"), fromError(ERROR_FILE_NOT_FOUND) },
        { "file URL", "file://" + folder.file("local.gif"), E_INVALIDARG },
        { "local path", folder.file("local.gif"), E_INVALIDARG },
        { "https", "https://127.0.0.1/item.gif", E_INVALIDARG },
        { "empty", "", E_INVALIDARG },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A start value that no reply here has as its length, so an untouched count can be told
        // from a written one.
        std::uint64_t bytes = 99;
        EXPECT_EQ(downloadToFile(c.url.c_str(), folder.file("target"), &bytes), c.result);
        EXPECT_EQ(bytes, c.result == S_OK ? reply.body.size() : 99u);
        EXPECT_EQ(fileExists(folder.file("target")), c.result == S_OK);
        // Removed after each row, or a file from a successful row would spoil the existence check
        // of the next.
        deleteFile(folder.file("target"));
    }
    // The count pointer may be null in this call, which is refused for its null URL.
    EXPECT_EQ(downloadToFile(nullptr, folder.file("target"), nullptr), E_INVALIDARG);
    EXPECT_EQ(server.requests().front().userAgent, "Vuzo Item Downloader v1.0");
}

TEST_F(ItemDownloadTest, FetchToMemoryRemovesItsTemporaryFileOnEveryPath)
{
    HttpReply reply;
    reply.body = patternBody(50000);
    reply.pieceBytes = 7000;
    server.route("/item", reply);
    HttpReply drop;
    drop.body = patternBody(500);
    drop.declaredLength = 5000;
    server.route("/drop", drop);
    // The cap is inclusive: the body of 50000 bytes passes with a cap of 50000 and fails with
    // 49999.
    struct Case {
        const char* name;
        std::string url;
        const char* settings;
        HRESULT result;
    } cases[] = {
        { "whole", server.url("/item"), "", S_OK },
        { "at the cap", server.url("/item"), "NetMaxBodyBytes=50000\n", S_OK },
        { "above the cap", server.url("/item"), "NetMaxBodyBytes=49999\n", fromError(ERROR_FILE_TOO_LARGE) },
        { "404", server.url("/missing"), "", fromError(ERROR_FILE_NOT_FOUND) },
        { "dropped", server.url("/drop"), "", fromError(ERROR_INTERNET_CONNECTION_ABORTED) },
        { "not http", "file:///etc/hostname", "", E_INVALIDARG },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written for each row, the empty text too, so that the cap of one row does not stay in
        // force for the next.
        writeSettings(c.settings);
        TempDir folder;
        std::unique_ptr<BYTE[]> block;
        std::size_t size = 77;
        EXPECT_EQ(fetchToMemory(c.url.c_str(), folder.path(), &block, &size), c.result);
        if (c.result == S_OK) {
            ASSERT_NE(block, nullptr);
            ASSERT_EQ(size, reply.body.size());
            // Compared inside EXPECT_TRUE, so a mismatch does not print two texts of 50000 bytes.
            EXPECT_TRUE(std::string(reinterpret_cast<const char*>(block.get()), size) == reply.body);
        } else {
            EXPECT_EQ(block, nullptr);
            EXPECT_EQ(size, 77u);
        }
        // Success is checked as well: once the block is filled, the temporary file has to go.
        EXPECT_TRUE(listPlainFiles(folder.path()).empty());
    }
}

TEST_F(ItemDownloadTest, FetchToMemoryNeedsAFolder)
{
    HttpReply reply;
    reply.body = "x";
    server.route("/item", reply);
    TempDir folder;
    std::unique_ptr<BYTE[]> block;
    std::size_t size = 0;
    EXPECT_EQ(fetchToMemory(server.url("/item").c_str(), "", &block, &size), E_INVALIDARG);
    // An empty folder name is an invalid argument, while a folder that does not exist is a plain
    // failure. Both are found before the server is asked.
    EXPECT_EQ(fetchToMemory(server.url("/item").c_str(), folder.file("missing"), &block, &size), E_FAIL);
    EXPECT_EQ(block, nullptr);
    EXPECT_TRUE(server.requests().empty());
}

} // namespace
