#pragma once

// What a glyph of a text box holds: the key of its glyph data (font,
// character code, horizontal scale) and its colour. Keys and handles are
// owned by their text manager and live until it is cleared; used on the
// manager's thread.

#include <cstdint>

class QV_CharData;
class TextFont;
class XmlDocument;
class XmlNode;

struct GlyphKey {
    TextFont* font;
    std::uint32_t code;
    std::int32_t horzScale; // percent
};

struct GlyphHandle {
    GlyphKey* key;
    std::uint32_t color; // 0xAABBGGRR
    QV_CharData* data;

    // A "style" element of the document with the font's face, item id (only
    // when there is one), size, style bits, the horizontal scale and the
    // colour as a signed number. A null document raises E_POINTER.
    XmlNode writeStyleXml(const XmlDocument* document) const;
};
