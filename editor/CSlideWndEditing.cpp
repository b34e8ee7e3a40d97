// The slide strip's gestures: selection, drag-to-move, keys, the typed
// sequence, the context menu, deleting and the merged slide properties.

#include "editor/CSlideWnd.h"

#include "editor/ControlParts.h"
#include "engine/scene/ContentDoc.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Module.h"
#include "platform/ui/CursorState.h"
#include "platform/ui/InputRouting.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PopupMenuTracker.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPaint.h"
#include "platform/ui/WindowPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr const char* kDeleteQuestion = "선택한 슬라이드를 삭제하시겠습니까?";
constexpr int kDragThreshold = 20;

// How many letters of the open sequence have been typed, for every strip.
int& typedLetters()
{
    static int count = 0;
    return count;
}

HCURSOR stripCursor(WORD id)
{
    static int anchor = 0; // names this program's resources
    return LoadCursorA(reinterpret_cast<HINSTANCE>(&anchor), MAKEINTRESOURCEA(id));
}

} // namespace

int CSlideWnd::currentIndex() const
{
    return m_links.album ? m_links.album->currentIndex() : -1;
}

bool CSlideWnd::isSelected(int index) const
{
    return std::find(m_selection.begin(), m_selection.end(), index) != m_selection.end();
}

void CSlideWnd::invalidate(bool erase)
{
    if (m_window)
        InvalidateRect(m_window, nullptr, erase ? TRUE : FALSE);
}

void CSlideWnd::changeCurrent(int index)
{
    if (m_links.album)
        m_links.album->selectScene(index);
}

// Calling an empty std::function throws, so previewPlaying is tested before it is called; host
// command 145 goes out only while a preview plays.
void CSlideWnd::stopPreview()
{
    if (m_links.previewPlaying && m_links.previewPlaying() && m_links.host)
        m_links.host->command(145, 0);
}

// --- Selection -------------------------------------------------------------------

void CSlideWnd::selectOnly(int index)
{
    m_selection.assign(1, index);
    changeCurrent(index);
}

// A slide that joins the selection becomes current. When one leaves, the current slide passes to
// the front entry, which is the earliest added and not always the lowest index: with 4, 1, 6
// selected, taking out 4 makes 1 current. An emptied selection makes slide 0 current.
void CSlideWnd::toggleSelection(int index)
{
    const auto found = std::find(m_selection.begin(), m_selection.end(), index);
    if (found == m_selection.end()) {
        m_selection.push_back(index);
        changeCurrent(index);
        return;
    }
    m_selection.erase(found);
    changeCurrent(m_selection.empty() ? 0 : m_selection.front());
}

// The anchor is the last entry of m_selection, or slide 0 when that is empty. The range is stored
// in ascending order, so from anchor 5 a click on 2 gives 2, 3, 4, 5 and the anchor is still 5.
// Unlike selectOnly and toggleSelection, this leaves the album's current slide alone.
void CSlideWnd::selectRange(int index, bool additive)
{
    const int anchor = m_selection.empty() ? 0 : m_selection.back();
    const int low = std::min(anchor, index), high = std::max(anchor, index);
    // Entries inside the range come out before it is appended, so no index is held twice.
    // deleteSelected counts each entry as a separate slide, and a duplicate would make it remove a
    // neighbour.
    if (additive)
        std::erase_if(m_selection, [&](int s) { return s >= low && s <= high; });
    else
        m_selection.clear();
    for (int k = low; k <= high; ++k)
        m_selection.push_back(k);
}

void CSlideWnd::selectCurrentOnly()
{
    if (m_selection.size() == 1)
        return;
    m_selection.assign(1, currentIndex());
    invalidate(false);
}

// --- The mouse -------------------------------------------------------------------

void CSlideWnd::onLButtonDown(WPARAM keys, LPARAM point)
{
    stopPreview();
    SetFocus(m_window);
    press(keys, POINT { GET_X_LPARAM(point), GET_Y_LPARAM(point) });
}

// Also called by the context menu, with no keys down. When another slide is pressed the order
// matters: storeScene runs while the old scene is still current, then the selection changes, and
// loadScene comes last.
void CSlideWnd::press(WPARAM keys, POINT point)
{
    if (slideCount() == 0)
        return;
    const int k = hitTestSlide(point);
    m_pressPoint = point;
    // Set on a miss too: -1 keeps onMouseMove from starting a drag on the strength of an earlier
    // press.
    m_pressed = k;
    if (k == -1)
        return;
    SetCapture(m_window);
    if (m_links.slide)
        m_links.slide->clearItemSelection();
    const bool moving = k != currentIndex();
    if (moving && m_links.slide)
        m_links.slide->storeScene();
    const bool shift = keys & MK_SHIFT, control = keys & MK_CONTROL;
    if (shift)
        selectRange(k, control);
    else if (control)
        toggleSelection(k);
    else
        selectOnly(k);
    if (moving) {
        if (m_links.slide)
            m_links.slide->loadScene();
        if (m_links.host)
            m_links.host->refreshPanels();
    }
    invalidate(false);
}

void CSlideWnd::onMouseMove(WPARAM keys, LPARAM lParam)
{
    const POINT point { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) };
    // Only sideways distance counts, and it must exceed the threshold: a press at x 100 becomes a
    // drag at 121 or 79, not at 120. Once set, m_dragging holds until the button is released, even
    // if the pointer comes back.
    if (m_pressed != -1 && (keys & MK_LBUTTON) && std::abs(point.x - m_pressPoint.x) > kDragThreshold)
        m_dragging = true;
    if (!m_dragging) {
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        return;
    }
    // Above or below the strip the drag only waits: the strip does not scroll.
    const bool inside = point.x >= m_client.left && point.x < m_client.right && point.y >= m_client.top
        && point.y < m_client.bottom;
    SetCursor(stripCursor(inside ? 1029 : 324));
}

void CSlideWnd::onLButtonUp(LPARAM lParam)
{
    if (GetCapture() == m_window)
        ReleaseCapture();
    if (m_dragging) {
        const int gap = hitTestGap(POINT { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) });
        if (gap != -1)
            moveSelected(gap);
    }
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    m_dragging = false;
}

void CSlideWnd::onLButtonDblClk(LPARAM lParam)
{
    if (slideCount() == 0 || isMovie(0))
        return;
    if (hitTestSlide(POINT { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) }) != -1)
        showProperties();
}

// Moves the selected slides as one block in ascending order. gap is a position in the order before
// anything is taken out. Scenes and entries are reordered separately and must end up alike.
void CSlideWnd::moveSelected(int gap)
{
    if (!m_links.album || m_selection.empty())
        return;
    if (m_links.slide)
        m_links.slide->storeScene();
    std::vector<int> moving = m_selection;
    std::sort(moving.begin(), moving.end());
    m_links.album->moveScenes(gap, moving);
    // Each moving slide ahead of the gap shifts it down by one once removed. With slides 0 to 5,
    // moving 1 and 3 to gap 4 gives target 4 - 2 = 2 and the order 0, 2, 1, 3, 4, 5.
    const int target = gap - static_cast<int>(std::count_if(moving.begin(), moving.end(), [&](int s) { return s < gap; }));
    std::vector<std::unique_ptr<SlideEntry>> block;
    // Taken from the highest index down, so the indices still to come stay valid; inserting at the
    // front of block restores ascending order.
    for (auto it = moving.rbegin(); it != moving.rend(); ++it) {
        block.insert(block.begin(), std::move(m_slides[static_cast<std::size_t>(*it)]));
        m_slides.erase(m_slides.begin() + *it);
    }
    m_slides.insert(m_slides.begin() + target, std::make_move_iterator(block.begin()), std::make_move_iterator(block.end()));
    m_selection.clear();
    for (std::size_t k = 0; k < moving.size(); ++k)
        m_selection.push_back(target + static_cast<int>(k));
    changeCurrent(target);
    if (m_links.slide)
        m_links.slide->loadScene();
    m_modified = true;
    invalidate(false);
}

// --- Keys ------------------------------------------------------------------------

void CSlideWnd::onKeyDown(WPARAM key)
{
    const int c = currentIndex();
    if (key == VK_DELETE) {
        if (c < 0)
            return;
        stopPreview();
        if (MessageBoxA(m_window, kDeleteQuestion, "확인", MB_YESNO | MB_ICONINFORMATION) == IDYES)
            deleteSelected();
        return;
    }
    int next = -1;
    if ((key == VK_UP || key == VK_PRIOR) && c > 0)
        next = c - 1;
    else if ((key == VK_DOWN || key == VK_NEXT) && c >= 0 && c < slideCount() - 1)
        next = c + 1;
    if (next < 0)
        return;
    stopPreview();
    // Four cells show at a time: with m_firstVisible at 2, slides 2 to 5 are in view, so 6 scrolls
    // right and 1 scrolls left.
    if (next < m_firstVisible)
        scroll(kScrollLeft);
    else if (next > m_firstVisible + 3)
        scroll(kScrollRight);
    if (m_links.slide)
        m_links.slide->storeScene();
    // A negative GetKeyState means the key is down. Shift onto an unselected slide extends the
    // selection; onto a selected one it drops the slide being left, so with 3 and 4 selected and 4
    // current, Up leaves just 3.
    if (GetKeyState(static_cast<int>(VK_SHIFT)) < 0) {
        if (isSelected(next))
            std::erase(m_selection, c);
        else
            m_selection.push_back(next);
        changeCurrent(next);
    } else {
        selectOnly(next);
    }
    if (m_links.slide)
        m_links.slide->loadScene();
    if (m_links.host)
        m_links.host->refreshPanels();
    invalidate(false);
}

// Matches kOpenSequence letter by letter and case-sensitively; the ninth match in a row runs the
// open command. A wrong letter sets the count to zero and is not itself tried as a first letter.
void CSlideWnd::onChar(WPARAM character)
{
    int& matched = typedLetters();
    const auto length = static_cast<int>(std::strlen(kOpenSequence));
    if (character != static_cast<unsigned char>(kOpenSequence[matched])) {
        matched = 0;
        return;
    }
    if (++matched < length)
        return;
    matched = 0;
    if (m_links.fileCommands)
        m_links.fileCommands->openAlbumFile();
}

// --- Deleting --------------------------------------------------------------------

void CSlideWnd::deleteSelected()
{
    if (slideCount() == 0 || !m_links.album)
        return;
    if (m_links.slide)
        m_links.slide->clearItemSelection();
    // Sorted so that the shift is known: every slide already deleted moves the later ones down by
    // one. Deleting 1 and 3 takes out 1, then 3 - 1 = 2. Entry and scene go in the same step,
    // which keeps the two lists in line.
    std::vector<int> doomed = m_selection;
    std::sort(doomed.begin(), doomed.end());
    int deleted = 0;
    for (int s : doomed) {
        const int at = s - deleted;
        m_slides.erase(m_slides.begin() + at);
        m_links.album->removeScene(at);
        ++deleted;
    }
    m_selection.clear();
    int current = doomed.empty() ? 0 : doomed.front();
    // The slide that moves up into the first deleted place becomes current, or the last one if
    // none follows: of five slides, deleting 3 and 4 gives min(3, 2) = 2.
    current = std::min(current, slideCount() - 1);
    if (slideCount() == 0) {
        if (m_links.slide)
            m_links.slide->clearSlide();
        changeCurrent(-1);
        if (m_links.host)
            m_links.host->refreshPanels();
        EnableWindow(button(kDeleteButton), FALSE);
        if (m_links.canvas)
            InvalidateRect(m_links.canvas, nullptr, TRUE);
        m_firstVisible = 0;
    } else {
        selectOnly(current);
        if (m_links.slide)
            m_links.slide->loadScene();
        if (m_links.host)
            m_links.host->refreshPanels();
        // The current slide stays in view.
        m_firstVisible = std::clamp(m_firstVisible, std::min(0, slideCount() - 4), std::max(0, slideCount() - 4));
        // With 10 slides left, the clamp holds m_firstVisible to 0 to 6, so the last cells are not
        // left empty. If current is still out of view, say 8 with cells 2 to 5, the strip jumps to
        // min(8, 6) = 6. With fewer than four slides the inner minimum is negative and the outer
        // maximum gives 0.
        if (current < m_firstVisible || current > m_firstVisible + 3)
            m_firstVisible = std::max(std::min(current, slideCount() - 4), 0);
    }
    invalidate(true);
    m_modified = true;
}

void CSlideWnd::onDeleteButton()
{
    stopPreview();
    if (MessageBoxA(GetParent(m_window), kDeleteQuestion, "Vuzo", MB_YESNO | MB_ICONQUESTION) == IDYES)
        deleteSelected();
}

// --- The context menu and the properties ---------------------------------------------

void CSlideWnd::onContextMenu(LPARAM screenPoint)
{
    if (slideCount() > 0 && isMovie(0))
        return;
    POINT point { GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint) };
    POINT client = point;
    ScreenToClient(m_window, &client);
    const int under = hitTestSlide(client);
    // A right click on an unselected slide first selects it alone, as a plain press would. On a
    // selected slide the selection stays, so the menu can act on several.
    if (under != -1 && !isSelected(under)) {
        stopPreview();
        press(0, client);
        // The menu ends the press: a later move must not start a drag.
        if (GetCapture() == m_window)
            ReleaseCapture();
        m_pressed = -1;
    }
    // The submenu belongs to the loaded menu, so destroying resource frees both and menu must not
    // be used afterwards.
    HMENU resource = LoadMenuA(nullptr, MAKEINTRESOURCEA(218));
    HMENU menu = GetSubMenu(resource, 0);
    if (!menu) {
        DestroyMenu(resource);
        return;
    }
    const bool none = currentIndex() < 0;
    const UINT noScene = MF_BYCOMMAND | (none ? MF_GRAYED : MF_ENABLED);
    EnableMenuItem(menu, 57635, noScene);
    EnableMenuItem(menu, 57634, noScene);
    EnableMenuItem(menu, 322, noScene);
    const bool paste = m_links.clipboard && m_links.clipboard->canPaste();
    EnableMenuItem(menu, 57637, MF_BYCOMMAND | (paste ? MF_ENABLED : MF_GRAYED));
    // TPM_RETURNCMD returns the chosen id in place of a WM_COMMAND message. A menu closed without
    // a choice gives 0, which onMenuCommand ignores.
    const UINT chosen = static_cast<UINT>(TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_NONOTIFY, point.x, point.y, m_window, nullptr));
    DestroyMenu(resource);
    onMenuCommand(chosen);
}

void CSlideWnd::onMenuCommand(UINT command)
{
    if (command == 322) {
        showProperties();
        return;
    }
    if (!m_links.clipboard)
        return;
    if (command == 57634)
        m_links.clipboard->copySlides();
    else if (command == 57635)
        m_links.clipboard->cutSlides();
    else if (command == 57637)
        m_links.clipboard->pasteSlides();
}

// Merges the selected slides into one set of fields, starting from the front entry of m_selection.
// A field on which a later slide differs becomes empty, or -1 for a time, and stays so. It needs
// an album and a selection, which showProperties checks.
void CSlideWnd::fillProperties(SlideProperties& fields) const
{
    ContentDoc& album = *m_links.album;
    const int first = m_selection.front();
    auto path = [&](int s) {
        try {
            return album.getSceneMediaPath(s);
        } catch (const ComError&) {
            return std::string();
        }
    };
    fields.picture = path(first);
    fields.imgEffect = album.getImgEffect(first);
    fields.transEffect = transEffectAt(first);
    fields.playTime = album.getPlayTime(first);
    fields.transPlayTime = album.getTransPlayTime(first);
    const auto images = album.sceneImages();
    auto image = [&](int s) { return s >= 0 && static_cast<std::size_t>(s) < images.size() ? images[static_cast<std::size_t>(s)].get() : nullptr; };
    fields.preview = image(first);
    fields.nextPreview = image(first + 1);
    for (std::size_t k = 1; k < m_selection.size(); ++k) {
        const int s = m_selection[k];
        if (!fields.picture.empty() && fields.picture != path(s))
            fields.picture.clear();
        if (!fields.imgEffect.empty() && fields.imgEffect != album.getImgEffect(s))
            fields.imgEffect.clear();
        if (!fields.transEffect.empty() && fields.transEffect != transEffectAt(s))
            fields.transEffect.clear();
        // Times within 0.01 count as equal. Play times of 3 and 5 give -1, and a third slide of 3
        // cannot bring the value back, because only a field above -1 is compared.
        if (fields.playTime > -1.0f && std::fabs(fields.playTime - album.getPlayTime(s)) > 0.01f)
            fields.playTime = -1.0f;
        if (fields.transPlayTime > -1.0f && std::fabs(fields.transPlayTime - album.getTransPlayTime(s)) > 0.01f)
            fields.transPlayTime = -1.0f;
    }
    if (m_selection.size() > 1)
        fields.preview = fields.nextPreview = nullptr;
}

// The reverse of fillProperties: an empty name or a time of -1 is skipped. The changes are
// gathered in flags, so a slide gets one notification however many fields were written, and none
// when nothing was.
void CSlideWnd::applyProperties(const SlideProperties& fields)
{
    ContentDoc& album = *m_links.album;
    for (int s : m_selection) {
        int flags = 0;
        if (fields.playTime > -1.0f && std::fabs(fields.playTime - album.getPlayTime(s)) > 0.01f) {
            album.setPlayTime(s, fields.playTime);
            flags |= kScenePlayTimeChanged;
        }
        if (fields.transPlayTime > -1.0f && std::fabs(fields.transPlayTime - album.getTransPlayTime(s)) > 0.01f) {
            album.setTransPlayTime(s, fields.transPlayTime);
            flags |= kTransTime;
        }
        if (fields.pictureChanged) {
            album.setImagePath(s, fields.picture);
            if (s == currentIndex() && m_links.slide)
                m_links.slide->loadBackground(fields.picture);
            flags |= kScenePictureChanged;
        }
        // A name is written only when it changes: mixed fields come back empty.
        if (!fields.imgEffect.empty() && fields.imgEffect != album.getImgEffect(s)) {
            album.setImgEffect(s, fields.imgEffect, "");
            flags |= kSceneImgEffectChanged;
        }
        if (!fields.transEffect.empty() && fields.transEffect != transEffectAt(s)) {
            album.setTransEffect(s, fields.transEffect);
            flags |= kSceneTransEffectChanged;
        }
        if (flags)
            album.notifySceneChanged(s, flags);
    }
}

void CSlideWnd::showProperties()
{
    if (!m_links.album || !m_links.properties || m_selection.empty())
        return;
    SlideProperties fields;
    fillProperties(fields);
    if (!m_links.properties->run(GetActiveWindow(), fields))
        return;
    applyProperties(fields);
    if (m_links.canvas)
        InvalidateRect(m_links.canvas, nullptr, TRUE);
    invalidate(false);
}
