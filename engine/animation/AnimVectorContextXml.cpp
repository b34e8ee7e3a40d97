// The "animContext" element of a context's settings.

#include "engine/animation/AnimVectorContext.h"

#include "platform/base/Cp949.h"
#include "platform/xml/TypedText.h"

namespace {

constexpr int kDecimals = 3; // floats are written as "%.3f"

float floatOf(const XmlNode& element, std::u16string_view name)
{
    return leadingFloat(element.requireAttribute(name));
}

int intOf(const XmlNode& element, std::u16string_view name)
{
    return decimalToInt(element.requireAttribute(name));
}

} // namespace

void AnimVectorContext::readXml(const XmlNode& element)
{
    // Read whole before anything changes.
    AnimContextSettings s = *this;
    s.originX = floatOf(element, u"originX");
    s.originY = floatOf(element, u"originY");
    s.preAction = intOf(element, u"preAction");
    s.postAction = intOf(element, u"postAction");
    s.startTime = floatOf(element, u"startTime");
    s.duration = floatOf(element, u"duration");
    s.repeatCount = intOf(element, u"repeatCount");
    s.repeatInterval = floatOf(element, u"repeatInterval");
    s.siMapperType = intOf(element, u"siMapperType");
    s.siMapperName = utf16ToCp949(element.requireAttribute(u"siMapperName"));
    if (auto text = element.getAttribute(u"mode"))
        s.mode = decimalToInt(*text);
    static_cast<AnimContextSettings&>(*this) = std::move(s);
}

XmlNode AnimVectorContext::writeXml(const XmlDocument& document) const
{
    XmlNode e = document.createElement(u"animContext");
    e.setAttribute(u"originX", formatFixed(originX, kDecimals));
    e.setAttribute(u"originY", formatFixed(originY, kDecimals));
    e.setAttribute(u"preAction", preAction);
    e.setAttribute(u"postAction", postAction);
    e.setAttribute(u"startTime", formatFixed(startTime, kDecimals));
    e.setAttribute(u"duration", formatFixed(duration, kDecimals));
    e.setAttribute(u"repeatCount", repeatCount);
    e.setAttribute(u"repeatInterval", formatFixed(repeatInterval, kDecimals));
    e.setAttribute(u"siMapperType", siMapperType);
    e.setAttribute(u"siMapperName", cp949ToUtf16(siMapperName));
    e.setAttribute(u"mode", mode);
    return e;
}
