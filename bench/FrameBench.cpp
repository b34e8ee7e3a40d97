// One playback frame of the scene player on 640 x 480 and 1280 x 720
// slides, against a plain copy of the frame (memcpy) in the same run: two
// photo scenes with image effects and a cross-fade, whose second scene holds
// a text box of 40 characters under a staggered character motion and two
// clip-art items with motions of their own. Timed at the cross-fade's half
// way (the items shown are the incoming scene's, at their scene's start) and
// in the second scene's own showing, its items in mid-motion. The frame is
// drawn as the worker draws it (tick on this thread, the worker idle) and
// presented to a window-less framebuffer.

#include "engine/animation/RegistryLoader.h"
#include "engine/document/Document.h"
#include "engine/document/QV_ScenePlayer.h"
#include "engine/scene/ContentDoc.h"
#include "engine/scene/ItemCache.h"
#include "engine/scene/QV_RootComponent.h"
#include "engine/scene/Session.h"
#include "platform/base/Cp949.h"
#include "platform/base/Files.h"
#include "platform/gdi/FramebufferWindow.h"
#include "plugins/BitmapBytes.h"

#include "FrameCopy.h"
#include "PhotoFixture.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Slide {
    int width, height;
};
constexpr Slide kSlides[] = { { 640, 480 }, { 1280, 720 } };

// Scenes of 3 s with 1 s cross-fades: the fade's half way is at 3 s, and at
// 4.5 s the second scene has shown for 1.5 s.
struct Moment {
    const char* name;
    int ms;
};
constexpr Moment kMoments[] = { { "transition-half-way", 3000 }, { "scene-with-moving-items", 4500 } };

std::string sizeName(const Slide& s)
{
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// A clip-art picture of four coloured quarters.
constexpr auto kClipFile = makeBitmapItem<64, 64>([](int x, int y) -> std::uint32_t {
    return y < 32 ? (x < 32 ? 0xFF4040u : 0x40FF40u) : (x < 32 ? 0x4040FFu : 0xFFFF40u);
});

// The album: the items on the second scene, in slide pixels of s.
std::string albumText(const Slide& s)
{
    const std::string w = std::to_string(s.width), h = std::to_string(s.height);
    const std::string items
        = "<textbox x=\"20\" y=\"20\" width=\"" + std::to_string(s.width - 40)
        + "\" height=\"60\"><content><p align=\"left\" leftMargin=\"0\" rightMargin=\"0\" firstLineIndent=\"0\" "
          "lineSpacing=\"0\"><style name=\"돋움\" size=\"24\" style=\"0\" horzScale=\"100\" color=\"-1\">"
          "Vuzo plays the album: 장면과 글자와 그림이 움직입니다.</style></p></content></textbox>"
          "<rasterClipart x=\"40\" y=\"120\" width=\"96\" height=\"96\" type=\"remote\" iid=\"clip-a.bmp\"/>"
          "<rasterClipart x=\"200\" y=\"160\" width=\"128\" height=\"128\" type=\"remote\" iid=\"clip-b.bmp\"/>";
    return "<?xml version=\"1.0\"?>\n<vimsy><scenes width=\"" + w + "\" height=\"" + h + "\">"
        + "<scene playTime=\"3\" imgEffect=\"zoomin_50\" transEffect=\"fade\" transPlayTime=\"1\">"
          "<image path=\"photo-a.jpg\"/><components/></scene>"
          "<scene playTime=\"3\" imgEffect=\"pan_left\" transEffect=\"fade\" transPlayTime=\"1\">"
          "<image path=\"photo-b.jpg\"/><components>"
        + items + "</components></scene></scenes></vimsy>\n";
}

// A document over a framebuffer window of the slide's size, its album
// loaded, the photos attached to the timeline as the loader attaches them
// and the player started.
class FramePlayer {
public:
    explicit FramePlayer(const Slide& s) : m_window(createFramebufferWindow(s.width, s.height))
    {
        m_doc.init(m_window, MediaPlayerMaker()); // plays no sound
        if (!m_doc.itemCache() || !m_doc.scenePlayer() || !loadAlbum(s))
            fail("cannot set up the album");
        m_doc.scenePlayer()->start();
    }
    ~FramePlayer()
    {
        if (m_doc.scenePlayer())
            m_doc.scenePlayer()->stop();
        m_doc.clear();
        destroyFramebufferWindow(m_window);
    }
    FramePlayer(const FramePlayer&) = delete;
    FramePlayer& operator=(const FramePlayer&) = delete;

    QV_ScenePlayer& player() { return *m_doc.scenePlayer(); }

    [[noreturn]] static void fail(const char* what)
    {
        std::fprintf(stderr, "bench-frame: %s\n", what);
        std::exit(1);
    }

private:
    bool loadAlbum(const Slide& s)
    {
        ItemCache& cache = *m_doc.itemCache();
        for (const char* name : { "clip-a.bmp", "clip-b.bmp" }) {
            BYTE* block = cache.addMemoryItem(name, kClipFile.size() - 4);
            if (!block)
                return false;
            std::memcpy(block, kClipFile.data() + 4, kClipFile.size() - 4);
        }
        char work[kPathBufferSize];
        getWorkDir(work);
        if (!m_dir.create(work, "bench-frame"))
            return false;
        // The literals are CP949; the album file is UTF-8.
        const std::string path = m_dir.file("album.xml");
        if (!writeFileAtomicallyUtf8(cp949ToUtf8(path), cp949ToUtf8(albumText(s))) || !m_doc.albumDocument().load(path))
            return false;
        m_doc.albumDocument().buildComponents(m_doc.slide());
        m_doc.loadTimeline();
        for (int i = 0; i < 2; ++i) {
            std::vector<std::uint8_t> px = makePhoto(2 * s.width, 2 * s.height);
            if (i == 1)
                for (std::size_t k = 0; k + 3 < px.size(); k += 4)
                    std::swap(px[k], px[k + 2]);
            if (!m_doc.timeline().setSceneData(i, encodePhoto(px, 2 * s.width, 2 * s.height, 85)))
                return false;
        }
        return setMotions();
    }
    // The text box's characters type in one after another; the clip-art fly and spin in.
    bool setMotions()
    {
        ComponentList* items = m_doc.albumDocument().componentList(1);
        if (!items || items->size() != 3)
            return false;
        const char* motions[] = { "typewriter", "fly_left", "drop_spin" };
        for (std::size_t i = 0; i < items->size(); ++i)
            if (!(*items)[i]->setMotion(motions[i]))
                return false;
        return true;
    }

    TempFolder m_dir;
    HWND m_window;
    Document m_doc;
};

void BM_Copy(benchmark::State& state, Slide s)
{
    copyFrame(state, s.width, s.height);
}

void BM_Frame(benchmark::State& state, Slide s, Moment m)
{
    FramePlayer frames(s);
    QV_ScenePlayer& player = frames.player();
    // Played up to the moment at 30 frames a second, so that every scene and
    // item stands as it does in playback; then the same frame again.
    for (int ms = 0; ms < m.ms; ms += 33)
        if (player.tick(ms) != 0)
            FramePlayer::fail("the album ended early");
    for (auto _ : state) {
        benchmark::DoNotOptimize(player.tick(m.ms));
        benchmark::ClobberMemory();
    }
    setPixelRate(state, s.width, s.height);
}

std::string frameName(const Moment& m, const Slide& s)
{
    return std::string("frame/") + m.name + "/" + sizeName(s);
}

class FrameRatios : public RatioReporter {
protected:
    void printRatios() override
    {
        std::printf("\nplayback frame time / frame copy (memcpy) time\n");
        std::printf("%-26s %10s %10s\n", "frame", "640x480", "1280x720");
        for (const Moment& m : kMoments) {
            std::printf("%-26s", m.name);
            for (const Slide& s : kSlides)
                std::printf(" %10.2f", find(frameName(m, s)) / find("copy/" + sizeName(s)));
            std::printf("\n");
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    // The build's installation: its modules draw the effects, motions and items.
    setenv("XDG_CONFIG_HOME", VUZO_CONFIG_HOME, 1);
    installRegistryLoader();
    if (!initSession())
        FramePlayer::fail("cannot set up the session over " VUZO_CONFIG_HOME);
    for (const Slide& s : kSlides) {
        benchmark::RegisterBenchmark(("copy/" + sizeName(s)).c_str(), BM_Copy, s)->Unit(benchmark::kMicrosecond);
        for (const Moment& m : kMoments)
            benchmark::RegisterBenchmark(frameName(m, s).c_str(), BM_Frame, s, m)->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    FrameRatios reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    releaseSession();
    return 0;
}
