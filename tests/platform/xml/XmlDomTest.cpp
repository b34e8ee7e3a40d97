/*
 * Builds, loads, edits and saves XML trees through document and node handles, and checks the
 * resulting text, the identity of nodes and the errors. Several tests start from newAlbum, a vimsy
 * root with an empty scenes child, change it, and compare its serialised form. Nodes are handles,
 * so one that is held across an edit, a removal or a move to another document still has to reach
 * its node. Loading reports failure by returning false and filling parseError, while refused edits
 * raise a ComError, whose code raised returns.
 */
#include "platform/xml/XmlDom.h"
#include "platform/xml/TypedText.h"

#include "platform/base/Cp949.h"
#include "platform/base/Files.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A file that cannot be read is recorded as a failure without ending the test, since ASSERT works
// only in functions that return void.
std::string fileText(const std::string& path)
{
    FileBytes f = readWholeFile(path, 1 << 20);
    EXPECT_TRUE(f.ok()) << path;
    return std::string(f.bytes.begin(), f.bytes.end());
}

// Serialised text becomes UTF-8 here, so it can be compared with plain string literals.
std::string narrow(const std::u16string& s)
{
    return utf16ToUtf8(s);
}

// std::function lets the calls capture the document and its nodes, which a function pointer could
// not. S_OK means that f returned without raising.
HRESULT raised(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ComError& e) {
        return e.hresult();
    }
    return S_OK;
}

// The skeleton that the album document starts from.
XmlDocument newAlbum()
{
    XmlDocument doc;
    doc.appendChild(doc.createProcessingInstruction(u"xml", u"version=\"1.0\""));
    // appendChild returns the node it was given, so the root can be created, placed and kept in
    // one step. It follows the declaration, which has to be the first node.
    XmlNode root = doc.appendChild(doc.createElement(u"vimsy"));
    root.appendChild(doc.createElement(u"scenes"));
    return doc;
}

} // namespace

TEST(XmlDom, NewDocumentIsSavedWithTheDeclarationFirst)
{
    TempDir dir;
    XmlDocument doc = newAlbum();
    doc.save(dir.file("album.xml"));
    // The declaration and the root end with a line break, but nothing is added inside the root,
    // where white space would become content.
    EXPECT_EQ(fileText(dir.file("album.xml")), "<?xml version=\"1.0\"?>\n<vimsy><scenes/></vimsy>\n");

    // A loaded declaration with an encoding is written back in the one form.
    XmlDocument other;
    ASSERT_TRUE(other.loadXML(u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><!--c--><a/>"));
    other.save(dir.file("other.xml"));
    // The encoding and standalone entries are dropped, and the comment before the root is kept on
    // a line of its own.
    EXPECT_EQ(fileText(dir.file("other.xml")), "<?xml version=\"1.0\"?>\n<!--c-->\n<a/>\n");
    // Also without any declaration in the tree.
    XmlDocument bare;
    bare.appendChild(bare.createElement(u"map"));
    // xml() on a document supplies the declaration, as save does. On a single element, as in the
    // tests below, it gives the element alone.
    EXPECT_EQ(narrow(bare.xml()), "<?xml version=\"1.0\"?>\n<map/>\n");
}

TEST(XmlDom, SignificantWhiteSpaceAndSpecialCharactersRoundTripExactly)
{
    // The input holds what a careless writer would change. In an attribute a raw tab or line break
    // is read back as a blank, and a raw carriage return in text is read back as a line feed, so
    // these characters have to be written as references such as &#13;. The style of three blanks
    // and the blanks between elements have to stay as well.
    const std::string text = "<?xml version=\"1.0\"?>\n"
                             "<vimsy>\n  <scenes>\t<p><style>   </style><style> a  b </style>\n</p></scenes>"
                             "<t a=\"&quot;&lt;&amp;&gt;'&#9;&#10;&#13;\">&lt;&amp;&gt;\"'&#13;\n\t</t>"
                             "<c><![CDATA[x]]]]><![CDATA[>y <&>]]></c><?pi data?><!-- note --><e/></vimsy>\n";
    TempDir dir;
    writeBytes(dir.file("in.xml"), text);
    XmlDocument doc;
    ASSERT_TRUE(doc.load(dir.file("in.xml")));
    XmlNodeList styles = doc.documentElement().selectNodes(u"scenes/p/style");
    ASSERT_EQ(styles.length(), 2);
    EXPECT_EQ(styles.item(0).text(), u"   ");
    EXPECT_EQ(styles.item(0).firstChild().nodeType(), NODE_TEXT);
    EXPECT_EQ(styles.item(1).text(), u" a  b ");
    XmlNode t = doc.documentElement().selectSingleNode(u"t");
    EXPECT_EQ(t.getAttribute(u"a"), u"\"<&>'\t\n\r");
    EXPECT_EQ(t.text(), u"<&>\"'\r\n\t");
    // The sequence ]]> cannot stand inside one CDATA section, so the input splits it: the first
    // section holds x]] and the second >y <&>. Read together they give x]]>y <&>.
    EXPECT_EQ(doc.documentElement().selectSingleNode(u"c").text(), u"x]]>y <&>");
    // The white space between elements is kept as text nodes.
    EXPECT_EQ(doc.documentElement().firstChild().nodeType(), NODE_TEXT);
    EXPECT_EQ(doc.documentElement().firstChild().text(), u"\n  ");

    doc.save(dir.file("out.xml"));
    std::string saved = fileText(dir.file("out.xml"));
    // rfind with position 0 can match just at the start, so this is a test for a prefix.
    EXPECT_EQ(saved.rfind("<?xml version=\"1.0\"?>\n", 0), 0u);
    XmlDocument again;
    ASSERT_TRUE(again.load(dir.file("out.xml")));
    // The saved file may be spelled differently from the input, so it is not compared with it.
    // Instead the tree read from it has to serialise alike, and a second save has to give the same
    // bytes as the first.
    EXPECT_EQ(again.xml(), doc.xml());
    again.save(dir.file("out2.xml"));
    EXPECT_EQ(fileText(dir.file("out2.xml")), saved);
    EXPECT_EQ(again.documentElement().selectSingleNode(u"t").text(), u"<&>\"'\r\n\t");
}

TEST(XmlDom, KoreanTextIsUtf16InsideAndUtf8InTheFile)
{
    TempDir dir;
    const std::string cp949 = "\xB5\xB8\xBF\xF2"; // "돋움" in CP949
    XmlDocument doc = newAlbum();
    XmlNode style = doc.createElement(u"style");
    style.setAttribute(u"name", cp949ToUtf16(cp949));
    style.appendChild(doc.createTextNode(cp949ToUtf16(cp949 + " x")));
    doc.documentElement().appendChild(style);
    doc.save(dir.file("k.xml"));
    // These are the same two syllables in UTF-8, three bytes each where CP949 takes two, so the
    // file holds converted text and not the CP949 bytes.
    EXPECT_NE(fileText(dir.file("k.xml")).find("name=\"\xEB\x8F\x8B\xEC\x9B\x80\""), std::string::npos);
    XmlDocument back;
    ASSERT_TRUE(back.load(dir.file("k.xml")));
    XmlNode s = back.documentElement().selectSingleNode(u"style");
    EXPECT_EQ(utf16ToCp949(*s.getAttribute(u"name")), cp949);
    EXPECT_EQ(utf16ToCp949(s.text()), cp949 + " x");
}

TEST(XmlDom, DtdsAreRefusedAndUnknownEntitiesStayText)
{
    // The rows fall into two groups: a DOCTYPE in its internal and external forms, and text that
    // is not a well-formed document, such as one with two roots or none.
    struct Case {
        const char* name;
        const char16_t* text;
    } refused[] = {
        { "internal entity", u"<!DOCTYPE a [<!ENTITY x \"boom\">]><a>&x;</a>" },
        { "external entity", u"<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><a>&x;</a>" },
        { "external DTD", u"<!DOCTYPE a SYSTEM \"http://example.invalid/a.dtd\"><a/>" },
        { "two roots", u"<a/><b/>" },
        { "no root", u"<!--only-->" },
        { "empty", u"" },
        { "unclosed", u"<a><b></a>" },
        { "bad attribute", u"<a x=1/>" },
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        XmlDocument doc;
        ASSERT_TRUE(doc.loadXML(u"<keep/>"));
        EXPECT_FALSE(doc.loadXML(c.text));
        EXPECT_EQ(doc.parseError().errorCode, E_FAIL);
        EXPECT_FALSE(doc.parseError().reason.empty());
        // The tree that was there stays.
        ASSERT_TRUE(doc.documentElement());
        EXPECT_EQ(doc.documentElement().nodeName(), u"keep");
    }
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(u"<a>&x;&lt;&gt;&amp;&quot;&apos;&#xC624;&#65;</a>"));
    EXPECT_EQ(doc.documentElement().text(), u"&x;<>&\"'\uC624A");
    EXPECT_EQ(doc.parseError().errorCode, S_OK);
    EXPECT_TRUE(doc.parseError().reason.empty());
}

TEST(XmlDom, LoadReportsFilesThatCannotBeRead)
{
    TempDir dir;
    XmlDocument doc;
    // A missing file is reported through the return value and a reason, without an exception.
    EXPECT_FALSE(doc.load(dir.file("missing.xml")));
    EXPECT_FALSE(doc.parseError().reason.empty());
    writeBytes(dir.file("bad.xml"), std::string("<a><b></a>"));
    EXPECT_FALSE(doc.load(dir.file("bad.xml")));
    // The error is a </a> where </b> is due. Just the sign of the position is checked, so the
    // exact offset is left open.
    EXPECT_GE(doc.parseError().filepos, 0);
    // Neither load produced a tree, so there is no root. documentElement then gives a null node
    // rather than raising.
    EXPECT_FALSE(doc.documentElement());
}

TEST(XmlDom, FilesInUtf16OrWithAByteOrderMarkAreRead)
{
    TempDir dir;
    const std::string utf8 = "\xEF\xBB\xBF<a t=\"\xEC\x98\xA4\"/>";
    writeBytes(dir.file("bom8.xml"), utf8);
    const char16_t utf16[] = u"\uFEFF<a t=\"\uC624\"/>";
    writeBytes(dir.file("bom16.xml"), utf16, sizeof utf16 - sizeof utf16[0]);
    for (const char* name : { "bom8.xml", "bom16.xml" }) {
        SCOPED_TRACE(name);
        XmlDocument doc;
        ASSERT_TRUE(doc.load(dir.file(name)));
        EXPECT_EQ(doc.documentElement().getAttribute(u"t"), u"\uC624");
        // The same bytes held in memory read alike.
        XmlDocument fromBytes;
        // name is a pointer, so the comparison goes through std::string; comparing it with the
        // literal directly would compare addresses.
        const std::string bytes = name == std::string("bom8.xml") ? utf8
                                                                  : std::string(reinterpret_cast<const char*>(utf16),
                                                                      sizeof utf16 - sizeof utf16[0]);
        ASSERT_TRUE(fromBytes.loadBytes(bytes.data(), bytes.size()));
        EXPECT_EQ(fromBytes.documentElement().getAttribute(u"t"), u"\uC624");
        // Bytes that do not parse leave the tree as it was.
        EXPECT_FALSE(fromBytes.loadBytes("<a><b></a>", 10));
        EXPECT_GE(fromBytes.parseError().filepos, 0);
        EXPECT_EQ(fromBytes.documentElement().getAttribute(u"t"), u"\uC624");
    }
}

TEST(XmlDom, TreeEditsMoveNodesAndKeepTheirIdentity)
{
    XmlDocument doc = newAlbum();
    XmlNode scenes = doc.documentElement().selectSingleNode(u"scenes");
    XmlNode a = doc.createElement(u"scene");
    XmlNode b = doc.createElement(u"scene");
    XmlNode c = doc.createElement(u"scene");
    a.setAttribute(u"n", u"a");
    b.setAttribute(u"n", u"b");
    c.setAttribute(u"n", u"c");
    XmlNode image = doc.createElement(u"image");
    // The image goes under a while a is still outside the tree, so the next append brings in a
    // whole subtree.
    a.appendChild(image);
    EXPECT_EQ(scenes.appendChild(a), a);
    scenes.appendChild(c);
    scenes.insertBefore(b, c);
    // Handles made before the insertion still reach the nodes in the tree.
    image.setAttribute(u"path", u"p.jpg");
    EXPECT_EQ(narrow(scenes.xml()), "<scenes><scene n=\"a\"><image path=\"p.jpg\"/></scene><scene n=\"b\"/><scene n=\"c\"/></scenes>");
    // XPath positions count from 1 and item() counts from 0, so scene[2] is b here and item(2)
    // further down is c.
    EXPECT_EQ(scenes.selectSingleNode(u"scene[2]"), b);
    EXPECT_EQ(b.parentNode(), scenes);
    EXPECT_EQ(a.nextSibling(), b);
    EXPECT_EQ(b.nextSibling(), c);
    EXPECT_EQ(scenes.firstChild(), a);
    EXPECT_EQ(scenes.childNodes().item(2), c);
    EXPECT_EQ(scenes.childNodes().length(), 3);

    // A removed node lives on outside the tree and can be put back.
    scenes.removeChild(a);
    EXPECT_FALSE(a.parentNode());
    // A selection also works from a node that has no parent, with that node as its context.
    EXPECT_EQ(a.selectSingleNode(u"image/@path").text(), u"p.jpg");
    // appendChild puts the node last and not back in its old place, so the order becomes b, c, a.
    scenes.appendChild(a);
    EXPECT_EQ(narrow(scenes.xml()), "<scenes><scene n=\"b\"/><scene n=\"c\"/><scene n=\"a\"><image path=\"p.jpg\"/></scene></scenes>");

    // Replacing keeps the position; the old child stays usable.
    XmlNode fresh = doc.createElement(u"scene");
    // The new child comes first in the call and the old one second; the old one is returned.
    EXPECT_EQ(scenes.replaceChild(fresh, c), c);
    EXPECT_EQ(b.nextSibling(), fresh);
    EXPECT_FALSE(c.parentNode());
    EXPECT_EQ(c.getAttribute(u"n"), u"c");

    // Copies are independent; a shallow copy keeps the attributes only.
    XmlNode deep = a.cloneNode(true);
    XmlNode shallow = a.cloneNode(false);
    EXPECT_EQ(narrow(deep.xml()), "<scene n=\"a\"><image path=\"p.jpg\"/></scene>");
    EXPECT_EQ(narrow(shallow.xml()), "<scene n=\"a\"/>");
    // A change to the copy must not show in a, from which it was made.
    deep.setAttribute(u"n", u"z");
    EXPECT_EQ(a.getAttribute(u"n"), u"a");
    EXPECT_FALSE(deep.parentNode());

    // setText replaces the children of an element.
    a.setText(u" t ");
    EXPECT_EQ(narrow(a.xml()), "<scene n=\"a\"> t </scene>");
    // The image was a child of a until setText took it out. The handle made earlier still reaches
    // it, now without a parent.
    EXPECT_FALSE(image.parentNode());
    EXPECT_EQ(image.getAttribute(u"path"), u"p.jpg");
}

TEST(XmlDom, NodesMoveBetweenDocumentsAndOutliveAReplacedTree)
{
    XmlDocument album = newAlbum();
    XmlDocument pasted;
    ASSERT_TRUE(pasted.loadXML(u"<copy><scene playTime=\"4\"><image path=\"x\"/></scene></copy>"));
    XmlNode scene = pasted.documentElement().firstChild();
    XmlNode image = scene.firstChild();
    XmlNode scenes = album.documentElement().firstChild();
    // Appending a node that belongs to another document moves it: it leaves pasted, whose root
    // becomes empty, and takes its children along.
    scenes.appendChild(scene);
    EXPECT_EQ(narrow(pasted.documentElement().xml()), "<copy/>");
    EXPECT_EQ(scene.parentNode(), scenes);
    // The handle to image was made before the move, so this shows that handles below the moved
    // node follow it as well.
    image.setAttribute(u"path", u"y");
    EXPECT_EQ(narrow(album.documentElement().xml()), "<vimsy><scenes><scene playTime=\"4\"><image path=\"y\"/></scene></scenes></vimsy>");

    XmlNode oldRoot = album.documentElement();
    // A successful load replaces the tree. The handles to the old one stay usable: oldRoot loses
    // its parent, and scene can still be read.
    ASSERT_TRUE(album.loadXML(u"<vimsy><scenes/></vimsy>"));
    EXPECT_NE(album.documentElement(), oldRoot);
    EXPECT_FALSE(oldRoot.parentNode());
    EXPECT_EQ(scene.getAttribute(u"playTime"), u"4");
    // The parent of the root element is the document itself, and the two handles compare equal.
    EXPECT_EQ(album.documentElement().parentNode(), album);
}

TEST(XmlDom, AttributesTellAbsentFromEmptyAndTakeTypedValues)
{
    XmlDocument doc = newAlbum();
    XmlNode e = doc.createElement(u"scene");
    // An absent attribute gives an empty optional, while one that is set to empty text gives an
    // optional holding an empty string. Callers can therefore tell the two apart.
    EXPECT_FALSE(e.getAttribute(u"playTime").has_value());
    e.setAttribute(u"imgEffect", u"");
    EXPECT_EQ(e.getAttribute(u"imgEffect"), u"");
    e.setAttribute(u"playTime", 3.0f);
    e.setAttribute(u"transPlayTime", 2.5f);
    // The type of the argument decides the text. As an int, -1 is written as -1; the same 32 bits
    // as an unsigned value, in the next line, give 4294967295. A bool gives a word, and a short
    // gives a number.
    e.setAttribute(u"color", -1);
    e.setAttribute(u"bgColor", 0xFFFFFFFFu);
    e.setAttribute(u"fixToImage", false);
    e.setAttribute(u"bkMusicSync", static_cast<short>(2));
    e.setAttribute(u"x", 120.5f);
    EXPECT_EQ(narrow(e.xml()),
        "<scene imgEffect=\"\" playTime=\"3\" transPlayTime=\"2.5\" color=\"-1\" bgColor=\"4294967295\" fixToImage=\"false\" "
        "bkMusicSync=\"2\" x=\"120.5\"/>");
    // Setting again keeps the attribute's place.
    e.setAttribute(u"playTime", 5.0f);
    EXPECT_EQ(e.getAttribute(u"playTime"), u"5");
    EXPECT_EQ(narrow(e.xml()).rfind("<scene imgEffect=\"\" playTime=\"5\" transPlayTime", 0), 0u);
    e.removeAttribute(u"playTime");
    // Removing an attribute that is not there does nothing and does not raise.
    e.removeAttribute(u"absent");
    EXPECT_FALSE(e.getAttribute(u"playTime"));
    // requireAttribute returns the string itself, not an optional. It suits attributes that must
    // exist, since a missing one raises E_POINTER.
    EXPECT_EQ(e.requireAttribute(u"color"), u"-1");

    // The typed values read back through a saved file.
    TempDir dir;
    const float m[16] = { 0.70710677f, 0.70710677f, 0, 0, -0.70710677f, 0.70710677f, 0, 0, 0, 0, 1, 0, 152.5f, -3.25f, 0, 1 };
    e.setAttribute(u"transform", formatFloatList(m));
    doc.documentElement().appendChild(e);
    doc.save(dir.file("typed.xml"));
    XmlDocument back;
    ASSERT_TRUE(back.load(dir.file("typed.xml")));
    XmlNode r = back.documentElement().selectSingleNode(u"scene");
    // The text goes through the strict reader for the type it was written from. Exact comparison
    // of the floats is right here, because their text has to identify the float completely.
    EXPECT_EQ(toFloat(r.requireAttribute(u"transPlayTime")), 2.5f);
    EXPECT_EQ(toFloat(r.requireAttribute(u"x")), 120.5f);
    EXPECT_EQ(toInt32(r.requireAttribute(u"color")), -1);
    EXPECT_EQ(toUInt32(r.requireAttribute(u"bgColor")), 0xFFFFFFFFu);
    EXPECT_EQ(toInt16(r.requireAttribute(u"bkMusicSync")), 2);
    EXPECT_FALSE(toBoolean(r.requireAttribute(u"fixToImage")));
    float read[16] = {};
    EXPECT_EQ(parseFloatList(r.requireAttribute(u"transform"), read), 16u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(read[i], m[i]) << i;

    // An attribute node that was selected survives its removal.
    XmlNode color = e.selectSingleNode(u"@color");
    e.removeAttribute(u"color");
    EXPECT_EQ(color.text(), u"-1");
    EXPECT_FALSE(color.parentNode());
}

TEST(XmlDom, FailuresRaiseTheirHresult)
{
    TempDir dir;
    writeBytes(dir.file("plain-file"), std::string("x"));
    XmlDocument doc = newAlbum();
    XmlNode root = doc.documentElement();
    // A selection that finds nothing gives a null handle. The first rows of the table use it as
    // the node called on and as an argument.
    XmlNode missing = root.selectSingleNode(u"nothing");
    XmlNode text = doc.createTextNode(u"t");
    // This element is never put into the tree, so to root it is no child, and it cannot serve as a
    // reference or be removed.
    XmlNode other = doc.createElement(u"other");
    // The calls capture by reference and run one after another in the loop below, all on the same
    // doc, so a refused edit must leave the tree as it was or it would disturb the rows after it.
    // E_POINTER marks a node or attribute that is not there, E_INVALIDARG a bad name or a node
    // that is no child, and E_FAIL an operation the tree, the XPath parser or the file system
    // refuses.
    struct Case {
        const char* name;
        HRESULT hr;
        std::function<void()> call;
    } cases[] = {
        { "attribute of a missing node", E_POINTER, [&] { missing.getAttribute(u"a"); } },
        { "selection from a missing node", E_POINTER, [&] { missing.selectNodes(u"scene"); } },
        { "text of a missing node", E_POINTER, [&] { missing.text(); } },
        { "appending a missing node", E_POINTER, [&] { root.appendChild(missing); } },
        { "missing required attribute", E_POINTER, [&] { root.requireAttribute(u"width"); } },
        { "attribute of a text node", E_POINTER, [&] { text.getAttribute(u"a"); } },
        { "child under a text node", E_FAIL, [&] { text.appendChild(doc.createElement(u"x")); } },
        { "second top element", E_FAIL, [&] { doc.appendChild(doc.createElement(u"x")); } },
        { "text at the top", E_FAIL, [&] { doc.appendChild(doc.createTextNode(u"x")); } },
        { "text for the top element", E_FAIL, [&] { doc.replaceChild(doc.createTextNode(u"x"), root); } },
        { "node below itself", E_FAIL, [&] { root.firstChild().appendChild(root); } },
        { "reference not a child", E_INVALIDARG, [&] { root.insertBefore(doc.createElement(u"x"), other); } },
        { "removing a stranger", E_INVALIDARG, [&] { root.removeChild(other); } },
        { "bad element name", E_INVALIDARG, [&] { doc.createElement(u"a b"); } },
        { "bad attribute name", E_INVALIDARG, [&] { other.setAttribute(u"1x", u"v"); } },
        { "bad XPath", E_FAIL, [&] { root.selectSingleNode(u"]"); } },
        { "unwritable file", E_FAIL, [&] { doc.save(dir.file("plain-file") + "/x.xml"); } },
        { "number out of range", DISP_E_OVERFLOW, [&] { toInt16(u"40000"); } },
        { "not a number", DISP_E_TYPEMISMATCH, [&] { toFloat(u"three"); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(raised(c.call), c.hr);
    }
    // Several rows tried to add to or replace the top level, and the same root has to be in place
    // after them.
    EXPECT_EQ(doc.documentElement(), root);
    // The top element can be replaced by one of its own descendants.
    XmlNode scenes = root.firstChild();
    // scenes is a child of the element it replaces, so it has to leave root before it can take
    // that place. root ends up outside the document.
    doc.replaceChild(scenes, root);
    EXPECT_EQ(doc.documentElement(), scenes);
    EXPECT_FALSE(root.parentNode());

    // Null handles can still be copied, compared and tested.
    XmlNode copy = missing;
    EXPECT_TRUE(copy == XmlNode());
    EXPECT_TRUE(copy.isNull());
    // Asking a null handle for something its node would have to supply raises, unlike the copy and
    // the comparisons above.
    EXPECT_EQ(raised([&] { missing.nodeType(); }), E_POINTER);
}

TEST(XmlDom, DeeplyNestedSubtreesAreRemovedAndMovedBetweenDocuments)
{
    // Deep enough that taking the subtree apart one call per level overflows the stack.
    constexpr int depth = 200000;
    std::u16string open, close;
    for (int i = 0; i < depth; ++i) {
        open += u"<a>";
        close += u"</a>";
    }
    // r holds a single chain of a elements, one inside the other, so taking out its first child
    // takes out the whole depth at once.
    const std::u16string text = u"<r>" + open + close + u"</r>";
    // How the subtree is written back: the innermost element is empty.
    const std::u16string inner = open.substr(3) + u"<a/>" + close.substr(4);

    // Each edit takes the subtree out of the tree; a held handle keeps a copy of it.
    struct Case {
        const char* name;
        std::function<XmlNode(XmlDocument& doc, XmlNode root)> edit; // returns the handle held, if any
        std::u16string after;
    } cases[] = {
        { "removed", [](XmlDocument&, XmlNode root) { root.removeChild(root.firstChild()); return XmlNode(); }, u"<r/>" },
        { "removed and held", [](XmlDocument&, XmlNode root) { return root.removeChild(root.firstChild()); }, u"<r/>" },
        { "replaced by text", [](XmlDocument&, XmlNode root) { root.setText(u"x"); return XmlNode(); }, u"<r>x</r>" },
        { "replaced by an element",
            [](XmlDocument& doc, XmlNode root) { return root.replaceChild(doc.createElement(u"b"), root.firstChild()); },
            u"<r><b/></r>" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XmlDocument doc;
        // The edits change the tree for good, so each row loads it afresh.
        ASSERT_TRUE(doc.loadXML(text));
        XmlNode held = c.edit(doc, doc.documentElement());
        EXPECT_EQ(doc.documentElement().xml(), c.after);
        // Where the row returned XmlNode(), nothing in the test holds the subtree after the edit.
        // Where it returned the old child, the subtree has to be complete, down to the innermost
        // element.
        if (held) {
            EXPECT_FALSE(held.parentNode());
            EXPECT_EQ(held.xml(), inner);
        }
    }

    // Moved into another document: the copy there is whole, handles inside it
    // reach their nodes, and the source keeps nothing of it.
    XmlDocument from;
    ASSERT_TRUE(from.loadXML(text));
    XmlNode top = from.documentElement().firstChild();
    // not(*) is true for an element without child elements, and in this chain that is the
    // innermost a alone.
    XmlNode innermost = top.selectSingleNode(u"descendant::a[not(*)]");
    ASSERT_TRUE(innermost);
    XmlDocument to;
    XmlNode x = to.appendChild(to.createElement(u"x"));
    x.appendChild(top);
    EXPECT_EQ(from.documentElement().xml(), u"<r/>");
    EXPECT_EQ(top.parentNode(), x);
    // The handle was made in the source document and is used after the move. The new attribute has
    // to show up in the text of the target, at the deepest level.
    innermost.setAttribute(u"k", u"v");
    EXPECT_EQ(x.xml(), u"<x>" + open.substr(3) + u"<a k=\"v\"/>" + close.substr(4) + u"</x>");
}

TEST(XmlDom, ValuesHoldingANullCharacterAreRefusedAndChangeNothing)
{
    // The length is given because a string built from the pointer alone would end at the null
    // character and hold just x.
    const std::u16string withNull(u"x\0y", 3);
    // The tree has one target for each kind of existing value: the attribute a, the text t inside
    // e, and the instruction, which is item(1) of the root's children.
    const std::u16string before = u"<r a=\"1\"><e>t</e><?p d?></r>";
    struct Case {
        const char* name;
        std::function<void(XmlDocument& doc, XmlNode root)> call;
    } cases[] = {
        { "text of an element", [&](XmlDocument&, XmlNode root) { root.setText(withNull); } },
        { "text of a text node", [&](XmlDocument&, XmlNode root) { root.firstChild().firstChild().setText(withNull); } },
        { "text of an attribute node", [&](XmlDocument&, XmlNode root) { root.selectSingleNode(u"@a").setText(withNull); } },
        { "data of an instruction", [&](XmlDocument&, XmlNode root) { root.childNodes().item(1).setText(withNull); } },
        { "existing attribute", [&](XmlDocument&, XmlNode root) { root.setAttribute(u"a", withNull); } },
        { "new attribute", [&](XmlDocument&, XmlNode root) { root.setAttribute(u"b", withNull); } },
        { "new text node", [&](XmlDocument& doc, XmlNode root) { root.appendChild(doc.createTextNode(withNull)); } },
        { "new instruction",
            [&](XmlDocument& doc, XmlNode root) { root.appendChild(doc.createProcessingInstruction(u"q", withNull)); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XmlDocument doc;
        ASSERT_TRUE(doc.loadXML(before));
        // Two of the calls create a node from the value and then append it. Whichever of the two
        // steps raises, the root's text compared below must be the same as before.
        EXPECT_EQ(raised([&] { c.call(doc, doc.documentElement()); }), E_INVALIDARG);
        EXPECT_EQ(doc.documentElement().xml(), before);
    }
}
