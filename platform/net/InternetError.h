#pragma once

// The error codes that the net calls leave for GetLastError
// (platform/base/LastError.h).

#include "platform/base/LastError.h"
#include "platform/base/Registry.h"
#include "platform/base/WinTypes.h"

// ERROR_FILE_NOT_FOUND (a missing file, or a final HTTP status outside 2xx:
// the URL gives no data), ERROR_INVALID_HANDLE and ERROR_INVALID_PARAMETER
// are those of platform/base/Registry.h.

constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_READ_FAULT = 30;
// A forward skip past the end of the data.
constexpr DWORD ERROR_HANDLE_EOF = 38;
// A body above the size cap of the settings.
constexpr DWORD ERROR_FILE_TOO_LARGE = 223;

constexpr DWORD ERROR_INTERNET_TIMEOUT = 12002;
constexpr DWORD ERROR_INTERNET_INTERNAL_ERROR = 12004;
constexpr DWORD ERROR_INTERNET_INVALID_URL = 12005;
constexpr DWORD ERROR_INTERNET_UNRECOGNIZED_SCHEME = 12006;
constexpr DWORD ERROR_INTERNET_NAME_NOT_RESOLVED = 12007;
constexpr DWORD ERROR_INTERNET_OPERATION_CANCELLED = 12017;
constexpr DWORD ERROR_INTERNET_INCORRECT_HANDLE_TYPE = 12018;
constexpr DWORD ERROR_INTERNET_CANNOT_CONNECT = 12029;
constexpr DWORD ERROR_INTERNET_CONNECTION_ABORTED = 12030;
constexpr DWORD ERROR_INTERNET_CONNECTION_RESET = 12031;
constexpr DWORD ERROR_HTTP_INVALID_SERVER_RESPONSE = 12152;
// A redirect into another scheme, or too many of them.
constexpr DWORD ERROR_HTTP_REDIRECT_FAILED = 12156;
