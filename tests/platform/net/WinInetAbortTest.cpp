#include "platform/net/WinInet.h"

#include "platform/base/Clock.h"
#include "platform/net/InternetError.h"
#include "tests/platform/net/NetTestFixture.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

// The server sends the first 100 bytes in two pieces, the second 100 ms
// after the first (by then the reader waits in its read), then nothing for
// longer than the test and the default 30 s time-out last, so only the abort
// can end the read.
class AbortTest : public NetTest {
protected:
    void SetUp() override
    {
        HttpReply reply;
        reply.body = patternBody(200);
        reply.pieceBytes = 50;
        reply.pieceDelayMs = 100;
        reply.stallAfter = 100;
        reply.stallMs = 120 * 1000;
        server.route("/stall", reply);
        HttpReply before = reply;
        before.pieceBytes = 0;
        before.stallBeforeHeaders = true;
        server.route("/silent", before);
    }
};

enum class Action { AbortUrl, AbortSession, CloseUrl, CloseSession };

TEST_F(AbortTest, AnotherThreadEndsABlockedRead)
{
    struct Case {
        const char* name;
        Action action;
    };
    const Case cases[] = {
        { "abort the URL handle", Action::AbortUrl },
        { "abort the session", Action::AbortSession },
        { "close the URL handle", Action::CloseUrl },
        { "close the session", Action::CloseSession },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HINTERNET session = InternetOpenA("Zestra", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
        HINTERNET url = InternetOpenUrlA(session, server.url("/stall").c_str(), nullptr, 0, 0, 0);
        ASSERT_NE(url, nullptr) << GetLastError();
        BOOL result = TRUE;
        DWORD error = 0;
        DWORD got = 0;
        const DWORD start = GetTickCount();
        std::thread reader([&] {
            std::vector<char> buffer(10240);
            // Takes the 100 bytes as they come, then waits for the rest.
            result = InternetReadFile(url, buffer.data(), 10240, &got);
            error = GetLastError();
        });
        server.waitForStall();
        switch (c.action) {
        case Action::AbortUrl:
            EXPECT_TRUE(InternetAbortHandle(url));
            break;
        case Action::AbortSession:
            EXPECT_TRUE(InternetAbortHandle(session));
            break;
        case Action::CloseUrl:
            EXPECT_TRUE(InternetCloseHandle(url));
            break;
        case Action::CloseSession:
            EXPECT_TRUE(InternetCloseHandle(session));
            break;
        }
        reader.join();
        // A hang guard, not a speed check.
        EXPECT_LT(GetTickCount() - start, 10000u);
        EXPECT_FALSE(result);
        EXPECT_EQ(got, 0u);
        if (c.action == Action::CloseUrl) {
            // The close may also come before the read has found its handle.
            EXPECT_TRUE(error == ERROR_INTERNET_OPERATION_CANCELLED || error == static_cast<DWORD>(ERROR_INVALID_HANDLE))
                << error;
        } else {
            EXPECT_EQ(error, ERROR_INTERNET_OPERATION_CANCELLED);
            // The handle stays valid and stays aborted.
            char byte;
            EXPECT_FALSE(InternetReadFile(url, &byte, 1, &got));
            EXPECT_EQ(GetLastError(), ERROR_INTERNET_OPERATION_CANCELLED);
            EXPECT_TRUE(InternetCloseHandle(url));
        }
        if (c.action != Action::CloseSession) {
            EXPECT_TRUE(InternetCloseHandle(session));
        }
    }
}

TEST_F(AbortTest, AbortingTheSessionEndsAnOpenThatWaitsForHeaders)
{
    HINTERNET session = InternetOpenA("Zestra", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    HINTERNET url = reinterpret_cast<HINTERNET>(1);
    DWORD error = 0;
    const DWORD start = GetTickCount();
    std::thread opener([&] {
        url = InternetOpenUrlA(session, server.url("/silent").c_str(), nullptr, 0, 0, 0);
        error = GetLastError();
    });
    // The server has the request: the open is waiting for the headers.
    server.waitForStall();
    EXPECT_TRUE(InternetAbortHandle(session));
    opener.join();
    EXPECT_LT(GetTickCount() - start, 10000u);
    EXPECT_EQ(url, nullptr);
    EXPECT_EQ(error, ERROR_INTERNET_OPERATION_CANCELLED);
    // An aborted session opens nothing more.
    EXPECT_EQ(InternetOpenUrlA(session, server.url("/stall").c_str(), nullptr, 0, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INTERNET_OPERATION_CANCELLED);
    EXPECT_TRUE(InternetCloseHandle(session));
}

} // namespace
