// Time to the first frame of an album that plays while it downloads: the
// moment the loader asks to play (its first picture has arrived) against the
// moment the whole package has arrived, over a throttled loopback server.
// The ratio is what the progressive loader saves a viewer.

#include "bench/RatioReporter.h"
#include "engine/document/Document.h"
#include "platform/base/Clock.h"
#include "platform/gdi/FramebufferWindow.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Window.h"
#include "player/LoaderHost.h"
#include "player/PlayerDocument.h"
#include "player/PlayerMessages.h"
#include "player/ProgressiveLoader.h"
#include "tests/engine/scene/WorkSession.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/InstallationCopy.h"
#include "tests/support/PackageBuilder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kScenes = 12;

// Answers the loader's calls to its host with nothing, so no message box or page holds up the
// timed passes.
class QuietHost : public LoaderHost {
public:
    void stopPlayback() override { }
    void showAlbumUrl(const std::string&) override { }
    void showMessage(std::string, std::string, UINT) override { }
};

// Twelve scenes of 24 KiB pictures after 160 KiB of music.
std::string albumPackage()
{
    PackageSpec spec;
    std::string scenes;
    for (int i = 0; i < kScenes; ++i) {
        const std::string name = "p" + std::to_string(i) + ".jpg";
        scenes += "<scene playTime=\"3\" transEffect=\"null\" transPlayTime=\"1\"><image path=\"" + name
            + "\"/><components/></scene>";
        // Each picture is 24 << 10 = 24576 copies of one letter, 'a' for scene 0 up to 'l' for
        // scene 11: equal sizes, different contents.
        spec.scenes.push_back({ { packageItem(name, std::string(24 << 10, static_cast<char>('a' + i)), "file") } });
    }
    spec.album = albumText(scenes, R"(width="32" height="24")");
    spec.musicType = "LOCAL";
    spec.musicName = "bgm.mp3";
    spec.music = std::string(160 << 10, 'm');
    return buildPackage(spec);
}

// Mean times left by the benchmark for LoaderRatios, which prints after the run. They stay 0 when
// a filter skips the benchmark.
double g_firstMs = 0;
double g_wholeMs = 0;

void BM_ProgressiveOpen(benchmark::State& state)
{
    InstallationCopy installation { VUZO_INSTALLATION };
    AcceptingLoader modules;
    const std::string work = startWorkSession(modules);
    HttpTestServer server;
    HttpReply reply;
    reply.body = albumPackage();
    // About 2 MB/s: 8 KiB every 4 ms.
    reply.pieceBytes = 8 << 10;
    reply.pieceDelayMs = 4;
    server.route("/album.kvz", reply);
    HWND canvas = createFramebufferWindow(32, 24);
    DWORD firstAt = 0;
    // The handler runs on this thread, from the DispatchMessageA calls below, so firstAt needs no
    // lock. It is captured by reference and must outlive the window. Messages from WM_USER up are
    // answered with 0, the rest go to the default procedure.
    HWND window = createWindow(8, 8, [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == kPlayerLoaderPlay && playerMessageValue(wParam) == 1)
            firstAt = GetTickCount();
        return message < WM_USER ? DefWindowProcA(hwnd, message, wParam, lParam) : 0;
    });
    // The inner scope destroys the loader and the document before the window and canvas they were
    // given.
    double first = 0, whole = 0;
    {
        PlayerDocument doc;
        doc.init(canvas, MediaPlayerMaker());
        doc.setPlayerWindow(window);
        QuietHost host;
        ProgressiveLoader loader(doc, host, work);
        for (auto _ : state) {
            firstAt = 0;
            // Emptying the previous pass's album comes before the start tick, so it is left out of
            // both sums, though the library's own loop time includes it.
            doc.clearAlbum();
            const DWORD start = GetTickCount();
            loader.openUrl(server.url("/album.kvz"), work);
            MSG msg;
            // Posted messages reach the handler only while this thread dispatches them, so the
            // wait pumps the queue; the short sleep keeps it from spinning.
            while (loader.busy()) {
                while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                    DispatchMessageA(&msg);
                Sleep(1);
            }
            // Takes what was posted just before busy() turned false, so a late play message still
            // counts for this pass and does not leak into the next.
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&msg);
            const DWORD end = GetTickCount();
            // Without a play message the whole time counts as the first-frame time. With start
            // 1000, firstAt 1090 and end 1240 the pass adds 90 and 240. The unsigned subtraction
            // stays right when the tick count wraps.
            first += firstAt ? firstAt - start : end - start;
            whole += end - start;
        }
        loader.cancel();
        doc.clear();
    }
    DestroyWindow(window);
    destroyFramebufferWindow(canvas);
    endWorkSession();
    g_firstMs = first / static_cast<double>(state.iterations());
    g_wholeMs = whole / static_cast<double>(state.iterations());
    state.counters["first_frame_ms"] = g_firstMs;
    state.counters["whole_package_ms"] = g_wholeMs;
}
// A fixed count replaces the library's search for one, since each pass waits for a whole throttled
// download.
BENCHMARK(BM_ProgressiveOpen)->Iterations(5)->Unit(benchmark::kMillisecond);

class LoaderRatios : public RatioReporter {
protected:
    void printRatios() override
    {
        // Avoids dividing by zero when the benchmark did not run; nothing is printed then.
        if (g_wholeMs > 0)
            std::printf("time to first frame / time to the whole package: %.3f (%.0f ms of %.0f ms)\n",
                g_firstMs / g_wholeMs, g_firstMs, g_wholeMs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    LoaderRatios reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
