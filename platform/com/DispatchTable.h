#pragma once

// The members that an object offers through IDispatch, by name and by
// number, with the types of their arguments; and the checks of a call
// against them, which turn the call's reversed DISPPARAMS into arguments in
// order, each of its declared type. Immutable after construction.

#include "platform/com/Dispatch.h"

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

enum class DispatchKind {
    Method,
    Property, // get and put
};

struct DispatchParam {
    VARTYPE type; // VT_VARIANT: a value of any type, as given
    bool optional = false;
};

struct DispatchMember {
    std::u16string_view name; // ASCII; matched without regard to case
    DISPID id;
    DispatchKind kind;
    VARTYPE type = VT_EMPTY; // a property's value
    std::span<const DispatchParam> params = {}; // a method's, in order
};

enum class DispatchAccess { Method, Get, Put };

// A call that passed the checks. args are in order (a put's value is
// args[0]), each converted to its declared type; a missing optional
// argument holds makeMissingVariant().
struct DispatchCall {
    const DispatchMember* member = nullptr;
    DispatchAccess access = DispatchAccess::Method;
    std::vector<ScopedVariant> args;

    const VARIANT& arg(std::size_t index) const { return args[index].get(); }
    bool isMissing(std::size_t index) const { return isMissingVariant(arg(index)); }
};

class DispatchTable {
public:
    constexpr explicit DispatchTable(std::span<const DispatchMember> members)
        : m_members(members)
    {
    }

    const DispatchMember* find(DISPID id) const;
    const DispatchMember* find(std::u16string_view name) const;

    // IDispatch::GetIDsOfNames. Arguments have no names here: every name
    // after the first is DISPID_UNKNOWN and DISP_E_UNKNOWNNAME.
    HRESULT getIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, DISPID* ids) const;
    // The checks of IDispatch::Invoke. Reads no more of params than it
    // declares. A wrong count is DISP_E_BADPARAMCOUNT, a value that does not
    // convert DISP_E_TYPEMISMATCH (or DISP_E_OVERFLOW), a missing required
    // argument DISP_E_PARAMNOTOPTIONAL, the last two with argError, when
    // given, naming the argument's index in rgvarg.
    HRESULT prepareCall(DISPID id, REFIID riid, WORD flags, const DISPPARAMS* params, DispatchCall* call,
        UINT* argError) const;

private:
    std::span<const DispatchMember> m_members;
};
