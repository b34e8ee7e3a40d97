/*
 * Implements the control and the event sink that the COM tests work with. The tables describe the
 * control's members to the dispatch layer, which hands a matched call to invokeMember; that reads
 * or writes plain fields, or raises an event. On the other side, RecordingSink notes each event it
 * receives and then runs the test's hook.
 */
#include "tests/platform/com/TestControl.h"

namespace {

using namespace test_control;

// Three required texts and two optional values, so AddItem takes three to five arguments. addItem
// reads all five places and relies on this shape.
constexpr DispatchParam kAddItemParams[] = {
    { VT_BSTR },
    { VT_BSTR },
    { VT_BSTR },
    { VT_VARIANT, true },
    { VT_VARIANT, true },
};
constexpr DispatchParam kControlCmdParams[] = { { VT_I4 } };

constexpr DispatchMember kMembers[] = {
    { u"URL", kUrl, DispatchKind::Property, VT_BSTR },
    { u"Volume", kVolume, DispatchKind::Property, VT_I4 },
    { u"Muted", kMuted, DispatchKind::Property, VT_BOOL },
    { u"AddItem", kAddItem, DispatchKind::Method, VT_EMPTY, kAddItemParams },
    { u"GetItemList", kGetItemList, DispatchKind::Method },
    { u"ControlCmd", kControlCmd, DispatchKind::Method, VT_EMPTY, kControlCmdParams },
};

constexpr DispatchTable kTable { kMembers };

} // namespace

TestControl* TestControl::from(IUnknown* unknown)
{
    // The cast is made only if the object answers ITestControl. This reference ends on return, so
    // the caller must keep the object alive by its own.
    auto control = ComPtr<IUnknown>(unknown).query<ITestControl>();
    return control ? static_cast<TestControl*>(control.get()) : nullptr;
}

void TestControl::raisePlayState(LONG command, LONG hasMusic)
{
    // In the order of the event's signature; the sink receives them last first and turns them
    // round again.
    const VARIANT args[] = { makeI4Variant(command), makeI4Variant(hasMusic) };
    events().fire(kPlayState, args);
}

const DispatchTable& TestControl::dispatchTable() const
{
    return kTable;
}

HRESULT TestControl::addItem(const DispatchCall& call)
{
    std::string item;
    for (std::size_t i = 0; i < 3; ++i)
        item += bstrToCp949(call.arg(i).bstrVal) + ",";
    // Left-off arguments are read too and add no text: three arguments k1, clipart and u give
    // "k1,clipart,u,,".
    item += optionalArgumentText(call.arg(3)) + "," + optionalArgumentText(call.arg(4));
    items.push_back(item);
    return S_OK;
}

HRESULT TestControl::invokeMember(const DispatchCall& call, VARIANT* result)
{
    const bool put = call.access == DispatchAccess::Put;
    switch (call.member->id) {
    case kUrl:
        if (put)
            url = bstrToCp949(call.arg(0).bstrVal);
        // result is touched only on a get; a put has nothing to answer.
        return put ? S_OK : setTextVariant(result, url);
    case kVolume:
        if (put)
            volume = call.arg(0).lVal;
        else
            *result = makeI4Variant(volume);
        return S_OK;
    case kMuted:
        if (put) {
            muted = call.arg(0).boolVal != VARIANT_FALSE;
        } else {
            result->vt = VT_BOOL;
            result->boolVal = muted ? VARIANT_TRUE : VARIANT_FALSE;
        }
        return S_OK;
    case kAddItem:
        return addItem(call);
    case kGetItemList: {
        std::string list;
        for (const std::string& item : items)
            list += (list.empty() ? "" : ";") + item;
        return setTextVariant(result, list);
    }
    case kControlCmd:
        // The second event argument is always 1 here; tests that need 0 call raisePlayState
        // directly.
        raisePlayState(call.arg(0).lVal, 1);
        return S_OK;
    }
    // Reached only by a member that is in the table but has no case above.
    return DISP_E_MEMBERNOTFOUND;
}

RecordingSink::~RecordingSink()
{
    // The counter belongs to the test and must outlive the sink.
    ++*m_destroyed;
}

HRESULT RecordingSink::GetTypeInfoCount(UINT* count)
{
    *count = 0;
    return S_OK;
}

HRESULT RecordingSink::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    *info = nullptr;
    return E_NOTIMPL;
}

HRESULT RecordingSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

HRESULT RecordingSink::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*)
{
    // An argument that is not a VT_I4 is recorded as -999, so a wrong type shows up as a wrong
    // value.
    HeardEvent event { id, flags, {} };
    // rgvarg holds the arguments last first.
    for (UINT i = params->cArgs; i > 0; --i)
        event.args.push_back(params->rgvarg[i - 1].vt == VT_I4 ? params->rgvarg[i - 1].lVal : -999);
    // Recorded before the hook runs, because the hook may disconnect this sink or let go of the
    // control.
    heard.push_back(event);
    if (onEvent)
        onEvent();
    return S_OK;
}
