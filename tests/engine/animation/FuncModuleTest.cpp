/*
 * Loads the installed func module and variant builds of it into FuncRegistry, then checks which
 * names are found, how many values they take and what they compute. Functions are reached either
 * directly through the registry or through a ParamFunction, which looks its name up there and
 * holds the values. The registry is shared by the whole process, so what one test loads stays
 * until unloadAll(). isLoaded() asks the dynamic loader, not the registry, whether a module is
 * still held.
 */
#include "engine/animation/FuncRegistry.h"
#include "engine/animation/ParamFunction.h"
#include "tests/engine/animation/ModuleLoaded.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kInstalled = std::string(VUZO_INSTALLATION) + "/resource/func.so";

// The variants share the file name func.so and differ by directory, so isLoaded() can tell them
// apart by path: "count-0" gives count-0/func.so under the variants' root.
std::string variant(const char* name)
{
    return std::string(VUZO_MODULE_VARIANTS) + "/" + name + "/func.so";
}

// Every test leaves the registry empty.
class FuncModule : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, so a test that stops early leaves no module for the next
    // one.
    void TearDown() override { FuncRegistry::unloadAll(); }
};

// Uses EXPECT because ASSERT can't be used in a function that returns a value. The loop therefore
// stops at the shorter of the two lists, and a wrong count is reported without writing past the
// slot's values.
float evaluate(const char* name, std::vector<float> values, float t)
{
    ParamFunction f;
    EXPECT_TRUE(f.setFunction(name));
    EXPECT_EQ(f.values().size(), values.size());
    for (std::size_t i = 0; i < values.size() && i < f.values().size(); ++i)
        f.values()[i] = values[i];
    return f.evaluate(t);
}

} // namespace

TEST_F(FuncModule, RefusedModulesAreUnloadedAndLeaveTheRegistryAsItWas)
{
    // A good module goes in first, so that a refused one has entries it could disturb; "lerp_"
    // stands for them below.
    ASSERT_TRUE(FuncRegistry::load(kInstalled.c_str()));
    const struct {
        const char* variant;
        const char* why;
    } refused[] = {
        { "wrong-type", "another type" },
        { "type-suffix", "one more letter" },
        { "lower-case", "the type in lower case" },
        { "omit-type", "no getPluginType" },
        { "omit-size", "no getFuncSize" },
        { "omit-name", "no getFuncName" },
        { "missing-export", "no getFuncValueSize" },
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.why);
        const std::string path = variant(r.variant);
        EXPECT_FALSE(FuncRegistry::load(path.c_str()));
        // A refusal must also close the module it opened, which the registry's own answers would
        // not show.
        EXPECT_FALSE(isLoaded(path));
        EXPECT_NE(FuncRegistry::findFunction("lerp_"), nullptr);
        EXPECT_EQ(FuncRegistry::findValueSize("lerp_"), 2);
    }
    EXPECT_FALSE(FuncRegistry::load("/no/such/func.so"));
}

TEST_F(FuncModule, LoadedModulesAndTheFunctionsTheyGive)
{
    const struct {
        const char* name;
        std::string path;
        std::vector<const char*> found;
        std::vector<const char*> missing;
    } cases[] = {
        { "installed", kInstalled, { "zero_", "one_", "linear_", "lerp_", "easein_", "easeout_", "sine_", "step_" },
            { "unexported_", "ZERO_", "zero", "help_zero_", "" } },
        { "no functions", variant("count-0"), {}, { "zero_", "one_" } },
        // A listed name without its export is skipped; the next is still read.
        { "a listed name not exported", variant("unexported"), { "zero_", "one_", "step_" }, { "unexported_" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(FuncRegistry::load(c.path.c_str()));
        EXPECT_TRUE(isLoaded(c.path));
        for (const char* name : c.found)
            EXPECT_NE(FuncRegistry::findFunction(name), nullptr) << name;
        // A size of 0 alone doesn't mean an unknown name, since "zero_" takes no values either;
        // the null function is what tells them apart.
        for (const char* name : c.missing) {
            EXPECT_EQ(FuncRegistry::findFunction(name), nullptr) << name;
            EXPECT_EQ(FuncRegistry::findValueSize(name), 0) << name;
        }
        // Empties the registry between cases; otherwise "zero_" from the installed module would
        // still be found in the case without functions.
        FuncRegistry::unloadAll();
        EXPECT_FALSE(isLoaded(c.path));
        EXPECT_EQ(FuncRegistry::findFunction("zero_"), nullptr);
    }
}

TEST_F(FuncModule, ANameGivenTwiceIsFoundAtItsFirstEntry)
{
    // The variant lists "lerp_" a second time with 5 values, and its one_ gives 2.
    const std::string duplicates = variant("duplicates");
    ASSERT_TRUE(FuncRegistry::load(duplicates.c_str()));
    EXPECT_EQ(FuncRegistry::findValueSize("lerp_"), 2);
    EXPECT_EQ(FuncRegistry::findFunction("one_")(0.5f, nullptr), 2.0f);
    FuncRegistry::unloadAll();

    ASSERT_TRUE(FuncRegistry::load(kInstalled.c_str()));
    // Both modules now give "one_", and the one loaded first wins: 1 from the installed module,
    // not 2 from the variant.
    ASSERT_TRUE(FuncRegistry::load(duplicates.c_str()));
    EXPECT_EQ(FuncRegistry::findFunction("one_")(0.5f, nullptr), 1.0f);
    EXPECT_EQ(FuncRegistry::findValueSize("lerp_"), 2);
    FuncRegistry::unloadAll();
    EXPECT_FALSE(isLoaded(kInstalled));
    EXPECT_FALSE(isLoaded(duplicates));
}

TEST_F(FuncModule, TheInstalledFunctionsWithTheirValues)
{
    ASSERT_TRUE(FuncRegistry::load(kInstalled.c_str()));
    // For "sine_" the values are amplitude, cycles, phase and offset: { 2, 1, 0, 5 } at 0.25 is 5
    // + 2 sin(pi / 2) = 7. For "step_" they are the switching time, the value before and the value
    // after, and the switching time itself already gives the later value. The "easein_" result of
    // 25 at the half fits t squared, and the 75 of "easeout_" fits 1 - (1 - t) squared.
    const struct {
        const char* name;
        std::vector<float> values; // as many as the function takes
        float t;
        float expected;
    } cases[] = {
        { "zero_", {}, 0.7f, 0.0f },
        { "one_", {}, 0.7f, 1.0f },
        { "linear_", {}, 0.25f, 0.25f },
        { "lerp_", { 10, 20 }, 0.0f, 10.0f },
        { "lerp_", { 10, 20 }, 0.25f, 12.5f },
        { "lerp_", { 10, 20 }, 1.0f, 20.0f },
        { "lerp_", { 20, 10 }, 0.75f, 12.5f },
        { "easein_", { 0, 100 }, 0.5f, 25.0f },
        { "easein_", { 10, 20 }, 1.0f, 20.0f },
        { "easeout_", { 0, 100 }, 0.5f, 75.0f },
        { "easeout_", { 0, 100 }, 0.0f, 0.0f },
        { "easeout_", { 0, 100 }, 1.0f, 100.0f },
        // offset + amplitude sin(2 pi (cycles t + phase))
        { "sine_", { 2, 1, 0, 5 }, 0.25f, 7.0f },
        { "sine_", { 2, 1, 0.25f, 5 }, 0.25f, 5.0f },
        { "sine_", { 1, 2, 0, 0 }, 0.375f, -1.0f },
        { "step_", { 0.5f, 3, 7 }, 0.49f, 3.0f },
        { "step_", { 0.5f, 3, 7 }, 0.5f, 7.0f },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.t));
        EXPECT_NEAR(evaluate(c.name, c.values, c.t), c.expected, 1e-5f);
    }
}

TEST_F(FuncModule, ASlotNamesItsFunctionAndHandsItItsValues)
{
    // Nothing loaded: no name is known.
    ParamFunction slot;
    // A slot without a function evaluates to 0 and needs no check by its caller.
    EXPECT_EQ(slot.evaluate(0.5f), 0.0f);
    EXPECT_FALSE(slot.setFunction("one_"));
    EXPECT_EQ(slot.name(), "one_");
    EXPECT_EQ(slot.evaluate(0.5f), 0.0f);

    ASSERT_TRUE(FuncRegistry::load(variant("probes").c_str()));
    ParamFunction three;
    ASSERT_TRUE(three.setFunction("probe3_"));
    ASSERT_EQ(three.values().size(), 3u);
    EXPECT_EQ(three.evaluate(0.5f), 0.5f); // three zeros, not none
    // The three values show up in separate decimal places, so a swapped or lost one is visible: 1
    // + 2 * 10 + 3 * 100 + 0.5 = 321.5.
    three.values()[0] = 1;
    three.values()[1] = 2;
    three.values()[2] = 3;
    EXPECT_EQ(three.evaluate(0.5f), 321.5f);
    // An unknown name is kept, evaluates to 0 and leaves the values.
    EXPECT_FALSE(three.setFunction("nothing_"));
    EXPECT_EQ(three.name(), "nothing_");
    EXPECT_FALSE(three.hasFunction());
    for (float t : { 0.0f, 0.5f, 1.0f })
        EXPECT_EQ(three.evaluate(t), 0.0f);
    EXPECT_EQ(std::vector<float>(three.values().begin(), three.values().end()), (std::vector<float> { 1, 2, 3 }));
    // A known name again: its values start at zero.
    ASSERT_TRUE(three.setFunction("probe3_"));
    // Gives t alone because the values were cleared; with 1, 2 and 3 left in place it would be
    // 321.25.
    EXPECT_EQ(three.evaluate(0.25f), 0.25f);

    ParamFunction none;
    ASSERT_TRUE(none.setFunction("probe0_"));
    EXPECT_TRUE(none.values().empty());
    EXPECT_EQ(none.evaluate(0.75f), 0.75f); // handed null in place of the values
}
