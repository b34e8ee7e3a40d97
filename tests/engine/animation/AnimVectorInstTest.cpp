/*
 * Checks how an effect is loaded by section and name, built on its first binding, shared by its
 * contexts and dropped with the last of them. load or readXml fills the description while nothing
 * is bound; bind then builds the items, counts the use and gives the context its timing, size
 * breaks and stagger map, and bindWithSources registers textures too. unbind takes these back from
 * the context, and the build goes when useCount returns to 0.
 */
#include "engine/animation/AnimVectorInst.h"

#include "engine/animation/Animater.h"
#include "engine/animation/MotionStreamKit.h"
#include "engine/animation/Shader.h"
#include "engine/graphics/render/RenderInterface.h"
#include "engine/graphics/surface/TextureManager.h"
#include "platform/base/Cp949.h"
#include "tests/engine/animation/EffectsFixture.h"
#include "tests/engine/animation/FuncFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class EffectInstance : public WithEffects { };

// Two contexts share one build; it goes with the last of them, and a
// binding after that builds again.
TEST_F(EffectInstance, BindingsShareOneBuildUntilTheLastUnbinds)
{
    AnimVectorInst effect;
    ASSERT_TRUE(effect.load("animater", "two-step"));
    EXPECT_STREQ(effect.getName(), "two-step");
    EXPECT_EQ(effect.builtItemCount(0), 0) << "nothing is built before the first binding";
    AnimVectorContext first;
    AnimVectorContext second;
    effect.bind(first, { 10 });
    Animater* built = effect.builtAnimater(0, 0);
    ASSERT_NE(built, nullptr);
    effect.bind(second, { 10 });
    EXPECT_EQ(effect.useCount, 2);
    EXPECT_EQ(effect.builtAnimater(0, 0), built) << "built once";
    EXPECT_EQ(first.owner, &effect);
    effect.unbind(first);
    EXPECT_EQ(effect.useCount, 1);
    EXPECT_EQ(first.owner, nullptr);
    EXPECT_TRUE(first.groupTiming.empty());
    EXPECT_EQ(effect.builtItemCount(1), 1) << "kept for the second";
    // first lost its owner above, so this changes nothing; counted down again, the use of second
    // would go and its build with it.
    effect.unbind(first);
    EXPECT_EQ(effect.useCount, 1) << "a context bound to nothing unbinds nothing";
    effect.unbind(second);
    EXPECT_EQ(effect.useCount, 0);
    EXPECT_EQ(effect.builtItemCount(0), 0);
    effect.bind(first, { 10 });
    EXPECT_EQ(effect.useCount, 1);
    EXPECT_NE(effect.builtAnimater(1, 0), nullptr);
    // Bound again without unbinding: one use, and the same whole length.
    const float total = first.boundDuration;
    // Binding a bound context gives up its old use first. Counted twice, the single unbind below
    // would leave useCount at 1 and the build in place.
    effect.bind(first, { 10 });
    EXPECT_EQ(effect.useCount, 1);
    EXPECT_FLOAT_EQ(first.boundDuration, total);
    effect.unbind(first);
}

// The groups (1, 0) and (0.5, 0.5) of a step of 3 s: 3 s and 3 s.
TEST_F(EffectInstance, BindingTimesTheGroupsAndSortsTheSizeBreaks)
{
    AnimVectorInst effect;
    ASSERT_TRUE(effect.load("animater", "two-step"));
    AnimVectorContext c;
    effect.bind(c, { 30, 10, 20 });
    EXPECT_EQ(c.sizeBreaks, (std::vector<int> { 10, 20, 30 }));
    ASSERT_EQ(c.groupTiming.size(), 2u);
    EXPECT_FLOAT_EQ(c.groupTiming[1].slotStart, 3.0f);
    // The second group starts at 3, moves for 0.5 * 3 = 1.5 s and then holds for as long.
    EXPECT_FLOAT_EQ(c.groupTiming[1].activeEnd, 4.5f);
    EXPECT_FLOAT_EQ(c.boundDuration, 6.0f);
    EXPECT_FLOAT_EQ(c.duration, 3.0f);
    // The second group starts where the first ended: 30 pixels on, for
    // every size.
    for (int size : { 5, 10, 20, 30, 99 }) {
        SCOPED_TRACE(size);
        expectPoint(transformed(c.baseMatrix(1, size), { 0, 0, 0 }), { 30, 0, 0 });
    }
    // The first group has one item. An index outside the groups counts as none, and after
    // unbinding even group 0 has none.
    EXPECT_EQ(c.itemCount(0), 1);
    EXPECT_EQ(c.itemCount(2), 0);
    EXPECT_EQ(c.itemCount(-1), 0);
    effect.unbind(c);
    EXPECT_TRUE(c.sizeBreaks.empty());
    EXPECT_EQ(c.itemCount(0), 0);
}

// Only the section "shader" asks for shader texts; every other word, "Shader"
// too, asks for animater texts.
TEST_F(EffectInstance, OnlyTheShaderSectionLoadsShaderEffects)
{
    // glow is found only as a shader text and slide only as an animater text. The section word
    // sets the kind even when the name is not found.
    const struct {
        const char* section;
        const char* name;
        bool loads;
        int kind;
    } cases[] = {
        { "shader", "glow", true, AnimVectorInst::kShader },
        { "Shader", "glow", false, AnimVectorInst::kAnimater },
        { "Shader", "slide", true, AnimVectorInst::kAnimater },
        { "animater", "slide", true, AnimVectorInst::kAnimater },
        { "shader", "slide", false, AnimVectorInst::kShader },
        { "animater", "nowhere", false, AnimVectorInst::kAnimater },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " " + c.name);
        AnimVectorInst effect;
        EXPECT_EQ(effect.load(c.section, c.name), c.loads);
        EXPECT_EQ(effect.kind, c.kind);
        // A failed load still leaves a description, one without groups, so the pointer can be
        // followed either way.
        ASSERT_TRUE(effect.description);
        EXPECT_EQ(effect.description->groups.empty(), !c.loads);
    }
    AnimVectorInst slide;
    ASSERT_TRUE(slide.load("animater", "SLIDE")) << "names compare without regard to case";
    std::string duration;
    EXPECT_TRUE(slide.preferred.getValue("duration", &duration));
    EXPECT_EQ(duration, "1");
}

// A bound effect is not replaced under its contexts.
TEST_F(EffectInstance, ABoundEffectRefusesANewDescription)
{
    AnimVectorInst effect;
    ASSERT_TRUE(effect.load("animater", "slide"));
    AnimVectorContext c;
    effect.bind(c, { 1 });
    EXPECT_FALSE(effect.load("animater", "two-step"));
    XmlDocument document;
    // The element is the effect's own and so names nothing new, yet it is refused as well: the
    // binding decides, not the content.
    EXPECT_FALSE(effect.readXml(effect.writeXml(document)));
    EXPECT_STREQ(effect.getName(), "slide");
    effect.unbind(c);
}

TEST_F(EffectInstance, TheStaggerMapComesWithTheBinding)
{
    AnimVectorInst effect;
    ASSERT_TRUE(effect.load("animater", "slide"));
    AnimVectorContext c;
    c.setMapper(0, "ramp");
    // The stored name has become a map by the time bind returns, and the map goes again with
    // unbind. A name that is not known leaves mapper null.
    effect.bind(c, { 1 });
    ASSERT_NE(c.mapper, nullptr);
    EXPECT_EQ(c.mapper->name(), "ramp");
    effect.unbind(c);
    EXPECT_EQ(c.mapper, nullptr);
    c.setMapper(0, "unknown");
    effect.bind(c, { 1 });
    EXPECT_EQ(c.mapper, nullptr) << "no stagger without the map";
    effect.unbind(c);
}

// The shader's images are registered once per binding and released with
// it; "null" and images the module lacks are neither.
TEST_F(EffectInstance, ShaderTexturesAreRegisteredAndReleasedInStep)
{
    // unbind takes no render interface, yet it releases textures from this one, so it must outlive
    // the bindings; declared first, it is destroyed last.
    RenderInterfaceEx ri;
    AnimVectorInst effect;
    ASSERT_TRUE(effect.load("shader", "glow"));
    AnimVectorContext first;
    AnimVectorContext second;
    effect.bindWithSources(first, &ri);
    ASSERT_NE(ri.findTexture("spark", 0), nullptr);
    EXPECT_EQ(first.textures.names, (std::vector<std::pair<std::string, int>> { { "spark", 0 } }));
    EXPECT_EQ(ri.findTexture("absent", 0), nullptr);
    EXPECT_EQ(ri.findTexture("null", 0), nullptr);
    effect.bindWithSources(second, &ri);
    // Another holder of the same texture keeps its own reference.
    ASSERT_NE(ri.acquireTexture("spark", nullptr, 0, 0), nullptr);
    effect.unbind(first);
    effect.unbind(second);
    EXPECT_NE(ri.findTexture("spark", 0), nullptr) << "the other holder's reference";
    ri.releaseTexture("spark", 0);
    EXPECT_EQ(ri.findTexture("spark", 0), nullptr);
    // Rebinding without unbinding registers again only after releasing.
    effect.bindWithSources(first, &ri);
    // The second binding has to give back what the first registered, or the one unbind would leave
    // a reference and the texture would stay.
    effect.bindWithSources(first, &ri);
    effect.unbind(first);
    EXPECT_EQ(ri.findTexture("spark", 0), nullptr);
}

TEST_F(EffectInstance, AnAnimVectorElementRoundTripsAndOnlyThatName)
{
    AnimVectorInst effect;
    ASSERT_TRUE(effect.load("animater", "two-step"));
    XmlDocument document;
    const XmlNode element = effect.writeXml(document);
    EXPECT_EQ(element.nodeName(), u"animVector");
    EXPECT_EQ(element.getAttribute(u"iid"), u"two-step");
    AnimVectorInst back;
    // Set to the wrong kind first, so that the reader has to change it.
    back.kind = AnimVectorInst::kShader;
    ASSERT_TRUE(back.readXml(element));
    ASSERT_TRUE(back.description);
    EXPECT_EQ(*back.description, *effect.description);
    EXPECT_EQ(back.kind, AnimVectorInst::kAnimater) << "the kind comes from the text";
    EXPECT_TRUE(back.preferred.keys.empty()) << "the preferred settings are not in the element";

    AnimVectorInst shader;
    ASSERT_TRUE(shader.load("shader", "glow"));
    ASSERT_TRUE(back.readXml(shader.writeXml(document)));
    EXPECT_EQ(back.kind, AnimVectorInst::kShader);

    // The element name counts with its case, so animvector is refused and back keeps glow.
    XmlNode other = document.createElement(u"animvector");
    other.setText(u"vector a animater b\n0\n");
    EXPECT_FALSE(back.readXml(other));
    EXPECT_STREQ(back.getName(), "glow");
    // A text that the reader refuses (a line past its length) changes nothing.
    XmlNode longLine = document.createElement(u"animVector");
    longLine.setText(cp949ToUtf16("vector " + std::string(300, 'x') + " animater b\n"));
    EXPECT_FALSE(back.readXml(longLine));
    EXPECT_STREQ(back.getName(), "glow");
    // Without a description: an empty element that reads as an empty one.
    AnimVectorInst none;
    const XmlNode empty = none.writeXml(document);
    EXPECT_EQ(empty.getAttribute(u"iid"), u"");
    EXPECT_EQ(empty.text(), u"");
    // Reading an empty element succeeds and replaces glow by a description without groups, not by
    // a null one.
    ASSERT_TRUE(back.readXml(empty));
    EXPECT_TRUE(back.description->groups.empty());
}

} // namespace
