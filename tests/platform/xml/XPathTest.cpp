/*
 * Runs XPath selections over an album document and a playlist and checks which nodes come back and
 * in what order. The main test walks kCases: a row picks a context node from the root element,
 * evaluates an expression there, and compares the results, written as text by describe, with the
 * expected list. The other tests cover a path that starts at the document root, attribute nodes
 * that stay tied to their element, and expressions that have to raise an error.
 */
#include "platform/xml/XmlDom.h"

#include "tests/support/Utf16Trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An album document that holds every kind of node the system's selections reach.
const char16_t kAlbum[] = uR"(<?xml version="1.0"?>
<vimsy>
<scenes width="640" height="480">
<scene playTime="3" transPlayTime="1" imgEffect="null" transEffect="null" imgEffectIID="fx-1">
<image path="a.jpg" iid="img-1"/>
<components>
<textbox x="10" y="20"><content><p align="left"><style name="n" iid="font-1" size="12">ab</style><style name="n" size="12">   </style></p><p align="right"/></content></textbox>
<rasterClipart type="remote" iid="r-1"/>
<rasterClipart type="local" iid="r-2"/>
<textBalloon><vectorClipart type="remote" iid="v-1"/><textbox><content><p><style iid="font-2">c</style></p></content></textbox></textBalloon>
<vectorClipart type="local" iid="v-2"/>
<rasterClipart iid="r-3"/>
<soundClip start="s-1" end="e-1"/>
<soundClip end="e-2"/>
</components>
</scene>
<scene playTime="2.5">
<movie path="m.avi" iid="mov-1"/>
</scene>
<scene/>
<masterScene><components><rasterClipart type="remote" iid="r-m"/><textbox><content><p><style>m</style></p></content></textbox></components></masterScene>
</scenes>
<skin iid="k" url="u" desc="d"/>
</vimsy>
)";

// The first ENTRY lies outside REPEAT and holds no REF, so the path has to go through REPEAT to
// find one.
const char16_t kPlaylist[] = uR"(<ASX version="3.0"><ENTRY><TITLE>t</TITLE></ENTRY><REPEAT><ENTRY><REF HREF="song.wma"/></ENTRY></REPEAT></ASX>)";

struct Case {
    const char* name;
    const char16_t* context; // an expression that selects the context from the root element
    const char16_t* xpath;
    std::vector<std::u16string> expect; // nodeName=text of each result, in order
};

// An element is shown by its iid and other nodes by their text. An element without an iid leaves
// nothing after the sign, so a paragraph reads "p=" and such rows check just the names and the
// count.
std::u16string describe(const XmlNode& n)
{
    std::u16string text = n.nodeType() == NODE_ELEMENT ? n.getAttribute(u"iid").value_or(u"") : n.text();
    return n.nodeName() + u"=" + text;
}

// The album holds nodes that a loose match would pick up by mistake. r-3 has no type, so it is in
// neither the remote nor the local row, and masterScene is not a scene. v-1 and font-2 lie inside
// textBalloon, where // reaches them but a plain child step from components would not. The
// predicate [../@type = "remote"] stands on the attribute and steps back to its element to test a
// sibling attribute.
const Case kCases[] = {
    { "scene play times", u"scenes", u"scene/@playTime", { u"playTime=3", u"playTime=2.5" } },
    { "media path of a picture", u"scenes/scene[1]", u"image/@path | movie/@path", { u"path=a.jpg" } },
    { "media path of a movie", u"scenes/scene[2]", u"image/@path | movie/@path", { u"path=m.avi" } },
    { "media id", u"scenes/scene[2]", u"image/@iid | movie/@iid", { u"iid=mov-1" } },
    { "no media", u"scenes/scene[3]", u"image/@path | movie/@path", {} },
    { "remote raster clip-art", u"scenes/scene[1]", u"components//rasterClipart/@iid[../@type = \"remote\"]", { u"iid=r-1" } },
    { "local raster clip-art", u"scenes/scene[1]", u"components//rasterClipart/@iid[../@type = \"local\"]", { u"iid=r-2" } },
    { "remote vector clip-art", u"scenes/scene[1]", u"components//vectorClipart/@iid[../@type = \"remote\"]", { u"iid=v-1" } },
    { "local vector clip-art", u"scenes/scene[1]", u"components//vectorClipart/@iid[../@type = \"local\"]", { u"iid=v-2" } },
    { "style ids at any depth", u"scenes/scene[1]", u"components//style/@iid", { u"iid=font-1", u"iid=font-2" } },
    { "sound clips in document order", u"scenes/scene[1]", u"components//soundClip/@start | components//soundClip/@end",
        { u"start=s-1", u"end=e-1", u"end=e-2" } },
    { "image effect package", u"scenes/scene[1]", u"@imgEffectIID", { u"imgEffectIID=fx-1" } },
    { "master scene clip-art", u"scenes/masterScene", u"components//rasterClipart/@iid[../@type = \"remote\"]", { u"iid=r-m" } },
    { "text box paragraphs", u"scenes/scene[1]", u"components//textbox/content/p", { u"p=", u"p=", u"p=" } },
    { "style texts keep blanks", u"scenes/scene[1]/components/textbox/content/p[1]", u"style/text()", { u"#text=ab", u"#text=   " } },
    { "scene pictures", u".", u"scenes/scene/image", { u"image=img-1" } },
    { "scene children", u"scenes", u"scene", { u"scene=", u"scene=", u"scene=" } },
    { "every scene below", u".", u".//scene", { u"scene=", u"scene=", u"scene=" } },
    { "direct child by name", u".", u"skin", { u"skin=k" } },
    { "master scene by name", u"scenes", u"masterScene", { u"masterScene=" } },
    { "absent child", u"scenes/scene[3]", u"components", {} },
};

} // namespace

TEST(XPath, EveryFormTheDocumentsUseSelectsInDocumentOrder)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(kAlbum)) << std::string(doc.parseError().reason.begin(), doc.parseError().reason.end());
    XmlNode root = doc.documentElement();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The context is itself found by an XPath expression; "." gives the root element.
        XmlNode context = root.selectSingleNode(c.context);
        ASSERT_TRUE(context);
        XmlNodeList list = context.selectNodes(c.xpath);
        std::vector<std::u16string> got;
        for (const XmlNode& n : list)
            got.push_back(describe(n));
        EXPECT_EQ(got, c.expect);
        // The single selection has to agree with the list: it gives the same node as item(0), not
        // merely one with equal text, or a null node where the list is empty.
        XmlNode first = context.selectSingleNode(c.xpath);
        if (c.expect.empty()) {
            EXPECT_FALSE(first);
            EXPECT_FALSE(list.item(0));
        } else {
            ASSERT_TRUE(first);
            EXPECT_EQ(describe(first), c.expect.front());
            EXPECT_EQ(first, list.item(0));
        }
        // length() is one past the last index. An index there or below zero gives a null node and
        // does not raise.
        EXPECT_FALSE(list.item(list.length()));
        EXPECT_FALSE(list.item(-1));
    }
}

TEST(XPath, PlaylistRepeatIsFoundFromTheRootElement)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(kPlaylist));
    // A leading // starts at the document root, whichever node the selection is called on.
    XmlNode ref = doc.documentElement().selectSingleNode(u"//REPEAT/ENTRY/REF");
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref.getAttribute(u"HREF"), u"song.wma");

    // The same document object is loaded again. Now an ENTRY with a REF exists, but no REPEAT
    // holds it, so the result has to be null.
    ASSERT_TRUE(doc.loadXML(u"<ASX><ENTRY><REF HREF=\"a\"/></ENTRY></ASX>"));
    EXPECT_FALSE(doc.documentElement().selectSingleNode(u"//REPEAT/ENTRY/REF"));
}

TEST(XPath, SelectedAttributesLeadBackToTheirElement)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(kAlbum));
    // The path matches r-1, r-2 and r-3 in the first scene; a single selection returns the first
    // in document order, r-1.
    XmlNode iid = doc.documentElement().selectSingleNode(u"scenes/scene/components/rasterClipart/@iid");
    ASSERT_TRUE(iid);
    EXPECT_EQ(iid.nodeType(), NODE_ATTRIBUTE);
    EXPECT_EQ(iid.nodeValue(), u"r-1");
    EXPECT_EQ(iid.xml(), u"iid=\"r-1\"");
    XmlNode owner = iid.parentNode();
    EXPECT_EQ(owner.nodeName(), u"rasterClipart");
    EXPECT_EQ(owner.getAttribute(u"type"), u"remote");
    // Writing through the attribute node changes the document.
    iid.setText(u"r-9");
    EXPECT_EQ(owner.getAttribute(u"iid"), u"r-9");
}

TEST(XPath, ExpressionsThatSelectNoNodesAreErrors)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(kAlbum));
    XmlNode root = doc.documentElement();
    // count(scenes) is well-formed XPath but yields a number, not nodes. The other four do not
    // parse. Both kinds have to raise the same code.
    for (const char16_t* bad : { u"scenes/[", u"count(scenes)", u"", u"@", u"scene[" }) {
        SCOPED_TRACE(utf16Trace(bad));
        try {
            root.selectNodes(bad);
            // Reached when nothing was raised. ADD_FAILURE records that and lets the loop go on to
            // the next expression.
            ADD_FAILURE() << "no error";
        } catch (const ComError& e) {
            EXPECT_EQ(e.hresult(), E_FAIL);
        }
    }
}
