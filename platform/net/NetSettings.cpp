#include "platform/net/NetSettings.h"

#include "platform/base/Registry.h"

#include <charconv>
#include <string>

namespace {

constexpr const char* kProductKey = "SOFTWARE\\Corvantis\\Vuzo";
constexpr std::uint64_t kMaxTimeoutSeconds = 3600;
// Stream positions are 32-bit (InternetSetFilePointer).
constexpr std::uint64_t kMaxBodyBytesLimit = 0xFFFFFFFEu;

// A decimal number in [1, max], or 0.
std::uint64_t parseCount(std::string_view text, std::uint64_t max)
{
    const char* end = text.data() + text.size();
    std::uint64_t value = 0;
    auto [next, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || next != end || value > max)
        return 0;
    return value;
}

// The value's text, empty when it is missing or not a string.
std::string readValue(HKEY key, const char* name)
{
    char text[64] = {};
    DWORD type = REG_NONE;
    DWORD size = sizeof text;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) != ERROR_SUCCESS
        || type != REG_SZ || size == 0 || size > sizeof text || text[size - 1] != '\0')
        return {};
    return text;
}

} // namespace

NetSettings parseNetSettings(std::string_view timeoutSeconds, std::string_view maxBodyBytes)
{
    NetSettings settings;
    if (std::uint64_t seconds = parseCount(timeoutSeconds, kMaxTimeoutSeconds))
        settings.timeoutMs = static_cast<DWORD>(seconds * 1000);
    if (std::uint64_t bytes = parseCount(maxBodyBytes, kMaxBodyBytesLimit))
        settings.maxBodyBytes = bytes;
    return settings;
}

NetSettings readNetSettings()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kProductKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    const std::string timeout = readValue(key, "NetTimeoutSeconds");
    const std::string maxBody = readValue(key, "NetMaxBodyBytes");
    RegCloseKey(key);
    return parseNetSettings(timeout, maxBody);
}
