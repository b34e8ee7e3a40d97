/*
 * Checks the conversions between typed values and UTF-16 text in both directions. The strict
 * readers, such as toInt16 and toFloat, raise a ComError on bad text, and errorOf turns that into
 * an HRESULT which a table can hold. The lenient readers, such as leadingNumber and toBoolean,
 * give a value for whatever they are handed. The table tests name the current row with
 * SCOPED_TRACE and use EXPECT, so one failing row does not hide the next. Where the sign of a zero
 * counts, floats are compared as bit patterns, because 0.0f == -0.0f holds.
 */
#include "platform/xml/TypedText.h"

#include "platform/xml/ComError.h"
#include "tests/support/Utf16Trace.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

// A normal return gives S_OK, so success and failure fit in one column of a table. f is a plain
// function pointer, so the lambdas passed here must not capture. Exceptions other than ComError
// are not caught.
HRESULT errorOf(void (*f)(std::u16string_view), std::u16string_view text)
{
    try {
        f(text);
    } catch (const ComError& e) {
        return e.hresult();
    }
    return S_OK;
}

} // namespace

TEST(TypedText, FloatsTakeTheShortestPlainDecimal)
{
    struct Case {
        float value;
        const char16_t* text;
    } cases[] = {
        { 3.0f, u"3" },
        { 2.5f, u"2.5" },
        { 0.1f, u"0.1" },
        { -0.125f, u"-0.125" },
        { 120.0f, u"120" },
        { 1e10f, u"10000000000" },
        { 1e-7f, u"0.0000001" },
        { 0.0f, u"0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value);
        // One row checks both directions: 1e-7f has to print as 0.0000001, without an exponent,
        // and that text has to read back as the same float.
        EXPECT_EQ(formatFloat(c.value), c.text);
        EXPECT_EQ(toFloat(c.text), c.value);
    }
}

TEST(TypedText, EveryFloatReadsBackBitForBit)
{
    const unsigned seed = 9120;
    // mt19937 yields the same sequence for a given seed on any platform, so a failure can be
    // repeated.
    std::mt19937 rng(seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    for (int i = 0; i < 20000; ++i) {
        // Random bits rather than random values reach large and tiny exponents alike, with
        // denormals and both signs among them.
        float v = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        // v != v holds for NaN alone. For an infinity v - v is NaN, which differs from 0, while
        // for a finite value it is 0.
        if (v != v || v - v != 0)
            continue; // NaN and infinities
        std::u16string text = formatFloat(v);
        ASSERT_EQ(text.find(u'e'), std::u16string::npos);
        // The bits are compared so that -0.0f has to keep its sign; a plain == would let it come
        // back as 0.0f.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(toFloat(text)), std::bit_cast<std::uint32_t>(v)) << std::string(text.begin(), text.end());
    }
}

TEST(TypedText, IntegersAndBooleansAreDecimalAndWords)
{
    EXPECT_EQ(formatInteger(-1), u"-1");
    // This is the largest unsigned 32-bit value. Cut down to a signed 32-bit integer it would
    // print as -1.
    EXPECT_EQ(formatInteger(4294967295LL), u"4294967295");
    EXPECT_EQ(formatBoolean(true), u"true");
    EXPECT_EQ(formatBoolean(false), u"false");
}

TEST(TypedText, TransformIsSixteenFloatsWithOneBlank)
{
    float m[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 120, 45, 0, 1 };
    EXPECT_EQ(formatFloatList(m), u"1 0 0 0 0 1 0 0 0 0 1 0 120 45 0 1");
    float r[16] = { 0.70710677f, -0.70710677f, 0, 0, 0.70710677f, 0.70710677f, 0, 0, 0, 0, 1, 0, 37.5f, -12.25f, 0, 1 };
    float back[16] = {};
    // The returned count is that of the numbers read. The values below must match exactly, which
    // holds if the text has enough digits to identify the float.
    EXPECT_EQ(parseFloatList(formatFloatList(r), back), 16u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(back[i], r[i]) << i;
}

TEST(TypedText, FloatListStopsAtTheFirstUnreadableNumber)
{
    struct Case {
        const char16_t* text;
        std::size_t read;
        float expect[4];
    } cases[] = {
        { u"1 2 3 4", 4, { 1, 2, 3, 4 } },
        { u"  1\t2\n3  4  ", 4, { 1, 2, 3, 4 } },
        { u"1 2", 2, { 1, 2, 9, 9 } },
        { u"1 x 3 4", 1, { 1, 9, 9, 9 } },
        { u"1.5x 3", 1, { 1.5f, 9, 9, 9 } },
        { u"", 0, { 9, 9, 9, 9 } },
        { u"-2 +3 1e2 .5", 4, { -2, 3, 100, 0.5f } },
        { u"1 nan 3", 1, { 1, 9, 9, 9 } },
        { u"inf 2", 0, { 9, 9, 9, 9 } },
        { u"2 -infinity", 1, { 2, 9, 9, 9 } },
        { u"+NaN", 0, { 9, 9, 9, 9 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16Trace(c.text));
        // A 9 that is still there after the call marks a slot the parser did not write. In "1.5x
        // 3" the 1.5 counts although x follows it directly, and the 3 is not reached, so the count
        // is 1 and the array holds 1.5, 9, 9, 9.
        float v[4] = { 9, 9, 9, 9 };
        EXPECT_EQ(parseFloatList(c.text, v), c.read);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(v[i], c.expect[i]) << i;
    }
}

TEST(TypedText, StrictIntegersRaiseOnBadOrOutOfRangeText)
{
    struct Case {
        const char16_t* text;
        HRESULT hr;
        int value;
    } cases[] = {
        { u"12", S_OK, 12 },
        { u" -5 ", S_OK, -5 },
        { u"+7", S_OK, 7 },
        { u"32767", S_OK, 32767 },
        { u"-32768", S_OK, -32768 },
        { u"2.5", S_OK, 2 },
        { u"3.5", S_OK, 4 },
        { u"1e2", S_OK, 100 },
        { u"32768", DISP_E_OVERFLOW, 0 },
        { u"-32769", DISP_E_OVERFLOW, 0 },
        { u"1e400", DISP_E_OVERFLOW, 0 },
        { u"", DISP_E_TYPEMISMATCH, 0 },
        { u"abc", DISP_E_TYPEMISMATCH, 0 },
        { u"12px", DISP_E_TYPEMISMATCH, 0 },
        { u"--1", DISP_E_TYPEMISMATCH, 0 },
        { u"+-1", DISP_E_TYPEMISMATCH, 0 },
        { u"inf", DISP_E_TYPEMISMATCH, 0 },
        { u"nan", DISP_E_TYPEMISMATCH, 0 },
        { u"\uFF11", DISP_E_TYPEMISMATCH, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(errorOf([](std::u16string_view t) { toInt16(t); }, c.text), c.hr);
        if (c.hr == S_OK) {
            EXPECT_EQ(toInt16(c.text), c.value);
        }
    }
    // The limits of the other integer types are read exactly, and one step beyond raises. For an
    // unsigned type -1 is a number out of range, hence an overflow and not a type mismatch.
    EXPECT_EQ(toInt32(u"-2147483648"), INT32_MIN);
    EXPECT_EQ(toUInt32(u"4294967295"), 4294967295u);
    EXPECT_EQ(toUInt16(u"65535"), 65535);
    EXPECT_EQ(errorOf([](std::u16string_view t) { toUInt32(t); }, u"-1"), DISP_E_OVERFLOW);
    EXPECT_EQ(errorOf([](std::u16string_view t) { toInt32(t); }, u"2147483648"), DISP_E_OVERFLOW);
    EXPECT_EQ(errorOf([](std::u16string_view t) { toFloat(t); }, u"3 s"), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(errorOf([](std::u16string_view t) { toFloat(t); }, u"1e50"), DISP_E_OVERFLOW);
}

TEST(TypedText, FloatsRaiseOnTextThatIsNoFiniteNumber)
{
    struct Case {
        const char16_t* text;
        HRESULT hr;
    } cases[] = {
        { u"nan", DISP_E_TYPEMISMATCH },
        { u"NaN", DISP_E_TYPEMISMATCH },
        { u"-nan", DISP_E_TYPEMISMATCH },
        { u"inf", DISP_E_TYPEMISMATCH },
        { u"+inf", DISP_E_TYPEMISMATCH },
        { u"-inf", DISP_E_TYPEMISMATCH },
        { u" infinity ", DISP_E_TYPEMISMATCH },
        { u"", DISP_E_TYPEMISMATCH },
        { u"1e50", DISP_E_OVERFLOW },
        { u"-1e50", DISP_E_OVERFLOW },
        { u" -2.5 ", S_OK },
        { u".5", S_OK },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16Trace(c.text));
        EXPECT_EQ(errorOf([](std::u16string_view t) { toFloat(t); }, c.text), c.hr);
    }
}

TEST(TypedText, NumbersTooSmallForTheTypeReadAsZeroAndTooLargeOnesStayErrors)
{
    // The digits and the exponent decide together: 0.00001e-45 is 1e-50 and too small for a float,
    // while 0.00001e400 is 1e395 and too large even for a double. The exponents made of nines do
    // not fit a 64-bit integer and still have to fall on the right side.
    struct Case {
        const char16_t* text;
        HRESULT hr; // of toFloat and of toInt16
        float value; // read as a float; its sign counts
    } cases[] = {
        { u"1e-50", S_OK, 0.0f },
        { u"-1e-50", S_OK, -0.0f },
        { u"+1e-400", S_OK, 0.0f },
        { u"  -1e-400 ", S_OK, -0.0f },
        { u"123456e-60", S_OK, 0.0f },
        { u"0.00001e-45", S_OK, 0.0f },
        { u"1E-99999999999999999999", S_OK, 0.0f },
        { u"1e400", DISP_E_OVERFLOW, 0 },
        { u"-1e400", DISP_E_OVERFLOW, 0 },
        { u"0.00001e400", DISP_E_OVERFLOW, 0 },
        { u"1e99999999999999999999", DISP_E_OVERFLOW, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16Trace(c.text));
        EXPECT_EQ(errorOf([](std::u16string_view t) { toFloat(t); }, c.text), c.hr);
        EXPECT_EQ(errorOf([](std::u16string_view t) { toInt16(t); }, c.text), c.hr);
        if (c.hr != S_OK)
            continue;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(toFloat(c.text)), std::bit_cast<std::uint32_t>(c.value));
        EXPECT_EQ(toInt16(c.text), 0);
        float list[2] = { 9, 9 };
        // A number that is too small must not end the list, so the 2 after it is read as well and
        // the count is 2.
        EXPECT_EQ(parseFloatList(std::u16string(c.text) + u" 2", list), 2u);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(list[0]), std::bit_cast<std::uint32_t>(c.value));
    }
    // Floats that are small but not too small keep their value.
    EXPECT_EQ(toFloat(formatFloat(std::numeric_limits<float>::denorm_min())), std::numeric_limits<float>::denorm_min());
    // 1e-38 is below the smallest normal float, about 1.18e-38, so it is held as a denormal and
    // must not turn into zero.
    EXPECT_EQ(toFloat(u"1e-38"), 1e-38f);

    // The lenient reader gives a signed zero below the range and an infinity above it.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(leadingNumber(u"1e-400")), std::bit_cast<std::uint64_t>(0.0));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(leadingNumber(u"-1e-400x")), std::bit_cast<std::uint64_t>(-0.0));
    EXPECT_EQ(leadingNumber(u"1e400"), HUGE_VAL);
    EXPECT_EQ(leadingNumber(u"-1e400"), -HUGE_VAL);
    // A flag is false for what reads as zero, true for a small number that does not.
    EXPECT_FALSE(toBoolean(u"1e-400"));
    EXPECT_FALSE(toBoolean(u"-1e-400"));
    // 1e-50 is zero as a float but not as a double, so the flag cannot be decided on a value
    // narrowed to float.
    EXPECT_TRUE(toBoolean(u"1e-50"));
    EXPECT_TRUE(toBoolean(u"1e400"));
}

TEST(TypedText, BooleansTakeWordsAndNumbersAndNeverRaise)
{
    // The text has to be a word or a number as a whole: 1x is false, although leadingNumber would
    // take the 1 from it.
    struct Case {
        const char16_t* text;
        bool value;
    } cases[] = {
        { u"true", true }, { u"TRUE", true }, { u"True", true }, { u"-1", true }, { u"1", true }, { u"2.5", true },
        { u"false", false }, { u"FALSE", false }, { u"0", false }, { u"", false }, { u"yes", false }, { u"1x", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16Trace(c.text));
        EXPECT_EQ(toBoolean(c.text), c.value);
    }
}

TEST(TypedText, LenientConversionsTakeTheLeadingNumberOrZero)
{
    // 99999999999 is exact as a double but too large for an int, so the integer stops at INT_MAX
    // instead of wrapping round.
    struct Case {
        const char16_t* text;
        int integer;
        double number;
    } cases[] = {
        { u"12abc", 12, 12 },
        { u"abc", 0, 0 },
        { u"", 0, 0 },
        { u"  -3", -3, -3 },
        { u"2.5s", 2, 2.5 },
        { u"+4", 4, 4 },
        { u"99999999999", INT_MAX, 99999999999.0 },
        { u"-99999999999", INT_MIN, -99999999999.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16Trace(c.text));
        EXPECT_EQ(decimalToInt(c.text), c.integer);
        EXPECT_EQ(leadingNumber(c.text), c.number);
    }
}

TEST(TypedText, FixedDecimalsRoundAsPrintfDoes)
{
    // With 0 decimals the point is left out as well. A negative zero keeps its sign, and the
    // largest float prints its 39 digits before the point in full.
    struct Case {
        float value;
        int decimals;
        const char16_t* text;
    } cases[] = {
        { 0.5f, 3, u"0.500" },
        { -1.5f, 3, u"-1.500" },
        { 0.0005f, 3, u"0.001" }, // the float lies just above one half of the last digit
        { 1.0005f, 3, u"1.000" }, // and this one just below
        { 2.0f, 0, u"2" },
        { 123456.789f, 3, u"123456.789" },
        { -0.0f, 3, u"-0.000" },
        { 3.4028235e38f, 1, u"340282346638528859811704183484516925440.0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.decimals);
        EXPECT_EQ(formatFixed(c.value, c.decimals), c.text);
    }
}

TEST(TypedText, LeadingFloatsOutsideTheFloatRangeReadAsZero)
{
    // The limit is the largest float, about 3.4028e38: 3.4e38 is kept and 3.5e38 becomes 0. This
    // differs from leadingNumber, which gives an infinity for 1e400.
    struct Case {
        const char16_t* text;
        float value;
    } cases[] = {
        { u"2.5s", 2.5f }, { u"-0.125", -0.125f }, { u"3.4e38", 3.4e38f }, { u"3.5e38", 0.0f },
        { u"-1e39", 0.0f }, { u"1e400", 0.0f }, { u"nan", 0.0f }, { u"inf", 0.0f }, { u"x", 0.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16Trace(c.text));
        EXPECT_EQ(leadingFloat(c.text), c.value);
    }
}
