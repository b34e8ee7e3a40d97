/*
 * Turns two setting texts into transfer limits, starting from the defaults and replacing each one
 * only when its text parses to a nonzero count.
 */
#include "platform/net/NetSettings.h"

#include "platform/base/ProductSettings.h"

namespace {

constexpr std::uint64_t kMaxTimeoutSeconds = 3600;
// Stream positions are 32-bit (InternetSetFilePointer).
constexpr std::uint64_t kMaxBodyBytesLimit = 0xFFFFFFFEu;

} // namespace

NetSettings parseNetSettings(std::string_view timeoutSeconds, std::string_view maxBodyBytes)
{
    NetSettings settings;
    // A result of 0 keeps the default. The largest value, 3600 seconds, is 3,600,000 ms and fits a
    // DWORD.
    if (std::uint64_t seconds = parseSettingCount(timeoutSeconds, kMaxTimeoutSeconds))
        settings.timeoutMs = static_cast<DWORD>(seconds * 1000);
    if (std::uint64_t bytes = parseSettingCount(maxBodyBytes, kMaxBodyBytesLimit))
        settings.maxBodyBytes = bytes;
    return settings;
}

NetSettings readNetSettings()
{
    const auto texts = readProductSettings({ "NetTimeoutSeconds", "NetMaxBodyBytes" });
    return parseNetSettings(texts[0], texts[1]);
}
