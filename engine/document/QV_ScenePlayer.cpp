/*
 * Plays the album's scenes on the canvas. Commands on the window thread post start, pause and stop
 * to a scheduler, whose worker runs start, tick and stop here. Each tick adds the seek offset to
 * the elapsed milliseconds, lets advanceState choose one action, has step prepare or finish
 * pictures and effects for it, and then draws the scene or transition, the slide's items over it,
 * and presents the result. A seek changes only the offset and marks the phase unsynchronised, so
 * the worker finds its place again on its next tick. Surface 0 holds the current scene and surface
 * 1 the next.
 */
#include "engine/document/QV_ScenePlayer.h"

#include "engine/animation/BackgroundMusic.h"
#include "engine/animation/EffectPicture.h"
#include "engine/animation/SceneTimeline.h"
#include "engine/document/Document.h"
#include "engine/document/PJ_MemFuncHandler.h"
#include "engine/graphics/raster/Rasterizer.h"
#include "engine/graphics/render/RenderInterface.h"
#include "engine/graphics/surface/ImageSurface.h"
#include "engine/scene/MessageReporter.h"
#include "engine/scene/QV_RootComponent.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace {

// These kinds are the first argument of the effect registry's lookups; a slot must be finished
// with the same kind it was prepared with.
constexpr int kImageKind = 0;
constexpr int kTransitionKind = 1;
// The next scene is made ready this long before its transition.
constexpr float kPrepareAhead = 0.3f;
// fadeMusic multiplies the remaining seconds by 0.5, the inverse of this value, so the two must
// change together for the fade to start at full level.
constexpr float kFadeSeconds = 2.0f;
constexpr std::uint32_t kBlack = 0xFF000000u;

// The product is computed in double and cut towards zero: 2.5 s gives 2500 ms.
std::int64_t msOf(float seconds)
{
    return static_cast<std::int64_t>(seconds * 1000.0);
}

float secondsOf(std::int64_t ms)
{
    return static_cast<float>(static_cast<double>(ms) * 0.001);
}

} // namespace

// The slide may be null, and then so is the render interface; every path that draws depends on
// tick having checked the latter.
QV_ScenePlayer::QV_ScenePlayer(HWND window, Document& document, SchedulerOwner* owner, PerformanceCounter& counter,
    bool playerCopy)
    : m_control(this, owner)
    , m_window(window)
    , m_document(document)
    , m_slide(document.slide())
    , m_timeline(document.timeline())
    , m_renderInterface(m_slide ? m_slide->getRenderInterface() : nullptr)
    , m_playerCopy(playerCopy)
{
    m_control.setFrameRate(30);
    m_control.setClockMode(0);
    m_scheduler = std::make_unique<QV_Scheduler>(counter);
    // The arguments are a member because their address goes to startThread and again to stopThread
    // in quit.
    m_threadArgs = { m_scheduler.get(), &m_control };
    m_scheduler->startThread(&m_threadArgs);
    m_statusBar = FindWindowExA(GetParent(window), nullptr, "msctls_statusbar32", nullptr);
    const EffectRegistry* registry = EffectRegistry::instance();
    m_nullImage = registry->getMainTask(kImageKind, "null");
    m_nullTransition = registry->getMainTask(kTransitionKind, "null");
}

QV_ScenePlayer::~QV_ScenePlayer()
{
    // The worker is told to stop while the scheduler and control that m_threadArgs points to still
    // exist.
    quit();
    m_scheduler.reset();
}

void QV_ScenePlayer::setEndHandler(PJ_MemFuncHandlerBase* handler)
{
    // Takes ownership of handler: a clone is kept and the given one deleted, so it must come from
    // new. Null removes the current handler.
    m_endHandler.reset(handler ? handler->clone() : nullptr);
    delete handler;
}

void QV_ScenePlayer::signalDisplay(int value)
{
    if (m_endHandler)
        m_endHandler->invoke(value);
}

// --- Commands (window thread) ---------------------------------------------

int QV_ScenePlayer::queryState()
{
    return m_control.queryState();
}

bool QV_ScenePlayer::play()
{
    const int state = queryState();
    // Only a stopped or paused player accepts this; one that is playing, or has ended but not yet
    // stopped, answers false.
    if (state != SchedulerControl::kStopped && state != SchedulerControl::kPaused)
        return false;
    const bool started = m_control.postStart();
    if (BackgroundMusic* music = m_document.backgroundMusic())
        music->applyMusicVolume();
    return started;
}

bool QV_ScenePlayer::resume()
{
    const int state = queryState();
    // From pause only the start command is posted; the music volume is applied again only on the
    // way through play.
    if (state == SchedulerControl::kPaused)
        return m_control.postStart();
    return play();
}

bool QV_ScenePlayer::pause()
{
    return m_control.postPause();
}

void QV_ScenePlayer::stopPlayback()
{
    m_control.postStop();
    // fadeMusic may have lowered the volume near the album's end, so it is applied anew once the
    // stop is posted.
    if (BackgroundMusic* music = m_document.backgroundMusic())
        music->applyMusicVolume();
}

void QV_ScenePlayer::quit()
{
    if (m_scheduler)
        m_scheduler->stopThread(&m_threadArgs);
}

// The offset that brings t (in scene i) to the seek's landing place.
std::int64_t QV_ScenePlayer::seekDelta(int mode, int n, std::int64_t t, int i) const
{
    // Example with scenes of 5 s, a 1 s transition before the target, t = 7000 and i = 1: into is
    // 2000 and rest 3000. With n = 2 the target is scene 3, so the loop adds scene 2's 5000. Mode
    // 1 gives 8000 and lands on the boundary at 15000, mode 0 lands at 14500 and mode 2 at 15500.
    const int last = m_timeline.recordCount() - 1;
    const std::int64_t into = t - msOf(m_timeline.nominalStart(i));
    const std::int64_t rest = msOf(m_timeline.playTime(i)) - into;
    // The landing place lies at the target scene's own boundary.
    const int target = n < 0 ? last : std::min(i + n, last);
    // Half the transition into the target, in milliseconds: the factor 500 is 1000 / 2.
    const std::int64_t half = static_cast<std::int64_t>(m_timeline.transitionLength(target - 1) * 500.0f);
    std::int64_t delta = mode == 0 ? rest - half : mode == 2 ? rest + half : rest;
    for (int k = i + 1; k < target; ++k)
        delta += msOf(m_timeline.playTime(k));
    return delta;
}

void QV_ScenePlayer::moveOffset(std::int64_t delta, bool pauseAround)
{
    if (pauseAround)
        pause();
    // The offset changes before the phase, so a tick that sees the unsynchronised phase also sees
    // the new time.
    m_offset.fetch_add(delta);
    m_phase.store(kUnsynchronised);
    if (pauseAround)
        resume();
}

void QV_ScenePlayer::seekForward(int mode, int n, bool noPause)
{
    // noPause is for the call from start on the worker, which must neither depend on the reported
    // state nor post commands to itself.
    if (!noPause && queryState() != SchedulerControl::kPlaying)
        return;
    const std::int64_t t = m_lastElapsed.load() + m_offset.load();
    const int i = m_timeline.sceneAtNominal(secondsOf(t));
    // There is nothing to go forward to from the last scene.
    if (i < 0 || i >= m_timeline.recordCount() - 1)
        return;
    moveOffset(seekDelta(mode, n, t, i), !noPause);
}

void QV_ScenePlayer::nextScene(int mode)
{
    seekForward(mode, 1, false);
}

void QV_ScenePlayer::previousScene()
{
    if (queryState() != SchedulerControl::kPlaying)
        return;
    const std::int64_t t = m_lastElapsed.load() + m_offset.load();
    const int i = m_timeline.sceneAtNominal(secondsOf(t));
    if (i < 0)
        return;
    // Within the first second of a scene the jump goes to the scene before, later only to the
    // scene's own start. At 400 ms into scene 3, with scene 2 lasting 5000 ms, back becomes 5400
    // and playback lands at the start of scene 2; at 1800 ms in, it lands at the start of scene 3.
    std::int64_t back = t - msOf(m_timeline.nominalStart(i));
    if (back <= 1000 && i > 0)
        back += msOf(m_timeline.playTime(i - 1));
    moveOffset(-back, true);
}

void QV_ScenePlayer::seekBack(int n)
{
    if (queryState() != SchedulerControl::kPlaying)
        return;
    const std::int64_t t = m_lastElapsed.load() + m_offset.load();
    const int i = m_timeline.sceneAtNominal(secondsOf(t));
    if (i < 0)
        return;
    std::int64_t back = t - msOf(m_timeline.nominalStart(i));
    if (i > 0) {
        // A negative n, or one larger than i, goes to scene 0. From scene 4 with n = 2 the target
        // is 2, and the play times of scenes 2 and 3 are added to the time already spent in scene
        // 4.
        const int target = n < 0 || n > i ? 0 : i - n;
        for (int k = target; k < i; ++k)
            back += msOf(m_timeline.playTime(k));
    }
    moveOffset(-back, true);
}

void QV_ScenePlayer::pictureArrived()
{
    // A start command while the worker plays is only answered.
    if (m_awaitingPictures.load())
        m_control.postStart();
}

std::uint32_t QV_ScenePlayer::albumTime() const
{
    // The sum may fall below zero after a seek back; without the clamp, -5 would turn into
    // 4294967291.
    return static_cast<std::uint32_t>(std::max<std::int64_t>(0, m_lastElapsed.load() + m_offset.load()));
}

// --- The worker's run -------------------------------------------------------

void QV_ScenePlayer::start()
{
    // Time and offset are zeroed before the pending seek is applied, since seekForward computes
    // its jump from both.
    m_lastElapsed.store(0);
    m_offset.store(0);
    m_ended = false;
    m_awaitingPictures.store(false);
    m_playing.store(true);
    if (m_slide)
        m_slide->setAlbumClock(this);
    prepare();
    // A seek asked for before the run is taken once, by the exchange. It comes after prepare, and
    // mode 2 puts it past the transition into the target scene.
    if (const int n = m_pendingForward.exchange(0); n > 0)
        seekForward(2, n, true);
}

std::unique_lock<CRITICAL_SECTION> QV_ScenePlayer::drawingLock()
{
    // Without a render interface the returned lock holds nothing, so callers need no check of
    // their own.
    return m_renderInterface ? std::unique_lock(m_renderInterface->section) : std::unique_lock<CRITICAL_SECTION>();
}

void QV_ScenePlayer::setScreenMask(ImageSurface* frame)
{
    const auto drawing = drawingLock();
    m_screenMask.set(frame);
}

void QV_ScenePlayer::prepare()
{
    const auto drawing = drawingLock();
    // Undone by restoreLastTransition in stop; the two must stay paired for each run.
    m_timeline.suppressLastTransition();
    m_phase.store(kUnsynchronised);
    m_current.store(0);
    m_componentScene = 0;
    m_componentsLoaded = false;
    m_sceneCount = m_timeline.entryCount();
    m_width = m_height = 0;
    if (m_renderInterface)
        m_renderInterface->getSize(&m_width, &m_height);
    release();
    // A canvas without area gets no surfaces, and step then ends the run on its first tick.
    if (m_width > 0 && m_height > 0) {
        for (auto& work : m_work)
            work = std::make_unique<ImageSurface>(m_width, m_height);
        for (auto& scene : m_scene)
            scene = std::make_unique<ImageSurface>();
    }
    m_currentSlot = m_nextSlot = m_transitionSlot = EffectSlot();
    m_visibleStart = 0;
    m_nextPrepared = false;
}

void QV_ScenePlayer::release()
{
    for (auto& work : m_work)
        work.reset();
    for (auto& scene : m_scene)
        scene.reset();
}

void QV_ScenePlayer::stop()
{
    {
        const auto drawing = drawingLock();
        // The effects' post tasks run before release frees the surfaces that their pre tasks were
        // given.
        finishAll();
        if (m_slide && m_componentsLoaded)
            m_slide->stop();
        if (m_slide)
            m_slide->setAlbumClock(nullptr);
        m_componentsLoaded = false;
        m_timeline.restoreLastTransition();
        release();
    }
    m_playing.store(false);
    m_awaitingPictures.store(false);
    // m_ended is set only by a tick that reached the end, so a stop by command neither stops the
    // music here nor calls the handler.
    if (!m_ended)
        return;
    // The natural end: the music stops, and the window thread hears of the
    // end only now that nothing of the run is left on this thread.
    if (BackgroundMusic* music = m_document.backgroundMusic())
        music->stop();
    if (m_endHandler)
        m_endHandler->invoke(0);
}

int QV_ScenePlayer::tick(int ms)
{
    // Stored even when the tick is held below, so seeks and albumTime keep working from the latest
    // elapsed time.
    m_lastElapsed.store(ms);
    const std::int64_t t = m_offset.load() + ms;
    if (m_document.progressiveLoading()) {
        // The flag is raised before the count is read. An arrival stores its count and then tests
        // the flag, so either this tick sees the new count or the arrival posts the start command;
        // in the other order a picture could slip between the two and leave playback held.
        m_awaitingPictures.store(true);
        const int arrived = m_document.arrivedPictures();
        // Playback is held on reaching the start of the last scene that has arrived, as its
        // transition needs the next picture. With 3 of 10 pictures and scenes of 5 s, it waits
        // from 10000 ms. The test for 0 keeps index -1 from being asked for.
        if (arrived == 0 || (arrived < m_timeline.entryCount() && msOf(m_timeline.nominalStart(arrived - 1)) <= t))
            return 2;
    }
    m_awaitingPictures.store(false);
    if (!m_renderInterface || !m_renderInterface->lock())
        return 1;
    // The slide's items are switched before step, since preparing a picture also draws through the
    // slide.
    trackComponents(t);
    int action = kNone;
    const bool end = step(t, &action);
    m_lastAction = action;
    const int i = m_current.load();
    // A tick that took an action draws the current scene alone; the transition is drawn from ticks
    // without one.
    if (action != kNone)
        drawScene(t, i);
    else if (m_phase.load() == kShowingScene)
        drawScene(t, i);
    else if (m_phase.load() == kInTransition)
        drawTransition(t, i);
    // The items run on the time of m_componentScene, not m_current: the two change at different
    // moments, the items at the nominal end of a scene and the picture at the end of its
    // transition.
    if (end) {
        m_ended = true;
    } else if (m_slide) {
        // The moving items over the scene picture, at their scene's time.
        m_slide->tick(static_cast<int>(t - msOf(m_timeline.nominalStart(m_componentScene))));
    }
    if (m_playerCopy)
        m_screenMask.draw(*m_renderInterface);
    m_renderInterface->unlock();
    m_renderInterface->present(nullptr);
    // The fade is left out when the album is to be replayed after its end.
    if (m_control.finishAction() != SchedulerControl::kFinishTellAndReplay)
        fadeMusic(ms);
    return end ? 1 : 0;
}

void QV_ScenePlayer::fadeMusic(std::int64_t ms)
{
    // With 2 s left the level is 1.0 and with 1 s left 0.5, so the fade begins without a jump.
    const float remaining = m_timeline.totalTime() - secondsOf(m_offset.load() + ms);
    if (remaining >= kFadeSeconds)
        return;
    if (BackgroundMusic* music = m_document.backgroundMusic())
        music->setMusicVolume(remaining * 0.5f);
}

// --- Where playback stands --------------------------------------------------

void QV_ScenePlayer::takeTimes(int index)
{
    // These three times are kept for advanceState and must be taken again whenever m_current
    // changes.
    m_visibleStart = m_timeline.visibleStart(index);
    m_transitionStart = m_timeline.transitionStart(index);
    m_transitionEnd = m_transitionStart + m_timeline.transitionLength(index);
}

void QV_ScenePlayer::syncToTime(float t)
{
    // A time that belongs to no scene falls back to scene 0.
    const int i = std::max(0, m_timeline.sceneAt(t));
    m_current.store(i);
    takeTimes(i);
    m_phase.store(t < m_transitionStart ? kShowingScene : kInTransition);
    m_lastAction = t < m_transitionStart ? kEnteredScene : kEnteredTransition;
    m_nextPrepared = false;
}

// One exclusive chain: the first case that holds acts.
int QV_ScenePlayer::advanceState(std::int64_t ms)
{
    const float t = secondsOf(ms);
    const int current = m_current.load();
    const bool last = current >= m_sceneCount - 1;
    // The ended phase holds until a seek or a new run replaces it, even if the time were to fall
    // below the total again.
    if (m_phase.load() == kEnded || t >= m_timeline.totalTime()) {
        m_phase.store(kEnded);
        return kEnd;
    }
    // Covers a new run, a seek, and a time before the scene whose times were taken last.
    if (m_phase.load() == kUnsynchronised || t < m_visibleStart) {
        syncToTime(t);
        return m_lastAction;
    }
    if (t < m_transitionStart) {
        // With a transition at 4.0 s, the next scene is prepared by the first tick from 3.7 s on;
        // m_nextPrepared keeps later ticks from repeating it. Before that point the flag is
        // cleared.
        if (t < m_transitionStart - kPrepareAhead) {
            m_nextPrepared = false;
            return kNone;
        }
        if (m_nextPrepared)
            return kNone;
        m_nextPrepared = true;
        return kPrepareNext;
    }
    if (t < m_transitionEnd) {
        // The last scene has nothing to change to, so reaching its transition start ends the
        // album.
        if (last) {
            m_phase.store(kEnded);
            return kEnd;
        }
        // Reached when no tick fell into the 0.3 s before the transition: this tick prepares the
        // scene, and the next one begins the transition.
        if (!m_nextPrepared) {
            m_nextPrepared = true;
            return kPrepareNext;
        }
        if (m_phase.load() == kShowingScene) {
            m_phase.store(kInTransition);
            return kTransitionBegins;
        }
        return kNone;
    }
    if (last) {
        m_phase.store(kEnded);
        return kEnd;
    }
    const bool wasInTransition = m_phase.load() == kInTransition;
    m_current.store(current + 1);
    // The prepared scene may be taken over only if its transition was running and the time lies in
    // that very scene. A long gap between ticks can skip past it, and then the surfaces hold the
    // wrong pictures.
    if (wasInTransition && m_timeline.sceneAt(t) == current + 1) {
        takeTimes(current + 1);
        m_phase.store(kShowingScene);
        m_nextPrepared = false;
        return kNextScene;
    }
    syncToTime(t);
    // The action that syncToTime chose is not returned here; the unsynchronised phase makes the
    // next tick synchronise again and pass step an action to prepare from.
    m_phase.store(kUnsynchronised);
    return kNone;
}

bool QV_ScenePlayer::step(std::int64_t t, int* action)
{
    // Without both surfaces nothing can be shown, so the run ends instead of drawing through null
    // pointers.
    if (!m_scene[0] || !m_scene[1]) {
        *action = kEnd;
        return true;
    }
    *action = advanceState(t);
    const int current = m_current.load();
    switch (*action) {
    case kEnd:
        return true;
    case kEnteredScene:
        finishAll();
        prepareScene(current, false);
        m_nextSlot.main = {};
        m_transitionSlot.main = {};
        break;
    case kEnteredTransition:
        finishAll();
        prepareScene(current, false);
        prepareScene(current + 1, true);
        prepareTransition(current);
        break;
    case kTransitionBegins:
        prepareTransition(current);
        break;
    case kPrepareNext:
        if (current + 1 < m_sceneCount)
            prepareScene(current + 1, true);
        break;
    case kNextScene:
        // The next scene becomes the current one without decoding it again: its surface is swapped
        // and its slot, with the effect's state, is moved. The old current slot must be finished
        // first, or its state would be overwritten without its post task.
        finishSlot(m_currentSlot, kImageKind);
        finishSlot(m_transitionSlot, kTransitionKind);
        m_scene[0] = std::make_unique<ImageSurface>();
        std::swap(m_scene[0], m_scene[1]);
        m_currentSlot = std::move(m_nextSlot);
        // Emptied so that a later finishAll does not run the post task twice on the state that
        // moved to the current slot.
        m_nextSlot = EffectSlot();
        m_transitionSlot = EffectSlot();
        break;
    default:
        break;
    }
    return false;
}

// --- Effects ----------------------------------------------------------------

void QV_ScenePlayer::finishSlot(EffectSlot& slot, int kind)
{
    // A filled main task marks a slot as in use. Clearing it below makes a second finish do
    // nothing, so finishAll may be called at any point.
    if (slot.main) {
        if (EffectPostTaskFn post = EffectRegistry::instance()->getPostTask(kind, slot.name.c_str()))
            post(slot.state);
    }
    slot.main = {};
}

void QV_ScenePlayer::finishAll()
{
    finishSlot(m_currentSlot, kImageKind);
    finishSlot(m_nextSlot, kImageKind);
    finishSlot(m_transitionSlot, kTransitionKind);
}

// The scene's picture sized for its effect; a picture that cannot be read
// is shown as black, and said once a run.
bool QV_ScenePlayer::loadScenePicture(int index, std::unique_ptr<ImageSurface>& picture, std::uint32_t option)
{
    ImageSurface& surface = *picture;
    const int result = decodeScenePicture(&surface, m_timeline.sceneData(index));
    const SceneEntry* entry = m_timeline.entry(index);
    if (result != kImageLoaded || !surface.pixels()) {
        if (entry && entry->mediaKind == 1 && !m_pictureReported) {
            m_pictureReported = true;
            if (MessageReporter* reporter = m_document.messageReporter())
                reporter->report("장면의 그림을 읽을 수 없습니다: " + entry->path);
        }
        // This frees the surface that the local reference above refers to; from here on only
        // picture may be used.
        picture = std::make_unique<ImageSurface>(m_width, m_height);
        if (!picture->pixels())
            return false;
        picture->fill(kBlack);
        return true;
    }
    return sizeForEffect(&surface, option, m_width, m_height);
}

void QV_ScenePlayer::prepareScene(int index, bool next)
{
    const SceneEntry* entry = m_timeline.entry(index);
    std::unique_ptr<ImageSurface>& picture = m_scene[next ? 1 : 0];
    EffectSlot& slot = next ? m_nextSlot : m_currentSlot;
    const EffectRegistry* registry = EffectRegistry::instance();
    slot = EffectSlot();
    slot.name = entry ? entry->imgEffect : "null";
    // A missing entry, effects switched off and an unknown effect name all end in the null effect.
    if (!m_imageEffects.load() || !registry->getMainTask(kImageKind, slot.name.c_str()))
        slot.name = "null";
    slot.option = registry->getEffectOption(kImageKind, slot.name.c_str(), 0xFFFFFFFFu);
    slot.main = registry->getMainTask(kImageKind, slot.name.c_str());
    if (!loadScenePicture(index, picture, slot.option)) {
        // With its main task cleared, the slot makes drawScene or drawTransition mark the phase
        // unsynchronised, which leads to another attempt on a later tick.
        slot.main = {};
        return;
    }
    // Taken only now, because loadScenePicture may have replaced the surface.
    ImageSurface& surface = *picture;
    // The items fixed to the picture are part of it.
    m_renderInterface->setTarget(&surface);
    if (m_renderInterface->lock()) {
        if (ComponentList* list = m_document.albumDocument().componentList(m_timeline.baseScene() + index)) {
            // The second slide root gets the list only for a scene prepared ahead; the current
            // scene's items reach the slide through showComponents.
            if (next)
                m_document.loadNextSceneComponents(m_timeline.baseScene() + index);
            m_slide->renderFixedLayer(m_renderInterface, *list);
        }
        m_renderInterface->unlock();
    }
    // The target must go back from the scene surface before anything is drawn for the canvas.
    m_renderInterface->setTarget(nullptr);
    // The pre task runs after the fixed items are drawn, so it is given the finished picture. Its
    // result stays in the slot for the main and post tasks.
    if (EffectPreTaskFn pre = registry->getPreTask(kImageKind, slot.name.c_str())) {
        surface.lock();
        slot.state = pre(surface.getDesc(), registry->getEffectParam(kImageKind, slot.name.c_str()));
        surface.unlock();
    }
}

void QV_ScenePlayer::prepareTransition(int index)
{
    const SceneEntry* entry = m_timeline.entry(index);
    const EffectRegistry* registry = EffectRegistry::instance();
    m_transitionSlot = EffectSlot();
    m_transitionSlot.name = entry ? entry->transEffect : "null";
    if (!m_transitionEffects.load() || !registry->getMainTask(kTransitionKind, m_transitionSlot.name.c_str()))
        m_transitionSlot.name = "null";
    // Points into the slot's string, so the name must not be assigned again while this pointer is
    // in use.
    const char* name = m_transitionSlot.name.c_str();
    m_transitionSlot.option = registry->getEffectOption(kTransitionKind, name, 0xFFFFFFFFu);
    m_transitionSlot.main = registry->getMainTask(kTransitionKind, name);
    if (EffectPreTaskFn pre = registry->getPreTask(kTransitionKind, name)) {
        m_scene[0]->lock();
        m_scene[1]->lock();
        m_transitionSlot.state = pre(m_renderInterface->desc, registry->getEffectParam(kTransitionKind, name));
        m_scene[1]->unlock();
        m_scene[0]->unlock();
    }
}

// Scene through its slot's image effect into a work surface, or into the
// render target for a null one.
void QV_ScenePlayer::drawThrough(const EffectSlot& slot, float progress, std::int64_t t, ImageSurface* into,
    ImageSurface& scene)
{
    const RendererDesc* target = into ? into->getDesc() : m_renderInterface->desc;
    slot.main.image(slot.state, progress, static_cast<unsigned>(t), target, scene.getDesc());
}

void QV_ScenePlayer::drawScene(std::int64_t t, int index)
{
    // The scene could not be prepared; the unsynchronised phase makes the next tick enter and
    // prepare it anew.
    if (!m_currentSlot.main.image) {
        m_phase.store(kUnsynchronised);
        return;
    }
    const float length = m_timeline.visibleLength(index);
    // A scene visible from 10 s for 5 s is at progress 0.5 when t is 12500. One without length
    // stays at 0.
    const float progress = length > 0 ? (secondsOf(t) - m_timeline.visibleStart(index)) / length : 0.0f;
    m_scene[0]->lock();
    drawThrough(m_currentSlot, progress, t, nullptr, *m_scene[0]);
    m_scene[0]->unlock();
}

void QV_ScenePlayer::drawTransition(std::int64_t t, int index)
{
    // All three effects are needed, as the transition mixes what both image effects have drawn.
    if (!m_currentSlot.main.image || !m_nextSlot.main.image || !m_transitionSlot.main.transition) {
        m_phase.store(kUnsynchronised);
        return;
    }
    const auto progressOf = [&](int i) {
        const float length = m_timeline.visibleLength(i);
        return length > 0 ? (secondsOf(t) - m_timeline.visibleStart(i)) / length : 0.0f;
    };
    const float length = m_timeline.transitionLength(index);
    // A transition without length counts as finished, which also avoids dividing by zero.
    const float progress = length > 0 ? (secondsOf(t) - m_timeline.transitionStart(index)) / length : 1.0f;
    for (auto& s : m_work)
        s->lock();
    for (auto& s : m_scene)
        s->lock();
    // Each scene goes on with its own progress during the transition, so its effect does not jump
    // when the transition begins or ends.
    drawThrough(m_currentSlot, progressOf(index), t, m_work[0].get(), *m_scene[0]);
    drawThrough(m_nextSlot, progressOf(index + 1), t, m_work[1].get(), *m_scene[1]);
    m_transitionSlot.main.transition(m_transitionSlot.state, progress, m_renderInterface->desc,
        m_work[0]->getDesc(), m_work[1]->getDesc());
    for (auto& s : m_scene)
        s->unlock();
    for (auto& s : m_work)
        s->unlock();
}

// --- The slide's items ------------------------------------------------------

void QV_ScenePlayer::showComponents(int index)
{
    if (!m_slide)
        return;
    // Paired, so that the slide's scale is pushed once.
    if (m_componentsLoaded)
        m_slide->stop();
    // index counts from the timeline's base scene, while the document counts from the start of the
    // album.
    m_document.setCurrentScene(m_timeline.baseScene() + index);
    m_slide->start();
}

void QV_ScenePlayer::trackComponents(std::int64_t ms)
{
    const float t = secondsOf(ms);
    const int count = m_timeline.recordCount();
    if (count == 0)
        return;
    const auto endOf = [&](int i) { return m_timeline.nominalStart(i) + m_timeline.playTime(i); };
    if (m_fixedScene >= 0) {
        // A fixed scene's items are loaded once and stay, whatever the time; their clock starts at
        // entry 0.
        if (!m_componentsLoaded) {
            showComponents(m_fixedScene - m_timeline.baseScene());
            m_componentScene = 0;
            m_componentsLoaded = true;
        }
        return;
    }
    if (!m_componentsLoaded) {
        int i = 0;
        // With scenes of 5 s and t = 12 s this stops at scene 2; past the end it stays on the last
        // scene.
        while (i < count - 1 && t >= endOf(i))
            ++i;
        showComponents(i);
        m_componentScene = i;
        m_componentsLoaded = true;
        return;
    }
    // Goes forward by one scene a tick, so after a jump from scene 0 to scene 3 the items catch up
    // over three ticks.
    if (t >= endOf(m_componentScene) && m_componentScene < count - 1) {
        showComponents(++m_componentScene);
    } else if (t < m_timeline.visibleStart(m_componentScene)) {
        for (int i = m_componentScene - 1; i >= 0; --i) {
            // After a seek back, the nearest earlier scene whose visible span contains t is taken;
            // if none does, the items stay as they are.
            if (m_timeline.visibleStart(i) <= t && t < m_timeline.visibleStart(i) + m_timeline.visibleLength(i)) {
                m_componentScene = i;
                showComponents(i);
                break;
            }
        }
    }
}
