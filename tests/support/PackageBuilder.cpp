/*
 * Writes and reads packages: a 4-byte length, an XML map of that length, then the binary parts
 * back to back. Nothing separates the parts, so both directions must walk them in one order:
 * album, LOCAL music, font, master items, scene items. The building side makes map and parts
 * independently from the same spec and joins them. The parsing side takes sizes from the map and
 * moves one shared PartReader forward, stopping at the first failure with a short text in error.
 */
#include "tests/support/PackageBuilder.h"

#include "platform/base/Cp949.h"
#include "platform/xml/XmlDom.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Apostrophes pass unchanged, which is valid because attribute() puts values in double quotes.
std::string escaped(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string attribute(std::string_view name, std::string_view value)
{
    return " " + std::string(name) + "=\"" + escaped(value) + "\"";
}

// A size attribute: the override as it stands ("" leaves it out), else the length.
std::string sizeAttribute(const std::optional<std::string>& size, std::size_t length)
{
    // For 12 bytes, no override gives size="12", while an override of "99" gives size="99" and
    // leaves the bytes alone.
    if (!size)
        return attribute("size", std::to_string(length));
    return size->empty() ? std::string() : attribute("size", *size);
}

std::string itemText(const PackageItem& item)
{
    std::string out = "<item" + attribute("name", item.name);
    if (!item.type.empty())
        out += attribute("type", item.type);
    out += sizeAttribute(item.size, item.bytes.size());
    if (!item.subtype.empty())
        out += attribute("subtype", item.subtype);
    return out + "/>";
}

// The size of a group counts its items, whereas the size of an item counts bytes.
std::string groupText(const char* name, const std::vector<PackageItem>& items)
{
    std::string out = std::string("<") + name + attribute("size", std::to_string(items.size())) + ">";
    for (const PackageItem& item : items)
        out += itemText(item);
    return out + "</" + name + ">";
}

// A missing attribute and an empty one both come back as an empty string.
std::string u8(const XmlNode& element, std::u16string_view name)
{
    return utf16ToUtf8(element.getAttribute(name).value_or(u""));
}

// A size written as a plain decimal.
bool sizeOf(const XmlNode& element, std::size_t* size)
{
    const std::string text = u8(element, u"size");
    // Signs, spaces and hex are refused. Ten digits are enough for 4294967295 and cannot overflow
    // strtoull.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 10)
        return false;
    *size = static_cast<std::size_t>(std::strtoull(text.c_str(), nullptr, 10));
    // Catches ten-digit values that are too large, such as 4294967296.
    return *size <= 0xFFFFFFFFu;
}

// A forward-only cursor over the parts. It holds a view, so the underlying bytes must outlive it.
class PartReader {
public:
    explicit PartReader(std::string_view bytes)
        : m_bytes(bytes)
    {
    }
    bool take(std::size_t n, std::string* out)
    {
        // Compared with what is left, because m_pos + n could wrap for a huge n. A failed take
        // changes neither the position nor out.
        if (n > m_bytes.size() - m_pos)
            return false;
        *out = std::string(m_bytes.substr(m_pos, n));
        m_pos += n;
        return true;
    }
    std::size_t left() const { return m_bytes.size() - m_pos; }

private:
    std::string_view m_bytes;
    std::size_t m_pos = 0;
};

bool readItems(const XmlNode& holder, PartReader& parts, std::vector<ParsedItem>* items, std::string* error)
{
    // Items use up the parts in map order. On failure, those already read stay in the list and
    // error names the one that failed.
    for (const XmlNode& element : holder.selectNodes(u"item")) {
        ParsedItem item { u8(element, u"name"), u8(element, u"type"), u8(element, u"subtype"), {} };
        std::size_t size = 0;
        if (!sizeOf(element, &size) || !parts.take(size, &item.bytes)) {
            *error = "item " + item.name;
            return false;
        }
        items->push_back(std::move(item));
    }
    return true;
}

// Reads everything ahead of the scenes. The skin and movie elements are optional and have no part,
// doc and music are required, and font is optional but needs a valid size and part once present.
bool readHead(const XmlNode& root, PartReader& parts, ParsedPackage& p)
{
    if (XmlNode skin = root.selectSingleNode(u"skin"))
        p.skinUrl = u8(skin, u"url");
    if (XmlNode movie = root.selectSingleNode(u"movie"))
        p.movie = u8(movie, u"URL_0");
    XmlNode doc = root.selectSingleNode(u"doc");
    XmlNode music = root.selectSingleNode(u"music");
    XmlNode font = root.selectSingleNode(u"font");
    std::size_t size = 0;
    if (!doc || !sizeOf(doc, &size) || !parts.take(size, &p.album))
        return p.error = "doc", false;
    p.compression = u8(doc, u"compression");
    if (!music)
        return p.error = "music", false;
    p.musicType = u8(music, u"type");
    p.musicName = u8(music, u"name");
    // Only LOCAL music has bytes in the package; for other types the size is not even looked at.
    if (p.musicType == "LOCAL" && (!sizeOf(music, &size) || !parts.take(size, &p.music)))
        return p.error = "music part", false;
    if (font) {
        p.fontName = u8(font, u"name");
        if (!sizeOf(font, &size) || !parts.take(size, &p.font))
            return p.error = "font", false;
    }
    return true;
}

} // namespace

std::string resourceMapText(const PackageSpec& spec)
{
    std::string map = "<?xml version=\"1.0\"?>\n<map ver=\"1.0\">";
    if (spec.skinUrl)
        map += "<skin" + attribute("url", *spec.skinUrl) + "/>";
    if (spec.doc)
        map += "<doc" + sizeAttribute(spec.docSize, spec.album.size()) + " compression=\"false\"/>";
    if (!spec.musicType.empty()) {
        map += "<music" + attribute("type", spec.musicType);
        if (!spec.musicName.empty())
            map += attribute("name", spec.musicName);
        if (spec.musicType == "LOCAL")
            map += sizeAttribute(spec.musicSize, spec.music.size());
        map += "/>";
    }
    if (spec.font)
        map += "<font" + attribute("name", spec.fontName) + sizeAttribute(spec.fontSize, spec.fontBytes.size()) + "/>";
    if (spec.scenesElement) {
        map += "<scenes>";
        if (spec.master)
            map += groupText("master", spec.masterItems);
        for (const PackageScene& scene : spec.scenes)
            map += groupText("scene", scene.items);
        map += "</scenes>";
    }
    return map + "</map>\n";
}

std::string packageParts(const PackageSpec& spec)
{
    // The album and the item bytes are added whatever the doc, master and scenesElement flags say,
    // so clearing a flag removes the element from the map but leaves its bytes here.
    std::string parts = spec.album;
    if (spec.musicType == "LOCAL")
        parts += spec.music;
    if (spec.font)
        parts += spec.fontBytes;
    for (const PackageItem& item : spec.masterItems)
        parts += item.bytes;
    for (const PackageScene& scene : spec.scenes)
        for (const PackageItem& item : scene.items)
            parts += item.bytes;
    return parts;
}

std::string packageBytes(std::string_view map, std::string_view parts)
{
    // The length covers the map alone: a map of 300 bytes starts with 2C 01 00 00.
    const auto n = static_cast<std::uint32_t>(map.size());
    std::string out { static_cast<char>(n & 0xFF), static_cast<char>((n >> 8) & 0xFF),
        static_cast<char>((n >> 16) & 0xFF), static_cast<char>(n >> 24) };
    out += map;
    out += parts;
    return out;
}

std::string buildPackage(const PackageSpec& spec)
{
    return packageBytes(resourceMapText(spec), packageParts(spec));
}

std::string albumText(std::string_view scenes, std::string_view scenesAttributes)
{
    std::string attributes(scenesAttributes);
    if (!attributes.empty())
        attributes.insert(0, " ");
    // The test's literals are CP949 like every narrow string; the file is UTF-8.
    return cp949ToUtf8("<?xml version=\"1.0\"?>\n<vimsy><scenes" + attributes + ">" + std::string(scenes)
        + "</scenes></vimsy>\n");
}

ParsedPackage parsePackage(std::string_view bytes)
{
    ParsedPackage p;
    if (bytes.size() < 4)
        return p.error = "length", p;
    // The casts to unsigned keep bytes from 0x80 up from being sign-extended, and the top byte is
    // widened before its shift so that it cannot overflow an int.
    const std::size_t length = static_cast<std::uint8_t>(bytes[0]) | static_cast<std::uint8_t>(bytes[1]) << 8
        | static_cast<std::uint8_t>(bytes[2]) << 16 | static_cast<std::size_t>(static_cast<std::uint8_t>(bytes[3])) << 24;
    // The subtraction cannot wrap, as at least four bytes are known to be present.
    if (length > bytes.size() - 4)
        return p.error = "map length", p;
    // Stored before parsing, so the map's text is available even when it turns out not to be valid
    // XML.
    p.map = std::string(bytes.substr(4, length));
    XmlDocument map;
    if (!map.loadXML(utf8ToUtf16(p.map)) || !map.documentElement())
        return p.error = "map text", p;
    const XmlNode root = map.documentElement();
    PartReader parts(bytes.substr(4 + length));
    // Has to run before the scenes are read, because it moves the reader past the album, music and
    // font.
    if (!readHead(root, parts, p))
        return p;
    XmlNode scenes = root.selectSingleNode(u"scenes");
    if (!scenes)
        return p.error = "scenes", p;
    if (XmlNode master = scenes.selectSingleNode(u"master")) {
        // The stated count is recorded without being compared with the items found; atoi turns a
        // missing or non-numeric one into 0.
        p.masterRecords = std::atoi(u8(master, u"size").c_str());
        if (!readItems(master, parts, &p.master, &p.error))
            return p;
    }
    for (const XmlNode& scene : scenes.selectNodes(u"scene")) {
        p.sceneRecords.push_back(std::atoi(u8(scene, u"size").c_str()));
        // Added before its items are read, so scenes and sceneRecords keep the same length even
        // when reading fails.
        p.scenes.emplace_back();
        if (!readItems(scene, parts, &p.scenes.back(), &p.error))
            return p;
    }
    // Leftover bytes set the error, but everything parsed so far is still returned.
    if (parts.left() != 0)
        p.error = std::to_string(parts.left()) + " bytes after the last part";
    return p;
}

// The item's size member keeps its default; a caller can set it on the result to have the map
// state something else.
PackageItem packageItem(std::string name, std::string bytes, std::string type, std::string subtype)
{
    PackageItem item;
    item.name = std::move(name);
    item.bytes = std::move(bytes);
    item.type = std::move(type);
    item.subtype = std::move(subtype);
    return item;
}
