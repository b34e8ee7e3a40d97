/*
 * Draws a text box's text in units, each moved by the block's effect under a matrix of its own.
 * prepare comes first: it settles the range, the unit count and the environment, and binds the
 * effect, if there is one, to the character sizes in the text. draw then fills one request for the
 * moment and hands it to the walk for the unit kind, which gathers glyphs in m_unit for drawUnit.
 * Indexes follow text order, and an empty word or line uses one up too.
 */
#include "engine/animation/QV_TBAnimBlock.h"

#include "engine/animation/MotionRequest.h"
#include "engine/animation/UnitIterator.h"
#include "engine/graphics/render/RenderInterface.h"
#include "engine/graphics/text/TextFont.h"
#include "engine/scene/QV_Glyph.h"
#include "engine/scene/QV_TBLine.h"

#include <algorithm>
#include <climits>
#include <unordered_set>

namespace {

int charSize(const QV_Glyph& glyph)
{
    const TextFont* font = glyph.font();
    return font ? font->size : 0;
}

// Sums and differences are taken in 64 bits and held to int's ends here; a bare cast could turn a
// huge width negative.
int clampedInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

} // namespace

QV_TBAnimBlock::QV_TBAnimBlock(QV_TextBox& owner)
    : QV_TBMotionBlock(owner, AnimVectorInst::kAnimater)
{
}

void QV_TBAnimBlock::prepare()
{
    // Must come first: the walk below goes over m_range, which this sets.
    takeWholeText();
    if (effect().description) {
        std::vector<int> sizes;
        std::unordered_set<int> seen;
        UnitIterator it(m_owner);
        for (it.reset(m_range); !it.done(); it.next()) {
            const int size = charSize(it.glyph());
            // insert reports true only for a new value, so sizes 12, 20, 12 give 12, 20.
            if (seen.insert(size).second)
                sizes.push_back(size);
        }
        effect().bind(context, std::move(sizes));
    } else {
        unbindContext();
    }
    m_env = motionParametersOf(m_owner);
}

void QV_TBAnimBlock::draw(RenderInterface* ri, std::uint32_t ms)
{
    if (!ri)
        return;
    MotionRequest request;
    request.time = static_cast<float>(ms / 1000.0);
    request.env = &m_env;
    request.context = bound() ? &context : nullptr;
    request.unitCount = m_unitCount;
    switch (unitKind) {
    case kChar:
        drawCharacters(request, ri, ms);
        break;
    case kWord:
        drawWords(request, ri, ms);
        break;
    case kLine:
        drawLines(request, ri, ms);
        break;
    case kBlock:
        drawBlock(request, ri, ms);
        break;
    default:
        break;
    }
}

void QV_TBAnimBlock::drawUnit(MotionRequest& request, RenderInterface* ri, std::uint32_t ms, int index,
    const UnitBox* given)
{
    if (m_unit.empty())
        return;
    UnitBox box;
    if (given) {
        box = *given;
    } else {
        // The box starts at the first glyph; widths add up and the tallest glyph sets the height:
        // glyphs of 10x20 and 12x24 make a box of 22x24.
        box.x = m_unit.front().x;
        box.y = m_unit.front().top;
        long long width = 0;
        for (const PlacedGlyph& g : m_unit) {
            width += g.glyph->getWidth();
            box.height = std::max(box.height, g.glyph->getHeight());
        }
        box.width = clampedInt(width);
    }
    // The request is shared by all units of a draw, so the last unit's size must not carry over.
    request.size = 0;
    for (const PlacedGlyph& g : m_unit)
        request.size = std::max(request.size, charSize(*g.glyph));
    ri->pushMatrix();
    if (applyMotion(request, ri, box.x, box.y, box.width, box.height, index)) {
        // Glyphs are placed relative to the box, whose own place went to applyMotion: a glyph at x
        // 110 in a box at 100 is drawn at 10.
        for (const PlacedGlyph& g : m_unit) {
            m_owner.drawGlyph(ri, *g.glyph, clampedInt(static_cast<long long>(g.x) - box.x),
                clampedInt(static_cast<long long>(g.top) - box.y), ms);
        }
    }
    // Popped for a hidden unit too, or its matrix would stay on the stack for the next one.
    ri->popMatrix();
}

void QV_TBAnimBlock::drawCharacters(MotionRequest& request, RenderInterface* ri, std::uint32_t ms)
{
    UnitIterator it(m_owner);
    int index = 0;
    // Spaces take an index here as well, as countUnits counts every glyph of the range for kChar.
    for (it.reset(m_range); !it.done(); it.next(), ++index) {
        m_unit.assign(1, { &it.glyph(), it.x(), it.top() });
        drawUnit(request, ri, ms, index, nullptr);
    }
}

void QV_TBAnimBlock::drawWords(MotionRequest& request, RenderInterface* ri, std::uint32_t ms)
{
    UnitIterator it(m_owner);
    int index = 0;
    m_unit.clear();
    for (it.reset(m_range); !it.done(); it.next()) {
        const QV_Glyph& glyph = it.glyph();
        // A space or a paragraph end ends a word, even an empty one; a line
        // that layout broke inside a word ends it too.
        const bool ender = glyph.isSpace() || glyph.isParagraphEnd();
        if (!ender)
            m_unit.push_back({ &glyph, it.x(), it.top() });
        if (ender || (it.lastOfLine() && !m_unit.empty())) {
            // With two spaces between a and b, a is unit 0, the empty word 1 and b 2; drawUnit
            // skips the empty one.
            drawUnit(request, ri, ms, index++, nullptr);
            m_unit.clear();
        }
    }
    // Draws a word still open when the range ends; does nothing when none is left.
    drawUnit(request, ri, ms, index, nullptr);
}

void QV_TBAnimBlock::drawLines(MotionRequest& request, RenderInterface* ri, std::uint32_t ms)
{
    UnitIterator it(m_owner);
    int index = 0;
    m_unit.clear();
    for (it.reset(m_range); !it.done(); it.next()) {
        const QV_Glyph& glyph = it.glyph();
        const bool last = it.lastOfLine();
        // The space or paragraph end that ends a line is not drawn; the last
        // letter of a word that layout broke is.
        if (!last || !(glyph.isSpace() || glyph.isParagraphEnd()))
            m_unit.push_back({ &glyph, it.x(), it.top() });
        if (last) {
            // A line holding only a paragraph end draws nothing but still advances the index,
            // keeping later lines in step with countUnits.
            drawUnit(request, ri, ms, index++, nullptr);
            m_unit.clear();
        }
    }
}

void QV_TBAnimBlock::drawBlock(MotionRequest& request, RenderInterface* ri, std::uint32_t ms)
{
    UnitIterator it(m_owner);
    m_unit.clear();
    for (it.reset(m_range); !it.done(); it.next())
        m_unit.push_back({ &it.glyph(), it.x(), it.top() });
    const auto& lines = m_owner.lines();
    // Without lines the upper bound below would be -1, under the lower bound 0, which std::clamp
    // does not allow.
    if (lines.empty())
        return;
    const int first = std::clamp(m_range.beginLine, 0, static_cast<int>(lines.size()) - 1);
    const int last = std::clamp(m_range.endLine, first, static_cast<int>(lines.size()) - 1);
    UnitBox box;
    box.x = lines[static_cast<std::size_t>(first)]->x;
    box.y = lines[static_cast<std::size_t>(first)]->y;
    box.width = m_owner.getWidth();
    long long height = 0;
    for (int l = first; l <= last; ++l)
        height += lines[static_cast<std::size_t>(l)]->height;
    box.height = clampedInt(height);
    drawUnit(request, ri, ms, 0, &box);
}
