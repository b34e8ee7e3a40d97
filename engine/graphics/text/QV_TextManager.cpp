#include "engine/graphics/text/QV_TextManager.h"

#include <algorithm>

QV_TextManager::~QV_TextManager() { clear(); }

TextFont* QV_TextManager::append(std::unique_ptr<TextFont> font)
{
    if (font->gdi) {
        font->createGdiFont();
    } else {
        font->metrics.tmHeight = font->size;
        font->metrics.tmAscent = font->size;
    }
    m_fonts.push_back(std::move(font));
    return m_fonts.back().get();
}

TextFont* QV_TextManager::findOrCreateFont(std::string_view face, int size, std::uint32_t style)
{
    for (const auto& f : m_fonts)
        if (f->face == face && f->size == size && f->style == style)
            return f.get();
    auto font = std::make_unique<TextFont>(this, face, size, style);
    if (!font->gdi)
        for (const auto& f : m_fonts)
            if (f->face == face)
                font->itemId = f->itemId;
    return append(std::move(font));
}

TextFont* QV_TextManager::addFontFromFile(std::string_view face, int size, std::uint32_t style,
    const TEXTMETRICA& metrics, std::string_view itemId)
{
    auto font = std::make_unique<TextFont>(this, face, size, style, metrics);
    font->itemId = itemId;
    return append(std::move(font));
}

TextFont* QV_TextManager::fontAt(int index) const
{
    if (m_fonts.empty())
        return nullptr;
    return m_fonts[static_cast<std::size_t>(std::clamp(index, 0, fontCount() - 1))].get();
}

void QV_TextManager::clear()
{
    // Glyph keys point at fonts: the glyphs go first.
    if (m_glyphs)
        m_glyphs->clear(m_renderInterface);
    m_fonts.clear();
}
