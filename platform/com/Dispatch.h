#pragma once

// IDispatch: members called by name or by number (DISPID). Arguments come
// in DISPPARAMS in reverse order: rgvarg[0] is the last argument; named
// arguments (a property put's value, DISPID_PROPERTYPUT) stand first.

#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"

using DISPID = LONG;

constexpr DISPID DISPID_UNKNOWN = -1;
constexpr DISPID DISPID_PROPERTYPUT = -3;

constexpr WORD DISPATCH_METHOD = 1;
constexpr WORD DISPATCH_PROPERTYGET = 2;
constexpr WORD DISPATCH_PROPERTYPUT = 4;

struct DISPPARAMS {
    VARIANT* rgvarg;
    DISPID* rgdispidNamedArgs;
    UINT cArgs;
    UINT cNamedArgs;
};

// Neither is filled by our objects; they stand in the calls' signatures only.
struct EXCEPINFO;
struct ITypeInfo;

inline constexpr IID IID_IDispatch = { 0x83477E01, 0xC058, 0x4FCC, { 0xBC, 0x44, 0xCC, 0x64, 0xAC, 0x60, 0x42, 0xAC } };

struct IDispatch : IUnknown {
    using Base = IUnknown;
    static constexpr const IID& iid() { return IID_IDispatch; }

    virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
    virtual HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) = 0;
    // riid is IID_NULL; names[0] is the member, further names its arguments.
    virtual HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) = 0;
    // riid is IID_NULL. On failure argError, when given, may name the index
    // in rgvarg of the argument at fault.
    virtual HRESULT Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
        EXCEPINFO* exception, UINT* argError)
        = 0;
};
