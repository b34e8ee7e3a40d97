#pragma once

// The base of our COM objects: an atomic reference count that deletes the
// object exactly once, when it falls to zero, and QueryInterface over the
// listed interfaces and the interfaces they extend. The first listed
// interface gives the object's IUnknown. Objects are made with
// makeComObject and owned by their references; the count is safe from any
// thread, the rest is the object's own.

#include "platform/com/ComModule.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Unknown.h"

#include <atomic>
#include <cassert>
#include <new>
#include <type_traits>
#include <utility>

template<typename... Interfaces>
class ComObject : public Interfaces... {
public:
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT QueryInterface(REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        void* found = nullptr;
        ((found = found ? found : find<Interfaces, Interfaces>(riid)), ...);
        *object = found;
        if (!found)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return m_refs.fetch_add(1, std::memory_order_relaxed) + 1; }
    ULONG Release() override
    {
        const ULONG before = m_refs.fetch_sub(1, std::memory_order_acq_rel);
        assert(before > 0);
        if (before != 1)
            return before - 1;
        delete this;
        return 0;
    }

protected:
    ComObject() { comModule().objectCreated(); }
    virtual ~ComObject() { comModule().objectDestroyed(); }

private:
    // The interface I of the chain that starts at the listed interface Listed, when it is riid's.
    template<typename Listed, typename I>
    void* find(REFIID riid)
    {
        if (riid == I::iid())
            return static_cast<I*>(static_cast<Listed*>(this));
        if constexpr (std::is_void_v<typename I::Base>)
            return nullptr;
        else
            return find<Listed, typename I::Base>(riid);
    }

    std::atomic<ULONG> m_refs { 0 };
};

// A new object of T with the caller's first reference. Throws std::bad_alloc.
template<typename T, typename... Args>
ComPtr<T> makeComObject(Args&&... args)
{
    return ComPtr<T>(new T(std::forward<Args>(args)...));
}

// A new object of T asked for its interface riid, as a COM call answers:
// without that interface the object goes again (E_NOINTERFACE), and a
// failed allocation is E_OUTOFMEMORY.
template<typename T>
HRESULT createComObject(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    try {
        return makeComObject<T>()->QueryInterface(riid, object);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}
