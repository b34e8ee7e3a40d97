#pragma once

// The content package (".kvz") of an album: a 4-byte little-endian length,
// the resource map (ResourceMap.h) and then, with nothing between them, the
// album document, the background music (for "LOCAL" music), the embedded
// font file, the master scene's items and each scene's items in map order.
// It is read front to back as one stream, so a file and a download in
// progress are read alike.
//
// open reads every part before it changes anything: the parts are staged in
// a folder of the open's own in the work folder, and only a package read
// whole replaces the document's album, music, font table entries and items.
// save writes beside the target and renames over it, so that a failed save
// leaves no package. Temporary files of one call never meet another's.
//
// Owned by its document object; the thread that opens and saves uses it,
// and any thread may cancel a load.

#include "engine/scene/DocResource.h"
#include "engine/scene/PackageStream.h"
#include "engine/scene/ResourceMap.h"
#include "platform/base/Files.h"

#include <atomic>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class ContentDoc;
class PackageDocument;

class Package {
public:
    // document outlives the package; workFolder (CP949, ending in '/') is
    // where the parts go.
    Package(PackageDocument& document, std::string workFolder);
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    // Reads the package at source (a path or an "http://" URL) into the
    // document. False, with the album the document had before untouched and
    // the stream closed, when the source cannot be opened (nothing shown) or
    // the package is refused or cut short (after the message of the step).
    // A cancel during the read keeps the album document and what was read
    // before it, and gives true. The effect packages among the memory items
    // of a package read whole are offered to the effect lookup (EffectLookup.h).
    bool open(std::string_view source);
    // Makes the open under way, or the next one's reading of music, font and
    // items, stop at its next chunk or item; the next open starts afresh.
    void cancelLoad() { m_cancel = true; }

    // Writes the document's album into a package at outputPath with the
    // local music at musicPath (CP949); for an upload the slide pictures are
    // drawn with their backgrounds, sized by the size option of the slide's
    // image effect (through the effect lookup), and the background settings
    // left out.
    // False, with no file at outputPath changed, when anything cannot be
    // read or written.
    bool save(const std::string& musicPath, const std::string& outputPath, bool upload);

    // False when the name was written in this save, else it is marked.
    bool markWritten(const std::string& name);
    void clearWritten() { m_written.clear(); }

    // The map of the last open.
    const ResourceMap& resourceMap() const { return m_map; }

private:
    struct Staged;
    struct ItemUndo;
    struct Plan;
    struct PlanItem;
    struct PlanGroup;

    bool readResourceMap(const TempFolder& staging);
    // Copies a part into path; a copy that fails (after the damaged-content
    // message when the package ends early) or is cancelled leaves no file.
    PackageStream::Copy stagePart(const std::string& path, std::uint64_t size, bool cancellable);
    bool readAlbum(ContentDoc& album);
    bool readParts(const TempFolder& staging, Staged& staged);
    bool stageMusic(const TempFolder& staging, Staged& staged);
    bool stageFont(const TempFolder& staging, Staged& staged);
    bool stageEntries(const TempFolder& staging, Staged& staged);
    bool stageEntry(const TempFolder& staging, const ResourceEntry& entry, int storage, Staged& staged);
    bool commit(ContentDoc& album, Staged& staged);
    // The items into the item cache and the work folder, with what they
    // replaced kept in undo.
    void commitItems(Staged& staged, ItemUndo& undo);
    void undoItems(ItemUndo& undo);
    // The document's skin from the map's source: the built-in skin when the
    // map names none.
    void applySkin();
    void commitMusic(Staged& staged);

    bool collectFonts(const std::string& fontPath);
    bool write(const std::string& outputPath, int musicKind, const std::string& musicPath,
        const std::string& fontPath, const std::string* skinSource, bool upload, const TempFolder& staging);
    bool planResources(Plan& plan, bool upload, const TempFolder& staging);
    // The items of one scene's records (the master scene's for -1).
    PlanGroup planGroup(const std::vector<DocResource>& records, int scene, bool upload, const TempFolder& staging);
    void planFile(PlanItem& item) const;
    void planPicture(PlanItem& item, const DocResource& record, int scene, bool upload, const TempFolder& staging);
    void writeResourceMap(XmlDocument& map, const Plan& plan) const;
    bool appendParts(std::FILE* out, const Plan& plan);

    ResourceMap m_map;
    PackageDocument& m_document; // borrowed: the document object that owns the package
    std::string m_workFolder;
    PackageStream m_stream;
    std::atomic<bool> m_cancel { false };
    std::set<std::string> m_written; // names written in the current save
};
