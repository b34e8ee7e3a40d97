#pragma once

// The root interface of every COM object: reference counting and the
// question for another interface. Each interface names its identifier
// (iid()) and the interface it extends (Base; void for IUnknown), which is
// how ComObject answers QueryInterface.

#include "platform/com/ComTypes.h"
#include "platform/com/Guid.h"

inline constexpr IID IID_IUnknown = { 0xB41F070A, 0x4F8D, 0x4321, { 0x9E, 0xD9, 0xE2, 0xF8, 0xD8, 0x39, 0x4E, 0xAF } };

struct IUnknown {
    using Base = void;
    static constexpr const IID& iid() { return IID_IUnknown; }

    // On success *object holds the interface with a reference; on failure null.
    virtual HRESULT QueryInterface(REFIID riid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    // The count after the release; at zero the object is gone.
    virtual ULONG Release() = 0;

protected:
    // Objects go only through Release.
    ~IUnknown() = default;
};
