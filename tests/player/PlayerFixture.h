#pragma once

// What the player control's tests share: a session over a copy of the
// installation (effect module loaded), a page window, a page (IPlayerSite)
// that lists its players, and controls made with recording doubles of the
// loader, the window's parts, the controller and the music, all writing one
// log in the order of their calls. Test code only.

#include "engine/animation/EffectRegistry.h"
#include "player/PlayerController.h"
#include "player/PlayerLoader.h"
#include "player/PlayerMusic.h"
#include "player/PlayerParts.h"
#include "player/VuzoPlayerCtl.h"
#include "tests/engine/animation/PlaybackFixture.h"
#include "tests/engine/scene/WorkSession.h"
#include "tests/support/InstallationCopy.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using CallLog = std::vector<std::string>;

class RecordingLoader final : public PlayerLoader {
public:
    explicit RecordingLoader(CallLog& log)
        : m_log(log)
    {
    }
    ~RecordingLoader() override { m_log.push_back("loader gone"); }
    bool openUrl(const std::string& url, const std::string&) override
    {
        m_log.push_back("loader openUrl " + url);
        return true;
    }
    bool openAlbum(const std::string& url) override
    {
        m_log.push_back("loader openAlbum " + url);
        return true;
    }
    bool readSkinInfoOnly(const std::string& url, std::string& skinName) override
    {
        m_log.push_back("loader readSkinInfoOnly " + url);
        skinName.clear();
        return false;
    }
    bool fetchPreviewImage(const std::string& url, PreviewImage&) override
    {
        m_log.push_back("loader fetchPreviewImage " + url);
        return false;
    }
    void cancel() override { m_log.push_back("loader cancel"); }
    bool busy() const override { return false; }
    ResourceMap resourceMap() const override { return {}; }

private:
    CallLog& m_log;
};

class RecordingParts final : public PlayerWindowParts {
public:
    explicit RecordingParts(CallLog& log)
        : m_log(log)
    {
    }
    HWND createScreen(HWND player, const RECT&) override;
    void createChildren(SkinData&, const PreviewImage* preview) override
    {
        m_log.push_back(preview ? "parts children with preview" : "parts children");
    }
    void showScreen(const RECT&) override { m_log.push_back("parts showScreen"); }
    void dropPreview() override { m_log.push_back("parts dropPreview"); }
    void refreshControlBar() override { m_log.push_back("parts refresh"); }
    void enablePlay() override { m_log.push_back("parts enablePlay"); }
    void showFirstFrame() override { m_log.push_back("parts firstFrame"); }
    bool playNextEntry() override
    {
        m_log.push_back("parts nextEntry");
        return true;
    }
    void applySkin() override { m_log.push_back("parts applySkin"); }
    void stopTimer() override { m_log.push_back("parts stopTimer"); }
    std::string typedText() const override { return typed; }
    void destroy() override;

    std::string typed; // what the screen has been typed

private:
    CallLog& m_log;
    HWND m_screen = nullptr;
};

// Plays, pauses and stops as the scheduler's states say; stop refuses when stopped.
class RecordingController final : public PlayerController {
public:
    explicit RecordingController(CallLog& log)
        : m_log(log)
    {
    }
    int state() override { return playbackState; }
    bool play(bool fromLoader) override
    {
        m_log.push_back(fromLoader ? "controller play from loader" : "controller play");
        playbackState = 1;
        return true;
    }
    bool pause() override
    {
        m_log.push_back("controller pause");
        if (playbackState != 1)
            return false;
        playbackState = 3;
        return true;
    }
    bool stop() override
    {
        m_log.push_back("controller stop");
        if (playbackState == 2)
            return false;
        playbackState = 2;
        return true;
    }
    bool movieAlbum() override { return movie; }
    int movieState() override { return movieStateValue; }
    void pauseMovie() override { m_log.push_back("controller pauseMovie"); }
    void stopMovie() override { m_log.push_back("controller stopMovie"); }

    int playbackState = 2;
    bool movie = false;
    int movieStateValue = 0;

private:
    CallLog& m_log;
};

class RecordingMusic final : public PlayerMusic {
public:
    explicit RecordingMusic(CallLog& log)
        : m_log(log)
    {
    }
    void load(std::string_view file) override { m_log.push_back("music load " + std::string(file)); }
    void play() override { m_log.push_back("music play"); }
    void stop() override { m_log.push_back("music stop"); }
    void pause() override { m_log.push_back("music pause"); }
    void rewind() override { m_log.push_back("music rewind"); }
    void restoreVolume() override { m_log.push_back("music restoreVolume"); }

private:
    CallLog& m_log;
};

// The page: its players, and what they asked of it.
class RecordingPage final : public ComObject<IPlayerSite> {
public:
    std::vector<ComPtr<IUnknown>> players;
    CallLog asked;

    HRESULT GetObjects(std::vector<ComPtr<IUnknown>>* objects) override
    {
        *objects = players;
        return S_OK;
    }
    HRESULT GetFullScreen(BOOL* fullScreen) override
    {
        *fullScreen = FALSE;
        return S_OK;
    }
    HRESULT PutFullScreen(BOOL) override { return S_OK; }
    HRESULT Redraw(HWND) override
    {
        asked.push_back("redraw");
        return S_OK;
    }
    HRESULT OpenEnded(IUnknown*, BOOL opened) override
    {
        asked.push_back(opened ? "opened" : "open failed");
        return S_OK;
    }
};

// What a sink heard of PlayState: "PlayState code hasMusic" lines.
class PlayStateSink final : public ComObject<ICPVuzoPlayerCtlEvents> {
public:
    CallLog heard;

    HRESULT GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override;
};

// One player of the test, with its own doubles.
struct TestPlayer {
    CallLog log;
    RecordingController* controller = nullptr; // the control's, while its window lives
    RecordingParts* parts = nullptr; // likewise
    ComPtr<VuzoPlayerCtl> control;
    ComPtr<PlayStateSink> sink = makeComObject<PlayStateSink>();
    DWORD cookie = 0;
};

class PlayerTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A control with the doubles, advised, its properties put by name.
    std::unique_ptr<TestPlayer> makePlayer(const std::vector<std::pair<std::u16string, std::string>>& puts = {});
    // Makes its window in the page, with the page as its site.
    void embed(TestPlayer& player);
    // Puts a property by name through IDispatch, the value a BSTR of the CP949 text.
    static HRESULT put(IDispatch& control, std::u16string_view name, const std::string& text);
    static std::string getText(IDispatch& control, std::u16string_view name);
    void release(std::unique_ptr<TestPlayer>& player);

    // Controls made after it is set have the real context menu and about
    // dialog (without it, none).
    bool realMenuParts = false;
    InstallationCopy installation { VUZO_INSTALLATION };
    AcceptingLoader loader;
    std::string work;
    HWND page = nullptr;
    MessagePump pump;
    FakePlayers media;
    ComPtr<RecordingPage> site = makeComObject<RecordingPage>();
};
