/*
 * Loads outside bytes as an XML document and drives the DOM through selecting, reading, writing
 * and moving nodes. Bytes that do not load end the run early. The text written once, before the
 * tree is touched, is the measure for both later checks: the reloaded document and the document
 * with its root replaced must write it again exactly.
 */
#include "fuzz/FuzzSupport.h"
#include "platform/xml/TypedText.h"
#include "platform/xml/XmlDom.h"

#include <cstdint>
#include <string>

namespace {

const char16_t* const kSelections[] = {
    u"scenes/scene/@playTime",
    u"scenes/scene/components//textbox/content/p",
    u"//REPEAT/ENTRY/REF",
    u"components//rasterClipart/@iid[../@type = \"remote\"]",
    u"image/@path | movie/@path",
    u".//style/text()",
    u"//*",
};

void touch(const XmlNode& n)
{
    n.nodeName();
    n.text();
    n.xml();
    if (n.nodeType() != NODE_ELEMENT)
        return;
    for (const char16_t* name : { u"x", u"width", u"transform", u"fixToImage" }) {
        auto value = n.getAttribute(name);
        if (!value)
            continue;
        float m[16] = {};
        parseFloatList(*value, m);
        toBoolean(*value);
        decimalToInt(*value);
        // A ComError is an accepted answer to text that is no number; another kind of exception
        // would end the run.
        try {
            toInt16(*value);
            toFloat(*value);
        } catch (const ComError&) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceMessageBoxes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    XmlDocument doc;
    if (!loadXmlInput(doc, data, size))
        return 0;
    XmlNode root = doc.documentElement();
    for (const char16_t* xpath : kSelections) {
        int seen = 0;
        for (const XmlNode& n : root.selectNodes(xpath)) {
            touch(n);
            if (++seen == 64)
                break;
        }
    }
    // What is written must read back as the same document.
    std::u16string text = doc.xml();
    XmlDocument again;
    if (!again.loadXML(text) || again.xml() != text)
        __builtin_trap();
    // Moving the tree into another document and back leaves it the same.
    XmlDocument other;
    // The copy leaves root in doc, where replaceChild still needs it as the node to replace.
    other.appendChild(root.cloneNode(true));
    doc.replaceChild(other.documentElement(), root);
    if (doc.xml() != text)
        __builtin_trap();
    return 0;
}
