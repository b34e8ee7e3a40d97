/*
 * Scans the entries in order; the first with a matching clsid decides the answer, even when its
 * factory call fails.
 */
#include "platform/com/ClassFactory.h"

HRESULT getClassObject(std::span<const ComClassEntry> classes, REFCLSID clsid, REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    for (const ComClassEntry& entry : classes)
        if (entry.clsid == clsid)
            return entry.getFactory(riid, object);
    return CLASS_E_CLASSNOTAVAILABLE;
}
