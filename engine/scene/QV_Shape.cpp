#include "engine/scene/QV_Shape.h"

#include "platform/xml/TypedText.h"

#include <climits>

namespace {

int saturatingAdd(int a, int b)
{
    int sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? INT_MAX : INT_MIN;
    return sum;
}

int readDecimal(const XmlNode& element, std::u16string_view name)
{
    std::optional<std::u16string> text = element.getAttribute(name);
    return text ? decimalToInt(*text) : 0;
}

} // namespace

bool QV_Rect::contains(int px, int py) const
{
    // Wide sums: the four values may come from a document at the ends of the int range.
    const long long right = static_cast<long long>(x) + width;
    const long long bottom = static_cast<long long>(y) + height;
    return px >= x && px <= right && py >= y && py <= bottom;
}

void QV_Rect::getBounds(QV_Rect& bounds) const
{
    bounds = *this;
}

void QV_Rect::grow(int dw, int dh)
{
    width = saturatingAdd(width, dw);
    height = saturatingAdd(height, dh);
}

std::unique_ptr<QV_Shape> QV_Rect::clone() const
{
    return std::make_unique<QV_Rect>(*this);
}

XmlNode QV_Rect::toXml(const XmlDocument& document) const
{
    XmlNode shape = document.createElement(u"shape");
    XmlNode rect = document.createElement(u"rect");
    rect.setAttribute(u"x", x);
    rect.setAttribute(u"y", y);
    rect.setAttribute(u"width", width);
    rect.setAttribute(u"height", height);
    shape.appendChild(rect);
    return shape;
}

void QV_Rect::readXml(const XmlNode& element)
{
    x = readDecimal(element, u"x");
    y = readDecimal(element, u"y");
    width = readDecimal(element, u"width");
    height = readDecimal(element, u"height");
}
