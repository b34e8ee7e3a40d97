/*
 * Checks how variants convert, copy and clear, comparing results through describe, which turns a
 * variant into short text so that one table can hold integers, booleans and strings. Source
 * strings come from the fixture, which lends them to the variants and frees them itself, so a
 * variant made by text must not be cleared. Where a test needs ownership instead, it uses
 * ScopedVariant, whose receive clears the old value and hands out the slot to fill.
 */
#include "platform/com/Variant.h"

#include "tests/platform/com/ComTest.h"
#include "tests/platform/com/TestControl.h"
#include "tests/platform/com/TestVariants.h"

#include <string>
#include <vector>

namespace {

class VariantTest : public ComTest {
protected:
    VARIANT text(std::u16string_view value) { return m_strings.text(value); }

private:
    // Keeps the lent strings alive until the fixture goes, past their last use in a test body.
    HeldStrings m_strings;
};

// A converted value as one comparable text: "I4 -5", "BOOL -1", "BSTR abc".
std::string describe(const VARIANT& v)
{
    switch (v.vt) {
    case VT_EMPTY:
        return "EMPTY";
    case VT_I4:
        return "I4 " + std::to_string(v.lVal);
    case VT_BOOL:
        return "BOOL " + std::to_string(v.boolVal);
    case VT_BSTR:
        return "BSTR " + bstrToCp949(v.bstrVal);
    default:
        return "vt " + std::to_string(v.vt);
    }
}

} // namespace

TEST_F(VariantTest, ChangesTypeAsDispatchArgumentsNeed)
{
    VARIANT empty {};
    VARIANT error = makeMissingVariant();
    VARIANT unknownType {};
    // A type that the conversion accepts neither as source nor as target; the table uses 5 for
    // both.
    unknownType.vt = 5;
    // The text with a zero unit passes its length, 3, since a view made from the bare literal
    // would stop at the zero. It is split into two literals so that the escape does not run on
    // into the digit 2.
    const struct {
        const char* name;
        VARIANT source;
        VARTYPE vt;
        HRESULT expected;
        std::string value; // when it converts
    } cases[] = {
        { "empty as an integer", empty, VT_I4, S_OK, "I4 0" },
        { "empty as a boolean", empty, VT_BOOL, S_OK, "BOOL 0" },
        { "empty as text", empty, VT_BSTR, S_OK, "BSTR " },
        { "an integer as text", makeI4Variant(-2147483647 - 1), VT_BSTR, S_OK, "BSTR -2147483648" },
        { "an integer as a boolean", makeI4Variant(-3), VT_BOOL, S_OK, "BOOL -1" },
        { "true as an integer", boolVariant(VARIANT_TRUE), VT_I4, S_OK, "I4 -1" },
        { "true as text", boolVariant(VARIANT_TRUE), VT_BSTR, S_OK, "BSTR -1" },
        { "false as text", boolVariant(VARIANT_FALSE), VT_BSTR, S_OK, "BSTR 0" },
        { "text with blanks and a sign", text(u"\t+42 "), VT_I4, S_OK, "I4 42" },
        { "the smallest integer", text(u"-2147483648"), VT_I4, S_OK, "I4 -2147483648" },
        { "one past the largest", text(u"2147483648"), VT_I4, DISP_E_OVERFLOW, "" },
        { "far past the largest", text(u"-123456789012345678901234567890"), VT_I4, DISP_E_OVERFLOW, "" },
        { "a fraction", text(u"1.5"), VT_I4, DISP_E_TYPEMISMATCH, "" },
        { "a sign alone", text(u"-"), VT_I4, DISP_E_TYPEMISMATCH, "" },
        { "blank text", text(u"  "), VT_I4, DISP_E_TYPEMISMATCH, "" },
        { "text up to a zero unit", text(std::u16string_view(u"1\0" "2", 3)), VT_I4, S_OK, "I4 1" },
        { "full-width digits", text(u"１２"), VT_I4, DISP_E_TYPEMISMATCH, "" },
        { "true in capitals", text(u" TRUE"), VT_BOOL, S_OK, "BOOL -1" },
        { "false", text(u"False"), VT_BOOL, S_OK, "BOOL 0" },
        { "a number as a boolean", text(u"0"), VT_BOOL, S_OK, "BOOL 0" },
        { "a word as a boolean", text(u"on"), VT_BOOL, DISP_E_TYPEMISMATCH, "" },
        { "text as text", text(u"같은 글"), VT_BSTR, S_OK, "BSTR 같은 글" },
        { "a missing argument as text", error, VT_BSTR, DISP_E_TYPEMISMATCH, "" },
        { "an unknown source type", unknownType, VT_BSTR, DISP_E_BADVARTYPE, "" },
        { "an unknown target type", makeI4Variant(1), 5, DISP_E_BADVARTYPE, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as an integer, so a failed conversion shows by the 777 still standing, and there
        // is no old string to free.
        VARIANT out = makeI4Variant(777);
        EXPECT_EQ(VariantChangeType(&out, &c.source, 0, c.vt), c.expected);
        // A conversion that fails leaves the destination as it was.
        EXPECT_EQ(describe(out), c.expected == S_OK ? c.value : "I4 777");
        // A successful conversion to text leaves a new string in out, which is freed here; the
        // source stays lent.
        VariantClear(&out);
    }
    ScopedVariant out;
    const VARIANT one = makeI4Variant(1);
    EXPECT_EQ(VariantChangeType(out.receive(), &one, 1, VT_BSTR), E_INVALIDARG);
}

TEST_F(VariantTest, CopiesOwnTheirStringsAndInterfaces)
{
    int destroyed = 0;
    ComPtr<RecordingSink> sink = makeComObject<RecordingSink>(&destroyed);
    ScopedVariant original;
    {
        VARIANT* v = original.receive();
        v->vt = VT_DISPATCH;
        // detach hands the sink's one reference to the variant, so from here on the sink lives as
        // long as the variants that hold it.
        v->pdispVal = static_cast<ITestEvents*>(sink.detach());
    }
    ScopedVariant copy;
    ASSERT_EQ(VariantCopy(copy.receive(), &original.get()), S_OK);
    EXPECT_EQ(copy.get().pdispVal, original.get().pdispVal);
    original.receive(); // clears: the copy's reference keeps the object
    EXPECT_EQ(destroyed, 0);
    copy.receive();
    EXPECT_EQ(destroyed, 1);

    // This variant only borrows the fixture's string, hence the release further down; otherwise
    // both would free it.
    ScopedVariant str;
    *str.receive() = text(u"글");
    ScopedVariant strCopy;
    ASSERT_EQ(VariantCopy(strCopy.receive(), &str.get()), S_OK);
    EXPECT_NE(strCopy.get().bstrVal, str.get().bstrVal);
    EXPECT_EQ(bstrToCp949(strCopy.get().bstrVal), "글");
    str.release(); // the fixture owns that string

    // In place: the old string is freed once and the new value stands.
    ScopedVariant inPlace;
    // Source and destination are the same variant, so the text must be read before its string is
    // freed.
    VARIANT* v = inPlace.receive();
    v->vt = VT_BSTR;
    v->bstrVal = cp949ToBstr("12");
    EXPECT_EQ(VariantChangeType(v, v, 0, VT_I4), S_OK);
    EXPECT_EQ(describe(inPlace.get()), "I4 12");
}

TEST_F(VariantTest, ClearingLeavesTypesItDoesNotKnow)
{
    VARIANT v {};
    v.vt = 5;
    v.lVal = 9;
    EXPECT_EQ(VariantClear(&v), DISP_E_BADVARTYPE);
    EXPECT_EQ(v.vt, 5);
    // The failed copy must keep the old destination too, so the integer 1 is still there.
    VARIANT copy = makeI4Variant(1);
    EXPECT_EQ(VariantCopy(&copy, &v), DISP_E_BADVARTYPE);
    EXPECT_EQ(describe(copy), "I4 1");
}
