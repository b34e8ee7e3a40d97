/*
 * Checks the reader and the writer of motion effect texts against each other and against fixed
 * expectations. A MotionStreamKit is built over one text and moves through it front to back, so
 * calls on it must follow the order of the sections: a description and then its preferred
 * settings, or a program and then its configuration. Two tables feed several tests: one pairs
 * texts with the descriptions they read as, the other holds descriptions the writer must accept.
 * Round trips compare against floats rounded to six digits, since the text keeps no more.
 */
#include "engine/animation/Animater.h"
#include "engine/animation/MotionRegistry.h"
#include "engine/animation/ParamControl.h"
#include "engine/animation/PreferredData.h"
#include "engine/animation/Shader.h"
#include "engine/animation/TimeMap.h"
#include "tests/engine/animation/MotionTextFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Items of an order group (mode 0) carry no values, while a blend item (mode 1) carries one. The
// writer refuses an item that breaks this, so keep to it when adding cases meant to be written.
VectorGroup group(std::string name, int mode, float length, float hold, std::vector<VectorItem> items)
{
    VectorGroup g;
    g.name = std::move(name);
    g.combineMode = mode;
    g.lengthFactor = length;
    g.holdFactor = hold;
    g.items = std::move(items);
    return g;
}

MotionDescription description(int kind, std::string label, std::string name, std::vector<VectorGroup> groups)
{
    MotionDescription d;
    d.kind = kind;
    d.label = std::move(label);
    d.name = std::move(name);
    d.groups = std::move(groups);
    return d;
}

// The one-item form's description.
MotionDescription oneItem(int kind, const std::string& label, const std::string& name)
{
    // The short form has no group line, so the reader supplies the group: order mode, length 1,
    // hold 0, named after the effect, with a single item of the same name at 0, 0.
    return description(kind, label, name, { group(name, VectorGroup::kOrder, 1, 0, { { name, 0, 0, {} } }) });
}

// The whole structure is compared, so a field that the text fails to set has to show its default
// in expected.
struct DescriptionCase {
    const char* name;
    std::string text;
    MotionDescription expected;
};

// What a bad word costs depends on where it stands. A group whose mode or length does not read
// stays in the list with length 1, hold 0 and no items. Once the item count is read, that many
// items exist even if the words run out: "2 a 5" gives a with 5 and 0, then an item with an empty
// name. In the blend case x fails as the item's value, which stays 0, and the line ends there, so
// the name and numbers after it are lost.
const DescriptionCase kDescriptions[] = {
    { "a one-item animater effect", "animater lab walk\n", oneItem(0, "lab", "walk") },
    { "a one-item shader effect", "shader lab glow\n", oneItem(1, "lab", "glow") },
    { "the one-item form reads its first line only", "animater lab walk\n2\ng order 1 0 0\n", oneItem(0, "lab", "walk") },
    { "a composite effect",
        "vector lab shader fx\n2\ng1 order 1 0.5 2 a 1 2 b 3 4\ng2 blend 0.5 0 2 0.25 x 0 0 0.75 y 1 1\n",
        description(1, "lab", "fx",
            { group("g1", 0, 1, 0.5f, { { "a", 1, 2, {} }, { "b", 3, 4, {} } }),
                group("g2", 1, 0.5f, 0, { { "x", 0, 0, { 0.25f } }, { "y", 1, 1, { 0.75f } } }) }) },
    { "no group count line", "vector lab animater fx\n", description(0, "lab", "fx", {}) },
    { "an unknown type keeps the default kind", "vector lab widget fx\n0\n", description(0, "lab", "fx", {}) },
    { "an unknown first word reads nothing", "mapper lab fx\n", MotionDescription() },
    { "an empty text", "", MotionDescription() },
    { "comments and blank lines first", "# animater no no\n\n   \nanimater lab walk\n", oneItem(0, "lab", "walk") },
    { "a space before the hash makes a word", " #animater lab walk\nanimater a b\n", MotionDescription() },
    { "carriage returns end words", "vector lab animater fx\r\n1\r\ng order 1 0 1 a 1 2\r\n",
        description(0, "lab", "fx", { group("g", 0, 1, 0, { { "a", 1, 2, {} } }) }) },
    { "a carriage return line is not blank", "vector lab animater fx\n\r\n1\ng order 1 0 0\n",
        description(0, "lab", "fx", {}) },
    { "a tab line is not blank", "vector lab animater fx\n\t\n", description(0, "lab", "fx", {}) },
    { "an unknown mode ignores the rest of its line", "vector l animater n\n1\ng1 sideways 2 3 1 a 1 2\n",
        description(0, "l", "n", { group("g1", 0, 1, 0, {}) }) },
    { "a number that does not read ends its line", "vector l animater n\n1\ng1 order x 3 1 a 1 2\n",
        description(0, "l", "n", { group("g1", 0, 1, 0, {}) }) },
    { "a float that does not read keeps its value", "vector l animater n\n1\ng1 blend 2 0.5 1 x a 1 2\n",
        description(0, "l", "n", { group("g1", 1, 2, 0.5f, { { "", 0, 0, { 0 } } }) }) },
    { "missing words read as empty", "vector l animater n\n1\ng1 order 1 0 2 a 5\n",
        description(0, "l", "n", { group("g1", 0, 1, 0, { { "a", 5, 0, {} }, { "", 0, 0, {} } }) }) },
    { "a missing name", "animater lab\n", oneItem(0, "lab", "") },
    { "a negative count reads no groups", "vector l animater n\n-3\n", description(0, "l", "n", {}) },
    { "an integer takes the digits before a point", "vector l animater n\n1.9\ng order 1 0 0\n",
        description(0, "l", "n", { group("g", 0, 1, 0, {}) }) },
    { "floats in exponent form", "vector l animater n\n1\ng order 1e-07 2.5E+3 1 a -1e+06 0.000125\n",
        description(0, "l", "n", { group("g", 0, 1e-07f, 2500, { { "a", -1e6f, 0.000125f, {} } }) }) },
    { "Korean names", "vector 라벨 animater 효과\n1\n그룹 order 1 0 1 항목 0 0\n",
        description(0, "라벨", "효과", { group("그룹", 0, 1, 0, { { "항목", 0, 0, {} } }) }) },
};

} // namespace

TEST_F(MotionText, DescriptionsReadInTheirThreeForms)
{
    // Empty lines, lines of spaces and lines with # in the first column are passed over. A line
    // holding just a carriage return is content, so it is taken as the group count line; it yields
    // no count, and the 1 on the next line is not tried instead.
    for (const DescriptionCase& c : kDescriptions) {
        SCOPED_TRACE(c.name);
        const MotionDescription d = readDescriptionOf(c.text);
        EXPECT_EQ(d, c.expected) << describe(d) << "\nexpected " << describe(c.expected);
    }
}

TEST_F(MotionText, AReadReplacesTheWholeDescription)
{
    // d starts as a shader effect with one group, so a reader that appended groups or left the
    // kind alone would be caught here.
    MotionDescription d = oneItem(1, "old", "old");
    MotionStreamKit kit("vector lab animater fx\n");
    ASSERT_TRUE(kit.readDescription(d));
    EXPECT_EQ(d, description(0, "lab", "fx", {}));
}

TEST_F(MotionText, PreferredSettingsFollowTheDescription)
{
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> keys, values;
    } cases[] = {
        { "after a one-item effect", "animater l walk\npreferred 2\nduration 2.5\nrepeat 3\n", { "duration", "repeat" },
            { "2.5", "3" } },
        { "after a composite effect",
            "vector l animater fx\n1\ng order 1 0 0\n# settings\npreferred 1\nsi_map HIGH_PEAK extra words\n",
            { "si_map" }, { "HIGH_PEAK" } },
        { "a pair missing its value", "animater l walk\npreferred 2\nk v\nk2\n", { "k", "k2" }, { "v", "" } },
        { "no section", "animater l walk\n", {}, {} },
        { "a section word that is not first", "animater l walk\nx preferred 1\nk v\n", {}, {} },
        // The description reads the count line, so the section is not found after it.
        { "where the description looks for its group count", "vector l animater fx\npreferred 1\nk v\n", {}, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MotionStreamKit kit(c.text);
        MotionDescription d;
        // The old pair must vanish even when the text has no preferred section, which still reads
        // as success with empty lists. The section's count decides how many pairs are taken: with
        // 2, the lone k2 becomes a key with an empty value. A value is one word, so "HIGH_PEAK
        // extra words" keeps HIGH_PEAK.
        PreferredData p;
        p.keys = { "old" };
        p.values = { "old" };
        // The description has to be read first: it leaves the kit just behind itself, and the
        // search for the settings goes on from there.
        ASSERT_TRUE(kit.readDescription(d));
        ASSERT_TRUE(kit.readPreferred(p)) << kit.error().message;
        EXPECT_EQ(p.keys, c.keys);
        EXPECT_EQ(p.values, c.values);
    }
}

// A program of every kind of entry (plain, with functions, unknown) and a configuration control.
TEST_F(MotionText, AnAnimaterProgramWithFunctionsAndConfiguration)
{
    // The 4 counts entries, not lines. An operation with functions also takes the lines after it,
    // one for matf_rotate and three for matf_scale. bogus_op is unknown and takes no function
    // line, but it still fills an entry, which makes matf_scale the fourth.
    const std::string text = "# walking\n"
                             "animater lab walk\n"
                             "4\n"
                             "matd_translate 0.2 0.6 100 0 0\n"
                             "matf_rotate 0 1 0 0 1\n"
                             "lerp_ 0 90 77\n"
                             "bogus_op 1 2 3\n"
                             "matf_scale 0 1\n"
                             "nosuch_ 4 5\n"
                             "one_\n"
                             "zero_ 3\n"
                             "configuration 1\n"
                             "size 2 1 3 minmax 0 10 slider 5 1\n"
                             "\n"
                             "Size of it\n";
    Animater a;
    ParamConfiguration config;
    MotionStreamKit kit(text);
    ASSERT_TRUE(kit.readAnimater(a, config)) << kit.error().message;
    EXPECT_EQ(a.label(), "lab");
    EXPECT_EQ(a.name(), "walk");
    ASSERT_EQ(a.entries.size(), 4u);
    const MatrixOpEntry& move = a.entries[0];
    EXPECT_EQ(move.op(), 1);
    EXPECT_EQ(std::vector<float>(move.params().begin(), move.params().end()), (std::vector<float> { 0.2f, 0.6f, 100, 0, 0 }));
    // The duration comes from the first two parameters, 0.6 - 0.2. The comparison allows for
    // rounding, as the float difference need not be exactly 0.4f.
    EXPECT_FLOAT_EQ(move.duration(), 0.4f);
    const MatrixOpEntry& turn = a.entries[1];
    EXPECT_EQ(turn.op(), 11);
    ASSERT_EQ(turn.functions().size(), 1u);
    EXPECT_EQ(turn.functions()[0].name(), "lerp_");
    // lerp_ takes two values, so the 77 at the end of its line is dropped.
    EXPECT_EQ(std::vector<float>(turn.functions()[0].values().begin(), turn.functions()[0].values().end()),
        (std::vector<float> { 0, 90 }));
    EXPECT_EQ(a.entries[2].op(), -1) << "an unknown operation";
    const MatrixOpEntry& grow = a.entries[3];
    EXPECT_EQ(grow.op(), 14);
    EXPECT_EQ(grow.functions()[0].name(), "nosuch_");
    // An unknown function keeps its name but gets no values, so 4 and 5 are lost. It still uses up
    // one of the three function lines, which keeps one_ and zero_ in their places.
    EXPECT_FALSE(grow.functions()[0].hasFunction());
    EXPECT_TRUE(grow.functions()[0].values().empty());
    EXPECT_EQ(grow.functions()[1].name(), "one_");
    EXPECT_EQ(grow.functions()[2].name(), "zero_");

    // owner points at the very object that was filled, so that object has to outlive any use of
    // the pointer.
    EXPECT_EQ(config.owner, &a);
    ASSERT_EQ(config.controls.size(), 1u);
    // In "size 2 1 3" the 2 counts the indices, which the text numbers from 1 and the target from
    // 0, so 1 and 3 become 0 and 2. minmax then takes 0 and 10, slider takes 5, and the final 1
    // asks for one label. A label is a whole line with its inner spaces; the blank line before it
    // is passed over.
    const ParamControl& c = config.controls[0];
    EXPECT_EQ(c.name, "size");
    EXPECT_EQ(c.target, (std::vector<std::int32_t> { 0, 2 }));
    EXPECT_EQ(c.rangeKind, 0);
    EXPECT_EQ(c.rangeValues, (std::vector<float> { 0, 10 }));
    EXPECT_EQ(c.controlKind, 1);
    EXPECT_EQ(c.controlValues, (std::vector<float> { 5 }));
    EXPECT_EQ(c.labels, (std::vector<std::string> { "Size of it" }));
}

TEST_F(MotionText, ControlsWithWordsOutsideTheTables)
{
    const std::string text = "animater l n\n0\nconfiguration 4\n"
                             "a 1 0 range 4 knob 7 0\n"
                             "b 2 1 x rottery 9 2\n"
                             "c 1 -2147483648 minmax 1 edit 2\n"
                             "d 1 1 minmax 0 1 rottery 9 2\n"
                             " first label \n"
                             "# skipped\n"
                             "second\n";
    Animater a;
    ParamConfiguration config;
    MotionStreamKit kit(text);
    ASSERT_TRUE(kit.readAnimater(a, config)) << kit.error().message;
    ASSERT_EQ(config.controls.size(), 4u);
    const ParamControl& unknown = config.controls[0];
    EXPECT_EQ(unknown.target, (std::vector<std::int32_t> { -1 })) << "index 0 addresses nothing";
    // The word range is not a known range kind, so no values are taken for it and reading moves on
    // by that one word.
    EXPECT_EQ(unknown.rangeKind, -1);
    EXPECT_TRUE(unknown.rangeValues.empty());
    // "4" is taken as the control kind's word.
    EXPECT_EQ(unknown.controlKind, -1);
    EXPECT_TRUE(unknown.controlValues.empty());
    EXPECT_TRUE(unknown.labels.empty());
    // An index that does not read addresses nothing and ends the line.
    const ParamControl& broken = config.controls[1];
    // The 1 was already stored as 0 when x ended the line. The 2 at the end of that line therefore
    // claims no labels, which leaves both label lines to d.
    EXPECT_EQ(broken.target, (std::vector<std::int32_t> { 0, -1 }));
    EXPECT_EQ(broken.rangeKind, -1);
    EXPECT_EQ(broken.controlKind, -1);
    EXPECT_TRUE(broken.labels.empty());
    const ParamControl& lowest = config.controls[2];
    // Subtracting 1 from the lowest 32-bit integer would overflow, so this index is expected back
    // unchanged, not wrapped round to a large positive one.
    EXPECT_EQ(lowest.target, (std::vector<std::int32_t> { INT32_MIN }));
    EXPECT_EQ(lowest.rangeValues, (std::vector<float> { 1, 0 })) << "the value that does not read keeps 0";
    EXPECT_EQ(lowest.controlKind, -1);
    const ParamControl& labelled = config.controls[3];
    EXPECT_EQ(labelled.target, (std::vector<std::int32_t> { 0 }));
    EXPECT_EQ(labelled.controlKind, 2);
    EXPECT_EQ(labelled.controlValues, (std::vector<float> { 9 }));
    // Labels keep their outer spaces, and the # line between the two does not count as one of
    // them.
    EXPECT_EQ(labelled.labels, (std::vector<std::string> { " first label ", "second" }));
}

TEST_F(MotionText, AShaderProgramWithItsUnits)
{
    const std::string text = "shader lab shine\n"
                             "3\n"
                             "source cycleimage 3 2 a repeat clamp gray\n"
                             "b clamp repeat red_invert\n"
                             "c wrap clamp purple\n"
                             "tcd_translate 0 1 0.5 0 0\n"
                             "layerf_alpha 0 1\n"
                             "linear_\n"
                             "a line of no unit word\n"
                             "endunit\n"
                             "source image tex clamp clamp blue\n"
                             "layers_rgb 0.2 0.8 0.5\n"
                             "endunit\n"
                             "source image gone\n"
                             "layers_r 0 1 0.5\n"
                             "source null\n"
                             "endunit\n"
                             "configuration 1\n"
                             "alpha 5 1 1 2 1 3 minmax 0 1 edit 0\n";
    Shader s;
    ParamConfiguration config;
    MotionStreamKit kit(text);
    ASSERT_TRUE(kit.readShader(s, config)) << kit.error().message;
    EXPECT_EQ(s.label(), "lab");
    EXPECT_EQ(s.name(), "shine");
    ASSERT_EQ(s.units.size(), 3u);
    // On the source line the 3 is the number of images and the 2 is cycleCount. The first image
    // stands on that same line, and the other two follow on lines of their own.
    const ShaderUnit& cycle = s.units[0];
    EXPECT_EQ(cycle.sourceKind(), ShaderUnit::kCycleImage);
    EXPECT_EQ(cycle.cycleCount, 2);
    ASSERT_EQ(cycle.sources.size(), 3u);
    // For wrapping, repeat gives 0 and clamp gives 1. Words that are not known fall back to 0
    // without ending the line: c has "wrap" for u, yet its clamp for v still reads as 1, and
    // purple gives channel 0.
    const struct {
        const char* name;
        int u, v, channel;
    } sources[] = { { "a", 0, 1, 1 }, { "b", 1, 0, 4 }, { "c", 0, 1, 0 } };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cycle.sources[i].name, sources[i].name);
        EXPECT_EQ(cycle.sources[i].wrapU, sources[i].u);
        EXPECT_EQ(cycle.sources[i].wrapV, sources[i].v);
        EXPECT_EQ(cycle.sources[i].channel, sources[i].channel);
    }
    // Operations are sorted into two lists by their word: tcd_translate lands in texCoordOps, the
    // layer words in layerOps. layerf_alpha takes the linear_ line as its function, and the line
    // without a unit word is passed over without ending the unit.
    ASSERT_EQ(cycle.texCoordOps.size(), 1u);
    EXPECT_EQ(cycle.texCoordOps[0].op(), 1);
    ASSERT_EQ(cycle.layerOps.size(), 1u);
    EXPECT_EQ(cycle.layerOps[0].op(), 1);
    EXPECT_EQ(cycle.layerOps[0].functions()[0].name(), "linear_");
    const ShaderUnit& image = s.units[1];
    EXPECT_EQ(image.sourceKind(), ShaderUnit::kImage);
    EXPECT_EQ(image.cycleCount, 0);
    ASSERT_EQ(image.sources.size(), 1u);
    EXPECT_EQ(image.sources[0].channel, 7);
    ASSERT_EQ(image.layerOps.size(), 1u);
    EXPECT_EQ(image.layerOps[0].op(), 8);
    // As in the animater entries, this is the second parameter less the first: 0.8 - 0.2.
    EXPECT_FLOAT_EQ(image.layerOps[0].duration(), 0.6f);
    // A later source line clears the unit.
    EXPECT_EQ(s.units[2].sourceKind(), ShaderUnit::kNoImage);
    // This unit first got an image and a layer operation. The line "source null" drops both but
    // stays within the unit, so the text still holds three units.
    EXPECT_TRUE(s.units[2].sources.empty());
    EXPECT_TRUE(s.units[2].layerOps.empty());
    ASSERT_EQ(config.controls.size(), 1u);
    EXPECT_EQ(config.owner, &s);
    // The 5 counts the indices 1 1 2 1 3, and each is stored one lower.
    EXPECT_EQ(config.controls[0].target, (std::vector<std::int32_t> { 0, 0, 1, 0, 2 }));
    EXPECT_EQ(config.controls[0].controlKind, 0);
}

TEST_F(MotionText, TheEndOfTheTextEndsTheLastUnit)
{
    Shader s;
    ParamConfiguration config;
    // No endunit closes this unit and its source line stops after the name, yet the unit and its
    // operation are kept. A text without a configuration section also reads as success, with no
    // controls.
    MotionStreamKit kit("shader l n\n1\nsource image a\nlayers_g 0 1 0.5\n");
    ASSERT_TRUE(kit.readShader(s, config)) << kit.error().message;
    ASSERT_EQ(s.units.size(), 1u);
    EXPECT_EQ(s.units[0].layerOps.size(), 1u);
    EXPECT_TRUE(config.controls.empty());
}

TEST_F(MotionText, StaggerMapsReadTheirSegments)
{
    TimeMap map;
    // This segment must be gone after the read, which leaves just the four from the text.
    map.segments.emplace_back();
    MotionStreamKit kit("mapper lab m\n4\nvalue 0 0.5 0.2\nline 0.5 1 0 1 9\nspline 9 9\ncurve 0 1 1\n");
    ASSERT_TRUE(kit.readMapper(map)) << kit.error().message;
    EXPECT_EQ(map.label(), "lab");
    EXPECT_EQ(map.name(), "m");
    ASSERT_EQ(map.segments.size(), 4u);
    EXPECT_EQ(map.segments[0].points, (std::vector<float> { 0, 0.5f, 0.2f }));
    // A line segment takes four points, so the 9 is dropped. The unknown spline keeps its slot
    // with kind -1 and no points, so the curve after it is still the fourth segment.
    EXPECT_EQ(map.segments[1].points, (std::vector<float> { 0.5f, 1, 0, 1 }));
    EXPECT_EQ(map.segments[2].kind, -1);
    EXPECT_TRUE(map.segments[2].points.empty());
    EXPECT_EQ(map.segments[3].points, (std::vector<float> { 0, 1, 1, 1, 1, 0 })) << "missing points keep their defaults";
    // 0.25 falls in the value segment from 0 to 0.5, which gives its constant 0.2. 0.75 falls in
    // the line segment from 0.5 to 1, which rises from 0 to 1: (0.75 - 0.5) / (1 - 0.5) = 0.5.
    EXPECT_FLOAT_EQ(map.evaluate(1, 0.25f), 0.2f);
    EXPECT_FLOAT_EQ(map.evaluate(1, 0.75f), 0.5f);
}

// Sections are found front to back: one asked for after a later one is not found.
TEST_F(MotionText, SectionsAreFoundInTheOrderTheyAreAskedFor)
{
    const std::string text = "configuration 1\nx 0 minmax 0 1 edit 0\nanimater l n\n0\n";
    Animater a;
    ParamConfiguration config;
    MotionStreamKit kit(text);
    // The search for the animater line passes over the configuration at the top, and the search
    // for a configuration then starts behind the program and meets the end. A section that is not
    // found is no error: the call still returns true, so callers must look at the result to tell.
    ASSERT_TRUE(kit.readAnimater(a, config));
    EXPECT_EQ(a.name(), "n");
    EXPECT_TRUE(config.controls.empty());
    // And the text is used up.
    TimeMap map;
    ASSERT_TRUE(kit.readMapper(map));
    EXPECT_TRUE(map.segments.empty());
    EXPECT_EQ(map.name(), "");
}

// Every text of the installed motion module reads; "null" is an effect of
// one item and that item's empty program, every other one a program
// of its own or a composite of such programs.
TEST_F(MotionText, TheInstalledMotionTextsRead)
{
    MotionRegistry* motions = MotionRegistry::instance();
    ASSERT_TRUE(motions->load((std::string(VUZO_INSTALLATION) + "/resource/motion.so").c_str()));
    // Kinds 0, 1 and 2 are read as animater, shader and mapper texts in turn; kind 3 is not walked
    // here.
    for (int kind = 0; kind < 3; ++kind) {
        for (int i = 0; i < motions->getCategoryCount(kind); ++i) {
            for (int j = 0; j < motions->getCategoryMotionCount(kind, i); ++j) {
                const char* name = motions->getCategoryMotion(kind, i, j);
                SCOPED_TRACE(std::to_string(kind) + " " + name);
                const char* text = motions->getResource(kind, name);
                ASSERT_NE(text, nullptr);
                MotionStreamKit kit(text);
                ParamConfiguration config;
                if (kind == 2) {
                    TimeMap map;
                    EXPECT_TRUE(kit.readMapper(map)) << kit.error().message;
                    EXPECT_EQ(map.name(), name);
                    EXPECT_FALSE(map.segments.empty());
                    continue;
                }
                MotionDescription d;
                ASSERT_TRUE(kit.readDescription(d)) << kit.error().message;
                const bool null = std::string(name) == "null";
                if (null) {
                    EXPECT_EQ(d, oneItem(kind, name, name)) << describe(d);
                }
                // A composite effect names programs of other entries.
                if (d.groups.size() != 1 || d.groups[0].items.size() != 1 || d.groups[0].items[0].name != name)
                    continue;
                // The first kit has already moved past the head line, which the program reader
                // needs as well, so the same text is read again from its start by a new kit.
                MotionStreamKit program(text);
                if (kind == 0) {
                    Animater a;
                    EXPECT_TRUE(program.readAnimater(a, config)) << program.error().message;
                    EXPECT_EQ(a.name(), name);
                    // Both sides are booleans, so this checks two things: null has no entries, and
                    // any other program has at least one.
                    EXPECT_EQ(a.entries.empty(), null);
                } else {
                    Shader s;
                    EXPECT_TRUE(program.readShader(s, config)) << program.error().message;
                    EXPECT_EQ(s.name(), name);
                    EXPECT_EQ(s.units.empty(), null);
                }
            }
        }
    }
    MotionRegistry::destroyInstance();
}

namespace {

// Floats as the writer keeps them: six significant digits.
float sixDigits(float v)
{
    char buf[32];
    // %g keeps six significant digits by default: 123456789 becomes 1.23457e+08 and reads back as
    // 123457000. Even a long result such as -3.40282e+38 is well within the buffer.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return std::strtof(buf, nullptr);
}

MotionDescription rounded(MotionDescription d)
{
    // d is a copy, so the table entry it came from stays as it was. A float field added to the
    // description has to be rounded here too, or round trips with more than six digits would
    // compare unequal.
    for (VectorGroup& g : d.groups) {
        g.lengthFactor = sixDigits(g.lengthFactor);
        g.holdFactor = sixDigits(g.holdFactor);
        for (VectorItem& i : g.items) {
            i.a = sixDigits(i.a);
            i.b = sixDigits(i.b);
            for (float& v : i.values)
                v = sixDigits(v);
        }
    }
    return d;
}

// Entry 2 is also used by its index, for the exact text and as the base of the refused cases, so
// add new entries after it. In the last entry the group line comes to 255 characters: 15 for "g
// order 1 0 40 " and 40 times the 6 of "i 0 0 ".
const struct {
    const char* name;
    MotionDescription d;
} kWritable[] = {
    { "a one-item effect", oneItem(0, "lab", "walk") },
    { "a shader effect of no groups", description(1, "l", "n", {}) },
    { "order and blend groups",
        description(1, "lab", "fx",
            { group("g1", 0, 1, 0.5f, { { "a", 1, 2, {} }, { "b", 3, 4, {} } }),
                group("g2", 1, 0.5f, 0, { { "x", 0, 0, { 0.25f } }, { "y", 1, 1, { -0.75f } } }),
                group("empty", 0, 0, 0, {}) }) },
    { "floats past six digits",
        description(0, "l", "n",
            { group("g", 1, 3.14159265f, 1e-7f, { { "a", 123456789.0f, -0.000123456789f, { 2.0f / 3.0f } } }) }) },
    { "the largest and smallest floats",
        description(0, "l", "n", { group("g", 0, 3.4028235e38f, 1.5e-38f, { { "a", -3.4028235e38f, 0, {} } }) }) },
    { "names in Korean and with punctuation",
        description(0, "라벨", "효과#1", { group("그룹", 0, 1, 0, { { "항목,2", 0, 0, {} } }) }) },
    { "a group line of the longest length",
        description(0, "l", "n", { group("g", 0, 1, 0, std::vector<VectorItem>(40, { "i", 0, 0, {} })) }) },
};

bool hasEmptyWord(const MotionDescription& d)
{
    // Words are divided by spaces, so an empty one would leave no trace in its line, and the word
    // after it would be read in its place.
    bool empty = d.name.empty() || d.label.empty();
    for (const VectorGroup& g : d.groups) {
        empty = empty || g.name.empty();
        for (const VectorItem& i : g.items)
            empty = empty || i.name.empty();
    }
    return empty;
}

} // namespace

TEST_F(MotionText, WrittenDescriptionsReadBackTheSame)
{
    for (const auto& c : kWritable) {
        SCOPED_TRACE(c.name);
        std::string text;
        ASSERT_TRUE(MotionStreamKit::writeDescription(c.d, &text));
        const MotionDescription read = readDescriptionOf(text);
        const MotionDescription expected = rounded(c.d);
        // A one-item description comes back in the composite form, alike.
        EXPECT_EQ(read, expected) << text;
        std::string again;
        ASSERT_TRUE(MotionStreamKit::writeDescription(read, &again));
        // Six significant digits survive the trip through a float, so writing what was read has to
        // give the same text, even for values that were rounded the first time.
        EXPECT_EQ(again, text);
    }
}

TEST_F(MotionText, TheWriterWritesTheCompositeFormExactly)
{
    std::string text;
    ASSERT_TRUE(MotionStreamKit::writeDescription(kWritable[2].d, &text));
    // Each word of a group line is followed by a space, the last one included. A blend item's
    // value stands before its name, and a group without items still writes its count of 0.
    EXPECT_EQ(text, "vector lab shader fx\n"
                    "3\n"
                    "g1 order 1 0.5 2 a 1 2 b 3 4 \n"
                    "g2 blend 0.5 0 2 0.25 x 0 0 -0.75 y 1 1 \n"
                    "empty order 0 0 0 \n");
}

TEST_F(MotionText, ReadTextsWriteAndReadBackTheSame)
{
    for (const DescriptionCase& c : kDescriptions) {
        SCOPED_TRACE(c.name);
        const MotionDescription first = readDescriptionOf(c.text);
        std::string text;
        // Texts that read as an empty description, such as the empty text itself, have no name or
        // label and so end up here.
        if (!MotionStreamKit::writeDescription(first, &text)) {
            // Only descriptions with an empty word cannot be written back.
            EXPECT_TRUE(hasEmptyWord(first)) << describe(first);
            continue;
        }
        EXPECT_EQ(readDescriptionOf(text), rounded(first)) << text;
    }
}

TEST_F(MotionText, TheWriterRefusesWhatWouldNotReadBack)
{
    // Each call returns a fresh copy of a description the writer accepts, and each case spoils one
    // thing in it, so a refusal can be put down to that change. Entry 2 offers both an order
    // group, g1, and a blend group, g2.
    auto base = [] { return kWritable[2].d; };
    const struct {
        const char* name;
        MotionDescription d;
    } cases[] = {
        { "an empty name", [&] { auto d = base(); d.name.clear(); return d; }() },
        { "a label of two words", [&] { auto d = base(); d.label = "two words"; return d; }() },
        { "a tab in a group name", [&] { auto d = base(); d.groups[0].name = "a\tb"; return d; }() },
        { "a group name that starts a comment", [&] { auto d = base(); d.groups[0].name = "#g"; return d; }() },
        { "an item name with a line end", [&] { auto d = base(); d.groups[0].items[0].name = "a\nb"; return d; }() },
        { "an empty item name", [&] { auto d = base(); d.groups[1].items[1].name.clear(); return d; }() },
        { "kind 2", [&] { auto d = base(); d.kind = 2; return d; }() },
        { "mode 2", [&] { auto d = base(); d.groups[0].combineMode = 2; return d; }() },
        { "a blend item without its value", [&] { auto d = base(); d.groups[1].items[0].values.clear(); return d; }() },
        { "an order item with a value", [&] { auto d = base(); d.groups[0].items[0].values = { 1 }; return d; }() },
        { "a NaN", [&] { auto d = base(); d.groups[0].lengthFactor = std::nanf(""); return d; }() },
        { "an infinity", [&] { auto d = base(); d.groups[1].items[0].values[0] = INFINITY; return d; }() },
        { "too many groups", [&] { auto d = base(); d.groups.resize(kMaxMotionGroups + 1, d.groups[0]); return d; }() },
        { "too many items",
            [&] { auto d = base(); d.groups[0].items.resize(kMaxMotionGroupItems + 1, d.groups[0].items[0]); return d; }() },
        { "a line too long", [&] { auto d = base(); d.groups[0].items.resize(40, { std::string(6, 'i'), 0, 0, {} }); return d; }() },
        { "a name too long", [&] { auto d = base(); d.name = std::string(250, 'n'); return d; }() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A refused write must leave the caller's string alone, so the marker text has to survive
        // instead of being cleared or half overwritten.
        std::string text = "untouched";
        EXPECT_FALSE(MotionStreamKit::writeDescription(c.d, &text));
        EXPECT_EQ(text, "untouched");
    }
}
