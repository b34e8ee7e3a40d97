#include "platform/ui/GlobalMemory.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>

namespace {

// Windows keeps at most this many locks on a block; more are not counted.
constexpr int kMaxLocks = 0xFF;

struct Block {
    std::unique_ptr<std::byte[]> bytes;
    std::size_t size = 0;
    int locks = 0;
    bool adopted = false; // the clipboard owns it
};

// Every live block by its handle number. Any thread, locked inside.
class GlobalHeap {
public:
    HGLOBAL add(Block block)
    {
        std::scoped_lock lock(m_mutex);
        const std::uintptr_t key = ++m_last;
        m_blocks.emplace(key, std::move(block));
        return reinterpret_cast<HGLOBAL>(key);
    }

    // Runs f on the block of handle under the lock; fallback when there is none.
    template<typename F, typename R>
    R with(HGLOBAL handle, R fallback, F f)
    {
        std::scoped_lock lock(m_mutex);
        auto it = m_blocks.find(reinterpret_cast<std::uintptr_t>(handle));
        return it == m_blocks.end() ? fallback : f(it->second);
    }

    // Removes the block when keep says nothing against it; true when removed.
    template<typename F>
    bool removeUnless(HGLOBAL handle, F keep)
    {
        std::unique_ptr<std::byte[]> freed;
        std::scoped_lock lock(m_mutex);
        auto it = m_blocks.find(reinterpret_cast<std::uintptr_t>(handle));
        if (it == m_blocks.end() || keep(it->second))
            return false;
        freed = std::move(it->second.bytes);
        m_blocks.erase(it);
        return true;
    }

private:
    std::mutex m_mutex;
    std::unordered_map<std::uintptr_t, Block> m_blocks; // guarded by m_mutex
    std::uintptr_t m_last = 0; // guarded by m_mutex
};

GlobalHeap& heap()
{
    static GlobalHeap instance;
    return instance;
}

} // namespace

HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes)
{
    if (flags != GMEM_MOVEABLE || bytes == 0 || bytes > kMaxGlobalBytes)
        return nullptr;
    Block block;
    block.bytes.reset(new (std::nothrow) std::byte[bytes]());
    if (!block.bytes)
        return nullptr;
    block.size = bytes;
    return heap().add(std::move(block));
}

void* GlobalLock(HGLOBAL block)
{
    return heap().with(block, static_cast<void*>(nullptr), [](Block& b) -> void* {
        if (b.locks < kMaxLocks)
            ++b.locks;
        return b.bytes.get();
    });
}

BOOL GlobalUnlock(HGLOBAL block)
{
    return heap().with(block, FALSE, [](Block& b) {
        if (b.locks > 0)
            --b.locks;
        return b.locks > 0 ? TRUE : FALSE;
    });
}

std::size_t GlobalSize(HGLOBAL block)
{
    return heap().with(block, std::size_t { 0 }, [](Block& b) { return b.size; });
}

HGLOBAL GlobalFree(HGLOBAL block)
{
    return heap().removeUnless(block, [](const Block& b) { return b.adopted; }) ? nullptr : block;
}

bool adoptGlobalBlock(HGLOBAL block)
{
    return heap().with(block, false, [](Block& b) {
        if (b.adopted)
            return false;
        b.adopted = true;
        return true;
    });
}

void freeAdoptedGlobalBlock(HGLOBAL block)
{
    heap().removeUnless(block, [](const Block& b) { return !b.adopted; });
}
