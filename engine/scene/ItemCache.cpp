/*
 * Maps document sources to bare file names in the work folder and holds byte blocks in memory.
 * fetch sorts a source by describeSource's kind and passes it through, copies it or downloads it;
 * downloads are remembered in m_items, so a repeated id costs no transfer. Memory items sit in a
 * second map under three-part keys, but readers find them by name with a scan. Paths of single
 * files in the work folder are built by pathOf, which turns away unsafe names.
 */
#include "engine/scene/ItemCache.h"

#include "engine/scene/ItemDownload.h"
#include "engine/scene/Session.h"
#include "platform/base/Files.h"
#include "platform/base/LastError.h"
#include "platform/base/MessageBox.h"

#include <cstdio>
#include <new>
#include <utility>

namespace {

constexpr const char* kErrorCaption = "오류";
constexpr const char* kDownloadFailed = "웹상에 존재하는 파일을 다운로드하지 못했습니다. 인터넷에 연결되어 있는지 확인하세요";
// Numbers given to a copy whose name is taken: 000 to 900.
constexpr int kLastCopyNumber = 900;

// "b.jpg" numbered 7 is "b_007.jpg"; a name without an extension (or with
// only a leading dot) takes the number at its end.
std::string numberedName(std::string_view name, int number)
{
    // The last dot counts, so "a.tar.gz" numbered 7 becomes "a.tar_007.gz".
    std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        dot = name.size();
    char digits[8];
    std::snprintf(digits, sizeof digits, "_%03d", number);
    return std::string(name.substr(0, dot)) + digits + std::string(name.substr(dot));
}

// The bytes as the whole file ("wb"); a file that cannot be written whole is
// removed.
bool writeWhole(std::string_view cp949Path, std::span<const BYTE> bytes)
{
    const bool ok = writeWholeFile(cp949Path, bytes);
    // A partial file left under the name could pass for a complete one later.
    if (!ok)
        deleteFile(cp949Path);
    return ok;
}

void showTooManyFiles(std::string_view workFolder)
{
    std::string folder(workFolder);
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    MessageBoxA(nullptr, (folder + " 디렉토리에 파일이 너무 많습니다.").c_str(), "복사실패", MB_OK);
}

} // namespace

ItemCache::ItemCache(std::string workFolder)
    : m_workFolder(std::move(workFolder))
{
}

bool ItemCache::fetch(const char* source, const char* iid, std::string* name)
{
    switch (describeSource(source, nullptr)) {
    case 2:
        *name = source;
        return true;
    case 1:
        if (std::string_view(source).find('/') != std::string_view::npos)
            return copyIn(source, name);
        if (!isSafeFileName(source))
            return false;
        *name = source;
        return true;
    case 3:
        return download(source, iid, name);
    default:
        return false;
    }
}

// Copies without replacing anything, numbering the name while it is taken.
bool ItemCache::copyIn(const char* source, std::string* name)
{
    const std::string_view fileName = fileNameOf(source);
    std::string candidate(fileName);
    std::string target;
    // Pass -1 tries the plain name and 0 to 900 the numbered ones, 902 tries in all. With "b.jpg"
    // and "b_000.jpg" taken, the copy ends up as "b_001.jpg".
    for (int number = -1; number <= kLastCopyNumber; ++number) {
        if (number >= 0)
            candidate = numberedName(fileName, number);
        if (!pathOf(candidate, &target))
            return false;
        // TRUE makes CopyFileA fail on an existing target, so testing the name and claiming it are
        // one step and no file is overwritten.
        if (CopyFileA(source, target.c_str(), TRUE)) {
            *name = candidate;
            return true;
        }
        // Only a taken name is worth another number; an unreadable source, say, would fail the
        // same way each time.
        if (GetLastError() != ERROR_FILE_EXISTS)
            return false;
    }
    showTooManyFiles(m_workFolder);
    return false;
}

bool ItemCache::download(const char* url, const char* iid, std::string* name)
{
    if (!iid || !*iid) {
        MessageBoxA(nullptr, "URL Path일 경우, iid가 존재해야 합니다", kErrorCaption, MB_OK);
        return false;
    }
    const ItemKey key { iid, 0, 0 };
    // The iid alone decides: a second URL with a known iid gets the file of the first.
    if (const auto found = m_items.find(key); found != m_items.end()) {
        *name = found->second;
        return true;
    }
    std::string target;
    if (!pathOf(iid, &target) || downloadToFile(url, target, nullptr) != S_OK) {
        MessageBoxA(nullptr, kDownloadFailed, kErrorCaption, MB_OK);
        return false;
    }
    // Entered only after the download succeeded, so a failed iid is tried afresh next time.
    m_items.emplace(key, iid);
    *name = iid;
    return true;
}

bool ItemCache::localPath(const char* source, std::string* path) const
{
    const int kind = describeSource(source, nullptr);
    if (kind == 2) {
        *path = source;
        return true;
    }
    return kind == 1 && pathOf(source, path);
}

int ItemCache::fetchUrl(std::string itemId, std::string url, std::string third, std::string* name)
{
    if (describeSource(url.c_str(), nullptr) != 3 || itemId.empty())
        return 0;
    MemoryItemKey key { std::move(itemId), std::move(url), std::move(third) };
    if (const auto found = m_memoryItems.find(key); found != m_memoryItems.end()) {
        *name = found->second.name;
        return 2;
    }
    // The item is named after the id alone, so fetches of one id from two URLs make two entries
    // with the same name.
    MemoryItem item { key.first, nullptr, 0 };
    if (fetchToMemory(key.second.c_str(), m_workFolder, &item.block, &item.size) != S_OK) {
        MessageBoxA(nullptr, kDownloadFailed, kErrorCaption, MB_OK);
        return 0;
    }
    m_memoryItems.emplace(std::move(key), std::move(item));
    return 1;
}

bool ItemCache::getMemoryItem(std::string_view name, std::span<const BYTE>* bytes) const
{
    if (findMemoryItem(name, bytes))
        return true;
    showMessage("%s", missingMemoryItemMessage(name).c_str());
    return false;
}

bool ItemCache::findMemoryItem(std::string_view name, std::span<const BYTE>* bytes) const
{
    // The map is ordered by key, not by name, hence the scan. The span borrows the item's block
    // and is valid only while that block lives, so clearing or replacing the entry ends it.
    for (const auto& [key, item] : m_memoryItems)
        if (item.name == name) {
            *bytes = std::span<const BYTE>(item.block.get(), item.size);
            return true;
        }
    return false;
}

std::string ItemCache::missingMemoryItemMessage(std::string_view name)
{
    return "(" + std::string(name) + ") 리소스를 로드하지 못했습니다";
}

bool ItemCache::saveMemoryItem(std::string_view name, std::string_view cp949Path) const
{
    std::span<const BYTE> bytes;
    return getMemoryItem(name, &bytes) && writeWhole(cp949Path, bytes);
}

BYTE* ItemCache::addMemoryItem(const std::string& name, std::size_t size)
{
    MemoryItem item { name, nullptr, size };
    try {
        // Allocated before the map is touched: on failure an item already under the key stays.
        item.block = std::make_unique_for_overwrite<BYTE[]>(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    // Moving the item hands over the unique_ptr but keeps the heap block's address, so this
    // pointer stays good after the insert, until the entry is replaced or erased.
    BYTE* block = item.block.get();
    m_memoryItems.insert_or_assign(MemoryItemKey { name, name, name }, std::move(item));
    return block;
}

std::optional<MemoryItem> ItemCache::takeMemoryItem(const std::string& name)
{
    auto found = m_memoryItems.find(MemoryItemKey { name, name, name });
    if (found == m_memoryItems.end())
        return std::nullopt;
    MemoryItem item = std::move(found->second);
    m_memoryItems.erase(found);
    return item;
}

void ItemCache::putMemoryItem(const std::string& name, std::optional<MemoryItem> item)
{
    MemoryItemKey key { name, name, name };
    // Either branch frees a block now held under the key, so a pointer that addMemoryItem gave for
    // it must not be used afterwards.
    if (item)
        m_memoryItems.insert_or_assign(std::move(key), std::move(*item));
    else
        m_memoryItems.erase(key);
}

void ItemCache::storeFile(std::string_view name, const BYTE* bytes, std::size_t length)
{
    std::string path;
    if (pathOf(name, &path) && (bytes || length == 0))
        writeWhole(path, std::span<const BYTE>(bytes, length));
}

const MemoryItemKey* ItemCache::findMemoryItemKey(std::string_view name) const
{
    for (const auto& [key, item] : m_memoryItems)
        if (item.name == name)
            return &key;
    return nullptr;
}

const ItemKey* ItemCache::findItemKey(std::string_view name) const
{
    for (const auto& [key, itemName] : m_items)
        if (itemName == name)
            return &key;
    return nullptr;
}

void ItemCache::clearMemoryItems()
{
    m_memoryItems.clear();
}

void ItemCache::clear()
{
    m_items.clear();
    clearMemoryItems();
}

bool ItemCache::pathOf(std::string_view name, std::string* path) const
{
    // The plain concatenation below relies on the folder ending in '/': "C:/work/" and "b.jpg"
    // give "C:/work/b.jpg".
    if (m_workFolder.empty() || !isSafeFileName(name))
        return false;
    *path = m_workFolder + std::string(name);
    return true;
}
