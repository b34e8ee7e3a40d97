#pragma once

// The player's control bar: the child on the skin's fourth frame rectangle
// ("bottom") with the Play, Pause, Stop, Previous, Next and two speaker
// buttons, the progress and volume bars and the status and time line.
// Every rectangle of the bar's parts (the buttons, "progressSlideRect",
// "dragbar", "volumeSlideRect", "statusTextRect") is in the bar's own
// coordinates. Its picture is the skin's "bottom.gif" ("alt_bottom.gif"
// when the skin has a second design and the style is expanded); a button's
// four pictures are normal, hover, pressed and disabled (the speakers'
// three: normal, hover, pressed), all keyed by the skin's transparent
// colour. Owned by the player window's children; window thread only.

#include "platform/gdi/GdiFont.h"
#include "platform/ui/ButtonControl.h"
#include "player/BarClick.h"
#include "player/ChildWindow.h"
#include "player/SkinImage.h"

#include <array>

class PlayerDocument;
class PlayerPlayback;
class PlayerWindowHost;
class SkinData;

class ControlBar : public ChildWindow {
public:
    enum ButtonId : int {
        kPlay = 301,
        kStop = 302,
        kPause = 303,
        kPrevious = 304,
        kNext = 305,
        kSpeakerOn = 306,
        kSpeakerOff = 307,
    };
    // The time line's timer, 200 ms while playing.
    static constexpr UINT_PTR kTimerId = 123;
    static constexpr UINT kTimerPeriod = 200;
    static constexpr float kInitialVolume = 0.8f;

    // All borrowed for the bar's life.
    ControlBar(const SkinData& skin, PlayerDocument& document, PlayerPlayback& playback, PlayerWindowHost& host);
    ~ControlBar() override;

    // On the skin's "bottom" rectangle of parent; the music's volume becomes 0.8.
    bool create(HWND parent);

    // The buttons' commands, the keys' too.
    void play();
    void pause();
    void stop();
    void mute();
    void unmute();
    // fraction kept to 0..1, given to the music (or the movie), repainted.
    void setVolume(float fraction);
    // A key of the screen window, as the keyboard map has it.
    void key(WPARAM virtualKey);
    // The play-state refresh: the time line, then the buttons and the timer
    // by the playback's state.
    void refresh();
    // The time line from the playback, into the document's status text.
    void updateTime();
    // The time line's timer stops (the player stops or goes).
    void stopTimer();
    // Update codes 301 (Play), 302, 304 and 305.
    void enableButton(int id, bool enable);
    // The skin changed: pictures again, every button to its new rectangle.
    void rebuild();

    HWND button(int id) const;
    bool timerRunning() const { return m_timer != 0; }
    float progress() const { return m_progress; }
    float volume() const { return m_volume; }
    bool soundOn() const { return m_soundOn; }

protected:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Button {
        int id;
        const char* tip;
        bool shown;
    };

    bool makeButtons();
    void loadPictures();
    void placeButtons();
    void show(int id, bool shown);
    void startTimer();
    void command(int id);
    void click(POINT at);
    void paint();
    void drawButton(const DRAWITEMSTRUCT& item) const;
    const std::array<SkinImage, 4>* picturesOf(int id) const;
    RECT rectOf(int id) const;

    const SkinData& m_skin;
    PlayerDocument& m_document;
    PlayerPlayback& m_playback;
    PlayerWindowHost& m_host;
    HFONT m_font = nullptr; // owned
    HBRUSH m_progressBrush = nullptr; // owned
    HWND m_toolTip = nullptr; // owned
    std::array<HWND, 7> m_buttons {}; // by id - kPlay
    float m_progress = 0;
    float m_volume = kInitialVolume;
    bool m_soundOn = true;
    UINT_PTR m_timer = 0;
    BarGeometry m_bars;
    SkinImage m_background;
    SkinImage m_thumb;
    // Play, Stop, Pause, Previous, Next, Speaker on, Speaker off.
    std::array<std::array<SkinImage, 4>, 7> m_pictures;
};
