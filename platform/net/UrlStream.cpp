/*
 * Skips by reading into a scratch buffer of 16384 bytes: with full reads, a skip of 40000 takes
 * 16384, 16384 and then 7232.
 */
#include "platform/net/UrlStream.h"

#include "platform/net/InternetError.h"

#include <algorithm>

DWORD UrlStream::skip(std::uint64_t count)
{
    BYTE scratch[16384];
    while (count > 0) {
        const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(count, sizeof scratch));
        std::size_t got = 0;
        if (DWORD error = read(scratch, chunk, &got))
            return error;
        if (got == 0)
            return ERROR_HANDLE_EOF;
        count -= got;
    }
    return 0;
}
