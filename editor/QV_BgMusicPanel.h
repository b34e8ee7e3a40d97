#pragma once

// The tool panel for background music: one bitmap button that opens the
// background-music dialog over the album and, on OK, writes the choice into
// the album and hands it to the background-music player. A child of the
// panel host's window, owned by the host for its whole life; window thread.

#include "editor/BitmapButton.h"
#include "editor/MallPage.h"

#include <functional>
#include <string>

class BackgroundMusic;
class ContentDoc;

// What the panel reaches of the editor; everything is borrowed from the
// editor control, which outlives the panel host.
struct BgMusicPanelLinks {
    HWND hostWindow = nullptr;
    ContentDoc* album = nullptr;
    BackgroundMusic* music = nullptr; // null: the control plays nothing
    // The slide strip's total play time ("mm : ss").
    std::function<std::string()> totalTime;
    // The control's music-mall address, read when the dialog opens.
    std::function<std::string()> mallUrl;
    MallPageMaker makePage;
};

class QV_BgMusicPanel {
public:
    static constexpr int kAddMusic = 156;

    // The button is made hidden; the host shows the panel.
    explicit QV_BgMusicPanel(BgMusicPanelLinks links);
    ~QV_BgMusicPanel();
    QV_BgMusicPanel(const QV_BgMusicPanel&) = delete;
    QV_BgMusicPanel& operator=(const QV_BgMusicPanel&) = delete;

    void show();
    void hide();
    void enable(bool enable);
    // True for the panel's own button, whose click runs addMusic.
    bool command(int id, int code);
    // A movie in the first slide refuses music; otherwise the dialog runs
    // over the active window and OK applies its choice.
    void addMusic();
    HWND button() const { return m_button.window(); }

private:
    bool firstSlideIsMovie() const;

    BgMusicPanelLinks m_links;
    BitmapButton m_button;
};
