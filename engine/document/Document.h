#pragma once

// The document object of one editor control: the album document and its
// playback timeline, the background music, the movie player, the slide on
// the canvas, the scene item list, the item cache, the text manager, the
// package, the skin and the music source, made in a fixed order by init and
// destroyed in two steps (clear, when the canvas goes; the destructor, when
// the control goes). The slide and the movie player borrow the document,
// which therefore neither copies nor moves. Window thread, but for
// setCurrentScene, which the scene player calls on its worker thread.

#include "engine/animation/MediaPlayerMaker.h"
#include "engine/animation/MovieOwner.h"
#include "engine/animation/SceneTimeline.h"
#include "engine/animation/SchedulerClock.h"
#include "engine/document/PendingMessages.h"
#include "engine/scene/ContentDoc.h"
#include "engine/scene/MusicSource.h"
#include "engine/scene/PackageDocument.h"
#include "platform/base/WinTypes.h"

#include <atomic>
#include <memory>
#include <string_view>

class BackgroundMusic;
class ItemCache;
class Package;
class PlaybackControl;
class QV_MoviePlayer;
class QV_ScenePlayer;
class QV_RootComponent;
class QV_TextManager;
class SceneItemList;
class SchedulerOwner;
class SkinData;

class Document : public PackageDocument, public MovieOwner {
public:
    // An empty album and no parts.
    Document();
    // clear, then the parts that remain.
    ~Document() override;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Makes the parts for the canvas window: the background music and the
    // movie player (their controls made by makePlayer; an empty one makes
    // none, for a tool that plays nothing), the text manager, the slide, the
    // scene item list, the package, the item cache over the process's work
    // folder and the skin (empty until a skin is loaded). A part that cannot
    // be made stays null and the others are made all the same. Parts that an
    // earlier init made are cleared first, and the music and the movie
    // player replaced. counter is the scene player's clock (tests give their own).
    void init(HWND canvas, const MediaPlayerMaker& makePlayer = createMediaPlayer,
        PerformanceCounter& counter = systemPerformanceCounter());
    // Reads the package at source (a path or an "http://" URL) into the
    // album through the package; false without a package.
    bool open(std::string_view source);
    // The slide shows the album's list for scene index (nothing for an index
    // of no scene, which answers false) with its content marked changed.
    // Any thread; it shows no message, so the caller reports a failure.
    bool setCurrentScene(int index);
    // Closes the movie (its window is a child of the window that goes) and
    // stops the music, which both stay; deletes the scene item list, the
    // package, the text manager (its glyph surfaces belong to the slide's
    // render interface), the slide, whose list and master list are emptied
    // first, and the skin; each reference becomes null. Again, it deletes
    // nothing.
    void clear();

    // Fills the timeline from the album's scenes, with the bytes of each
    // scene's picture (a colour spec's text, or the work folder's file).
    void loadTimeline();
    // Gives each entry of the timeline the bytes of its scene's picture: a
    // colour spec's text without a terminating zero, or a work folder file
    // read whole within the picture cap; other sources get none.
    void attachSceneData();
    // The second slide root shows the album's list of scene index.
    bool loadNextSceneComponents(int index);
    QV_RootComponent* nextSlide() const { return m_nextSlide.get(); }
    QV_ScenePlayer* scenePlayer() const { return m_scenePlayer.get(); }
    PlaybackControl* playbackControl() const { return m_playbackControl.get(); }
    // Stops playback and waits for the worker to have stopped.
    void stopPlayback();
    // A progressive load runs; the scenes whose pictures have arrived,
    // published after each picture's bytes.
    bool progressiveLoading() const { return m_progressive.load(); }
    // Sequentially consistent, as the scene player's wait for an arrival needs.
    int arrivedPictures() const { return m_arrivedPictures.load(); }
    // Both wake playback held for a picture. Any thread; a loader that calls
    // them ends before the document is cleared.
    void setProgressiveLoading(bool on);
    void setArrivedPictures(int count);
    ContentDoc& albumDocument() override { return m_album; }
    SceneTimeline& timeline() { return m_timeline; }
    BackgroundMusic* backgroundMusic() const { return m_backgroundMusic.get(); }
    QV_MoviePlayer* moviePlayer() const { return m_moviePlayer.get(); }
    // The editor has no video area: its movie player makes no control.
    HWND movieContainer() const override { return nullptr; }
    // Nor a playlist to go on with.
    HWND nextEntryWindow() const override { return nullptr; }
    // Who the scene player's scheduler tells of the album's end, and whether
    // it is the player's copy (ScenePlayer.h); asked by init. The editor's
    // scheduler tells no one.
    virtual SchedulerOwner* playbackOwner() { return nullptr; }
    virtual bool playerCopy() const { return false; }
    ItemCache* itemCache() override { return m_itemCache.get(); }
    QV_TextManager* textManager() override { return m_textManager.get(); }
    MessageReporter* messageReporter() override { return &m_pendingMessages; }
    SkinData* skin() override { return m_skin.get(); }
    // Shows what the items reported from other threads.
    // FIXME: the canvas window shows them on a message that the report
    // posts to it, once platform/ui has window queues.
    void showPendingMessages() { m_pendingMessages.showAll(); }
    const PendingMessages& pendingMessages() const { return m_pendingMessages; }

    HWND canvasWindow() const { return m_canvas; }
    QV_RootComponent* slide() const { return m_slide.get(); }
    SceneItemList* sceneItems() const { return m_sceneItems.get(); }
    Package* package() const { return m_package.get(); }
    MusicSource& musicSource() override { return m_music; }
    QV_RootComponent* currentSlide() override { return m_slide.get(); }
    void resetMusicState() override;
    // Read by the playback of the background music.
    int musicState() const { return m_musicState; }
    bool playing() const { return m_playing; }

private:
    HWND m_canvas = nullptr;
    ContentDoc m_album;
    SceneTimeline m_timeline;
    std::unique_ptr<BackgroundMusic> m_backgroundMusic;
    std::unique_ptr<QV_MoviePlayer> m_moviePlayer;
    std::unique_ptr<QV_TextManager> m_textManager;
    std::unique_ptr<QV_RootComponent> m_slide;
    std::unique_ptr<QV_RootComponent> m_nextSlide;
    std::unique_ptr<SceneItemList> m_sceneItems;
    std::unique_ptr<Package> m_package;
    std::unique_ptr<ItemCache> m_itemCache;
    std::unique_ptr<SkinData> m_skin;
    PendingMessages m_pendingMessages;
    MusicSource m_music;
    int m_musicState = 0;
    bool m_playing = false;
    std::atomic<bool> m_progressive { false };
    std::atomic<int> m_arrivedPictures { 0 };
    // Last made, first gone: its worker reads every part above.
    std::unique_ptr<QV_ScenePlayer> m_scenePlayer;
    // The music's listener; borrows the scene player.
    std::unique_ptr<PlaybackControl> m_playbackControl;
};
