/*
 * Lays out real text boxes in the test font and checks the blocks that animate their units and
 * shade their glyphs. The fixture fills the shared motion registry from the effects module before
 * each test and destroys it afterwards, so the effect names used in the tests resolve there. Tests
 * of motion run a box through drawAt and then expectWindow, which compares the whole window with a
 * function that works each pixel out independently. The others call prepare themselves and read
 * counts, settings, use counts or XML from the blocks.
 */
#include "engine/animation/QV_TBAnimBlock.h"
#include "engine/animation/QV_TBShaderBlock.h"

#include "engine/graphics/raster/Rasterizer.h"
#include "engine/graphics/render/RenderInterface.h"
#include "engine/scene/QV_TBLine.h"
#include "platform/base/Cp949.h"
#include "tests/engine/animation/EffectsFixture.h"
#include "tests/engine/animation/SlideFrames.h"
#include "tests/engine/scene/TextBoxFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The caller owns the document. Text that does not parse is reported but does not end the test,
// since a fatal assertion cannot be used in a function that returns a value.
XmlNode parsed(XmlDocument& document, const std::string& text)
{
    EXPECT_TRUE(document.loadXML(utf8ToUtf16(text))) << text;
    return document.documentElement();
}

class TextBlocks : public TextBoxTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, then the loader, which must be in place when the registry
        // loads the module. A fatal failure here makes gtest skip the test body but still run
        // TearDown.
        TextBoxTest::SetUp();
        installRegistryLoader();
        ASSERT_TRUE(MotionRegistry::instance()->load(VUZO_MOTION_EFFECTS));
    }
    void TearDown() override
    {
        // The boxes are locals of the test bodies, so they are gone by now and have let go of
        // their effects before the registry is destroyed.
        MotionRegistry::destroyInstance();
        TextBoxTest::TearDown();
    }

    std::unique_ptr<QV_TextBox> readBox(const std::string& xml)
    {
        XmlDocument document;
        auto box = std::make_unique<QV_TextBox>(&slide);
        box->readXml(parsed(document, xml));
        return box;
    }
    // Call this only on a box that has a motion block, because the pointer is dereferenced
    // unchecked. A block of another type makes the cast throw std::bad_cast, which fails the test
    // instead of giving a wrong reference.
    static QV_TBAnimBlock& animation(QV_TextBox& box) { return dynamic_cast<QV_TBAnimBlock&>(*box.motionBlock()); }
    static QV_TBShaderBlock& charEffect(QV_TextBox& box)
    {
        return dynamic_cast<QV_TBShaderBlock&>(*box.charEffectBlock());
    }

    // Black, then the box at ms as the slide draws it while playing.
    void drawAt(QV_TextBox& box, std::uint32_t ms)
    {
        // A failure here returns from drawAt only; the calling test goes on and compares whatever
        // the window still holds.
        ASSERT_TRUE(slide.ri->lock());
        // Opaque black makes each pixel that no glyph covers read as 0, the value the expected
        // functions give outside the glyphs.
        slide.ri->rasterizer->clear(0, 0, 0, 255);
        box.renderAtTransformed(ms);
        box.renderOverlayAtTransformed(ms);
        slide.ri->unlock();
        // Drawing only reaches the window here, after the unlock, and expectWindow reads the
        // window.
        ASSERT_TRUE(slide.ri->present(nullptr));
    }
    // Every pixel of the window (0xRRGGBB) against expected; the first few that differ.
    void expectWindow(const std::function<std::uint32_t(int, int)>& expected)
    {
        int wrong = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 96; ++x) {
                const COLORREF c = slide.pixel(x, y);
                // A COLORREF holds red in its low byte and blue in the third, so the two change
                // places: pure red 0x0000FF becomes 0xFF0000.
                const std::uint32_t got = (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
                // The counter goes up for each wrong pixel but only the first five are printed, so
                // the check after the loops still tells the full number.
                if (got != expected(x, y) && ++wrong <= 5)
                    ADD_FAILURE() << "(" << x << ", " << y << "): " << std::hex << got << " for " << expected(x, y);
            }
        EXPECT_EQ(wrong, 0);
    }
};

// Units of each kind over the whole text as laid out (glyphs 10 pixels on).
TEST_F(TextBlocks, UnitsAreCountedOverTheLayout)
{
    // In the expected lines '$' stands for a paragraph end, which counts as a character unit: "ab
    // cd" has 5 glyphs and 1 end, so 6. The line break in "ab\r\ncd" adds no unit beyond the end
    // of the first paragraph, 2 + 1 + 2 + 1 = 6. At 10 pixels a glyph, a width of 35 holds "aa "
    // but not a fourth glyph, and 50 breaks "abcdefgh" after 5, which makes two words of it.
    const struct {
        const char* name;
        const char* text;
        int width;
        std::vector<std::string> lines;
        int chars, words, lineUnits;
    } cases[] = {
        { "two words, one space", "ab cd", 200, { "ab cd$" }, 6, 2, 1 },
        { "two spaces: an empty word between", "ab  cd", 200, { "ab  cd$" }, 7, 3, 1 },
        { "a word ends at its paragraph's end", "ab\r\ncd", 200, { "ab$", "cd$" }, 6, 2, 2 },
        { "a trailing space ends the last word", "ab ", 200, { "ab $" }, 4, 2, 1 },
        { "three lines", "aa bb cc", 35, { "aa ", "bb ", "cc$" }, 9, 3, 3 },
        { "a word broken by the layout", "abcdefgh", 50, { "abcde", "fgh$" }, 9, 2, 2 },
        { "an empty box", "", 200, { "$" }, 1, 1, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto box = makeBox(c.width, c.text);
        ASSERT_EQ(linesOf(*box), c.lines);
        UnitRange range;
        box->fillUnitRange(&range);
        EXPECT_EQ(range, (UnitRange { 0, 0, static_cast<int>(c.lines.size()) - 1,
                             static_cast<int>(box->lines().back()->glyphs.size()) }));
        EXPECT_EQ(QV_TBMotionBlock::countUnits(*box, range, EffectBlock::kChar), c.chars);
        EXPECT_EQ(QV_TBMotionBlock::countUnits(*box, range, EffectBlock::kWord), c.words);
        EXPECT_EQ(QV_TBMotionBlock::countUnits(*box, range, EffectBlock::kLine), c.lineUnits);
        EXPECT_EQ(QV_TBMotionBlock::countUnits(*box, range, EffectBlock::kBlock), 1);
        // A kind outside the four gives no units instead of failing.
        EXPECT_EQ(QV_TBMotionBlock::countUnits(*box, range, 4), 0);
    }
    // Part of a line.
    auto box = makeBox(200, "ab cd ef");
    // The end glyph is exclusive: glyphs 1 to 3 of "ab cd ef" are 'b', the space and 'c', so 3
    // characters and parts of 2 words.
    EXPECT_EQ(QV_TBMotionBlock::countUnits(*box, { 0, 1, 0, 4 }, EffectBlock::kChar), 3);
    EXPECT_EQ(QV_TBMotionBlock::countUnits(*box, { 0, 1, 0, 4 }, EffectBlock::kWord), 2);
    EXPECT_EQ(QV_TBMotionBlock::countUnits(*box, { 0, 0, 0, 3 }, EffectBlock::kWord), 1) << "ends on a space";
}

TEST_F(TextBlocks, ANewBlockHasNoEffectAndTheBlockSettings)
{
    auto box = makeBox(80, "ab");
    QV_TBAnimBlock block(*box);
    // The name that is stored and shown is "null", while the name of the loaded effect stays
    // empty; the two are told apart here.
    EXPECT_EQ(block.getNameCopy(), "null");
    EXPECT_EQ(block.effectName(), "");
    EXPECT_FALSE(block.effect().description) << "no effect is loaded";
    // In order: unit kind, action before, action after, step length in seconds, repeats and
    // horizontal origin. Comparing them as one tuple reports them together.
    EXPECT_EQ(std::tuple(block.unitKind, block.context.preAction, block.context.postAction, block.context.duration,
                  block.context.repeatCount, block.context.originX),
        std::tuple(0, 2, 1, 3.0f, 1, 0.5f));
    box->setEffectsChanged();
    block.prepare();
    EXPECT_FALSE(block.bound()) << "nothing to bind";
    // The units are counted even without an effect: 'a', 'b' and the paragraph end.
    EXPECT_EQ(block.unitCount(), 3);
}

// Preparing again (a re-layout, the next playback, a save and load) binds
// once and keeps the length: the step stays 3 s, the whole 6 s.
TEST_F(TextBlocks, PreparingAgainBindsOnceWithTheSameLength)
{
    auto box = makeBox(80, "ab cd");
    ASSERT_TRUE(box->setMotion("two-step"));
    QV_TBAnimBlock& block = animation(*box);
    // Repeated passes would show a use count that climbs to 2 and 3, or a length that grows
    // because the bound length was taken as the next step length.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        block.prepare();
        EXPECT_EQ(block.effect().useCount, 1);
        EXPECT_FLOAT_EQ(block.context.boundDuration, 6.0f);
        EXPECT_FLOAT_EQ(block.context.duration, 3.0f);
    }
    // All the text has one font size, so there is a single entry.
    EXPECT_EQ(block.context.sizeBreaks, std::vector<int> { kFontSize });
    XmlDocument document;
    const std::string written = utf16ToUtf8(box->toXml(document).xml());
    // The file holds the step length of 3 s and not the bound 6 s; otherwise each save and load
    // would lengthen the effect.
    EXPECT_NE(written.find("duration=\"3.000\""), std::string::npos) << written;
    auto again = readBox(written);
    ASSERT_EQ(again->getMotion(), "two-step");
    animation(*again).prepare();
    EXPECT_FLOAT_EQ(animation(*again).context.boundDuration, 6.0f);
    box->stop();
    EXPECT_FALSE(block.bound());
    // Stopping gives back the one use that the three passes took.
    EXPECT_EQ(block.effect().useCount, 0);
}

// A box at (10, 20), 100 by 50, on a slide of 400 by 300.
TEST_F(TextBlocks, TheEnvironmentIsTheBoxsPlaceOnItsSlide)
{
    // Declared before the box that points to it, so it is destroyed after the box. It is separate
    // from the fixture's slide and has to read the test font for itself.
    CanvasSlide large { 400, 300 };
    ASSERT_TRUE(large.ready);
    ASSERT_TRUE(large.text.readFontBytes(testFontFile()));
    QV_TextBox box(&large, 10, 20, 100, 50);
    ASSERT_TRUE(box.setMotion("slide"));
    animation(box).prepare();
    // The box's right and bottom are 10 + 100 = 110 and 20 + 50 = 70. From its left and top to the
    // slide's far edges is 400 - 10 = 390 and 300 - 20 = 280, and the room past the box is 400 -
    // 110 = 290 and 300 - 70 = 230.
    EXPECT_EQ(animation(box).environment(), (AnimEnvironment { 0, 110, 70, 390, 280, 400, 300, 10, 20, 290, 230 }));
}

// "ab" staggered by characters at four times, against the pixels the
// effect's matrices give; then by words, whose space is not drawn.
TEST_F(TextBlocks, AStaggeredCharacterEffectMovesTheGlyphsInTurn)
{
    auto box = readBox(kSlideBox);
    ASSERT_TRUE(box->setMotion("slide"));
    box->start();
    // The times are whole half seconds, so the shifts are whole pixels. At 500 ms 'a' has gone 15
    // pixels to x = 19 while 'b' has just appeared at 14; at 2000 ms both are held 30 pixels on,
    // at 34 and 44.
    for (std::uint32_t ms : { 0u, 500u, 1000u, 2000u }) {
        SCOPED_TRACE(ms);
        drawAt(*box, ms);
        expectWindow([ms](int x, int y) { return slideFramePixel(x, y, ms); });
    }
    // The undrawn paragraph end is a unit too, which is why 'b' starts half a step after 'a' and
    // not a whole one.
    EXPECT_EQ(animation(*box).unitCount(), 3);
    box->stop();

    auto words = makeBox(80, "ab cd", 4, 4);
    ASSERT_TRUE(words->setMotion("slide"));
    // The kind is written straight into the block, so the box is told of the change before it is
    // drawn again.
    animation(*words).unitKind = EffectBlock::kWord;
    words->setEffectsChanged();
    // Two words: the second starts a whole step after the first.
    auto wordPixel = [](int x, int y, std::uint32_t ms) -> std::uint32_t {
        for (int w = 0; w < 2; ++w) {
            const double since = ms / 1000.0 - w;
            if (since < 0)
                continue;
            const int shift = static_cast<int>(30 * std::min(since, 1.0));
            for (int k : { 0, 1 }) {
                // Word w begins at glyph 3w, after two letters and a space for each word before
                // it. At 1500 ms the first word is held at 34 and 44, and the second, half way,
                // stands at 4 + 30 + 15 = 49 and 59. All glyphs are white, so the first match is
                // enough where they overlap.
                const int x0 = 4 + (3 * w + k) * kAdvance + shift;
                if (x >= x0 && x < x0 + kGlyphSide && y >= 4 && y < 4 + kFontSize)
                    return 0xFFFFFF;
            }
        }
        return 0;
    };
    for (std::uint32_t ms : { 500u, 1500u }) {
        SCOPED_TRACE(ms);
        drawAt(*words, ms);
        expectWindow([&](int x, int y) { return wordPixel(x, y, ms); });
    }
    // With words as units the paragraph end adds none.
    EXPECT_EQ(animation(*words).unitCount(), 2);
}

// The lines of a block-kind or line-kind effect: the last letter of a
// word that layout broke is drawn.
TEST_F(TextBlocks, ALineUnitKeepsTheLastLetterOfABrokenWord)
{
    auto box = makeBox(50, "abcdefgh", 4, 4);
    ASSERT_EQ(linesOf(*box), (std::vector<std::string> { "abcde", "fgh$" }));
    // The "null" motion leaves the glyphs in place, so what is tested is only how the line units
    // divide the text.
    ASSERT_TRUE(box->setMotion("null"));
    animation(*box).unitKind = EffectBlock::kLine;
    box->setEffectsChanged();
    drawAt(*box, 0);
    expectWindow([](int x, int y) -> std::uint32_t {
        // The first line covers y from 4 up to 14, with 5 glyphs, and the second holds the
        // remaining 3.
        const int line = y < 14 ? 0 : 1;
        const int glyphs = line == 0 ? 5 : 3;
        const int top = 4 + line * kFontSize;
        for (int k = 0; k < glyphs; ++k) {
            const int x0 = 4 + k * kAdvance;
            if (x >= x0 && x < x0 + kGlyphSide && y >= top && y < top + kFontSize)
                return 0xFFFFFF;
        }
        return 0;
    });
}

// The character effect sets the stages of the glyphs it prepared, and no
// other's; its images go with the box.
TEST_F(TextBlocks, TheCharacterEffectServesThePreparedGlyphsOnly)
{
    auto box = makeBox(80, "ab");
    ASSERT_TRUE(box->setCharEffect("glow"));
    QV_TBShaderBlock& block = charEffect(*box);
    block.prepare();
    EXPECT_TRUE(block.bound());
    // Preparing is what brings in the effect's image.
    EXPECT_NE(slide.ri->findTexture("spark", 0), nullptr);
    const QV_Glyph& a = *box->lines()[0]->glyphs[0];
    EXPECT_TRUE(block.applyToGlyph(slide.ri, 500, a));
    EXPECT_EQ(slide.ri->context.stageCount, 2);
    auto other = makeBox(80, "xy");
    // A count of 1 differs from the 2 that the effect sets, so a refused glyph that still touched
    // the stages would show.
    slide.ri->context.setStageCount(1);
    EXPECT_FALSE(block.applyToGlyph(slide.ri, 500, *other->lines()[0]->glyphs[0]));
    EXPECT_EQ(slide.ri->context.stageCount, 1) << "nothing set";
    // Typed after the block was prepared: outside its range until it is prepared again.
    box->caret()->insertText("c", nullptr);
    // The typed letter lands before the paragraph end, at index 2.
    const QV_Glyph& c = *box->lines()[0]->glyphs[2];
    EXPECT_FALSE(block.applyToGlyph(slide.ri, 500, c));
    block.prepare();
    EXPECT_TRUE(block.applyToGlyph(slide.ri, 500, c));
    // The second prepare widened the range without taking another use of the effect.
    EXPECT_EQ(block.effect().useCount, 1);
    // Drawn at a time, the box leaves no stages behind for the next item.
    ASSERT_TRUE(slide.ri->lock());
    box->renderOverlayAtTransformed(500);
    EXPECT_EQ(slide.ri->context.stageCount, 0);
    slide.ri->unlock();
    // The block and the glyph references point into the box and must not be used after this line.
    box.reset();
    EXPECT_EQ(slide.ri->findTexture("spark", 0), nullptr) << "released with the box";
}

// The blocks' elements: each reads only its own name and effects of its own
// kind, and a box reads and writes them back the same.
TEST_F(TextBlocks, BlockElementsRoundTripAndRefuseOthers)
{
    auto box = makeBox(80, "ab cd");
    ASSERT_TRUE(box->setMotion("slide"));
    ASSERT_TRUE(box->setCharEffect("glow"));
    animation(*box).unitKind = EffectBlock::kWord;
    XmlDocument document;
    const XmlNode motion = box->motionBlock()->writeXml(document);
    const XmlNode shader = box->charEffectBlock()->writeXml(document);
    EXPECT_EQ(motion.nodeName(), u"animationBlock");
    EXPECT_EQ(shader.nodeName(), u"shaderBlock");

    auto other = makeBox(80, "x");
    // These blocks stand alone, built on another box but not set as its own, so reading into them
    // cannot change either box.
    QV_TBAnimBlock readAnimation(*other);
    QV_TBShaderBlock readShader(*other);
    EXPECT_FALSE(readAnimation.readXml(shader)) << "another element name";
    EXPECT_FALSE(readShader.readXml(motion));
    EXPECT_EQ(readAnimation.getNameCopy(), "null");
    XmlNode renamed = motion.cloneNode(true);
    // Inserting a node moves it out of its old parent, so a copy is used; the shader element has
    // to stay whole for the read further down.
    XmlNode shaderVector = shader.selectSingleNode(u"animVector").cloneNode(true);
    renamed.replaceChild(shaderVector, renamed.selectSingleNode(u"animVector"));
    EXPECT_FALSE(readAnimation.readXml(renamed)) << "a shader effect";
    // The refused element asked for words, yet the block still has characters: a refusal leaves
    // the settings as they were.
    EXPECT_EQ(readAnimation.unitKind, EffectBlock::kChar);
    ASSERT_TRUE(readAnimation.readXml(motion));
    EXPECT_EQ(readAnimation.getNameCopy(), "slide");
    EXPECT_EQ(readAnimation.unitKind, EffectBlock::kWord);
    ASSERT_TRUE(readShader.readXml(shader));
    EXPECT_EQ(readShader.getNameCopy(), "glow");
    // Reading only records the effect; binding waits for prepare.
    EXPECT_FALSE(readShader.bound()) << "bound at its first prepare";

    const std::string written = utf16ToUtf8(box->toXml(document).xml());
    auto again = readBox(written);
    EXPECT_EQ(again->getMotion(), "slide");
    EXPECT_EQ(again->getCharEffect(), "glow");
    XmlDocument second;
    // Comparing the text of both writings catches anything that the reader drops or the writer
    // changes.
    EXPECT_EQ(utf16ToUtf8(again->toXml(second).xml()), written);
    // A block element without its parts refuses the whole box.
    auto unchanged = makeBox(80, "keep");
    XmlDocument bad;
    EXPECT_THROW(unchanged->readXml(parsed(bad, R"(<textbox x="0" y="0" width="80" height="20"><content/>)"
                                                R"(<animationBlocks><animationBlock/></animationBlocks></textbox>)")),
        ComError);
    // The failed read must not have emptied the box first: its old text is still there after the
    // exception.
    EXPECT_EQ(textOf(*unchanged), "keep");
}

} // namespace
