#pragma once

// The player's playlist box: the child on the skin's first frame rectangle
// ("top", its picture "top.gif", or "alt_top.gif" when the skin has a
// second design and the style is expanded) that holds, when the page asked
// for the playlist, the label "제목" on "subjectTagRect" and a drop-down
// list of the entries' titles (id 100) on "subjectRect", both in the box's
// own coordinates; the list's drop button is the skin's "cbButton.gif" on
// "cbButton" in the list's own coordinates. Owned by the player window's
// children; window thread only.

#include "platform/gdi/GdiFont.h"
#include "player/ChildWindow.h"
#include "player/Playlist.h"
#include "player/SkinImage.h"

#include <string>
#include <vector>

class PlayerWindowHost;
class SkinData;

class PlaylistBox : public ChildWindow {
public:
    static constexpr int kComboId = 100;
    // Room below the list's face for the dropped list.
    static constexpr int kDropHeight = 300;

    // All borrowed for the box's life; values are the page's PLAYLISTn.
    PlaylistBox(const SkinData& skin, PlayerWindowHost& host, const std::vector<std::string>& values, bool shown);
    ~PlaylistBox() override;

    bool create(HWND parent);
    // The entry after the one that plays, the first after the last, is
    // selected and opened; false in an empty playlist, which opens nothing.
    bool playNextEntry();
    // The scheduler's end mode: 3 goes on with the playlist, 1 plays the
    // album again, as without a playlist.
    int endMode() const;
    // The skin changed: pictures again, moved to the new rectangles.
    void rebuild();

    const Playlist& playlist() const { return m_playlist; }
    HWND combo() const { return m_combo; }

protected:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static LRESULT comboProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    bool makeCombo();
    void loadPictures();
    void paint();
    void paintComboButton(HWND combo) const;
    void picked();
    void open(int index);

    const SkinData& m_skin;
    PlayerWindowHost& m_host;
    Playlist m_playlist;
    bool m_shown;
    HWND m_combo = nullptr; // a child: goes with the box
    WNDPROC m_comboClassProc = nullptr;
    HFONT m_font = nullptr; // owned
    HBRUSH m_subjectBrush = nullptr; // owned
    SkinImage m_background;
    SkinImage m_comboButton;
};
