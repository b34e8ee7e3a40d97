// The parameter texts of the effects, read as outside input.

#include "plugins/effect/EffectParams.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each row gives a name, lowest value, highest value and fallback, and the closing 3 is the number
// of rows. The tests ask for values by row position: 0 is count, 1 is seed, 2 is size.
const ParamSchema kSchema = { { { "count", 2, 64, 8 }, { "seed", 0, 65535, 11 }, { "size", 1, 6, 3 } }, 3 };

struct Case {
    const char* name;
    std::string text;
    int count, seed, size;
};

} // namespace

TEST(EffectParams, ReadsPairsAndPassesOverTheRest)
{
    // An expected value equal to the fallback (8, 11, 3) means that the pair was passed over. The
    // 23-digit size fits no built-in integer, so reading has to stop at the maximum, 6, instead of
    // wrapping round. "counts" and "coun" check that a key matches as a whole word, neither by
    // prefix nor by extension.
    const Case cases[] = {
        { "defaults", "", 8, 11, 3 },
        { "all three", "count=16 seed=5 size=2", 16, 5, 2 },
        { "any order and separators", "size=4;seed=9,count=3", 3, 9, 4 },
        { "keys without regard to case", "COUNT=12 Seed=1", 12, 1, 3 },
        { "clamped below", "count=-40 size=0", 2, 11, 1 },
        { "clamped above", "count=65 seed=70000 size=99999999999999999999999", 64, 65535, 6 },
        { "the last one counts", "count=4 count=6", 6, 11, 3 },
        { "unknown keys", "colour=3 counts=9 coun=7", 8, 11, 3 },
        { "not numbers", "count=abc seed= size=3x count=+", 8, 11, 3 },
        { "a plus sign", "seed=+42", 8, 42, 3 },
        { "no value", "count seed size", 8, 11, 3 },
        { "two signs", "count=--5 seed=-+3", 8, 11, 3 },
        { "a pair after garbage", "\x01\x7f\xff=3 ==== count=9", 9, 11, 3 },
        { "a key longer than any", std::string(200, 'c') + "=5 size=5", 8, 11, 5 },
        { "blanks of every kind", "\tcount=5\r\nseed=6 \n", 5, 6, 3 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EffectState s = readParams(c.text.c_str(), kSchema);
        EXPECT_EQ(paramOf(s, kSchema, 0), c.count);
        EXPECT_EQ(paramOf(s, kSchema, 1), c.seed);
        EXPECT_EQ(paramOf(s, kSchema, 2), c.size);
    }
}

TEST(EffectParams, ReadsNoFurtherThanItsLimit)
{
    // A pair that starts past the limit is not read, one within it is.
    std::string text(kMaxParamText - 12, ' ');
    // The 8 characters end 4 short of the limit, so the whole pair lies inside it.
    text += "count=20";
    EXPECT_EQ(paramOf(readParams(text.c_str(), kSchema), kSchema, 0), 20);
    text = std::string(kMaxParamText, ' ') + "count=20";
    EXPECT_EQ(paramOf(readParams(text.c_str(), kSchema), kSchema, 0), 8);
}

TEST(EffectParams, AStateItDidNotMakeGivesTheFallbacks)
{
    // Fallbacks are expected here, not clamped bits: all ones held to the range would give 64 for
    // count, not 8.
    for (EffectState s : { EffectState { 0 }, EffectState { ~0ull }, EffectState { 0x1234 } }) {
        EXPECT_EQ(paramOf(s, kSchema, 0), 8);
        EXPECT_EQ(paramOf(s, kSchema, 1), 11);
        EXPECT_EQ(paramOf(s, kSchema, 2), 3);
    }
    EXPECT_EQ(paramOf(readParams(nullptr, kSchema), kSchema, 1), 11);
    // Index 7 is past the three rows, where there is no fallback to give, so the answer is 0.
    EXPECT_EQ(paramOf(readParams("", kSchema), kSchema, 7), 0);
}

TEST(EffectParams, AStateOfAnotherSchemaIsHeldToThisOnesRanges)
{
    // This range lets 60000 into the state unclamped, so the 64 below can come only from paramOf
    // applying kSchema's own range when it reads.
    const ParamSchema wide = { { { "count", 0, 65535, 0 } }, 1 };
    const EffectState s = readParams("count=60000", wide);
    EXPECT_EQ(paramOf(s, kSchema, 0), 64);
}
