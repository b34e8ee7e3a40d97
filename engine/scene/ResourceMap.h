#pragma once

// The resource map of a content package: which parts follow the map in the
// package and how long each is, read from the map's XML document. A value
// held by its package; the thread that opens the package uses it.
//
// The map is outside input: every size must be a number of 32 bits, and a
// name whose bytes the package carries must be a bare name of the work
// folder. A map that breaks either is refused with the map's message.

#include "platform/xml/XmlDom.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How an item's bytes are kept: a memory item or a file of the work folder.
constexpr int kStorageMemory = 0;
constexpr int kStorageFile = 1;
// The subtype of an image-effect package.
constexpr int kSubtypeEffectPackage = 6;

// The map's message for what is given, "손상된 Vuzo 리소스맵 입니다(what)".
std::string damagedMapMessage(std::string_view what);

struct ResourceEntry {
    std::string name; // the item cache's key, CP949
    std::uint32_t size = 0;
    int storage = kStorageMemory;
    int subtype = 0;

    friend bool operator==(const ResourceEntry&, const ResourceEntry&) = default;
};

// One "scene" of the map: its first item is the scene's picture.
struct SceneResources {
    std::optional<ResourceEntry> picture; // none for a scene without items
    std::vector<ResourceEntry> items;

    friend bool operator==(const SceneResources&, const SceneResources&) = default;
};

struct ResourceMap {
    std::string skinSource; // empty without a "skin"
    std::string docPath; // where the album document part is written
    std::uint32_t docSize = 0;
    bool compressed = false; // kept, never acted on
    int musicKind = 0; // 1 "LOCAL", 0 "URL"; any other type leaves it
    std::string musicSource; // "LOCAL": the work folder path of the name; else the name
    std::string musicName; // "LOCAL": the bare name
    std::uint32_t musicSize = 0;
    std::string fontName;
    std::uint32_t fontSize = 0;
    std::string movieSource; // the writer's
    std::vector<ResourceEntry> masterEntries;
    std::vector<SceneResources> scenes;

    // Every field back to its first value.
    void reset();

    // Each reads its element of the map's document; false (after the
    // map's message, caption "Error") when the map is refused.
    void readSkin(const XmlNode& root);
    // docPath: where the album document part will be written.
    bool readDoc(const XmlNode& root, std::string_view docPath);
    // workFolder: where "LOCAL" music is written.
    bool readMusic(const XmlNode& root, std::string_view workFolder);
    bool readFont(const XmlNode& root);
    bool readScenes(const XmlNode& root);
    bool readSceneItems(const XmlNode& scene);
    // All of them in the order of the package.
    bool read(const XmlDocument& map, std::string_view docPath, std::string_view workFolder);
};
