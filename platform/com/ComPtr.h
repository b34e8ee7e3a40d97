#pragma once

// An owned reference to a COM interface: released when the pointer goes or
// is reset. The thread rules are those of the object it points to.

#include "platform/com/Unknown.h"

#include <utility>

template<typename T>
class ComPtr {
public:
    ComPtr() = default;
    // Takes a reference of its own.
    explicit ComPtr(T* object)
        : m_p(object)
    {
        if (m_p)
            m_p->AddRef();
    }
    ComPtr(const ComPtr& other)
        : ComPtr(other.m_p)
    {
    }
    ComPtr(ComPtr&& other) noexcept
        : m_p(std::exchange(other.m_p, nullptr))
    {
    }
    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(m_p, other.m_p);
        return *this;
    }
    ~ComPtr() { reset(); }

    // Takes over a reference that the caller holds.
    static ComPtr adopt(T* object)
    {
        ComPtr p;
        p.m_p = object;
        return p;
    }

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

    void reset()
    {
        if (T* p = std::exchange(m_p, nullptr))
            p->Release();
    }
    // Hands the reference to the caller.
    T* detach() { return std::exchange(m_p, nullptr); }
    // For a call that returns a new reference through T**; the old one is released first.
    T** receive()
    {
        reset();
        return &m_p;
    }

    // The object's interface U, or null.
    template<typename U>
    ComPtr<U> query() const
    {
        void* object = nullptr;
        if (!m_p || FAILED(m_p->QueryInterface(U::iid(), &object)))
            return {};
        return ComPtr<U>::adopt(static_cast<U*>(object));
    }

private:
    T* m_p = nullptr;
};
