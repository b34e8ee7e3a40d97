/*
 * Routes what happens in the editor control's window to one of four tool panels, and draws the
 * frame and the skin around them. Commands enter through command, which tries the edit commands,
 * then a tool switch, then the current panel; notifications, colour requests and clicks inside the
 * panel area go straight to the current panel. m_currentPanel is a plain pointer to a panel owned
 * by one of four slots, which panelFor fills on first use, and it is null until a tool is chosen.
 * create has to run before paint, since it makes the pen, the brush, the fonts and the buttons.
 */
#include "editor/EditorToolHost.h"

#include "editor/AddPictureCommand.h"
#include "editor/BitmapButton.h"
#include "editor/CSlideWnd.h"
#include "editor/QV_PhotoEditPanel.h"
#include "editor/QV_RCEditView.h"
#include "engine/animation/QV_MoviePlayer.h"
#include "engine/document/Document.h"
#include "engine/document/PlaybackControl.h"
#include "engine/document/QV_ScenePlayer.h"
#include "engine/scene/QV_RootComponent.h"
#include "engine/scene/SkinData.h"
#include "platform/xml/ComError.h"
#include "platform/gdi/GdiFont.h"
#include "platform/gdi/GdiPaint.h"
#include "platform/gdi/FramebufferWindow.h"
#include "platform/ui/WindowFocus.h"

#include <array>
#include <utility>

namespace {

struct ToolButton {
    int id;
    const char* bitmap;
    RECT rect;
};

// Each rectangle is 60 wide, matching kToolButtonWidth, and 26 high. The tops are 28 apart (98,
// 126, 154, 182), which leaves a gap of 2 pixels between buttons.
constexpr std::array<ToolButton, 4> kToolButtons { {
    { EditorToolHost::kPhotoTool, "B_PHOTO", { 17, 98, 77, 124 } },
    { EditorToolHost::kEffectTool, "B_IMG_EFFECT", { 17, 126, 77, 152 } },
    { EditorToolHost::kTextTool, "B_TEXT", { 17, 154, 77, 180 } },
    { EditorToolHost::kMusicTool, "B_MUSIC", { 17, 182, 77, 208 } },
} };
constexpr int kToolButtonWidth = 60;
// The images of a tool button: the normal one, and the pressed, focused,
// hovered and chosen one.
constexpr int kNormalImage = 0;
constexpr int kChosenImage = 1;

constexpr int kMovieScene = 2;
constexpr int kMoviePlaying = 2;

// "돋움" at 8.5 and 9 points on a 96-dpi screen.
constexpr int kSmallFontHeight = -11;
// Pixels are points * 96 / 72: 9 points give 12, and 8.5 give 11.33, taken as 11. The minus sign
// makes CreateFont match the character height instead of the cell height.
constexpr int kFontHeight = -12;
constexpr const char* kFontFace = "돋움";

HFONT makeFont(int height)
{
    return CreateFontA(height, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0, kFontFace);
}

// Callback for EnumChildWindows, which also visits nested children. Returning TRUE keeps the
// enumeration going; FALSE would end it at the first window.
BOOL enableChild(HWND child, LPARAM enable)
{
    EnableWindow(child, enable ? TRUE : FALSE);
    return TRUE;
}

} // namespace

EditorToolHost::EditorToolHost(Document& document, ToolPanelMaker panels)
    : m_document(document)
    , m_makePanel(std::move(panels))
{
}

EditorToolHost::~EditorToolHost()
{
    // The panels borrow the fonts and destroy their own buttons first.
    m_currentPanel = nullptr;
    // The members' own destructors run only after this body, so the panels are reset by hand here,
    // before the loop below deletes the fonts they hold.
    m_photoPanel.reset();
    m_textPanel.reset();
    m_musicPanel.reset();
    m_effectPanel.reset();
    m_buttons.clear();
    for (HGDIOBJ object : { static_cast<HGDIOBJ>(m_panelBrush), static_cast<HGDIOBJ>(m_framePen),
             static_cast<HGDIOBJ>(m_font), static_cast<HGDIOBJ>(m_smallFont) })
        if (object)
            DeleteObject(object);
}

bool EditorToolHost::create(const ToolHostLinks& links)
{
    m_links = links;
    m_smallFont = makeFont(kSmallFontHeight);
    m_font = makeFont(kFontHeight);
    m_framePen = CreatePen(PS_INSIDEFRAME, 1, RGB(221, 221, 221));
    m_panelBrush = CreateSolidBrush(RGB(245, 245, 245));
    bool made = true;
    for (const ToolButton& tool : kToolButtons) {
        auto button = std::make_unique<BitmapButton>();
        button->loadImages(tool.bitmap, kToolButtonWidth);
        button->setHoverTracking(true);
        button->setHoverImage(kChosenImage);
        // create stands left of && so that it still runs for the remaining buttons after one has
        // failed; the other order would skip them.
        made = button->create(links.control, tool.rect, tool.id) && made;
        // The button is stored even when its window could not be made, which is why the other
        // methods test window() before using it.
        m_buttons[tool.id] = std::move(button);
        setChosenLook(tool.id, false);
    }
    return made;
}

void EditorToolHost::start()
{
    if (SkinData* skin = m_document.skin())
        skin->load(nullptr);
    refresh();
}

HWND EditorToolHost::toolButton(int id) const
{
    const auto found = m_buttons.find(id);
    return found == m_buttons.end() ? nullptr : found->second->window();
}

void EditorToolHost::setChosenLook(int id, bool chosen)
{
    // An unknown id is ignored. switchTool relies on this at the first switch, when m_currentTool
    // is still 0 and names no button.
    const auto found = m_buttons.find(id);
    if (found == m_buttons.end())
        return;
    // Only the first image depends on chosen: a chosen tool shows at rest the image that the
    // others show while pressed, focused or hovered.
    found->second->setImages(chosen ? kChosenImage : kNormalImage, kChosenImage, kChosenImage, kNormalImage);
    if (HWND window = found->second->window())
        InvalidateRect(window, nullptr, TRUE);
}

// --- Painting ------------------------------------------------------------------

void EditorToolHost::paint(HDC dc)
{
    // The old pen and brush go back into dc before the panel paints, so the host's own objects are
    // not left selected when the destructor deletes them.
    HGDIOBJ oldPen = SelectObject(dc, m_framePen);
    HGDIOBJ oldBrush = SelectObject(dc, m_panelBrush);
    Rectangle(dc, 76, 98, 550, 349);
    // The divider at x = 187 is the last column inside kPanelArea, whose right edge of 188 is
    // exclusive. LineTo leaves out its end point, so the line ends at y = 348, on the frame's
    // bottom row.
    MoveToEx(dc, 187, 98, nullptr);
    LineTo(dc, 187, 349);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    if (m_currentPanel)
        m_currentPanel->paint(dc);
    paintSkinPreview(dc);
}

void EditorToolHost::paintSkinPreview(HDC dc)
{
    const SkinData* skin = m_document.skin();
    if (!skin)
        return;
    struct Piece {
        HBITMAP bitmap;
        RECT rect;
        bool onBottom; // the rectangle is taken from the bottom's top left
    };
    // The first four pieces are placed from the skin's origin and the other six from the bottom
    // piece. The flag matters because both kinds of rectangle go through the same loop.
    const Piece pieces[] = {
        { skin->frameBitmaps[0], skin->top, false },
        { skin->frameBitmaps[1], skin->left, false },
        { skin->frameBitmaps[2], skin->right, false },
        { skin->frameBitmaps[3], skin->bottom, false },
        { skin->prevBitmaps[0], skin->prev, true },
        { skin->playBitmaps[0], skin->play, true },
        { skin->stopBitmaps[0], skin->stop, true },
        { skin->nextBitmaps[0], skin->next, true },
        { skin->speakerOnBitmaps[0], skin->speaker, true },
        { skin->dragbarBitmap, skin->dragbar, true },
    };
    HDC memory = CreateCompatibleDC(dc);
    if (!memory)
        return;
    HGDIOBJ old = nullptr;
    for (const Piece& piece : pieces) {
        if (!piece.bitmap)
            continue;
        // Only the first SelectObject returns the memory DC's original bitmap; later ones return
        // the previous piece. That first one is kept and selected again at the end, so no skin
        // bitmap is still selected when the DC is deleted.
        HGDIOBJ was = SelectObject(memory, piece.bitmap);
        if (!old)
            old = was;
        // With bottom at left 0, top 200 and play at left 10, top 5, the play button lands at x =
        // 10 + 194 + 0 = 204 and y = 5 + 107 + 200 = 312.
        const int x = piece.rect.left + kSkinOrigin.x + (piece.onBottom ? skin->bottom.left : 0);
        const int y = piece.rect.top + kSkinOrigin.y + (piece.onBottom ? skin->bottom.top : 0);
        BitBlt(dc, x, y, piece.rect.right - piece.rect.left, piece.rect.bottom - piece.rect.top, memory, 0, 0,
            SRCCOPY);
    }
    if (old)
        SelectObject(memory, old);
    DeleteDC(memory);
}

// --- Mouse, notifications and colours --------------------------------------------

bool EditorToolHost::inPanelArea(int x, int y) const
{
    // Left and top are inside, right and bottom are outside: x = 187 counts as panel area, x = 188
    // does not.
    return x >= kPanelArea.left && x < kPanelArea.right && y >= kPanelArea.top && y < kPanelArea.bottom;
}

LRESULT EditorToolHost::onLButtonDown(int x, int y, WPARAM keys)
{
    if (!m_currentPanel || !inPanelArea(x, y))
        return 0;
    // The point is passed on in the control window's coordinates, not made relative to the panel
    // area.
    const POINT point { x, y };
    return m_currentPanel->onLButtonDown(keys, &point);
}

LRESULT EditorToolHost::onLButtonUp(int x, int y, WPARAM keys)
{
    if (!m_currentPanel || !inPanelArea(x, y))
        return 0;
    const POINT point { x, y };
    return m_currentPanel->onLButtonUp(keys, &point);
}

void EditorToolHost::onNotify(UINT_PTR id, const NMHDR& header)
{
    if (m_currentPanel)
        m_currentPanel->onNotify(static_cast<WPARAM>(id), &header);
}

HBRUSH EditorToolHost::onCtlColor(HDC dc, HWND control)
{
    return m_currentPanel ? m_currentPanel->onCtlColor(dc, control) : nullptr;
}

bool EditorToolHost::keepsSelection(HWND window) const
{
    return m_currentPanel && m_currentPanel->keepsSelection(window);
}

// --- Enabling and refreshing -------------------------------------------------------

void EditorToolHost::enableEditorWindows(int mode)
{
    // Mode 0 enables everything, 1 disables everything, and 2 disables everything except the
    // current tool's button. Any other value changes nothing.
    if (mode != 0 && mode != 1 && mode != 2)
        return;
    const bool enable = mode == 0;
    // Only the strip's child windows are switched. The strip's own window is left as it is, so it
    // can still be pressed while its children are disabled.
    if (m_links.strip && m_links.strip->window())
        EnumChildWindows(m_links.strip->window(), enableChild, enable ? 1 : 0);
    for (const auto& [id, button] : m_buttons)
        if (button->window())
            EnableWindow(button->window(), enable || (mode == 2 && id == m_currentTool) ? TRUE : FALSE);
    if (m_links.canvas)
        EnableWindow(m_links.canvas, enable ? TRUE : FALSE);
    if (m_currentPanel)
        m_currentPanel->enable(enable);
}

void EditorToolHost::refresh()
{
    const ContentDoc& album = m_document.albumDocument();
    const bool scenes = album.sceneCount() > 0;
    // All buttons are set first and the effect button is turned off afterwards for a movie scene,
    // so moving from a movie to another scene brings it back. Without scenes the buttons stay
    // disabled and the panel is not refreshed.
    for (const auto& [id, button] : m_buttons)
        if (button->window())
            EnableWindow(button->window(), scenes ? TRUE : FALSE);
    if (!scenes)
        return;
    // On a scene that is not a movie, a selected item brings up the text tool. If that tool is
    // already current, switchTool returns at once, so repeated refreshes do not hide and show its
    // panel.
    if (album.getMediaKind(album.currentIndex()) == kMovieScene) {
        EnableWindow(toolButton(kEffectTool), FALSE);
    } else if (QV_RootComponent* slide = m_document.slide(); slide && slide->selectedItem()) {
        command(kTextTool, 0);
    }
    // The tools never take the ids of the items' animation commands.
    command(131, 0);
    if (m_currentPanel)
        m_currentPanel->refresh();
}

EditorToolHost* EditorToolHost::ofItem(QV_Component& item)
{
    // Each step may fail: an item without a slide as its root, a slide without an edit view, or a
    // view whose panels are not an EditorToolHost all end in null.
    auto* slide = dynamic_cast<QV_RootComponent*>(item.root());
    auto* view = slide ? dynamic_cast<QV_RCEditView*>(slide->view()) : nullptr;
    return view ? dynamic_cast<EditorToolHost*>(view->panels()) : nullptr;
}

// --- Commands ----------------------------------------------------------------------

void EditorToolHost::command(int id, int code)
{
    // The order gives edit commands and tool ids precedence, so a panel control using one of those
    // ids would not have its command delivered here.
    if (editCommand(id))
        return;
    if (id == kPhotoTool || id == kTextTool || id == kMusicTool || id == kEffectTool) {
        switchTool(id);
        return;
    }
    if (m_currentPanel)
        m_currentPanel->onCommand(id, code);
}

// The accelerators' commands; false for any other id.
bool EditorToolHost::editCommand(int id)
{
    // slide may be null, so each use tests it. The handled cases return true even when there was
    // nothing to act on, which keeps their ids from reaching the current panel.
    QV_RootComponent* slide = m_document.slide();
    switch (id) {
    case CSlideWnd::kAddPicture:
    case CSlideWnd::kDeleteButton:
        if (m_links.strip && m_links.strip->window())
            SendMessageA(m_links.strip->window(), WM_COMMAND, static_cast<WPARAM>(id), 0);
        return true;
    case kStopPreview:
        stopPreview();
        return true;
    case 232:
        if (slide && slide->getSelected())
            slide->setActive(nullptr);
        return true;
    case 233:
    case 234:
    case 235:
        clipboardCommand(id);
        return true;
    case 236:
    case 237:
        // These two act only while the canvas itself has the focus, and address the slide even
        // when an item is selected, unlike clipboardCommand.
        if (slide && m_links.canvas && GetFocus() == m_links.canvas) {
            try {
                id == 236 ? slide->copy(true) : slide->paste(true);
            } catch (const ComError&) {
                // A malformed clipboard payload adds nothing.
            }
        }
        return true;
    default:
        return false;
    }
}

// Copy, paste and cut: of slides while the strip has the focus, else of the
// edited item, else of the slide's selected item.
void EditorToolHost::clipboardCommand(int id)
{
    // Focus on the strip settles the matter: without a slide clipboard the command does nothing,
    // rather than falling through to the selected item.
    if (m_links.strip && m_links.strip->window() && GetFocus() == m_links.strip->window()) {
        if (SlideClipboard* clipboard = m_links.slideClipboard)
            id == 233 ? clipboard->copySlides() : id == 234 ? clipboard->pasteSlides() : clipboard->cutSlides();
        return;
    }
    QV_RootComponent* slide = m_document.slide();
    if (!slide)
        return;
    QV_Component* target = slide->getSelected();
    if (!target)
        target = slide;
    try {
        if (id == 233)
            target->copy(false);
        else if (id == 234)
            target->paste(false);
        else
            target->cut();
    } catch (const ComError&) {
        // A malformed clipboard payload adds nothing.
    }
}

void EditorToolHost::switchTool(int id)
{
    // Choosing the current tool again is a no-op, so its panel is not hidden and shown anew.
    if (id == m_currentTool)
        return;
    if (m_currentPanel)
        m_currentPanel->hide();
    // This must come before m_currentTool changes, as the old id is needed to find the button that
    // loses its chosen look.
    setChosenLook(m_currentTool, false);
    m_currentTool = id;
    QV_RootComponent* slide = m_document.slide();
    auto* view = slide ? dynamic_cast<QV_RCEditView*>(slide->view()) : nullptr;
    if ((id == kPhotoTool || id == kTextTool) && m_links.strip)
        m_links.strip->setSlideMode();
    // The view enters its new mode before the panel is made and shown. The music and effect tools
    // leave the mode as the previous tool set it.
    if (id == kPhotoTool && view)
        view->setMode(QV_RCEditView::kBackgroundMode);
    else if (id == kTextTool && view)
        view->setMode(QV_RCEditView::kItemMode);
    // The result is null when no panel could be made. The tool still counts as current and its
    // button looks chosen, but clicks and commands then find no panel.
    m_currentPanel = panelFor(id);
    if (m_currentPanel)
        m_currentPanel->show();
    setChosenLook(id, true);
    if (m_links.control)
        InvalidateRect(m_links.control, &kPanelArea, TRUE);
}

// The tool's panel, made on its first use.
QV_ToolPanel* EditorToolHost::panelFor(int id)
{
    // Any id other than the first three selects the effect slot, so callers must pass one of the
    // four tool ids, as command ensures. slot is a reference, so a panel made below is kept for
    // later switches.
    std::unique_ptr<QV_ToolPanel>& slot = id == kPhotoTool ? m_photoPanel
        : id == kTextTool                                   ? m_textPanel
        : id == kMusicTool                                  ? m_musicPanel
                                                            : m_effectPanel;
    if (!slot) {
        // The photo panel is built here; the others come from the maker given to the constructor.
        // With an empty maker the slot stays null and is tried again on the next call.
        if (id == kPhotoTool)
            slot = std::make_unique<QV_PhotoEditPanel>(*this);
        else if (m_makePanel)
            slot = m_makePanel(id, *this);
    }
    return slot.get();
}

// The strip was pressed during a preview: the preview ends and the slide
// shows its scene again before the press goes on.
void EditorToolHost::stopPreview()
{
    // Playback and the movie are stopped before the scene is reloaded, and the windows are enabled
    // last, once the slide's contents are back. Every player is optional and skipped when null.
    if (PlaybackControl* playback = m_document.playbackControl())
        playback->stop(false);
    // The stop is echoed by the worker once it has stopped the slide.
    if (QV_ScenePlayer* player = m_document.scenePlayer())
        player->queryState();
    if (QV_MoviePlayer* movie = m_document.moviePlayer(); movie && movie->playState() == kMoviePlaying)
        movie->stop();
    if (QV_RootComponent* slide = m_document.slide()) {
        try {
            if (m_document.albumDocument().currentScene())
                slide->loadScene();
            else
                slide->clearSlide();
        } catch (const ComError&) {
            // loadScene has removed the picture whose settings do not read.
        }
    }
    if (m_links.canvas)
        InvalidateRect(m_links.canvas, nullptr, FALSE);
    enableEditorWindows(kEnableAll);
}
