/*
 * Runs the bar as one child window that turns clicks, keys and timer ticks into playback calls.
 * create loads the pictures first, then makes the window and last the buttons, which are its
 * children. play, pause and stop act on the playback, then swap the Play and Pause buttons and
 * tell the host; refresh goes the other way and sets the buttons from the playback's state.
 * updateTime writes the progress and the document's status text, which paint reads, so a repaint
 * has to be requested after it.
 */
#include "player/ControlBar.h"

#include "engine/scene/SkinData.h"
#include "platform/gdi/GdiFont.h"
#include "platform/gdi/GdiPaint.h"
#include "platform/gdi/GdiText.h"
#include "platform/ui/ButtonControl.h"
#include "platform/ui/ToolTipControl.h"
#include "platform/ui/WindowPaint.h"
#include "platform/ui/WindowPlacement.h"
#include "player/PlayerDocument.h"
#include "player/PlayerKeys.h"
#include "player/PlayerMessages.h"
#include "player/PlayerPlayback.h"
#include "player/PlayerWindowHost.h"

#include <cstdint>
#include <span>
#include <string>

namespace {

// "arial" at 7.5 points: 10 pixels at the 96 dots per inch of every DC.
constexpr int kFontHeight = -10;
constexpr float kVolumeStep = 0.1f;

// PlayState codes.
constexpr int kStatePlay = 100;
constexpr int kStateStop = 110;
constexpr int kStatePause = 120;

// Pictures by state: normal, hover, pressed, disabled.
constexpr std::size_t kNormal = 0;
constexpr std::size_t kPressed = 2;
constexpr std::size_t kDisabled = 3;

// The id must lie in 301..307, which gives 0..6; a smaller id would wrap to a huge index, so
// outside ids are range-checked before they get here.
std::size_t indexOf(int id)
{
    return static_cast<std::size_t>(id - ControlBar::kPlay);
}

// Three pictures fill the disabled state with the normal one.
std::array<SkinImage, 4> picturesFrom(std::span<const HBITMAP> bitmaps, COLORREF key)
{
    // bitmaps must hold at least one entry, because a missing state reads the normal picture at
    // index 0.
    std::array<SkinImage, 4> pictures;
    for (std::size_t i = 0; i < pictures.size(); ++i)
        pictures[i] = SkinImage(i < bitmaps.size() ? bitmaps[i] : bitmaps[kNormal], key);
    return pictures;
}

} // namespace

ControlBar::ControlBar(const SkinData& skin, PlayerDocument& document, PlayerPlayback& playback, PlayerWindowHost& host)
    : m_skin(skin)
    , m_document(document)
    , m_playback(playback)
    , m_host(host)
{
}

ControlBar::~ControlBar()
{
    // destroy has to run here, while handle is still this class's own. The base destructor clears
    // the user data first, so WM_DESTROY would no longer reach the cleanup of the timer and the
    // tooltip.
    destroy();
    if (m_font)
        DeleteObject(m_font);
    if (m_progressBrush)
        DeleteObject(m_progressBrush);
}

bool ControlBar::create(HWND parent)
{
    m_document.setStatusText("Ready..");
    // The playback gets the same volume that paint draws, so the bar and the sound agree from the
    // start.
    m_playback.setVolume(m_volume);
    loadPictures();
    // The buttons are tried only once their parent window exists.
    return createChild("VuzoControlBar", parent, m_skin.bottom, 0) && makeButtons();
}

void ControlBar::loadPictures()
{
    const COLORREF key = m_skin.transParentColor;
    // Both conditions are needed: mode 1 in a skin with a single design still uses the normal
    // frame.
    const bool alternate = m_skin.hasTwoDesign && m_skin.mode == 1;
    m_background = SkinImage(alternate ? m_skin.altFrameBitmaps[3] : m_skin.frameBitmaps[3], key);
    m_thumb = SkinImage(m_skin.dragbarBitmap, key);
    m_pictures[indexOf(kPlay)] = picturesFrom(m_skin.playBitmaps, key);
    m_pictures[indexOf(kStop)] = picturesFrom(m_skin.stopBitmaps, key);
    m_pictures[indexOf(kPause)] = picturesFrom(m_skin.pauseBitmaps, key);
    m_pictures[indexOf(kPrevious)] = picturesFrom(m_skin.prevBitmaps, key);
    m_pictures[indexOf(kNext)] = picturesFrom(m_skin.nextBitmaps, key);
    m_pictures[indexOf(kSpeakerOn)] = picturesFrom(m_skin.speakerOnBitmaps, key);
    m_pictures[indexOf(kSpeakerOff)] = picturesFrom(m_skin.speakerOffBitmaps, key);
    // Geometry is taken from the skin together with the pictures, since painting and hit testing
    // both rely on it.
    m_bars = BarGeometry::of(m_skin);
    // rebuild comes through here again, so the former brush is freed before it is replaced.
    if (m_progressBrush)
        DeleteObject(m_progressBrush);
    m_progressBrush = CreateSolidBrush(m_skin.progressColor);
}

// Play and Pause share one rectangle, and so do the two speaker buttons through the default case.
// One button of each pair must therefore be hidden.
RECT ControlBar::rectOf(int id) const
{
    switch (id) {
    case kPlay:
    case kPause:
        return m_skin.play;
    case kStop:
        return m_skin.stop;
    case kPrevious:
        return m_skin.prev;
    case kNext:
        return m_skin.next;
    default:
        return m_skin.speaker;
    }
}

bool ControlBar::makeButtons()
{
    static constexpr Button kButtons[] = {
        { kPlay, "Play", true },
        { kPause, "Pause", false },
        { kStop, "Stop", true },
        { kPrevious, "Previous", true },
        { kNext, "Next", true },
        { kSpeakerOn, "Speaker on", true },
        { kSpeakerOff, "Speaker off", false },
    };
    // The tooltip is a popup and not a child of the bar, so it does not go with the bar's
    // children; WM_DESTROY destroys it explicitly. If it cannot be made, the buttons work without
    // tips.
    m_toolTip = CreateWindowExA(0, "tooltips_class32", nullptr, WS_POPUP, 0, 0, 0, 0, window(), nullptr, nullptr,
        nullptr);
    for (const Button& b : kButtons) {
        const RECT r = rectOf(b.id);
        // Owner drawing makes Windows send WM_DRAWITEM to the bar, which paints the skin's
        // pictures.
        const DWORD style = WS_CHILD | BS_OWNERDRAW | (b.shown ? WS_VISIBLE : 0);
        // For a child window the menu argument is its id, which comes back in WM_COMMAND and in
        // CtlID.
        HWND made = CreateWindowExA(0, "BUTTON", "", style, r.left, r.top, r.right - r.left, r.bottom - r.top,
            window(), reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(b.id)), nullptr, nullptr);
        if (!made)
            return false;
        m_buttons[indexOf(b.id)] = made;
        if (m_toolTip) {
            // TTF_IDISHWND says the tool is named by its window handle, and TTF_SUBCLASS lets the
            // tooltip watch that window's mouse messages itself.
            TOOLINFOA info { TTF_IDISHWND | TTF_SUBCLASS, window(), reinterpret_cast<UINT_PTR>(made),
                const_cast<LPSTR>(b.tip) };
            SendMessageA(m_toolTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
        }
    }
    return true;
}

HWND ControlBar::button(int id) const
{
    if (id < kPlay || id > kSpeakerOff)
        return nullptr;
    return m_buttons[indexOf(id)];
}

// An unknown id or a button not yet made is ignored.
void ControlBar::show(int id, bool shown)
{
    if (HWND b = button(id))
        ShowWindow(b, shown ? SW_SHOW : SW_HIDE);
}

void ControlBar::startTimer()
{
    // Setting the same id on the same window replaces the running timer, so play and refresh may
    // both call this without doubling the ticks.
    m_timer = SetTimer(window(), kTimerId, kTimerPeriod, nullptr);
}

void ControlBar::stopTimer()
{
    // Clearing m_timer makes a second call harmless, and without a window there is nothing to
    // kill.
    if (m_timer && window())
        KillTimer(window(), kTimerId);
    m_timer = 0;
}

void ControlBar::play()
{
    // Opening does not return early. If the document is open and no longer busy afterwards, the
    // same click also starts it; if it is still busy, nothing starts here.
    if (m_document.state() == PlayerDocument::kClosed)
        m_host.openUrl();
    bool started = false;
    if (m_playback.movieAlbum())
        started = m_playback.playMovie();
    else if (!m_document.busy() && m_document.state() == PlayerDocument::kOpen)
        started = m_playback.play();
    // A start that fails leaves the buttons, the timer, the other players and the reported state
    // as they were.
    if (!started)
        return;
    show(kPlay, false);
    show(kPause, true);
    startTimer();
    m_host.pauseOtherPlayers();
    m_host.raisePlayState(kStatePlay);
}

void ControlBar::pause()
{
    if (m_playback.movieAlbum()) {
        m_playback.pauseMovie();
    } else if (!m_document.busy()) {
        if (m_document.state() == PlayerDocument::kClosed)
            m_host.openUrl();
        else if (m_document.state() == PlayerDocument::kOpen)
            m_playback.pause();
    }
    show(kPause, false);
    show(kPlay, true);
    m_host.raisePlayState(kStatePause);
}

// An album whose stop is refused changes nothing on the bar; a movie's result is not looked at.
void ControlBar::stop()
{
    if (m_playback.movieAlbum())
        m_playback.stopMovie();
    else if (!m_playback.stop())
        return;
    stopTimer();
    PlaySample stopped = m_playback.sample();
    // The sample is taken after the stop, but its state is set to 2, stopped, so that the display
    // does not depend on how soon the playback reports it.
    stopped.state = 2;
    const TimeDisplay display = timeDisplay(m_document.state() == PlayerDocument::kOpen, stopped);
    m_progress = display.progress;
    m_document.setStatusText(display.text);
    InvalidateRect(window(), nullptr, FALSE);
    show(kPause, false);
    show(kPlay, true);
    m_host.raisePlayState(kStateStop);
}

void ControlBar::mute()
{
    show(kSpeakerOn, false);
    show(kSpeakerOff, true);
    // m_volume is left alone, so unmuting needs no volume to be restored.
    m_soundOn = false;
    m_playback.setMute(true);
}

void ControlBar::unmute()
{
    show(kSpeakerOff, false);
    show(kSpeakerOn, true);
    m_soundOn = true;
    m_playback.setMute(false);
}

void ControlBar::setVolume(float fraction)
{
    // Values are held to 0..1: 1.05 becomes 1 and -0.1 becomes 0. Because the test is "greater
    // than 0", a NaN also ends as 0.
    m_volume = fraction > 0.0f ? (fraction < 1.0f ? fraction : 1.0f) : 0.0f;
    m_playback.setVolume(m_volume);
    InvalidateRect(window(), nullptr, FALSE);
}

// The keyboard map decides from both the album's and the movie's state; this method just carries
// out its answer through the same commands as the buttons.
void ControlBar::key(WPARAM virtualKey)
{
    switch (playerKeyAction(virtualKey, m_playback.movieAlbum(), m_playback.state(), m_playback.movieState())) {
    case PlayerKeyAction::None:
        break;
    case PlayerKeyAction::Stop:
        stop();
        break;
    case PlayerKeyAction::Play:
        play();
        break;
    case PlayerKeyAction::Pause:
        pause();
        refresh();
        break;
    case PlayerKeyAction::PreviousScene:
        m_playback.previousScene();
        break;
    case PlayerKeyAction::NextScene:
        m_playback.nextScene();
        break;
    case PlayerKeyAction::LastScene:
        m_playback.lastScene();
        break;
    case PlayerKeyAction::FirstScene:
        m_playback.firstScene();
        break;
    case PlayerKeyAction::VolumeUp:
        // From 0.8 one press gives 0.9; setVolume stops further presses at 1.
        setVolume(m_volume + kVolumeStep);
        refresh();
        break;
    case PlayerKeyAction::VolumeDown:
        setVolume(m_volume - kVolumeStep);
        refresh();
        break;
    case PlayerKeyAction::ToggleMute:
        // m_soundOn still holds the old state here, and mute or unmute flips it.
        m_soundOn ? mute() : unmute();
        refresh();
        break;
    }
}

// Nothing is repainted here, so callers that want the new text seen invalidate the window.
void ControlBar::updateTime()
{
    const TimeDisplay display = timeDisplay(m_document.state() == PlayerDocument::kOpen, m_playback.sample());
    m_progress = display.progress;
    m_document.setStatusText(display.text);
}

void ControlBar::refresh()
{
    updateTime();
    InvalidateRect(window(), nullptr, FALSE);
    int state = 0;
    if (m_playback.movieAlbum()) {
        // The clip's states: 2 playing, 1 paused, 0 stopped.
        static constexpr int kByMovie[] = { 2, 3, 1 };
        const int movie = m_playback.movieState();
        // Translates the clip's code to the album's: playing 2 becomes 1, paused 1 becomes 3 and
        // stopped 0 becomes 2. Any other code becomes 0, which leaves Play, Pause and the timer
        // untouched below.
        state = movie >= 0 && movie <= 2 ? kByMovie[movie] : 0;
    } else {
        state = m_playback.state();
    }
    if (state == 1) {
        show(kPlay, false);
        show(kPause, true);
        startTimer();
    } else if (state == 3) {
        // A pause swaps the buttons but does not touch the timer; states 2 and 4 stop it.
        show(kPause, false);
        show(kPlay, true);
    } else if (state == 2 || state == 4) {
        stopTimer();
        show(kPause, false);
        show(kPlay, true);
    }
    // The speaker pair follows m_soundOn whatever the playback's state.
    show(kSpeakerOn, m_soundOn);
    show(kSpeakerOff, !m_soundOn);
}

void ControlBar::enableButton(int id, bool enable)
{
    if (HWND b = button(id))
        EnableWindow(b, enable ? TRUE : FALSE);
}

void ControlBar::rebuild()
{
    // m_skin is a reference, so the skin's new contents are already visible; pictures and geometry
    // are reloaded before anything is moved or repainted.
    loadPictures();
    place(m_skin.bottom);
    placeButtons();
    show(kSpeakerOn, m_soundOn);
    show(kSpeakerOff, !m_soundOn);
    InvalidateRect(window(), nullptr, TRUE);
}

void ControlBar::placeButtons()
{
    // Hidden buttons are moved too, so that the other half of a pair appears in the right place
    // when it is shown.
    for (int id = kPlay; id <= kSpeakerOff; ++id) {
        const RECT r = rectOf(id);
        if (HWND b = button(id)) {
            MoveWindow(b, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
            // A button whose rectangle did not change still has to redraw with its new pictures.
            InvalidateRect(b, nullptr, TRUE);
        }
    }
}

LRESULT ControlBar::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        m_font = CreateFontA(kFontHeight, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "arial");
        return 0;
    case WM_ERASEBKGND:
        // Reporting the background as erased avoids a fill before paint, which draws the skin's
        // picture itself.
        return 1;
    case WM_PAINT:
        paint();
        return 0;
    case WM_DRAWITEM:
        drawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED)
            command(LOWORD(wParam));
        return 0;
    case WM_TIMER:
        // Ticks renew the time line alone; the buttons change through the commands and refresh.
        if (wParam == kTimerId) {
            updateTime();
            InvalidateRect(window(), nullptr, FALSE);
        }
        return 0;
    case WM_LBUTTONDOWN:
        // The signed macros keep negative coordinates intact.
        click(POINT { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) });
        return 0;
    case WM_MOUSEMOVE:
    case WM_RBUTTONDOWN:
        return 0;
    case kPlayerRefreshControlBar:
        refresh();
        return 0;
    case WM_DESTROY:
        // The window handle is still set during this message, as route clears it afterwards, so
        // the timer can be killed here.
        stopTimer();
        if (m_toolTip)
            DestroyWindow(m_toolTip);
        m_toolTip = nullptr;
        // The buttons go with the bar; cleared handles turn later show and enableButton calls into
        // no-ops.
        m_buttons = {};
        return 0;
    default:
        return ChildWindow::handle(message, wParam, lParam);
    }
}

void ControlBar::command(int id)
{
    switch (id) {
    case kPlay:
        play();
        break;
    case kPause:
        pause();
        break;
    case kStop:
        stop();
        break;
    case kPrevious:
        m_playback.previousScene();
        break;
    case kNext:
        m_playback.nextScene();
        break;
    // The speaker buttons show the present state, so clicking "on" mutes and clicking "off" brings
    // the sound back.
    case kSpeakerOn:
        mute();
        break;
    case kSpeakerOff:
        unmute();
        break;
    default:
        break;
    }
}

void ControlBar::click(POINT at)
{
    const BarClick hit = barClickAt(m_bars, m_progress, m_playback.movieAlbum(), at);
    switch (hit.kind) {
    case BarClick::None:
        break;
    case BarClick::PreviousScene:
        m_playback.previousScene();
        break;
    case BarClick::NextScene:
        m_playback.nextScene();
        break;
    case BarClick::SeekMovie:
        m_playback.seekMovie(hit.fraction);
        break;
    case BarClick::Volume:
        // Choosing a level while muted turns the sound on first, so the new volume is heard.
        if (!m_soundOn)
            unmute();
        setVolume(hit.fraction);
        break;
    }
}

void ControlBar::paint()
{
    PAINTSTRUCT ps {};
    HDC dc = BeginPaint(window(), &ps);
    // Drawing order matters: the background goes first, then the filled part of the progress bar,
    // and the thumb over its end.
    m_background.draw(dc, 0, 0);
    const RECT& bar = m_bars.progress;
    const int x = m_bars.thumbX(m_progress);
    const RECT filled { bar.left, bar.top, x, bar.bottom };
    FillRect(dc, &filled, m_progressBrush);
    m_thumb.draw(dc, x, m_bars.thumb.top);
    HGDIOBJ oldFont = m_font ? SelectObject(dc, m_font) : nullptr;
    // Transparent mode keeps the picture visible between the letters.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, m_skin.statusTextColor);
    const std::string text = m_document.statusText();
    // DrawTextA takes a writable rectangle, and the skin is const, hence the copy.
    RECT textRect = m_skin.statusTextRect;
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &textRect, DT_SINGLELINE | DT_LEFT | DT_VCENTER);
    // The old font goes back before EndPaint, so m_font is not left selected in a device context
    // when it is deleted.
    if (oldFont)
        SelectObject(dc, oldFont);
    const RECT& volume = m_bars.volume;
    // The level follows m_volume even while muted.
    const RECT level { volume.left, volume.top, m_bars.volumeX(m_volume), volume.bottom };
    FillRect(dc, &level, m_progressBrush);
    EndPaint(window(), &ps);
}

const std::array<SkinImage, 4>* ControlBar::picturesOf(int id) const
{
    if (id < kPlay || id > kSpeakerOff)
        return nullptr;
    return &m_pictures[indexOf(id)];
}

void ControlBar::drawButton(const DRAWITEMSTRUCT& item) const
{
    const std::array<SkinImage, 4>* pictures = picturesOf(static_cast<int>(item.CtlID));
    if (!pictures)
        return;
    // The bar's picture under the button shows through the keyed pixels.
    const RECT r = rectOf(static_cast<int>(item.CtlID));
    // The negative offset lines the picture up with the bar: for a button at 40, 6 it is drawn
    // from -40, -6, so the bar's point 40, 6 falls on the button's 0, 0.
    m_background.draw(item.hDC, -r.left, -r.top);
    std::size_t state = kNormal;
    // Disabled is tested first and so wins over pressed when both flags are set.
    if (item.itemState & ODS_DISABLED)
        state = kDisabled;
    else if (item.itemState & ODS_SELECTED)
        state = kPressed;
    (*pictures)[state].draw(item.hDC, 0, 0);
}
