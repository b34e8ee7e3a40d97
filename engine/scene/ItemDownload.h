#pragma once

// Downloads of mall items: into a file of the work folder, or into memory
// through a temporary file. Any thread; each call blocks until it ends.

#include "platform/base/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

// The body of the "http://" URL into the CP949 path, under the agent
// "Vuzo Item Downloader v1.0": 0, or an HRESULT (negative). A status outside
// 2xx, a transfer that breaks off and any URL of another scheme fail; a
// failure leaves no file at the path (platform/net/UrlMon.h). bytes, when
// given, receives the body's size.
HRESULT downloadToFile(const char* url, std::string_view cp949Path, std::uint64_t* bytes);

// The body of the URL in a block of its size, through a temporary file in
// the CP949 folder that is removed on every path: 0, or the error of the
// download (E_OUTOFMEMORY, E_FAIL for the temporary file, E_INVALIDARG for
// an empty folder) with the outputs untouched. The body is bounded by the
// net layer's size cap, and so is the file read back.
HRESULT fetchToMemory(const char* url, std::string_view cp949Folder, std::unique_ptr<BYTE[]>* block, std::size_t* size);
