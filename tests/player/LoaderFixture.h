#pragma once

// What the loader's tests share: a session over a copy of the installation,
// a player document over a framebuffer canvas (its music and movie controls
// doubles), a player window of the window layer whose posted messages the
// test thread reads as it pumps, a recording host, and packages served from
// files and from the loopback HTTP server.

#include "engine/document/QV_ScenePlayer.h"
#include "platform/base/Clock.h"
#include "platform/base/RecordingMessageBox.h"
#include "platform/gdi/FramebufferWindow.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Window.h"
#include "player/LoaderHost.h"
#include "player/PlayerDocument.h"
#include "player/PlayerMessages.h"
#include "player/ProgressiveLoader.h"
#include "tests/engine/animation/PlaybackFixture.h"
#include "tests/engine/scene/WorkSession.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/InstallationCopy.h"
#include "tests/support/PackageBuilder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct PostedMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class RecordingHost : public LoaderHost {
public:
    struct Box {
        std::string text, caption;
        std::thread::id thread;
    };
    void stopPlayback() override { ++stops; }
    void showAlbumUrl(const std::string& url) override { urls.push_back(url); }
    void showMessage(std::string text, std::string caption, UINT) override
    {
        std::scoped_lock lock(m_mutex);
        m_boxes.push_back({ std::move(text), std::move(caption), std::this_thread::get_id() });
    }
    std::vector<Box> boxes() const
    {
        std::scoped_lock lock(m_mutex);
        return m_boxes;
    }

    int stops = 0; // window thread
    std::vector<std::string> urls; // window thread

private:
    mutable std::mutex m_mutex;
    std::vector<Box> m_boxes;
};

// A scene of the album: its picture's path and play time.
inline std::string sceneXml(const std::string& path, const char* playTime = "3")
{
    return std::string("<scene playTime=\"") + playTime + "\" transEffect=\"null\" transPlayTime=\"1\"><image path=\""
        + path + "\"/><components/></scene>";
}

class LoaderTest : public testing::Test {
protected:
    void SetUp() override
    {
        installation.writeSettings("InstallDir=" + installation.folder() + "/\n" + settings());
        work = startWorkSession(sessionLoader);
        ASSERT_FALSE(work.empty());
        canvas = createFramebufferWindow(32, 24);
        doc.init(canvas, players.maker());
        ASSERT_NE(doc.scenePlayer(), nullptr);
        window = createWindow(8, 8, [this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (message < WM_USER)
                return DefWindowProcA(hwnd, message, wParam, lParam);
            posted.push_back({ message, wParam, lParam });
            if (onPosted)
                onPosted(posted.back());
            return 0;
        });
        doc.setPlayerWindow(window);
        loader = std::make_unique<ProgressiveLoader>(doc, host, work);
    }
    void TearDown() override
    {
        loader.reset();
        doc.clear();
        DestroyWindow(window);
        destroyFramebufferWindow(canvas);
        endWorkSession();
    }
    // Settings lines beside InstallDir.
    virtual std::string settings() const { return {}; }

    // Dispatches the test thread's messages until done holds; false when
    // the guard ran out first.
    bool pumpUntil(const std::function<bool()>& done, unsigned guardMs = kHangGuardMs)
    {
        for (unsigned waited = 0;; ++waited) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&msg);
            if (done())
                return true;
            if (waited >= guardMs)
                return false;
            Sleep(1);
        }
    }
    std::optional<PostedMessage> find(UINT message) const
    {
        for (const PostedMessage& m : posted)
            if (m.message == message)
                return m;
        return std::nullopt;
    }
    int count(UINT message, std::uint32_t value) const
    {
        int n = 0;
        for (const PostedMessage& m : posted)
            n += m.message == message && playerMessageValue(m.wParam) == value;
        return n;
    }
    // Opens url and pumps until the open's outcome is posted; the outcome
    // (wParam's value) or -1 when none came.
    int openAndWait(const std::string& url)
    {
        if (!loader->openUrl(url, work))
            return -1;
        if (!pumpUntil([&] { return find(kPlayerOpenDone).has_value(); }))
            return -1;
        return static_cast<int>(playerMessageValue(find(kPlayerOpenDone)->wParam));
    }
    // Waits for the loader thread to end, pumping.
    bool finish() { return pumpUntil([&] { return !loader->busy(); }); }

    std::string packageFile(const std::string& bytes)
    {
        const std::string path = dir.file("album" + std::to_string(files++) + ".kvz");
        writeBytes(path, bytes);
        return path;
    }
    std::string served(const std::string& bytes, HttpReply reply = {})
    {
        const std::string path = "/album" + std::to_string(files++) + ".kvz";
        reply.body = bytes;
        server.route(path, reply);
        return server.url(path);
    }

    InstallationCopy installation { VUZO_INSTALLATION };
    AcceptingLoader sessionLoader;
    RecordingMessageBox boxes;
    std::string work;
    TempDir dir;
    HWND canvas = nullptr;
    HWND window = nullptr;
    FakePlayers players;
    PlayerDocument doc;
    RecordingHost host;
    HttpTestServer server;
    std::vector<PostedMessage> posted;
    std::function<void(const PostedMessage&)> onPosted;
    std::unique_ptr<ProgressiveLoader> loader;
    int files = 0;
};
