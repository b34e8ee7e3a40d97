#pragma once

// A source opened as a sequential byte stream: the session and the URL
// handle opened on it, both owned. The package keeps the stream of the source
// it reads; the playlist test opens one of its own. One thread reads it at a
// time; another may abort its handles (platform/net/WinInet.h). Nothing here
// shows a message: callers report failures in their own words.

#include "platform/base/WinTypes.h"
#include "platform/net/WinInet.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// The User-Agent of packages and playlists.
inline constexpr const char* kStreamAgent = "Zestra";

struct InternetStream {
    // In this order, so that the URL handle is closed before its session.
    InternetHandlePtr internet;
    InternetHandlePtr url;

    bool isOpen() const { return url != nullptr; }
};

// The URL of a package source: an "http://" URL as it stands, anything
// else "file://" followed by the path. May throw std::bad_alloc.
std::string packageSourceUrl(std::string_view source);

// Opens a package source: an "http://" URL as it stands, anything else as a
// local path ("file://" followed by the path, which the network layer takes
// as it stands, blanks, '#' and '%' included). Closes what the stream held
// first. False, with the stream closed, when the source cannot be opened.
// agent is the User-Agent of an HTTP source.
bool openUrlStream(InternetStream& stream, std::string_view source, const char* agent = kStreamAgent);
// openUrlStream's two steps, for a reader whose session another thread may
// abort while the URL opens: the session alone (what the stream held is
// closed first), then the source on it. A failure of either leaves what
// was opened for the caller to close.
bool openStreamSession(InternetStream& stream, const char* agent = kStreamAgent);
bool openStreamSource(InternetStream& stream, std::string_view source);
// The same for a URL given whole ("http://" or "file://" and a path).
bool openUrl(std::string_view url, InternetStream& stream, const char* agent = kStreamAgent);
// Closes the URL handle, then the session; a closed stream stays closed.
void closeUrl(InternetStream& stream);

// Reads exactly buffer.size() bytes; false when a read fails or the data ends
// first. An empty buffer reads nothing and gives true.
bool readExact(HINTERNET url, std::span<BYTE> buffer);
// Reads until the buffer is full or the data ends; *read, when given,
// receives the count read (also before a failure). False when a read fails.
bool readUpTo(HINTERNET url, std::span<BYTE> buffer, std::size_t* read);
