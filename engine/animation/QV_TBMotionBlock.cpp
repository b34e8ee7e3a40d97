/*
 * Holds what a text box's effect blocks share: loading an effect, storing the block as XML, and
 * taking the text's range and unit count. Drawing does nothing here and is left to derived blocks.
 * A loaded effect or a block read from XML is reported to the owning box through
 * setEffectsChanged.
 */
#include "engine/animation/QV_TBMotionBlock.h"

#include "engine/scene/QV_TBLine.h"

#include <algorithm>

QV_TBMotionBlock::QV_TBMotionBlock(QV_TextBox& owner, int kind)
    : EffectBlock(kind)
    , m_owner(owner)
{
    reset();
}

void QV_TBMotionBlock::reset()
{
    unitKind = kChar;
    resetContext();
}

bool QV_TBMotionBlock::setEffect(std::string_view name)
{
    const bool loaded = loadEffect(name);
    // The box is told even when the load failed.
    m_owner.setEffectsChanged();
    return loaded;
}

std::string QV_TBMotionBlock::getNameCopy() const
{
    return m_name.empty() ? std::string("null") : m_name;
}

void QV_TBMotionBlock::unbind()
{
    unbindContext();
}

XmlNode QV_TBMotionBlock::writeXml(const XmlDocument& document) const
{
    return writeBlockXml(elementName(), document);
}

bool QV_TBMotionBlock::readXml(const XmlNode& element)
{
    // The name is tested before readBlockXml runs, so an element of another name leaves the block
    // as it was.
    if (!element || element.nodeName() != elementName() || !readBlockXml(element))
        return false;
    m_owner.setEffectsChanged();
    return true;
}

void QV_TBMotionBlock::draw(RenderInterface*, std::uint32_t)
{
}

bool QV_TBMotionBlock::applyToGlyph(RenderInterface*, std::uint32_t, const QV_Glyph&)
{
    return false;
}

void QV_TBMotionBlock::takeWholeText()
{
    // Layout must precede the range, and the range the count, as each step reads the one before.
    m_owner.layoutIfNeeded();
    m_owner.fillUnitRange(&m_range);
    m_unitCount = countUnits(m_owner, m_range, unitKind);
}

int QV_TBMotionBlock::countUnits(const QV_TextBox& box, const UnitRange& range, int kind)
{
    const auto& lines = box.lines();
    if (lines.empty())
        return 0;
    const int last = std::min(range.endLine, static_cast<int>(lines.size()) - 1);
    const int first = std::max(range.beginLine, 0);
    if (kind == kLine)
        return std::max(last - first + 1, 0);
    if (kind == kBlock)
        return 1;
    if (kind != kChar && kind != kWord)
        return 0;
    long long units = 0;
    for (int l = first; l <= last; ++l) {
        const QV_TBLine& line = *lines[static_cast<std::size_t>(l)];
        const int count = static_cast<int>(line.glyphs.size());
        const int from = l == range.beginLine ? std::clamp(range.beginGlyph, 0, count) : 0;
        const int to = l == range.endLine ? std::clamp(range.endGlyph, 0, count) : count;
        if (from >= to)
            continue;
        // countWords takes the last glyph itself, hence to - 1; the test above keeps empty spans
        // out.
        units += kind == kChar ? to - from : line.countWords(from, to - 1);
    }
    return static_cast<int>(std::min<long long>(units, QV_TextBox::kMaxGlyphs));
}
