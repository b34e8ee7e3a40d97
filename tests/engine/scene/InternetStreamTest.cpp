#include "engine/scene/InternetStream.h"

#include "platform/base/Cp949.h"
#include "tests/platform/net/NetTestFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class InternetStreamTest : public NetTest {
protected:
    TempDir folder;

    // A local file of the given CP949 name holding body; its CP949 path.
    std::string localFile(const std::string& cp949Name, const std::string& body)
    {
        writeBytes(folder.path() + "/" + cp949ToUtf8(cp949Name), body);
        return folder.path() + "/" + cp949Name;
    }
    // The same body served over HTTP in pieces and as a local file.
    std::vector<std::pair<const char*, std::string>> sources(const std::string& body)
    {
        HttpReply reply;
        reply.body = body;
        reply.pieceBytes = 700;
        server.route("/body", reply);
        return { { "http", server.url("/body") }, { "file", localFile("body.bin", body) } };
    }
};

HttpReply replyOf(const std::string& body)
{
    HttpReply reply;
    reply.body = body;
    return reply;
}

// The rest of the stream, read in reads of 1000 bytes.
std::string readRest(HINTERNET url)
{
    std::string out;
    std::vector<BYTE> buffer(1000);
    std::size_t got = 0;
    while (readUpTo(url, buffer, &got) && got > 0)
        out.append(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got));
    return out;
}

TEST_F(InternetStreamTest, HttpIsTakenAsItStandsAndAnythingElseAsALocalPath)
{
    const std::string body = patternBody(3000);
    server.route("/album.kvz", replyOf(body));
    struct Case {
        const char* name;
        std::string source;
        bool opens;
    };
    const Case cases[] = {
        { "http", server.url("/album.kvz"), true },
        { "a path with blanks, '#' and '%'", localFile("my album #2 100%.kvz", body), true },
        { "a path with escapes and a query", localFile("%41%20?x=1#top.kvz", body), true },
        { "a Korean path", localFile("앨범 모음 #1.kvz", body), true },
        { "a missing file", folder.file("missing.kvz"), false },
        { "a folder", folder.path(), false },
        { "a file URL is a path too", "file://" + localFile("url.kvz", body), false },
        { "http not found", server.url("/missing.kvz"), false },
        { "empty", "", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InternetStream stream;
        ASSERT_EQ(openUrlStream(stream, c.source), c.opens);
        EXPECT_EQ(stream.isOpen(), c.opens);
        // A failed open leaves no session behind.
        EXPECT_EQ(stream.internet != nullptr, c.opens);
        if (c.opens) {
            EXPECT_TRUE(readRest(stream.url.get()) == body);
        }
    }
    ASSERT_FALSE(server.requests().empty());
    EXPECT_EQ(server.requests().front().path, "/album.kvz");
    EXPECT_EQ(server.requests().front().userAgent, "Zestra");
}

TEST_F(InternetStreamTest, OpenUrlTakesTheUrlWhole)
{
    const std::string path = localFile("a b#c.mp3", "music");
    struct Case {
        const char* name;
        std::string url;
        bool opens;
    };
    const Case cases[] = {
        { "file URL", "file://" + path, true },
        { "plain path", path, false },
        { "a zero inside", "file://" + path + std::string(1, '\0') + ".x", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InternetStream stream;
        EXPECT_EQ(openUrl(c.url, stream), c.opens);
        EXPECT_EQ(stream.isOpen(), c.opens);
        if (c.opens) {
            EXPECT_EQ(readRest(stream.url.get()), "music");
        }
    }
}

TEST_F(InternetStreamTest, ASessionGoesDirectAroundAnyProxy)
{
    // A proxy that nobody answers: a session that used it could not open.
    ScopedEnv proxy("http_proxy", "http://127.0.0.1:9");
    ScopedEnv noProxyAtAll("no_proxy", "");
    server.route("/a", replyOf("direct"));
    InternetStream stream;
    ASSERT_TRUE(openUrlStream(stream, server.url("/a")));
    EXPECT_EQ(readRest(stream.url.get()), "direct");
}

TEST_F(InternetStreamTest, ReadExactGivesTheWholeCountOrFails)
{
    const std::string body = patternBody(5000);
    struct Case {
        const char* name;
        std::vector<std::size_t> counts;
        std::vector<bool> results;
    };
    const Case cases[] = {
        { "the whole body, then nothing", { 5000, 1 }, { true, false } },
        { "in parts across pieces", { 1, 999, 2500, 1500 }, { true, true, true, true } },
        { "more than the body", { 5001 }, { false } },
        { "more than the rest", { 4000, 1001 }, { true, false } },
        { "a count of 0 reads nothing", { 0, 5000, 0 }, { true, true, true } },
    };
    for (const auto& [kind, source] : sources(body)) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind) + ": " + c.name);
            InternetStream stream;
            ASSERT_TRUE(openUrlStream(stream, source));
            std::size_t offset = 0;
            for (std::size_t i = 0; i < c.counts.size(); ++i) {
                std::vector<BYTE> buffer(c.counts[i], 0xEE);
                ASSERT_EQ(readExact(stream.url.get(), buffer), c.results[i]) << "read " << i;
                if (!c.results[i])
                    break;
                EXPECT_TRUE(std::string(buffer.begin(), buffer.end()) == body.substr(offset, c.counts[i]));
                offset += c.counts[i];
            }
        }
    }
}

TEST_F(InternetStreamTest, ReadUpToEndsAtTheBufferOrTheData)
{
    const std::string body = patternBody(5000);
    for (const auto& [kind, source] : sources(body)) {
        SCOPED_TRACE(kind);
        InternetStream stream;
        ASSERT_TRUE(openUrlStream(stream, source));
        std::vector<BYTE> buffer(3000, 0xEE);
        const std::size_t expected[] = { 3000, 2000, 0 };
        std::string got;
        for (std::size_t want : expected) {
            std::size_t read = 99;
            ASSERT_TRUE(readUpTo(stream.url.get(), buffer, &read));
            ASSERT_EQ(read, want);
            got.append(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(read));
        }
        EXPECT_TRUE(got == body);
        // An empty buffer reads nothing, also at the end.
        std::size_t read = 99;
        EXPECT_TRUE(readUpTo(stream.url.get(), std::span<BYTE>(), &read));
        EXPECT_EQ(read, 0u);
    }
}

TEST_F(InternetStreamTest, AStreamThatEndsEarlyOrPassesItsCapFails)
{
    const std::string body = patternBody(5000);
    HttpReply dropped = replyOf(body.substr(0, 1200));
    dropped.declaredLength = body.size();
    HttpReply unannounced = replyOf(body);
    unannounced.sendLength = false;
    struct Case {
        const char* name;
        HttpReply reply;
        const char* settings;
        bool opens;
        bool readsWhole; // readExact of the body, readUpTo of more
    };
    const Case cases[] = {
        { "whole", replyOf(body), "", true, true },
        { "dropped mid-body", dropped, "", true, false },
        { "ends at the close", unannounced, "", true, true },
        { "at the body cap", replyOf(body), "NetMaxBodyBytes=5000\n", true, true },
        { "declared above the body cap", replyOf(body), "NetMaxBodyBytes=4999\n", false, false },
        { "passing the body cap", unannounced, "NetMaxBodyBytes=4999\n", true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeSettings(c.settings);
        server.route("/early", c.reply);
        InternetStream stream;
        ASSERT_EQ(openUrlStream(stream, server.url("/early")), c.opens);
        if (!c.opens)
            continue;
        std::vector<BYTE> exact(body.size());
        EXPECT_EQ(readExact(stream.url.get(), exact), c.readsWhole);
        if (c.readsWhole) {
            EXPECT_TRUE(std::string(exact.begin(), exact.end()) == body);
        }

        ASSERT_TRUE(openUrlStream(stream, server.url("/early")));
        std::vector<BYTE> more(body.size() + 100);
        std::size_t read = 0;
        EXPECT_EQ(readUpTo(stream.url.get(), more, &read), c.readsWhole);
        EXPECT_LE(read, c.reply.body.size());
        if (c.readsWhole) {
            EXPECT_EQ(read, body.size());
        }
    }
}

TEST_F(InternetStreamTest, AnOpenReplacesTheStreamAndCloseClearsIt)
{
    const std::string first = localFile("first.kvz", "first bytes");
    const std::string second = localFile("second.kvz", "second bytes");
    InternetStream stream;
    ASSERT_TRUE(openUrlStream(stream, first));
    std::vector<BYTE> head(6);
    ASSERT_TRUE(readExact(stream.url.get(), head));

    ASSERT_TRUE(openUrlStream(stream, second));
    EXPECT_EQ(readRest(stream.url.get()), "second bytes");

    // A failed open does not keep the stream it replaced.
    EXPECT_FALSE(openUrlStream(stream, folder.file("missing")));
    EXPECT_FALSE(stream.isOpen());
    EXPECT_EQ(stream.internet, nullptr);

    ASSERT_TRUE(openUrlStream(stream, first));
    closeUrl(stream);
    EXPECT_EQ(stream.url, nullptr);
    EXPECT_EQ(stream.internet, nullptr);
    closeUrl(stream);
    EXPECT_FALSE(stream.isOpen());
}

} // namespace
