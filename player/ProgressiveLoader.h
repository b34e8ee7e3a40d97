#pragma once

// Opens an album's package from its URL and lets it play while it
// downloads: the map and the album document first, then on the same loader
// thread the music, the embedded font, the items and the scene pictures in
// package order, each picture published through the document's arrived
// count. The player window owns it and calls it on its thread; the loader
// thread answers that window only through posted messages (PlayerMessages.h,
// stamped with the album's number), the document's atomics and its guarded
// status text, and hands the messages of its readers to the host.

#include "engine/scene/ResourceMap.h"
#include "player/PlayerLoader.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoaderHost;
class PackageStream;
class PlayerDocument;

class ProgressiveLoader : public PlayerLoader {
public:
    // Both borrowed for the loader's life; workFolder (CP949, ending in '/')
    // is where openAlbum's parts go.
    ProgressiveLoader(PlayerDocument& document, LoaderHost& host, std::string workFolder);
    // Cancels a running load and waits for it.
    ~ProgressiveLoader() override;
    ProgressiveLoader(const ProgressiveLoader&) = delete;
    ProgressiveLoader& operator=(const ProgressiveLoader&) = delete;

    bool openUrl(const std::string& url, const std::string& workFolder) override;
    bool openAlbum(const std::string& url) override;
    bool readSkinInfoOnly(const std::string& url, std::string& skinName) override;
    bool fetchPreviewImage(const std::string& url, PreviewImage& preview) override;
    void cancel() override;
    bool busy() const override { return m_running.load(); }

    // The page's HOMEUSER: a map's URL music is played only for it.
    void setHomeUser(bool homeUser) { m_homeUser.store(homeUser); }
    // Whether the first picture starts playback (on unless told).
    void setAutostart(bool autostart) { m_autostart.store(autostart); }
    // A copy of the map of the package open now, as its open read it;
    // empty before one was read. Any thread.
    ResourceMap resourceMap() const override;

private:
    enum class Outcome { kFailed, kProgressive, kNotProgressive };
    enum class Step { kDone, kCancelled, kFailed };

    // The loader thread's whole run over one open.
    void run(std::string url, std::string workFolder, std::uint32_t album);
    Outcome openProgressive(const std::string& url, const std::string& workFolder);
    bool readAlbum();
    void takeMusic();
    void readRest(bool progressive, std::uint32_t album);
    Step musicStep(std::uint32_t album);
    Step fontStep(const std::string& workFolder);
    Step itemStep(bool progressive, std::uint32_t album);
    Step sceneStep(bool progressive, std::uint32_t album);
    // An item entry's bytes into the item cache (a file of the work folder
    // or a memory item), effect packages offered to the effect lookup.
    Step readItem(const ResourceEntry& entry);
    Step readPicture(int scene);
    // A part's bytes, read in chunks that a cancel stops; the status shows
    // "canceled." when it did.
    Step readBytes(std::vector<BYTE>& bytes, std::uint64_t size, bool showProgress);
    void post(UINT message, std::uint32_t album, std::uint32_t value, LPARAM lParam) const;
    // Joins a loader thread that has ended; false while one runs.
    bool joinEnded();

    PlayerDocument& m_document; // borrowed: the player window's document
    LoaderHost& m_host; // borrowed: the player window
    std::string m_workFolder;
    // The load's own stream (an abort holds for its life), made before its
    // thread starts and kept until the next open.
    std::unique_ptr<PackageStream> m_stream;
    // Read by the loader thread only while it runs.
    ResourceMap m_map;
    // m_map as the open read it, for the window thread.
    mutable std::mutex m_mapMutex;
    ResourceMap m_openedMap;
    std::string m_loadFolder;
    std::atomic<bool> m_cancel { false };
    std::atomic<bool> m_running { false };
    std::atomic<bool> m_homeUser { false };
    std::atomic<bool> m_autostart { true };
    std::thread m_thread;
};
