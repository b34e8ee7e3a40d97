/*
 * Implements a paragraph as a composite of glyphs whose lookups give null where there is no glyph.
 */
#include "engine/scene/QV_Paragraph.h"

#include "engine/scene/QV_Glyph.h"

QV_Paragraph::QV_Paragraph(QV_TextBox* owner_, int alignment_)
    : owner(owner_)
    , alignment(alignment_)
{
}

QV_Paragraph::~QV_Paragraph()
{
    removeAllChildren(Disposal::destroy);
}

void QV_Paragraph::accept(Visitor& visitor)
{
    visitor.visitParagraph(this);
}

void QV_Paragraph::setIndents(int left, int right, int firstLine)
{
    // As -1 means unchanged, a value of exactly -1 cannot be set through this method.
    if (left != -1)
        leftMargin = left;
    if (right != -1)
        rightMargin = right;
    if (firstLine != -1)
        firstLineIndent = firstLine;
}

QV_Glyph* QV_Paragraph::glyphAt(ConstChildIterator position) const
{
    return position == end() ? nullptr : static_cast<QV_Glyph*>(*position);
}

QV_Glyph* QV_Paragraph::firstGlyph() const
{
    return glyphAt(begin());
}

QV_Glyph* QV_Paragraph::lastGlyph() const
{
    // The count is tested first, since std::prev of end() is undefined for an empty list.
    return childCount() == 0 ? nullptr : static_cast<QV_Glyph*>(*std::prev(end()));
}
