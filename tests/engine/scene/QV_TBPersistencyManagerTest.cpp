/*
 * Checks how a text box is written to XML and read back: paragraphs, runs of one style, alpha and
 * effect blocks. Most tests build a box, write it with toXml, read the element into a second box
 * and compare the two through describe, which turns text and styles into strings. Others read
 * handwritten elements to pin down what is forgiven, what raises an error and what stays unchanged
 * after one. CopyingKit and CopyingBlock stand in for the effects, and a motion kit and a creator
 * registered with the factory are global, so a test that sets one also takes it back.
 */
#include "engine/scene/QV_TBPersistencyManager.h"

#include "engine/graphics/text/GlyphHandle.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/ComponentMotion.h"
#include "engine/scene/MotionKit.h"
#include "engine/scene/TextBoxBlock.h"
#include "platform/base/Cp949.h"
#include "tests/engine/scene/ContentDocFixture.h"
#include "tests/engine/scene/TextBoxFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The XML of the element's children, in order.
std::u16string childrenXml(const XmlNode& element)
{
    // Leaves out the element's own tag, so an expectation need not spell out its position and
    // size.
    std::u16string xml;
    for (const XmlNode& child : element.childNodes())
        xml += child.xml();
    return xml;
}

XmlNode parsed(XmlDocument& document, const std::u16string& text)
{
    // A nonfatal check, because the fatal ones of gtest cannot be used in a function that returns
    // a value.
    EXPECT_TRUE(document.loadXML(text));
    return document.documentElement();
}

// A glyph's style as one text: face, size, style bits, scale and colour.
std::string styleOf(const QV_Glyph& g)
{
    // The colour is printed as an unsigned number, so opaque white reads 4294967295 here but -1 in
    // the XML, where it is signed.
    return g.font()->face + " " + std::to_string(g.font()->size) + " " + std::to_string(g.font()->style) + " "
        + std::to_string(g.horzScale()) + " " + std::to_string(g.colour());
}

// Every glyph's character and style, and every paragraph's attributes.
std::vector<std::string> describe(const QV_TextBox& box)
{
    // One flat list: a "p" entry for each paragraph, followed by an entry for each of its glyphs.
    // Two lists are equal only when text, styles and paragraph settings all agree.
    std::vector<std::string> out;
    for (const Component* p : box) {
        const auto& paragraph = static_cast<const QV_Paragraph&>(*p);
        // The numbers are, in order, alignment, left margin, right margin, first-line indent and
        // line spacing.
        out.push_back("p " + std::to_string(paragraph.alignment) + " " + std::to_string(paragraph.leftMargin) + " "
            + std::to_string(paragraph.rightMargin) + " " + std::to_string(paragraph.firstLineIndent) + " "
            + std::to_string(paragraph.lineSpacing));
        for (const Component* g : paragraph)
            if (!static_cast<const QV_Glyph*>(g)->isParagraphEnd())
                out.push_back(std::string(1, glyphChar(*static_cast<const QV_Glyph*>(g))) + " "
                    + styleOf(*static_cast<const QV_Glyph*>(g)));
    }
    return out;
}

// Begins with a space, so it can follow directly after an align attribute.
const std::u16string kParagraphAttributes = u" leftMargin=\"0\" rightMargin=\"0\" firstLineIndent=\"0\" lineSpacing=\"0\"";
// Left open before the colour, which each expectation adds along with the closing bracket.
const std::u16string kTestStyle = u"<style name=\"test emoticon\" size=\"10\" style=\"0\" horzScale=\"100\" ";

class TextBoxXmlTest : public TextBoxTest {
protected:
    // A box of three paragraphs: "ab" in one style, an empty one, and "c"
    // and "d" in two colours; aligned both, left and fit, with margins.
    std::unique_ptr<QV_TextBox> threeParagraphs()
    {
        // Two line breaks in a row give the empty paragraph in the middle.
        auto box = makeBox(200, "ab\r\n\r\nc");
        // Changes the style for text typed from here on; the "c" already in the box stays white.
        // 0xFF00FF00 is written as the signed number -16711936.
        box->caret()->style().color = 0xFF00FF00;
        box->caret()->insertText("d", nullptr);
        paragraphAt(*box, 0)->alignment = kAlignBoth;
        paragraphAt(*box, 0)->setIndents(5, 6, 7);
        paragraphAt(*box, 0)->lineSpacing = 3;
        paragraphAt(*box, 2)->alignment = kAlignFit;
        return box;
    }
    std::unique_ptr<QV_TextBox> readBack(const XmlNode& element)
    {
        // A new box with no text, so whatever it holds afterwards came from the element.
        auto box = std::make_unique<QV_TextBox>(&slide);
        box->readXml(element);
        return box;
    }
};

TEST_F(TextBoxXmlTest, AFreshlyTypedBoxIsWrittenInItsOneStyle)
{
    // Set before the box is made, so that the text typed into it takes this style.
    QV_TextBox::setDefaultStyle("돋움", 12, 0, 0xFFFFFFFF);
    auto box = makeBox(200, "ab");
    XmlDocument document;
    XmlNode element = box->toXml(document);
    EXPECT_EQ(element.nodeName(), u"textbox");
    EXPECT_EQ(element.getAttribute(u"width"), u"200");
    EXPECT_EQ(childrenXml(element),
        u"<property alpha=\"255\"/><content><p align=\"left\"" + kParagraphAttributes
            + u"><style name=\"돋움\" size=\"12\" style=\"0\" horzScale=\"100\" color=\"-1\">ab</style></p></content>"
              u"<animationBlocks/><shaderBlocks/>");
    // The properties alone are the same children without the content.
    EXPECT_EQ(childrenXml(box->propertiesToXml(document)), u"<property alpha=\"255\"/><animationBlocks/><shaderBlocks/>");
}

TEST_F(TextBoxXmlTest, ParagraphsAndRunsAreWrittenAndReadBack)
{
    auto box = threeParagraphs();
    XmlDocument document;
    XmlNode element = box->toXml(document);
    EXPECT_EQ(childrenXml(element.selectSingleNode(u"content")),
        u"<p align=\"both\" leftMargin=\"5\" rightMargin=\"6\" firstLineIndent=\"7\" lineSpacing=\"3\">" + kTestStyle
            + u"color=\"-1\">ab</style></p>"
              u"<p align=\"left\""
            + kParagraphAttributes + u"/><p align=\"fit\"" + kParagraphAttributes + u">" + kTestStyle
            + u"color=\"-1\">c</style>" + kTestStyle + u"color=\"-16711936\">d</style></p>");

    auto back = readBack(element);
    EXPECT_EQ(describe(*back), describe(*box));
    EXPECT_EQ(textOf(*back), "ab||cd");
    // Filling a box from XML does not count as a change by the user.
    EXPECT_FALSE(back->modified());
    EXPECT_EQ(back->getWidth(), 200);
    EXPECT_EQ(linesOf(*back).size(), 3u) << "laid out";
    XmlDocument again;
    // Writing the box that was read gives the same text again, so nothing is lost or reordered on
    // the way, the element's own attributes included.
    EXPECT_EQ(back->toXml(again).xml(), element.xml());
}

TEST_F(TextBoxXmlTest, RunsSplitOnEveryDifferenceOfStyle)
{
    const struct {
        const char* name;
        // Changes one thing about the caret's style between typing "ab" and "cd". A run must end
        // where any single part differs; the colour case differs from white in its alpha byte
        // alone.
        void (*change)(CharStyle&);
        int runs;
    } cases[] = {
        { "the same style", [](CharStyle&) { }, 1 },
        { "colour", [](CharStyle& s) { s.color = 0x80FFFFFF; }, 2 },
        { "horizontal scale", [](CharStyle& s) { s.horzScale = 50; }, 2 },
        { "size", [](CharStyle& s) { s.setSize(11); }, 2 },
        { "style bits", [](CharStyle& s) { s.setStyle(TextFont::kItalic); }, 2 },
        { "face", [](CharStyle& s) { s.setFaceName("굴림"); }, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto box = makeBox(200, "ab");
        c.change(box->caret()->style());
        box->caret()->insertText("cd", nullptr);
        XmlDocument document;
        XmlNode element = box->toXml(document);
        const XmlNodeList runs = element.selectNodes(u"content/p/style");
        EXPECT_EQ(runs.length(), c.runs);
        // The last run holds what was typed after the change, or all four letters when there was
        // none to split on.
        EXPECT_EQ(runs.item(runs.length() - 1).text(), c.runs == 1 ? u"abcd" : u"cd");
        EXPECT_EQ(describe(*readBack(element)), describe(*box));
    }

    auto box = makeBox(200, "ab\r\ncd");
    XmlDocument document;
    EXPECT_EQ(box->toXml(document).selectNodes(u"content/p/style").length(), 2) << "one run per paragraph";
}

TEST_F(TextBoxXmlTest, AlignmentsOutsideTheWordsAreWrittenAsLeft)
{
    auto box = makeBox(200, "ab");
    // No alignment has this number. The writer falls back to the word "left", so the 7 itself does
    // not survive the round trip.
    paragraphAt(*box, 0)->alignment = 7;
    XmlDocument document;
    XmlNode element = box->toXml(document);
    EXPECT_EQ(element.selectSingleNode(u"content/p").getAttribute(u"align"), u"left");
    EXPECT_EQ(paragraphAt(*readBack(element), 0)->alignment, kAlignLeft);
}

TEST_F(TextBoxXmlTest, ValuesWrittenAs16BitAreHeldToTheirRange)
{
    auto box = makeBox(200, "a");
    // Held at the limits, not wrapped: 70000 becomes 32767, where cutting it to 16 bits would give
    // 4464.
    paragraphAt(*box, 0)->setIndents(70000, -70000, 5);
    paragraphAt(*box, 0)->lineSpacing = 40000;
    XmlDocument document;
    XmlNode p = box->toXml(document).selectSingleNode(u"content/p");
    EXPECT_EQ(p.getAttribute(u"leftMargin"), u"32767");
    EXPECT_EQ(p.getAttribute(u"rightMargin"), u"-32768");
    EXPECT_EQ(p.getAttribute(u"lineSpacing"), u"32767");
    box->setCharSize(70000);
    // The size is limited as soon as it is set, before anything is written.
    EXPECT_EQ(box->caret()->style().font->size, QV_TBPersistencyManager::kMaxSize);
}

TEST_F(TextBoxXmlTest, ReadingTakesTextNodesStylesAndLeniencyAsTheFormSays)
{
    XmlDocument document;
    // Mixes text directly under the paragraph, a comment, a styled run and an unknown element.
    // Text takes the style in force at its place: "a" comes before the run and has the fresh one,
    // "d" comes after it and keeps the run's.
    XmlNode element = parsed(document,
        u"<textbox x='1' y='2' width='200' height='50'><content>"
        u"<p align='centre' leftMargin='x' rightMargin='4' firstLineIndent='-1' lineSpacing='2'>a<!-- note -->"
        u"<style name='test emoticon' iid='ignored' size='10' style='0' horzScale='100' color='255'>b\tc</style>d"
        u"<other>e</other></p>"
        u"<p align='right' leftMargin='0' rightMargin='0' firstLineIndent='0' lineSpacing='0'/>"
        u"</content></textbox>");
    auto box = readBack(element);
    EXPECT_EQ(textOf(*box), "ab~cd|") << "tabs become tab glyphs, other nodes are left out";
    const std::vector<std::string> described = describe(*box);
    // Two paragraphs and five glyphs: a, b, the tab, c and d. The indexes below count through this
    // list, so "d" is at 5 and the second paragraph at 6.
    ASSERT_EQ(described.size(), 7u);
    EXPECT_EQ(described[0], "p 0 0 4 0 2") << "an unknown word and a non-number leave the defaults";
    EXPECT_EQ(described[1], "a 돋움 12 1 100 4294967295") << "a fresh style: 돋움, 12 points, bold";
    EXPECT_EQ(described[2], "b test emoticon 10 0 100 255");
    EXPECT_EQ(described[5], "d test emoticon 10 0 100 255") << "the style stays in force";
    EXPECT_EQ(described[6], "p 2 0 0 0 0");
    EXPECT_EQ(caretPlace(*box), std::make_pair(1, 0)) << "the caret at the end";
    XmlDocument out;
    // "d" has the same style as the run before it, so on writing the two become one run and the
    // tab is a plain tab character again.
    EXPECT_EQ(box->toXml(out).selectSingleNode(u"content/p/style[2]").text(), u"b\tcd");

    XmlNode empty = parsed(document, u"<textbox x='0' y='0' width='20' height='20'><content/></textbox>");
    auto none = readBack(empty);
    EXPECT_EQ(textOf(*none), "");
    // A box that has been read has at least one paragraph, even when the content names none.
    EXPECT_EQ(none->paragraphCount(), 1);
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(TextBoxXmlTest, ReadingLaysOutOnceWithoutTheWidthMessage)
{
    // A first line 20 wider than a box of 20 cannot hold the wrapped word
    // and the glyph after it; the reader shows nothing.
    XmlDocument document;
    XmlNode element = parsed(document,
        u"<textbox x='0' y='0' width='20' height='20'><content>"
        u"<p align='left' leftMargin='0' rightMargin='0' firstLineIndent='-20' lineSpacing='0'>"
        u"<style name='test emoticon' size='10' style='0' horzScale='100' color='-1'>x abc</style></p>"
        u"</content></textbox>");
    auto box = readBack(element);
    EXPECT_EQ(linesOf(*box), (std::vector<std::string> { "x ", "ab", "c$" }));
    EXPECT_EQ(boxes.count(), 0u);
    // Typing into the same box raises the message, so the count of 0 before it is due to the
    // reading and not to a text that fits.
    box->caret()->insertText("d", nullptr);
    EXPECT_EQ(boxes.count(), 1u) << "editing shows it";
}

TEST_F(TextBoxXmlTest, ThePlainTextOfAContentElement)
{
    const struct {
        const char* name;
        const char16_t* content;
        // Line breaks stand between paragraphs and not after the last. In the third case "z" is
        // dropped because it has no style element, but its paragraph still counts, which gives the
        // break after "y".
        std::string text;
    } cases[] = {
        { "two paragraphs", u"<content><p><style>ab</style></p><p><style>c</style><style>d</style></p></content>",
            "ab\r\ncd" },
        { "one empty paragraph", u"<content><p/></content>", "" },
        { "text directly under a paragraph is left out", u"<content><p>x<style>y</style></p><p>z</p></content>",
            "y\r\n" },
        { "Korean", u"<content><p><style>가나</style></p></content>", "가나" },
        { "no paragraph", u"<content/>", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XmlDocument document;
        EXPECT_EQ(QV_TBPersistencyManager::contentText(parsed(document, c.content)), c.text);
    }
}

TEST_F(TextBoxXmlTest, WritingLeavesTheCaretAndTheSelection)
{
    auto box = makeBox(200, "abcd");
    TextCaret& caret = *box->caret();
    // The caret goes from 4 to 3, then to 2 with the selection extended. That leaves the anchor at
    // 3, and writing must not move either of them.
    caret.moveLeft(0, false);
    caret.moveLeft(0, true);
    XmlDocument document;
    box->toXml(document);
    EXPECT_EQ(caretPlace(*box), std::make_pair(0, 2));
    EXPECT_TRUE(caret.hasSelection());
    EXPECT_EQ(caret.anchorColumn(), 3);
}

// Text blocks that keep a copy of the element they read and write it back,
// and count how often the box prepares and unbinds them.
class CopyingBlock : public TextBoxBlock {
public:
    explicit CopyingBlock(std::u16string name)
        : m_name(std::move(name))
    {
    }
    // Accepts any name, so what setMotion returns in these tests depends on whether a block could
    // be made at all.
    bool setEffect(std::string_view effect) override
    {
        m_effect = effect;
        return true;
    }
    std::string getNameCopy() const override { return m_effect; }
    void prepare() override { ++prepares; }
    void unbind() override { ++unbinds; }
    XmlNode writeXml(const XmlDocument& document) const override
    {
        // Hands out a deep copy, so the kept element can be written any number of times. A block
        // that has read nothing writes an empty element under its own name.
        return m_kept ? m_kept.cloneNode(true) : document.createElement(m_name);
    }
    bool readXml(const XmlNode& element) override
    {
        // Refuses before touching the kept copy, so a refused element leaves the one read earlier
        // in place.
        if (element.nodeName() != m_name || element.getAttribute(u"refuse"))
            return false;
        // The copy goes into a document of its own, because the tests load the next element into
        // the document this one came from.
        XmlDocument own;
        m_kept = own.createElement(u"kept").appendChild(element.cloneNode(true));
        return true;
    }
    void draw(RenderInterface*, std::uint32_t) override { ++draws; }
    bool applyToGlyph(RenderInterface*, std::uint32_t, const QV_Glyph&) override { return false; }

    int prepares = 0;
    int unbinds = 0;
    int draws = 0;

private:
    std::u16string m_name;
    // The name the tests expect from a box for which no effect has been set.
    std::string m_effect = "null";
    XmlNode m_kept;
};

class CopyingKit : public MotionKit {
public:
    // Registers itself as long as it lives. A test makes it before reading a box, since without a
    // kit the blocks of an element are left out.
    CopyingKit() { setMotionKit(this); }
    ~CopyingKit() override { setMotionKit(nullptr); }
    std::unique_ptr<ComponentMotion> createComponentMotion() override { return nullptr; }
    std::unique_ptr<TextBoxBlock> createTextBoxBlock(QV_TextBox&, TextBoxBlockKind kind) override
    {
        // The name has to match the element the box passes on, as the block refuses any other.
        return std::make_unique<CopyingBlock>(kind == TextBoxBlockKind::animation ? u"animationBlock" : u"shaderBlock");
    }
};

TEST_F(TextBoxXmlTest, PropertiesCarryTheAlphaAndTheBlocksWithoutTheContent)
{
    CopyingKit kit;
    XmlDocument document;
    XmlNode element = parsed(document,
        u"<textbox><property alpha='77'/><content><p align='left' leftMargin='0' rightMargin='0' "
        u"firstLineIndent='0' lineSpacing='0'>zz</p></content>"
        u"<animationBlocks><animationBlock name='m1' unit='2'><key t='0'/></animationBlock>"
        u"<animationBlock name='second'/></animationBlocks>"
        u"<shaderBlocks><shaderBlock name='s1'>x</shaderBlock></shaderBlocks></textbox>");
    auto box = makeBox(200, "ab");
    // Cleared beforehand, so that the check below shows whether reading properties asks for a new
    // layout.
    box->setNeedsLayout(false);
    ASSERT_TRUE(box->readProperties(element));
    EXPECT_EQ(textOf(*box), "ab") << "the content stays";
    EXPECT_FALSE(box->needsLayout());
    EXPECT_EQ(box->boxAlpha(), 77);
    // 77 is 0x4D and becomes the top byte of the colour. The glyphs already in the box keep their
    // own alpha, as the next check shows.
    EXPECT_EQ(box->caret()->style().color, 0x4DFFFFFFu) << "the next typed text takes the alpha";
    EXPECT_EQ(glyphAt(*paragraphAt(*box, 0), 0)->colour(), 0xFFFFFFFFu);

    XmlDocument out;
    // Just the first animation block is read and written; the element named "second" is gone.
    EXPECT_EQ(childrenXml(box->propertiesToXml(out)),
        u"<property alpha=\"77\"/><animationBlocks><animationBlock name=\"m1\" unit=\"2\"><key t=\"0\"/>"
        u"</animationBlock></animationBlocks><shaderBlocks><shaderBlock name=\"s1\">x</shaderBlock></shaderBlocks>");

    // The cases run in this order on the same box. The last two expect 0 because "below 0" left
    // the alpha there and neither sets a new one.
    const struct {
        const char* name;
        const char16_t* text;
        int alpha;
    } alphas[] = {
        { "without a value: opaque", u"<textbox><property/></textbox>", 255 },
        { "past the top", u"<textbox><property alpha='300'/></textbox>", 255 },
        { "below 0", u"<textbox><property alpha='-5'/></textbox>", 0 },
        { "without a property: as it was", u"<textbox/>", 0 },
        { "a block that refuses its element",
            u"<textbox><animationBlocks><animationBlock refuse='1'/></animationBlocks></textbox>", 0 },
    };
    for (const auto& a : alphas) {
        SCOPED_TRACE(a.name);
        // Reading succeeds even when a block refuses its element; the refusal does not make the
        // whole call fail.
        ASSERT_TRUE(box->readProperties(parsed(document, a.text)));
        EXPECT_EQ(box->boxAlpha(), a.alpha);
    }
    XmlDocument again;
    EXPECT_EQ(box->propertiesToXml(again).selectSingleNode(u"animationBlocks/animationBlock").getAttribute(u"name"),
        u"m1")
        << "kept while no new one is read";
}

// The box prepares its blocks before it draws at a time whenever an
// effect, the text or the layout changed, and unbinds them when it stops.
TEST_F(TextBoxXmlTest, BlocksArePreparedAfterEveryChangeAndUnboundAtTheStop)
{
    CopyingKit kit;
    auto box = makeBox(200, "ab");
    EXPECT_EQ(box->getMotion(), "null");
    ASSERT_TRUE(box->setMotion("fly"));
    EXPECT_EQ(box->getMotion(), "fly");
    // Taken once and used to the end: the second effect goes to the same block, so the counts keep
    // adding up over both.
    auto* block = static_cast<CopyingBlock*>(box->motionBlock());
    ASSERT_TRUE(block);
    // The drawing calls below need the render interface locked.
    ASSERT_TRUE(slide.ri->lock());
    box->renderAt(slide.ri, 0);
    box->renderAt(slide.ri, 40);
    EXPECT_EQ(block->prepares, 1) << "nothing changed between the frames";
    EXPECT_EQ(block->draws, 2);
    box->caret()->insertText("c", nullptr);
    // The overlay pass prepares the blocks as well, so it does not matter which of the two passes
    // comes first after a change.
    box->renderOverlayAt(slide.ri, 80);
    EXPECT_EQ(block->prepares, 2) << "the text changed";
    ASSERT_TRUE(box->setMotion("spin"));
    box->renderAt(slide.ri, 120);
    EXPECT_EQ(block->prepares, 3) << "the effect changed";
    slide.ri->unlock();
    box->stop();
    EXPECT_EQ(block->unbinds, 1);
    // Stopping marks the effects as changed, so the next drawing prepares the blocks again
    // although nobody set anything.
    EXPECT_TRUE(box->effectsChanged()) << "bound again at the next drawing";
}

TEST_F(TextBoxXmlTest, WithoutAMotionKitBlocksAreNeitherReadNorMade)
{
    XmlDocument document;
    auto box = readBack(parsed(document,
        u"<textbox x='0' y='0' width='100' height='20'><content/><animationBlocks><animationBlock name='m'/>"
        u"</animationBlocks><shaderBlocks><shaderBlock/></shaderBlocks></textbox>"));
    EXPECT_EQ(box->motionBlock(), nullptr);
    EXPECT_EQ(box->charEffectBlock(), nullptr);
    XmlDocument out;
    XmlNode element = box->toXml(out);
    // What the element said about its blocks is lost without a kit: the lists are written back
    // empty.
    EXPECT_EQ(element.selectSingleNode(u"animationBlocks").xml(), u"<animationBlocks/>");
    EXPECT_EQ(element.selectSingleNode(u"shaderBlocks").xml(), u"<shaderBlocks/>");
    EXPECT_FALSE(box->setMotion("fly"));
    EXPECT_FALSE(box->setCharEffect("glow"));
    EXPECT_EQ(box->getMotion(), "null");
    EXPECT_EQ(box->getCharEffect(), "null");
    // Tells what a text box can take in general, so it stays true while setting an effect fails
    // for want of a kit.
    EXPECT_TRUE(box->supportsMotion());
    EXPECT_TRUE(box->supportsCharEffect());
}

// A valid element with one value changed: from is replaced by to.
std::u16string variant(std::u16string_view from, std::u16string_view to)
{
    std::u16string text = u"<textbox x='1' y='2' width='100' height='30'><property alpha='9'/><content>"
                          u"<p align='left' leftMargin='0' rightMargin='0' firstLineIndent='0' lineSpacing='0'>"
                          u"<style name='n' size='10' style='0' horzScale='100' color='1'>z</style></p></content>"
                          u"</textbox>";
    // Replaces the first match, so the text to replace has to be long enough to hit the intended
    // attribute. Replacing a piece by itself gives the unchanged, valid element.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::u16string::npos);
    return text.replace(at, from.size(), to);
}

TEST_F(TextBoxXmlTest, AnElementThatDoesNotReadRaisesItsErrorAndChangesNothing)
{
    const struct {
        const char* name;
        std::u16string element;
        // A missing attribute gives E_POINTER, text that is no number DISP_E_TYPEMISMATCH and a
        // number out of range DISP_E_OVERFLOW, which includes a size of 0. A missing margin is an
        // error, while a margin of 'x' merely keeps the default, as the test of lenient reading
        // shows.
        HRESULT error;
    } cases[] = {
        { "no align", variant(u"align='left' ", u""), E_POINTER },
        { "no left margin", variant(u"leftMargin='0' ", u""), E_POINTER },
        { "no right margin", variant(u"rightMargin='0' ", u""), E_POINTER },
        { "no first-line indent", variant(u"firstLineIndent='0' ", u""), E_POINTER },
        { "no line spacing", variant(u"lineSpacing='0'", u""), E_POINTER },
        { "no face", variant(u"name='n' ", u""), E_POINTER },
        { "no size", variant(u"size='10' ", u""), E_POINTER },
        { "no style bits", variant(u"style='0' ", u""), E_POINTER },
        { "no scale", variant(u"horzScale='100' ", u""), E_POINTER },
        { "no colour", variant(u"color='1'", u""), E_POINTER },
        { "a size that is no number", variant(u"size='10'", u"size='x'"), DISP_E_TYPEMISMATCH },
        { "a size past 16 bits", variant(u"size='10'", u"size='70000'"), DISP_E_OVERFLOW },
        { "a size of 0", variant(u"size='10'", u"size='0'"), DISP_E_OVERFLOW },
        { "a scale past the bound", variant(u"horzScale='100'", u"horzScale='16385'"), DISP_E_OVERFLOW },
        { "a colour past 32 bits", variant(u"color='1'", u"color='5000000000'"), DISP_E_OVERFLOW },
        { "an alpha that is no number", variant(u"alpha='9'", u"alpha='x'"), DISP_E_TYPEMISMATCH },
        { "no content", u"<textbox x='1' y='2' width='100' height='30'><property alpha='9'/></textbox>", E_POINTER },
        { "no width", variant(u"width='100' ", u""), E_POINTER },
    };
    ComponentFactory::setCreator(ComponentKind::textBox, QV_TextBox::create);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XmlDocument document;
        XmlNode element = parsed(document, c.element);
        auto box = makeBox(150, "keep", 3, 4);
        // Typing the text marked the box as modified; the mark is cleared so that the check after
        // the failed reading means something.
        box->setModified(false);
        EXPECT_EQ(raised([&] { box->readXml(element); }), c.error);
        EXPECT_EQ(textOf(*box), "keep");
        // Width 100, position 1 and alpha 9 in the element are valid in most cases and differ from
        // the box's 150, 3 and 255. If the reader applied them before it met a bad style, they
        // would show up here.
        EXPECT_EQ(box->getWidth(), 150);
        EXPECT_EQ(box->transform().m[12], 3.0f);
        EXPECT_EQ(box->boxAlpha(), 255);
        EXPECT_FALSE(box->modified());

        std::unique_ptr<QV_Component> made;
        // The same element through the factory: the error reaches the caller, so nothing is
        // assigned to made.
        EXPECT_EQ(raised([&] { made = ComponentFactory::instance()->create(element, &slide); }), c.error);
        EXPECT_EQ(made, nullptr) << "the factory raises and keeps no box";
    }
    // The creator is shared by all tests, so it is taken out again.
    ComponentFactory::setCreator(ComponentKind::textBox, nullptr);
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(TextBoxXmlTest, CountsPastTheirBoundsDoNotRead)
{
    const std::u16string p = u"<p align='left' leftMargin='0' rightMargin='0' firstLineIndent='0' lineSpacing='0'>";
    auto element = [&](int paragraphs, int glyphs, int runs) {
        std::u16string text = u"<textbox x='0' y='0' width='100' height='30'><content>";
        for (int i = 0; i < paragraphs; ++i)
            text += p + u"</p>";
        // The glyphs and runs go into one more paragraph after the empty ones. This is why the
        // most paragraphs are asked for as kMaxParagraphs - 1, and the most glyphs as kMaxGlyphs -
        // 1, as that paragraph's end counts as a glyph.
        text += p + std::u16string(static_cast<std::size_t>(glyphs), u'a');
        // These runs have no text, yet each counts towards the bound.
        for (int i = 0; i < runs; ++i)
            text += u"<style name='n' size='10' style='0' horzScale='100' color='1'/>";
        return text + u"</p></content></textbox>";
    };
    const struct {
        const char* name;
        std::u16string element;
        bool reads;
    } cases[] = {
        { "the most paragraphs", element(QV_TBPersistencyManager::kMaxParagraphs - 1, 0, 0), true },
        { "one paragraph more", element(QV_TBPersistencyManager::kMaxParagraphs, 0, 0), false },
        { "the most glyphs, ends included", element(0, QV_TextBox::kMaxGlyphs - 1, 0), true },
        { "one glyph more", element(0, QV_TextBox::kMaxGlyphs, 0), false },
        { "the most runs", element(0, 0, QV_TBPersistencyManager::kMaxRuns), true },
        { "one run more", element(0, 0, QV_TBPersistencyManager::kMaxRuns + 1), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XmlDocument document;
        XmlNode e = parsed(document, c.element);
        auto box = std::make_unique<QV_TextBox>(&slide);
        EXPECT_EQ(raised([&] { box->readXml(e); }), c.reads ? S_OK : DISP_E_OVERFLOW);
        // A refused element leaves the new box with no paragraph at all, not even the one that
        // empty content gives.
        EXPECT_EQ(box->paragraphCount(), c.reads ? e.selectNodes(u"content/p").length() : 0);
    }
}

TEST_F(TextBoxXmlTest, AnAlbumLoadsWithoutATextBoxThatDoesNotRead)
{
    ComponentFactory::setCreator(ComponentKind::textBox, QV_TextBox::create);
    XmlDocument document;
    // Three boxes, the middle one without a size. The first variant replaces a piece by itself and
    // is there for its plain valid form.
    XmlNode components = parsed(document,
        u"<components>" + variant(u">z<", u">z<") + variant(u"size='10' ", u"")
            + variant(u">z<", u">y<") + u"</components>");
    // Unlike create, which raises, building a whole list reports the bad element in a message and
    // goes on, so the boxes around it survive in their order.
    auto built = ComponentFactory::instance()->createAll(components, &slide);
    ComponentFactory::setCreator(ComponentKind::textBox, nullptr);
    ASSERT_EQ(built.size(), 2u);
    // The cast to a reference throws if the factory built something other than a text box.
    EXPECT_EQ(textOf(dynamic_cast<QV_TextBox&>(*built[0])), "z");
    EXPECT_EQ(textOf(dynamic_cast<QV_TextBox&>(*built[1])), "y");
    const auto calls = boxes.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "손상된 Vuzo 글상자 입니다(Invalid pointer: missing size)");
    EXPECT_EQ(calls[0].caption, "Error");
}

TEST_F(TextBoxXmlTest, ATextBoxRoundTripsThroughTheAlbumWithItsBlocks)
{
    CopyingKit kit;
    // Spelled just as the writer puts it, down to the order of attributes and the double quotes,
    // because the end of the test compares the saved text with it character by character.
    const std::u16string element
        = u"<textbox x=\"10\" y=\"20\" transform=\"1 0 0 0 0 1 0 0 0 0 1 0 10 20 0 1\" width=\"80\" height=\"30\" "
          u"fixToImage=\"false\"><property alpha=\"200\"/><content><p align=\"right\" leftMargin=\"1\" "
          u"rightMargin=\"2\" firstLineIndent=\"3\" lineSpacing=\"4\">"
        + kTestStyle + u"color=\"-1\">hi </style>" + kTestStyle
        + u"color=\"255\">there</style></p><p align=\"left\"" + kParagraphAttributes
        + u"/></content><animationBlocks><animationBlock name=\"fly\" unit=\"1\"><key t=\"0.5\" v=\"2\"/>"
          u"</animationBlock></animationBlocks><shaderBlocks><shaderBlock name=\"glow\"/></shaderBlocks></textbox>";
    TempDir dir;
    ComponentFactory::setCreator(ComponentKind::textBox, QV_TextBox::create);
    loadAlbum(slide.album, dir,
        utf16ToUtf8(u"<?xml version=\"1.0\"?><vimsy version=\"1.0\"><scenes><scene playTime=\"3\"><components>"
            + element + u"</components></scene></scenes></vimsy>"));
    ASSERT_TRUE(slide.album.buildComponents(&slide));
    // The components are built by now, so the creator is no longer needed.
    ComponentFactory::setCreator(ComponentKind::textBox, nullptr);
    ComponentList& items = *slide.album.componentList(0);
    ASSERT_EQ(items.size(), 1u);
    auto& box = dynamic_cast<QV_TextBox&>(*items[0]);
    EXPECT_EQ(textOf(box), "hi there|");
    EXPECT_EQ(linesOf(box), (std::vector<std::string> { "hi ", "there$", "$" }));

    slide.album.selectScene(0);
    slide.loadScene();
    // Reading leaves a box unmodified, so the mark of a change is set by hand before the scene is
    // saved.
    box.setModified(true);
    ASSERT_TRUE(slide.saveScene());
    ASSERT_TRUE(slide.album.save(dir.file("saved.xml")));
    XmlDocument saved;
    // Loads the saved file into a fresh document, so the comparison is with what reached the disk
    // and not with the album in memory.
    ASSERT_TRUE(saved.load(dir.file("saved.xml")));
    EXPECT_EQ(saved.documentElement().selectSingleNode(u"scenes/scene/components/textbox").xml(), element);
    slide.clearSlide();
}

} // namespace
