/*
 * Tests calls made on a control through IDispatch, from looking up a name to reading the answer.
 * Invoke checks and converts the arguments before the control sees them, and the tests then
 * compare the control's plain fields with what was sent. The fixture's invoke() passes raw
 * argument arrays, and put, get and call build on it for the three kinds of access. The fixture
 * owns one reference, in dispatch, while control points to the same object without owning it.
 */
#include "platform/com/DispatchTable.h"

#include "tests/platform/com/ComTest.h"
#include "tests/platform/com/TestControl.h"
#include "tests/platform/com/TestVariants.h"
#include "tests/support/Utf16Trace.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace test_control;

VARIANT emptyVariant()
{
    VARIANT v {};
    VariantInit(&v);
    return v;
}

class DispatchTest : public ComTest {
protected:
    void SetUp() override
    {
        ComTest::SetUp();
        void* object = nullptr;
        ASSERT_EQ(createComObject<TestControl>(IID_IDispatch, &object), S_OK);
        // adopt takes over the reference that creation handed out. An extra one would keep the
        // object alive past the check in TearDown.
        dispatch = ComPtr<IDispatch>::adopt(static_cast<IDispatch*>(object));
        control = TestControl::from(dispatch.get());
    }
    void TearDown() override
    {
        // Drops the only reference before the base class counts live objects; control dangles from
        // here on.
        dispatch.reset();
        ComTest::TearDown();
    }

    VARIANT text(std::u16string_view value) { return m_strings.text(value); }

    // The name is taken by value because GetIDsOfNames wants writable character pointers, which
    // data() gives only for a string that is not const.
    DISPID idOf(std::u16string name)
    {
        LPOLESTR names[] = { name.data() };
        DISPID id = 12345;
        EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK) << utf16Trace(name);
        return id;
    }

    // Invoke with the arguments in rgvarg order, in arrays of exactly their
    // size, so that a read past them is a fault of its own.
    HRESULT invoke(DISPID id, WORD flags, const std::vector<VARIANT>& rgvarg, const std::vector<DISPID>& named,
        VARIANT* result, UINT* argError = nullptr)
    {
        // An empty list is passed as a null pointer with a count of 0, so these calls also check
        // that the array is not read when there is nothing in it.
        std::unique_ptr<VARIANT[]> args(rgvarg.empty() ? nullptr : new VARIANT[rgvarg.size()]);
        // The copies are shallow: a string or interface in a variant still belongs to whoever made
        // it, and only the array is freed here.
        std::copy(rgvarg.begin(), rgvarg.end(), args.get());
        std::unique_ptr<DISPID[]> ids(named.empty() ? nullptr : new DISPID[named.size()]);
        std::copy(named.begin(), named.end(), ids.get());
        DISPPARAMS params { args.get(), ids.get(), static_cast<UINT>(rgvarg.size()), static_cast<UINT>(named.size()) };
        return dispatch->Invoke(id, IID_NULL, 0, flags, &params, result, nullptr, argError);
    }

    HRESULT put(DISPID id, const VARIANT& value)
    {
        // The value of a put must be named DISPID_PROPERTYPUT; without that name the call is
        // refused with DISP_E_PARAMNOTFOUND.
        return invoke(id, DISPATCH_PROPERTYPUT, { value }, { DISPID_PROPERTYPUT }, nullptr);
    }
    ScopedVariant get(DISPID id)
    {
        ScopedVariant value;
        EXPECT_EQ(invoke(id, DISPATCH_PROPERTYGET, {}, {}, value.receive()), S_OK);
        return value;
    }
    // args in order, as a caller writes them.
    HRESULT call(DISPID id, std::vector<VARIANT> args, VARIANT* result = nullptr)
    {
        // Turns the arguments round, since rgvarg holds the last one first: { key, type, url } is
        // passed as { url, type, key }.
        return invoke(id, DISPATCH_METHOD, { args.rbegin(), args.rend() }, {}, result);
    }

    ComPtr<IDispatch> dispatch;
    TestControl* control = nullptr;

private:
    HeldStrings m_strings;
};

} // namespace

TEST_F(DispatchTest, PropertiesArePutAndGotByNameAndByNumber)
{
    // Names are matched without regard to case.
    EXPECT_EQ(idOf(u"url"), kUrl);
    EXPECT_EQ(idOf(u"VOLUME"), kVolume);
    EXPECT_EQ(idOf(u"Muted"), kMuted);

    ASSERT_EQ(put(idOf(u"URL"), text(u"http://example.com/앨범.kvz")), S_OK);
    EXPECT_EQ(control->url, "http://example.com/앨범.kvz"); // CP949 inside
    ScopedVariant url = get(kUrl);
    ASSERT_EQ(url.get().vt, VT_BSTR);
    // The length comes from the BSTR itself, so a wrong stored length fails even where the
    // characters agree.
    EXPECT_EQ(std::u16string_view(url.get().bstrVal, SysStringLen(url.get().bstrVal)), u"http://example.com/앨범.kvz");

    // A value of another type is converted to the property's.
    const struct {
        const char* name;
        DISPID id;
        VARIANT value;
        LONG volume;
        bool muted;
    } puts[] = {
        { "an integer", kVolume, makeI4Variant(-250), -250, false },
        { "an integer as text", kVolume, text(u" 75 "), 75, false },
        { "a boolean", kMuted, boolVariant(VARIANT_TRUE), 75, true },
        { "a boolean as text", kMuted, text(u"FALSE"), 75, false },
        { "a number as a boolean", kMuted, makeI4Variant(2), 75, true },
    };
    // The rows run in order on one control, and each states both properties, so a put that
    // disturbs the other one shows. The volume of 75 set by the second row has to last through the
    // three puts of Muted.
    for (const auto& c : puts) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(put(c.id, c.value), S_OK);
        EXPECT_EQ(control->volume, c.volume);
        EXPECT_EQ(control->muted, c.muted);
    }
    ScopedVariant volume = get(idOf(u"Volume"));
    EXPECT_EQ(volume.get().vt, VT_I4);
    EXPECT_EQ(volume.get().lVal, 75);
    ScopedVariant muted = get(kMuted);
    EXPECT_EQ(muted.get().vt, VT_BOOL);
    // The last row put the number 2. Any number but zero is true, and it is read back as
    // VARIANT_TRUE, which is -1, not as the 2 that was sent.
    EXPECT_EQ(muted.get().boolVal, VARIANT_TRUE);
    // A get that the caller asks without a place for the value.
    EXPECT_EQ(invoke(kUrl, DISPATCH_PROPERTYGET | DISPATCH_METHOD, {}, {}, nullptr), S_OK);
}

TEST_F(DispatchTest, NamesThatAreNotMembersAreUnknown)
{
    std::u16string member = u"AddItem";
    std::u16string argument = u"desc";
    std::u16string unknown = u"AddItems";
    const struct {
        const char* name;
        std::vector<LPOLESTR> names;
        HRESULT expected;
        std::vector<DISPID> ids;
    } cases[] = {
        { "a member", { member.data() }, S_OK, { kAddItem } },
        { "no such member", { unknown.data() }, DISP_E_UNKNOWNNAME, { DISPID_UNKNOWN } },
        { "a null name", { nullptr }, DISP_E_UNKNOWNNAME, { DISPID_UNKNOWN } },
        // Arguments are not called by name.
        { "a member and an argument", { member.data(), argument.data() }, DISP_E_UNKNOWNNAME, { kAddItem, DISPID_UNKNOWN } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Copied because the call takes a pointer to writable entries and the table is const.
        std::vector<LPOLESTR> names = c.names;
        // The filler 777 shows a slot that was never written. Even a failing call fills them all:
        // for a member with an argument, the first slot gets the member's number and the second
        // DISPID_UNKNOWN.
        std::vector<DISPID> ids(names.size(), 777);
        EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, names.data(), static_cast<UINT>(names.size()), 0, ids.data()),
            c.expected);
        EXPECT_EQ(ids, c.ids);
    }
    LPOLESTR names[] = { member.data() };
    DISPID id = 0;
    // The interface ID is a reserved argument and must be IID_NULL, even when the name itself is
    // known.
    EXPECT_EQ(dispatch->GetIDsOfNames(IID_ITestControl, names, 1, 0, &id), DISP_E_UNKNOWNINTERFACE);
    EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 0, 0, &id), E_INVALIDARG);
}

TEST_F(DispatchTest, AMethodTakesItsOptionalArgumentsMissing)
{
    const VARIANT key = text(u"k1");
    const VARIANT type = text(u"clipart");
    const VARIANT url = text(u"http://x/a.png");
    const struct {
        const char* name;
        std::vector<VARIANT> args;
        // The five arguments joined by commas, where a missing or empty one adds no text. The
        // boolean reads -1 because that is the number behind VARIANT_TRUE.
        std::string item;
    } cases[] = {
        { "both left off", { key, type, url }, "k1,clipart,http://x/a.png,," },
        { "the last left off", { key, type, url, text(u"설명") }, "k1,clipart,http://x/a.png,설명," },
        { "marked missing, then a number", { key, type, url, makeMissingVariant(), makeI4Variant(7) },
            "k1,clipart,http://x/a.png,,7" },
        { "empty, then a boolean", { key, type, url, emptyVariant(), boolVariant(VARIANT_TRUE) },
            "k1,clipart,http://x/a.png,,-1" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from an empty list, so the item checked is its own; only the last row's
        // item is left for GetItemList below.
        control->items.clear();
        EXPECT_EQ(call(kAddItem, c.args), S_OK);
        ASSERT_EQ(control->items.size(), 1u);
        EXPECT_EQ(control->items[0], c.item);
    }

    ScopedVariant list;
    ASSERT_EQ(call(idOf(u"GetItemList"), {}, list.receive()), S_OK);
    ASSERT_EQ(list.get().vt, VT_BSTR);
    EXPECT_EQ(bstrToCp949(list.get().bstrVal), "k1,clipart,http://x/a.png,,-1");
    // A result that the caller does not take is freed (the leak check sees it).
    EXPECT_EQ(call(kGetItemList, {}, nullptr), S_OK);
}

TEST_F(DispatchTest, WrongCallsAreRefusedWithTheirCodes)
{
    const VARIANT s = text(u"s");
    VARIANT dispatchArg {};
    dispatchArg.vt = VT_DISPATCH;
    // The pointer is borrowed without an AddRef, so this variant must not be cleared.
    dispatchArg.pdispVal = dispatch.get();
    VARIANT unknownType {};
    unknownType.vt = 5; // a double, which this layer does not carry
    constexpr WORD kMethod = DISPATCH_METHOD;
    constexpr WORD kPut = DISPATCH_PROPERTYPUT;
    constexpr WORD kGet = DISPATCH_PROPERTYGET;
    // rgvarg as the caller passes it: the last argument first.
    const struct {
        const char* name;
        DISPID id;
        WORD flags;
        std::vector<VARIANT> rgvarg;
        std::vector<DISPID> named;
        HRESULT expected;
        // The position in rgvarg, not in the call as written: in { s, s, dispatchArg } the bad
        // value is the first argument, yet its index is 2. Left empty where the refusal is not
        // about one argument's value.
        std::optional<UINT> argError;
    } cases[] = {
        { "too few arguments", kAddItem, kMethod, { s, s }, {}, DISP_E_BADPARAMCOUNT, {} },
        { "too many arguments", kAddItem, kMethod, { s, s, s, s, s, s }, {}, DISP_E_BADPARAMCOUNT, {} },
        { "no arguments", kControlCmd, kMethod, {}, {}, DISP_E_BADPARAMCOUNT, {} },
        { "an interface for a string", kAddItem, kMethod, { s, s, dispatchArg }, {}, DISP_E_TYPEMISMATCH, 2u },
        { "a required argument missing", kAddItem, kMethod, { s, makeMissingVariant(), s }, {},
            DISP_E_PARAMNOTOPTIONAL, 1u },
        { "a named argument", kAddItem, kMethod, { s, s, s }, { 0 }, DISP_E_NONAMEDARGS, {} },
        { "text that is no number", kControlCmd, kMethod, { text(u"1x") }, {}, DISP_E_TYPEMISMATCH, 0u },
        { "a number past 32 bits", kControlCmd, kMethod, { text(u"99999999999") }, {}, DISP_E_OVERFLOW, 0u },
        { "a type the layer lacks", kControlCmd, kMethod, { unknownType }, {}, DISP_E_TYPEMISMATCH, 0u },
        { "a put without its named value", kVolume, kPut, { makeI4Variant(1) }, {}, DISP_E_PARAMNOTFOUND, {} },
        { "a put with two values", kVolume, kPut, { makeI4Variant(1), makeI4Variant(2) }, { DISPID_PROPERTYPUT },
            DISP_E_BADPARAMCOUNT, {} },
        { "a put of the wrong type", kVolume, kPut, { s }, { DISPID_PROPERTYPUT }, DISP_E_TYPEMISMATCH, 0u },
        { "a get with an argument", kUrl, kGet, { s }, {}, DISP_E_BADPARAMCOUNT, {} },
        { "a property called as a method", kUrl, kMethod, {}, {}, DISP_E_MEMBERNOTFOUND, {} },
        { "a method got as a property", kGetItemList, kGet, {}, {}, DISP_E_MEMBERNOTFOUND, {} },
        { "no such member", 55, kMethod, {}, {}, DISP_E_MEMBERNOTFOUND, {} },
        { "more names than arguments", kVolume, kPut, { makeI4Variant(1) }, { DISPID_PROPERTYPUT, 0 },
            E_INVALIDARG, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VARIANT result = makeI4Variant(4321);
        // Stands for untouched: rows without an argError expect the 999 to be still there after
        // the call.
        UINT argError = 999;
        EXPECT_EQ(invoke(c.id, c.flags, c.rgvarg, c.named, &result, &argError), c.expected);
        EXPECT_EQ(argError, c.argError.value_or(999));
        // Nothing was answered and nothing changed.
        EXPECT_EQ(result.vt, VT_I4);
        EXPECT_EQ(result.lVal, 4321);
        EXPECT_TRUE(control->items.empty());
        EXPECT_EQ(control->volume, 0);
    }
}

TEST_F(DispatchTest, BrokenParameterBlocksAreRefused)
{
    VARIANT result = makeI4Variant(4321);
    EXPECT_EQ(dispatch->Invoke(kControlCmd, IID_NULL, 0, DISPATCH_METHOD, nullptr, &result, nullptr, nullptr),
        E_INVALIDARG);
    // Claims one argument but gives no array to read it from.
    DISPPARAMS noArray { nullptr, nullptr, 1, 0 };
    EXPECT_EQ(dispatch->Invoke(kControlCmd, IID_NULL, 0, DISPATCH_METHOD, &noArray, &result, nullptr, nullptr),
        E_INVALIDARG);
    VARIANT arg = makeI4Variant(1);
    // The same for names: one named argument is counted, but the array of their numbers is null.
    DISPPARAMS noNames { &arg, nullptr, 1, 1 };
    EXPECT_EQ(dispatch->Invoke(kVolume, IID_NULL, 0, DISPATCH_PROPERTYPUT, &noNames, &result, nullptr, nullptr),
        E_INVALIDARG);
    DISPPARAMS fine { &arg, nullptr, 1, 0 };
    // The parameters are in order here, so only the interface ID, which is not IID_NULL, can cause
    // the refusal.
    EXPECT_EQ(dispatch->Invoke(kControlCmd, IID_ITestControl, 0, DISPATCH_METHOD, &fine, &result, nullptr, nullptr),
        DISP_E_UNKNOWNINTERFACE);
    EXPECT_EQ(result.lVal, 4321);
    EXPECT_EQ(control->volume, 0);

    UINT count = 9;
    EXPECT_EQ(dispatch->GetTypeInfoCount(&count), S_OK);
    // A count of 0 tells the caller that the object offers no type information. The 9 before the
    // call shows that the count was written.
    EXPECT_EQ(count, 0u);
}
