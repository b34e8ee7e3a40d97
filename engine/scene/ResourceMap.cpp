/*
 * Fills a ResourceMap from the map's XML and stops at the first element that breaks a rule. read
 * takes skin, doc, music, font and scenes in turn, and each reader that can fail ends in refuse,
 * which shows the message and yields the false that the callers pass up. A refused map therefore
 * brings up one message box, and the fields read before the refusal keep their new values. The
 * optional elements are skin, font and master; doc, music and scenes must be there.
 */
#include "engine/scene/ResourceMap.h"

#include "platform/base/Cp949.h"
#include "platform/base/Files.h"
#include "platform/base/MessageBox.h"
#include "platform/xml/TypedText.h"

#include <algorithm>

namespace {

constexpr const char* kCaption = "Error";

// Returns false so that a reader can report and fail in one statement.
bool refuse(std::string_view what)
{
    MessageBoxA(nullptr, damagedMapMessage(what).c_str(), kCaption, MB_OK);
    return false;
}

std::string textOf(const XmlNode& element, std::u16string_view name)
{
    auto value = element.getAttribute(name);
    return value ? utf16ToCp949(*value) : std::string();
}

// A missing "size" is 0; one that is no number of 32 bits (negative, a
// fraction past the range, text) is refused.
bool readSize(const XmlNode& element, std::uint32_t* size)
{
    auto text = element.getAttribute(u"size");
    *size = 0;
    if (!text)
        return true;
    // toUInt32 reads a blank as 0; a size must be written.
    if (std::all_of(text->begin(), text->end(), [](char16_t c) { return c == u' ' || c == u'\t'; }))
        return false;
    // When the conversion throws, size still holds the 0 set above, and the error ends here as a
    // plain false that the caller turns into its own message.
    try {
        *size = toUInt32(*text);
        return true;
    } catch (const ComError&) {
        return false;
    }
}

bool equalsIgnoringCase(std::u16string_view a, std::u16string_view b)
{
    // The sizes are compared first, so std::equal cannot run past the end of b. Only A to Z are
    // folded: "EffectPackage" matches "effectpackage", while letters outside ASCII must be
    // identical.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
        auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
        return lower(x) == lower(y);
    });
}

// An "item" of "master" or "scene"; a name whose bytes follow must be a
// bare name of the work folder.
bool readEntry(const XmlNode& item, ResourceEntry* entry)
{
    entry->name = textOf(item, u"name");
    // Only the exact text "file" selects file storage; a missing or different type means memory.
    // The subtype below ignores case, the type does not.
    entry->storage = item.getAttribute(u"type").value_or(u"") == u"file" ? kStorageFile : kStorageMemory;
    entry->subtype = equalsIgnoringCase(item.getAttribute(u"subtype").value_or(u""), u"effectpackage")
        ? kSubtypeEffectPackage
        : 0;
    if (!readSize(item, &entry->size))
        return refuse("bad size in item element");
    // With size 0 no bytes follow, so the name is left unchecked and may be empty.
    if (entry->size > 0 && !isSafeFileName(entry->name))
        return refuse("bad name in item element");
    return true;
}

} // namespace

std::string damagedMapMessage(std::string_view what)
{
    return "손상된 Vuzo 리소스맵 입니다(" + std::string(what) + ")";
}

void ResourceMap::reset()
{
    *this = ResourceMap();
}

void ResourceMap::readSkin(const XmlNode& root)
{
    XmlNode skin = root.selectSingleNode(u"skin");
    // A missing skin is no refusal, but it empties the field so that no source from an earlier
    // read remains.
    skinSource = skin ? textOf(skin, u"url") : std::string();
}

bool ResourceMap::readDoc(const XmlNode& root, std::string_view path)
{
    XmlNode doc = root.selectSingleNode(u"doc");
    if (!doc)
        return refuse("doc element not found");
    docPath = path;
    if (!readSize(doc, &docSize))
        return refuse("bad size in doc element");
    // Only the exact text "true" counts; a missing attribute or "TRUE" gives false.
    compressed = doc.getAttribute(u"compression").value_or(u"") == u"true";
    return true;
}

bool ResourceMap::readMusic(const XmlNode& root, std::string_view workFolder)
{
    XmlNode music = root.selectSingleNode(u"music");
    if (!music)
        return refuse("music element not found");
    const auto type = music.getAttribute(u"type").value_or(u"");
    if (type == u"LOCAL")
        musicKind = 1;
    else if (type == u"URL")
        musicKind = 0;
    const std::string name = textOf(music, u"name");
    // Tests the kind held, not the type just read: an unknown type follows the kind from before,
    // which is 0 in a fresh map. A "LOCAL" name is checked whatever its size, because it is joined
    // to the work folder right here.
    if (musicKind == 1) {
        // The name becomes a file of the work folder.
        if (!isSafeFileName(name))
            return refuse("bad name in music element");
        musicName = name;
        musicSource = joinPath(workFolder, name);
    } else {
        musicSource = name;
    }
    if (!readSize(music, &musicSize))
        return refuse("bad size in music element");
    return true;
}

bool ResourceMap::readFont(const XmlNode& root)
{
    XmlNode font = root.selectSingleNode(u"font");
    // A map without a font is valid and leaves the font fields as they were, so a reused map needs
    // reset first.
    if (!font)
        return true;
    fontName = textOf(font, u"name");
    if (!readSize(font, &fontSize))
        return refuse("bad size in font element");
    if (fontSize > 0 && !isSafeFileName(fontName))
        return refuse("bad name in font element");
    return true;
}

bool ResourceMap::readScenes(const XmlNode& root)
{
    XmlNode scenesElement = root.selectSingleNode(u"scenes");
    if (!scenesElement)
        return refuse("scenes element not found");
    // Cleared because the loops below append; a second read would otherwise add its entries to the
    // first one's.
    masterEntries.clear();
    scenes.clear();
    if (XmlNode master = scenesElement.selectSingleNode(u"master")) {
        for (const XmlNode& item : master.selectNodes(u"item")) {
            ResourceEntry entry;
            if (!readEntry(item, &entry))
                return false;
            masterEntries.push_back(std::move(entry));
        }
    }
    for (const XmlNode& scene : scenesElement.selectNodes(u"scene"))
        if (!readSceneItems(scene))
            return false;
    return true;
}

bool ResourceMap::readSceneItems(const XmlNode& scene)
{
    // Built aside and added once all its items have passed, so a refused scene leaves no partial
    // entry.
    SceneResources resources;
    for (const XmlNode& item : scene.selectNodes(u"item")) {
        ResourceEntry entry;
        if (!readEntry(item, &entry))
            return false;
        // Items A, B and C give picture A and items B, C. A scene without items is still added, so
        // positions in scenes match the order of the elements.
        if (!resources.picture)
            resources.picture = std::move(entry);
        else
            resources.items.push_back(std::move(entry));
    }
    scenes.push_back(std::move(resources));
    return true;
}

bool ResourceMap::read(const XmlDocument& map, std::string_view path, std::string_view workFolder)
{
    const XmlNode root = map.documentElement();
    if (!root)
        return refuse("doc element not found");
    // Stands outside the chain because it cannot fail; the && chain then skips every reader after
    // the first refusal.
    readSkin(root);
    return readDoc(root, path) && readMusic(root, workFolder) && readFont(root) && readScenes(root);
}
