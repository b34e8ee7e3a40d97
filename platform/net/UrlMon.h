#pragma once

// Downloads of a URL into a file. Any thread; blocks until the download ends.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <string_view>

// The whole body of url (as InternetOpenUrlA takes it) written to the CP949
// path: the bytes go to a new file beside the target, which replaces the
// target only when every byte arrived, so a failure leaves no file behind and
// an existing target as it was. The session uses the environment's proxies
// and the settings' time-out and size cap. S_OK, or an error as an HRESULT
// (0x80070000 plus the low 16 bits of the net error; E_FAIL for the local
// file). bytes, when given, receives the body's size.
HRESULT downloadUrlToFile(const char* agent, const char* url, std::string_view cp949Path, std::uint64_t* bytes);

// downloadUrlToFile with the agent "Vuzo". caller is not used; status
// callbacks are not offered (a non-null callback gives E_NOTIMPL).
HRESULT URLDownloadToFileA(void* caller, const char* url, const char* cp949Path, DWORD reserved, void* callback);
