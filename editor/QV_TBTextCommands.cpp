/*
 * Returns a text box's caret to the glyph where a typing run began, walking the box's children and
 * then the paragraph's glyphs by the two stored indexes. The typed text plays no part in this and
 * serves the description.
 */
#include "editor/QV_TBTextCommands.h"

#include "engine/scene/QV_Glyph.h"
#include "engine/scene/QV_Paragraph.h"
#include "engine/scene/QV_TextBox.h"
#include "engine/scene/TextCaret.h"
#include "platform/base/Cp949.h"

#include <utility>

namespace {

// count steps on from first, or end when fewer children follow.
template<typename Iterator>
Iterator stepForward(Iterator first, Iterator end, int count)
{
    // Testing against end on each step lets a stale index stop there: a count of 3 over 2 children
    // gives end, which apply takes as no place.
    for (int k = 0; k < count && first != end; ++k)
        ++first;
    return first;
}

} // namespace

QV_TBTypeTextCommand::QV_TBTypeTextCommand(std::u16string text, QV_TextBox* box, int paragraphIndex, int charIndex)
    : m_text(std::move(text))
    , m_box(box)
    , m_paragraphIndex(paragraphIndex)
    , m_charIndex(charIndex)
{
}

void QV_TBTypeTextCommand::apply()
{
    if (!m_box || !m_box->caret())
        return;
    const auto paragraphAt = stepForward(m_box->begin(), m_box->end(), m_paragraphIndex);
    auto* paragraph = paragraphAt == m_box->end() ? nullptr : dynamic_cast<QV_Paragraph*>(*paragraphAt);
    if (!paragraph)
        return;
    const auto glyphAt = stepForward(paragraph->begin(), paragraph->end(), m_charIndex);
    if (glyphAt != paragraph->end())
        m_box->caret()->placeAt(paragraph, paragraph->glyphAt(glyphAt));
}

void QV_TBTypeTextCommand::reapply()
{
    apply();
    // Set even when apply found no caret or no such glyph.
    if (m_box)
        m_box->setNeedsLayout(true);
}

std::string QV_TBTypeTextCommand::describe() const
{
    const std::u16string_view shown = std::u16string_view(m_text).substr(0, kDescribedChars);
    return "TypeText - (" + std::to_string(m_paragraphIndex) + ", " + std::to_string(m_charIndex) + ", \""
        + utf16ToCp949(shown) + "\")";
}
