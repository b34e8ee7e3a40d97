#pragma once

// The WinINet calls that the system makes: a session (InternetOpenA), a URL
// opened on it as a sequential stream (InternetOpenUrlA) read with
// InternetReadFile and moved forward with InternetSetFilePointer. Sources are
// "http://" URLs (HTTP only, over libcurl) and "file://" followed by a local
// CP949 path, which is taken as it stands (blanks, '#' and '%' included) and
// must name a regular file. A failing call sets GetLastError to one of the
// codes of platform/net/InternetError.h.
//
// Time-outs and the size cap of HTTP bodies come from the settings file
// (platform/net/NetSettings.h), read once by each InternetOpenA.
//
// Any thread. A handle is read by one thread at a time (calls on one handle
// are serialised inside), and may be aborted or closed from another thread
// while a read on it is blocked: the read then ends at once with FALSE and
// ERROR_INTERNET_OPERATION_CANCELLED, and the handle's memory lives until that
// read has returned. Handles are checked: a closed or unknown handle gives
// ERROR_INVALID_HANDLE.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <memory>

struct InternetHandle;
using HINTERNET = InternetHandle*;
using DWORD_PTR = std::uintptr_t;

// Access types: the environment's proxies (http_proxy, no_proxy), or none.
constexpr DWORD INTERNET_OPEN_TYPE_PRECONFIG = 0;
constexpr DWORD INTERNET_OPEN_TYPE_DIRECT = 1;

constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD FILE_CURRENT = 1;
constexpr DWORD FILE_END = 2;
constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFF;

// agent is sent as the User-Agent. Other access types than the two above are
// refused; proxy, proxyBypass and flags are not used.
HINTERNET InternetOpenA(const char* agent, DWORD accessType, const char* proxy, const char* proxyBypass, DWORD flags);

// Opens the URL on the session. For HTTP the call returns once the final
// response's headers arrived: a status outside 2xx (after at most five
// redirects, all to "http") fails with ERROR_FILE_NOT_FOUND, and so does a
// missing or irregular file. headers must be empty; flags and context are not
// used (nothing is cached).
HINTERNET InternetOpenUrlA(HINTERNET internet, const char* url, const char* headers, DWORD headersLength, DWORD flags,
    DWORD_PTR context);

// Blocks until toRead bytes arrived or the data ended (then fewer; 0 at the
// end). FALSE on a failure: a dropped connection, a body shorter than its
// Content-Length, a stall longer than the time-out, a body above the size cap,
// an abort; after a failure every read fails.
BOOL InternetReadFile(HINTERNET url, void* buffer, DWORD toRead, DWORD* read);

// Only forward moves from the current position (FILE_CURRENT, distance >= 0,
// distanceHigh null); HTTP data is read and discarded, a file seeks. Returns
// the new position, or INVALID_SET_FILE_POINTER (ERROR_HANDLE_EOF when the
// data ends first, after which an HTTP stream is at its end).
DWORD InternetSetFilePointer(HINTERNET url, LONG distance, LONG* distanceHigh, DWORD moveMethod, DWORD_PTR context);

// Makes a blocked read on a URL handle, and every later read, fail at once.
// On a session it aborts every URL handle opened on it, the one being opened
// included, and makes later opens fail. The handle stays valid until closed.
BOOL InternetAbortHandle(HINTERNET handle);

// Closing a session aborts the URL handles opened on it (they still need
// closing); closing a URL handle aborts its blocked read.
BOOL InternetCloseHandle(HINTERNET handle);

struct InternetHandleCloser {
    void operator()(HINTERNET handle) const { InternetCloseHandle(handle); }
};
// Owns a handle and closes it.
using InternetHandlePtr = std::unique_ptr<InternetHandle, InternetHandleCloser>;
