/*
 * Runs the HTTP side of the stream calls against the scripted server: exact read sizes, statuses,
 * redirects, short bodies, the size cap, time-outs, proxies and handle checks. Most tests set a
 * reply on a route, fetch it with readWhole and inspect the Transfer, where opened tells a failed
 * open from a failure while reading. Settings are written before the session is opened. Routes are
 * replaced from case to case, while the server's list of requests grows through the test.
 */
#include "platform/net/WinInet.h"

#include "platform/base/Clock.h"
#include "platform/net/InternetError.h"
#include "tests/platform/net/NetTestFixture.h"

#include <gtest/gtest.h>

namespace {

using HttpStreamTest = NetTest;

// Every read gives exactly what was asked until the body runs out, then the
// rest, then 0.
void expectExactReads(const Transfer& t, std::size_t bodySize, DWORD readSize)
{
    // Counts down what is still owed. For 25000 bytes in reads of 10240 the expected reads are
    // 10240, 10240, 4520 and then 0.
    std::size_t left = bodySize;
    for (std::size_t i = 0; i < t.reads.size(); ++i) {
        const DWORD expected = static_cast<DWORD>(std::min<std::size_t>(left, readSize));
        // A failed ASSERT leaves this helper only, not the test that called it.
        ASSERT_EQ(t.reads[i], expected) << "read " << i;
        left -= expected;
    }
    // Needs at least one read on record. A transfer with ok set has one, because readWhole stores
    // the final 0 before it stops.
    EXPECT_EQ(t.reads.back(), 0u);
}

TEST_F(HttpStreamTest, ReadsTheBodyWholeInExactPieces)
{
    struct Case {
        const char* name;
        std::size_t bodySize;
        std::size_t pieceBytes;
        DWORD readSize;
    };
    // Sizes are chosen not to line up. Pieces of 1000 are no multiple of 7, so some reads join two
    // pieces, and 25000 = 3571 * 7 + 3 leaves a last read of 3 bytes.
    const Case cases[] = {
        { "reads of 1", 3000, 1000, 1 },
        { "reads of 7 across pieces", 25000, 1000, 7 },
        { "reads of 10240", 25000, 999, 10240 },
        // Larger than the unread bytes that a stream holds before it pauses.
        { "reads of 10240 over 2 MiB", 2 << 20, 0, 10240 },
        { "empty body", 0, 0, 10240 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpReply reply;
        reply.body = patternBody(c.bodySize);
        reply.pieceBytes = c.pieceBytes;
        server.route("/body", reply);
        const Transfer t = readWhole(server.url("/body"), c.readSize);
        // Checked first, because expectExactReads relies on a transfer that reached its end.
        ASSERT_TRUE(t.ok) << t.error;
        EXPECT_TRUE(t.body == reply.body);
        expectExactReads(t, c.bodySize, c.readSize);
    }
    // Guards the front() calls below, which need a non-empty list.
    ASSERT_FALSE(server.requests().empty());
    EXPECT_EQ(server.requests().front().userAgent, "Zestra");
    EXPECT_EQ(server.requests().front().method, "GET");
}

TEST_F(HttpStreamTest, AReadWaitsForPiecesUntilItsCountOrTheEnd)
{
    struct Case {
        const char* name;
        DWORD readSize;
        DWORD firstRead;
    };
    // The 70 bytes come as ten pieces of 7. A read of 50 has to wait for the eighth piece, since
    // seven give 49, and must keep the 6 bytes left over for the next read.
    const Case cases[] = {
        { "more than the body: the whole body", 10240, 70 },
        { "less than the body: exactly the count", 50, 50 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpReply reply;
        reply.body = patternBody(70);
        reply.pieceBytes = 7;
        reply.pieceDelayMs = 20;
        server.route("/pieces", reply);
        const Transfer t = readWhole(server.url("/pieces"), c.readSize);
        ASSERT_TRUE(t.ok) << t.error;
        ASSERT_FALSE(t.reads.empty());
        // A read that returned as soon as something arrived would give 7 here.
        EXPECT_EQ(t.reads.front(), c.firstRead);
        EXPECT_TRUE(t.body == reply.body);
    }
}

TEST_F(HttpStreamTest, BytesArriveBeforeTheBodyEnds)
{
    // The server stops sending after the first 100 bytes for longer than the
    // test runs; those bytes must still be readable.
    HttpReply reply;
    reply.body = patternBody(200);
    reply.stallAfter = 100;
    reply.stallMs = 120 * 1000;
    server.route("/slow", reply);
    InternetHandlePtr session(InternetOpenA("Zestra", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
    // Declared after the session, so it is closed first when the test ends, with the server still
    // stalling.
    InternetHandlePtr url(InternetOpenUrlA(session.get(), server.url("/slow").c_str(), nullptr, 0, 0, 0));
    ASSERT_TRUE(url) << GetLastError();
    char buffer[100];
    DWORD got = 0;
    // Asks for exactly the 100 bytes sent before the stall. A larger count would wait for the
    // rest.
    ASSERT_TRUE(InternetReadFile(url.get(), buffer, sizeof buffer, &got)) << GetLastError();
    ASSERT_EQ(got, 100u);
    EXPECT_EQ(std::string(buffer, got), reply.body.substr(0, 100));
}

TEST_F(HttpStreamTest, OnlyA2xxStatusGivesData)
{
    struct Case {
        const char* name;
        int status;
        std::vector<std::string> headers;
        DWORD error; // 0: opened and read whole
    };
    // A 301 without a location is treated like any other status outside 2xx, not as a failed
    // redirect.
    const Case cases[] = {
        { "200", 200, {}, 0 },
        { "204", 204, {}, 0 },
        { "404", 404, {}, ERROR_FILE_NOT_FOUND },
        { "500", 500, {}, ERROR_FILE_NOT_FOUND },
        { "a redirect status without a location", 301, {}, ERROR_FILE_NOT_FOUND },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpReply reply;
        reply.status = c.status;
        reply.headers = c.headers;
        // A 204 answer carries no body, so its transfer opens and ends at once with no bytes.
        reply.body = c.status == 204 ? "" : "page text";
        server.route("/status", reply);
        const Transfer t = readWhole(server.url("/status"), 10240);
        if (c.error) {
            EXPECT_FALSE(t.opened);
            EXPECT_EQ(t.error, c.error);
        } else {
            ASSERT_TRUE(t.ok) << t.error;
            EXPECT_EQ(t.body, reply.body);
        }
    }
}

TEST_F(HttpStreamTest, ABodyShorterThanItsLengthFails)
{
    struct Case {
        const char* name;
        bool sendLength;
        std::size_t declared;
        std::size_t sent;
        std::size_t pieceBytes;
        bool ok;
        std::size_t bytes; // what a successful transfer gives
    };
    // A declared length is binding both ways: fewer bytes are an error, and of 20 bytes sent
    // against a length of 5 just the first 5 count. Without a length the close of the connection
    // is the normal end, so 400 bytes pass. In the second row 30000 bytes fill two reads of 10240,
    // but not a third.
    const Case cases[] = {
        { "dropped mid-body", true, 1000, 400, 0, false, 0 },
        { "dropped after some reads", true, 50000, 30000, 1000, false, 0 },
        { "no length: the close ends the body", false, 0, 400, 0, true, 400 },
        { "longer than its length: the length decides", true, 5, 20, 0, true, 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpReply reply;
        reply.body = patternBody(c.sent);
        reply.sendLength = c.sendLength;
        reply.declaredLength = c.declared;
        reply.pieceBytes = c.pieceBytes;
        server.route("/drop", reply);
        const Transfer t = readWhole(server.url("/drop"), 10240);
        // The headers are in order in all four cases, so the open must succeed and the shortfall
        // must show in the reads.
        ASSERT_TRUE(t.opened) << t.error;
        EXPECT_EQ(t.ok, c.ok);
        if (c.ok)
            EXPECT_TRUE(t.body == reply.body.substr(0, c.bytes));
        else
            EXPECT_EQ(t.error, ERROR_INTERNET_CONNECTION_ABORTED);
    }
}

TEST_F(HttpStreamTest, RedirectsAreFollowedOnlyToHttp)
{
    HttpReply target;
    target.body = "target";
    server.route("/target", target);
    for (int hop = 2; hop <= 6; ++hop)
        server.route("/hop" + std::to_string(hop), redirectTo(hop == 6 ? "/target" : "/hop" + std::to_string(hop + 1)));
    struct Case {
        const char* name;
        std::string location;
        bool followed;
    };
    // The limit is five redirects, with /start as the first. From /start to /hop3 the chain is
    // start, 3, 4, 5, 6, which makes five; by way of /hop2 it makes six and fails. The ftp row
    // names the test server's own port and an existing path, so a client that ignored the scheme
    // would get "target" and be found out.
    const Case cases[] = {
        { "relative", "/target", true },
        { "absolute", server.url("/target"), true },
        { "five in all", "/hop3", true },
        { "six in all", "/hop2", false },
        { "to a file", "file:///etc/hostname", false },
        { "to ftp", "ftp://127.0.0.1:" + std::to_string(server.port()) + "/target", false },
        { "to https", "https://127.0.0.1:" + std::to_string(server.port()) + "/target", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the previous case's /start; the hops and the target stay as they are.
        server.route("/start", redirectTo(c.location));
        const Transfer t = readWhole(server.url("/start"), 10240);
        if (c.followed) {
            ASSERT_TRUE(t.ok) << t.error;
            EXPECT_EQ(t.body, "target");
        } else {
            EXPECT_FALSE(t.opened);
            // Too many hops and a forbidden scheme give the same error, and it comes from the
            // open, not from a read.
            EXPECT_EQ(t.error, ERROR_HTTP_REDIRECT_FAILED);
        }
    }
}

TEST_F(HttpStreamTest, BodiesAboveTheSizeCapAreRefused)
{
    writeSettings("NetMaxBodyBytes=1000\n");
    struct Case {
        const char* name;
        std::size_t size;
        bool sendLength;
        std::size_t pieceBytes;
        bool ok;
    };
    // The cap is inclusive and must hold with and without an announced length. Without one, the
    // size is known only by counting the bytes as they arrive.
    const Case cases[] = {
        { "at the cap", 1000, true, 0, true },
        { "at the cap without a length", 1000, false, 100, true },
        { "above the cap, announced", 1001, true, 0, false },
        { "above the cap without a length", 1001, false, 0, false },
        { "far above the cap in pieces", 50000, false, 700, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpReply reply;
        reply.body = patternBody(c.size);
        reply.sendLength = c.sendLength;
        reply.pieceBytes = c.pieceBytes;
        server.route("/big", reply);
        const Transfer t = readWhole(server.url("/big"), 10240);
        // Whether a refusal comes at the open or in a read is left open here; the result and the
        // error are what count.
        EXPECT_EQ(t.ok, c.ok);
        if (c.ok)
            EXPECT_TRUE(t.body == reply.body);
        else
            EXPECT_EQ(t.error, ERROR_FILE_TOO_LARGE);
    }
}

TEST_F(HttpStreamTest, AStallLongerThanTheTimeOutFails)
{
    writeSettings("NetTimeoutSeconds=1\n");
    struct Case {
        const char* name;
        bool beforeHeaders;
        std::optional<std::size_t> stallAfter;
        bool opens;
    };
    // Once the headers are in, the open succeeds and the stall is met by a read instead. A
    // stallAfter of 0 stalls before the first body byte, while nullopt sets no stall within the
    // body.
    const Case cases[] = {
        { "before the headers", true, std::nullopt, false },
        { "before the body", false, 0, true },
        { "mid-body", false, 100, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpReply reply;
        reply.body = patternBody(200);
        reply.stallBeforeHeaders = c.beforeHeaders;
        reply.stallAfter = c.stallAfter;
        // A stall of 60 s is far beyond both the 1 s time-out and the 10 s guard below, so waiting
        // it out would fail the test.
        reply.stallMs = 60 * 1000;
        server.route("/stall", reply);
        const DWORD start = GetTickCount();
        const Transfer t = readWhole(server.url("/stall"), 10240);
        // A hang guard, not a speed check.
        EXPECT_LT(GetTickCount() - start, 10000u);
        EXPECT_EQ(t.opened, c.opens);
        EXPECT_FALSE(t.ok);
        // In the mid-body case 100 bytes have arrived, but the read asked for 10240, so it goes on
        // waiting and ends with the time-out.
        EXPECT_EQ(t.error, ERROR_INTERNET_TIMEOUT);
    }
}

TEST_F(HttpStreamTest, ASlowBodyWithoutLongStallsOutlastsTheTimeOut)
{
    // 15 pieces 200 ms apart take longer than the 2 s time-out in all, but no
    // single wait comes near it.
    writeSettings("NetTimeoutSeconds=2\n");
    HttpReply reply;
    reply.body = patternBody(150);
    reply.pieceBytes = 10;
    reply.pieceDelayMs = 200;
    server.route("/trickle", reply);
    // The first read asks for more than the 150 bytes and so spans the whole body, with 14 gaps of
    // 200 ms, or 2.8 s. The 2 s limit must therefore start afresh as bytes arrive, and not cover a
    // read as a whole.
    const Transfer t = readWhole(server.url("/trickle"), 10240);
    ASSERT_TRUE(t.ok) << t.error;
    EXPECT_TRUE(t.body == reply.body);
}

TEST_F(HttpStreamTest, OnlyHttpAndFileSourcesOpen)
{
    struct Case {
        const char* name;
        std::string url;
        DWORD error;
    };
    const std::string port = std::to_string(server.port());
    // The first three rows carry the server's real port, so a connection made despite the scheme
    // could reach it. An http address without a host is a different error from an unknown scheme.
    const Case cases[] = {
        { "https", "https://127.0.0.1:" + port + "/x", ERROR_INTERNET_UNRECOGNIZED_SCHEME },
        { "ftp", "ftp://127.0.0.1:" + port + "/x", ERROR_INTERNET_UNRECOGNIZED_SCHEME },
        { "no scheme", "127.0.0.1:" + port + "/x", ERROR_INTERNET_UNRECOGNIZED_SCHEME },
        { "no host", "http://", ERROR_INTERNET_INVALID_URL },
        { "nothing listening", "http://127.0.0.1:1/x", ERROR_INTERNET_CANNOT_CONNECT },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Transfer t = readWhole(c.url, 10240);
        EXPECT_FALSE(t.opened);
        EXPECT_EQ(t.error, c.error);
    }
    // Shows that the refusals were made before any request was sent.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpStreamTest, ADirectSessionIgnoresTheEnvironmentsProxy)
{
    HttpReply reply;
    reply.body = "direct";
    server.route("/p", reply);
    // Nothing listens at this proxy address, so a session that uses the proxy can't connect, while
    // a direct one reaches the server.
    ScopedEnv proxy("http_proxy", "http://127.0.0.1:1");
    ScopedEnv none("no_proxy", "");
    struct Case {
        const char* name;
        DWORD accessType;
        bool ok;
    };
    const Case cases[] = {
        { "direct", INTERNET_OPEN_TYPE_DIRECT, true },
        { "preconfigured", INTERNET_OPEN_TYPE_PRECONFIG, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InternetHandlePtr session(InternetOpenA("Zestra", c.accessType, nullptr, nullptr, 0));
        ASSERT_TRUE(session);
        InternetHandlePtr url(InternetOpenUrlA(session.get(), server.url("/p").c_str(), nullptr, 0, 0, 0));
        EXPECT_EQ(url != nullptr, c.ok);
        if (!c.ok) {
            EXPECT_EQ(GetLastError(), ERROR_INTERNET_CANNOT_CONNECT);
        }
    }
}

TEST_F(HttpStreamTest, HandlesAreChecked)
{
    HttpReply reply;
    reply.body = "x";
    server.route("/x", reply);
    // Naming a proxy in the call is refused at once, and no session results.
    EXPECT_EQ(InternetOpenA("Zestra", 3, "proxy:80", nullptr, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

    // Raw handles instead of InternetHandlePtr, because the test closes them itself and checks
    // what each close returns.
    HINTERNET session = InternetOpenA("Zestra", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    ASSERT_NE(session, nullptr);
    // Extra request headers are refused as an invalid parameter, though the address itself is
    // good.
    EXPECT_EQ(InternetOpenUrlA(session, server.url("/x").c_str(), "Range: bytes=0-", 0, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    char buffer[4];
    // Starts at 99, so the 0 checked below shows that a refused read resets the count.
    DWORD got = 99;
    EXPECT_FALSE(InternetReadFile(session, buffer, sizeof buffer, &got));
    EXPECT_EQ(GetLastError(), ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
    EXPECT_EQ(got, 0u);

    HINTERNET url = InternetOpenUrlA(session, server.url("/x").c_str(), nullptr, 0, 0, 0);
    ASSERT_NE(url, nullptr);
    // A URL handle can't serve as the parent of another open. It is a valid handle of the wrong
    // kind, hence a different error from the closed one further down.
    EXPECT_EQ(InternetOpenUrlA(url, server.url("/x").c_str(), nullptr, 0, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
    EXPECT_TRUE(InternetCloseHandle(url));
    // After the close the same value is no longer a handle, so a read fails and so does a second
    // close.
    EXPECT_FALSE(InternetReadFile(url, buffer, sizeof buffer, &got));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(InternetCloseHandle(url));
    EXPECT_TRUE(InternetCloseHandle(session));
    EXPECT_FALSE(InternetCloseHandle(nullptr));
}

} // namespace
