#include "platform/com/DispatchTable.h"

#include <string>

namespace {

char16_t lowerAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool sameName(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

// The counts and the arrays they promise agree.
bool isWellFormed(const DISPPARAMS* params)
{
    return params && (params->cArgs == 0 || params->rgvarg)
        && (params->cNamedArgs == 0 || params->rgdispidNamedArgs) && params->cNamedArgs <= params->cArgs;
}

void blame(UINT* argError, UINT index)
{
    if (argError)
        *argError = index;
}

// given as the declared parameter into out.
HRESULT convertArgument(const VARIANT& given, const DispatchParam& param, ScopedVariant* out)
{
    if (isMissingVariant(given)) {
        if (!param.optional)
            return DISP_E_PARAMNOTOPTIONAL;
        *out->receive() = makeMissingVariant();
        return S_OK;
    }
    HRESULT hr = param.type == VT_VARIANT ? VariantCopy(out->receive(), &given)
                                          : VariantChangeType(out->receive(), &given, 0, param.type);
    // A value of a type this layer does not know is a wrong type to the caller.
    return hr == DISP_E_BADVARTYPE ? DISP_E_TYPEMISMATCH : hr;
}

std::size_t requiredCount(std::span<const DispatchParam> params)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < params.size(); ++i)
        if (!params[i].optional)
            count = i + 1;
    return count;
}

HRESULT prepareMethod(const DispatchMember& member, const DISPPARAMS& params, DispatchCall* call, UINT* argError)
{
    if (params.cNamedArgs != 0)
        return DISP_E_NONAMEDARGS;
    const std::size_t given = params.cArgs;
    if (given > member.params.size() || given < requiredCount(member.params))
        return DISP_E_BADPARAMCOUNT;
    call->args.resize(member.params.size());
    for (std::size_t i = 0; i < member.params.size(); ++i) {
        if (i >= given) {
            *call->args[i].receive() = makeMissingVariant();
            continue;
        }
        const UINT at = static_cast<UINT>(given - 1 - i);
        if (HRESULT hr = convertArgument(params.rgvarg[at], member.params[i], &call->args[i]); FAILED(hr)) {
            blame(argError, at);
            return hr;
        }
    }
    return S_OK;
}

HRESULT prepareProperty(const DispatchMember& member, WORD flags, const DISPPARAMS& params, DispatchCall* call,
    UINT* argError)
{
    if (flags & DISPATCH_PROPERTYPUT) {
        call->access = DispatchAccess::Put;
        if (params.cNamedArgs != 1 || params.rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
            return DISP_E_PARAMNOTFOUND;
        if (params.cArgs != 1)
            return DISP_E_BADPARAMCOUNT;
        call->args.resize(1);
        HRESULT hr = convertArgument(params.rgvarg[0], DispatchParam { member.type }, &call->args[0]);
        if (FAILED(hr))
            blame(argError, 0);
        return hr;
    }
    if (!(flags & DISPATCH_PROPERTYGET))
        return DISP_E_MEMBERNOTFOUND;
    call->access = DispatchAccess::Get;
    if (params.cNamedArgs != 0)
        return DISP_E_NONAMEDARGS;
    return params.cArgs == 0 ? S_OK : DISP_E_BADPARAMCOUNT;
}

} // namespace

const DispatchMember* DispatchTable::find(DISPID id) const
{
    for (const DispatchMember& member : m_members)
        if (member.id == id)
            return &member;
    return nullptr;
}

const DispatchMember* DispatchTable::find(std::u16string_view name) const
{
    for (const DispatchMember& member : m_members)
        if (sameName(member.name, name))
            return &member;
    return nullptr;
}

HRESULT DispatchTable::getIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, DISPID* ids) const
{
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    if (count == 0 || !names || !ids)
        return E_INVALIDARG;
    const DispatchMember* member = names[0] ? find(std::u16string_view(names[0])) : nullptr;
    ids[0] = member ? member->id : DISPID_UNKNOWN;
    for (UINT i = 1; i < count; ++i)
        ids[i] = DISPID_UNKNOWN;
    return member && count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT DispatchTable::prepareCall(DISPID id, REFIID riid, WORD flags, const DISPPARAMS* params,
    DispatchCall* call, UINT* argError) const
{
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    if (!call || !isWellFormed(params))
        return E_INVALIDARG;
    const DispatchMember* member = find(id);
    if (!member)
        return DISP_E_MEMBERNOTFOUND;
    call->member = member;
    call->args.clear();
    if (member->kind == DispatchKind::Property)
        return prepareProperty(*member, flags, *params, call, argError);
    if (!(flags & DISPATCH_METHOD))
        return DISP_E_MEMBERNOTFOUND;
    call->access = DispatchAccess::Method;
    return prepareMethod(*member, *params, call, argError);
}
