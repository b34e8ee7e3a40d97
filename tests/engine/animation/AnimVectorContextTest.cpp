/*
 * Checks the playback settings of a context and the timing worked out from them: group slots,
 * repeats, rests, pre and post actions and the stagger between units. The cases bind by hand,
 * setting the fields first and then calling setGroupTiming, so no effect has to be loaded. Later
 * cases cover the end-state matrices that place a group after the earlier ones, the copying of
 * settings between contexts, and the XML element, where a missing required attribute must leave
 * the context as it was.
 */
#include "engine/animation/AnimVectorContext.h"
#include "engine/animation/Animater.h"
#include "engine/animation/MotionDescription.h"
#include "engine/animation/PreferredData.h"
#include "platform/base/Cp949.h"
#include "tests/engine/animation/ContextSettings.h"
#include "tests/engine/animation/FuncFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Each pair is the length factor and the hold factor of one group; setGroupTiming multiplies both
// by the step length.
MotionDescription groupsOf(const std::vector<std::pair<float, float>>& factors)
{
    MotionDescription d;
    for (const auto& [length, hold] : factors) {
        VectorGroup& g = d.groups.emplace_back();
        g.lengthFactor = length;
        g.holdFactor = hold;
    }
    return d;
}

// A context bound to one group of its step length, with these repeats.
void bindOneGroup(AnimVectorContext& c, float step, int repeats, float rest)
{
    // The three fields come before setGroupTiming, which derives the sleep fraction and the run's
    // length from them; set afterwards they would leave the old timing in place.
    c.duration = step;
    c.repeatCount = repeats;
    c.repeatInterval = rest;
    c.setGroupTiming(groupsOf({ { 1.0f, 0.0f } }));
}

AnimContextSettings sampleSettings()
{
    AnimContextSettings s;
    s.originX = 0.25f;
    s.originY = -1.5f;
    s.preAction = 2;
    s.postAction = 1;
    s.startTime = 12.125f;
    s.duration = 0.5f;
    s.repeatCount = 3;
    s.repeatInterval = 2.0f;
    s.siMapperType = 1;
    s.siMapperName = "HIGH_PEAK";
    s.mode = 7;
    return s;
}

} // namespace

TEST(AnimVectorContext, StartsWithItsDefaults)
{
    AnimVectorContext c;
    expectSameSettings(c, AnimContextSettings());
    EXPECT_EQ(c.originX, 0.5f);
    EXPECT_EQ(c.originY, 0.5f);
    EXPECT_EQ(c.duration, 3.0f);
    EXPECT_EQ(c.repeatCount, 0);
    EXPECT_EQ(c.repeatInterval, 0.0f);
    EXPECT_EQ(c.siMapperType, -1);
    EXPECT_EQ(c.mode, 0);
    EXPECT_EQ(c.preAction, 0);
    EXPECT_EQ(c.postAction, 0);
    EXPECT_EQ(c.owner, nullptr);
    EXPECT_EQ(c.mapper, nullptr);
    // The defaults again keep the map's name.
    static_cast<AnimContextSettings&>(c) = sampleSettings();
    c.setDefaults();
    AnimContextSettings expected;
    expected.siMapperName = "HIGH_PEAK";
    expectSameSettings(c, expected);
}

TEST(AnimVectorContext, PreferredDataSetsTheSettingsItNames)
{
    PreferredData p;
    // Keys and values pair up by index, twelve of each. The last origin_x goes with 0.75 and must
    // lose to the first, and start goes with 5 and must not touch startTime.
    p.keys = { "origin_x", "origin_y", "duration", "repeat", "sleep", "si_type", "si_map", "preact", "postact", "mode",
        "start", "origin_x" };
    p.values = { "0.25", "1e1", "2.5s", "4", "-1", "1", "REVERSE", "2", "x", "9", "5", "0.75" };
    AnimVectorContext c;
    c.startTime = 1.0f;
    c.readConfiguration(p);
    EXPECT_EQ(c.originX, 0.25f) << "the first key of a name counts";
    EXPECT_EQ(c.originY, 10.0f);
    EXPECT_EQ(c.duration, 2.5f) << "as atof reads it";
    EXPECT_EQ(c.repeatCount, 4);
    EXPECT_EQ(c.repeatInterval, -1.0f);
    EXPECT_EQ(c.siMapperType, 1);
    EXPECT_EQ(c.siMapperName, "REVERSE");
    EXPECT_EQ(c.preAction, 2);
    EXPECT_EQ(c.postAction, 0) << "as atoi reads it";
    EXPECT_EQ(c.mode, 9);
    EXPECT_EQ(c.startTime, 1.0f) << "no key sets the start";

    // Absent keys leave their settings.
    AnimVectorContext d;
    static_cast<AnimContextSettings&>(d) = sampleSettings();
    d.readConfiguration(PreferredData());
    expectSameSettings(d, sampleSettings());
}

TEST(AnimVectorContext, AMapperOfNoTypeHasNoName)
{
    AnimVectorContext c;
    c.setMapper(0, "IDENTITY");
    EXPECT_EQ(c.siMapperType, 0);
    EXPECT_EQ(c.siMapperName, "IDENTITY");
    // Type -1 discards even the name given with it, so no map name is left behind once there is no
    // stagger type.
    c.setMapper(-1, "IDENTITY");
    EXPECT_EQ(c.siMapperType, -1);
    EXPECT_EQ(c.siMapperName, "");
}

TEST(AnimVectorContext, GroupsTakeTheirSlotsOfTheStep)
{
    AnimVectorContext c;
    c.duration = 2.0f;
    c.startTime = 1.5f;
    c.repeatCount = 2;
    c.repeatInterval = 4.0f;
    c.setGroupTiming(groupsOf({ { 1, 0 }, { 0.5f, 0.5f }, { 1, 1 } }));
    // The numbers are slot start, active length, slot length, active end and slot end. With a step
    // of 2 s the middle group plays 0.5 * 2 = 1 s and holds 1 s, so it starts at 2, stops moving
    // at 3 and gives way at 4; the last plays 2 s and holds 2 s, from 4 to 8.
    const GroupTiming expected[] = { { 0, 2, 2, 2, 2 }, { 2, 1, 2, 3, 4 }, { 4, 2, 4, 6, 8 } };
    ASSERT_EQ(c.groupTiming.size(), 3u);
    for (std::size_t g = 0; g < 3; ++g) {
        SCOPED_TRACE(g);
        EXPECT_FLOAT_EQ(c.groupTiming[g].slotStart, expected[g].slotStart);
        EXPECT_FLOAT_EQ(c.groupTiming[g].activeLength, expected[g].activeLength);
        EXPECT_FLOAT_EQ(c.groupTiming[g].slotLength, expected[g].slotLength);
        EXPECT_FLOAT_EQ(c.groupTiming[g].activeEnd, expected[g].activeEnd);
        EXPECT_FLOAT_EQ(c.groupTiming[g].slotEnd, expected[g].slotEnd);
    }
    EXPECT_FLOAT_EQ(c.boundDuration, 8.0f);
    EXPECT_FLOAT_EQ(c.duration, 2.0f) << "the step length stays";
    EXPECT_FLOAT_EQ(c.endTime, 9.5f);
    // The rest as a share of the run, 4 / 8.
    EXPECT_FLOAT_EQ(c.sleepFraction, 0.5f);
    // Two runs with one rest between them, in units of a run: 2 + 1 * 0.5. No rest is counted
    // after the last run.
    EXPECT_FLOAT_EQ(c.repeatLength, 2.5f);
    // Timed again (a re-layout, a save and load) the slots do not grow.
    c.setGroupTiming(groupsOf({ { 1, 0 }, { 0.5f, 0.5f }, { 1, 1 } }));
    EXPECT_FLOAT_EQ(c.boundDuration, 8.0f);
    EXPECT_FLOAT_EQ(c.groupTiming[2].slotEnd, 8.0f);

    // Here t is a share of the 8 s run, and the fraction is counted over the group's active
    // length, not its slot: 0.45 is 3.6 s, past the second group's active end at 3, so it reads 1.
    const struct {
        float t;
        int group;
        float fraction;
    } at[] = {
        { 0.0f, 0, 0.0f },
        { 0.1f, 0, 0.4f }, // 0.8 s of 2
        { 0.3f, 1, 0.4f }, // 0.4 s into the second group's second
        { 0.45f, 1, 1.0f }, // its hold
        { 0.625f, 2, 0.5f }, // 1 s into its 2
        { 0.75f, 2, 1.0f }, // the active end itself holds
        { 1.0f, 2, 1.0f },
        { 1.2f, 2, 1.0f }, // past every slot: the last group's end
    };
    for (const auto& a : at) {
        SCOPED_TRACE(a.t);
        float fraction = -1.0f;
        EXPECT_EQ(c.groupAt(a.t, &fraction), a.group);
        EXPECT_NEAR(fraction, a.fraction, 1e-5f);
    }

    // Without groups no group plays, and a run of no length rests for nothing.
    AnimVectorContext empty;
    // A rest of 1 s over a run of 0 s has no usable quotient, so the sleep fraction must come out
    // as 0 and not as infinity.
    empty.repeatInterval = 1.0f;
    empty.setGroupTiming(MotionDescription());
    float fraction = 0.0f;
    EXPECT_EQ(empty.groupAt(0.5f, &fraction), -1);
    EXPECT_EQ(fraction, 1.0f);
    EXPECT_EQ(empty.boundDuration, 0.0f);
    EXPECT_EQ(empty.sleepFraction, 0.0f);
}

// Worked by hand: a step of 4 s with 1 s rests gives a sleep fraction of
// 0.25; three repeats run to 3.5 on the normalised axis.
TEST(AnimVectorContext, MapUnitTimeFoldsRepeatsAndAppliesThePreAndPostActions)
{
    // One cycle is 1 + 0.25 = 1.25, so 1.6 folds to 0.35, while 1.1 lies in the rest and stays
    // above 1 unclamped. Three repeats end at 3 + 2 * 0.25 = 3.5 and are over at exactly that
    // time, yet a single run without rests still counts as active at exactly 1. Outside the run,
    // action 0 shows the unit without animating it, 1 holds the nearest end state as active and 2
    // hides it.
    const struct {
        const char* name;
        int repeats;
        float rest;
        int pre, post;
        float t;
        bool active, visible;
        float mapped;
    } cases[] = {
        { "inside the run", 3, 1, 0, 0, 0.5f, true, true, 0.5f },
        { "the first rest", 3, 1, 0, 0, 1.1f, true, true, 1.1f },
        { "into the second repetition", 3, 1, 0, 0, 1.6f, true, true, 0.35f },
        { "the last rest is past the run", 3, 1, 0, 0, 3.6f, false, true, 1.0f },
        { "exactly the run's length", 3, 1, 0, 0, 3.5f, false, true, 1.0f },
        { "endless repeats fold forever", 0, 1, 0, 0, 100.3f, true, true, std::fmod(100.3f, 1.25f) },
        { "once is over at the end", 1, 1, 0, 0, 1.01f, false, true, 1.0f },
        { "after the end, post action 2 hides", 1, 0, 0, 2, 2.0f, false, false, 1.0f },
        { "after the end, post action 1 shows the end", 1, 0, 0, 1, 2.0f, true, true, 1.0f },
        { "before the start, pre action 0 shows it unanimated", 3, 1, 0, 0, -0.5f, false, true, 0.0f },
        { "before the start, pre action 2 hides", 3, 1, 2, 0, -0.5f, false, false, 0.0f },
        { "before the start, pre action 1 shows the first state", 3, 1, 1, 0, -0.5f, true, true, 0.0f },
        { "the end itself", 1, 0, 2, 2, 1.0f, true, true, 1.0f },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnimVectorContext context;
        context.preAction = c.pre;
        context.postAction = c.post;
        bindOneGroup(context, 4.0f, c.repeats, c.rest);
        float t = c.t;
        // Starting from the opposite answer proves that mapUnitTime writes the flag on every path
        // tried here.
        bool visible = !c.visible;
        EXPECT_EQ(context.mapUnitTime(&t, 0, 1, &visible), c.active);
        EXPECT_EQ(visible, c.visible);
        EXPECT_NEAR(t, c.mapped, 1e-5f);
    }
}

TEST(AnimVectorContext, StaggeredUnitsStartApart)
{
    TimeMap rising;
    ASSERT_TRUE(rising.segments.emplace_back().setKindByName("line"));
    // The rising line gives unit u of 5 the offset u / 4, so unit 2 is shifted by 0.5 and unit 4
    // by a whole step. Type 0 subtracts the offset from the time (0.75 - 0.5 = 0.25) and type 1
    // adds it (0.25 + 0.5 = 0.75), but not to a time before 0: at -0.25 unit 4 would otherwise be
    // at 0.75 and visible.
    const struct {
        const char* name;
        int type;
        int unit;
        float t;
        bool active, visible;
        float mapped;
    } cases[] = {
        { "the first unit is not delayed", 0, 0, 0.5f, true, true, 0.5f },
        { "the last unit is delayed by a step", 0, 4, 0.5f, false, false, 0.0f },
        { "a middle unit", 0, 2, 0.75f, true, true, 0.25f },
        { "advanced", 1, 2, 0.25f, true, true, 0.75f },
        { "advanced past the end", 1, 4, 0.5f, false, false, 1.0f },
        { "no advance before the start", 1, 4, -0.25f, false, false, 0.0f },
        { "another type does not stagger", 5, 4, 0.5f, true, true, 0.5f },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnimVectorContext context;
        // Hiding on both sides makes a shifted time outside the run show in the flag as well as in
        // the mapped time.
        context.preAction = 2;
        context.postAction = 2;
        context.siMapperType = c.type;
        context.mapper = std::make_unique<TimeMap>(rising);
        bindOneGroup(context, 1.0f, 1, 0.0f);
        float t = c.t;
        bool visible = false;
        EXPECT_EQ(context.mapUnitTime(&t, c.unit, 5, &visible), c.active);
        EXPECT_EQ(visible, c.visible);
        EXPECT_NEAR(t, c.mapped, 1e-5f);
    }
    // Without a map nothing is staggered.
    AnimVectorContext unmapped;
    unmapped.siMapperType = 0;
    bindOneGroup(unmapped, 1.0f, 1, 0.0f);
    float t = 0.5f;
    bool visible = false;
    EXPECT_TRUE(unmapped.mapUnitTime(&t, 4, 5, &visible));
    EXPECT_EQ(t, 0.5f);
}

namespace {

class ContextEndMatrices : public WithFuncModule { };

Animater animaterOf(const char* op, std::vector<float> params)
{
    Animater a;
    MatrixOpEntry& e = a.entries.emplace_back();
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(e.setOpByName(op, false)) << op;
    setParams(e, params);
    return a;
}

} // namespace

// The end states of the groups before each group, per size break: a
// translation by the size, then a scaling by 2 that acts before it.
TEST_F(ContextEndMatrices, BaseMatricesAreTheEarlierGroupsEndStatesForTheUnitsSize)
{
    Animater bySize = animaterOf("mats_translatex", { 0, 1, 1, 0, 0 });
    // Takes the environment's value 0: nothing while end states are made.
    Animater byEnv = animaterOf("mats_translatee", { 0, 1, 0, 0, 0, 1, 1, 1 });
    AnimEnvironment env {};
    // If this value were applied, each coordinate would be off by 1000, far from all the points
    // expected below.
    env[0] = 1000;
    byEnv.setEnvironment(&env);
    Animater doubling = animaterOf("mats_scale", { 0, 1, 2, 2, 1 });
    const std::vector<std::vector<Animater*>> groups = { { &bySize, &byEnv }, { &doubling }, {} };
    AnimVectorContext c;
    c.setEndMatrices({ 30, 10, 20 }, groups);
    EXPECT_EQ(c.sizeBreaks, (std::vector<int> { 10, 20, 30 }));
    ASSERT_EQ(c.endMatrices.size(), 3u);
    // Group g gets the end states of groups 0 to g - 1, so group 0 starts from the identity and 3,
    // one past the last group, is still a valid index. For group 2 at size 10 the point goes to 1
    // * 2 + 10 = 12; moving first would give 22. Sizes pick from the sorted breaks, so 15 uses 20
    // and 40 falls back to 30.
    const struct {
        int group, size;
        Point3 origin; // where (1, 0, 0) goes
    } cases[] = {
        { 0, 20, { 1, 0, 0 } },
        { 1, 20, { 21, 0, 0 } },
        { 1, 15, { 21, 0, 0 } }, // the first break at least as large
        { 1, 10, { 11, 0, 0 } },
        { 1, 5, { 11, 0, 0 } },
        { 1, 40, { 31, 0, 0 } }, // past every break: the last
        { 2, 10, { 12, 0, 0 } }, // scaled first, then moved
        { 3, 10, { 12, 0, 0 } }, // the empty group changes nothing
        { 4, 10, { 1, 0, 0 } }, // no such group
        { -1, 10, { 1, 0, 0 } },
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.group) + " at size " + std::to_string(k.size));
        expectPoint(transformed(c.baseMatrix(k.group, k.size), { 1, 0, 0 }), k.origin);
    }
    c.releaseBinding();
    expectPoint(transformed(c.baseMatrix(1, 20), { 1, 0, 0 }), { 1, 0, 0 });
    EXPECT_TRUE(c.sizeBreaks.empty());
}

// A copy of another context's settings keeps its own binding: copying the
// owner would have it unbind the other's effect.
TEST(AnimVectorContext, AssignCopiesTheSettingsOnly)
{
    AnimVectorContext source;
    static_cast<AnimContextSettings&>(source) = sampleSettings();
    source.sizeBreaks = { 4, 8 };
    source.endMatrices = { { identityMatrix }, { identityMatrix } };
    source.setGroupTiming(groupsOf({ { 1, 1 } }));
    source.mapper = std::make_unique<TimeMap>();
    source.owner = reinterpret_cast<AnimVectorInst*>(&source);
    AnimVectorContext copy;
    auto* ownMap = new TimeMap();
    // The raw pointer is kept to compare identity: an equal map copied from the source would not
    // do.
    copy.mapper.reset(ownMap);
    copy.sizeBreaks = { 12 };
    copy.owner = reinterpret_cast<AnimVectorInst*>(&copy);
    // Neither number can come from the source, whose single group gives 0.5 * 2 = 1 s and an end
    // at 12.125 + 1 = 13.125.
    copy.endTime = 99.0f;
    copy.boundDuration = 7.0f;
    copy.assign(source);
    expectSameSettings(copy, source);
    EXPECT_EQ(copy.owner, reinterpret_cast<AnimVectorInst*>(&copy));
    EXPECT_EQ(copy.sizeBreaks, std::vector<int> { 12 });
    EXPECT_TRUE(copy.endMatrices.empty());
    EXPECT_TRUE(copy.groupTiming.empty());
    EXPECT_EQ(copy.mapper.get(), ownMap);
    EXPECT_EQ(copy.endTime, 99.0f);
    EXPECT_EQ(copy.boundDuration, 7.0f);
    // The owner pointers are mere markers that lead to no effect. They are cleared before the
    // contexts are destroyed, so that no unbinding can go through them.
    copy.owner = nullptr;
    source.owner = nullptr;
}

namespace {

std::string elementText(const AnimVectorContext& c)
{
    XmlDocument doc;
    return utf16ToCp949(c.writeXml(doc).xml());
}

XmlNode parsedElement(XmlDocument& doc, const std::string& text)
{
    EXPECT_TRUE(doc.loadXML(cp949ToUtf16(text))) << text;
    return doc.documentElement();
}

// mode is not listed, since an element without it is still read and the context keeps its mode.
constexpr const char* kRequired[] = { "originX", "originY", "preAction", "postAction", "startTime", "duration",
    "repeatCount", "repeatInterval", "siMapperType", "siMapperName" };

} // namespace

TEST(AnimVectorContextXml, WritesEveryAttributeInOrder)
{
    AnimVectorContext c;
    static_cast<AnimContextSettings&>(c) = sampleSettings();
    // A Hangul name can show a wrong conversion between the narrow text and the document's UTF-16;
    // plain ASCII could pass through one unnoticed.
    c.siMapperName = "지도";
    EXPECT_EQ(elementText(c),
        "<animContext originX=\"0.250\" originY=\"-1.500\" preAction=\"2\" postAction=\"1\" startTime=\"12.125\" "
        "duration=\"0.500\" repeatCount=\"3\" repeatInterval=\"2.000\" siMapperType=\"1\" siMapperName=\"지도\" "
        "mode=\"7\"/>");
}

TEST(AnimVectorContextXml, RoundTripsToThreeDecimals)
{
    const struct {
        const char* name;
        AnimContextSettings settings;
    } cases[] = {
        { "defaults", AnimContextSettings() },
        { "a sample", sampleSettings() },
        { "rounded", [] {
             AnimContextSettings s;
             s.originX = 0.33333f;
             s.startTime = 1.0005f;
             // Floats of this size are 1/128 apart, about 0.008, hence the wider tolerance of 1e-2
             // below.
             s.duration = 123456.789f;
             s.repeatCount = -7;
             // Spaces, an ampersand and angle brackets have to survive the escaping of the
             // attribute.
             s.siMapperName = "a b & <c>";
             return s;
         }() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnimVectorContext written;
        static_cast<AnimContextSettings&>(written) = c.settings;
        XmlDocument doc;
        AnimVectorContext read;
        // A missing mode would leave 99 here, so the check below proves that mode was written and
        // read.
        read.mode = 99;
        read.readXml(parsedElement(doc, elementText(written)));
        auto rounded = [](float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; };
        EXPECT_NEAR(read.originX, rounded(c.settings.originX), 1e-6);
        EXPECT_NEAR(read.startTime, rounded(c.settings.startTime), 1e-3);
        EXPECT_NEAR(read.duration, rounded(c.settings.duration), 1e-2);
        EXPECT_EQ(read.repeatCount, c.settings.repeatCount);
        EXPECT_EQ(read.siMapperName, c.settings.siMapperName);
        EXPECT_EQ(read.mode, c.settings.mode);
        // Written again it is the same element.
        EXPECT_EQ(elementText(read), elementText(written));
    }
}

TEST(AnimVectorContextXml, AMissingAttributeRaisesEPointerWithTheContextUnchanged)
{
    AnimVectorContext source;
    const std::string full = elementText(source);
    for (const char* name : kRequired) {
        SCOPED_TRACE(name);
        XmlDocument doc;
        XmlNode element = parsedElement(doc, full);
        element.removeAttribute(cp949ToUtf16(name));
        AnimVectorContext c;
        // The sample differs from the defaults in the element, so a reader that stores attributes
        // as it goes would be caught: with siMapperName missing, originX would already be 0.5
        // instead of 0.25.
        static_cast<AnimContextSettings&>(c) = sampleSettings();
        try {
            c.readXml(element);
            ADD_FAILURE() << "no error";
        } catch (const ComError& e) {
            EXPECT_EQ(e.hresult(), E_POINTER);
        }
        expectSameSettings(c, sampleSettings());
    }
}

TEST(AnimVectorContextXml, NumbersReadAsAtofAndAtoiReadThem)
{
    // The leading number is taken and the rest ignored; text without one gives 0, and an integer
    // too large is held at the int limit. A value past the float range and nan both end as 0. The
    // empty repeatCount is present, so it reads as 0 and does not raise the error of a missing
    // attribute.
    XmlDocument doc;
    XmlNode element = parsedElement(doc,
        "<animContext originX=\"x\" originY=\" 2.5e0junk\" preAction=\"1.9\" postAction=\"99999999999\" startTime=\"1e99\" "
        "duration=\"-0.25\" repeatCount=\"\" repeatInterval=\"nan\" siMapperType=\"-1\" siMapperName=\"\"/>");
    AnimVectorContext c;
    c.mode = 5;
    c.readXml(element);
    EXPECT_EQ(c.originX, 0.0f);
    EXPECT_EQ(c.originY, 2.5f);
    EXPECT_EQ(c.preAction, 1);
    EXPECT_EQ(c.postAction, 2147483647);
    EXPECT_EQ(c.startTime, 0.0f) << "past the float range";
    EXPECT_EQ(c.duration, -0.25f);
    EXPECT_EQ(c.repeatCount, 0);
    EXPECT_EQ(c.repeatInterval, 0.0f);
    EXPECT_EQ(c.siMapperType, -1);
    EXPECT_EQ(c.mode, 5) << "a missing mode keeps the mode";
}
