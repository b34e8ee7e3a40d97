/*
 * Changes a character's font by asking the manager for another one; the shared font object itself
 * is not modified by these setters.
 */
#include "engine/graphics/text/CharStyle.h"

#include "engine/graphics/text/QV_TextManager.h"

CharStyle::CharStyle(QV_TextManager* manager_)
    : manager(manager_)
    , font(manager_->findOrCreateFont("돋움", 12, TextFont::kBold))
{
}

void CharStyle::setSize(int size) { setFont(font->face, size, font->style); }

void CharStyle::setFaceName(std::string_view face) { setFont(face, font->size, font->style); }

void CharStyle::setStyle(std::uint32_t style) { setFont(font->face, font->size, style); }

void CharStyle::modifyStyle(std::uint32_t set, std::uint32_t clear)
{
    // A bit in both masks ends up cleared: style 2, set 5 and clear 1 give 6.
    setStyle((font->style | set) & ~clear);
}

void CharStyle::setFont(std::string_view face, int size, std::uint32_t style)
{
    font = manager->findOrCreateFont(face, size, style);
}
