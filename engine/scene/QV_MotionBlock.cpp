#include "engine/scene/QV_MotionBlock.h"

bool QV_MotionBlock::setEffect(std::string_view name)
{
    m_name = name;
    return true;
}

std::string QV_MotionBlock::getNameCopy() const
{
    return m_name.empty() ? std::string("null") : m_name;
}

XmlNode QV_MotionBlock::toXml(const XmlDocument& document, std::u16string_view name) const
{
    // The copy moves into the caller's document when it is appended there.
    return m_element ? m_element.cloneNode(true) : document.createElement(name);
}

void QV_MotionBlock::readXml(const XmlNode& element)
{
    // FIXME: the motion's name comes from the element once the motion
    // machinery reads it; until then a block read has none.
    m_name.clear();
    if (!element) {
        m_element = XmlNode();
        return;
    }
    XmlNode copy = element.cloneNode(true);
    XmlDocument kept;
    kept.appendChild(copy);
    m_kept = std::move(kept);
    m_element = copy;
}

void QV_MotionBlock::bind(std::span<const MotionSizePlace> places)
{
    if (MotionKit* kit = motionKit())
        kit->bind(*this, places);
}

void QV_MotionBlock::unbind()
{
    if (MotionKit* kit = motionKit())
        kit->unbind(*this);
}

bool QV_MotionBlock::evaluate(const MotionParameters& parameters, RenderInterface* renderInterface, float seconds,
    int width, int height)
{
    MotionKit* kit = motionKit();
    return !kit || kit->evaluateMatrixForComponent(*this, parameters, renderInterface, seconds, 0, 0, width, height,
                       1.0f, 0);
}
