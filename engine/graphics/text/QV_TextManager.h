#pragma once

// The font table of one document: shared fonts keyed by face, size and style,
// each with its GDI font and metrics made once, the glyph cache beside them,
// and the embedded font file that carries both. Owned by the document; used
// on the thread that edits or loads the album, with no lock (drawing threads
// only use fonts and handles that exist).

#include "engine/graphics/text/GlyphCache.h"
#include "engine/graphics/text/TextFont.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

class RenderInterface;

class QV_TextManager {
public:
    QV_TextManager() = default;
    // Empties the table (clear).
    virtual ~QV_TextManager();
    QV_TextManager(const QV_TextManager&) = delete;
    QV_TextManager& operator=(const QV_TextManager&) = delete;

    // The font of exactly this key (face compared byte for byte), made on a
    // miss. A new emoticon entry takes the item id of the last entry of the
    // same face.
    TextFont* findOrCreateFont(std::string_view face, int size, std::uint32_t style);
    // Always a new entry, for a font record of a font file; a GDI face's
    // metrics are read again from its GDI font.
    TextFont* addFontFromFile(std::string_view face, int size, std::uint32_t style, const TEXTMETRICA& metrics,
        std::string_view itemId);
    // The entry at the index held to the table; null only for an empty table.
    TextFont* fontAt(int index) const;
    int fontCount() const { return static_cast<int>(m_fonts.size()); }

    // The one handle of (font, code, scale, colour), never null. A GDI
    // face's outline is taken once per key; an emoticon face draws the
    // picture of the face and code from a font file, scaled once per size,
    // or without one the fallback glyph.
    const GlyphHandle* getGlyph(TextFont* font, std::uint32_t code, int horzScale, std::uint32_t colour);
    // Code 128 of "돋움" at the font's size and style.
    const GlyphHandle* getFallbackGlyph(TextFont* font, int horzScale, std::uint32_t colour);
    // Stores data under the key; when the key is there, false and the data
    // is released.
    bool addCharData(TextFont* font, std::uint32_t code, int horzScale, std::unique_ptr<QV_CharData> data);

    void clearUsedMarks();
    // Marks the font and the glyph data of the key (for an emoticon face the
    // picture it draws), with the font the data is kept under.
    void markUsed(TextFont* font, std::uint32_t code, int horzScale);

    // The font file of every font and glyph, or of the marked ones only.
    std::vector<std::uint8_t> fontFileBytes(bool usedOnly) const;
    // Written to a temporary file and renamed over path (CP949); false when
    // it cannot be written.
    bool writeFontFile(const char* path, bool usedOnly) const;
    // Adds the fonts and glyph data of a font file; false when the file
    // cannot be opened. A file that is damaged, passes a cap or holds
    // pictures without a render interface to make them adds nothing: it is
    // reported in a message box and gives false.
    bool readFontFile(const char* path);
    bool readFontBytes(std::span<const std::uint8_t> bytes);

    // Frees the glyph data (surfaces through the render interface), then
    // every font.
    void clear();

    RenderInterface* renderInterface() const { return m_renderInterface; }
    // The slide's, not owned; glyph surfaces are made and freed through it.
    void setRenderInterface(RenderInterface* renderInterface) { m_renderInterface = renderInterface; }

    const GlyphCache& glyphs() const { return m_glyphs; }

private:
    // Appends the entry, its GDI font made or its emoticon metrics set.
    TextFont* append(std::unique_ptr<TextFont> font);
    // The glyph data of the records with payloads, in record order; false
    // with the reason when one cannot be made (those made are released).
    using MadeGlyph = std::pair<const FontFileGlyph*, std::unique_ptr<QV_CharData>>;
    bool makeGlyphData(const FontFileContents& contents, std::vector<MadeGlyph>* made, std::string* failure);
    void addFontFile(const FontFileContents& contents, std::vector<MadeGlyph>& made);

    std::vector<std::unique_ptr<TextFont>> m_fonts; // in creation order
    RenderInterface* m_renderInterface = nullptr;
    GlyphCache m_glyphs;
};
