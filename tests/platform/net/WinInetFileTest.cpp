#include "platform/net/WinInet.h"

#include "platform/base/Cp949.h"
#include "platform/net/InternetError.h"
#include "tests/platform/net/NetTestFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using FileSourceTest = NetTest;

TEST_F(FileSourceTest, APathIsTakenAsItStands)
{
    TempDir folder;
    // CP949 names (the sources are compiled with that execution charset).
    const char* names[] = { "a b.bin", "x#y.bin", "100%.bin", "%41%20#frag.bin", "?query=1.bin", "한글 이름.bin" };
    for (const char* name : names) {
        SCOPED_TRACE(cp949ToUtf8(name));
        // Ending the body with the name makes the contents differ from file to file, so opening
        // the wrong one would show.
        const std::string body = patternBody(5000) + name;
        // On disk the name is UTF-8, while the address below carries the CP949 bytes. The source
        // has to convert the name, yet must not decode %41 or cut at # or ?.
        writeBytes(folder.path() + "/" + cp949ToUtf8(name), body);
        const Transfer t = readWhole("file://" + folder.path() + "/" + name, 1000);
        ASSERT_TRUE(t.ok) << t.error;
        EXPECT_TRUE(t.body == body);
    }
}

TEST_F(FileSourceTest, OnlyRegularFilesOpen)
{
    TempDir folder;
    // A plain blocking open of a FIFO for reading waits for a writer. There is none here, so such
    // an open would hang the test instead of failing.
    ASSERT_EQ(mkfifo(folder.file("fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(folder.file("folder"));
    const char* names[] = { "missing", "fifo", "folder" };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const Transfer t = readWhole("file://" + folder.file(name), 1000);
        EXPECT_FALSE(t.opened);
        // The three kinds give the same error, so a caller can't tell a folder or FIFO from a
        // missing file.
        EXPECT_EQ(t.error, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    }
}

// Skips behave alike on both kinds of source.
class ForwardSkipTest : public NetTest {
protected:
    TempDir folder;
    const std::string body = patternBody(100);

    // Sets up both sources before giving out their addresses, so a test must call it before open.
    // The HTTP body comes in pieces of 30 bytes, which makes skips and reads cross piece borders.
    std::vector<std::pair<const char*, std::string>> sources()
    {
        HttpReply reply;
        reply.body = body;
        reply.pieceBytes = 30;
        server.route("/skip", reply);
        writeBytes(folder.file("skip.bin"), body);
        return { { "http", server.url("/skip") }, { "file", "file://" + folder.file("skip.bin") } };
    }

    // Declared after the server, so it is closed before the server is destroyed. The URL handles
    // are locals of the tests and go earlier still.
    InternetHandlePtr session { InternetOpenA("Zestra", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0) };

    InternetHandlePtr open(const std::string& source)
    {
        return InternetHandlePtr(InternetOpenUrlA(session.get(), source.c_str(), nullptr, 0, 0, 0));
    }

    // Returns the bytes actually given, so the result is shorter than count near the end and empty
    // at the end. A failed read is recorded as a test failure, but the test goes on.
    std::string read(HINTERNET url, DWORD count)
    {
        std::string out(count, '\0');
        DWORD got = 0;
        EXPECT_TRUE(InternetReadFile(url, out.data(), count, &got)) << GetLastError();
        out.resize(got);
        return out;
    }
};

TEST_F(ForwardSkipTest, SkipsMoveForwardFromTheCurrentPosition)
{
    for (const auto& [name, source] : sources()) {
        SCOPED_TRACE(name);
        InternetHandlePtr url = open(source);
        ASSERT_TRUE(url) << GetLastError();
        // The return value is the new position. The steps run 0 + 10 = 10, a read to 15, + 40 =
        // 55, a read to 65, + 35 = 100.
        EXPECT_EQ(InternetSetFilePointer(url.get(), 10, nullptr, FILE_CURRENT, 0), 10u);
        EXPECT_EQ(read(url.get(), 5), body.substr(10, 5));
        // A distance of 0 moves nothing and so asks for the current position.
        EXPECT_EQ(InternetSetFilePointer(url.get(), 0, nullptr, FILE_CURRENT, 0), 15u);
        EXPECT_EQ(InternetSetFilePointer(url.get(), 40, nullptr, FILE_CURRENT, 0), 55u);
        EXPECT_EQ(read(url.get(), 10), body.substr(55, 10));
        // Landing exactly on the end of the 100-byte body is allowed; the next read then succeeds
        // with no bytes.
        EXPECT_EQ(InternetSetFilePointer(url.get(), 35, nullptr, FILE_CURRENT, 0), 100u);
        EXPECT_EQ(read(url.get(), 10), "");
    }
}

TEST_F(ForwardSkipTest, OtherMovesFail)
{
    struct Case {
        const char* name;
        LONG distance;
        bool high;
        DWORD method;
        DWORD error;
    };
    const Case cases[] = {
        { "past the end", 200, false, FILE_CURRENT, ERROR_HANDLE_EOF },
        { "backward", -1, false, FILE_CURRENT, static_cast<DWORD>(ERROR_INVALID_PARAMETER) },
        { "from the beginning", 20, false, FILE_BEGIN, static_cast<DWORD>(ERROR_INVALID_PARAMETER) },
        { "from the end", 0, false, FILE_END, static_cast<DWORD>(ERROR_INVALID_PARAMETER) },
        { "with a high part", 20, true, FILE_CURRENT, static_cast<DWORD>(ERROR_INVALID_PARAMETER) },
    };
    for (const auto& [name, source] : sources()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + ": " + c.name);
            InternetHandlePtr url = open(source);
            ASSERT_TRUE(url) << GetLastError();
            // Reading 10 bytes first makes the refusals mean something: one byte back would be
            // position 9, and 20 from the beginning would lie ahead. The skip of 200 aims at 210,
            // past the end at 100.
            ASSERT_EQ(read(url.get(), 10), body.substr(0, 10));
            LONG high = 0;
            EXPECT_EQ(InternetSetFilePointer(url.get(), c.distance, c.high ? &high : nullptr, c.method, 0),
                INVALID_SET_FILE_POINTER);
            EXPECT_EQ(GetLastError(), c.error);
            // A refused move leaves the stream where it was.
            if (c.error == static_cast<DWORD>(ERROR_INVALID_PARAMETER)) {
                // Checked for invalid moves only. After ERROR_HANDLE_EOF the test makes no claim
                // about the position.
                EXPECT_EQ(read(url.get(), 10), body.substr(10, 10));
            }
        }
    }
}

} // namespace
