/*
 * Keeps the process's clipboard in one ClipboardStore, and the Win32-style functions at the end
 * only forward to it and turn its answers into BOOLs. Writing, emptying and fetching a block work
 * only between open and close on the opening thread, while holds and contents look in at any time.
 * A change made in between raises m_changed, and close turns that flag into one call of the hook.
 */
#include "platform/ui/ClipboardStore.h"

#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <utility>

namespace {

// CF_TEXT and the numbers RegisterClipboardFormatA gives. Other standard
// formats carry other kinds of handle (bitmaps, metafiles) and nothing puts them here.
bool storable(UINT format)
{
    return format == CF_TEXT || (format >= 0xC000 && format <= 0xFFFF);
}

// The process's clipboard. Any thread, locked inside; the blocks it holds are
// adopted from the global heap, whose lock is only ever taken after this one.
class ClipboardStore {
public:
    bool open(HWND owner)
    {
        std::scoped_lock lock(m_mutex);
        // Openings are not counted: the same owner on the same thread gets true again, and the
        // first close ends them all.
        if (m_open)
            return openHere() && m_window == owner;
        m_open = true;
        m_opener = std::this_thread::get_id();
        m_window = owner;
        return true;
    }

    bool close()
    {
        // The hook is picked up under the lock and called after it is released. The mutex is not
        // recursive, so a hook that read the clipboard from inside the lock would deadlock.
        std::shared_ptr<const ClipboardChangeHook> hook;
        {
            std::scoped_lock lock(m_mutex);
            if (!openHere())
                return false;
            m_open = false;
            m_window = nullptr;
            // Clearing the flag here keeps a later open and close without changes from calling the
            // hook again.
            if (std::exchange(m_changed, false))
                hook = m_hook;
        }
        if (hook)
            (*hook)();
        return true;
    }

    bool empty()
    {
        std::scoped_lock lock(m_mutex);
        if (!openHere())
            return false;
        for (const auto& [format, block] : m_blocks)
            freeAdoptedGlobalBlock(block);
        m_blocks.clear();
        // Counts as a change even when there was nothing to free.
        m_changed = true;
        return true;
    }

    HGLOBAL set(UINT format, HGLOBAL data)
    {
        std::scoped_lock lock(m_mutex);
        if (!openHere() || !storable(format))
            return nullptr;
        auto it = m_blocks.find(format);
        if (it == m_blocks.end()) {
            try {
                // The map entry is made before the block is adopted, so an allocation failure
                // leaves data with the caller and the store as it was.
                it = m_blocks.emplace(format, nullptr).first;
            } catch (const std::bad_alloc&) {
                return nullptr;
            }
        }
        if (!adoptGlobalBlock(data)) {
            // Only an entry just made has a null block; an older one keeps its block when the new
            // data is refused.
            if (!it->second)
                m_blocks.erase(it);
            return nullptr;
        }
        if (it->second)
            freeAdoptedGlobalBlock(it->second);
        it->second = data;
        m_changed = true;
        return data;
    }

    HGLOBAL get(UINT format) const
    {
        std::scoped_lock lock(m_mutex);
        if (!openHere())
            return nullptr;
        auto it = m_blocks.find(format);
        return it == m_blocks.end() ? nullptr : it->second;
    }

    bool holds(UINT format) const
    {
        std::scoped_lock lock(m_mutex);
        return m_blocks.count(format) != 0;
    }

    std::vector<ClipboardBlock> contents() const
    {
        std::vector<ClipboardBlock> out;
        std::scoped_lock lock(m_mutex);
        for (const auto& [format, block] : m_blocks) {
            const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(block));
            // A block that cannot be locked is left out of the result.
            if (!bytes)
                continue;
            out.push_back({ format, std::vector<std::uint8_t>(bytes, bytes + GlobalSize(block)) });
            GlobalUnlock(block);
        }
        return out;
    }

    ClipboardChangeHook setHook(ClipboardChangeHook hook)
    {
        // The hook is shared so that a close on another thread can finish calling it after it has
        // been replaced. An empty hook is stored as null, which is what close tests for.
        auto next = hook ? std::make_shared<const ClipboardChangeHook>(std::move(hook)) : nullptr;
        std::scoped_lock lock(m_mutex);
        auto previous = std::exchange(m_hook, std::move(next));
        return previous ? *previous : ClipboardChangeHook();
    }

private:
    // Call with m_mutex held. m_opener keeps its old value after a close, so it means something
    // only while m_open is true.
    bool openHere() const { return m_open && m_opener == std::this_thread::get_id(); }

    mutable std::mutex m_mutex;
    bool m_open = false; // the fields below are guarded by m_mutex
    std::thread::id m_opener;
    HWND m_window = nullptr;
    bool m_changed = false; // emptied or given data since it was opened
    std::map<UINT, HGLOBAL> m_blocks;
    std::shared_ptr<const ClipboardChangeHook> m_hook;
};

ClipboardStore& clipboardStore()
{
    static ClipboardStore store;
    return store;
}

} // namespace

BOOL OpenClipboard(HWND owner)
{
    return clipboardStore().open(owner) ? TRUE : FALSE;
}

BOOL CloseClipboard()
{
    return clipboardStore().close() ? TRUE : FALSE;
}

BOOL EmptyClipboard()
{
    return clipboardStore().empty() ? TRUE : FALSE;
}

HGLOBAL SetClipboardData(UINT format, HGLOBAL data)
{
    return clipboardStore().set(format, data);
}

HGLOBAL GetClipboardData(UINT format)
{
    return clipboardStore().get(format);
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    return clipboardStore().holds(format) ? TRUE : FALSE;
}

std::vector<ClipboardBlock> clipboardContents()
{
    try {
        return clipboardStore().contents();
    } catch (const std::bad_alloc&) {
        // Callers cannot tell running out of memory from an empty clipboard.
        return {};
    }
}

ClipboardChangeHook setClipboardChangeHook(ClipboardChangeHook hook)
{
    return clipboardStore().setHook(std::move(hook));
}
