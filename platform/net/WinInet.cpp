/*
 * Hands out sessions and URL handles as raw pointers that serve as keys into one process-wide
 * table, which holds owning references. A call that is given a HINTERNET first turns it into a
 * shared_ptr, so the object outlives a close from another thread until that call is done. A
 * session keeps weak references to its URL handles, through which aborting or closing it reaches
 * them. Reads and skips hold a lock of their URL handle; aborting does not take it, so it can
 * interrupt a blocked read.
 */
#include "platform/net/WinInet.h"

#include "platform/net/CaseInsensitive.h"
#include "platform/net/FileStream.h"
#include "platform/net/HttpStream.h"
#include "platform/net/InternetError.h"

#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// What a HINTERNET points to: a session or a URL handle.
struct InternetHandle {
    virtual ~InternetHandle() = default;
    virtual void abort() = 0;
};

namespace {

// A URL opened on a session. Owned by the handle table and, while a call
// runs on it, by that call too.
struct UrlHandle final : InternetHandle {
    explicit UrlHandle(std::unique_ptr<UrlStream> s)
        : stream(std::move(s))
    {
    }
    void abort() override { stream->abort(); }

    const std::unique_ptr<UrlStream> stream;
    std::mutex ioMutex; // serialises reads and skips, and guards position
    std::uint64_t position = 0;
};

// Owned by the handle table; URL handles do not keep it alive.
struct Session final : InternetHandle {
    void abort() override
    {
        std::vector<std::shared_ptr<UrlHandle>> live;
        {
            // Setting aborted and collecting the handles under one lock leaves no gap: a URL
            // handle enrolled earlier is in the list, and one that comes later is refused.
            std::scoped_lock lock(mutex);
            aborted = true;
            for (const auto& url : urls)
                if (auto handle = url.lock())
                    live.push_back(std::move(handle));
            urls.clear();
        }
        // Runs after the mutex is released, so a slow stream abort does not hold up enrol; live
        // keeps the handles in memory meanwhile.
        for (const auto& handle : live)
            handle->abort();
    }

    // Puts url among the handles that an abort of the session reaches; false
    // when the session has been aborted.
    bool enrol(const std::shared_ptr<UrlHandle>& url)
    {
        std::scoped_lock lock(mutex);
        if (aborted)
            return false;
        // Destroyed URL handles leave expired entries behind; dropping them here keeps a
        // long-lived session's list from growing with each URL opened.
        std::erase_if(urls, [](const std::weak_ptr<UrlHandle>& u) { return u.expired(); });
        urls.push_back(url);
        return true;
    }

    HttpStream::Options options; // immutable after InternetOpenA
    std::mutex mutex; // guards aborted and urls
    bool aborted = false;
    std::vector<std::weak_ptr<UrlHandle>> urls;
};

// Every open handle, so that a stale or foreign HINTERNET is refused rather
// than followed. Any thread, locked inside.
class HandleTable {
public:
    HINTERNET add(std::shared_ptr<InternetHandle> handle)
    {
        HINTERNET key = handle.get();
        std::scoped_lock lock(m_mutex);
        m_handles.emplace(key, std::move(handle));
        return key;
    }

    std::shared_ptr<InternetHandle> find(HINTERNET key) const
    {
        std::scoped_lock lock(m_mutex);
        auto it = m_handles.find(key);
        return it == m_handles.end() ? nullptr : it->second;
    }

    std::shared_ptr<InternetHandle> remove(HINTERNET key)
    {
        std::scoped_lock lock(m_mutex);
        auto it = m_handles.find(key);
        if (it == m_handles.end())
            return nullptr;
        // Moved out rather than destroyed in place, so that no handle's destructor runs while the
        // table is locked.
        auto handle = std::move(it->second);
        m_handles.erase(it);
        return handle;
    }

private:
    mutable std::mutex m_mutex;
    std::unordered_map<HINTERNET, std::shared_ptr<InternetHandle>> m_handles;
};

HandleTable& handleTable()
{
    static HandleTable table;
    return table;
}

template<typename T>
std::shared_ptr<T> findHandle(HINTERNET key)
{
    auto handle = handleTable().find(key);
    if (!handle) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // A session passed where a URL handle is needed is found in the table but fails this cast,
    // hence the separate error code.
    auto typed = std::dynamic_pointer_cast<T>(handle);
    if (!typed)
        SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
    return typed;
}

constexpr std::string_view kFileScheme = "file://";
constexpr std::string_view kHttpScheme = "http://";

// The opened stream of a source, or null with the last error set.
HINTERNET openSource(Session& session, std::string_view source)
{
    std::unique_ptr<UrlStream> stream;
    HttpStream* http = nullptr;
    if (startsWithNoCase(source, kFileScheme)) {
        stream = FileStream::open(source.substr(kFileScheme.size()));
        if (!stream) {
            SetLastError(ERROR_FILE_NOT_FOUND);
            return nullptr;
        }
    } else if (startsWithNoCase(source, kHttpScheme)) {
        auto created = HttpStream::create(session.options);
        if (!created) {
            SetLastError(ERROR_INTERNET_INTERNAL_ERROR);
            return nullptr;
        }
        // Kept because stream exposes only UrlStream, which has no open. The pointer stays valid
        // after the move, as only ownership changes hands.
        http = created.get();
        stream = std::move(created);
    } else {
        SetLastError(ERROR_INTERNET_UNRECOGNIZED_SCHEME);
        return nullptr;
    }
    auto handle = std::make_shared<UrlHandle>(std::move(stream));
    // Enrolled before the connection is made, so that aborting the session can reach an open that
    // is still blocked. The session's reference is weak, so a failed open leaves it nothing but an
    // expired entry.
    if (!session.enrol(handle)) {
        SetLastError(ERROR_INTERNET_OPERATION_CANCELLED);
        return nullptr;
    }
    if (http) {
        if (DWORD error = http->open(std::string(source))) {
            SetLastError(error);
            return nullptr;
        }
    }
    return handleTable().add(std::move(handle));
}

} // namespace

HINTERNET InternetOpenA(const char* agent, DWORD accessType, const char*, const char*, DWORD)
{
    if (accessType != INTERNET_OPEN_TYPE_PRECONFIG && accessType != INTERNET_OPEN_TYPE_DIRECT) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Creating the session, copying the agent and adding to the table all allocate; running out of
    // memory reaches the caller as a null handle and an error code, not as an exception.
    try {
        auto session = std::make_shared<Session>();
        session->options.agent = agent ? agent : "";
        session->options.direct = accessType == INTERNET_OPEN_TYPE_DIRECT;
        session->options.settings = readNetSettings();
        return handleTable().add(std::move(session));
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
}

HINTERNET InternetOpenUrlA(HINTERNET internet, const char* url, const char* headers, DWORD, DWORD, DWORD_PTR)
{
    auto session = findHandle<Session>(internet);
    if (!session)
        return nullptr;
    if (!url || (headers && *headers)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    try {
        return openSource(*session, url);
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
}

BOOL InternetReadFile(HINTERNET url, void* buffer, DWORD toRead, DWORD* read)
{
    if (read)
        *read = 0;
    auto handle = findHandle<UrlHandle>(url);
    if (!handle)
        return FALSE;
    if (!read || (!buffer && toRead)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Held through the blocking read, so a second reader waits its turn and position advances in
    // the order of the reads.
    std::scoped_lock lock(handle->ioMutex);
    std::size_t got = 0;
    if (DWORD error = handle->stream->read(static_cast<BYTE*>(buffer), toRead, &got)) {
        SetLastError(error);
        return FALSE;
    }
    handle->position += got;
    *read = static_cast<DWORD>(got);
    return TRUE;
}

DWORD InternetSetFilePointer(HINTERNET url, LONG distance, LONG* distanceHigh, DWORD moveMethod, DWORD_PTR)
{
    auto handle = findHandle<UrlHandle>(url);
    if (!handle)
        return INVALID_SET_FILE_POINTER;
    std::scoped_lock lock(handle->ioMutex);
    // With position 100 and distance 50 the target is 150. A negative distance counts as 0 here
    // just to keep the sum unsigned, and is refused below.
    const std::uint64_t target = handle->position + static_cast<std::uint64_t>(distance < 0 ? 0 : distance);
    // A target of 0xFFFFFFFF or more is refused too: the result is a DWORD, and that value itself
    // means failure.
    if (distanceHigh || moveMethod != FILE_CURRENT || distance < 0 || target >= INVALID_SET_FILE_POINTER) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    if (DWORD error = handle->stream->skip(static_cast<std::uint64_t>(distance))) {
        SetLastError(error);
        return INVALID_SET_FILE_POINTER;
    }
    handle->position = target;
    return static_cast<DWORD>(target);
}

BOOL InternetAbortHandle(HINTERNET handle)
{
    auto found = handleTable().find(handle);
    if (!found) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    found->abort();
    return TRUE;
}

BOOL InternetCloseHandle(HINTERNET handle)
{
    // Taken out of the table first, so that new calls and a second close get ERROR_INVALID_HANDLE.
    // A read still blocked holds its own reference; the abort wakes it, and the memory goes with
    // the last owner.
    auto removed = handleTable().remove(handle);
    if (!removed) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    removed->abort();
    return TRUE;
}
