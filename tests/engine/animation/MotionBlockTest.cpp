/*
 * Checks QV_MotionBlock, which joins a unit kind, a context of playback settings and an effect
 * found by name in MotionRegistry. The first tests set effects by name and look at the settings
 * they bring, then write blocks to XML and read them back, with good elements and bad ones. The
 * last test puts real blocks inside a clip-art item and follows the picture frame by frame.
 * Effects come from a test module that the fixtures load before a test and drop after it, so a
 * block can only find its effects in between.
 */
#include "engine/animation/QV_MotionBlock.h"

#include "engine/animation/AnimVectorInst.h"
#include "platform/base/Cp949.h"
#include "tests/engine/animation/ContextSettings.h"
#include "tests/engine/animation/EffectsFixture.h"
#include "tests/engine/scene/ClipArtFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr std::uint32_t kRed = 0xFF0000;

// Gives the block's whole state as text, so that two blocks, or one block before and after a call,
// can be compared with a single check.
std::u16string xmlOf(const QV_MotionBlock& block)
{
    XmlDocument document;
    return block.writeXml(u"animater", document).xml();
}

// The document belongs to the caller, so it outlives the returned node. A parse error is reported
// with the text but doesn't stop the test, as ASSERT can't be used in a function that returns a
// value.
XmlNode parsed(XmlDocument& document, const std::u16string& text)
{
    EXPECT_TRUE(document.loadXML(text)) << utf16ToUtf8(text);
    return document.documentElement();
}

class ComponentMotionBlock : public WithEffects { };

TEST_F(ComponentMotionBlock, ANewBlockHoldsTheNullEffectHiddenBeforeAndHeldAfter)
{
    QV_MotionBlock block(AnimVectorInst::kAnimater);
    EXPECT_EQ(block.getNameCopy(), "null");
    EXPECT_EQ(block.unitKind, EffectBlock::kChar);
    ASSERT_TRUE(block.effect().description);
    EXPECT_EQ(block.effect().description->name, "null") << "loaded from the motion module";
    const AnimVectorContext& c = block.context;
    EXPECT_EQ(std::tuple(c.preAction, c.postAction, c.duration, c.repeatCount, c.repeatInterval),
        std::tuple(2, 1, 3.0f, 1, 0.0f));
    EXPECT_EQ(std::tuple(c.originX, c.originY, c.startTime, c.siMapperType), std::tuple(0.5f, 0.5f, 0.0f, -1));
}

// An effect brings the context's defaults and its own preferred settings;
// the block's own settings are not put back.
TEST_F(ComponentMotionBlock, AnEffectTakesTheDefaultsAndItsPreferredSettings)
{
    // The new block starts with 2, 1 and 1 for these three settings, so the zeros after "two-step"
    // can only come from setting the effect.
    QV_MotionBlock block(AnimVectorInst::kAnimater);
    ASSERT_TRUE(block.setEffect("two-step"));
    EXPECT_EQ(block.getNameCopy(), "two-step");
    EXPECT_EQ(std::tuple(block.context.preAction, block.context.postAction, block.context.repeatCount),
        std::tuple(0, 0, 0));
    ASSERT_TRUE(block.setEffect("slide"));
    EXPECT_EQ(std::tuple(block.context.preAction, block.context.postAction, block.context.repeatCount,
                  block.context.duration, block.context.siMapperType, block.context.siMapperName),
        std::tuple(2, 1, 1, 1.0f, 0, std::string("ramp")));
    // An unknown name stays, with nothing to play.
    EXPECT_FALSE(block.setEffect("nowhere"));
    EXPECT_EQ(block.getNameCopy(), "nowhere");
    // The description exists even for an unknown name, with no groups in it, so it can be read
    // without a null check here.
    EXPECT_TRUE(block.effect().description->groups.empty());
}

// Written and read back into another block: the same unit kind, settings
// and effect, for every unit word (an unknown kind is written "unknown"
// and keeps the reader's).
TEST_F(ComponentMotionBlock, ABlockRoundTripsThroughItsElement)
{
    // Kind 7 has no word of its own. It is written "unknown", which the reader doesn't take, so
    // the 2 given to the reading block beforehand remains.
    const struct {
        int unitKind;
        const char16_t* word;
        int readBack;
    } cases[] = {
        { 0, u"char", 0 },
        { 1, u"word", 1 },
        { 2, u"line", 2 },
        { 3, u"block", 3 },
        { 7, u"unknown", 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.word));
        QV_MotionBlock block(AnimVectorInst::kAnimater);
        ASSERT_TRUE(block.setEffect("two-step"));
        block.unitKind = c.unitKind;
        // These differ from what a new block holds (start 0, origin 0.5, mapper type -1), so they
        // reach the other block only through the written context. They are set after setEffect(),
        // which would replace them.
        block.context.startTime = 1.25f;
        block.context.originX = 0.125f;
        block.context.setMapper(1, "ramp");
        XmlDocument document;
        const XmlNode element = block.writeXml(u"animater", document);
        EXPECT_EQ(element.nodeName(), u"animater");
        EXPECT_EQ(element.selectSingleNode(u"basis").getAttribute(u"unit"), std::u16string(c.word));
        std::u16string children;
        for (const XmlNode& child : element.childNodes())
            children += child.nodeName() + u" ";
        EXPECT_EQ(children, u"basis animContext animVector ");
        QV_MotionBlock back(AnimVectorInst::kAnimater);
        back.unitKind = 2;
        ASSERT_TRUE(back.readXml(element));
        EXPECT_EQ(back.unitKind, c.readBack);
        EXPECT_EQ(back.getNameCopy(), "two-step");
        expectSameSettings(back.context, block.context);
        ASSERT_TRUE(back.effect().description);
        EXPECT_EQ(*back.effect().description, *block.effect().description);
        // Kind 7 is left out because its two texts differ: the first block writes "unknown" and
        // the one read back writes "line".
        if (c.unitKind == c.readBack) {
            EXPECT_EQ(xmlOf(back), xmlOf(block));
        }
    }
}

// Unit words compare exactly; an element without one of its parts raises
// E_POINTER, and one of a shader effect is refused by an animater block,
// each with the block as it was.
TEST_F(ComponentMotionBlock, BadElementsLeaveTheBlockAsItWas)
{
    // Takes a real shader effect's element from a shader block, to be put into an animater's
    // element below.
    QV_MotionBlock shader(AnimVectorInst::kShader);
    ASSERT_TRUE(shader.setEffect("glow"));
    XmlDocument shaderDocument;
    const std::u16string shaderVector = shader.writeXml(u"animater", shaderDocument).selectSingleNode(u"animVector").xml();
    // A complete context written by hand; its originX of 0.25 is looked for at the end to show
    // that it was read.
    const std::u16string context = u"<animContext originX=\"0.25\" originY=\"0.5\" preAction=\"0\" postAction=\"0\" "
                                   u"startTime=\"0\" duration=\"2\" repeatCount=\"0\" repeatInterval=\"0\" "
                                   u"siMapperType=\"-1\" siMapperName=\"\"/>";
    QV_MotionBlock other(AnimVectorInst::kAnimater);
    ASSERT_TRUE(other.setEffect("slide"));
    XmlDocument otherDocument;
    const std::u16string slideVector = other.writeXml(u"animater", otherDocument).selectSingleNode(u"animVector").xml();

    QV_MotionBlock block(AnimVectorInst::kAnimater);
    ASSERT_TRUE(block.setEffect("two-step"));
    block.unitKind = 1;
    // The block's kind is 1, while four of the bad elements say "line", which is 2. A reader that
    // stored the unit before finding the later part missing or wrong would change this text.
    const std::u16string before = xmlOf(block);
    const struct {
        const char* name;
        std::u16string element;
        bool raises;
    } cases[] = {
        { "no basis", u"<animater>" + context + slideVector + u"</animater>", true },
        { "no context", u"<animater><basis unit=\"line\"/>" + slideVector + u"</animater>", true },
        { "no effect", u"<animater><basis unit=\"line\"/>" + context + u"</animater>", true },
        { "a context without a duration",
            u"<animater><basis unit=\"line\"/><animContext originX=\"1\"/>" + slideVector + u"</animater>", true },
        { "a shader effect", u"<animater><basis unit=\"line\"/>" + context + shaderVector + u"</animater>", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XmlDocument document;
        const XmlNode element = parsed(document, c.element);
        // Two ways to fail: a missing part raises an error, while an effect of the wrong kind only
        // answers false. ADD_FAILURE is reached when readXml() returns although it should have
        // raised.
        if (c.raises) {
            try {
                block.readXml(element);
                ADD_FAILURE() << "read";
            } catch (const ComError& e) {
                EXPECT_EQ(e.hresult(), E_POINTER);
            }
        } else {
            EXPECT_FALSE(block.readXml(element));
        }
        EXPECT_EQ(xmlOf(block), before);
    }
    // "Word" is no unit word: the kind stays; the rest reads.
    XmlDocument document;
    // This read succeeds, so the block changes from here on: "slide" replaces "two-step", and the
    // kind remains 1 from before.
    ASSERT_TRUE(block.readXml(parsed(document, u"<animater><basis unit=\"Word\"/>" + context + slideVector + u"</animater>")));
    EXPECT_EQ(block.unitKind, 1);
    EXPECT_EQ(block.getNameCopy(), "slide");
    EXPECT_EQ(block.context.originX, 0.25f);
    // The element's own name isn't checked: "x" is read like "animater". The basis must be
    // present, but its unit may be left out.
    ASSERT_TRUE(block.readXml(parsed(document, u"<x><basis/>" + context + slideVector + u"</x>")));
    EXPECT_EQ(block.unitKind, 1) << "without a unit word";
    // An effect that did not load is written empty and read back by a block
    // of either kind.
    QV_MotionBlock unknown(AnimVectorInst::kShader);
    EXPECT_FALSE(unknown.setEffect("nowhere"));
    XmlDocument emptyDocument;
    // The unknown name isn't carried over: "nowhere" is written as an empty effect and comes back
    // as "null".
    const XmlNode empty = unknown.writeXml(u"animater", emptyDocument);
    QV_MotionBlock reader(AnimVectorInst::kShader);
    EXPECT_TRUE(reader.readXml(empty));
    EXPECT_EQ(reader.effect().kind, AnimVectorInst::kShader);
    EXPECT_EQ(reader.getNameCopy(), "null");
}

// Clip-art items with the real blocks: the motion is read and written
// whole, an empty "animater" keeps the new block, and playback moves the
// picture.
class ClipArtMotion : public ClipArtTest {
protected:
    // Repeats the steps of WithEffects, because this fixture derives from the clip-art one
    // instead.
    void SetUp() override
    {
        ClipArtTest::SetUp();
        installRegistryLoader();
        ASSERT_TRUE(MotionRegistry::instance()->load(VUZO_MOTION_EFFECTS));
    }
    void TearDown() override
    {
        // Undoes SetUp() in reverse order. The items are local to the test body, so their blocks
        // are gone before the registry is.
        MotionRegistry::destroyInstance();
        ClipArtTest::TearDown();
    }
};

TEST_F(ClipArtMotion, TheItemKeepsItsMotionAndPlaysIt)
{
    // The item's iid names this picture, so it has to be added under "red" before the item is
    // drawn. It is one solid colour, so the extent of red pixels tells where the item is.
    addMemory("red", solidGif(4, 4, kRed));
    auto item = readAs<QV_RasterClipArt>(R"(<rasterClipart x="2" y="3" width="4" height="4" type="remote" iid="red">)"
                                         R"(<animater/></rasterClipart>)");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->getMotion(), "null");
    // The item hands out its block by a base type, and the cast shows that the real block was
    // made. The pointer is used again after the setMotion() calls, so it relies on them changing
    // the effect inside the same block.
    auto* block = dynamic_cast<QV_MotionBlock*>(item->motionBlock());
    ASSERT_TRUE(block);
    EXPECT_EQ(std::tuple(block->context.preAction, block->context.postAction), std::tuple(2, 1));
    EXPECT_TRUE(item->setMotion("slide"));
    EXPECT_TRUE(item->setMotion("nowhere")) << "true whatever the block answers";
    EXPECT_EQ(item->getMotion(), "nowhere");
    // Goes back to a known effect before the start time is set, since an effect brings its own
    // settings and would overwrite it.
    item->setMotion("slide");
    block->context.startTime = 1.0f;

    XmlDocument document;
    const std::string written = utf16ToUtf8(item->toXml(document).xml());
    // Playback uses the item read back from the text, so the frames below also show that the start
    // time of 1 s was written and read.
    auto again = readAs<QV_RasterClipArt>(written);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->getMotion(), "slide");
    XmlDocument second;
    EXPECT_EQ(utf16ToUtf8(again->toXml(second).xml()), written);

    // One unit: no stagger; 30 pixels right over a second from 1 s; hidden before.
    again->start();
    // Draw times are in milliseconds, the context's in seconds. The extent is left, top, right and
    // bottom, inclusive: 4 pixels from x 2 end at 5. At 1500 ms half of the one-second slide is
    // done, so 15 pixels are added and the picture spans 17 to 20. At 4000 ms the slide is long
    // over and the picture is held at 2 + 30 = 32. Four times -1 means that no red was drawn.
    const struct {
        long long ms;
        std::vector<int> extent;
    } frames[] = {
        { 500, { -1, -1, -1, -1 } },
        { 1000, { 2, 3, 5, 6 } },
        { 1500, { 17, 3, 20, 6 } },
        { 4000, { 32, 3, 35, 6 } },
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(f.ms);
        draw({ again.get() }, f.ms);
        EXPECT_EQ(extentOf(kRed), f.extent);
    }
    // Stopping also releases the block's binding to what it was animating, so a stopped item no
    // longer counts as bound.
    again->stop();
    EXPECT_FALSE(dynamic_cast<QV_MotionBlock*>(again->motionBlock())->bound());
}

} // namespace
