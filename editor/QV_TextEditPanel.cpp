/*
 * Turns presses on the text page's buttons, lists and colour cells into calls on the edit view of
 * the selected text box, and carries the style at the caret back into those controls. The target
 * is looked up afresh for each action, so no box pointer is kept between messages. create must
 * succeed before the other calls, since they work on the windows it makes. A button's look is kept
 * apart from its bold or italic state, so code that changes one has to change the other too.
 * Colours are drawn straight onto the control window, not held in child windows.
 */
#include "editor/QV_TextEditPanel.h"

#include "editor/CVimsyWnd.h"
#include "editor/QV_TBEditView.h"
#include "engine/document/Document.h"
#include "engine/graphics/text/CharStyle.h"
#include "engine/graphics/text/TextFont.h"
#include "engine/scene/QV_Glyph.h"
#include "engine/scene/QV_Paragraph.h"
#include "engine/scene/QV_RootComponent.h"
#include "engine/scene/QV_TextBalloon.h"
#include "engine/scene/QV_TextBox.h"
#include "engine/scene/TextCaret.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/FramebufferWindow.h"
#include "platform/gdi/GdiPaint.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/ComboBoxControl.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPlacement.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

// The id serves both as the child window's id, which comes back in onCommand, and as the button's
// key in m_buttons. The rect is in the client coordinates of the control window.
struct ButtonPlace {
    const char* bitmap;
    int id;
    RECT rect;
};

constexpr std::array<ButtonPlace, 8> kButtons { {
    { "B_ADD_TEXT", QV_TextEditPanel::kAddText, { 81, 107, 183, 131 } },
    { "B_BOLD", QV_TextEditPanel::kBold, { 145, 161, 163, 178 } },
    { "B_ITALIC", QV_TextEditPanel::kItalic, { 166, 161, 184, 179 } },
    { "B_LEFT_ALIGN", QV_TextEditPanel::kAlignLeft, { 81, 184, 99, 201 } },
    { "B_CENTER_ALIGN", QV_TextEditPanel::kAlignCenter, { 105, 184, 123, 201 } },
    { "B_RIGHT_ALIGN", QV_TextEditPanel::kAlignRight, { 129, 184, 147, 201 } },
    { "B_SPOID", QV_TextEditPanel::kEyedropper, { 104, 289, 121, 306 } },
    { "B_OTHER_COLOR", QV_TextEditPanel::kOtherColour, { 126, 289, 186, 306 } },
} };

// The height of a drop-down list box includes its opened list, so these rects are 300 pixels tall
// although the closed box shows a single row.
constexpr RECT kFaceRect { 81, 135, 183, 435 };
constexpr RECT kSizeRect { 81, 159, 141, 459 };
constexpr std::array<const char*, 16> kSizes { "8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26",
    "28", "36", "48", "72" };
// An index into kSizes, where "12" is the fifth entry; it has to move with any change to that
// table.
constexpr WPARAM kTwelvePoints = 4;
constexpr const char* kDefaultFace = "돋움";
constexpr COLORREF kFrame = 0xABABAB; // RGB(171, 171, 171)
constexpr int kMovieScene = 2;

constexpr const char* kAddPictureFirst = "먼저 사진을 추가하세요";
constexpr const char* kNoTextOnMovies = "동영상 클립에는 글상자를 추가할 수 없습니다";
constexpr const char* kConfirm = "확인";

// The ids that stay usable without a text box.
bool usableWithoutTarget(int id)
{
    return id == QV_TextEditPanel::kAddText || id == QV_TextEditPanel::kEyedropper
        || id == QV_TextEditPanel::kOtherColour;
}

// The cast is unchecked and relies on a text box's view being a QV_TBEditView. A box without a
// view gives null, which callers test before use.
QV_TBEditView* editView(QV_TextBox& box) { return static_cast<QV_TBEditView*>(box.view()); }

void frameRect(HDC dc, int width, int style, const RECT& a, const RECT& b)
{
    HPEN pen = CreatePen(style, width, kFrame);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    // The hollow brush keeps Rectangle from filling over the colours already painted inside the
    // frames.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, a.left, a.top, a.right, a.bottom);
    Rectangle(dc, b.left, b.top, b.right, b.bottom);
    // The old objects go back first because GDI does not delete a pen that is still selected into
    // a DC.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

} // namespace

QV_TextEditPanel::~QV_TextEditPanel()
{
    for (auto& [id, button] : m_buttons)
        button.destroy();
    for (HWND list : { m_faceList, m_sizeList })
        if (list)
            DestroyWindow(list);
}

// The parent and links are stored first, since the helpers read them. On false, the windows made
// so far stay until the destructor destroys them.
bool QV_TextEditPanel::create(HWND control, const Links& links)
{
    m_control = control;
    m_links = links;
    if (!createButtons())
        return false;
    m_faceList = createList(kFaceList, kFaceRect);
    m_sizeList = createList(kSizeList, kSizeRect);
    if (!m_faceList || !m_sizeList)
        return false;
    fillFaces();
    for (const char* size : kSizes)
        SendMessageA(m_sizeList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(size));
    SendMessageA(m_sizeList, CB_SETCURSEL, kTwelvePoints, 0);
    return true;
}

bool QV_TextEditPanel::createButtons()
{
    for (const ButtonPlace& place : kButtons) {
        BitmapButton& button = m_buttons[place.id];
        // The width passed is the button's own, for example 183 - 81 = 102 for the add-text
        // button.
        button.loadImages(place.bitmap, place.rect.right - place.rect.left);
        if (!button.create(m_control, place.rect, place.id))
            return false;
        // Buttons stay hidden until show, as do the lists, which are created without WS_VISIBLE.
        ShowWindow(button.window(), SW_HIDE);
        // Left alignment starts out as the chosen look, the same fallback showCaretStyle uses.
        setLook(place.id, place.id == kAlignLeft);
    }
    return true;
}

HWND QV_TextEditPanel::createList(int id, const RECT& rect)
{
    // Without CBS_SORT the items keep the order they are added in, which the fixed index
    // kTwelvePoints depends on.
    constexpr DWORD kStyle = WS_CHILD | WS_VSCROLL | CBS_HASSTRINGS | CBS_AUTOHSCROLL | CBS_DROPDOWNLIST;
    // For a child window the menu argument carries the control id.
    HWND list = CreateWindowExA(0, "COMBOBOX", "", kStyle, rect.left, rect.top, rect.right - rect.left,
        rect.bottom - rect.top, m_control, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
    if (list && m_links.font)
        SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(m_links.font), FALSE);
    return list;
}

void QV_TextEditPanel::fillFaces()
{
    if (m_links.families)
        for (const std::string& face : listedFaces(m_links.families()))
            SendMessageA(m_faceList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face.c_str()));
    // The search starts at the top (-1) and matches by prefix. With no match, CB_ERR goes on to
    // CB_SETCURSEL as -1 and leaves the list with no selection.
    const LRESULT found = SendMessageA(m_faceList, CB_FINDSTRING, static_cast<WPARAM>(-1),
        reinterpret_cast<LPARAM>(kDefaultFace));
    SendMessageA(m_faceList, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
}

std::vector<HWND> QV_TextEditPanel::controls() const
{
    std::vector<HWND> windows;
    for (const auto& [id, button] : m_buttons)
        windows.push_back(button.window());
    windows.push_back(m_faceList);
    windows.push_back(m_sizeList);
    return windows;
}

HWND QV_TextEditPanel::button(int id) const
{
    const auto it = m_buttons.find(id);
    return it == m_buttons.end() ? nullptr : it->second.window();
}

bool QV_TextEditPanel::chosen(int id) const
{
    // find rather than indexing, so that asking about an unknown id gives false and adds no entry.
    const auto it = m_chosen.find(id);
    return it != m_chosen.end() && it->second;
}

// The chosen look shows the second image in every state but disabled.
void QV_TextEditPanel::setLook(int id, bool chosen)
{
    const auto it = m_buttons.find(id);
    if (it == m_buttons.end())
        return;
    if (chosen)
        it->second.setImages(1, 1, 1, 0);
    else
        it->second.setImages(0, 1, 0, 0);
    m_chosen[id] = chosen;
}

// Makes the three alignment buttons act as one group: the given id looks chosen and the other two
// are cleared. setLook does not repaint, hence the invalidation of each.
void QV_TextEditPanel::setAlignmentLook(int chosenId)
{
    for (int id : { kAlignLeft, kAlignCenter, kAlignRight }) {
        setLook(id, id == chosenId);
        InvalidateRect(button(id), nullptr, TRUE);
    }
}

// --- The tool panel's slots ----------------------------------------------------

void QV_TextEditPanel::show()
{
    for (HWND window : controls())
        ShowWindow(window, SW_SHOW);
    if (m_links.canvas)
        InvalidateRect(m_links.canvas->window(), nullptr, FALSE);
    if (m_links.host)
        m_links.host->refresh();
}

void QV_TextEditPanel::hide()
{
    for (HWND window : controls())
        ShowWindow(window, SW_HIDE);
}

// Applies to every control whether or not a box is selected; refresh is what sets them by target
// again.
void QV_TextEditPanel::enable(bool enable)
{
    for (HWND window : controls())
        EnableWindow(window, enable);
}

void QV_TextEditPanel::paint(HDC dc)
{
    m_colours.paint(dc, true);
    m_recent.paint(dc);
    // The frames go on after the colours so that they lie on top. PS_INSIDEFRAME keeps the
    // two-pixel line of the second pair within its rects.
    frameRect(dc, 1, PS_SOLID, RECT { 80, 208, 186, 264 }, RECT { 80, 267, 186, 285 });
    frameRect(dc, 2, PS_INSIDEFRAME, RECT { 85, 213, 181, 259 }, RECT { 82, 289, 100, 307 });
    SelectObject(dc, GetStockObject(BLACK_PEN));
}

// The selected text box, or the text box of a selected balloon.
QV_TextBox* QV_TextEditPanel::target() const
{
    // A missing document, slide or selection all end as a null item, and dynamic_cast turns null
    // into null, so one final return covers them.
    QV_RootComponent* slide = m_links.document ? m_links.document->slide() : nullptr;
    QV_Component* item = slide ? slide->selectedItem() : nullptr;
    if (auto* box = dynamic_cast<QV_TextBox*>(item))
        return box;
    if (auto* balloon = dynamic_cast<QV_TextBalloon*>(item))
        return balloon->textBox();
    return nullptr;
}

// Without a target the lists and most buttons are disabled but keep showing the last style,
// because showCaretStyle is skipped.
void QV_TextEditPanel::refresh()
{
    QV_TextBox* box = target();
    for (const auto& [id, button] : m_buttons)
        EnableWindow(button.window(), box || usableWithoutTarget(id));
    EnableWindow(m_faceList, box != nullptr);
    EnableWindow(m_sizeList, box != nullptr);
    if (box)
        showCaretStyle(*box);
}

// The lists and buttons show the style of the glyph the caret takes its
// style from, and the caret types in that style.
void QV_TextEditPanel::showCaretStyle(QV_TextBox& box)
{
    TextCaret* caret = box.caret();
    QV_Paragraph* paragraph = nullptr;
    QV_Glyph* glyph = nullptr;
    // The tests run left to right, so the glyph is read after the caret has supplied it. If any
    // fails, the controls and the typing style stay as they were.
    if (!caret || !caret->getCaretGlyph(&paragraph, &glyph) || !glyph || !glyph->font())
        return;
    const TextFont& font = *glyph->font();
    const LRESULT face = SendMessageA(m_faceList, CB_FINDSTRING, static_cast<WPARAM>(-1),
        reinterpret_cast<LPARAM>(font.face.c_str()));
    SendMessageA(m_faceList, CB_SETCURSEL, static_cast<WPARAM>(face), 0);
    char size[16];
    std::snprintf(size, sizeof size, "%d", font.size);
    // The size is looked up as text: 12 selects index 4, while 13 matches no entry and clears the
    // selection. The caret still takes font.size itself, listed or not.
    const LRESULT sizeIndex = SendMessageA(m_sizeList, CB_FINDSTRING, static_cast<WPARAM>(-1),
        reinterpret_cast<LPARAM>(size));
    SendMessageA(m_sizeList, CB_SETCURSEL, static_cast<WPARAM>(sizeIndex), 0);
    // The stored toggle follows the look, so that the next press flips what is seen.
    for (auto [id, bit] : { std::pair { kBold, TextFont::kBold }, std::pair { kItalic, TextFont::kItalic } }) {
        const bool on = (font.style & bit) != 0;
        m_on[id] = on;
        setLook(id, on);
        InvalidateRect(button(id), nullptr, TRUE);
    }
    const QV_Paragraph* at = caret->caretParagraph();
    // A paragraph's alignment is stored as the button ids. No paragraph, or a value other than
    // centre or right, shows as left.
    const int alignment = at ? at->alignment : kAlignLeft;
    setAlignmentLook(alignment == kAlignCenter ? kAlignCenter : alignment == kAlignRight ? kAlignRight : kAlignLeft);
    // A glyph whose face is not in the list keeps it, but new typing at the caret falls back to
    // the default face with the glyph's size, style and colour.
    const std::string typingFace = face == CB_ERR ? std::string(kDefaultFace) : font.face;
    const std::uint32_t colour = glyph->colour();
    caret->style().setFont(typingFace, font.size, font.style);
    caret->style().color = colour;
}

// --- Commands --------------------------------------------------------------

bool QV_TextEditPanel::onCommand(int id, int code)
{
    // True means the id belongs to this panel, even if nothing was done for want of a target;
    // false leaves the command to the caller.
    switch (id) {
    case kAddText:
        addTextBox();
        return true;
    case kBold:
    case kItalic:
        toggle(id);
        return true;
    case kEyedropper:
        if (m_links.canvas)
            m_links.canvas->armEyedropper(&m_recent);
        return true;
    case kOtherColour:
        chooseOtherColour();
        return true;
    case kFaceList:
    case kSizeList:
        // Other notifications, such as the list opening or closing, are consumed without effect.
        if (code == CBN_SELCHANGE)
            applyListChoice(id);
        return true;
    case kAlignLeft:
    case kAlignCenter:
    case kAlignRight:
        align(id);
        return true;
    default:
        return false;
    }
}

void QV_TextEditPanel::addTextBox()
{
    if (!m_links.document || !m_links.canvas)
        return;
    const ContentDoc& album = m_links.document->albumDocument();
    // The count is tested first so that scene 0 exists when its kind is asked for. That first
    // scene alone decides whether text may be added.
    if (album.sceneCount() == 0)
        MessageBoxA(m_control, kAddPictureFirst, kConfirm, MB_ICONINFORMATION);
    else if (album.getMediaKind(0) == kMovieScene)
        MessageBoxA(m_control, kNoTextOnMovies, kConfirm, MB_ICONINFORMATION);
    else
        m_links.canvas->addTextBox();
}

void QV_TextEditPanel::toggle(int id)
{
    QV_TextBox* box = target();
    // Leaving before the flip keeps m_on and the look unchanged when there is no box to receive
    // the style.
    if (!box || !editView(*box))
        return;
    HWND window = button(id);
    const bool on = !m_on[id];
    m_on[id] = on;
    if (id == kBold)
        editView(*box)->setBold(on);
    else
        editView(*box)->setItalic(on);
    setLook(id, on);
    InvalidateRect(window, nullptr, TRUE);
}

void QV_TextEditPanel::align(int id)
{
    QV_TextBox* box = target();
    if (!box || !editView(*box))
        return;
    QV_TBEditView& view = *editView(*box);
    if (id == kAlignLeft)
        view.alignLeft();
    else if (id == kAlignCenter)
        view.alignCenter();
    else
        view.alignRight();
    // Alignment is a choice, not a toggle: pressing the chosen button again applies the same
    // alignment once more.
    setAlignmentLook(id);
}

void QV_TextEditPanel::applyListChoice(int id)
{
    QV_TextBox* box = target();
    if (!box || !editView(*box))
        return;
    HWND list = id == kFaceList ? m_faceList : m_sizeList;
    const LRESULT index = SendMessageA(list, CB_GETCURSEL, 0, 0);
    const LRESULT length = SendMessageA(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    // With nothing selected the index is CB_ERR, and the length query made with it fails as well,
    // so one test after both calls is enough.
    if (index == CB_ERR || length == CB_ERR)
        return;
    std::string text(static_cast<std::size_t>(length), '\0');
    // The length leaves out the terminator that CB_GETLBTEXT also writes; it lands on the string's
    // own closing null. "12" has length 2 and fills 3 bytes.
    SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    if (id == kFaceList)
        editView(*box)->setFaceName(text);
    else
        editView(*box)->setCharSize(std::atoi(text.c_str()));
}

// The chosen colour becomes current and recent; the text keeps its colour.
void QV_TextEditPanel::chooseOtherColour()
{
    // Made anew for each call, so custom colours mixed in the dialog are not carried over to the
    // next opening.
    CustomColours custom {};
    CHOOSECOLORA dialog { GetActiveWindow(), m_colours.current(), custom.data(), CC_FULLOPEN | CC_ANYCOLOR | CC_RGBINIT };
    // Cancelling leaves the current colour and the recent cells untouched.
    if (!ChooseColorA(&dialog))
        return;
    m_recent.push(dialog.rgbResult);
    m_colours.setCurrent(dialog.rgbResult);
    repaintColours(false, true);
}

// Draws at once through a window DC instead of waiting for a paint message. The flags let a caller
// leave out the parts that did not change.
void QV_TextEditPanel::repaintColours(bool withPalette, bool withRecent)
{
    HDC dc = GetDC(m_control);
    m_colours.paint(dc, withPalette);
    if (withRecent)
        m_recent.paint(dc);
    ReleaseDC(m_control, dc);
}

// A pick from the palette or a used recent cell colours the target's text.
LRESULT QV_TextEditPanel::onLButtonDown(WPARAM, const POINT& point)
{
    HDC dc = GetDC(m_control);
    bool picked = m_colours.pick(dc, point);
    if (!picked) {
        // The recent cells are tried after the palette has missed. Picking one makes it current
        // without pushing it again, so their order stays put.
        if (const std::optional<COLORREF> recent = m_recent.hit(point)) {
            m_colours.setCurrent(*recent);
            picked = true;
        }
    }
    // Released before the early return below, so a click that hits nothing does not leak the DC.
    ReleaseDC(m_control, dc);
    if (!picked)
        return 0;
    if (QV_TextBox* box = target(); box && editView(*box)) {
        const auto alpha = static_cast<std::uint32_t>(box->boxAlpha()) & 0xFFu;
        // The box's alpha goes into the top byte above the colour's 24 bits, which keep COLORREF
        // order with red lowest. Alpha 128 with RGB(255, 0, 0) gives 0x800000FF.
        editView(*box)->setCharColor((alpha << 24) | (m_colours.current() & 0xFFFFFFu));
    }
    // Runs without a target too: the pick still becomes the current colour, though no text
    // changes.
    repaintColours(false, false);
    return 0;
}
