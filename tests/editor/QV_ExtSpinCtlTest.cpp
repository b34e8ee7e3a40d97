#include "editor/QV_ExtSpinCtl.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

TEST(QV_ExtSpinCtlTest, PositionsAndPositionFromValue)
{
    struct Case {
        const char* name;
        double min, max, step;
        int positions;
    };
    const Case cases[] = {
        { "tenths of one", 0, 1, 0.1, 10 },
        { "halves to a hundred", 0, 100, 0.5, 200 },
        { "capped", 0, 100000, 1, 32767 },
        { "reversed range", 10, 0, 1, 10 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QV_ExtSpinCtl::positionsFor(c.min, c.max, c.step), c.positions);
    }
    struct Position {
        const char* name;
        double value;
        std::optional<int> position;
    };
    const Position positions[] = {
        { "rounds half up", 0.25, 3 },
        { "below the range", -4, 0 },
        { "above the range", 7, 10 },
        { "the top", 1.0, 10 },
    };
    for (const Position& p : positions) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(QV_ExtSpinCtl::positionFor(p.value, 0, 1, 10), p.position);
    }
    EXPECT_EQ(QV_ExtSpinCtl::positionFor(3, 2, 2, 10), std::nullopt);
}

TEST(QV_ExtSpinCtlTest, StepsWithTheToleranceAndWrap)
{
    struct Case {
        const char* name;
        double value;
        int delta;
        bool wrap;
        double expected;
    };
    const Case cases[] = {
        { "up to the top within eps", 9.9, 1, false, 10.0 },
        { "past the top stops", 10.0, 1, false, 10.0 },
        { "past the top wraps", 10.0, 1, true, 0.0 },
        { "down to the bottom", 0.1, -1, false, 0.0 },
        { "past the bottom stops", 0.0, -1, false, 0.0 },
        { "past the bottom wraps", 0.0, -1, true, 10.0 },
        { "inside", 5.0, -1, true, 4.9 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(QV_ExtSpinCtl::stepped(c.value, c.delta, 0.1, 0, 10, c.wrap), c.expected, 1e-9);
    }
}

TEST(QV_ExtSpinCtlTest, FormatsWithAndWithoutTrimming)
{
    struct Case {
        const char* name;
        double value;
        int precision;
        bool trim;
        const char* text;
    };
    const Case cases[] = {
        { "free form", 1.5, -1, false, "1.5" },
        { "free form exponent", 1e-7, -1, false, "1e-07" },
        { "fixed", 1.5, 2, false, "1.50" },
        { "trimmed", 1.5, 2, true, "1.5" },
        { "trimmed whole", 2.0, 2, true, "2" },
        { "rounded", 0.126, 2, true, "0.13" },
        { "exponent trimmed", 1e-7, 2, true, "1e-07" },
        { "exponent kept", 1.5e-7, 2, false, "1.50e-07" },
        { "trailing zero of a whole number stays", 100, 0, true, "100" },
    };
    // The text is the same under a decimal-comma locale.
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QV_ExtSpinCtl spin(false);
        spin.setPrecision(c.precision);
        spin.setTrimZeros(c.trim);
        EXPECT_EQ(spin.format(c.value), c.text);
    }
    QV_ExtSpinCtl spin(false);
    spin.setFormat("%.1f 초");
    EXPECT_EQ(spin.format(2.25), "2.2 초");
    EXPECT_EQ(spin.format(3), "3.0 초");
    spin.setFormat(nullptr);
    EXPECT_EQ(spin.format(3), "3");
    if (comma)
        std::setlocale(LC_NUMERIC, "C");
}

} // namespace
