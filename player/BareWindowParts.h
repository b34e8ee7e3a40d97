#pragma once

// The player window's children as far as they exist: the screen window on
// which the album plays, placed where the skin puts it. Owned by the
// control; window thread.
// FIXME: the control bar, the playlist box and the skin's panels.

#include "player/PlayerParts.h"

class BareWindowParts final : public PlayerWindowParts {
public:
    ~BareWindowParts() override;

    HWND createScreen(HWND player, const RECT& rect) override;
    void createChildren(SkinData&, const PreviewImage*) override { }
    void showScreen(const RECT& rect) override;
    void dropPreview() override { }
    void refreshControlBar() override { }
    void enablePlay() override { }
    void showFirstFrame() override { }
    std::string nextPlaylistEntry() override { return {}; }
    void stopTimer() override { }
    void destroy() override;

private:
    HWND m_screen = nullptr;
};
