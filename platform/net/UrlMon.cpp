/*
 * Downloads in four steps: open a session and a URL on it, create a part file next to the target,
 * copy the stream into it, then close it and rename it over the target. Handles and file sit in
 * owning pointers, so each early return closes what was opened so far. Once the part file exists,
 * one result carries the outcome and decides between the rename and the deletion.
 */
#include "platform/net/UrlMon.h"

#include "platform/base/Files.h"
#include "platform/net/InternetError.h"
#include "platform/net/WinInet.h"

#include <cstdio>
#include <string>

namespace {

constexpr DWORD kBlockBytes = 10240;

HRESULT hresultOf(DWORD error)
{
    // Net error 12002 is 0x2EE2, so it becomes 0x80072EE2.
    return static_cast<HRESULT>(0x80070000u | (error & 0xFFFFu));
}

// Copies the stream into file: S_OK, the net error, or E_FAIL when the file
// cannot be written.
HRESULT copyStream(HINTERNET url, std::FILE* file, std::uint64_t* total)
{
    BYTE block[kBlockBytes];
    for (;;) {
        DWORD got = 0;
        if (!InternetReadFile(url, block, kBlockBytes, &got))
            return hresultOf(GetLastError());
        if (got == 0)
            return S_OK;
        if (std::fwrite(block, 1, got, file) != got)
            return E_FAIL;
        *total += got;
    }
}

// A bare name's folder is the current one.
std::string partFolderOf(std::string_view path)
{
    std::string folder = folderOf(path);
    return folder.empty() ? std::string(".") : folder;
}

std::string nameOf(std::string_view path)
{
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace

HRESULT downloadUrlToFile(const char* agent, const char* url, std::string_view cp949Path, std::uint64_t* bytes)
{
    if (!url || cp949Path.empty())
        return E_INVALIDARG;
    InternetHandlePtr session(InternetOpenA(agent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!session)
        return hresultOf(GetLastError());
    InternetHandlePtr stream(InternetOpenUrlA(session.get(), url, nullptr, 0, 0, 0));
    if (!stream)
        return hresultOf(GetLastError());
    std::string partPath;
    // Created only after the URL has opened, so a refused request leaves no part file to remove.
    FilePtr part = createTempFile(partFolderOf(cp949Path), nameOf(cp949Path) + ".part", 0, &partPath);
    if (!part)
        return E_FAIL;
    std::uint64_t total = 0;
    HRESULT result = copyStream(stream.get(), part.get(), &total);
    // fclose writes out what stdio still buffers, so a full disk may show only here. release()
    // gives up ownership, so the pointer's destructor does not close the file again.
    if (std::fclose(part.release()) != 0 && result == S_OK)
        result = E_FAIL;
    if (result == S_OK && std::rename(systemPath(partPath).c_str(), systemPath(cp949Path).c_str()) != 0)
        result = E_FAIL;
    if (result != S_OK) {
        deleteFile(partPath);
        return result;
    }
    if (bytes)
        *bytes = total;
    return S_OK;
}

HRESULT URLDownloadToFileA(void*, const char* url, const char* cp949Path, DWORD, void* callback)
{
    if (callback)
        return E_NOTIMPL;
    if (!cp949Path)
        return E_INVALIDARG;
    return downloadUrlToFile("Vuzo", url, cp949Path, nullptr);
}
