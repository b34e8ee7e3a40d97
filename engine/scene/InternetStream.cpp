/*
 * Opens a byte stream in two stages, a WinINet session and then a URL handle on it, and reads it
 * through one loop that gathers partial reads. The one-call openers close both handles when either
 * stage fails, while the single stages leave them to the caller. Both handles live in the caller's
 * InternetStream, so the functions keep no state of their own.
 */
#include "engine/scene/InternetStream.h"

#include <algorithm>
#include <new>
#include <string>

namespace {

constexpr std::string_view kHttpPrefix = "http://";
constexpr std::string_view kFilePrefix = "file://";

// InternetReadFile counts in DWORD; larger buffers are read in several calls.
constexpr std::size_t kMaxReadPerCall = std::size_t { 1 } << 30;

// Fills buffer from the stream until it is full or the data ends.
bool readInto(HINTERNET url, std::span<BYTE> buffer, std::size_t* total)
{
    *total = 0;
    // A successful InternetReadFile may deliver fewer bytes than asked, so one call is not enough;
    // success with 0 bytes marks the end of the data.
    while (*total < buffer.size()) {
        const std::span<BYTE> rest = buffer.subspan(*total);
        const auto ask = static_cast<DWORD>(std::min(rest.size(), kMaxReadPerCall));
        DWORD got = 0;
        // A count above ask could carry *total past the buffer and make the next subspan invalid.
        if (!InternetReadFile(url, rest.data(), ask, &got) || got > ask)
            return false;
        if (got == 0)
            break;
        *total += got;
    }
    return true;
}

// The URL given whole on the stream's open session.
bool openOnSession(InternetStream& stream, std::string_view url)
{
    // The handle takes a C string: a zero inside would open a shorter name.
    if (!stream.internet || url.find('\0') != std::string_view::npos)
        return false;
    try {
        // A string_view need not end in a zero, so c_str needs this copy.
        const std::string text(url);
        stream.url.reset(InternetOpenUrlA(stream.internet.get(), text.c_str(), nullptr, 0, 0, 0));
        return stream.url != nullptr;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace

bool openStreamSession(InternetStream& stream, const char* agent)
{
    // Resetting the session first would close it under a URL handle still open on it.
    closeUrl(stream);
    stream.internet.reset(InternetOpenA(agent, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
    return stream.internet != nullptr;
}

std::string packageSourceUrl(std::string_view source)
{
    if (source.starts_with(kHttpPrefix))
        return std::string(source);
    std::string url(kFilePrefix);
    url += source;
    return url;
}

bool openStreamSource(InternetStream& stream, std::string_view source)
{
    try {
        return openOnSession(stream, packageSourceUrl(source));
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool openUrl(std::string_view url, InternetStream& stream, const char* agent)
{
    if (openStreamSession(stream, agent) && openOnSession(stream, url))
        return true;
    closeUrl(stream);
    return false;
}

bool openUrlStream(InternetStream& stream, std::string_view source, const char* agent)
{
    if (openStreamSession(stream, agent) && openStreamSource(stream, source))
        return true;
    closeUrl(stream);
    return false;
}

void closeUrl(InternetStream& stream)
{
    stream.url.reset();
    stream.internet.reset();
}

bool readExact(HINTERNET url, std::span<BYTE> buffer)
{
    std::size_t total = 0;
    // readInto also succeeds when the data ends early; only the count tells 60 of 100 bytes from a
    // full buffer.
    return readInto(url, buffer, &total) && total == buffer.size();
}

bool readUpTo(HINTERNET url, std::span<BYTE> buffer, std::size_t* read)
{
    std::size_t total = 0;
    const bool ok = readInto(url, buffer, &total);
    if (read)
        *read = total;
    return ok;
}
