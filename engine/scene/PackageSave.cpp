// The writing half of Package: the embedded font file, the album document,
// the resource map and the parts, appended into a file beside the target
// that is renamed over it once everything is written.

#include "engine/scene/Package.h"

#include "engine/graphics/text/CharStyle.h"
#include "engine/graphics/text/QV_TextManager.h"
#include "engine/scene/ContentDoc.h"
#include "engine/scene/EffectLookup.h"
#include "engine/scene/ItemCache.h"
#include "engine/scene/PackageDocument.h"
#include "engine/scene/QV_RootComponent.h"
#include "engine/scene/Session.h"
#include "engine/scene/SlideBackground.h"
#include "engine/scene/UploadPicture.h"
#include "platform/base/Cp949.h"
#include "platform/xml/TypedText.h"

#include <limits>
#include <new>
#include <optional>

namespace {

// The size option of the scene's image effect; 0 (fit the slide) without
// an effect lookup or for an effect it does not know.
std::uint32_t uploadSizeOption(const ContentDoc& album, int scene)
{
    EffectLookup* effects = effectLookup();
    return effects ? effects->effectOption(kImageEffectKind, album.getImgEffect(scene).c_str(), kUploadSizeOptionMask)
                   : 0;
}

// A file's length as the map holds it; none when it is missing or too long.
std::optional<std::uint32_t> lengthOf(const std::string& path)
{
    const long long size = fileSize(path);
    if (size < 0 || static_cast<unsigned long long>(size) > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return static_cast<std::uint32_t>(size);
}

std::optional<std::int16_t> int16Attribute(const XmlNode& element, std::u16string_view name)
{
    auto text = element.getAttribute(name);
    try {
        if (text)
            return toInt16(*text);
    } catch (const ComError&) {
    }
    return std::nullopt;
}

// The style of a "style" element over the one in force; a value that is
// missing or does not read leaves its part of the style.
void applyStyle(const XmlNode& element, CharStyle& style)
{
    if (auto face = element.getAttribute(u"name"))
        style.setFaceName(utf16ToCp949(*face));
    if (auto size = int16Attribute(element, u"size"))
        style.setSize(*size);
    if (auto bits = int16Attribute(element, u"style"))
        style.setStyle(static_cast<std::uint16_t>(*bits));
    if (auto scale = int16Attribute(element, u"horzScale"))
        style.horzScale = *scale;
}

void markText(QV_TextManager& text, const CharStyle& style, std::u16string_view characters)
{
    for (char16_t c : characters)
        text.markUsed(style.font, c, style.horzScale);
}

// Marks the characters of every text box paragraph below holder.
void markParagraphs(QV_TextManager& text, const XmlNode& holder)
{
    for (const XmlNode& paragraph : holder.selectNodes(u"components//textbox/content/p")) {
        CharStyle style(&text);
        for (XmlNode child = paragraph.firstChild(); child; child = child.nextSibling()) {
            if (child.nodeType() == NODE_TEXT) {
                markText(text, style, child.nodeValue());
            } else if (child.nodeType() == NODE_ELEMENT && child.nodeName() == u"style") {
                applyStyle(child, style);
                markText(text, style, child.text());
            }
        }
    }
}

bool writeU32(std::FILE* out, std::uint32_t value)
{
    const BYTE bytes[4] = { static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
        static_cast<BYTE>(value >> 24) };
    return std::fwrite(bytes, 1, sizeof bytes, out) == sizeof bytes;
}

// Exactly length bytes of the file at path; false when it holds another number.
bool appendFile(std::FILE* out, const std::string& path, std::uint32_t length)
{
    FilePtr in = openRegularFile(path);
    if (!in)
        return length == 0 && !fileExists(path);
    BYTE block[kPackageChunkBytes];
    std::uint64_t total = 0;
    for (;;) {
        const std::size_t got = std::fread(block, 1, sizeof block, in.get());
        total += got;
        if (total > length || (got > 0 && std::fwrite(block, 1, got, out) != got))
            return false;
        if (got < sizeof block)
            return !std::ferror(in.get()) && total == length;
    }
}

} // namespace

// What one save writes, worked out once so that the map and the bytes that
// follow it agree.
struct Package::PlanItem {
    std::string name;
    bool inFile = true; // "file", else "memory"
    bool effect = false; // an image-effect package
    std::uint32_t size = 0;
    std::string path; // of the bytes, for a file
    std::span<const BYTE> memory; // the bytes of a memory item, held by the item cache
};

struct Package::PlanGroup {
    int records = 0;
    std::vector<PlanItem> items;
};

struct Package::Plan {
    std::string docPath;
    std::uint32_t docSize = 0;
    std::string mapPath;
    int musicKind = 0;
    std::string musicPath;
    std::uint32_t musicSize = 0;
    std::string fontPath;
    std::uint32_t fontSize = 0;
    const std::string* skinSource = nullptr;
    std::string movieSource; // of the first slide, when it is a movie
    PlanGroup master;
    std::vector<PlanGroup> scenes;
};

bool Package::save(const std::string& musicPath, const std::string& outputPath, bool upload)
{
    try {
        TempFolder staging;
        if (!staging.create(m_workFolder, "__save"))
            return false;
        const std::string fontPath = staging.file("font.kvf");
        if (!collectFonts(fontPath))
            return false;
        std::string iid;
        std::string url;
        m_document.albumDocument().getSkin(iid, &url, nullptr);
        return write(outputPath, m_document.albumDocument().getBkMusicType(), musicPath, fontPath,
            iid.empty() ? nullptr : &url, upload, staging);
    } catch (const ComError&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool Package::collectFonts(const std::string& fontPath)
{
    QV_TextManager* text = m_document.textManager();
    if (!text)
        return true;
    text->clearUsedMarks();
    const ContentDoc& album = m_document.albumDocument();
    for (const XmlNode& scene : album.scenesElement().selectNodes(u"scene"))
        markParagraphs(*text, scene);
    // Read where it is: a save leaves the album as it was.
    if (XmlNode master = album.scenesElement().selectSingleNode(u"masterScene"))
        markParagraphs(*text, master);
    return text->writeFontFile(fontPath.c_str(), true);
}

bool Package::write(const std::string& outputPath, int musicKind, const std::string& musicPath,
    const std::string& fontPath, const std::string* skinSource, bool upload, const TempFolder& staging)
{
    ContentDoc& album = m_document.albumDocument();
    Plan plan;
    plan.docPath = staging.file("__stream_core.xml");
    plan.mapPath = staging.file("__resourcemap.xml");
    plan.fontPath = fontPath;
    plan.skinSource = skinSource;
    plan.musicKind = musicKind;
    plan.musicPath = musicPath;
    if (upload) {
        // A copy without the background settings; the open album keeps them.
        XmlDocument copy;
        copy.appendChild(copy.createProcessingInstruction(u"xml", u"version=\"1.0\""));
        XmlNode root = copy.appendChild(album.document().documentElement().cloneNode(true));
        for (const XmlNode& image : root.selectNodes(u"scenes/scene/image"))
            SlideBackground::stripXml(image);
        copy.save(plan.docPath);
    } else if (!album.save(plan.docPath)) {
        return false;
    }
    if (album.sceneCount() > 0 && album.getMediaKind(0) == 2)
        plan.movieSource = album.getSceneMediaPath(0);
    const auto docSize = lengthOf(plan.docPath);
    const auto fontSize = lengthOf(plan.fontPath);
    const auto musicSize = musicKind == 1 ? lengthOf(musicPath) : std::optional<std::uint32_t>(0);
    if (!docSize || (musicKind == 1 && !isSafeFileName(fileNameOf(musicPath))))
        return false;
    plan.docSize = *docSize;
    // A file that is missing is written as empty, as its item would be.
    plan.fontSize = fontSize.value_or(0);
    plan.musicSize = musicSize.value_or(0);
    if (!planResources(plan, upload, staging))
        return false;
    XmlDocument map;
    writeResourceMap(map, plan);
    map.save(plan.mapPath);

    std::string temporary;
    FilePtr out = createFileBeside(outputPath, &temporary);
    if (!out)
        return false;
    bool ok = appendParts(out.get(), plan);
    ok = std::fclose(out.release()) == 0 && ok;
    ok = ok && renameFile(temporary, outputPath);
    if (!ok)
        deleteFile(temporary);
    return ok;
}

bool Package::planResources(Plan& plan, bool upload, const TempFolder& staging)
{
    ContentDoc& album = m_document.albumDocument();
    clearWritten();
    std::vector<DocResource> records;
    // Read where it is: a save leaves the album as it was.
    if (album.scenesElement().selectSingleNode(u"masterScene")) {
        album.collectResources(-1, records);
        plan.master = planGroup(records, -1, upload, staging);
    }
    for (int i = 0; i < album.sceneCount(); ++i) {
        records.clear();
        if (!album.collectResources(i, records))
            return false;
        plan.scenes.push_back(planGroup(records, i, upload, staging));
    }
    return true;
}

Package::PlanGroup Package::planGroup(const std::vector<DocResource>& records, int scene, bool upload,
    const TempFolder& staging)
{
    PlanGroup group;
    group.records = static_cast<int>(records.size());
    for (std::size_t k = 0; k < records.size(); ++k) {
        const DocResource& record = records[k];
        // The first record of a slide is its picture, which is always a file.
        const bool picture = scene >= 0 && k == 0;
        PlanItem item;
        item.name = record.name;
        item.inFile = record.source == 0 || picture;
        item.effect = record.kind == 6;
        // Styles never travel; a name already written is written once.
        if (record.kind != 5 && (picture || record.source <= 1) && markWritten(record.name)) {
            if (picture)
                planPicture(item, record, scene, upload, staging);
            else if (record.source == 0)
                planFile(item);
            else if (ItemCache* cache = m_document.itemCache(); cache && cache->getMemoryItem(record.name, &item.memory))
                item.size = item.memory.size() <= std::numeric_limits<std::uint32_t>::max()
                    ? static_cast<std::uint32_t>(item.memory.size())
                    : 0;
        }
        group.items.push_back(std::move(item));
    }
    return group;
}

void Package::planFile(PlanItem& item) const
{
    // Items of the album are bare names of the work folder.
    if (!isSafeFileName(item.name))
        return;
    item.path = joinPath(m_workFolder, item.name);
    item.size = lengthOf(item.path).value_or(0);
}

void Package::planPicture(PlanItem& item, const DocResource& record, int scene, bool upload, const TempFolder& staging)
{
    // A colour, or a movie fetched by its identifier, has no bytes.
    if (record.source != 0 || describeSource(record.name.c_str(), nullptr) == 2)
        return;
    planFile(item);
    if (!upload || item.path.empty())
        return;
    int width = 0;
    int height = 0;
    ContentDoc& album = m_document.albumDocument();
    if (QV_RootComponent* slide = m_document.currentSlide()) {
        width = slide->getWidth();
        height = slide->getHeight();
    }
    if ((width <= 0 || height <= 0) && !album.getSize(width, height))
        return;
    // The twin is the save's own; the picture in the work folder stays as it is.
    const std::string twin = staging.file("_enc_" + item.name);
    if (makeUploadPicture(item.path, album.sceneImageNode(scene), width, height, uploadSizeOption(album, scene), twin)) {
        item.path = twin;
        item.size = lengthOf(twin).value_or(0);
    }
}

void Package::writeResourceMap(XmlDocument& map, const Plan& plan) const
{
    map.appendChild(map.createProcessingInstruction(u"xml", u"version=\"1.0\""));
    XmlNode root = map.appendChild(map.createElement(u"map"));
    root.setAttribute(u"ver", u"1.0");
    auto element = [&](XmlNode parent, std::u16string_view name) {
        return parent.appendChild(map.createElement(name));
    };
    if (plan.skinSource)
        element(root, u"skin").setAttribute(u"url", cp949ToUtf16(*plan.skinSource));
    XmlNode doc = element(root, u"doc");
    doc.setAttribute(u"size", static_cast<unsigned>(plan.docSize));
    doc.setAttribute(u"compression", u"false");
    XmlNode music = element(root, u"music");
    if (plan.musicKind == 1) {
        music.setAttribute(u"type", u"LOCAL");
        music.setAttribute(u"name", cp949ToUtf16(fileNameOf(plan.musicPath)));
        music.setAttribute(u"size", static_cast<unsigned>(plan.musicSize));
    } else if (plan.musicKind == 2) {
        music.setAttribute(u"type", u"URL");
        music.setAttribute(u"name", cp949ToUtf16(plan.musicPath));
    } else {
        music.setAttribute(u"type", u"NONE");
    }
    XmlNode font = element(root, u"font");
    font.setAttribute(u"name", cp949ToUtf16(fileNameOf(plan.fontPath)));
    font.setAttribute(u"size", static_cast<unsigned>(plan.fontSize));
    if (!plan.movieSource.empty())
        element(root, u"movie").setAttribute(u"URL_0", cp949ToUtf16(plan.movieSource));
    XmlNode scenes = element(root, u"scenes");
    auto group = [&](std::u16string_view name, const PlanGroup& g) {
        XmlNode holder = element(scenes, name);
        holder.setAttribute(u"size", g.records);
        for (const PlanItem& i : g.items) {
            XmlNode item = element(holder, u"item");
            item.setAttribute(u"name", cp949ToUtf16(i.name));
            item.setAttribute(u"type", i.inFile ? u"file" : u"memory");
            item.setAttribute(u"size", static_cast<unsigned>(i.size));
            if (i.effect)
                item.setAttribute(u"subtype", u"effectpackage");
        }
    };
    group(u"master", plan.master);
    for (const PlanGroup& g : plan.scenes)
        group(u"scene", g);
}

bool Package::appendParts(std::FILE* out, const Plan& plan)
{
    const auto mapSize = lengthOf(plan.mapPath);
    if (!mapSize || *mapSize == 0 || *mapSize > kMaxResourceMapBytes)
        return false;
    bool ok = writeU32(out, *mapSize) && appendFile(out, plan.mapPath, *mapSize)
        && appendFile(out, plan.docPath, plan.docSize) && (plan.musicKind != 1 || appendFile(out, plan.musicPath, plan.musicSize))
        && appendFile(out, plan.fontPath, plan.fontSize);
    auto appendGroup = [&](const PlanGroup& group) {
        for (const PlanItem& item : group.items) {
            if (item.size == 0)
                continue;
            if (item.memory.data() ? std::fwrite(item.memory.data(), 1, item.size, out) != item.size
                                   : !appendFile(out, item.path, item.size))
                return false;
        }
        return true;
    };
    ok = ok && appendGroup(plan.master);
    for (const PlanGroup& group : plan.scenes)
        ok = ok && appendGroup(group);
    return ok && std::fflush(out) == 0;
}
