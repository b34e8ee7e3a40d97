#pragma once

// One HTTP POST, sent whole and answered whole: the body from memory, the
// caller's header lines, and the answer's status and bytes. Only "http" is
// spoken and redirects are not followed (the status tells of them). The
// time-out of the settings file bounds the connect and any stall, and its
// body cap the answer (platform/net/NetSettings.h). Any thread; the call
// blocks until the answer is in or the transfer failed.

#include "platform/base/WinTypes.h"

#include <span>
#include <string>
#include <vector>

struct HttpPostRequest {
    std::string url;
    std::string agent; // empty: no User-Agent line
    std::span<const BYTE> body; // borrowed for the call
    // "Name: value" lines, without their line ends.
    std::vector<std::string> headers;
};

struct HttpPostAnswer {
    // 0 when an answer came (whatever its status); else a code of
    // platform/net/InternetError.h.
    DWORD error = 0;
    long status = 0;
    std::vector<BYTE> bytes;
};

HttpPostAnswer httpPost(const HttpPostRequest& request);
