#include "engine/scene/ItemDownload.h"

#include "engine/scene/Session.h"
#include "platform/base/Files.h"
#include "platform/net/NetSettings.h"
#include "platform/net/UrlMon.h"

#include <new>
#include <string>

namespace {

constexpr const char* kAgent = "Vuzo Item Downloader v1.0";

// The downloaded file whole, once its size is what the download counted and
// within the cap.
HRESULT readBack(const std::string& path, std::uint64_t bytes, std::unique_ptr<BYTE[]>* block, std::size_t* size)
{
    // Tested before the cast below, since size_t may be narrower than the 64-bit count. A count of
    // 500 with 480 bytes on disk is refused too.
    if (bytes > readNetSettings().maxBodyBytes || fileSize(path) != static_cast<long long>(bytes))
        return E_FAIL;
    FilePtr file = openRegularFile(path);
    if (!file)
        return E_FAIL;
    const auto count = static_cast<std::size_t>(bytes);
    std::unique_ptr<BYTE[]> data;
    try {
        // A count of 0 still gives a non-null block, as MemoryItem requires.
        data = std::make_unique_for_overwrite<BYTE[]>(count);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    if (count > 0 && std::fread(data.get(), 1, count, file.get()) != count)
        return E_FAIL;
    *block = std::move(data);
    *size = count;
    return S_OK;
}

} // namespace

HRESULT downloadToFile(const char* url, std::string_view cp949Path, std::uint64_t* bytes)
{
    // The network layer also opens "file://" sources; items come only by HTTP.
    if (describeSource(url, nullptr) != 3)
        return E_INVALIDARG;
    return downloadUrlToFile(kAgent, url, cp949Path, bytes);
}

HRESULT fetchToMemory(const char* url, std::string_view cp949Folder, std::unique_ptr<BYTE[]>* block, std::size_t* size)
{
    if (cp949Folder.empty())
        return E_INVALIDARG;
    std::string temp;
    if (!createTempFile(cp949Folder, "mt", 0, &temp))
        return E_FAIL;
    std::uint64_t bytes = 0;
    HRESULT result = downloadToFile(url, temp, &bytes);
    if (result == S_OK)
        result = readBack(temp, bytes, block, size);
    // Reached after success and failure alike; readBack's FilePtr is gone by now, so its handle no
    // longer holds the file.
    deleteFile(temp);
    return result;
}
