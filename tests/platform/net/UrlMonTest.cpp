/*
 * Downloads from the scripted server into temporary folders and checks the result code, the file's
 * bytes and what else is left in the folder. Both entry points are covered: downloadUrlToFile,
 * which takes an agent name and can report a byte count, and URLDownloadToFileA with its COM-style
 * arguments. The folder is made anew for each case, so a leftover file can come only from the
 * download under test.
 */
#include "platform/net/UrlMon.h"

#include "platform/base/Files.h"
#include "platform/net/InternetError.h"
#include "tests/platform/net/NetTestFixture.h"

#include <gtest/gtest.h>

namespace {

using DownloadTest = NetTest;

// Builds the HRESULT form of a Win32 error: failure bit and Win32 facility in the high half, the
// code in the low 16 bits. ERROR_FILE_NOT_FOUND, which is 2, becomes 0x80070002. It holds for
// codes below 0x10000, since a larger one would run into the high half.
HRESULT fromError(DWORD error)
{
    return static_cast<HRESULT>(0x80070000u | error);
}

TEST_F(DownloadTest, WritesTheWholeBody)
{
    struct Case {
        const char* name;
        std::size_t size;
        std::size_t pieceBytes;
    };
    const Case cases[] = {
        { "small", 10, 0 },
        { "in pieces", 100000, 3000 },
        { "empty", 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        HttpReply reply;
        reply.body = patternBody(c.size);
        reply.pieceBytes = c.pieceBytes;
        server.route("/item", reply);
        // Starts at a value no case expects, so the empty body proves that 0 is really stored.
        std::uint64_t bytes = 12345;
        ASSERT_EQ(downloadUrlToFile("Vuzo Item Downloader v1.0", server.url("/item").c_str(), folder.file("item.bin"), &bytes), S_OK);
        EXPECT_EQ(bytes, c.size);
        // The read limit of 1 MiB lies well above the largest body, 100000 bytes.
        const FileBytes file = readWholeFile(folder.file("item.bin"), 1 << 20);
        ASSERT_TRUE(file.ok());
        EXPECT_TRUE(std::string(file.bytes.begin(), file.bytes.end()) == reply.body);
        // The target must be the sole file, so a partial or temporary file left beside it fails
        // the case.
        EXPECT_EQ(listPlainFiles(folder.path()), std::vector<std::string> { "item.bin" });
    }
    // The server keeps requests across the loop, so this looks at the last case's request.
    EXPECT_EQ(server.requests().back().userAgent, "Vuzo Item Downloader v1.0");
}

TEST_F(DownloadTest, AFailureLeavesNoFile)
{
    HttpReply drop;
    drop.body = patternBody(400);
    // The server announces 1000 bytes but has 400 to send, so the transfer ends 600 bytes short.
    drop.declaredLength = 1000;
    server.route("/drop", drop);
    server.route("/ftp", redirectTo("ftp://127.0.0.1/item"));
    struct Case {
        const char* name;
        std::string url;
        bool targetExists;
        HRESULT result;
    };
    const Case cases[] = {
        { "404", server.url("/missing"), false, fromError(ERROR_FILE_NOT_FOUND) },
        { "dropped", server.url("/drop"), false, fromError(ERROR_INTERNET_CONNECTION_ABORTED) },
        { "dropped over a file", server.url("/drop"), true, fromError(ERROR_INTERNET_CONNECTION_ABORTED) },
        { "redirected to ftp", server.url("/ftp"), false, fromError(ERROR_HTTP_REDIRECT_FAILED) },
        { "nothing listening", "http://127.0.0.1:1/item", false, fromError(ERROR_INTERNET_CANNOT_CONNECT) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        if (c.targetExists)
            writeBytes(folder.file("item.bin"), std::string("old"));
        // The byte count is optional: null is passed for it here.
        EXPECT_EQ(downloadUrlToFile("Vuzo", c.url.c_str(), folder.file("item.bin"), nullptr), c.result);
        if (c.targetExists) {
            EXPECT_EQ(listPlainFiles(folder.path()), std::vector<std::string> { "item.bin" });
            // Three bytes is the length of "old": a failed download must leave an existing target
            // in place, neither emptied nor replaced by the 400 bytes that did arrive.
            EXPECT_EQ(fileSize(folder.file("item.bin")), 3);
        } else {
            EXPECT_TRUE(listPlainFiles(folder.path()).empty());
        }
    }
}

TEST_F(DownloadTest, URLDownloadToFileReplacesTheTarget)
{
    TempDir folder;
    HttpReply reply;
    reply.body = "package bytes";
    server.route("/album.kvz", reply);
    // The caller made the target empty beforehand.
    writeBytes(folder.file("kvz1.tmp"), std::string());
    const std::string target = folder.file("kvz1.tmp");
    EXPECT_EQ(URLDownloadToFileA(nullptr, server.url("/album.kvz").c_str(), target.c_str(), 0, nullptr), S_OK);
    EXPECT_EQ(fileSize(target), static_cast<long long>(reply.body.size()));
    // Any non-null pointer will do as the callback, because the call is expected to refuse it with
    // E_NOTIMPL.
    int callback = 0;
    EXPECT_EQ(URLDownloadToFileA(nullptr, server.url("/album.kvz").c_str(), target.c_str(), 0, &callback), E_NOTIMPL);
    EXPECT_EQ(URLDownloadToFileA(nullptr, nullptr, target.c_str(), 0, nullptr), E_INVALIDARG);
}

} // namespace
