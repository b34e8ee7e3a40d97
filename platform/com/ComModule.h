#pragma once

// The module's counts of live COM objects and of server locks, which say
// whether the module may be unloaded (DllCanUnloadNow). One per module,
// reached through comModule(); any thread.

#include "platform/com/ComTypes.h"

#include <atomic>

class ComModule {
public:
    void objectCreated() { m_objects.fetch_add(1, std::memory_order_relaxed); }
    void objectDestroyed() { m_objects.fetch_sub(1, std::memory_order_acq_rel); }
    void lock() { m_locks.fetch_add(1, std::memory_order_relaxed); }
    void unlock() { m_locks.fetch_sub(1, std::memory_order_acq_rel); }

    long liveObjects() const { return m_objects.load(std::memory_order_acquire); }
    long locks() const { return m_locks.load(std::memory_order_acquire); }
    // S_OK when no object lives and no lock is held, else S_FALSE.
    HRESULT canUnloadNow() const { return liveObjects() == 0 && locks() == 0 ? S_OK : S_FALSE; }

private:
    std::atomic<long> m_objects { 0 };
    std::atomic<long> m_locks { 0 };
};

ComModule& comModule();
