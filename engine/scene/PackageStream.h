#pragma once

// A package source read front to back as one stream, with the bound that
// every part of it is held to before anything is allocated or written: no
// more than a local file still holds, and for a download no more than the
// "PackageMaxPartBytes" setting (default 256 MiB). Owned by the package for
// one open; the thread that opens the package reads it, and another may set
// the cancel flag that the chunked copies test.

#include "engine/scene/InternetStream.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string_view>

// Music and font parts are copied in chunks of at most this many bytes, so
// that a cancel takes effect within one chunk.
constexpr std::size_t kPackageChunkBytes = 30720;
constexpr std::uint64_t kDefaultMaxPackagePartBytes = 256ull << 20;

// The "PackageMaxPartBytes" setting, or the default where it is missing or
// not a plain number.
std::uint64_t readMaxPackagePartBytes();

class PackageStream {
public:
    enum class Copy { Done, Cancelled, Failed };

    // Opens the source as openUrlStream does; an earlier stream is closed first.
    bool open(std::string_view source);
    // Closes the URL handle, then the session.
    void close();
    bool isOpen() const { return m_stream.isOpen(); }

    // Whether a part of size bytes may follow.
    bool fits(std::uint64_t size) const;
    // Exactly buffer.size() bytes; false when the data ends first (a local
    // file holds fewer) or a read fails. The caller bounds the size.
    bool read(std::span<BYTE> buffer);
    // size bytes appended to file in chunks; before each chunk a set cancel
    // flag (when given) ends the copy with Cancelled. Failed when the part
    // does not fit, the data ends first, or a read or a write fails.
    Copy copyTo(std::FILE* file, std::uint64_t size, const std::atomic<bool>* cancel);

private:
    InternetStream m_stream;
    bool m_local = false;
    std::uint64_t m_remaining = 0; // of a local file
    std::uint64_t m_cap = kDefaultMaxPackagePartBytes; // of a download's part
};
