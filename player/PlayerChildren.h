#pragma once

// The player window's children as the skin places them: the playlist box on
// the first frame rectangle, two panels on the second and third ("left",
// "right"), the control bar on the fourth, and with the expanded style four
// more panels on the "ext_" rectangles. Made after the screen window and
// the document; owned by the player control; window thread only.

#include "player/ControlBar.h"
#include "player/PlaylistBox.h"
#include "player/SkinPanel.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class PlayerDocument;
class PlayerPlayback;
class PlayerWindowHost;
class ScreenWindow;
class SkinData;

class PlayerChildren {
public:
    // All borrowed for the children's life.
    PlayerChildren(const SkinData& skin, PlayerDocument& document, PlayerPlayback& playback, PlayerWindowHost& host);
    ~PlayerChildren();
    PlayerChildren(const PlayerChildren&) = delete;
    PlayerChildren& operator=(const PlayerChildren&) = delete;

    // The children in parent; playlist and showPlaylist as the page gave
    // them. The screen (may be null) then sends its keys to the control bar.
    bool create(HWND parent, ScreenWindow* screen, const std::vector<std::string>& playlist, bool showPlaylist);
    // The skin (its mode too) changed: every child to its new rectangle and
    // pictures, the expanded panels made or destroyed by the style.
    void applySkin();

    ControlBar& controlBar() { return *m_controlBar; }
    PlaylistBox& playlistBox() { return *m_playlistBox; }
    const SkinPanel& panel(std::size_t index) const { return m_panels[index]; }
    bool hasExpandedPanels() const { return m_expanded.front() != nullptr; }
    const SkinPanel* expandedPanel(std::size_t index) const { return m_expanded[index].get(); }

private:
    bool makeExpanded();
    bool alternate() const;

    const SkinData& m_skin;
    HWND m_parent = nullptr;
    ScreenWindow* m_screen = nullptr; // the control's
    std::unique_ptr<PlaylistBox> m_playlistBox;
    std::array<SkinPanel, 2> m_panels; // left, right
    std::unique_ptr<ControlBar> m_controlBar;
    std::array<std::unique_ptr<SkinPanel>, 4> m_expanded; // top, left, right, bottom
    PlayerDocument& m_document;
    PlayerPlayback& m_playback;
    PlayerWindowHost& m_host;
};
