/*
 * Shows the playlist as a combo box on a skinned strip and opens entries through the host. A pick
 * in the combo and playNextEntry() both end in open(), which moves the selection before the host
 * is called. The combo is subclassed so that the skin's button and outline can be painted over its
 * own face. When the list is not shown there is no combo, yet the entries can still be played in
 * turn.
 */
#include "player/PlaylistBox.h"

#include "engine/scene/SkinData.h"
#include "platform/gdi/GdiFont.h"
#include "platform/gdi/GdiPaint.h"
#include "platform/gdi/GdiText.h"
#include "platform/ui/ComboBoxControl.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPaint.h"
#include "platform/ui/WindowPlacement.h"
#include "player/PlayerWindowHost.h"

#include <cstdint>

namespace {

// 0x50200243: a drop-down list of strings with a vertical scroll bar.
constexpr DWORD kComboStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_HASSTRINGS | CBS_AUTOHSCROLL | CBS_DROPDOWNLIST;
// "돋움" at 8.3 points: 11 pixels at 96 dots per inch.
constexpr int kFontHeight = -11;
constexpr int kOutline = 2;
constexpr char kLabel[] = "제목";

} // namespace

PlaylistBox::PlaylistBox(const SkinData& skin, PlayerWindowHost& host, const std::vector<std::string>& values, bool shown)
    : m_skin(skin)
    , m_host(host)
    , m_playlist(values)
    , m_shown(shown)
{
}

// The window ends before the font and brush that it and the combo draw with are deleted.
PlaylistBox::~PlaylistBox()
{
    destroy();
    if (m_font)
        DeleteObject(m_font);
    if (m_subjectBrush)
        DeleteObject(m_subjectBrush);
}

bool PlaylistBox::create(HWND parent)
{
    loadPictures();
    if (!createChild("VuzoPlaylistBox", parent, m_skin.top, 0))
        return false;
    // A box that is not shown succeeds without a combo, so m_combo can be null for its whole life.
    return !m_shown || makeCombo();
}

// Runs at creation and again at each rebuild(), so the brush of the previous skin is deleted
// before a new one is made.
void PlaylistBox::loadPictures()
{
    const bool alternate = m_skin.hasTwoDesign && m_skin.mode == 1;
    m_background = SkinImage(alternate ? m_skin.altFrameBitmaps[0] : m_skin.frameBitmaps[0], m_skin.transParentColor);
    m_comboButton = SkinImage(m_skin.cbButtonBitmap, m_skin.transParentColor);
    if (m_subjectBrush)
        DeleteObject(m_subjectBrush);
    m_subjectBrush = CreateSolidBrush(m_skin.subjectBgColor);
}

bool PlaylistBox::makeCombo()
{
    m_font = CreateFontA(kFontHeight, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "돋움");
    const RECT& r = m_skin.subjectRect;
    // A combo box's height includes its dropped list, so kDropHeight is added to the field's own
    // height; rebuild() must add it too.
    m_combo = CreateWindowExA(0, "COMBOBOX", "", kComboStyle, r.left, r.top, r.right - r.left,
        r.bottom - r.top + kDropHeight, window(), reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(kComboId)),
        nullptr, nullptr);
    if (!m_combo)
        return false;
    SendMessageA(m_combo, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    // The style has no CBS_SORT, so strings keep the order in which they are added and a combo
    // index is also a playlist index. picked() and playNextEntry() rely on this.
    for (const PlaylistEntry& entry : m_playlist.entries())
        SendMessageA(m_combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.title.c_str()));
    // Agrees with the playlist's initial selection of 0. CB_SETCURSEL sends no CBN_SELCHANGE, so
    // no album opens here.
    SendMessageA(m_combo, CB_SETCURSEL, 0, 0);
    // The class's own procedure is kept because comboProc hands each message on to it.
    m_comboClassProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(m_combo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PlaylistBox::comboProc)));
    return true;
}

bool PlaylistBox::playNextEntry()
{
    const std::optional<int> next = m_playlist.next();
    if (!next)
        return false;
    open(*next);
    // Only the display follows here; the album was opened above, and without a notification it is
    // not opened twice.
    if (m_combo)
        SendMessageA(m_combo, CB_SETCURSEL, static_cast<WPARAM>(*next), 0);
    return true;
}

// A hidden list gives 1 even when it has entries, just as an empty one does.
int PlaylistBox::endMode() const
{
    return m_shown && !m_playlist.empty() ? 3 : 1;
}

// m_skin is a reference, so a skin loaded again into the same object is read here with its new
// values. The combo is moved, not made again, and keeps its strings, selection and font.
void PlaylistBox::rebuild()
{
    loadPictures();
    place(m_skin.top);
    if (m_combo) {
        const RECT& r = m_skin.subjectRect;
        MoveWindow(m_combo, r.left, r.top, r.right - r.left, r.bottom - r.top + kDropHeight, TRUE);
    }
    InvalidateRect(window(), nullptr, TRUE);
}

void PlaylistBox::open(int index)
{
    // An index of no entry opens nothing. A valid one is selected first, so next() counts on from
    // the album now opening.
    if (!m_playlist.select(index))
        return;
    m_host.openAlbum(m_playlist.entries()[static_cast<std::size_t>(index)].url);
}

void PlaylistBox::picked()
{
    // The keyboard goes back to the player.
    SetFocus(GetParent(window()));
    // CB_GETCURSEL answers CB_ERR, which is -1, when nothing is selected.
    const LRESULT index = SendMessageA(m_combo, CB_GETCURSEL, 0, 0);
    if (index >= 0)
        open(static_cast<int>(index));
}

LRESULT PlaylistBox::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        // Claims the erase as done, since paint() draws the background picture; erasing first
        // would flicker.
        return 1;
    case WM_PAINT:
        paint();
        return 0;
    // The combo and its list ask their parent for colours. The brush returned fills around the
    // text and has the same colour as the text's background; it stays owned by the box.
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetBkColor(dc, m_skin.subjectBgColor);
        SetTextColor(dc, m_skin.subjectTextColor);
        return reinterpret_cast<LRESULT>(m_subjectBrush);
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == kComboId && HIWORD(wParam) == CBN_SELCHANGE)
            picked();
        return 0;
    default:
        return ChildWindow::handle(message, wParam, lParam);
    }
}

void PlaylistBox::paint()
{
    PAINTSTRUCT ps {};
    HDC dc = BeginPaint(window(), &ps);
    m_background.draw(dc, 0, 0);
    if (m_shown) {
        HGDIOBJ oldFont = m_font ? SelectObject(dc, m_font) : nullptr;
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, m_skin.subjectTagColor);
        RECT tag = m_skin.subjectTagRect;
        DrawTextA(dc, kLabel, -1, &tag, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        // The former font goes back before the device context is released, so m_font is not left
        // selected in it.
        if (oldFont)
            SelectObject(dc, oldFont);
    }
    EndPaint(window(), &ps);
}

// After the list's own face: the skin's drop button and an outline.
void PlaylistBox::paintComboButton(HWND combo) const
{
    // The combo's own WM_PAINT handling has already validated its region, so BeginPaint would clip
    // this drawing away; GetDC does not.
    HDC dc = GetDC(combo);
    if (!dc)
        return;
    m_comboButton.draw(dc, m_skin.cbButton.left, m_skin.cbButton.top);
    RECT client {};
    GetClientRect(combo, &client);
    HBRUSH border = CreateSolidBrush(m_skin.subjectBorderColor);
    // FillRect leaves out the right and bottom edges. For a client area of 100 by 20 the strips
    // cover rows 0 to 1 and 18 to 19, and columns 0 to 1 and 98 to 99.
    const RECT edges[] = {
        { 0, 0, client.right, kOutline },
        { 0, client.bottom - kOutline, client.right, client.bottom },
        { 0, 0, kOutline, client.bottom },
        { client.right - kOutline, 0, client.right, client.bottom },
    };
    for (const RECT& edge : edges)
        FillRect(dc, &edge, border);
    DeleteObject(border);
    ReleaseDC(combo, dc);
}

LRESULT PlaylistBox::comboProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The window given is the combo, so the box is found through its parent's user data. That
    // pointer is read as a ChildWindow and only then cast down, which keeps the address right for
    // the derived type.
    auto* box = static_cast<PlaylistBox*>(reinterpret_cast<ChildWindow*>(GetWindowLongPtrA(GetParent(window), GWLP_USERDATA)));
    if (!box)
        return DefWindowProcA(window, message, wParam, lParam);
    // The class paints first; the skin's button and outline would otherwise be drawn over.
    const LRESULT result = CallWindowProcA(box->m_comboClassProc, window, message, wParam, lParam);
    if (message == WM_PAINT)
        box->paintComboButton(window);
    return result;
}
