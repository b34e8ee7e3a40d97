#pragma once

// The player control that a page embeds: its properties, its method
// ControlCmd and its PlayState event over the COM layer, and its window,
// which builds the player (document, loader, skin and the window's parts)
// on WM_CREATE, steers playback from the messages that its threads post and
// tears everything down on WM_DESTROY. Owned by its references (the page);
// its window, which it ends before it goes, borrows it. The page's thread
// only; the scene player's worker and the loader reach it by posted
// messages (the loader's message boxes wait, locked, in a queue of their
// own).

#include "player/LoaderHost.h"
#include "player/PlayerFactories.h"
#include "player/PlayerInterfaces.h"
#include "player/PlayerMenuHost.h"
#include "player/PlayerParts.h"
#include "player/PlayerSettings.h"
#include "platform/com/ComObject.h"
#include "platform/com/ConnectionPointContainerImpl.h"
#include "platform/com/DispatchImpl.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

class SkinData;

class VuzoPlayerCtl final
    : public ConnectionPointContainerImpl<ICPVuzoPlayerCtlEvents,
          DispatchImpl<ComObject<IVuzoPlayerCtl, IConnectionPointContainer, IPlayerEmbedding>>>,
      private PlayerOwner,
      private PlayerMenuHost,
      private LoaderHost {
public:
    // Runs the process set-up (the first live control does the work).
    VuzoPlayerCtl();
    explicit VuzoPlayerCtl(PlayerFactories factories);
    ~VuzoPlayerCtl() override;

    static VuzoPlayerCtl* from(IUnknown* unknown);

    HRESULT SetSite(IPlayerSite* site) override;
    HRESULT CreateControlWindow(HWND parent, const RECT& rect, HWND* window) override;
    HRESULT SetFinishAction(LONG action) override;
    HRESULT DestroyControlWindow() override;

    HWND window() const override { return m_window; }
    PlayerDocument* document() override { return m_document.get(); }
    const PlayerSettings& settings() const override { return m_settings; }
    PlayerLoader* loader() override { return m_loader.get(); }
    IPlayerSite* site() override { return m_site.get(); }
    void play() override;
    void pause() override;
    void stop() override;
    // What the page set of the control's property id (the value's text).
    HRESULT putProperty(DISPID id, const std::string& value);
    HRESULT controlCmd();

protected:
    const DispatchTable& dispatchTable() const override;
    HRESULT invokeMember(const DispatchCall& call, VARIANT* result) override;

private:
    static LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onCreate();
    void readHead();
    void loadSkin(const std::string& packageSkin);
    // The message came from the album the document holds now (PlayerMessages.h).
    bool currentAlbum(WPARAM wParam) const;
    LRESULT handleLoaderMessage(UINT message, std::uint32_t value, LPARAM lParam);
    void onPaint();
    void onDestroy();
    void drainQueue();
    void openUrl() override;
    void openAlbum(const std::string& url) override;
    void onOpenDone(bool opened, bool progressive);
    void onMusicCommand(WPARAM command);
    void onPlaybackNotice(WPARAM notice);
    void onLoaderPlay(bool firstPicture);
    void pauseOthers() override;
    // Raises PlayState when code changes what the page last heard: play
    // after anything else, pause only after play, stop after play or pause.
    void raisePlayState(LONG code, bool hasMusic);
    void raisePlayState(LONG code) override;
    std::string typedText() const override;
    // The menu's About and command 205.
    void showAbout() override;
    // What the loader asks of its host.
    void stopPlayback() override;
    void showAlbumUrl(const std::string& url) override;
    void showMessage(std::string text, std::string caption, UINT style) override;
    void showLoaderMessages();
    // The end handler of the scene player; its worker calls it.
    void playEnded(int code);
    LONG hwndValue() const;

    PlayerFactories m_factories;
    PlayerSettings m_settings;
    bool m_sessionReady = false;
    bool m_firstPaint = true;
    bool m_userPaused = false;
    LONG m_lastPlayState = play_state::kStopped;
    ComPtr<IPlayerSite> m_site;
    HWND m_window = nullptr;
    std::unique_ptr<SkinData> m_skin;
    std::unique_ptr<PlayerWindowParts> m_parts;
    std::unique_ptr<PlayerMenu> m_menu;
    std::unique_ptr<PlayerAboutDialog> m_about;
    // Below the parts that use it; the loader, controller and music borrow it.
    std::unique_ptr<PlayerDocument> m_document;
    std::unique_ptr<PlayerController> m_controller;
    std::unique_ptr<PlayerMusic> m_music;
    std::unique_ptr<PlayerLoader> m_loader;

    struct LoaderMessage {
        std::uint32_t album;
        std::string text;
        std::string caption;
        UINT style;
    };
    std::mutex m_messagesMutex;
    std::deque<LoaderMessage> m_messages; // guarded by m_messagesMutex
};
