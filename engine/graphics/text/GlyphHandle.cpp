#include "engine/graphics/text/GlyphHandle.h"

#include "engine/graphics/text/TextFont.h"
#include "platform/base/Cp949.h"
#include "platform/xml/XmlDom.h"

XmlNode GlyphHandle::writeStyleXml(const XmlDocument* document) const
{
    if (!document)
        throw ComError(E_POINTER, "writeStyleXml: no document");
    XmlNode style = document->createElement(u"style");
    const TextFont& f = *key->font;
    style.setAttribute(u"name", cp949ToUtf16(f.face));
    if (!f.itemId.empty())
        style.setAttribute(u"iid", cp949ToUtf16(f.itemId));
    style.setAttribute(u"size", static_cast<int>(static_cast<std::int16_t>(f.size)));
    style.setAttribute(u"style", static_cast<int>(static_cast<std::int16_t>(f.style)));
    style.setAttribute(u"horzScale", static_cast<int>(key->horzScale));
    style.setAttribute(u"color", static_cast<int>(static_cast<std::int32_t>(color)));
    return style;
}
