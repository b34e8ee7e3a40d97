/*
 * Checks how a slide background's settings travel to and from the image element of a scene's XML.
 * The tests build a background of known slide size, load a photo into it, then write it to an
 * element or update it from one parsed out of literal text. Results are compared as attributes, as
 * getter values and as composited pixels, so a setting that is stored but not drawn also shows up.
 * Out-of-range values fall back to defaults or are wrapped, while text that does not convert
 * raises a ComError and leaves the background as it was.
 */
#include "engine/scene/SlideBackground.h"

#include "platform/xml/ComError.h"
#include "platform/xml/TypedText.h"
#include "platform/xml/XmlDom.h"
#include "tests/engine/scene/BackgroundFixture.h"
#include "tests/support/Utf16Trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The "image" element of a scene written as text.
XmlNode imageOf(XmlDocument& document, const std::u16string& xml)
{
    // EXPECT, not ASSERT, because googletest's fatal assertions need a function returning void.
    // The parsed tree belongs to the caller's document, and the path finds the image directly
    // under the scene root.
    EXPECT_TRUE(document.loadXML(u"<scene>" + xml + u"</scene>")) << utf16Trace(xml);
    return document.selectSingleNode(u"scene/image");
}

std::u16string attribute(const XmlNode& node, const char16_t* name)
{
    // The placeholder makes a missing attribute fail the comparison with readable text instead of
    // looking like an empty value.
    return node.getAttribute(name).value_or(u"(absent)");
}

// Compares the four edges as decimal text with the rectangle's inclusive values. A fatal failure
// here ends this helper alone; the calling test goes on.
void expectRectElement(const XmlNode& image, const char16_t* name, const RECT& r)
{
    SCOPED_TRACE(utf16Trace(name));
    const XmlNodeList found = image.selectNodes(name);
    // Exactly one element may carry the name: a second write that appended instead of reusing
    // would give two.
    ASSERT_EQ(found.length(), 1);
    const XmlNode e = found.item(0);
    EXPECT_EQ(attribute(e, u"left"), formatInteger(r.left));
    EXPECT_EQ(attribute(e, u"top"), formatInteger(r.top));
    EXPECT_EQ(attribute(e, u"right"), formatInteger(r.right));
    EXPECT_EQ(attribute(e, u"bottom"), formatInteger(r.bottom));
}

} // namespace

TEST(SlideBackgroundXml, SettingsAreWrittenAndReadBack)
{
    FakeItems items;
    items.add(kItemMask, "half", maskRecord(2, 1, { 0, 1, 255, 1 }));
    items.add(kItemBackdrop, "tile", backdropRecord(photoBmp(3, 2)));
    SlideBackground written(9, 7);
    loadPhoto(written, 6, 4);
    written.setColor(0xFF102030u, false);
    written.setMask("half", false);
    written.setBgImage("rsc://tile", false);
    ASSERT_TRUE(written.applyRotate(true));
    ASSERT_TRUE(written.applyCut({ 2, 1, 3, 4 }));

    // The element starts with a path and an align that the background did not write, to show which
    // of the two survives writing.
    XmlDocument document;
    XmlNode image = imageOf(document, u"<image path=\"photo.jpg\" align=\"2\"/>");
    EXPECT_TRUE(written.writeXml(document, image));
    // Written again, the rectangles' elements are reused.
    EXPECT_TRUE(written.writeXml(document, image));
    // 0xFF102030 in unsigned decimal: 4278190080 for the top byte plus 1056816 for the rest. A
    // signed conversion would give a negative number, which reading refuses.
    EXPECT_EQ(attribute(image, u"bgColor"), u"4279246896");
    EXPECT_EQ(attribute(image, u"rotation"), u"1");
    EXPECT_EQ(attribute(image, u"mask"), u"half");
    EXPECT_EQ(attribute(image, u"bgImage"), u"rsc://tile");
    EXPECT_EQ(attribute(image, u"path"), u"photo.jpg");
    // Writing removes align. Reading applies align on top of destRect, so an old value left here
    // could shift the saved rectangle sideways.
    EXPECT_FALSE(image.getAttribute(u"align"));
    expectRectElement(image, u"srcRect", written.srcRect());
    expectRectElement(image, u"destRect", written.destRect());

    // The reading background gets the same slide size and photo first, since equal pixels can be
    // expected only from equal inputs.
    SlideBackground read(9, 7);
    loadPhoto(read, 6, 4);
    EXPECT_TRUE(read.update(image, true));
    EXPECT_EQ(read.bgColor(), 0xFF102030u);
    EXPECT_EQ(read.rotation(), 1);
    EXPECT_EQ(read.mask(), "half");
    EXPECT_EQ(read.bgImage(), "rsc://tile");
    EXPECT_EQ(read.srcRect(), written.srcRect());
    EXPECT_EQ(read.destRect(), written.destRect());
    EXPECT_EQ(compositePixels(read), compositePixels(written));
}

TEST(SlideBackgroundXml, ReadingIsBounded)
{
    // A 4 x 2 photo on a 10 x 6 slide lies at (3, 2)-(6, 3).
    const RECT dest { 3, 2, 6, 3 };
    // Right and bottom are inclusive: columns 0 to 3 and rows 0 to 1 cover the 4 x 2 photo. The
    // default destination is centred, with left (10 - 4) / 2 = 3 and top (6 - 2) / 2 = 2.
    const RECT src { 0, 0, 3, 1 };
    // Rotation wraps into 0 to 3, so 5 gives 1 and -6 gives -6 + 8 = 2. With inclusive edges, 0 to
    // 0 is one valid pixel, while left 5 with right 4 is empty and the default stays. Align 1, 2
    // and 3 move the rectangle sideways and keep its rows: a width of 4 on 10 gives left 0, 3 or
    // 6. Align 0 and 4 have no effect.
    const struct {
        const char* name;
        std::u16string xml;
        std::uint32_t color;
        int rotation;
        RECT dest, src;
    } cases[] = {
        { "nothing", u"<image/>", 0, 0, dest, src },
        { "largest colour", u"<image bgColor=\"4294967295\"/>", 0xFFFFFFFFu, 0, dest, src },
        { "rotation 3", u"<image rotation=\"3\"/>", 0, 3, dest, src },
        { "rotation 5", u"<image rotation=\"5\"/>", 0, 1, dest, src },
        { "rotation -1", u"<image rotation=\"-1\"/>", 0, 3, dest, src },
        { "rotation -6", u"<image rotation=\"-6\"/>", 0, 2, dest, src },
        { "one pixel", u"<image><destRect left=\"0\" top=\"0\" right=\"0\" bottom=\"0\"/></image>", 0, 0, { 0, 0, 0, 0 },
            src },
        { "inside out", u"<image><destRect left=\"5\" top=\"0\" right=\"4\" bottom=\"3\"/></image>", 0, 0, dest, src },
        { "wider than any image", u"<image><destRect left=\"0\" top=\"0\" right=\"16384\" bottom=\"3\"/></image>", 0, 0,
            dest, src },
        { "far away", u"<image><destRect left=\"30000000\" top=\"0\" right=\"30000001\" bottom=\"3\"/></image>", 0, 0,
            dest, src },
        { "source", u"<image><srcRect left=\"1\" top=\"0\" right=\"2\" bottom=\"1\"/></image>", 0, 0, dest,
            { 1, 0, 2, 1 } },
        { "empty source", u"<image><srcRect left=\"2\" top=\"1\" right=\"1\" bottom=\"1\"/></image>", 0, 0, dest, src },
        { "align left", u"<image align=\"1\"/>", 0, 0, { 0, 2, 3, 3 }, src },
        { "align centre", u"<image align=\"2\"><destRect left=\"0\" top=\"1\" right=\"3\" bottom=\"2\"/></image>", 0, 0,
            { 3, 1, 6, 2 }, src },
        { "align right", u"<image align=\"3\"><destRect left=\"0\" top=\"1\" right=\"3\" bottom=\"2\"/></image>", 0, 0,
            { 6, 1, 9, 2 }, src },
        { "align 0", u"<image align=\"0\"/>", 0, 0, dest, src },
        { "align 4", u"<image align=\"4\"/>", 0, 0, dest, src },
    };
    // A fresh background for each case keeps one case's settings from hiding a fallback in the
    // next. Update returns true even where a value was replaced by its default.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SlideBackground background(10, 6);
        loadPhoto(background, 4, 2);
        XmlDocument document;
        EXPECT_TRUE(background.update(imageOf(document, c.xml), true));
        EXPECT_EQ(background.bgColor(), c.color);
        EXPECT_EQ(background.rotation(), c.rotation);
        EXPECT_EQ(background.destRect(), c.dest);
        EXPECT_EQ(background.srcRect(), c.src);
        ASSERT_NE(background.composite(), nullptr);
    }
}

TEST(SlideBackgroundXml, AnElementThatDoesNotReadChangesNothing)
{
    // Most cases pair the faulty value with valid settings, such as bgColor 7 or rotation 1, that
    // would show if update stored values while still reading. The expected code tells the failures
    // apart: text that is no number, a number out of range, or an attribute that is absent.
    const struct {
        const char* name;
        std::u16string xml;
        HRESULT hr;
    } cases[] = {
        { "rotation no number", u"<image bgColor=\"7\" mask=\"m\" rotation=\"x\"/>", DISP_E_TYPEMISMATCH },
        { "negative colour", u"<image rotation=\"1\" bgColor=\"-1\"/>", DISP_E_OVERFLOW },
        { "rectangle without its bottom",
            u"<image bgColor=\"7\" mask=\"m\"><destRect left=\"0\" top=\"0\" right=\"3\"/></image>", E_POINTER },
        { "rectangle value no number",
            u"<image rotation=\"1\"><srcRect left=\"a\" top=\"0\" right=\"1\" bottom=\"1\"/></image>",
            DISP_E_TYPEMISMATCH },
        { "align past 32 bits", u"<image bgColor=\"7\" align=\"99999999999\"/>", DISP_E_OVERFLOW },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SlideBackground background(10, 6);
        loadPhoto(background, 4, 2);
        // Taken before the failing update, so the later comparison also catches a composite that
        // was rebuilt from half-read settings.
        const auto pixels = compositePixels(background);
        XmlDocument document;
        try {
            background.update(imageOf(document, c.xml), true);
            ADD_FAILURE() << "no error raised";
        } catch (const ComError& e) {
            EXPECT_EQ(e.hresult(), c.hr);
        }
        EXPECT_EQ(background.bgColor(), 0u);
        EXPECT_EQ(background.rotation(), 0);
        // "null" is the mask name of a background that was given no mask, so the "m" of the
        // element has not been kept.
        EXPECT_EQ(background.mask(), "null");
        EXPECT_EQ(background.destRect(), (RECT { 3, 2, 6, 3 }));
        EXPECT_EQ(background.srcRect(), (RECT { 0, 0, 3, 1 }));
        EXPECT_EQ(compositePixels(background), pixels);
    }
}

// A background read again takes the mask and the backdrop that the element
// now names, not those it had loaded.
TEST(SlideBackgroundXml, ReadingAgainLoadsTheNewMaskAndBackdrop)
{
    FakeItems items;
    items.add(kItemMask, "full", uniformMask(1, 1, 255));
    items.add(kItemMask, "zero", uniformMask(1, 1, 0));
    SlideBackground background(6, 4);
    loadPhoto(background, 2, 2, [](int, int) { return 0u; });
    background.setColor(0xFFFFFFu, false);
    background.setMask("full", false);
    // Where the mask is 255 the colour covers the black photo, so the whole slide is white. This
    // proves that the first mask is in use before the element names another.
    expectComposite(background, 6, 4, [](int, int) { return 0xFFFFFFFFu; });

    XmlDocument document;
    EXPECT_TRUE(background.update(imageOf(document, u"<image mask=\"zero\" bgColor=\"255\"/>"), true));
    // Mask value 0 lets the photo through. The 2 x 2 photo is centred on 6 x 4 at columns 2 to 3
    // and rows 1 to 2 and shows black there; the rest has the new colour, 255, drawn opaque as
    // 0xFF0000FF.
    expectComposite(background, 6, 4,
        [](int x, int y) { return x >= 2 && x <= 3 && y >= 1 && y <= 2 ? 0xFF000000u : 0xFF0000FFu; });
}

TEST(SlideBackgroundXml, StrippingRemovesEverySetting)
{
    SlideBackground background(9, 7);
    loadPhoto(background, 6, 4);
    XmlDocument document;
    XmlNode image = imageOf(document, u"<image path=\"photo.jpg\"><srcRect/><other/></image>");
    background.writeXml(document, image);
    // One srcRect was there before writing and this destRect comes after it, so stripping has to
    // remove rectangles whoever added them. The path and the unrelated child are not settings and
    // must remain.
    image.appendChild(document.createElement(u"destRect"));
    EXPECT_TRUE(SlideBackground::stripXml(image));
    EXPECT_EQ(utf16Trace(image.xml()), "<image path=\"photo.jpg\"><other/></image>");
}
