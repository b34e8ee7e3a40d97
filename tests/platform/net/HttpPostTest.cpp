// The HTTP POST: the body and header lines as the server receives them, the
// answer's status and bytes whatever the status, and the refusals (other
// schemes, a stall past the time-out, an answer above the body cap).

#include "platform/net/HttpPost.h"
#include "tests/platform/net/NetTestFixture.h"

namespace {

// Holds the two conversions the tests share: a body string into the request's byte range, and the
// answer's bytes back into a string for comparison.
class HttpPostTest : public NetTest {
protected:
    HttpPostAnswer post(const std::string& url, const std::string& body, std::vector<std::string> headers = {})
    {
        const auto* bytes = reinterpret_cast<const BYTE*>(body.data());
        // The body goes in as a pointer and a length, so a NUL inside it does not cut it short.
        // The range points into the caller's string, which is not copied here and must live until
        // httpPost returns.
        return httpPost(HttpPostRequest { url, "Zestra", { bytes, body.size() }, std::move(headers) });
    }
    static std::string text(const HttpPostAnswer& a) { return std::string(a.bytes.begin(), a.bytes.end()); }
};

TEST_F(HttpPostTest, TheServerGetsTheBodyAndHeadersAndTheAnswerComesBack)
{
    HttpReply reply;
    reply.body = "thanks";
    server.route("/up", reply);
    // Bytes of every value, a NUL and CR LF among them.
    const std::string body = patternBody(300000) + std::string("\0\r\n", 3);
    // The body is 300000 pattern bytes plus 3, 300003 in all. The explicit length 3 is needed
    // above, because a literal that starts with NUL would otherwise give an empty string.
    const HttpPostAnswer a = post(server.url("/up"), body, { "Content-Type: multipart/form-data; boundary=B" });
    EXPECT_EQ(a.error, 0u);
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(text(a), "thanks");
    const auto requests = server.requests();
    // An ASSERT, since the lines below index requests[0], which must exist.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].userAgent, "Zestra");
    EXPECT_EQ(requests[0].contentType, "multipart/form-data; boundary=B");
    EXPECT_TRUE(requests[0].body == body);
}

TEST_F(HttpPostTest, AnyStatusIsAnAnswerAndRedirectsAreNotFollowed)
{
    const struct {
        const char* name;
        int status;
        const char* path;
    } cases[] = {
        { "not found", 404, "/none" },
        { "server error", 500, "/broken" },
        { "redirect", 302, "/moved" },
    };
    HttpReply broken;
    broken.status = 500;
    broken.body = "oops";
    server.route("/broken", broken);
    // Following this redirect would request /elsewhere, which has no route, so both the 302 check
    // and the path check at the end would notice it.
    server.route("/moved", redirectTo(server.url("/elsewhere")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HttpPostAnswer a = post(server.url(c.path), "x=1");
        EXPECT_EQ(a.error, 0u);
        EXPECT_EQ(a.status, c.status);
    }
    // An empty body can be posted too, and the text of a 500 answer still reaches the caller.
    EXPECT_EQ(text(post(server.url("/broken"), "")), "oops");
    for (const auto& r : server.requests())
        EXPECT_NE(r.path, "/elsewhere");
}

TEST_F(HttpPostTest, OnlyHttpIsSpoken)
{
    for (const char* url : { "https://127.0.0.1/", "ftp://127.0.0.1/", "file:///etc/hostname" }) {
        SCOPED_TRACE(url);
        const HttpPostAnswer a = post(url, "x");
        // A refusal is told by a nonzero error together with status 0. An HTTP failure such as 404
        // is the reverse: error 0 and the status set.
        EXPECT_NE(a.error, 0u);
        EXPECT_EQ(a.status, 0);
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpPostTest, AStallLongerThanTheTimeOutFails)
{
    // Written before the post, so that the 1 s limit is in force when the request starts. The
    // server's stall of 10 s is ten times as long.
    writeSettings("NetTimeoutSeconds=1\n");
    HttpReply slow;
    slow.stallBeforeHeaders = true;
    slow.stallMs = 10000;
    server.route("/slow", slow);
    const HttpPostAnswer a = post(server.url("/slow"), "x");
    EXPECT_EQ(a.error, ERROR_INTERNET_TIMEOUT);
    EXPECT_TRUE(a.bytes.empty());
}

TEST_F(HttpPostTest, AnAnswerAboveTheBodyCapIsRefused)
{
    writeSettings("NetMaxBodyBytes=1000\n");
    HttpReply big;
    big.body = patternBody(1001);
    server.route("/big", big);
    HttpReply fits;
    fits.body = patternBody(1000);
    server.route("/fits", fits);
    // The cap is inclusive: with 1000 set, 1001 bytes are refused and exactly 1000 come back
    // whole.
    EXPECT_EQ(post(server.url("/big"), "x").error, ERROR_FILE_TOO_LARGE);
    const HttpPostAnswer a = post(server.url("/fits"), "x");
    EXPECT_EQ(a.error, 0u);
    EXPECT_EQ(text(a), fits.body);
}

} // namespace
