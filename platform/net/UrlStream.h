#pragma once

// A sequential byte source behind a URL handle: an HTTP body or a local file.
// Owned by its URL handle. read and skip are called by one thread at a time;
// abort may be called from any thread, at any time.

#include "platform/base/WinTypes.h"

#include <cstddef>
#include <cstdint>

class UrlStream {
public:
    virtual ~UrlStream() = default;

    // Blocks until count bytes arrived or the data ended (then fewer, 0 at the
    // end). 0 or the error that ends the stream; after an error every read fails.
    virtual DWORD read(BYTE* buffer, std::size_t count, std::size_t* got) = 0;
    // Moves count bytes forward; ERROR_HANDLE_EOF when the data ends first.
    // Reads and discards unless the source can seek.
    virtual DWORD skip(std::uint64_t count);
    // Makes the blocked read, if any, and every later one fail promptly with
    // ERROR_INTERNET_OPERATION_CANCELLED.
    virtual void abort() = 0;
};
