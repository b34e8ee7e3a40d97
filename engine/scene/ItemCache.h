#pragma once

// The items of one document: local files copied into the work folder, web
// items downloaded there once per item id, colour specs passed through, and
// memory items (byte blocks under a name) that web fetches and the package
// reader fill. Every item is known by the bare file name under which it sits
// in the work folder; names from outside that would leave it are refused.
// The document owns the one cache; its window thread uses it.

#include "platform/base/WinTypes.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// An item of the item table: its id and two numbers (0 and 0 for fetched
// items); ordered by the id's bytes, then the numbers.
struct ItemKey {
    std::string id;
    std::int32_t first = 0;
    std::int32_t second = 0;
    auto operator<=>(const ItemKey&) const = default;
};

// A memory item's key, three strings ordered by their bytes in turn.
struct MemoryItemKey {
    std::string first;
    std::string second;
    std::string third;
    auto operator<=>(const MemoryItemKey&) const = default;
};

struct MemoryItem {
    std::string name;
    std::unique_ptr<BYTE[]> block; // not null, also for size 0
    std::size_t size = 0;
};

class ItemCache {
public:
    // workFolder: the work folder path (CP949) ending in '/'; with an empty
    // one no file is copied, downloaded, stored or resolved.
    // FIXME: take the control's client site, held with a reference, once the
    // COM layer exists.
    explicit ItemCache(std::string workFolder);
    ItemCache(const ItemCache&) = delete;
    ItemCache& operator=(const ItemCache&) = delete;

    // Brings the source into the cache and gives the name it sits under: a
    // colour spec as it is, a bare file name as it is, a local path copied
    // under its file name (a taken name is numbered before its extension,
    // "b_000.jpg" to "b_900.jpg"), an "http://" URL downloaded once per iid
    // under the iid. False, after the message box where the user must know
    // why, when the item cannot be had; name is then untouched.
    bool fetch(const char* source, const char* iid, std::string* name);
    // A colour spec gives itself, a bare file name its path in the work
    // folder; any other source gives false with path untouched.
    bool localPath(const char* source, std::string* path) const;

    // The URL's body as the memory item (itemId, url, third): 1 downloaded
    // now (name untouched), 2 already held (name set to the item's), 0 when
    // the URL is no "http://" URL or the id is empty (nothing shown) or the
    // download fails (after its message).
    int fetchUrl(std::string itemId, std::string url, std::string third, std::string* name);
    // The block of the first memory item in key order with the name; false
    // after the message "(name) 리소스를 로드하지 못했습니다" when none has it.
    bool getMemoryItem(std::string_view name, std::span<const BYTE>* bytes) const;
    // The same without a message, for callers that may not show one.
    bool findMemoryItem(std::string_view name, std::span<const BYTE>* bytes) const;
    // getMemoryItem's message for a missing item.
    static std::string missingMemoryItemMessage(std::string_view name);
    // The named memory item written to the CP949 path ("wb"); false when it
    // is missing (after getMemoryItem's message) or cannot be written whole
    // (the file is then removed).
    bool saveMemoryItem(std::string_view name, std::string_view cp949Path) const;
    // A block of size bytes for the caller to fill, entered under the key
    // (name, name, name) in place of an item held there; null when it cannot
    // be made.
    BYTE* addMemoryItem(const std::string& name, std::size_t size);
    // The memory item entered under the key (name, name, name), taken out of
    // the cache; none when there is none. putMemoryItem enters it again (none
    // removes the entry): the package reader puts back what it replaced for
    // an album that it then refuses.
    std::optional<MemoryItem> takeMemoryItem(const std::string& name);
    void putMemoryItem(const std::string& name, std::optional<MemoryItem> item);
    // The bytes as the work folder's file of the name ("wb"); a name that
    // would leave the folder writes nothing, and a file that cannot be
    // written whole is removed. Nothing is reported.
    void storeFile(std::string_view name, const BYTE* bytes, std::size_t length);

    // The first key in order whose memory item has the name, or null.
    const MemoryItemKey* findMemoryItemKey(std::string_view name) const;
    // The first key in order whose item sits under the name, or null.
    const ItemKey* findItemKey(std::string_view name) const;

    void clearMemoryItems();
    // Forgets every item and memory item; the files stay in the work folder.
    void clear();

private:
    bool copyIn(const char* source, std::string* name);
    bool download(const char* url, const char* iid, std::string* name);
    // The work folder's path of a bare name; false for a name that would
    // leave the folder, or without a work folder.
    bool pathOf(std::string_view name, std::string* path) const;

    std::string m_workFolder;
    std::map<ItemKey, std::string> m_items; // the name each item sits under
    std::map<MemoryItemKey, MemoryItem> m_memoryItems;
};
