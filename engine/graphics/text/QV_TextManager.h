#pragma once

// The font table of one document: shared fonts keyed by face, size and style,
// each with its GDI font and metrics made once, and the glyph data beside
// them. Owned by the document; used on the thread that edits or loads the
// album, with no lock (drawing threads only read fonts that exist).

#include "engine/graphics/text/GlyphStore.h"
#include "engine/graphics/text/TextFont.h"

#include <cstdint>
#include <memory>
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

    // Frees the glyph data (surfaces through the render interface), then
    // every font.
    void clear();

    RenderInterface* renderInterface() const { return m_renderInterface; }
    // The slide's, not owned; glyph surfaces are made and freed through it.
    void setRenderInterface(RenderInterface* renderInterface) { m_renderInterface = renderInterface; }

    GlyphStore* glyphStore() const { return m_glyphs.get(); }
    void setGlyphStore(std::unique_ptr<GlyphStore> glyphs) { m_glyphs = std::move(glyphs); }

private:
    // Appends the entry, its GDI font made or its emoticon metrics set.
    TextFont* append(std::unique_ptr<TextFont> font);

    std::vector<std::unique_ptr<TextFont>> m_fonts; // in creation order
    RenderInterface* m_renderInterface = nullptr;
    std::unique_ptr<GlyphStore> m_glyphs;
};
