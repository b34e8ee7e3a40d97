/*
 * Builds, links and tears down the parts that one album needs for editing and playback. init makes
 * each part on its own, so one that runs out of memory stays null, and the parts that depend on it
 * are skipped or get a null pointer. Opening a package fills the album, loadTimeline turns its
 * scenes into timeline entries with picture bytes, and the scene player's worker then reads both.
 * Because of that worker, playback is stopped before the album or timeline is refilled, and clear
 * removes the player before anything it reads.
 */
#include "engine/document/Document.h"

#include "engine/animation/BackgroundMusic.h"
#include "engine/animation/QV_MoviePlayer.h"
#include "engine/document/PlaybackControl.h"
#include "engine/document/QV_ScenePlayer.h"
#include "engine/graphics/text/QV_TextManager.h"
#include "engine/scene/ItemCache.h"
#include "engine/scene/MasterComponentList.h"
#include "engine/scene/Package.h"
#include "engine/scene/QV_RootComponent.h"
#include "engine/scene/SceneItemList.h"
#include "engine/scene/Session.h"
#include "engine/scene/SkinData.h"
#include "platform/base/Files.h"
#include "engine/graphics/surface/ColorSource.h"

#include <new>
#include <utility>

namespace {

// A part that cannot be made is left out; the document goes on without it.
template<typename Make>
auto makePart(Make make) -> decltype(make())
{
    // Only running out of memory is absorbed here; any other exception leaves init with the later
    // parts not made.
    try {
        return make();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

Document::Document() = default;

Document::~Document()
{
    // clear stops the music and closes the movie but keeps both objects, so they are deleted here,
    // after the parts that refer to them.
    clear();
    m_backgroundMusic.reset();
    m_moviePlayer.reset();
}

void Document::init(HWND canvas, const MediaPlayerMaker& makePlayer, PerformanceCounter& counter)
{
    // A repeated init must first drop the old scene player, since its worker uses the parts
    // replaced below.
    clear();
    m_backgroundMusic.reset();
    m_backgroundMusic = makePart([&] {
        auto music = std::make_unique<BackgroundMusic>();
        music->init(nullptr, makePlayer);
        return music;
    });
    m_moviePlayer.reset();
    m_moviePlayer = makePart([&] { return std::make_unique<QV_MoviePlayer>(*this, makePlayer); });
    m_textManager = makePart([] { return std::make_unique<QV_TextManager>(); });
    m_canvas = canvas;
    // Made first: the album tells the slide made last when a list goes.
    m_nextSlide = makePart([&] { return std::make_unique<QV_RootComponent>(nullptr, *this); });
    m_slide = makePart([&] { return std::make_unique<QV_RootComponent>(canvas, *this); });
    if (m_slide)
        m_sceneItems = makePart([&] { return std::make_unique<SceneItemList>(*m_slide); });
    // Asked inside each part: reading the work folder allocates too.
    const auto workFolder = [] {
        char work[kPathBufferSize];
        getWorkDir(work);
        return std::string(work);
    };
    m_package = makePart([&] { return std::make_unique<Package>(*this, workFolder()); });
    m_itemCache = makePart([&] { return std::make_unique<ItemCache>(workFolder()); });
    m_skin = makePart([] { return std::make_unique<SkinData>(); });
    // The chain is strict: no render interface means no scene player, and no scene player means no
    // playback control.
    if (m_slide && m_slide->getRenderInterface())
        m_scenePlayer = makePart([&] {
            // playbackOwner and playerCopy are virtual and asked here rather than in the
            // constructor, where a derived class's overrides would not yet apply.
            return std::make_unique<QV_ScenePlayer>(canvas, *this, playbackOwner(), counter, playerCopy());
        });
    if (m_scenePlayer) {
        m_playbackControl = makePart(
            [&] { return std::make_unique<PlaybackControl>(*this, *m_scenePlayer, m_backgroundMusic.get()); });
        if (m_backgroundMusic)
            m_backgroundMusic->setListener(m_playbackControl.get());
    }
}

void Document::stopPlayback()
{
    if (m_scenePlayer)
        m_scenePlayer->stopPlayback();
}

bool Document::loadNextSceneComponents(int index)
{
    ComponentList* list = m_album.componentList(index);
    if (m_nextSlide)
        m_nextSlide->setItems(list);
    return list != nullptr;
}

void Document::setProgressiveLoading(bool on)
{
    // Stored before the wake-up, so the worker's next tick already sees that the load is over and
    // no longer waits for pictures.
    m_progressive.store(on);
    if (!on && m_scenePlayer)
        m_scenePlayer->pictureArrived();
}

void Document::setArrivedPictures(int count)
{
    // The count is published first; a worker woken before the store would read the old count and
    // wait again.
    m_arrivedPictures.store(count);
    if (m_scenePlayer)
        m_scenePlayer->pictureArrived();
}

void Document::loadTimeline()
{
    // The worker walks the timeline during a run, so the run must end before the entries are
    // replaced.
    stopPlayback();
    m_timeline.loadAll(m_album.scenesElement());
    attachSceneData();
    m_timeline.rebuild();
}

void Document::attachSceneData()
{
    // The cap is 64 shifted left by 20 bits, 67,108,864 bytes or 64 MiB for one picture.
    constexpr std::size_t kMaxPicture = 64u << 20;
    for (int i = 0; i < m_timeline.entryCount(); ++i) {
        std::string path;
        if (!m_timeline.scenePath(i, &path) || path.empty())
            continue;
        if (path.starts_with(kColorSourcePrefix)) {
            m_timeline.setSceneData(i, std::vector<BYTE>(path.begin(), path.end()));
            continue;
        }
        // The timeline has placed the album's file name in the work folder.
        FileBytes bytes = readWholeFile(path, kMaxPicture);
        // A file that cannot be read leaves its entry without new data; the loop goes on with the
        // other scenes.
        if (bytes.ok())
            m_timeline.setSceneData(i, std::move(bytes.bytes));
    }
}

bool Document::open(std::string_view source)
{
    stopPlayback();
    return m_package && m_package->open(source);
}

void Document::resetMusicState()
{
    m_musicState = 0;
    m_playing = false;
}

bool Document::setCurrentScene(int index)
{
    if (!m_slide)
        return false;
    // An index without a scene gives a null list, which is still handed to the slide, so the
    // former scene's items do not stay on it.
    ComponentList* list = m_album.componentList(index);
    m_slide->setItems(list);
    return list != nullptr;
}

void Document::clear()
{
    // The music outlives this call, so it must let go of the listener before the playback control
    // is deleted.
    if (m_backgroundMusic)
        m_backgroundMusic->setListener(nullptr);
    m_playbackControl.reset();
    // Its worker reads the album, the slide and the timeline.
    m_scenePlayer.reset();
    if (m_nextSlide)
        m_nextSlide->clearSlide();
    m_nextSlide.reset();
    if (m_moviePlayer)
        m_moviePlayer->close();
    if (m_backgroundMusic)
        m_backgroundMusic->stop();
    // Their items have the slide as their root.
    m_sceneItems.reset();
    m_package.reset();
    // Its glyph surfaces are freed through the slide's render interface.
    m_textManager.reset();
    // The slide goes after the item list, package and text manager, and its own lists are emptied
    // while it still exists as their root.
    if (m_slide) {
        m_slide->clearSlide();
        m_slide->masterItems().clear();
        m_slide.reset();
    }
    m_skin.reset();
}
