/*
 * Serves canned HTTP replies on the loopback address for tests. One thread accepts a connection,
 * reads its request, records it, sends the reply routed to its path and closes, before it takes
 * the next. The test's thread shares the routes, the records and the stall and stop flags with it
 * under m_mutex. Each wait of the server thread also polls the wake pipe, so the destructor can
 * end it at any point. A route has to be set before its request arrives, or the answer is 404.
 */
#include "tests/support/HttpTestServer.h"

#include "platform/base/Clock.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <cstdlib>
#include <stdexcept>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Checked before each read while the head is incomplete, so the buffer can pass it by one read of
// up to 4096 bytes.
constexpr std::size_t kMaxRequestBytes = 64 * 1024;
// The largest request body kept (an upload of a few megabytes).
constexpr std::size_t kMaxRequestBodyBytes = 16u << 20;

const char* reasonOf(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// Starts at the first line break and so skips the request line. Names match in any case, and the
// first match wins. A missing header and an empty one both give an empty string.
std::string headerValue(const std::string& head, const char* name)
{
    const std::size_t nameLength = std::char_traits<char>::length(name);
    std::size_t start = head.find("\r\n");
    while (start != std::string::npos && start + 2 < head.size()) {
        start += 2;
        const std::size_t end = head.find("\r\n", start);
        const std::string line = head.substr(start, end - start);
        // The colon must follow the name directly, so looking for "Content" does not find
        // "Content-Length"; the size test comes first to keep that index inside the line.
        if (line.size() > nameLength && strncasecmp(line.c_str(), name, nameLength) == 0 && line[nameLength] == ':') {
            const std::size_t value = line.find_first_not_of(' ', nameLength + 1);
            return value == std::string::npos ? std::string() : line.substr(value);
        }
        start = end;
    }
    return {};
}

} // namespace

HttpReply redirectTo(const std::string& location, int status)
{
    HttpReply reply;
    reply.status = status;
    reply.headers.push_back("Location: " + location);
    return reply;
}

HttpTestServer::HttpTestServer()
{
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("pipe failed");
    m_wakeRead = pipeEnds[0];
    m_wakeWrite = pipeEnds[1];
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays 0, so the system picks a free one and getsockname reads it back; servers in
    // parallel tests don't collide.
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || listen(m_listener, 16) != 0 || getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    m_port = ntohs(address.sin_port);
    // Started last, because serve uses the listener and the pipe at once.
    m_thread = std::thread([this] { serve(); });
}

HttpTestServer::~HttpTestServer()
{
    {
        std::scoped_lock lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    // Nobody reads this byte, so the pipe stays readable and stops not just the current poll but
    // also any the thread enters on its way out.
    const char wake = 1;
    [[maybe_unused]] ssize_t written = write(m_wakeWrite, &wake, 1);
    // The descriptors may be closed only after the thread has ended, as it still polls them until
    // then.
    m_thread.join();
    close(m_listener);
    close(m_wakeRead);
    close(m_wakeWrite);
}

void HttpTestServer::route(const std::string& path, HttpReply reply)
{
    // A later call for the same path replaces the reply. answer copies it under this lock, so one
    // already being sent does not change.
    std::scoped_lock lock(m_mutex);
    m_routes[path] = std::move(reply);
}

std::string HttpTestServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::vector<HttpRequestRecord> HttpTestServer::requests() const
{
    std::scoped_lock lock(m_mutex);
    return m_requests;
}

void HttpTestServer::waitForStall()
{
    std::unique_lock lock(m_mutex);
    // A stall that began before the call counts too. Clearing the flag makes the next call wait
    // for a new stall; shutdown also ends the wait.
    m_changed.wait(lock, [this] { return m_stalled || m_stopping; });
    m_stalled = false;
}

void HttpTestServer::serve()
{
    for (;;) {
        pollfd fds[2] = { { m_listener, POLLIN, 0 }, { m_wakeRead, POLLIN, 0 } };
        if (poll(fds, 2, -1) < 0 && errno != EINTR)
            return;
        // Tested before the listener, so shutdown wins over a waiting connection. After an
        // interrupted poll both revents are still 0 and the loop goes round again.
        if (fds[1].revents)
            return;
        if (!(fds[0].revents & POLLIN))
            continue;
        const int connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection < 0)
            continue;
        answer(connection);
        close(connection);
    }
}

void HttpTestServer::answer(int connection)
{
    HttpRequestRecord request;
    if (!readRequest(connection, &request))
        return;
    HttpReply reply;
    {
        std::scoped_lock lock(m_mutex);
        // Recorded before anything is sent, so a client that has its reply will find its request
        // in requests(). The path is the target as received, and a query string is part of the
        // route's key.
        m_requests.push_back(request);
        auto it = m_routes.find(request.path);
        if (it != m_routes.end())
            reply = it->second;
        else
            reply.status = 404;
    }
    if (reply.stallBeforeHeaders && !pause(connection, reply.stallMs, true))
        return;
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonOf(reply.status) + "\r\n";
    for (const std::string& line : reply.headers)
        head += line + "\r\n";
    // Without a length the client can tell the end of the body only by the close. A declared
    // length replaces the real one and may differ from it.
    if (reply.sendLength)
        head += "Content-Length: " + std::to_string(reply.declaredLength.value_or(reply.body.size())) + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (sendAll(connection, head.data(), head.size()))
        sendBody(connection, reply);
}

// Appends what one read delivers. True can also mean that nothing came, so callers loop on their
// own condition; false means the client closed, an error or shutdown.
bool HttpTestServer::receiveSome(int connection, std::string& into)
{
    pollfd fds[2] = { { connection, POLLIN, 0 }, { m_wakeRead, POLLIN, 0 } };
    if (poll(fds, 2, -1) < 0 && errno != EINTR)
        return false;
    if (fds[1].revents)
        return false;
    char buffer[4096];
    const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR))
        return false;
    if (got > 0)
        into.append(buffer, static_cast<std::size_t>(got));
    return true;
}

bool HttpTestServer::readRequest(int connection, HttpRequestRecord* request)
{
    std::string head;
    while (head.find("\r\n\r\n") == std::string::npos) {
        if (head.size() > kMaxRequestBytes)
            return false;
        if (!receiveSome(connection, head))
            return false;
    }
    const std::size_t headEnd = head.find("\r\n\r\n") + 4;
    // The last read may already hold the start of the body; it has to be taken out before head is
    // cut.
    request->body = head.substr(headEnd);
    head.resize(headEnd);
    const std::string length = headerValue(head, "Content-Length");
    // Without a Content-Length the body is just what arrived with the head.
    const std::size_t expected = length.empty() ? 0 : std::strtoull(length.c_str(), nullptr, 10);
    if (expected > kMaxRequestBodyBytes)
        return false;
    while (request->body.size() < expected)
        if (!receiveSome(connection, request->body))
            return false;
    request->contentType = headerValue(head, "Content-Type");
    const std::size_t methodEnd = head.find(' ');
    const std::size_t pathEnd = head.find(' ', methodEnd + 1);
    if (methodEnd == std::string::npos || pathEnd == std::string::npos)
        return false;
    request->method = head.substr(0, methodEnd);
    request->path = head.substr(methodEnd + 1, pathEnd - methodEnd - 1);
    request->userAgent = headerValue(head, "User-Agent");
    return true;
}

bool HttpTestServer::sendAll(int connection, const char* data, std::size_t size)
{
    while (size > 0) {
        pollfd fds[2] = { { connection, POLLOUT, 0 }, { m_wakeRead, POLLIN, 0 } };
        if (poll(fds, 2, -1) < 0 && errno != EINTR)
            return false;
        if (fds[1].revents || (fds[0].revents & (POLLERR | POLLHUP)))
            return false;
        // May take only part of the data, hence the loop. MSG_NOSIGNAL turns a write to a closed
        // connection into an error instead of a signal that would end the test process.
        const ssize_t sent = send(connection, data, size, MSG_NOSIGNAL);
        if (sent < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        if (sent > 0) {
            data += sent;
            size -= static_cast<std::size_t>(sent);
        }
    }
    return true;
}

// The body's bytes in pieces, with the stall where the reply has one. A body
// shorter than its declared length simply ends: the close drops the connection.
bool HttpTestServer::sendBody(int connection, const HttpReply& reply)
{
    const std::string& body = reply.body;
    // 0 means the whole body in one piece; the floor of 1 keeps the piece size above zero for an
    // empty body.
    const std::size_t piece = reply.pieceBytes ? reply.pieceBytes : std::max<std::size_t>(body.size(), 1);
    std::size_t sent = 0;
    for (;;) {
        // Comes before the test for the end, so a stall at the body's full size still happens,
        // after its last byte; one at 0 comes right after the headers.
        if (reply.stallAfter && sent == *reply.stallAfter && !pause(connection, reply.stallMs, true))
            return false;
        if (sent == body.size())
            return true;
        // A piece is cut short to end exactly at the stall: 10 bytes in pieces of 4 with a stall
        // after 6 are sent up to 4, up to 6, then, after the pause, up to 10.
        std::size_t end = std::min(body.size(), sent + piece);
        if (reply.stallAfter && sent < *reply.stallAfter)
            end = std::min(end, *reply.stallAfter);
        if (sent > 0 && reply.pieceDelayMs && !pause(connection, reply.pieceDelayMs, false))
            return false;
        if (!sendAll(connection, body.data() + sent, end - sent))
            return false;
        sent = end;
    }
}

bool HttpTestServer::pause(int connection, int ms, bool isStall)
{
    // Only a stall sets the flag; the short delays between pieces must not release waitForStall.
    if (isStall) {
        std::scoped_lock lock(m_mutex);
        m_stalled = true;
    }
    m_changed.notify_all();
    // Also ends when the client goes: the next connection waits for this one.
    const DWORD start = GetTickCount();
    for (;;) {
        // Unsigned subtraction stays right when the tick count wraps round. Below the test elapsed
        // is less than ms, so the poll timeout is positive.
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= static_cast<DWORD>(ms))
            return true;
        pollfd fds[2] = { { connection, POLLIN | POLLRDHUP, 0 }, { m_wakeRead, POLLIN, 0 } };
        const int ready = poll(fds, 2, ms - static_cast<int>(elapsed));
        if (ready < 0 && errno != EINTR)
            return false;
        // Any event ends the pause early, be it shutdown, the client closing or more bytes from
        // it, and the caller then gives up the connection. Only the full time returns true.
        if (ready > 0)
            return false;
    }
}
