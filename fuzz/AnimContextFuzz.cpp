// Effect settings read from an album's "animContext" elements: every element
// of the document is read into a context; one that reads writes an element
// that reads back to itself, one that is refused leaves the context as it
// was.
//
// Input: an XML document as UTF-8 text.

#include "engine/animation/AnimVectorContext.h"
#include "fuzz/FuzzSupport.h"
#include "platform/xml/XmlDom.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

std::u16string written(const AnimVectorContext& c)
{
    XmlDocument doc;
    return c.writeXml(doc).xml();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    XmlDocument doc;
    if (!loadXmlInput(doc, data, size))
        return 0;
    AnimVectorContext context;
    for (const XmlNode& element : doc.selectNodes(u"//animContext")) {
        const std::u16string before = written(context);
        try {
            context.readXml(element);
        } catch (const ComError&) {
            if (written(context) != before)
                __builtin_trap();
            continue;
        }
        // What it wrote reads back to the same element.
        XmlDocument again;
        if (!again.loadXML(written(context)))
            __builtin_trap();
        AnimVectorContext back;
        back.readXml(again.documentElement());
        if (written(back) != written(context))
            __builtin_trap();
    }
    return 0;
}
