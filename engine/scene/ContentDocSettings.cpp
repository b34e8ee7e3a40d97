// The album-wide settings and the resource lists of ContentDoc.

#include "engine/scene/ContentDoc.h"

#include "platform/base/Cp949.h"
#include "platform/base/Files.h"
#include "platform/xml/TypedText.h"

#include <filesystem>
#include <system_error>

namespace {

struct ResourceQuery {
    const char16_t* xpath;
    int source;
    int kind;
    bool byIid;
};

// The order of this table is the order of the records.
const ResourceQuery kResourceQueries[] = {
    { u"components//rasterClipart/@iid[../@type = \"remote\"]", 1, 2, true },
    { u"components//vectorClipart/@iid[../@type = \"remote\"]", 1, 3, true },
    { u"components//style/@iid", 3, 5, true },
    { u"components//soundClip/@start | components//soundClip/@end", 1, 4, true },
    { u"components//rasterClipart/@iid[../@type = \"local\"]", 0, 2, false },
    { u"components//vectorClipart/@iid[../@type = \"local\"]", 0, 3, false },
    { u"@imgEffectIID", 1, 6, true },
};

} // namespace

bool ContentDoc::getSize(int& width, int& height) const
{
    auto w = m_scenes.getAttribute(u"width");
    if (!w)
        return false;
    width = toInt32(*w);
    auto h = m_scenes.getAttribute(u"height");
    if (!h)
        return false;
    height = toInt32(*h);
    return true;
}

void ContentDoc::setBkMusic(int kind, std::string_view source, std::string_view description)
{
    switch (kind) {
    case 0:
        m_scenes.removeAttribute(u"bkMusicType");
        m_scenes.removeAttribute(u"bkMusic");
        m_scenes.removeAttribute(u"bkMusicDesc");
        break;
    case 1:
        m_scenes.setAttribute(u"bkMusicType", u"local");
        m_scenes.setAttribute(u"bkMusic", cp949ToUtf16(source));
        m_bkMusicChosen = true;
        break;
    case 2:
        m_scenes.setAttribute(u"bkMusicType", u"url");
        m_scenes.setAttribute(u"bkMusicDesc", cp949ToUtf16(description));
        m_scenes.setAttribute(u"bkMusic", cp949ToUtf16(source));
        break;
    default:
        m_scenes.setAttribute(u"bkMusic", cp949ToUtf16(source));
        break;
    }
}

bool ContentDoc::getBkMusic(int* kind, std::string* source, std::string* description) const
{
    auto type = m_scenes.getAttribute(u"bkMusicType");
    auto music = m_scenes.getAttribute(u"bkMusic");
    auto desc = m_scenes.getAttribute(u"bkMusicDesc");
    if (!type || !music) {
        if (kind)
            *kind = 0;
        return false;
    }
    if (kind && *type == u"local")
        *kind = 1;
    else if (kind && *type == u"url")
        *kind = 2;
    if (source)
        *source = utf16ToCp949(*music);
    if (description && desc)
        *description = utf16ToCp949(*desc);
    return true;
}

int ContentDoc::getBkMusicType() const
{
    auto type = m_scenes.getAttribute(u"bkMusicType");
    if (!type || !m_scenes.getAttribute(u"bkMusic"))
        return 0;
    if (*type == u"local")
        return 1;
    if (*type == u"url")
        return 2;
    return 0;
}

void ContentDoc::setBkMusicSync(int mode)
{
    if (mode < 1 || mode > 3)
        mode = 1;
    m_scenes.setAttribute(u"bkMusicSync", mode);
}

int ContentDoc::getBkMusicSync() const
{
    auto mode = m_scenes.getAttribute(u"bkMusicSync");
    return mode ? toInt16(*mode) : 1;
}

bool ContentDoc::stageBkMusicFile(const std::string& workDir, std::pair<std::string, std::string>& staged)
{
    staged = {};
    auto type = m_scenes.getAttribute(u"bkMusicType");
    if (!type)
        return false;
    if (*type == u"url") {
        std::string music = utf16ToCp949(m_scenes.requireAttribute(u"bkMusic"));
        staged = { music, music };
        return true;
    }
    if (*type != u"local")
        return true;

    std::string music = utf16ToCp949(m_scenes.requireAttribute(u"bkMusic"));
    std::string name(fileNameOf(music));
    // The name becomes a file of the work folder: "..", "." or nothing would leave it.
    if (!isSafeFileName(name))
        return false;
    std::string workPath = joinPath(workDir, name);
    if (music == name) {
        staged = { workPath, name };
        return true;
    }
    if (m_bkMusicChosen) {
        // The document names the work copy only once it exists; a failed copy
        // keeps the picked path and shows when the package writer finds no file.
        std::error_code error;
        std::filesystem::copy_file(systemPath(music), systemPath(workPath),
            std::filesystem::copy_options::overwrite_existing, error);
        if (!error)
            m_scenes.setAttribute(u"bkMusic", cp949ToUtf16(name));
        staged = { music, name };
    } else {
        m_scenes.setAttribute(u"bkMusic", cp949ToUtf16(name));
        staged = { workPath, name };
    }
    return true;
}

void ContentDoc::setSkin(std::string iid, std::string url, std::string description)
{
    XmlNode root = m_document.documentElement();
    XmlNode skin = root.selectSingleNode(u"skin");
    if (iid.empty()) {
        if (skin)
            root.removeChild(skin);
        return;
    }
    bool created = !skin;
    if (created)
        skin = m_document.createElement(u"skin");
    skin.setAttribute(u"iid", cp949ToUtf16(iid));
    skin.setAttribute(u"url", cp949ToUtf16(url));
    skin.setAttribute(u"desc", cp949ToUtf16(description));
    if (created)
        root.appendChild(skin);
}

void ContentDoc::getSkin(std::string& iid, std::string* url, std::string* description) const
{
    XmlNode skin = m_document.documentElement().selectSingleNode(u"skin");
    if (!skin) {
        iid.clear();
        if (url)
            url->clear();
        if (description)
            description->clear();
        return;
    }
    // Every asked-for attribute is read before any output changes.
    std::string id = utf16ToCp949(skin.requireAttribute(u"iid"));
    std::string from = url ? utf16ToCp949(skin.requireAttribute(u"url")) : std::string();
    std::string desc = description ? utf16ToCp949(skin.requireAttribute(u"desc")) : std::string();
    iid = std::move(id);
    if (url)
        *url = std::move(from);
    if (description)
        *description = std::move(desc);
}

void ContentDoc::setFont(bool embed, std::string_view path)
{
    XmlNode root = m_document.documentElement();
    XmlNode font = root.selectSingleNode(u"font");
    bool created = !font;
    if (created)
        font = m_document.createElement(u"font");
    font.setAttribute(u"embed", embed);
    if (embed)
        font.setAttribute(u"path", cp949ToUtf16(path));
    if (created)
        root.appendChild(font);
}

XmlNode ContentDoc::masterScene()
{
    XmlNode master = m_scenes.selectSingleNode(u"masterScene");
    if (!master)
        master = m_scenes.appendChild(m_document.createElement(u"masterScene"));
    return master;
}

bool ContentDoc::collectResources(int index, std::vector<DocResource>& resources)
{
    XmlNode node = index < 0 ? masterScene() : findScene(index);
    if (!node)
        return false;
    // Collected apart, so that a raised error appends nothing.
    std::vector<DocResource> found;
    if (index >= 0) {
        if (mediaKindOf(node) == 1)
            found.push_back({ getMediaPath(node), 0, 1, false });
        else
            found.push_back({ getMediaIid(node), 2, 1, true });
    }
    for (const ResourceQuery& query : kResourceQueries)
        for (const XmlNode& attribute : node.selectNodes(query.xpath))
            found.push_back({ utf16ToCp949(attribute.nodeValue()), query.source, query.kind, query.byIid });
    resources.insert(resources.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    return true;
}
