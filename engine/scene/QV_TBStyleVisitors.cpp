/*
 * Carries one style value to each glyph or paragraph visited, by a call on the glyph or by setting
 * the paragraph's field. A visit changes nothing in the visitor, so one object serves a whole
 * walk.
 */
#include "engine/scene/QV_TBStyleVisitors.h"

#include "engine/scene/QV_Glyph.h"
#include "engine/scene/QV_Paragraph.h"

QV_TBSetFaceName::QV_TBSetFaceName(std::string_view face)
    : m_face(face)
{
}

void QV_TBSetFaceName::visitGlyph(QV_Glyph* glyph)
{
    glyph->setFaceName(m_face);
}

QV_TBModifyFaceStyle::QV_TBModifyFaceStyle(std::uint32_t set, std::uint32_t clear)
    : m_set(set)
    , m_clear(clear)
{
}

void QV_TBModifyFaceStyle::visitGlyph(QV_Glyph* glyph)
{
    glyph->modifyStyle(m_set, m_clear);
}

QV_TBSetCharSize::QV_TBSetCharSize(int size)
    : m_size(size)
{
}

void QV_TBSetCharSize::visitGlyph(QV_Glyph* glyph)
{
    glyph->setSize(m_size);
}

QV_TBSetCharColor::QV_TBSetCharColor(std::uint32_t colour)
    : m_colour(colour)
{
}

void QV_TBSetCharColor::visitGlyph(QV_Glyph* glyph)
{
    glyph->setColour(m_colour);
}

QV_TBSetCharAlpha::QV_TBSetCharAlpha(int alpha)
    : m_alpha(alpha)
{
}

void QV_TBSetCharAlpha::visitGlyph(QV_Glyph* glyph)
{
    glyph->setAlpha(m_alpha);
}

QV_TBSetAlignment::QV_TBSetAlignment(int alignment)
    : m_alignment(alignment)
{
}

void QV_TBSetAlignment::visitParagraph(QV_Paragraph* paragraph)
{
    // Stores the value only; a line's start x changes when QV_TBLine::align next runs.
    paragraph->alignment = m_alignment;
}
