#pragma once

// What a glyph of a text box holds: the key of its glyph data (font,
// character code, horizontal scale) and its colour. Keys and handles are
// owned by their text manager and live until it is cleared; made on the
// manager's thread, drawn by any drawing thread under the render
// interface's lock.

#include <cstdint>

class QV_CharData;
class RenderInterface;
class TextFont;
class XmlDocument;
class XmlNode;

struct GlyphKey {
    TextFont* font;
    std::uint32_t code;
    std::int32_t horzScale; // percent
};

// The order of keys: the font's face (byte order), the code (signed), the
// scale, the font's size (signed), then its style (unsigned). Keys of equal
// fonts are equal, whichever entry of the table they point at.
struct GlyphKeyLess {
    bool operator()(const GlyphKey& a, const GlyphKey& b) const;
};

struct GlyphHandle {
    const GlyphKey* key;
    std::uint32_t color; // 0xAABBGGRR
    QV_CharData* data;

    // A "style" element of the document with the font's face, item id (only
    // when there is one), size, style bits, the horizontal scale and the
    // colour as a signed number. A null document raises E_POINTER.
    XmlNode writeStyleXml(const XmlDocument* document) const;
    // The data drawn with its origin at (x, y) at a play time in
    // milliseconds (0 outside an animation).
    void draw(RenderInterface* renderInterface, int x, int y, std::uint32_t timeMs) const;
};

// Handles by key, then colour.
struct GlyphHandleLess {
    bool operator()(const GlyphHandle& a, const GlyphHandle& b) const;
};
