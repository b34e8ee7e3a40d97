#pragma once

// Plays a document's album: walks its timeline in real time on a scheduler
// worker of its own, shows each scene's picture through its image effect,
// blends scenes through their transitions, keeps the slide's items loaded and
// moving, fades the music over the last two seconds and reports the end.
// Owned by the document, which it borrows; deleted before the slide goes.
//
// Threads: start, stop and tick run on the worker. The worker touches the
// album document, the timeline and the slides' item lists only under the
// slide's render lock, the lock that item-list edits take. Every frame the
// scene picture (with the items fixed to it, drawn once per scene) goes
// first, then the moving items (text boxes and clip-art with motions) at
// their own scene time, then the skin frame. The next scene's items are
// loaded into the document's second slide root, from the album's list of
// that scene, to draw its fixed items into the next scene's picture; the
// current slide always shows the album's list of the component scene. The
// window thread plays, pauses, seeks and stops through the command block,
// pausing the worker around every change of the time offset.

#include "engine/animation/EffectRegistry.h"
#include "engine/animation/QV_Scheduler.h"
#include "engine/animation/SchedulerControl.h"
#include "engine/document/ScreenMask.h"
#include "engine/scene/AlbumClock.h"
#include "engine/scene/Schedulable.h"
#include "platform/base/Sync.h"
#include "platform/base/WinTypes.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class Document;
class ImageSurface;
class PJ_MemFuncHandlerBase;
class RenderInterfaceEx;
class SchedulerOwner;
class SceneTimeline;
class QV_RootComponent;

class QV_ScenePlayer : public Schedulable, public AlbumClock {
public:
    // What step found to do at a time (advanceState's action codes).
    enum Action { kNone = 0, kEnteredScene, kEnteredTransition, kTransitionBegins, kPrepareNext, kNextScene, kEnd };
    // Where playback stands.
    enum Phase { kUnsynchronised = 0, kShowingScene, kInTransition, kEnded };

    // Starts the worker, stopped; counter is the worker's clock (tests give
    // their own); owner (may be null) is told of the end by the scheduler.
    // playerCopy: the player control's copy, which decodes the scene picture
    // straight and draws the skin's screen mask.
    QV_ScenePlayer(HWND window, Document& document, SchedulerOwner* owner = nullptr,
        PerformanceCounter& counter = systemPerformanceCounter(), bool playerCopy = false);
    // Ends the worker, then frees the rest.
    ~QV_ScenePlayer() override;
    QV_ScenePlayer(const QV_ScenePlayer&) = delete;
    QV_ScenePlayer& operator=(const QV_ScenePlayer&) = delete;

    // Keeps a clone of handler (null: none) and deletes handler. The
    // worker invokes it with 0 at the album's end; the playback control with
    // 100 on the window thread when the picture must be shown again.
    void setEndHandler(PJ_MemFuncHandlerBase* handler);
    // Invokes the end handler, when there is one, with value.
    void signalDisplay(int value);

    void start() override;
    void stop() override;
    int tick(int ms) override;
    void stopPlayback() override;

    int queryState();
    bool play();
    bool resume();
    bool pause();
    // mode 0: where the outgoing transition starts, 2: where it has ended,
    // other: the nominal boundary; n < 0 the last scene.
    void seekForward(int mode, int n, bool noPause);
    void nextScene(int mode);
    void previousScene();
    void seekBack(int n);
    // Ends the worker (command 6).
    void quit();
    // A progressively loading album's picture has arrived (its count
    // published first): playback held for it goes on. Any thread.
    void pictureArrived();
    // The forward jump that the next start applies.
    void setPendingForward(int n) { m_pendingForward.store(n); }
    void setFixedScene(int index) { m_fixedScene = index; }
    void setImageEffects(bool on) { m_imageEffects.store(on); }
    void setTransitionEffects(bool on) { m_transitionEffects.store(on); }
    // The player's copy draws a copy of the skin's screen frame (null:
    // none) over every frame from now on. Any thread: it waits for the
    // frame being drawn.
    void setScreenMask(ImageSurface* frame);
    bool imageEffects() const { return m_imageEffects.load(); }
    bool transitionEffects() const { return m_transitionEffects.load(); }

    SchedulerControl& control() { return m_control; }
    bool playing() const { return m_playing.load(); }
    int phase() const { return m_phase.load(); }
    int currentScene() const { return m_current.load(); }
    HWND statusBar() const { return m_statusBar; }
    // What the last step did; the worker's, read by tests between ticks.
    int lastAction() const { return m_lastAction; }
    std::uint32_t albumTime() const override;

private:
    struct EffectSlot {
        std::uint32_t option = 0;
        EffectState state = 0;
        std::string name; // a copy: the timeline may be rebuilt meanwhile
        EffectMainTask main;
    };

    // The render section, held (none without a render interface).
    std::unique_lock<CRITICAL_SECTION> drawingLock();
    void prepare();
    void release();
    bool step(std::int64_t t, int* action);
    int advanceState(std::int64_t ms);
    void syncToTime(float t);
    void takeTimes(int index);
    void finishSlot(EffectSlot& slot, int kind);
    void finishAll();
    bool loadScenePicture(int index, std::unique_ptr<ImageSurface>& picture, std::uint32_t option);
    void prepareScene(int index, bool next);
    void prepareTransition(int index);
    void drawScene(std::int64_t t, int index);
    void drawTransition(std::int64_t t, int index);
    void drawThrough(const EffectSlot& slot, float progress, std::int64_t t, ImageSurface* into, ImageSurface& scene);
    void trackComponents(std::int64_t t);
    void showComponents(int index);
    void fadeMusic(std::int64_t ms);
    std::int64_t seekDelta(int mode, int n, std::int64_t t, int i) const;
    // Pauses unless noPause, moves the offset by delta, resumes, resyncs.
    void moveOffset(std::int64_t delta, bool pauseAround);

    SchedulerControl m_control;
    std::unique_ptr<QV_Scheduler> m_scheduler;
    SchedulerThreadArgs m_threadArgs {};
    std::unique_ptr<PJ_MemFuncHandlerBase> m_endHandler;
    HWND m_window;
    HWND m_statusBar = nullptr;
    Document& m_document;
    QV_RootComponent* m_slide;
    SceneTimeline& m_timeline;
    RenderInterfaceEx* m_renderInterface;
    const bool m_playerCopy;
    ScreenMask m_screenMask; // under the render lock
    std::atomic<bool> m_playing { false };
    int m_fixedScene = -1;
    std::atomic<std::int64_t> m_lastElapsed { 0 };
    std::atomic<std::int64_t> m_offset { 0 };
    std::atomic<int> m_pendingForward { 0 };
    std::atomic<bool> m_imageEffects { true };
    std::atomic<bool> m_transitionEffects { true };
    int m_componentScene = 0;
    bool m_componentsLoaded = false;
    std::atomic<int> m_phase { kUnsynchronised };
    std::atomic<int> m_current { 0 };
    int m_sceneCount = 0;
    int m_width = 0;
    int m_height = 0;
    std::unique_ptr<ImageSurface> m_work[2];
    std::unique_ptr<ImageSurface> m_scene[2]; // current, next
    EffectSlot m_currentSlot, m_nextSlot, m_transitionSlot;
    EffectMainTask m_nullImage, m_nullTransition;
    float m_visibleStart = 0, m_transitionStart = 0, m_transitionEnd = 0;
    bool m_nextPrepared = false;
    bool m_ended = false; // the last run reached the album's end
    bool m_pictureReported = false;
    // Set by the worker before it reads the arrived count and cleared once
    // the count lets it play; an arrival that reads it set resumes the
    // worker. Both sides use sequentially consistent order, so an arrival
    // between the worker's read and its pause still sees the flag set.
    std::atomic<bool> m_awaitingPictures { false };
    int m_lastAction = kNone;
};
