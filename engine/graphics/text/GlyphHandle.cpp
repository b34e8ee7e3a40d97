/*
 * Orders keys and handles for the cache's maps and sets, and lets a handle draw itself or describe
 * its style as XML, using its key's font.
 */
#include "engine/graphics/text/GlyphHandle.h"

#include "engine/graphics/text/QV_CharData.h"
#include "engine/graphics/text/TextFont.h"
#include "platform/base/Cp949.h"
#include "platform/xml/XmlDom.h"

#include <tuple>

bool GlyphKeyLess::operator()(const GlyphKey& a, const GlyphKey& b) const
{
    // Faces are compared by text, not by font pointer. Face and code come first, so all sizes and
    // scales of one emoticon lie side by side.
    if (const int face = a.font->face.compare(b.font->face); face != 0)
        return face < 0;
    return std::tuple(static_cast<std::int32_t>(a.code), a.horzScale, a.font->size, a.font->style)
        < std::tuple(static_cast<std::int32_t>(b.code), b.horzScale, b.font->size, b.font->style);
}

bool GlyphHandleLess::operator()(const GlyphHandle& a, const GlyphHandle& b) const
{
    const GlyphKeyLess less;
    if (less(*a.key, *b.key))
        return true;
    // Neither key being less means they are equal, and only then does the colour decide.
    if (less(*b.key, *a.key))
        return false;
    return a.color < b.color;
}

XmlNode GlyphHandle::writeStyleXml(const XmlDocument* document) const
{
    if (!document)
        throw ComError(E_POINTER, "writeStyleXml: no document");
    XmlNode style = document->createElement(u"style");
    const TextFont& f = *key->font;
    style.setAttribute(u"name", cp949ToUtf16(f.face));
    if (!f.itemId.empty())
        style.setAttribute(u"iid", cp949ToUtf16(f.itemId));
    // Only the low 16 bits are kept, as a signed number: 70000 would be written as 4464.
    style.setAttribute(u"size", static_cast<int>(static_cast<std::int16_t>(f.size)));
    style.setAttribute(u"style", static_cast<int>(static_cast<std::int16_t>(f.style)));
    style.setAttribute(u"horzScale", static_cast<int>(key->horzScale));
    // Written signed, so opaque white, 0xFFFFFFFF, becomes -1.
    style.setAttribute(u"color", static_cast<int>(static_cast<std::int32_t>(color)));
    return style;
}

void GlyphHandle::draw(RenderInterface* renderInterface, int x, int y, std::uint32_t timeMs) const
{
    if (data && renderInterface)
        data->draw(renderInterface, x, y, *key, color, timeMs);
}
