/*
 * Numbers a text box's glyphs in text order when the block is prepared, and later sets the shader
 * stages for one glyph at a time by looking that number up.
 */
#include "engine/animation/QV_TBShaderBlock.h"

#include "engine/animation/MotionRequest.h"
#include "engine/animation/UnitIterator.h"
#include "engine/graphics/render/RenderInterface.h"

QV_TBShaderBlock::QV_TBShaderBlock(QV_TextBox& owner)
    : QV_TBMotionBlock(owner, AnimVectorInst::kShader)
{
}

void QV_TBShaderBlock::prepare()
{
    takeWholeText();
    // The map is keyed by glyph address, so entries of an earlier layout must go before new ones
    // are added.
    m_glyphIndex.clear();
    UnitIterator it(m_owner);
    int index = 0;
    for (it.reset(m_range); !it.done(); it.next())
        m_glyphIndex.emplace(&it.glyph(), index++);
    RenderInterfaceEx* ri = m_owner.getRenderInterface();
    if (effect().description && ri)
        effect().bindWithSources(context, ri);
    else
        unbindContext();
}

bool QV_TBShaderBlock::applyToGlyph(RenderInterface* ri, std::uint32_t ms, const QV_Glyph& glyph)
{
    const auto found = m_glyphIndex.find(&glyph);
    if (found == m_glyphIndex.end())
        return false;
    ShaderRequest request;
    // The request takes seconds: 1500 ms gives 1.5.
    request.time = static_cast<float>(ms / 1000.0);
    request.context = bound() ? &context : nullptr;
    request.unitCount = static_cast<int>(m_glyphIndex.size());
    applyShader(request, ri, found->second);
    return true;
}
