#pragma once

// What the package tests and the package fuzz target share: a document
// object made here for a package (an album document, an item cache and a
// package over one work folder, a text manager, the music source, a slide
// over a framebuffer window and, when the test gives one, a skin), and
// helpers that read what an open left in the work folder and the item cache.

#include "engine/graphics/text/QV_TextManager.h"
#include "engine/scene/ContentDoc.h"
#include "engine/scene/ItemCache.h"
#include "engine/scene/MasterComponentList.h"
#include "engine/scene/MusicSource.h"
#include "engine/scene/Package.h"
#include "engine/scene/PackageDocument.h"
#include "engine/scene/QV_RootComponent.h"
#include "engine/scene/SkinData.h"
#include "platform/base/Cp949.h"
#include "platform/base/Files.h"
#include "platform/gdi/FramebufferWindow.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

class PackageTestDocument : public PackageDocument {
public:
    PackageTestDocument(int width, int height, const std::string& workFolder)
        : window(createFramebufferWindow(width, height))
        , cache(workFolder)
        , slide(std::make_unique<QV_RootComponent>(window, *this))
        , package(*this, workFolder)
    {
    }
    ~PackageTestDocument() override
    {
        // As the document object clears: glyphs through the slide's render
        // interface, the slide's lists emptied first.
        text.clear();
        slide->clearSlide();
        slide->masterItems().clear();
        slide.reset();
        destroyFramebufferWindow(window);
    }
    ContentDoc& albumDocument() override { return album; }
    ItemCache* itemCache() override { return &cache; }
    QV_TextManager* textManager() override { return &text; }
    MusicSource& musicSource() override { return music; }
    QV_RootComponent* currentSlide() override { return slide.get(); }
    void resetMusicState() override { ++musicResets; }
    SkinData* skin() override { return skinData; }

    HWND window;
    ContentDoc album;
    ItemCache cache;
    QV_TextManager text;
    MusicSource music;
    int musicResets = 0;
    SkinData* skinData = nullptr; // the test's; none by default
    std::unique_ptr<QV_RootComponent> slide;
    Package package;
};

// The bytes of the memory item of the name; "(none)" when there is none.
inline std::string memoryItemText(const ItemCache& cache, const std::string& name)
{
    if (!cache.findMemoryItemKey(name))
        return "(none)";
    std::span<const BYTE> bytes;
    cache.getMemoryItem(name, &bytes);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The whole file; "(no file)" when there is none.
inline std::string packageFileText(const std::string& cp949Path)
{
    const FileBytes file = readWholeFile(cp949Path, std::size_t { 64 } << 20);
    return file.ok() ? std::string(file.bytes.begin(), file.bytes.end()) : "(no file)";
}

// The names in the folder, files and folders alike, sorted.
inline std::vector<std::string> folderEntries(const std::string& cp949Folder)
{
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(systemPath(cp949Folder), ignored))
        names.push_back(utf8ToCp949(entry.path().filename().string()));
    std::sort(names.begin(), names.end());
    return names;
}
