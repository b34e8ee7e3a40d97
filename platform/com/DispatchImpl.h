#pragma once

// IDispatch over a DispatchTable, for a ComObject (Base) that lists an
// interface derived from IDispatch. The object gives its table and carries
// out the calls that pass the table's checks; it offers no type
// information. The thread rules are the object's.

#include "platform/com/DispatchTable.h"

#include <new>

template<typename Base>
class DispatchImpl : public Base {
public:
    using Base::Base;

    HRESULT GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override
    {
        if (info)
            *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        return dispatchTable().getIDsOfNames(riid, names, count, ids);
    }
    // On success *result, when given, takes the answer (empty when there is none).
    HRESULT Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
        UINT* argError) override
    {
        try {
            DispatchCall call;
            HRESULT hr = dispatchTable().prepareCall(id, riid, flags, params, &call, argError);
            if (FAILED(hr))
                return hr;
            ScopedVariant answer;
            hr = invokeMember(call, answer.receive());
            if (SUCCEEDED(hr) && result)
                *result = answer.release();
            return hr;
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
    }

protected:
    virtual const DispatchTable& dispatchTable() const = 0;
    // A checked call; a get's value or a method's result goes into result,
    // which is empty on entry.
    virtual HRESULT invokeMember(const DispatchCall& call, VARIANT* result) = 0;
};
