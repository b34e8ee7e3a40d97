/*
 * Checks the matrices that an Animater makes from its list of operations at a given time. Setting
 * an operation gives an entry its parameters and function slots, which the cases then fill in;
 * evaluate wraps the time by its mode, applies the entries in list order and yields one matrix,
 * shown here by where it sends a point. Size and environment are set on the Animater beforehand,
 * because some translations are scaled by them. Further cases cover the time wrapping by itself,
 * environment indexes out of range and the addresses by which single parameters are read and
 * written.
 */
#include "engine/animation/Animater.h"
#include "engine/animation/NormalisedTime.h"
#include "tests/engine/animation/FuncFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// The environment of a text box at (10, 20), 100 by 50, on a slide of 400 by 300.
const AnimEnvironment kEnv = { 0, 110, 70, 390, 280, 400, 300, 10, 20, 290, 230 };
constexpr Point3 kP { 1, 2, 3 };
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class AnimaterOps : public WithFuncModule { };

// One operation at one time. params begins with the start and end of the operation's time, and the
// amounts, axis or indexes follow; slots fills the functions that a function operation has in
// place of fixed amounts. Without an env the operations by env add nothing.
struct OpCase {
    const char* name;
    const char* op;
    std::vector<float> params;
    std::vector<SlotSetting> slots;
    float t;
    Point3 expected; // where kP goes, or the point given
    int size = 0;
    const AnimEnvironment* env = nullptr;
    Point3 point = kP;
};

// A dynamic amount is scaled by the fraction of the way from start to end: halfway through 0.2 to
// 0.6, 100 gives 50 and x goes from 1 to 51. A function slot is read at that fraction, so lerp_
// from 0 to 10 gives 5 at 0.5. By size, amounts are multiplied by the size (4 * 3 + 3 = 15); by
// env, by the value the index picks (env[7] = 10, times 2, times 0.5, gives 10). Dynamic scaling
// runs from 0, so halfway a factor of 4 turns y = 2 into 4.
const OpCase kOpCases[] = {
    // Static operations add nothing before their start and all of it from there.
    { "static translate before its start", "mats_translate", { 0.5f, 1, 10, 20, 30 }, {}, 0.4f, kP },
    { "static translate at its start", "mats_translate", { 0.5f, 1, 10, 20, 30 }, {}, 0.5f, { 11, 22, 33 } },
    { "dynamic translate before its start", "matd_translate", { 0.2f, 0.6f, 100, 0, 0 }, {}, 0.1f, kP },
    { "dynamic translate halfway", "matd_translate", { 0.2f, 0.6f, 100, 0, 0 }, {}, 0.4f, { 51, 2, 3 } },
    { "dynamic translate past its end", "matd_translate", { 0.2f, 0.6f, 100, 0, 0 }, {}, 0.9f, { 101, 2, 3 } },
    { "no duration: before the start", "matd_translate", { 0.5f, 0.5f, 100, 0, 0 }, {}, 0.49f, kP },
    { "no duration: at the start", "matd_translate", { 0.5f, 0.5f, 100, 0, 0 }, {}, 0.5f, { 101, 2, 3 } },
    { "function translate at the fraction", "matf_translate", { 0.5f, 1 },
        { { "lerp_", { 0, 10 } }, { "linear_" }, { "one_" } }, 0.75f, { 6, 2.5f, 4 } },
    { "static translate by size", "mats_translatex", { 0, 1, 1, 2, 3 }, {}, 0.5f, { 5, 10, 15 }, 4 },
    { "static translate by size before its start", "mats_translatex", { 0.6f, 1, 1, 2, 3 }, {}, 0.5f, kP, 4 },
    { "dynamic translate by size", "matd_translatex", { 0, 1, 1, 2, 3 }, {}, 0.25f, { 2, 4, 6 }, 4 },
    { "function translate by size", "matf_translatex", { 0, 1 }, { { "lerp_", { 0, 2 } }, { "zero_" }, { "one_" } },
        0.5f, { 4, 2, 6 }, 3 },
    // By env: x from env[1] * 1, y from env[2] * -1, z from env[0] * 5.
    { "static translate by env", "mats_translatee", { 0, 1, 1, 2, 0, 1, -1, 5 }, {}, 0.5f, { 111, -68, 3 }, 0,
        &kEnv },
    { "static translate by env before its start", "mats_translatee", { 0.6f, 1, 1, 2, 0, 1, -1, 5 }, {}, 0.5f, kP,
        0, &kEnv },
    { "static translate without env", "mats_translatee", { 0, 1, 1, 2, 0, 1, -1, 5 }, {}, 0.5f, kP },
    { "dynamic translate by env", "matd_translatee", { 0, 1, 7, 8, 0, 2, 0.5f, 1 }, {}, 0.5f, { 11, 7, 3 }, 0,
        &kEnv },
    { "dynamic translate without env", "matd_translatee", { 0, 1, 7, 8, 0, 2, 0.5f, 1 }, {}, 0.5f, kP },
    // Index 9.95 selects env[trunc(10.05)].
    { "function translate by env", "matf_translatee", { 0.25f, 1, 5, 6, 9.95f },
        { { "one_" }, { "lerp_", { 0, 2 } }, { "zero_" } }, 0.625f, { 401, 302, 3 }, 0, &kEnv },
    // Its fraction, not its time, is compared with its start: at t = 0.7 the fraction is 0.4.
    { "function translate by env: fraction below the start", "matf_translatee", { 0.5f, 1, 5, 6, 0 },
        { { "one_" }, { "one_" }, { "one_" } }, 0.7f, kP, 0, &kEnv },
    { "function translate without env", "matf_translatee", { 0, 1, 5, 6, 0 }, { { "one_" }, { "one_" }, { "one_" } },
        0.5f, kP },
    { "static rotate a quarter turn", "mats_rotate", { 0, 1, 90, 0, 0, 1 }, {}, 0.5f, { 0, 1, 0 }, 0, nullptr,
        { 1, 0, 0 } },
    { "static rotate before its start", "mats_rotate", { 0.5f, 1, 90, 0, 0, 1 }, {}, 0.4f, { 1, 0, 0 }, 0, nullptr,
        { 1, 0, 0 } },
    { "static rotate about x", "mats_rotate", { 0, 1, 90, 1, 0, 0 }, {}, 0.5f, { 0, 0, 1 }, 0, nullptr,
        { 0, 1, 0 } },
    { "dynamic rotate halfway", "matd_rotate", { 0, 1, 180, 0, 0, 1 }, {}, 0.5f, { 0, 1, 0 }, 0, nullptr,
        { 1, 0, 0 } },
    { "function rotate", "matf_rotate", { 0, 1, 0, 0, 1 }, { { "lerp_", { 0, 360 } } }, 0.25f, { 0, 1, 0 }, 0,
        nullptr, { 1, 0, 0 } },
    { "static scale", "mats_scale", { 0, 1, 2, 3, 4 }, {}, 0.5f, { 2, 6, 12 } },
    { "dynamic scale halfway", "matd_scale", { 0, 1, 2, 4, 6 }, {}, 0.5f, { 1, 4, 9 } },
    { "dynamic scale starts from 0", "matd_scale", { 0, 1, 2, 4, 6 }, {}, 0.0f, { 0, 0, 0 } },
    { "function scale", "matf_scale", { 0, 1 }, { { "lerp_", { 1, 3 } }, { "one_" }, { "zero_" } }, 0.5f,
        { 2, 2, 0 } },
};

// A flat copy of an animater's numbers that can be compared in one step, to show that refused
// writes changed nothing.
struct Numbers {
    std::vector<float> params;
    std::vector<std::vector<float>> values;
    bool operator==(const Numbers&) const = default;
};

Numbers numbersOf(const Animater& a)
{
    Numbers n;
    for (const MatrixOpEntry& e : a.entries) {
        n.params.insert(n.params.end(), e.params().begin(), e.params().end());
        for (const ParamFunction& f : e.functions())
            n.values.emplace_back(f.values().begin(), f.values().end());
    }
    return n;
}

} // namespace

TEST_F(AnimaterOps, EveryOperation)
{
    for (const OpCase& c : kOpCases) {
        SCOPED_TRACE(c.name);
        Animater a;
        a.entries.emplace_back();
        // The operation comes first: it writes its own default parameters, which would replace any
        // set earlier.
        ASSERT_TRUE(a.entries.back().setOpByName(c.op, false));
        setParams(a.entries.back(), c.params);
        setSlots(a.entries.back(), c.slots);
        a.setSize(c.size);
        a.setEnvironment(c.env);
        // Mode 1 limits the time to 0 to 1, so the times in the table are used as they stand.
        expectPoint(transformed(a.evaluate(1, c.t), c.point), c.expected);
    }
}

TEST_F(AnimaterOps, SettingAnOperationWritesItsDefaults)
{
    // The position in this list is the operation's number, so the order has to match
    // MatrixOpEntry::table(). Parameters 0 and 1 are the start and end, 0 and 1 by default, which
    // gives the duration of 1 checked below. Rotations default to no angle about z and scales to a
    // factor of 1.
    const struct {
        const char* name;
        const char* description;
        std::vector<float> params;
        std::size_t functions;
    } expected[] = {
        { "mats_translate", "matrix translate <static>", { 0, 1, 0, 0, 0 }, 0 },
        { "matd_translate", "matrix translate <dynamic>", { 0, 1, 0, 0, 0 }, 0 },
        { "matf_translate", "matrix translate <function>", { 0, 1 }, 3 },
        { "mats_translatex", "matrix translate by size <static>", { 0, 1, 0, 0, 0 }, 0 },
        { "matd_translatex", "matrix translate by size <dynamic>", { 0, 1, 0, 0, 0 }, 0 },
        { "matf_translatex", "matrix translate by size <function>", { 0, 1 }, 3 },
        { "mats_translatee", "matrix translate by env <static>", { 0, 1, 0, 0, 0, 0, 0, 0 }, 0 },
        { "matd_translatee", "matrix translate by env <dynamic>", { 0, 1, 0, 0, 0, 0, 0, 0 }, 0 },
        { "matf_translatee", "matrix translate by env <function>", { 0, 1, 0, 0, 0 }, 3 },
        { "mats_rotate", "matrix rotate <static>", { 0, 1, 0, 0, 0, 1 }, 0 },
        { "matd_rotate", "matrix rotate <dynamic>", { 0, 1, 0, 0, 0, 1 }, 0 },
        { "matf_rotate", "matrix rotate <function>", { 0, 1, 0, 0, 1 }, 1 },
        { "mats_scale", "matrix scale <static>", { 0, 1, 1, 1, 1 }, 0 },
        { "matd_scale", "matrix scale <dynamic>", { 0, 1, 1, 1, 1 }, 0 },
        { "matf_scale", "matrix scale <function>", { 0, 1 }, 3 },
    };
    ASSERT_EQ(MatrixOpEntry::table().size(), std::size(expected));
    for (int op = 0; op < 15; ++op) {
        const auto& e = expected[op];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(MatrixOpEntry::table()[static_cast<std::size_t>(op)].name, e.name);
        EXPECT_EQ(MatrixOpEntry::table()[static_cast<std::size_t>(op)].description, e.description);
        // The parameters get their defaults either way; the flag decides only whether the slots
        // get a function too. Without it the slots exist but are unnamed and have none.
        for (bool defaults : { false, true }) {
            MatrixOpEntry entry;
            ASSERT_TRUE(entry.setOp(op, defaults));
            EXPECT_EQ(entry.op(), op);
            EXPECT_EQ(std::vector<float>(entry.params().begin(), entry.params().end()), e.params);
            EXPECT_EQ(entry.duration(), 1.0f);
            ASSERT_EQ(entry.functions().size(), e.functions);
            for (const ParamFunction& f : entry.functions()) {
                // Operation 8, matf_translatee, starts with one_ in its slots, the other function
                // operations with zero_.
                EXPECT_EQ(f.name(), defaults ? (op == 8 ? "one_" : "zero_") : "");
                EXPECT_EQ(f.hasFunction(), defaults);
            }
        }
    }
}

TEST_F(AnimaterOps, UnknownOperationsLeaveTheEntryAsItWas)
{
    MatrixOpEntry entry;
    EXPECT_FALSE(entry.setOpByName("nothing", true));
    EXPECT_EQ(entry.op(), -1);
    ASSERT_TRUE(entry.setOpByName("mats_scale", false));
    // Moved off the default of 1, so that a refused call that resets the parameters would be seen.
    entry.params()[2] = 5;
    for (int op : { -1, 15, 1000 })
        EXPECT_FALSE(entry.setOp(op, true)) << op;
    // Names must match exactly: other case, a trailing space and the empty name are all refused,
    // as is a name that is not in the table.
    for (const char* name : { "MATS_SCALE", "mats_scale ", "", "tcs_scale" })
        EXPECT_FALSE(entry.setOpByName(name, true)) << name;
    EXPECT_EQ(entry.op(), 12);
    EXPECT_EQ(entry.params()[2], 5.0f);
    // An entry without an operation adds nothing.
    Animater a;
    // The first entry keeps operation -1 and must be passed over rather than end the list.
    a.entries.resize(2);
    ASSERT_TRUE(a.entries[1].setOpByName("mats_translate", false));
    a.entries[1].params()[2] = 3;
    expectPoint(transformed(a.evaluate(1, 0.5f), kP), { 4, 2, 3 });
}

TEST_F(AnimaterOps, EntriesActInListOrder)
{
    const struct {
        const char* name;
        // Turning the origin leaves it in place, so rotating first gives (10, 0, 0); moved first,
        // it is at (10, 0, 0) when the quarter turn carries it to (0, 10, 0).
        bool rotateFirst;
        Point3 origin;
    } cases[] = {
        { "rotate, then translate", true, { 10, 0, 0 } },
        { "translate, then rotate", false, { 0, 10, 0 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MatrixOpEntry rotate;
        ASSERT_TRUE(rotate.setOpByName("mats_rotate", false));
        rotate.params()[2] = 90;
        MatrixOpEntry translate;
        ASSERT_TRUE(translate.setOpByName("mats_translate", false));
        translate.params()[2] = 10;
        Animater a;
        a.entries = c.rotateFirst ? std::vector { rotate, translate } : std::vector { translate, rotate };
        expectPoint(transformed(a.evaluate(1, 1.0f), { 0, 0, 0 }), c.origin);
    }
    Animater empty;
    const Matrix4& m = empty.evaluate(0, 0.3f);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m.m[i], identityMatrix.m[i]);
}

TEST(NormalisedTime, WrapModes)
{
    // Mode 0 keeps the part above the next lower whole number: -2.75 is 0.25 past -3. A positive
    // whole number gives 1, so the end of a cycle shows the end state and not the first, while 0
    // and negative whole numbers give 0. Mode 1 clamps to 0 to 1, and modes 2 and 7 pass finite
    // times through. Infinity and NaN count as 0 wherever tried, even in mode 1, where plain
    // clamping would turn infinity into 1.
    const struct {
        int mode;
        float t;
        float expected;
    } cases[] = {
        { 0, 0.0f, 0.0f },
        { 0, 0.4f, 0.4f },
        { 0, 1.0f, 1.0f },
        { 0, 2.25f, 0.25f },
        { 0, 2.0f, 1.0f }, // a whole number of cycles ends a cycle
        { 0, 3.0f, 1.0f },
        { 0, -0.5f, 0.5f },
        { 0, -1.0f, 0.0f },
        { 0, -2.75f, 0.25f },
        { 0, 4194304.5f, 0.5f }, // 2^22 + 0.5
        { 0, 1e30f, 1.0f }, // past 2^24 every float is whole
        { 0, -1e30f, 0.0f },
        { 0, kInf, 0.0f },
        { 0, -kInf, 0.0f },
        { 0, kNaN, 0.0f },
        { 1, 1.5f, 1.0f },
        { 1, -0.5f, 0.0f },
        { 1, 0.3f, 0.3f },
        { 1, kInf, 0.0f },
        { 1, kNaN, 0.0f },
        { 2, 5.0f, 5.0f },
        { 2, -3.0f, -3.0f },
        { 7, 2.25f, 2.25f },
        { 2, kNaN, 0.0f },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " at " + std::to_string(c.t));
        EXPECT_EQ(wrapNormalisedTime(c.mode, c.t), c.expected);
    }
}

TEST_F(AnimaterOps, EvaluationWrapsTheTime)
{
    // 100 units along x over the whole time: the translation shows the time used.
    Animater a;
    a.entries.emplace_back();
    ASSERT_TRUE(a.entries[0].setOpByName("matd_translate", false));
    a.entries[0].params()[2] = 100;
    // In mode 2 the time 1.5 is not wrapped, yet x stops at 100, because the operation itself
    // holds its full amount past its end at 1.
    const struct {
        int mode;
        float t;
        float x;
    } cases[] = { { 0, 2.25f, 25 }, { 0, -0.5f, 50 }, { 0, 1.0f, 100 }, { 0, 4.0f, 100 }, { 1, 1.5f, 100 },
        { 1, -1.0f, 0 }, { 2, 1.5f, 100 }, { 0, kInf, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " at " + std::to_string(c.t));
        EXPECT_FLOAT_EQ(a.evaluate(c.mode, c.t).m[12], c.x);
    }
}

TEST_F(AnimaterOps, EnvironmentIndexesAreChecked)
{
    // x = env[trunc(index + 0.1)], an index outside 0 to 10 reads as 0.
    const AnimEnvironment env = { 5, 110, 70, 390, 280, 400, 300, 10, 20, 290, 230 };
    // env[0] is 5 here, so reading it can be told from the 0 of a refused index. 2.95 + 0.1 = 3.05
    // gives env[3], while 10.95 gives 11 and is refused. The huge, infinite and NaN indexes need a
    // range check before the conversion, since turning such a float into an int is undefined in
    // C++.
    const struct {
        float index;
        float x;
    } cases[] = {
        { 0, 5 }, { 1, 110 }, { 2.95f, 390 }, { 2.85f, 70 }, { 10, 230 }, { 10.85f, 230 }, { 10.95f, 0 },
        { -0.5f, 5 }, // trunc(-0.4) is 0: env[0]
        { 11, 0 }, { -1.2f, 0 }, { 1e10f, 0 }, { -1e10f, 0 }, { kNaN, 0 }, { kInf, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        Animater a;
        a.entries.emplace_back();
        ASSERT_TRUE(a.entries[0].setOpByName("mats_translatee", false));
        a.entries[0].params()[2] = c.index;
        // The factor for x defaults to 0, which would hide the value picked; y and z keep 0 and
        // add nothing.
        a.entries[0].params()[5] = 1;
        a.setEnvironment(&env);
        EXPECT_EQ(a.evaluate(1, 0.5f).m[12], c.x);
    }
}

TEST_F(AnimaterOps, ParameterAddresses)
{
    // Word 0 the entry; then the parameter, or the function slot and the value in it.
    Animater a;
    a.entries.resize(3);
    ASSERT_TRUE(a.entries[0].setOpByName("mats_translate", false));
    ASSERT_TRUE(a.entries[1].setOpByName("matf_translate", false));
    setSlots(a.entries[1], { { "lerp_", { 0, 10 } }, { "zero_" }, { "lerp_", { 0, 0 } } });
    a.entries[0].params()[2] = 7;
    using Address = std::vector<std::uint32_t>;
    EXPECT_EQ(a.getParameter(Address { 0, 2 }), 7.0f);
    EXPECT_EQ(a.getParameter(Address { 1, 0, 1 }), 10.0f);
    a.setParameter(Address { 0, 3 }, 4);
    a.setParameter(Address { 1, 2, 1 }, 8);
    EXPECT_EQ(a.entries[0].params()[3], 4.0f);
    EXPECT_EQ(a.entries[1].functions()[2].values()[1], 8.0f);
    // x is 7 plus 5 from lerp_ halfway to 10, y is the 4 just written plus nothing from zero_, and
    // z is halfway to the 8 just written.
    expectPoint(transformed(a.evaluate(1, 0.5f), { 0, 0, 0 }), { 12, 4, 4 });

    const Numbers before = numbersOf(a);
    // Each address is too short or points past something: {0, 5} is one past the five parameters,
    // {1, 0} lacks the value word, {1, 0, 2} goes past the two values of lerp_, zero_ in {1, 1, 0}
    // has no values, and entry 2 has no operation. 0xFFFFFFFF would become -1 if the word were
    // taken as a signed int.
    const Address outside[] = {
        {}, { 3, 2 }, { 0 }, { 0, 5 }, { 1, 0 }, { 1, 3, 0 }, { 1, 0, 2 }, { 1, 1, 0 }, { 2, 0 }, { 2, 0, 0 },
        { 0xFFFFFFFF, 0 },
    };
    for (const Address& address : outside) {
        SCOPED_TRACE(testing::PrintToString(address));
        EXPECT_EQ(a.getParameter(address), 0.0f);
        a.setParameter(address, 99);
    }
    EXPECT_EQ(numbersOf(a), before);
}

TEST_F(AnimaterOps, SetNameWithClearRemovesTheEntries)
{
    Animater a;
    a.entries.resize(2);
    a.setName("walk", false);
    a.setLabel("lab");
    EXPECT_EQ(a.entries.size(), 2u);
    // The true flag empties the list, but the label set before survives it.
    a.setName("run", true);
    EXPECT_TRUE(a.entries.empty());
    EXPECT_EQ(a.name(), "run");
    EXPECT_EQ(a.label(), "lab");
}
