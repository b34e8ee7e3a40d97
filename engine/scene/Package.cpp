#include "engine/scene/Package.h"

#include "engine/graphics/text/QV_TextManager.h"
#include "engine/scene/ContentDoc.h"
#include "engine/scene/EffectLookup.h"
#include "engine/scene/ItemCache.h"
#include "engine/scene/MusicSource.h"
#include "engine/scene/PackageDocument.h"
#include "engine/scene/QV_RootComponent.h"
#include "engine/scene/SkinData.h"
#include "platform/base/MessageBox.h"

#include <cstring>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace {

bool refuse(const std::string& text)
{
    MessageBoxA(nullptr, text.c_str(), kPackageCaption, MB_OK);
    return false;
}

} // namespace

// The parts of one open, in files of its staging folder until it commits.
struct Package::Staged {
    struct Entry {
        ResourceEntry entry;
        int storage = kStorageMemory; // how the item is kept: a scene picture is always a file
        std::string path;
    };
    std::string musicPath; // empty when no music was read
    bool musicCancelled = false;
    std::string fontPath; // empty when no font file was read
    std::vector<Entry> entries;
};

Package::Package(PackageDocument& document, std::string workFolder)
    : m_document(document)
    , m_workFolder(std::move(workFolder))
{
}

bool Package::open(std::string_view source)
{
    // Every open starts afresh: a cancel or a map of an earlier one is no
    // part of this one.
    m_cancel = false;
    m_map.reset();
    bool ok = false;
    try {
        TempFolder staging;
        ContentDoc album;
        Staged staged;
        ok = m_stream.open(source) && staging.create(m_workFolder, "__open") && readResourceMap(staging)
            && readAlbum(album) && readParts(staging, staged);
        m_stream.close();
        ok = ok && commit(album, staged);
    } catch (const std::bad_alloc&) {
        ok = false;
    } catch (const ComError&) {
        ok = false;
    }
    m_stream.close();
    return ok;
}

bool Package::readResourceMap(const TempFolder& staging)
{
    XmlDocument map;
    return m_stream.readMap(map, staging.file("__resourcemap.xml")) && m_map.read(map, staging.file("__stream_core.xml"), m_workFolder);
}

PackageStream::Copy Package::stagePart(const std::string& path, std::uint64_t size, bool cancellable)
{
    FilePtr file = openFile(path, "wb");
    if (!file)
        return PackageStream::Copy::Failed;
    PackageStream::Copy copied = m_stream.copyTo(file.get(), size, cancellable ? &m_cancel : nullptr);
    if (std::fclose(file.release()) != 0 && copied == PackageStream::Copy::Done)
        return PackageStream::Copy::Failed;
    if (copied == PackageStream::Copy::Failed)
        refuse(kDamagedContentMessage);
    if (copied != PackageStream::Copy::Done)
        deleteFile(path);
    return copied;
}

bool Package::readAlbum(ContentDoc& album)
{
    if (stagePart(m_map.docPath, m_map.docSize, false) != PackageStream::Copy::Done)
        return false;
    // The album's own load message tells why it does not load.
    const bool loaded = album.load(m_map.docPath);
    deleteFile(m_map.docPath);
    return loaded;
}

bool Package::readParts(const TempFolder& staging, Staged& staged)
{
    return stageMusic(staging, staged) && stageFont(staging, staged) && stageEntries(staging, staged);
}

bool Package::stageMusic(const TempFolder& staging, Staged& staged)
{
    if (m_map.musicKind != 1)
        return true;
    const std::string path = staging.file("music");
    const PackageStream::Copy copied = m_cancel ? PackageStream::Copy::Cancelled : stagePart(path, m_map.musicSize, true);
    if (copied == PackageStream::Copy::Failed)
        return false;
    staged.musicCancelled = copied == PackageStream::Copy::Cancelled;
    if (!staged.musicCancelled)
        staged.musicPath = path;
    return true;
}

bool Package::stageFont(const TempFolder& staging, Staged& staged)
{
    if (m_map.fontSize == 0 || m_cancel)
        return true;
    const std::string path = staging.file("font.kvf");
    const PackageStream::Copy copied = stagePart(path, m_map.fontSize, true);
    if (copied == PackageStream::Copy::Done)
        staged.fontPath = path;
    return copied != PackageStream::Copy::Failed;
}

bool Package::stageEntries(const TempFolder& staging, Staged& staged)
{
    // In the order of the package: the master scene's items, then each
    // scene's picture (always a file) and items.
    std::vector<std::pair<const ResourceEntry*, int>> order;
    for (const ResourceEntry& entry : m_map.masterEntries)
        order.emplace_back(&entry, entry.storage);
    for (const SceneResources& scene : m_map.scenes) {
        if (scene.picture)
            order.emplace_back(&*scene.picture, kStorageFile);
        for (const ResourceEntry& entry : scene.items)
            order.emplace_back(&entry, entry.storage);
    }
    for (const auto& [entry, storage] : order) {
        // A cancel keeps what was read before it.
        if (m_cancel)
            return true;
        if (!stageEntry(staging, *entry, storage, staged))
            return false;
    }
    return true;
}

bool Package::stageEntry(const TempFolder& staging, const ResourceEntry& entry, int storage, Staged& staged)
{
    if (entry.size == 0)
        return true;
    // Staged by number: two entries may carry one name, and the last one wins.
    std::string path = staging.file("item_" + std::to_string(staged.entries.size()));
    if (stagePart(path, entry.size, false) != PackageStream::Copy::Done)
        return false;
    staged.entries.push_back({ entry, storage, std::move(path) });
    return true;
}

// What committing the items replaced: the files of the work folder (moved
// aside into the staging folder, or none when the name was new) and the
// memory items, in the order they were replaced.
struct Package::ItemUndo {
    struct File {
        std::string target;
        std::string backup; // empty when the target was not moved aside
        bool existed = false;
    };
    std::vector<File> files;
    std::vector<std::pair<std::string, std::optional<MemoryItem>>> memory;
};

bool Package::commit(ContentDoc& album, Staged& staged)
{
    // The font file first: the items' text is laid out with its glyphs.
    if (QV_TextManager* text = m_document.textManager(); text && !staged.fontPath.empty())
        text->readFontFile(staged.fontPath.c_str());
    // The items go into the cache before the components are made, whose
    // pictures come from it; an album whose items do not read is refused
    // whole, and the cache is put back as it was.
    ItemUndo undo;
    commitItems(staged, undo);
    try {
        album.buildComponents(m_document.currentSlide());
    } catch (const ComError&) {
        undoItems(undo);
        return refuse(kDamagedContentMessage);
    }
    commitMusic(staged);
    applySkin();
    m_document.albumDocument().adopt(std::move(album));
    return true;
}

void Package::commitItems(Staged& staged, ItemUndo& undo)
{
    ItemCache* cache = m_document.itemCache();
    for (const Staged::Entry& e : staged.entries) {
        if (e.storage == kStorageFile) {
            ItemUndo::File file { joinPath(m_workFolder, e.entry.name), e.path + ".old", false };
            file.existed = fileExists(file.target);
            if (!file.existed || !renameFile(file.target, file.backup))
                file.backup.clear();
            undo.files.push_back(file);
            // As the item cache stores a file: a failure is not reported.
            renameFile(e.path, file.target);
            continue;
        }
        if (!cache)
            continue;
        const FileBytes bytes = readWholeFile(e.path, e.entry.size);
        if (!bytes.ok() || bytes.bytes.size() != e.entry.size)
            continue;
        undo.memory.emplace_back(e.entry.name, cache->takeMemoryItem(e.entry.name));
        if (BYTE* block = cache->addMemoryItem(e.entry.name, bytes.bytes.size()); block && !bytes.bytes.empty())
            std::memcpy(block, bytes.bytes.data(), bytes.bytes.size());
        // The registry keeps a copy of what the record holds: a refused
        // record is only not offered.
        if (EffectLookup* effects = effectLookup(); effects && e.entry.subtype == kSubtypeEffectPackage)
            effects->addPackageEffect(kImageEffectKind, bytes.bytes, e.entry.name.c_str());
    }
}

void Package::undoItems(ItemUndo& undo)
{
    // Last first: a name replaced twice gets back what it held before both.
    for (auto it = undo.files.rbegin(); it != undo.files.rend(); ++it) {
        if (!it->backup.empty())
            renameFile(it->backup, it->target);
        else if (!it->existed)
            deleteFile(it->target);
    }
    if (ItemCache* cache = m_document.itemCache())
        for (auto it = undo.memory.rbegin(); it != undo.memory.rend(); ++it)
            cache->putMemoryItem(it->first, std::move(it->second));
}

void Package::applySkin()
{
    SkinData* skin = m_document.skin();
    if (!skin)
        return;
    // Without a source, or with one a package may not name, the built-in
    // skin stands in (after the open step's message for a refused one).
    skin->releaseBitmaps();
    skin->load(m_map.skinSource.c_str(), SkinSourceRule::packaged);
}

void Package::commitMusic(Staged& staged)
{
    if (m_map.musicKind != 1)
        return;
    m_document.resetMusicState();
    MusicSource& music = m_document.musicSource();
    if (staged.musicCancelled || !renameFile(staged.musicPath, m_map.musicSource)) {
        // No file was written: no source names one.
        music = MusicSource();
        return;
    }
    // The playlist test reads the file that is now in place.
    parseLocalPlaylist(music, m_map.musicSource);
}

bool Package::markWritten(const std::string& name)
{
    return m_written.insert(name).second;
}
