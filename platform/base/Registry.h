#pragma once

// The registry stand-in. The product key SOFTWARE\Corvantis\Vuzo (under the
// local-machine or the current-user root) is one settings file,
// $XDG_CONFIG_HOME/Corvantis/Vuzo.conf (default ~/.config/...), of
// "Name=Value" lines in UTF-8; values are strings. No other key exists.
// Any thread, locked inside.

#include "platform/base/WinTypes.h"

#include <string>

struct RegistryKey;
using HKEY = RegistryKey*;
using REGSAM = DWORD;

extern HKEY const HKEY_LOCAL_MACHINE;
extern HKEY const HKEY_CURRENT_USER;

constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;

constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;

LONG RegOpenKeyExA(HKEY root, const char* subKey, DWORD options, REGSAM access, HKEY* result);
// Windows semantics: a null data pointer asks for the size; a string's size
// counts its terminating zero; a buffer too small gives ERROR_MORE_DATA.
LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* dataSize);
// Only REG_SZ and REG_EXPAND_SZ values are kept; the file is rewritten at once.
// A file that cannot be read is left as it is (ERROR_ACCESS_DENIED); a file
// that is gone is made anew with the one value.
LONG RegSetValueExA(HKEY key, const char* valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD dataSize);
// Removes the one value; ERROR_FILE_NOT_FOUND when there is none. The file
// keeps its other values.
LONG RegDeleteValueA(HKEY key, const char* valueName);
LONG RegCloseKey(HKEY key);

// The settings file's path (UTF-8), from the environment at the time of the call.
std::string registryFilePath();
