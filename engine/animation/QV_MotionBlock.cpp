#include "engine/animation/QV_MotionBlock.h"

#include "engine/animation/MotionRequest.h"

#include <vector>

QV_MotionBlock::QV_MotionBlock(int kind)
    : EffectBlock(kind)
{
    reset();
}

void QV_MotionBlock::reset()
{
    setEffect("null");
    unitKind = kChar;
    resetContext();
}

bool QV_MotionBlock::setEffect(std::string_view name)
{
    return loadEffect(name);
}

std::string QV_MotionBlock::getNameCopy() const
{
    return m_name.empty() ? std::string("null") : m_name;
}

XmlNode QV_MotionBlock::writeXml(std::u16string_view name, const XmlDocument& document) const
{
    return writeBlockXml(name, document);
}

bool QV_MotionBlock::readXml(const XmlNode& element)
{
    return readBlockXml(element);
}

void QV_MotionBlock::bind(std::span<const MotionSizePlace> places)
{
    std::vector<int> sizes;
    for (const MotionSizePlace& place : places) {
        if (place.height)
            sizes.push_back(*place.height);
    }
    effect().bind(context, std::move(sizes));
}

void QV_MotionBlock::unbind()
{
    unbindContext();
}

bool QV_MotionBlock::evaluate(const MotionParameters& parameters, RenderInterface* ri, float seconds, int width,
    int height)
{
    MotionRequest request;
    request.time = seconds;
    request.env = &parameters;
    request.size = height;
    request.context = bound() ? &context : nullptr;
    request.unitCount = 1;
    return applyMotionScaled(request, ri, 0, 0, width, height, 1.0f, 0);
}
