#include "platform/base/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <optional>
#include <string>

namespace {

struct ReadCase {
    const char* name;
    const char* text;
    std::optional<double> expected; // nothing: refused
};

const std::string kManyNines(400, '9');

const ReadCase kReadCases[] = {
    { "plain", "2.5", 2.5 },
    { "unit after the number", "2.5 초", 2.5 },
    { "leading blanks", " \t\n5", 5.0 },
    { "sign", "-1.5", -1.5 },
    { "plus sign", "+3", 3.0 },
    { "point first", ".5", 0.5 },
    { "point last", "7.", 7.0 },
    { "exponent", "1e-07", 1e-07 },
    { "exponent with plus", "2.5E+2x", 250.0 },
    { "exponent without digits stops before the e", "3e", 3.0 },
    { "exponent sign without digits", "3e-", 3.0 },
    { "a second point stops", "1.2.3", 1.2 },
    { "comma is no decimal point", "1,5", 1.0 },
    { "no number", "abc", 0.0 },
    { "empty", "", 0.0 },
    { "sign alone", "-", 0.0 },
    { "point alone", ".", 0.0 },
    { "blank before the sign only", "- 1", 0.0 },
    { "too small is zero", "1e-400", 0.0 },
    { "long fraction", "0.1000000000000000055511151231257827", 0.1 },
    { "infinity", "inf", std::nullopt },
    { "infinity spelled out", "-Infinity", std::nullopt },
    { "not a number", "nan", std::nullopt },
    { "not a number with digits", "NAN(123)", std::nullopt },
    { "hexadecimal", "0x10", std::nullopt },
    { "hexadecimal upper case with sign", "-0X1p3", std::nullopt },
    { "overflow", "1e999", std::nullopt },
    { "overflow by digits", kManyNines.c_str(), std::nullopt },
    { "overflow after a fraction", "0.5e400", std::nullopt },
};

TEST(NumberText, ReadsAsAtofStopsAndRefusesWhatIsNoFiniteDecimal)
{
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.name);
        const std::optional<double> value = readNumber(c.text);
        ASSERT_EQ(value.has_value(), c.expected.has_value());
        if (c.expected) {
            EXPECT_DOUBLE_EQ(*value, *c.expected);
        }
    }
}

TEST(NumberText, FloatReadingRefusesWhatAFloatCannotHold)
{
    EXPECT_EQ(readFloatNumber("2.5 초"), 2.5f);
    EXPECT_EQ(readFloatNumber("3e38"), 3e38f);
    EXPECT_EQ(readFloatNumber("1e39"), std::nullopt);
    EXPECT_EQ(readFloatNumber("-1e39"), std::nullopt);
    EXPECT_EQ(readFloatNumber("nan"), std::nullopt);
}

TEST(NumberText, TypedFloatReadingRefusesTextWithoutANumber)
{
    struct Case {
        const char* text;
        std::optional<float> expected;
    };
    const Case cases[] = {
        { " -2.5 초", -2.5f }, { "+.5", 0.5f }, { "7.", 7.0f }, { "0", 0.0f }, { "초", std::nullopt },
        { "", std::nullopt }, { "-", std::nullopt }, { ".", std::nullopt }, { " . 5", std::nullopt },
        { "nan", std::nullopt }, { "1e39", std::nullopt }, { "e5", std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readTypedFloat(c.text), c.expected);
    }
}

TEST(NumberText, WritesAsTheCLibraryWithAPointInAnyLocale)
{
    // A locale with a decimal comma, when the machine has one, must not
    // change either direction.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const bool commaLocale = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    SCOPED_TRACE(commaLocale ? "de_DE" : "C");
    struct Case {
        double value;
        const char* shortest;
        const char* oneDecimal;
    };
    const Case cases[] = {
        { 2.5, "2.5", "2.5" },
        { 1e-07, "1e-07", "0.0" },
        { 1e21, "1e+21", "1000000000000000000000.0" },
        { 123456, "123456", "123456.0" },
        { 100000, "1e+05", "100000.0" }, // the shorter form
        { -0.25, "-0.25", "-0.2" }, // the tie goes to the even digit, as printf's
        { 4.96, "4.96", "5.0" },
        { 0.05, "0.05", "0.1" }, // 0.05 is a little above its decimal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shortest);
        EXPECT_EQ(writeNumber(c.value), c.shortest);
        EXPECT_EQ(writeFixed(c.value, 1), c.oneDecimal);
        EXPECT_EQ(readNumber(writeNumber(c.value)), c.value);
    }
    EXPECT_EQ(readNumber("1.5"), 1.5);
    std::setlocale(LC_ALL, previous.c_str());
}

} // namespace
