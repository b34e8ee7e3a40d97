/*
 * Gives a character its look through a shared handle from the text manager. Font, colour and scale
 * are read back from that handle, so a restyling never alters it: the setters work out the new
 * font or colour and let rehandle fetch another handle. Only the code and the width belong to the
 * glyph itself.
 */
#include "engine/scene/QV_Glyph.h"

#include "engine/graphics/text/CharStyle.h"
#include "engine/graphics/text/GlyphHandle.h"
#include "engine/graphics/text/QV_CharData.h"
#include "engine/graphics/text/QV_TextManager.h"

#include <algorithm>

namespace {

// Both marks are looked up as a space, but m_code keeps the mark, so isSpace() is false for a tab.
std::uint32_t lookupCode(std::uint32_t code)
{
    return code == QV_Glyph::kParagraphEnd || code == QV_Glyph::kTab ? 32 : code;
}

std::int16_t toWidth(int width)
{
    // Without the clamp a width of 40000 would wrap to -25536.
    return static_cast<std::int16_t>(std::clamp<int>(width, INT16_MIN, INT16_MAX));
}

} // namespace

QV_Glyph::QV_Glyph(std::uint32_t code, const CharStyle& style)
    : m_code(code)
    , m_handle(style.manager->getGlyph(style.font, lookupCode(code), style.horzScale, style.color))
    , m_width(toWidth(m_handle->data ? m_handle->data->getAdvance() : 0))
{
}

void QV_Glyph::accept(Visitor& visitor)
{
    visitor.visitGlyph(this);
}

void QV_Glyph::draw(RenderInterface* renderInterface, int x, int y)
{
    m_handle->draw(renderInterface, x, y, 0);
}

int QV_Glyph::getHeight() const
{
    return font()->metrics.tmHeight;
}

int QV_Glyph::ascent() const
{
    return font()->metrics.tmAscent;
}

TextFont* QV_Glyph::font() const
{
    return m_handle->key->font;
}

std::uint32_t QV_Glyph::colour() const
{
    return m_handle->color;
}

int QV_Glyph::horzScale() const
{
    return m_handle->key->horzScale;
}

void QV_Glyph::setWidth(int width)
{
    m_width = toWidth(width);
}

void QV_Glyph::resetWidth()
{
    setWidth(m_handle->data ? m_handle->data->getAdvance() : 0);
}

bool QV_Glyph::rehandle(TextFont* newFont, std::uint32_t newColour, bool fontChange)
{
    // Asks with the key's code, since m_code may be one of the marks.
    m_handle = newFont->owner->getGlyph(newFont, m_handle->key->code, m_handle->key->horzScale, newColour);
    // A mere change of colour keeps the width that justification gave.
    if (fontChange)
        resetWidth();
    return true;
}

bool QV_Glyph::setFaceName(std::string_view face)
{
    TextFont* f = font();
    if (!f->gdi)
        return true;
    return rehandle(f->owner->findOrCreateFont(face, f->size, f->style), colour(), true);
}

bool QV_Glyph::modifyStyle(std::uint32_t set, std::uint32_t clear)
{
    TextFont* f = font();
    // Clear wins over set: style 4 with set 3 and clear 1 gives 6.
    return rehandle(f->owner->findOrCreateFont(f->face, f->size, (f->style | set) & ~clear), colour(), true);
}

bool QV_Glyph::setSize(int size)
{
    TextFont* f = font();
    return rehandle(f->owner->findOrCreateFont(f->face, size, f->style), colour(), true);
}

bool QV_Glyph::setColour(std::uint32_t newColour)
{
    return rehandle(font(), newColour, false);
}

bool QV_Glyph::setAlpha(int alpha)
{
    // Only the low 8 bits count, so 256 gives alpha 0.
    const std::uint32_t top = static_cast<std::uint32_t>(alpha & 0xFF) << 24;
    return rehandle(font(), (colour() & 0x00FFFFFFu) | top, false);
}
