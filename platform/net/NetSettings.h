#pragma once

// The limits of network transfers, from the settings file (the product key):
// "NetTimeoutSeconds" bounds a connect and any stall of a transfer (default
// 30), "NetMaxBodyBytes" bounds an HTTP body (default 256 MiB). A value that
// is missing, not a plain decimal number or out of range gives the default.
// A plain value, read once per session (InternetOpenA).

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <string_view>

struct NetSettings {
    static constexpr DWORD kDefaultTimeoutMs = 30 * 1000;
    static constexpr std::uint64_t kDefaultMaxBodyBytes = 256ull << 20;

    DWORD timeoutMs = kDefaultTimeoutMs;
    std::uint64_t maxBodyBytes = kDefaultMaxBodyBytes;
};

NetSettings readNetSettings();

// The settings of the two values' texts (empty for a missing value).
NetSettings parseNetSettings(std::string_view timeoutSeconds, std::string_view maxBodyBytes);
