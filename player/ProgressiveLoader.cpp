#include "player/ProgressiveLoader.h"

#include "engine/animation/SchedulerControl.h"
#include "engine/document/QV_ScenePlayer.h"
#include "engine/graphics/surface/ColorSource.h"
#include "engine/graphics/text/QV_TextManager.h"
#include "engine/scene/DrawingLock.h"
#include "engine/scene/EffectLookup.h"
#include "engine/scene/ItemCache.h"
#include "engine/scene/MusicSource.h"
#include "engine/scene/PackageStream.h"
#include "engine/scene/QV_RootComponent.h"
#include "platform/base/Files.h"
#include "platform/base/MessageBox.h"
#include "platform/ui/MessageQueue.h"
#include "player/LoaderHost.h"
#include "player/PlayerDocument.h"
#include "player/PlayerMessages.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <utility>

namespace {

constexpr const char* kDamagedMap = "리소스맵이 손상되었습니다.";
constexpr const char* kNoPreview = "프리뷰 이미지를 가져오지 못하였습니다";
constexpr WPARAM kPlayStatePlay = 100;

// The drawing section of the document's slide, which the scene player's
// worker holds while it reads the item cache, the slides and the album.
std::unique_lock<CRITICAL_SECTION> lockSlide(PlayerDocument& document)
{
    QV_RootComponent* slide = document.slide();
    return slide ? lockDrawing(*slide) : std::unique_lock<CRITICAL_SECTION>();
}

std::string percentText(std::uint64_t done, std::uint64_t size)
{
    // 64 bits: a part of up to 4 GiB times 100 does not fit in 32.
    char text[32];
    std::snprintf(text, sizeof text, "load BGM: %d%%", static_cast<int>(done * 100 / size));
    return text;
}

std::string imagesText(int scene, int count)
{
    char text[48];
    std::snprintf(text, sizeof text, "images: %d/%d", scene, count);
    return text;
}

} // namespace

ProgressiveLoader::ProgressiveLoader(PlayerDocument& document, LoaderHost& host, std::string workFolder)
    : m_document(document)
    , m_host(host)
    , m_workFolder(std::move(workFolder))
{
}

ProgressiveLoader::~ProgressiveLoader()
{
    cancel();
}

bool ProgressiveLoader::joinEnded()
{
    if (m_running.load())
        return false;
    if (m_thread.joinable())
        m_thread.join();
    return true;
}

bool ProgressiveLoader::openUrl(const std::string& url, const std::string& workFolder)
{
    if (!joinEnded())
        return false;
    try {
        m_stream = std::make_unique<PackageStream>();
        m_document.setStatusText("open..");
        m_document.setArrivedPictures(0);
        m_document.setProgressiveLoading(true);
        m_document.setUrl(url);
        m_cancel.store(false);
        m_running.store(true);
        m_thread = std::thread(&ProgressiveLoader::run, this, url, workFolder, m_document.albumNumber());
        return true;
    } catch (const std::exception&) {
        m_running.store(false);
        m_document.setProgressiveLoading(false);
        return false;
    }
}

bool ProgressiveLoader::openAlbum(const std::string& url)
{
    if (m_document.state() == PlayerDocument::kOpening)
        return false;
    m_host.stopPlayback();
    // The network layer's abort ends a blocked read at once, so the wait is
    // bounded by one chunk's work.
    cancel();
    m_document.clearAlbum();
    m_host.showAlbumUrl(url);
    m_document.setState(PlayerDocument::kOpening);
    if (!openUrl(url, m_workFolder))
        m_document.setState(PlayerDocument::kClosed);
    return true;
}

ResourceMap ProgressiveLoader::resourceMap() const
{
    std::scoped_lock lock(m_mapMutex);
    return m_openedMap;
}

void ProgressiveLoader::cancel()
{
    m_cancel.store(true);
    if (m_stream)
        m_stream->abort();
    if (m_thread.joinable())
        m_thread.join();
}

void ProgressiveLoader::post(UINT message, std::uint32_t album, std::uint32_t value, LPARAM lParam) const
{
    PostMessageA(m_document.playerWindow(), message, playerWParam(album, value), lParam);
}

// --- The loader thread ------------------------------------------------------

void ProgressiveLoader::run(std::string url, std::string workFolder, std::uint32_t album)
{
    // What the readers would show goes to the window thread.
    ThreadMessageBoxScope boxes([this](HWND, const std::string& text, const std::string& caption, UINT style) {
        m_host.showMessage(text, caption, style);
        return defaultAnswerFor(style);
    });
    Outcome outcome = Outcome::kFailed;
    try {
        outcome = openProgressive(url, workFolder);
        if (outcome != Outcome::kFailed) {
            m_document.setState(PlayerDocument::kOpen);
            if (outcome == Outcome::kProgressive) {
                post(kPlayerOpenDone, album, 1, 1);
                post(kPlayerRaisePlayState, album, kPlayStatePlay, m_document.hasMusic() ? 1 : 0);
            }
            readRest(outcome == Outcome::kProgressive, album);
        }
    } catch (const std::bad_alloc&) {
    } catch (const ComError&) {
    }
    m_stream->close();
    m_document.setBusy(false);
    m_document.setProgressiveLoading(false);
    if (outcome == Outcome::kFailed) {
        m_document.setState(PlayerDocument::kClosed);
        post(kPlayerOpenDone, album, 0, 0);
    } else if (outcome == Outcome::kNotProgressive) {
        // Read whole before it is told: the window thread takes it as opened.
        post(kPlayerOpenDone, album, 1, 0);
    }
    m_running.store(false);
}

ProgressiveLoader::Outcome ProgressiveLoader::openProgressive(const std::string& url, const std::string& workFolder)
{
    m_map.reset();
    {
        std::scoped_lock lock(m_mapMutex);
        m_openedMap.reset();
    }
    if (!m_stream->open(url))
        return Outcome::kFailed;
    TempFolder scratch;
    if (!scratch.create(workFolder, "__load"))
        return Outcome::kFailed;
    XmlDocument map;
    if (!m_stream->readMap(map, scratch.file("__resourcemap.xml"))
        || !m_map.read(map, scratch.file("__stream_core.xml"), workFolder))
        return Outcome::kFailed;
    {
        std::scoped_lock lock(m_mapMutex);
        m_openedMap = m_map;
    }
    m_loadFolder = workFolder;
    if (!readAlbum())
        return Outcome::kFailed;
    ContentDoc& album = m_document.albumDocument();
    // A movie album plays its clip from the web, not picture by picture.
    const bool progressive = !(album.sceneCount() > 0 && album.getMediaKind(0) == 2);
    {
        auto drawing = lockSlide(m_document);
        m_document.timeline().loadAll(album.scenesElement());
        m_document.timeline().rebuild();
    }
    if (QV_ScenePlayer* player = m_document.scenePlayer()) {
        SchedulerControl& control = player->control();
        const int sync = album.getBkMusicSync();
        // A playlist's end mode stays, and so does a page's stop at the end.
        const int mode = control.finishAction();
        if (mode != SchedulerControl::kFinishNextEntry && mode != SchedulerControl::kFinishStop
            && (sync == 1 || sync == 2))
            control.setFinishAction(sync == 1 ? SchedulerControl::kFinishReplay : SchedulerControl::kFinishTellAndReplay);
    }
    takeMusic();
    if (!progressive)
        m_document.setProgressiveLoading(false);
    return progressive ? Outcome::kProgressive : Outcome::kNotProgressive;
}

bool ProgressiveLoader::readAlbum()
{
    std::vector<BYTE> bytes;
    if (readBytes(bytes, m_map.docSize, false) != Step::kDone) {
        MessageBoxA(nullptr, kDamagedContentMessage, kPackageCaption, MB_OK);
        return false;
    }
    ContentDoc album;
    // The album's own load message tells why it does not load.
    const bool loaded = writeWholeFile(m_map.docPath, bytes) && album.load(m_map.docPath);
    deleteFile(m_map.docPath);
    if (!loaded)
        return false;
    auto drawing = lockSlide(m_document);
    m_document.albumDocument().adopt(std::move(album));
    return true;
}

void ProgressiveLoader::takeMusic()
{
    MusicSource& music = m_document.musicSource();
    if (m_map.musicKind == 1) {
        // The loader writes the file; the music source names it then.
        music = MusicSource();
        m_document.setHasMusic(true);
    } else if (m_map.musicKind == 0 && m_homeUser.load() && !m_map.musicSource.empty()) {
        parsePlaylist(music, m_map.musicSource);
        m_document.setHasMusic(true);
    } else {
        music = MusicSource();
        m_document.setHasMusic(false);
    }
}

void ProgressiveLoader::readRest(bool progressive, std::uint32_t album)
{
    if (m_cancel.load() || musicStep(album) != Step::kDone)
        return;
    if (m_cancel.load() || fontStep(m_loadFolder) != Step::kDone)
        return;
    if (!m_cancel.load())
        itemStep(progressive, album);
}

ProgressiveLoader::Step ProgressiveLoader::readBytes(std::vector<BYTE>& bytes, std::uint64_t size, bool showProgress)
{
    PackageStream::ChunkDone progress;
    if (showProgress && size > 0)
        progress = [this, size](std::uint64_t done) { m_document.setStatusText(percentText(done, size)); };
    const PackageStream::Copy copied = m_stream->readPart(bytes, size, &m_cancel, progress);
    if (copied == PackageStream::Copy::Done)
        return Step::kDone;
    // An abort fails the read that it cut short: a cancel all the same.
    if (copied == PackageStream::Copy::Cancelled || m_cancel.load()) {
        m_document.setStatusText("canceled.");
        return Step::kCancelled;
    }
    return Step::kFailed;
}

ProgressiveLoader::Step ProgressiveLoader::musicStep(std::uint32_t album)
{
    m_document.setStatusText("load music..");
    m_document.setBusy(true);
    Step step = Step::kDone;
    if (m_map.musicKind == 1) {
        std::vector<BYTE> bytes;
        step = readBytes(bytes, m_map.musicSize, true);
        if (step == Step::kCancelled) {
            m_document.setState(PlayerDocument::kClosed);
        } else if (step == Step::kDone && writeWholeFile(m_map.musicSource, bytes)) {
            parseLocalPlaylist(m_document.musicSource(), m_map.musicSource);
            post(kPlayerMusicCommand, album, kMusicLoad, 0);
        }
    } else if (m_document.hasMusic()) {
        post(kPlayerMusicCommand, album, kMusicLoad, 0);
    }
    post(kPlayerEnablePlay, album, 0, 0);
    m_document.setBusy(false);
    if (step == Step::kFailed)
        MessageBoxA(nullptr, kDamagedContentMessage, kPackageCaption, MB_OK);
    return step;
}

ProgressiveLoader::Step ProgressiveLoader::fontStep(const std::string& workFolder)
{
    if (m_map.fontSize == 0)
        return Step::kDone;
    m_document.setBusy(true);
    std::vector<BYTE> bytes;
    const Step step = readBytes(bytes, m_map.fontSize, false);
    m_document.setBusy(false);
    if (step != Step::kDone) {
        if (step == Step::kFailed)
            MessageBoxA(nullptr, kDamagedContentMessage, kPackageCaption, MB_OK);
        return step;
    }
    // The map holds the font's name to a bare name of the work folder.
    const std::string path = joinPath(workFolder, m_map.fontName);
    if (writeWholeFile(path, bytes)) {
        auto drawing = lockSlide(m_document);
        if (QV_TextManager* text = m_document.textManager())
            text->readFontFile(path.c_str());
    }
    deleteFile(path);
    return Step::kDone;
}

ProgressiveLoader::Step ProgressiveLoader::itemStep(bool progressive, std::uint32_t album)
{
    for (const ResourceEntry& entry : m_map.masterEntries)
        if (const Step step = readItem(entry); step != Step::kDone)
            return step;
    bool sceneItems = false;
    for (const SceneResources& scene : m_map.scenes)
        for (const ResourceEntry& entry : scene.items)
            sceneItems = sceneItems || entry.size > 0;
    {
        // The items are made once the master scene's items are in the cache,
        // so that the first scene plays with them. The scenes' own items are
        // still to come: what they lack now is no failure and is not told.
        auto drawing = lockSlide(m_document);
        std::optional<ThreadMessageBoxScope> quiet;
        if (sceneItems)
            quiet.emplace([](HWND, const std::string&, const std::string&, UINT style) { return defaultAnswerFor(style); });
        m_document.albumDocument().buildComponents(m_document.slide());
    }
    if (const Step step = sceneStep(progressive, album); step != Step::kDone)
        return step;
    if (sceneItems) {
        // Made again with every item in the cache; what is missing now is told.
        auto drawing = lockSlide(m_document);
        m_document.albumDocument().buildComponents(m_document.slide());
    }
    return Step::kDone;
}

// Each scene's picture, then its items, published as they arrive.
ProgressiveLoader::Step ProgressiveLoader::sceneStep(bool progressive, std::uint32_t album)
{
    const int count = static_cast<int>(m_map.scenes.size());
    for (int b = 0; b < count; ++b) {
        if (m_cancel.load())
            return Step::kCancelled;
        m_document.setStatusText(imagesText(b + 1, count));
        if (const Step step = readPicture(b); step != Step::kDone)
            return step;
        for (const ResourceEntry& entry : m_map.scenes[static_cast<std::size_t>(b)].items)
            if (const Step step = readItem(entry); step != Step::kDone)
                return step;
        // Published after the picture's bytes; the scene player's wait
        // resumes on it.
        m_document.setArrivedPictures(b + 1);
        if (!progressive)
            continue;
        if (b == 0 && m_autostart.load()) {
            post(kPlayerLoaderPlay, album, 1, 0);
            post(kPlayerRefreshControlBar, album, 0, 0);
        } else if (QV_ScenePlayer* player = m_document.scenePlayer(); player && player->playing()) {
            // The window thread plays again unless the user paused.
            post(kPlayerLoaderPlay, album, 0, 0);
        }
    }
    return Step::kDone;
}

ProgressiveLoader::Step ProgressiveLoader::readItem(const ResourceEntry& entry)
{
    if (entry.size == 0)
        return Step::kDone;
    std::vector<BYTE> bytes;
    const Step step = readBytes(bytes, entry.size, false);
    if (step == Step::kFailed)
        MessageBoxA(nullptr, kDamagedContentMessage, kPackageCaption, MB_OK);
    if (step != Step::kDone)
        return step;
    ItemCache* cache = m_document.itemCache();
    if (!cache)
        return Step::kDone;
    auto drawing = lockSlide(m_document);
    if (entry.storage == kStorageFile) {
        cache->storeFile(entry.name, bytes.data(), bytes.size());
        return Step::kDone;
    }
    if (BYTE* block = cache->addMemoryItem(entry.name, bytes.size()); block && !bytes.empty())
        std::memcpy(block, bytes.data(), bytes.size());
    if (EffectLookup* effects = effectLookup(); effects && entry.subtype == kSubtypeEffectPackage)
        effects->addPackageEffect(kImageEffectKind, bytes, entry.name.c_str());
    return Step::kDone;
}

ProgressiveLoader::Step ProgressiveLoader::readPicture(int scene)
{
    const SceneResources& resources = m_map.scenes[static_cast<std::size_t>(scene)];
    std::vector<BYTE> bytes;
    if (resources.picture && resources.picture->size > 0) {
        const Step step = readBytes(bytes, resources.picture->size, false);
        if (step == Step::kFailed)
            MessageBoxA(nullptr, kDamagedContentMessage, kPackageCaption, MB_OK);
        if (step != Step::kDone)
            return step;
    }
    std::string path;
    m_document.timeline().scenePath(scene, &path);
    ItemCache* cache = m_document.itemCache();
    auto drawing = lockSlide(m_document);
    if (path.starts_with(kColorSourcePrefix)) {
        m_document.timeline().setSceneData(scene, std::vector<BYTE>(path.begin(), path.end()));
        return Step::kDone;
    }
    if (resources.picture && resources.picture->size > 0) {
        // Kept by name: a later scene that shows it again carries no bytes.
        if (cache)
            cache->storeFile(resources.picture->name, bytes.data(), bytes.size());
        m_document.timeline().setSceneData(scene, std::move(bytes));
        return Step::kDone;
    }
    std::string local;
    const std::string& name = resources.picture ? resources.picture->name : path;
    if (cache && cache->localPath(name.c_str(), &local)) {
        FileBytes earlier = readWholeFile(local, kDefaultMaxPackagePartBytes);
        if (earlier.ok())
            m_document.timeline().setSceneData(scene, std::move(earlier.bytes));
    }
    return Step::kDone;
}

// --- The light reads of a package's head, on the window thread --------------

bool ProgressiveLoader::readSkinInfoOnly(const std::string& url, std::string& skinName)
{
    PackageStream stream;
    TempFolder scratch;
    XmlDocument map;
    if (!stream.open(url) || !scratch.create(m_workFolder, "__skin")
        || !stream.readMap(map, scratch.file("__resourcemap.xml")))
        return false;
    stream.close();
    const XmlNode root = map.documentElement();
    if (!root) {
        MessageBoxA(nullptr, kDamagedMap, kPackageCaption, MB_OK);
        return true;
    }
    ResourceMap entries;
    entries.readSkin(root);
    skinName = entries.skinSource;
    return true;
}

bool ProgressiveLoader::fetchPreviewImage(const std::string& url, PreviewImage& preview)
{
    PackageStream stream;
    TempFolder scratch;
    XmlDocument map;
    ResourceMap entries;
    if (!stream.open(url) || !scratch.create(m_workFolder, "__preview")
        || !stream.readMap(map, scratch.file("__resourcemap.xml"))
        || !entries.read(map, scratch.file("__stream_core.xml"), m_workFolder))
        return false;
    preview = PreviewImage();
    preview.skinName = entries.skinSource;
    const std::optional<ResourceEntry>& picture = entries.scenes.empty() ? std::nullopt : entries.scenes[0].picture;
    if (!picture) {
        preview.noPreview = true;
        return true;
    }
    if (picture->name.starts_with(kColorSourcePrefix)) {
        preview.bytes.assign(picture->name.begin(), picture->name.end());
        return true;
    }
    // The parts before scene 0's picture, in 64 bits: the music only when
    // the package carries it, and the master items, never the scenes'.
    std::uint64_t before = std::uint64_t { entries.docSize } + entries.fontSize;
    if (entries.musicKind == 1)
        before += entries.musicSize;
    for (const ResourceEntry& entry : entries.masterEntries)
        before += entry.size;
    if (!stream.skip(before)) {
        MessageBoxA(nullptr, kNoPreview, "Errror", MB_OK);
        return false;
    }
    if (picture->size == 0) {
        preview.noPreview = true;
        return true;
    }
    return stream.readPart(preview.bytes, picture->size, nullptr) == PackageStream::Copy::Done;
}
