// Text box elements from outside bytes: each "textbox" of the document is
// read into a box on a small slide; one that does not read leaves the box
// empty, one that reads is written and read again to the same characters and
// the same element, laid out, drawn, edited and given its properties again.

#include "engine/scene/QV_Glyph.h"
#include "engine/scene/QV_TextBox.h"
#include "engine/scene/QV_TextBoxView.h"
#include "engine/scene/TextCaret.h"
#include "fuzz/FuzzSupport.h"
#include "platform/xml/XmlDom.h"
#include "tests/engine/scene/CanvasSlide.h"

#include <cstdint>
#include <string>

namespace {

// The character codes of every paragraph, ends included.
std::u32string codesOf(const QV_TextBox& box)
{
    std::u32string codes;
    for (const Component* paragraph : box)
        for (const Component* glyph : *paragraph)
            codes += static_cast<char32_t>(static_cast<const QV_Glyph*>(glyph)->code());
    return codes;
}

void edit(QV_TextBox& box)
{
    TextCaret& caret = *box.caret();
    caret.moveEnd(false);
    caret.moveLeft(1, true);
    caret.moveUp(true);
    caret.insertText("a b\r\nc", nullptr);
    caret.moveHome(false);
    caret.moveDown(true);
    box.setCharSize(30);
    box.setAlignment(3);
    caret.deleteForward();
    caret.selectAll();
    box.setCharColor(0x80FF0000);
    caret.moveRight(1, false);
    caret.deleteForward();
    box.resizeBy(-7, 0);
    box.layoutIfNeeded();
}

void exercise(CanvasSlide& slide, const XmlNode& element)
{
    QV_TextBox box(&slide);
    try {
        box.readXml(element);
    } catch (const ComError&) {
        // Refused whole: nothing of the element is in the box.
        if (box.paragraphCount() != 0 || box.caret())
            __builtin_trap();
        return;
    }
    // Read back, the same characters; written again, the same element. (The
    // first writing may differ: a face that the code page cannot hold comes
    // back as '?', as this build's own Korean literals do.)
    XmlDocument out;
    QV_TextBox again(&slide);
    again.readXml(box.toXml(out));
    if (codesOf(again) != codesOf(box))
        __builtin_trap();
    const std::u16string written = again.toXml(out).xml();
    QV_TextBox third(&slide);
    third.readXml(again.toXml(out));
    if (third.toXml(out).xml() != written)
        __builtin_trap();

    if (RenderInterfaceEx* ri = slide.getRenderInterface(); ri && ri->lock()) {
        box.renderTransformed();
        box.renderOverlayAtTransformed(0);
        if (RenderInterfaceEx* own = box.pushTransform()) {
            box.view()->drawSelection(own);
            own->popMatrix();
        }
        ri->unlock();
        if (!ri->matrixStack.empty())
            __builtin_trap();
    }
    edit(box);
    box.readProperties(element);
    again.readXml(box.toXml(out));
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
    CanvasSlide slide(64, 48);
    int read = 0;
    for (const XmlNode& n : doc.documentElement().selectNodes(u"descendant-or-self::textbox")) {
        exercise(slide, n);
        if (++read == 16)
            break;
    }
    return 0;
}
