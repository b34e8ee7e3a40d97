#include "platform/base/Registry.h"

#include "platform/base/Cp949.h"
#include "platform/base/Files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <strings.h>
#include <sys/stat.h>

struct RegistryKey {
    REGSAM access = 0;
};

namespace {

RegistryKey g_localMachineRoot;
RegistryKey g_currentUserRoot;

std::mutex g_mutex;

constexpr const char* kProductKey = "SOFTWARE\\Corvantis\\Vuzo";

// The settings file is small; 1 MiB bounds a damaged one.
constexpr std::size_t kMaxSettingsBytes = 1 << 20;

using Values = std::map<std::string, std::string>; // CP949 name -> CP949 value

std::string unescape(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char n = s[++i];
            out += n == 'n' ? '\n' : n == 'r' ? '\r' : n;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string escape(std::string_view s)
{
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// Reads the settings file into values; the file's error when it cannot be read.
FileError readValuesOf(const std::string& path, Values* values)
{
    auto file = readWholeFileUtf8(path, kMaxSettingsBytes);
    if (!file.ok())
        return file.error;
    std::string_view text(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    while (!text.empty()) {
        auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line[0] == '#' || line[0] == ';')
            continue;
        auto eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;
        (*values)[utf8ToCp949(unescape(line.substr(0, eq)))] = utf8ToCp949(unescape(line.substr(eq + 1)));
    }
    return FileError::None;
}

bool readValues(Values* values)
{
    return readValuesOf(registryFilePath(), values) == FileError::None;
}

bool isMissing(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

bool writeValues(const Values& values)
{
    std::string text;
    for (const auto& [name, value] : values)
        text += escape(cp949ToUtf8(name)) + "=" + escape(cp949ToUtf8(value)) + "\n";
    return writeFileAtomicallyUtf8(registryFilePath(), text);
}

bool isProductKey(HKEY root, const char* subKey)
{
    if (root != HKEY_LOCAL_MACHINE && root != HKEY_CURRENT_USER)
        return false;
    if (!subKey)
        return false;
    std::string_view k(subKey);
    while (!k.empty() && k.back() == '\\')
        k.remove_suffix(1);
    return k.size() == std::strlen(kProductKey) && strncasecmp(k.data(), kProductKey, k.size()) == 0;
}

bool isOpenKey(HKEY key)
{
    return key && key != HKEY_LOCAL_MACHINE && key != HKEY_CURRENT_USER;
}

bool canWrite(HKEY key)
{
    return (key->access & KEY_WRITE & ~KEY_READ) != 0;
}

} // namespace

HKEY const HKEY_LOCAL_MACHINE = &g_localMachineRoot;
HKEY const HKEY_CURRENT_USER = &g_currentUserRoot;

std::string registryFilePath()
{
    std::string base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.config";
    else
        base = ".config";
    return base + "/Corvantis/Vuzo.conf";
}

LONG RegOpenKeyExA(HKEY root, const char* subKey, DWORD, REGSAM access, HKEY* result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    if (!isProductKey(root, subKey))
        return ERROR_FILE_NOT_FOUND;
    std::scoped_lock lock(g_mutex);
    Values values;
    if (!readValues(&values))
        return ERROR_FILE_NOT_FOUND;
    *result = new RegistryKey { access };
    return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD*, DWORD* type, BYTE* data, DWORD* dataSize)
{
    if (!isOpenKey(key))
        return ERROR_INVALID_HANDLE;
    if (data && !dataSize)
        return ERROR_INVALID_PARAMETER;
    Values values;
    {
        std::scoped_lock lock(g_mutex);
        if (!readValues(&values))
            return ERROR_FILE_NOT_FOUND;
    }
    auto it = values.find(valueName ? valueName : "");
    if (it == values.end())
        return ERROR_FILE_NOT_FOUND;
    if (type)
        *type = REG_SZ;
    std::size_t needed = it->second.size() + 1;
    if (!dataSize)
        return ERROR_SUCCESS;
    DWORD available = *dataSize;
    *dataSize = static_cast<DWORD>(needed);
    if (!data)
        return ERROR_SUCCESS;
    if (available < needed)
        return ERROR_MORE_DATA;
    std::memcpy(data, it->second.c_str(), needed);
    return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY key, const char* valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize)
{
    if (!isOpenKey(key))
        return ERROR_INVALID_HANDLE;
    if (!canWrite(key))
        return ERROR_ACCESS_DENIED;
    if ((type != REG_SZ && type != REG_EXPAND_SZ) || (!data && dataSize))
        return ERROR_INVALID_PARAMETER;
    std::string value(reinterpret_cast<const char*>(data), dataSize);
    if (auto zero = value.find('\0'); zero != std::string::npos)
        value.resize(zero);
    std::scoped_lock lock(g_mutex);
    // A file that is gone is made anew with the one value; one that cannot be
    // read (too large, a read error) is left as it is, with its other values.
    Values values;
    const std::string path = registryFilePath();
    if (readValuesOf(path, &values) != FileError::None && !isMissing(path))
        return ERROR_ACCESS_DENIED;
    values[valueName ? valueName : ""] = value;
    return writeValues(values) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LONG RegDeleteValueA(HKEY key, const char* valueName)
{
    if (!isOpenKey(key))
        return ERROR_INVALID_HANDLE;
    if (!canWrite(key))
        return ERROR_ACCESS_DENIED;
    std::scoped_lock lock(g_mutex);
    Values values;
    const std::string path = registryFilePath();
    if (readValuesOf(path, &values) != FileError::None)
        return isMissing(path) ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED;
    if (values.erase(valueName ? valueName : "") == 0)
        return ERROR_FILE_NOT_FOUND;
    return writeValues(values) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LONG RegCloseKey(HKEY key)
{
    if (!isOpenKey(key))
        return ERROR_INVALID_HANDLE;
    delete key;
    return ERROR_SUCCESS;
}
