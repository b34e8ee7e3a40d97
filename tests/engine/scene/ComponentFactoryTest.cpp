/*
 * Registers creators that build a recording item, hands XML elements to ComponentFactory and
 * inspects what comes back. The fixture installs a creator for four kinds before a test and sets
 * them to null afterwards, because setCreator is static and its effect outlasts a single test.
 * Elements come from the fixture's own document, either parsed from text or created in place, and
 * the fixture's slide serves as parent of the built items.
 */
#include "engine/scene/ComponentFactory.h"

#include "platform/xml/ComError.h"
#include "tests/engine/scene/SceneItem.h"
#include "tests/support/Utf16Trace.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Records which creator made it.
class Made : public SceneItem {
public:
    Made(QV_Component* parent, ComponentKind kind)
        : SceneItem(parent)
        , madeAs(kind)
    {
    }
    ComponentKind madeAs;
};

// The kind is a template argument, so the four creators are distinct plain functions that share
// one signature taking just the parent.
template<ComponentKind K>
std::unique_ptr<QV_Component> make(QV_Component* parent)
{
    return std::make_unique<Made>(parent, K);
}

class ComponentFactoryTest : public testing::Test {
protected:
    void SetUp() override { install(true); }
    void TearDown() override { install(false); }

    static void install(bool on)
    {
        ComponentFactory::setCreator(ComponentKind::textBox, on ? make<ComponentKind::textBox> : nullptr);
        ComponentFactory::setCreator(ComponentKind::rasterClipArt, on ? make<ComponentKind::rasterClipArt> : nullptr);
        ComponentFactory::setCreator(ComponentKind::vectorClipArt, on ? make<ComponentKind::vectorClipArt> : nullptr);
        ComponentFactory::setCreator(ComponentKind::textBalloon, on ? make<ComponentKind::textBalloon> : nullptr);
    }

    // Parses into the one document the fixture holds. The check is an EXPECT because a fatal gtest
    // assertion cannot be used in a function that returns a value; after a parse failure the test
    // runs on with whatever the document gives.
    XmlNode load(const char16_t* text)
    {
        EXPECT_TRUE(doc.loadXML(text));
        return doc.documentElement();
    }

    XmlDocument doc;
    SceneItem slide { nullptr };
};

TEST_F(ComponentFactoryTest, BuildsEachKnownNameAndReadsItsGeometry)
{
    // Five names for four kinds: "clipart" and "rasterClipart" both lead to rasterClipArt.
    const struct {
        const char16_t* name;
        ComponentKind kind;
    } cases[] = {
        { u"textbox", ComponentKind::textBox },
        { u"clipart", ComponentKind::rasterClipArt },
        { u"rasterClipart", ComponentKind::rasterClipArt },
        { u"vectorClipart", ComponentKind::vectorClipArt },
        { u"textBalloon", ComponentKind::textBalloon },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16Trace(c.name));
        // The element is never appended to the document, so the factory has to work on a detached
        // node too.
        XmlNode e = doc.createElement(c.name);
        e.setAttribute(u"x", 4);
        e.setAttribute(u"y", 5);
        e.setAttribute(u"width", 30);
        e.setAttribute(u"height", 20);
        std::unique_ptr<QV_Component> made = ComponentFactory::instance()->create(e, &slide);
        ASSERT_NE(made, nullptr);
        // The cast holds because the fixture's creators return nothing but Made.
        EXPECT_EQ(static_cast<Made*>(made.get())->madeAs, c.kind);
        EXPECT_EQ(made->root(), &slide);
        EXPECT_EQ(made->getWidth(), 30);
        // Element 12 of the matrix carries the horizontal offset, here the x of 4.
        EXPECT_EQ(made->transform().m[12], 4);
    }
}

TEST_F(ComponentFactoryTest, RefusesWhatNamesNoComponent)
{
    // Five children: image, TextBox in the wrong case, the single space, the comment and the
    // processing instruction. The last two carry the text "textbox" without being elements.
    XmlNode scene = load(u"<components a='1'><image x='0' y='0' width='1' height='1'/>"
                         u"<TextBox x='0' y='0' width='1' height='1'/> <!--textbox--><?textbox x='0'?></components>");
    ComponentFactory* factory = ComponentFactory::instance();
    // An empty node yields null and raises nothing.
    EXPECT_EQ(factory->create(XmlNode(), &slide), nullptr);
    int nodes = 0;
    for (const XmlNode& n : scene.childNodes()) {
        SCOPED_TRACE(nodes++);
        EXPECT_EQ(factory->create(n, &slide), nullptr);
    }
    EXPECT_EQ(nodes, 5);
    // An attribute's name is no element name either.
    XmlNode attribute = load(u"<c textbox='1'/>").selectSingleNode(u"@textbox");
    // Without this stop, an empty node would also give null below and the check would pass for the
    // wrong reason.
    ASSERT_TRUE(attribute);
    EXPECT_EQ(factory->create(attribute, &slide), nullptr);
}

TEST_F(ComponentFactoryTest, AKindWithoutCreatorBuildsNothing)
{
    // Needs no undoing here, since SetUp installs all four creators again for the next test.
    ComponentFactory::setCreator(ComponentKind::vectorClipArt, nullptr);
    EXPECT_EQ(ComponentFactory::instance()->create(load(u"<vectorClipart x='0' y='0' width='1' height='1'/>"), &slide),
        nullptr);
    EXPECT_NE(ComponentFactory::instance()->create(load(u"<clipart x='0' y='0' width='1' height='1'/>"), &slide),
        nullptr);
}

TEST_F(ComponentFactoryTest, AMalformedElementRaisesAndLeavesNothingBehind)
{
    try {
        // 70000 does not fit in 16 bits, so reading the width raises an error instead of returning
        // null.
        ComponentFactory::instance()->create(load(u"<textbox x='0' y='0' width='70000' height='1'/>"), &slide);
        ADD_FAILURE() << "no error raised";
    } catch (const ComError& e) {
        EXPECT_EQ(e.hresult(), DISP_E_OVERFLOW);
    }
}

TEST_F(ComponentFactoryTest, BuildsTheItemsOfAScene)
{
    XmlNode components = load(u"<components>\n  <textbox x='1' y='2' width='3' height='4'/>\n"
                              u"  <image/>\n  <rasterClipart x='5' y='6' width='7' height='8' fixToImage='true'/>\n"
                              u"</components>");
    // The line breaks between the elements are child nodes as well; like the image they give null
    // and are skipped, which leaves two items in document order.
    ItemList items;
    for (const XmlNode& n : components.childNodes())
        if (std::unique_ptr<QV_Component> c = ComponentFactory::instance()->create(n, &slide))
            items.push_back(std::move(c));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(static_cast<Made*>(items[0].get())->madeAs, ComponentKind::textBox);
    EXPECT_EQ(items[1]->getHeight(), 8);
    EXPECT_TRUE(items[1]->fixToImage());
}

TEST_F(ComponentFactoryTest, TeardownKeepsTheCreators)
{
    ComponentFactory* first = ComponentFactory::instance();
    EXPECT_EQ(ComponentFactory::instance(), first);
    ComponentFactory::destroyInstance();
    EXPECT_FALSE(ComponentFactory::exists());
    // A second teardown, with no instance left, has to be harmless.
    ComponentFactory::destroyInstance();
    // No creator is set again after the teardown, so this succeeds only if the creators are kept
    // outside the instance.
    EXPECT_NE(ComponentFactory::instance()->create(load(u"<textbox x='0' y='0' width='1' height='1'/>"), &slide),
        nullptr);
}

} // namespace
