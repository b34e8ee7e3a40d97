// The settings of a slide background as attributes and children of the
// album document's "image" element.

#include "engine/scene/SlideBackground.h"

#include "engine/graphics/surface/ImageSurface.h"
#include "platform/base/Cp949.h"
#include "platform/xml/TypedText.h"

#include <optional>
#include <string_view>

namespace {

// What an element says, read whole before anything changes.
struct Settings {
    std::optional<std::uint32_t> color;
    std::optional<std::int32_t> rotation;
    std::optional<std::string> mask;
    std::optional<std::string> bgImage;
    std::optional<RECT> srcRect; // also empty when the element's is refused
    std::optional<RECT> destRect;
    std::optional<std::int32_t> align;
};

std::optional<std::string> readText(const XmlNode& element, std::u16string_view name)
{
    const auto value = element.getAttribute(name);
    return value ? std::optional(utf16ToCp949(*value)) : std::nullopt;
}

template<typename Convert>
auto readNumber(const XmlNode& element, std::u16string_view name, Convert convert)
    -> std::optional<decltype(convert(std::u16string_view()))>
{
    const auto value = element.getAttribute(name);
    if (!value)
        return std::nullopt;
    return convert(*value);
}

std::optional<RECT> readRect(const XmlNode& image, std::u16string_view name)
{
    const XmlNode rect = image.selectSingleNode(name);
    if (!rect)
        return std::nullopt;
    const std::int32_t left = toInt32(rect.requireAttribute(u"left"));
    const std::int32_t top = toInt32(rect.requireAttribute(u"top"));
    const std::int32_t right = toInt32(rect.requireAttribute(u"right"));
    const std::int32_t bottom = toInt32(rect.requireAttribute(u"bottom"));
    return backgroundRect(left, top, right, bottom);
}

Settings readSettings(const XmlNode& image)
{
    Settings s;
    s.color = readNumber(image, u"bgColor", toUInt32);
    s.rotation = readNumber(image, u"rotation", toInt32);
    s.mask = readText(image, u"mask");
    s.bgImage = readText(image, u"bgImage");
    s.srcRect = readRect(image, u"srcRect");
    s.destRect = readRect(image, u"destRect");
    s.align = readNumber(image, u"align", toInt32);
    return s;
}

// The rectangle moved to the left edge (1), the centre (2) or the right
// edge (3) of a slide slideWidth wide; nothing for any other value.
std::optional<RECT> aligned(const RECT& r, int align, long long slideWidth)
{
    const long long width = rectWidth(r);
    long long left = 0;
    switch (align) {
    case 1:
        break;
    case 2:
        left = (slideWidth - width) / 2;
        break;
    case 3:
        left = slideWidth - width;
        break;
    default:
        return std::nullopt;
    }
    return backgroundRect(left, r.top, left + width - 1, r.bottom);
}

void writeRect(const XmlDocument& document, XmlNode image, std::u16string_view name, const RECT& r)
{
    XmlNode rect = image.selectSingleNode(name);
    if (!rect)
        rect = image.appendChild(document.createElement(name));
    rect.setAttribute(u"left", static_cast<int>(r.left));
    rect.setAttribute(u"top", static_cast<int>(r.top));
    rect.setAttribute(u"right", static_cast<int>(r.right));
    rect.setAttribute(u"bottom", static_cast<int>(r.bottom));
}

} // namespace

// A changed mask or backdrop drops its surface, so that the next rebuild
// loads what the element names.
bool SlideBackground::update(const XmlNode& image, bool rebuild)
{
    const Settings s = readSettings(image);
    if (s.color && *s.color != m_bgColor) {
        m_bgColor = *s.color;
        m_backdrop.reset();
    }
    if (s.rotation)
        setRotation(*s.rotation);
    if (s.mask && *s.mask != m_mask) {
        m_mask = *s.mask;
        m_maskImage.reset();
    }
    if (s.bgImage && *s.bgImage != m_bgImage) {
        m_bgImage = *s.bgImage;
        m_backdrop.reset();
    }
    if (s.srcRect)
        setSrcRect(*s.srcRect, false);
    if (s.destRect)
        setDestRect(*s.destRect, false);
    if (s.align)
        if (const auto moved = aligned(m_destRect, *s.align, m_slideWidth))
            setDestRect(*moved, false);
    if (rebuild)
        this->rebuild();
    return true;
}

bool SlideBackground::writeXml(const XmlDocument& document, XmlNode image) const
{
    image.setAttribute(u"bgColor", static_cast<unsigned>(m_bgColor));
    image.setAttribute(u"rotation", m_rotation);
    image.setAttribute(u"mask", cp949ToUtf16(m_mask));
    image.setAttribute(u"bgImage", cp949ToUtf16(m_bgImage));
    writeRect(document, image, u"srcRect", m_srcRect);
    writeRect(document, image, u"destRect", m_destRect);
    // An instruction for the first reading only; the parser lets a damaged
    // element hold it more than once.
    while (image.getAttribute(u"align"))
        image.removeAttribute(u"align");
    return true;
}

bool SlideBackground::stripXml(XmlNode image)
{
    for (const char16_t* name : { u"bgColor", u"rotation", u"mask", u"bgImage" })
        image.removeAttribute(name);
    for (const char16_t* name : { u"srcRect", u"destRect" })
        for (const XmlNode& child : image.selectNodes(name))
            image.removeChild(child);
    return true;
}
