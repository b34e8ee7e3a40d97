#pragma once

// The player window's children over the skin: the screen on which the album
// plays, then the playlist box, panels and control bar that the skin places
// (PlayerChildren), over a playback of the control's document; what the
// children ask of their host goes to the control. Owned by the player
// control; window thread only.

#include "player/DocumentPlayback.h"
#include "player/PlayerChildren.h"
#include "player/PlayerParts.h"
#include "player/PlayerWindowHost.h"
#include "player/ScreenWindow.h"

#include <memory>

class SkinWindowParts final : public PlayerWindowParts, private PlayerWindowHost {
public:
    // owner is borrowed for the parts' life.
    explicit SkinWindowParts(PlayerOwner& owner);
    ~SkinWindowParts() override;

    HWND createScreen(HWND player, const RECT& rect) override;
    // The screen paints the preview, sized to the skin's screen, until dropPreview.
    void createChildren(SkinData& skin, const PreviewImage* preview) override;
    void showScreen(const RECT& rect) override;
    void dropPreview() override { m_screen.dropPreview(); }
    void refreshControlBar() override;
    void enablePlay() override;
    void showFirstFrame() override;
    bool playNextEntry() override;
    void applySkin() override;
    void stopTimer() override;
    std::string typedText() const override { return m_screen.typed().text(); }
    void destroy() override;

    // Null before createChildren.
    PlayerChildren* children() { return m_children.get(); }
    const ScreenWindow& screen() const { return m_screen; }

private:
    // The slide's back buffer and shape take the screen's size.
    void fitSlideToScreen();
    void openUrl() override { m_owner.openUrl(); }
    void openAlbum(const std::string& url) override { m_owner.openAlbum(url); }
    void raisePlayState(int code) override { m_owner.raisePlayState(code); }
    void pauseOtherPlayers() override { m_owner.pauseOthers(); }

    PlayerOwner& m_owner;
    ScreenWindow m_screen;
    // Over the owner's document; the children borrow it.
    std::unique_ptr<DocumentPlayback> m_playback;
    std::unique_ptr<PlayerChildren> m_children;
};
