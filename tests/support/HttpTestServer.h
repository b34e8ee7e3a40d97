#pragma once

// A scripted HTTP/1.1 server on 127.0.0.1 (a free port) for network tests.
// One thread of its own accepts connections and answers them one at a time
// with the reply routed to the request's path (404 for any other path), then
// closes the connection. Stalls and pauses end early when the server stops
// or the client closes.
// Routes are set before the requests; the rest is any thread, locked inside.

#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct HttpReply {
    int status = 200;
    // Extra header lines, "Name: value".
    std::vector<std::string> headers;
    std::string body;
    // Content-Length: sent unless sendLength is false (the body then ends at
    // the close); declaredLength above the body's size drops the connection
    // mid-body.
    bool sendLength = true;
    std::optional<std::size_t> declaredLength;
    // The body in pieces of pieceBytes, pieceDelayMs apart (0: in one go).
    std::size_t pieceBytes = 0;
    int pieceDelayMs = 0;
    // A wait of stallMs before the headers, or after stallAfter body bytes.
    bool stallBeforeHeaders = false;
    std::optional<std::size_t> stallAfter;
    int stallMs = 0;
};

HttpReply redirectTo(const std::string& location, int status = 302);

struct HttpRequestRecord {
    std::string method;
    std::string path;
    std::string userAgent;
    std::string contentType;
    std::string body; // as many bytes as its Content-Length said
};

class HttpTestServer {
public:
    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    void route(const std::string& path, HttpReply reply);
    // "http://127.0.0.1:PORT" followed by path.
    std::string url(const std::string& path) const;
    int port() const { return m_port; }

    std::vector<HttpRequestRecord> requests() const;
    // Blocks until a reply has begun a stall since the last call (or the
    // server stops).
    void waitForStall();

private:
    void serve();
    void answer(int connection);
    bool readRequest(int connection, HttpRequestRecord* request);
    // Appends what the connection has; false when it closed or the server stops.
    bool receiveSome(int connection, std::string& into);
    bool sendAll(int connection, const char* data, std::size_t size);
    bool sendBody(int connection, const HttpReply& reply);
    // Waits ms; false, early, when the server stops or the client closes.
    bool pause(int connection, int ms, bool isStall);

    int m_listener = -1;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    int m_port = 0;

    mutable std::mutex m_mutex; // guards everything below
    std::condition_variable m_changed;
    std::map<std::string, HttpReply> m_routes;
    std::vector<HttpRequestRecord> m_requests;
    bool m_stopping = false;
    bool m_stalled = false; // a stall began since the last waitForStall

    std::thread m_thread;
};
