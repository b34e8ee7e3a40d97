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
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class XmlDocument;

// Music and font parts are copied in chunks of at most this many bytes, so
// that a cancel takes effect within one chunk.
constexpr std::size_t kPackageChunkBytes = 30720;
constexpr std::uint64_t kDefaultMaxPackagePartBytes = 256ull << 20;
// The most bytes of a resource map.
constexpr std::uint32_t kMaxResourceMapBytes = 307200;

// What the package's readers show (caption "Error") for a source that is no
// package, and for one that is damaged or cut short.
inline constexpr const char* kPackageCaption = "Error";
inline constexpr const char* kNotContentMessage = "Vuzo 컨텐츠가 아니거나 파일이 없습니다.";
inline constexpr const char* kDamagedContentMessage = "손상된 Vuzo 컨텐츠 입니다.";

// The "PackageMaxPartBytes" setting, or the default where it is missing or
// not a plain number.
std::uint64_t readMaxPackagePartBytes();

class PackageStream {
public:
    enum class Copy { Done, Cancelled, Failed };

    // Called after each chunk of a copy with the bytes copied so far.
    using ChunkDone = std::function<void(std::uint64_t done)>;

    // Opens the source as openUrlStream does; an earlier stream is closed
    // first. False after an abort.
    bool open(std::string_view source);
    // Closes the URL handle, then the session.
    void close();
    bool isOpen() const { return m_stream.isOpen(); }
    // Any thread: an open or read under way, and every later one, fails at
    // once; the stream still needs closing by its reader.
    void abort();

    // Whether a part of size bytes may follow.
    bool fits(std::uint64_t size) const;
    // Exactly buffer.size() bytes; false when the data ends first (a local
    // file holds fewer) or a read fails. The caller bounds the size.
    bool read(std::span<BYTE> buffer);
    // size bytes appended to file in chunks; before each chunk a set cancel
    // flag (when given) ends the copy with Cancelled. Failed when the part
    // does not fit, the data ends first, or a read or a write fails.
    Copy copyTo(std::FILE* file, std::uint64_t size, const std::atomic<bool>* cancel, const ChunkDone& chunkDone = {});
    // The same into memory: buffer becomes the size bytes.
    Copy readPart(std::vector<BYTE>& buffer, std::uint64_t size, const std::atomic<bool>* cancel,
        const ChunkDone& chunkDone = {});
    // Reads and discards size bytes (the stream only goes forward); false
    // when the data ends first or a read fails.
    bool skip(std::uint64_t size);
    // The 4-byte length and the resource map's XML (at most
    // kMaxResourceMapBytes) loaded into map through the file scratchPath,
    // which is removed; false after the message of the step.
    bool readMap(XmlDocument& map, const std::string& scratchPath);

private:
    // Reads size bytes in chunks, handing each to take.
    Copy copyChunks(std::uint64_t size, const std::atomic<bool>* cancel, const ChunkDone& chunkDone,
        const std::function<bool(std::span<const BYTE>)>& take);

    InternetStream m_stream;
    std::mutex m_abortLock; // guards m_aborted and the session handle against abort
    bool m_aborted = false;
    bool m_local = false;
    std::uint64_t m_remaining = 0; // of a local file
    std::uint64_t m_cap = kDefaultMaxPackagePartBytes; // of a download's part
};
