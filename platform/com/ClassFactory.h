#pragma once

// Class factories: the object through which a host creates a control, and
// the module's DllGetClassObject over the classes it serves.

#include "platform/com/ComObject.h"

#include <span>

inline constexpr IID IID_IClassFactory = { 0xF91B5AE2, 0xA21D, 0x43C9, { 0xBD, 0xA2, 0xF8, 0x20, 0x4B, 0xCE, 0xBE, 0x90 } };

struct IClassFactory : IUnknown {
    using Base = IUnknown;
    static constexpr const IID& iid() { return IID_IClassFactory; }

    virtual HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) = 0;
    // Holds the module loaded while a lock is held.
    virtual HRESULT LockServer(BOOL lock) = 0;
};

// Makes objects of T (a ComObject with a default constructor that does not
// fail); aggregation is refused. Owned by its references; any thread.
template<typename T>
class ClassFactory final : public ComObject<IClassFactory> {
public:
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        return createComObject<T>(riid, object);
    }
    HRESULT LockServer(BOOL lock) override
    {
        if (lock)
            comModule().lock();
        else
            comModule().unlock();
        return S_OK;
    }
};

// A class that a module serves, and how its factory is made:
// { CLSID_X, createComObject<ClassFactory<X>> }.
struct ComClassEntry {
    CLSID clsid;
    HRESULT (*getFactory)(REFIID riid, void** object);
};

// What a module's DllGetClassObject answers: the factory of the class clsid
// among classes, or CLASS_E_CLASSNOTAVAILABLE.
HRESULT getClassObject(std::span<const ComClassEntry> classes, REFCLSID clsid, REFIID riid, void** object);
