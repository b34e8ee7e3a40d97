#include "platform/base/ProductSettings.h"

#include "platform/base/Registry.h"

#include <charconv>

namespace {

constexpr const char* kProductKey = "SOFTWARE\\Corvantis\\Vuzo";

// The value's text, empty when it is missing or not a short string.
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

std::vector<std::string> readProductSettings(std::initializer_list<const char*> names)
{
    std::vector<std::string> texts(names.size());
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kProductKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return texts;
    std::size_t i = 0;
    for (const char* name : names)
        texts[i++] = readValue(key, name);
    RegCloseKey(key);
    return texts;
}

std::uint64_t parseSettingCount(std::string_view text, std::uint64_t max)
{
    const char* end = text.data() + text.size();
    std::uint64_t value = 0;
    auto [next, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || next != end || value > max)
        return 0;
    return value;
}
