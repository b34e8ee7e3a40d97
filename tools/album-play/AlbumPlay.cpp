// album-play: opens a content package into a document over a window-less
// framebuffer and plays it through the document's scene player. With --at,
// the player's clock is the tool's, moved frame by frame, and the frame shown
// at each time is written as a PAM file; without it the album plays at its
// real pace, the music into GStreamer's fake sink, and what played is listed.

#include "engine/animation/BackgroundMusic.h"
#include "engine/animation/RegistryLoader.h"
#include "engine/animation/SceneTimeline.h"
#include "engine/document/Document.h"
#include "engine/document/PJ_MemFuncHandler.h"
#include "engine/document/PlaybackControl.h"
#include "engine/document/QV_ScenePlayer.h"
#include "engine/graphics/surface/ColorSource.h"
#include "engine/scene/Session.h"
#include "platform/base/Clock.h"
#include "platform/base/Cp949.h"
#include "platform/base/Files.h"
#include "platform/gdi/FramebufferWindow.h"
#include "platform/ui/MessageQueue.h"
#include "tools/album-play/StepClock.h"
#include "tools/support/AlbumCanvas.h"
#include "tools/support/MessageLine.h"
#include "tools/support/PamWriter.h"
#include "tools/support/SizeOption.h"
#include "tools/support/WindowPixels.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage = "album-play PACKAGE [--size WxH] [--at T1,T2,...] OUTPREFIX";
constexpr int kFramesPerSecond = 30;
// The longest wait for one frame of the worker, and how much longer than
// the album a run at its real pace may take: what has not come by then never will.
constexpr unsigned kFrameGuardMs = 20000;
constexpr DWORD kRunGuardMs = 30000;
constexpr DWORD kPollMs = 5;

struct Options {
    std::string package; // CP949
    std::string prefix; // CP949
    int width = 0; // 0: the album's canvas size
    int height = 0;
    bool frames = false;
    std::vector<std::int64_t> times; // ms, as given
};

// "T1,T2,..." of whole milliseconds from 0 to 2^31 - 1.
bool parseTimes(const std::string& text, std::vector<std::int64_t>* times)
{
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const std::string item = text.substr(at, comma - at);
        char* end = nullptr;
        errno = 0;
        const long long v = std::strtoll(item.c_str(), &end, 10);
        if (item.empty() || *end != '\0' || errno != 0 || v < 0 || v > INT32_MAX)
            return false;
        times->push_back(v);
        at = comma + 1;
    }
    return !times->empty();
}

bool parse(int argc, char** argv, Options* o, std::string* error)
{
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--size") {
            if (!parseSizeOption(argc, argv, &i, &o->width, &o->height, error))
                return false;
        } else if (a == "--at") {
            o->frames = true;
            if (i + 1 >= argc || !parseTimes(argv[++i], &o->times)) {
                *error = "--at needs times in whole milliseconds from 0 to 2147483647, parted by commas";
                return false;
            }
        } else if (a.size() > 1 && a[0] == '-') {
            *error = "unknown option " + a;
            return false;
        } else {
            positional.push_back(utf8ToCp949(a));
        }
    }
    if (positional.size() != 2) {
        *error = "expected PACKAGE and OUTPREFIX";
        return false;
    }
    o->package = positional[0];
    o->prefix = positional[1];
    return true;
}

// The time of frame n at 30 a second, in whole milliseconds rounded up: the
// first millisecond at which the worker ticks it.
std::int64_t frameMs(std::int64_t n)
{
    return (n * 1000 + kFramesPerSecond - 1) / kFramesPerSecond;
}

bool writeFrame(const std::string& path, HWND window, int width, int height, std::string* error)
{
    if (writePam(path, windowPixels(window, width, height).data(), width, height, width * 4))
        return true;
    *error = "cannot write " + cp949ToUtf8(path);
    return false;
}

// Waits until the worker has drawn frames frames in all (or stopped); false
// when the guard ran out first.
bool awaitFrames(const SchedulerControl& control, std::int64_t frames)
{
    for (unsigned waited = 0; waited < kFrameGuardMs; ++waited) {
        if (control.frameCount() >= frames || control.state() != SchedulerControl::kPlaying)
            return true;
        Sleep(1);
    }
    return false;
}

// Lets the worker go on from a run that the tool's clock holds: the clock
// jumps ahead so that the worker reads the stop (or takes the end) before
// its next frame.
void releaseHeldRun(QV_ScenePlayer& player, StepClock& clock, std::int64_t ms)
{
    clock.set((ms + 10000) * 1000);
    if (player.control().state() == SchedulerControl::kPlaying)
        player.stopPlayback();
}

// Moves the clock frame by frame, each frame drawn before the next, and
// writes the frame shown at each time; after the end, the last one.
bool writeFrames(const Options& o, Document& doc, StepClock& clock, HWND window, std::string* error)
{
    QV_ScenePlayer& player = *doc.scenePlayer();
    const SchedulerControl& control = player.control();
    const auto stopped = [&] { return control.state() != SchedulerControl::kPlaying; };
    // Frame 0 comes with the start.
    const std::int64_t before = control.frameCount();
    if (!player.play() || !awaitFrames(control, before + 1)) {
        *error = "the scene player does not start";
        return false;
    }
    std::vector<std::int64_t> times = o.times;
    std::sort(times.begin(), times.end());
    std::int64_t frame = 0;
    bool ok = true;
    for (std::int64_t t : times) {
        for (; ok && !stopped() && frameMs(frame + 1) <= t; ++frame) {
            const std::int64_t ms = frameMs(frame + 1);
            // Half a millisecond past it, so that the clock's sums of
            // microseconds never fall short of the frame.
            clock.set(ms * 1000 + 500);
            ok = awaitFrames(control, before + frame + 2);
            if (!ok)
                *error = "the scene player stopped answering at " + std::to_string(ms) + " ms";
        }
        if (!ok || !writeFrame(o.prefix + "-" + std::to_string(t) + ".pam", window, o.width, o.height, error)) {
            ok = false;
            break;
        }
    }
    releaseHeldRun(player, clock, frameMs(frame));
    return ok;
}

// The samples that reach the fake sink, counted on its streaming thread.
class SinkMeter final : public AudioSampleObserver {
public:
    void samples(const float*, std::size_t count, int channels) override
    {
        m_frames += channels > 0 ? count / static_cast<std::size_t>(channels) : 0;
    }
    std::size_t frames() const { return m_frames.load(); }

private:
    std::atomic<std::size_t> m_frames { 0 };
};

// The end handler's object: told on the worker once the run has stopped.
struct EndFlag {
    std::atomic<bool> ended { false };
    void end(int) { ended.store(true); }
};

std::string sceneLine(const SceneTimeline& timeline, int i)
{
    const SceneEntry* entry = timeline.entry(i);
    // A file by its name: its folder is the run's work folder.
    const std::string picture = !entry || entry->path.empty() ? "(no picture)"
        : entry->path.starts_with(kColorSourcePrefix)          ? cp949ToUtf8(entry->path)
                                                               : cp949ToUtf8(fileNameOf(entry->path));
    char line[64];
    std::snprintf(line, sizeof line, ", %.1f s, image effect ", static_cast<double>(timeline.playTime(i)));
    return "scene " + std::to_string(i + 1) + ": " + picture + line + (entry ? entry->imgEffect : "null");
}

std::string transitionLine(const SceneTimeline& timeline, int i)
{
    const SceneEntry* entry = timeline.entry(i);
    char length[32];
    std::snprintf(length, sizeof length, " (%.1f s)", static_cast<double>(timeline.transitionLength(i)));
    return "transition " + (entry ? entry->transEffect : "null") + " from scene " + std::to_string(i + 1) + " to "
        + std::to_string(i + 2) + length;
}

// Says each scene and transition as the player reaches it.
class PlayLog {
public:
    explicit PlayLog(const QV_ScenePlayer& player, const SceneTimeline& timeline)
        : m_player(player)
        , m_timeline(timeline)
    {
    }
    void look()
    {
        const int phase = m_player.phase();
        const int scene = m_player.currentScene();
        if ((phase != QV_ScenePlayer::kShowingScene && phase != QV_ScenePlayer::kInTransition)
            || (phase == m_phase && scene == m_scene))
            return;
        m_phase = phase;
        m_scene = scene;
        const std::string what
            = phase == QV_ScenePlayer::kShowingScene ? sceneLine(m_timeline, scene) : transitionLine(m_timeline, scene);
        std::printf("%6u ms  %s\n", m_player.albumTime(), what.c_str());
        std::fflush(stdout);
    }

private:
    const QV_ScenePlayer& m_player;
    const SceneTimeline& m_timeline;
    int m_phase = -1;
    int m_scene = -1;
};

// Dispatches the window thread's messages (the music's events come as
// them) and logs the run until its end; false when it outlasts its guard.
bool pumpUntilEnd(Document& doc, const EndFlag& flag, std::string* error)
{
    QV_ScenePlayer& player = *doc.scenePlayer();
    PlayLog log(player, doc.timeline());
    const DWORD guard = static_cast<DWORD>(doc.timeline().totalTime() * 1000.0f) + kRunGuardMs;
    const DWORD began = GetTickCount();
    while (!flag.ended.load()) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        log.look();
        if (GetTickCount() - began > guard) {
            *error = "the album did not end in time";
            return false;
        }
        Sleep(kPollMs);
    }
    return true;
}

// Plays the album to its end at its real pace, with its music, and says
// what played; the last frame is written as OUTPREFIX-end.pam.
bool playToEnd(const Options& o, Document& doc, const SinkMeter& meter, HWND window, std::string* error)
{
    QV_ScenePlayer& player = *doc.scenePlayer();
    const SceneTimeline& timeline = doc.timeline();
    std::printf("playing %s: %d scenes, %.1f s\n", cp949ToUtf8(o.package).c_str(), timeline.entryCount(),
        static_cast<double>(timeline.totalTime()));
    const std::string music = doc.musicSource().source;
    if (!music.empty() && doc.backgroundMusic())
        doc.backgroundMusic()->setFile(music);
    EndFlag flag;
    player.setEndHandler(new PJ_MemFuncHandler(&flag, &EndFlag::end));
    const std::int64_t framesBefore = player.control().frameCount();
    if (!doc.playbackControl() || !doc.playbackControl()->start(false, false)) {
        *error = "the scene player does not start";
        return false;
    }
    if (!pumpUntilEnd(doc, flag, error)) {
        doc.playbackControl()->stop(false);
        return false;
    }
    const std::int64_t drawn = player.control().frameCount() - framesBefore;
    const std::int64_t endMs = player.albumTime();
    const std::int64_t due = endMs * kFramesPerSecond / 1000 + 1;
    std::printf("%6lld ms  the end: %lld frames drawn, %lld dropped\n", static_cast<long long>(endMs),
        static_cast<long long>(drawn), static_cast<long long>(std::max<std::int64_t>(0, due - drawn)));
    if (!music.empty())
        std::printf("music: %s, %zu sample frames into the fake sink\n", cp949ToUtf8(fileNameOf(music)).c_str(),
            meter.frames());
    return writeFrame(o.prefix + "-end.pam", window, o.width, o.height, error);
}

// The music's control plays into the fake sink, whose samples meter counts.
MediaPlayerMaker fakeSinkMaker(SinkMeter& meter)
{
    return [&meter](const MediaPlayerSetup& setup) {
        MediaPlayerSetup quiet = setup;
        quiet.fakeAudio = true;
        quiet.audioObserver = &meter;
        return createMediaPlayer(quiet);
    };
}

bool play(const Options& o, HWND window, std::string* error)
{
    StepClock clock;
    SinkMeter meter;
    Document doc;
    // Frames play nothing: no media-player control, and the tool's clock.
    if (o.frames)
        doc.init(window, MediaPlayerMaker(), clock);
    else
        doc.init(window, fakeSinkMaker(meter));
    if (!doc.scenePlayer() || !doc.open(o.package)) {
        *error = doc.scenePlayer() ? "cannot open the package" : "cannot make the scene player";
        return false;
    }
    doc.loadTimeline();
    if (doc.timeline().entryCount() == 0) {
        *error = "the album has no scenes";
        return false;
    }
    const bool ok = o.frames ? writeFrames(o, doc, clock, window, error) : playToEnd(o, doc, meter, window, error);
    doc.stopPlayback();
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    // A message box becomes part of the tool's one error line.
    std::string boxText;
    keepLastMessageBox(&boxText);
    Options o;
    std::string error;
    if (!parse(argc, argv, &o, &error)) {
        std::fprintf(stderr, "album-play: %s (usage: %s)\n", error.c_str(), kUsage);
        return 2;
    }
    installRegistryLoader();
    bool ok = initSession();
    if (!ok)
        error = "cannot set up (XDG_CONFIG_HOME must name an installation)";
    if (ok && o.width == 0 && !albumCanvasSize(o.package, &o.width, &o.height)) {
        ok = false;
        error = "cannot open the package";
    }
    HWND window = ok ? createFramebufferWindow(o.width, o.height) : nullptr;
    ok = ok && play(o, window, &error);
    if (window)
        destroyFramebufferWindow(window);
    releaseSession();
    if (!ok) {
        if (!boxText.empty())
            error += " (" + boxText + ")";
        std::fprintf(stderr, "album-play: %s: %s\n", cp949ToUtf8(o.package).c_str(), error.c_str());
        return 1;
    }
    return 0;
}
