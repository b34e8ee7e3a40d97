/*
 * Puts an effect list and two buttons on a host window and keeps the list in step with the
 * selected slide. The panel has no window of its own, so it relies on the host to pass on paint,
 * command, notify and colour messages. Data runs both ways: refresh reads the slide's effect from
 * the album and selects its row, while a row chosen by the user goes to the strip and the preview.
 * m_refreshing separates the two directions, and row numbers serve as indexes into kEffects.
 */
#include "editor/QV_EffectPanel.h"

#include "editor/CSlideWnd.h"
#include "engine/scene/ContentDoc.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/GdiPaint.h"
#include "platform/gdi/GdiText.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/WindowPaint.h"
#include "platform/ui/WindowPlacement.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr RECT kListRect { 86, 106, 180, 342 };
constexpr RECT kApplyAllRect { 511, 435, 641, 456 };
constexpr RECT kRemoveRect { 511, 459, 641, 480 };
constexpr int kFirstGroupStatic = 2999;
constexpr int kLastGroupStatic = 3028;

// The unsigned char matters: tolower is undefined for negative values, which a plain char can
// hold. refresh compares the lowered name exactly, so a key must itself be lower case to match.
std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

QV_EffectPanel::QV_EffectPanel(const EffectPanelLinks& links)
    : m_links(links)
    , m_pen(CreatePen(PS_SOLID, 1, RGB(208, 208, 208)))
    , m_brush(CreateSolidBrush(RGB(238, 238, 238)))
{
    createList();
    createButton(m_applyAll, kApplyAll, "B_APPLY_ALL", kApplyAllRect, "모든 슬라이드에 선택효과 적용합");
    createButton(m_remove, kRemove, "B_REMOVE_EFF", kRemoveRect, "적용되어있는 효과를 선택 슬라이드에서 빼기");
}

QV_EffectPanel::~QV_EffectPanel()
{
    m_applyAll.destroy();
    m_remove.destroy();
    // The host may have destroyed its child windows already, which IsWindow detects.
    if (m_list && IsWindow(m_list))
        DestroyWindow(m_list);
    ImageList_Destroy(m_stateImages);
    DeleteObject(m_pen);
    DeleteObject(m_brush);
}

void QV_EffectPanel::createList()
{
    m_list = CreateWindowExA(0, "SysListView32", "",
        WS_CHILD | WS_VSCROLL | LVS_REPORT | LVS_SINGLESEL | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS, kListRect.left,
        kListRect.top, kListRect.right - kListRect.left, kListRect.bottom - kListRect.top, m_links.host,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kList)), nullptr, nullptr);
    if (!m_list)
        return;
    SendMessageA(m_list, WM_SETFONT, reinterpret_cast<WPARAM>(m_links.font), FALSE);
    LVCOLUMNA column { LVCF_WIDTH, 0, 90, nullptr };
    SendMessageA(m_list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    // Inserted in order into an unsorted list, so row k shows kEffects[k]; refresh and
    // onItemChanged depend on this.
    for (std::size_t k = 0; k < kEffects.size(); ++k) {
        LVITEMA item {};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = static_cast<int>(k);
        item.pszText = const_cast<char*>(kEffects[k].label);
        item.lParam = static_cast<LPARAM>(k);
        SendMessageA(m_list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    m_stateImages = ImageList_LoadBitmapA(nullptr, "B_EFFECT_ICON", 12, 0, CLR_NONE);
    SendMessageA(m_list, LVM_SETIMAGELIST, LVSIL_STATE, reinterpret_cast<LPARAM>(m_stateImages));
}

void QV_EffectPanel::createButton(BitmapButton& button, int id, const char* bitmap, const RECT& rect, const char* tip)
{
    if (button.loadImages(bitmap, 130))
        button.setImages(0, 1, 1, 0);
    // The list is created without WS_VISIBLE and the buttons are hidden here, so the panel stays
    // unseen until show.
    if (button.create(m_links.host, rect, id)) {
        ShowWindow(button.window(), SW_HIDE);
        button.setToolTip(tip);
    }
}

HWND QV_EffectPanel::button(int id) const
{
    return id == kApplyAll ? m_applyAll.window() : id == kRemove ? m_remove.window() : nullptr;
}

int QV_EffectPanel::selectedIndex() const
{
    // Starting from -1 searches from the top; the list is single-selection, so the first hit is
    // the selection. Gives -1 if nothing is selected.
    return m_list ? static_cast<int>(SendMessageA(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)) : -1;
}

bool QV_EffectPanel::hasSlides() const
{
    return m_links.album && m_links.album->sceneCount() > 0;
}

void QV_EffectPanel::setStateImage(int index, UINT image) const
{
    LVITEMA item {};
    // State image numbers are 1-based: 1 is the first icon of the image list and 0 shows none.
    item.state = INDEXTOSTATEIMAGEMASK(image);
    item.stateMask = LVIS_STATEIMAGEMASK;
    SendMessageA(m_list, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    SendMessageA(m_list, LVM_REDRAWITEMS, static_cast<WPARAM>(index), index);
}

// --- The host's calls ------------------------------------------------------------

void QV_EffectPanel::show()
{
    for (HWND window : { m_list, m_applyAll.window(), m_remove.window() })
        ShowWindow(window, SW_SHOW);
    refresh();
}

void QV_EffectPanel::hide()
{
    for (HWND window : { m_list, m_applyAll.window(), m_remove.window() })
        ShowWindow(window, SW_HIDE);
}

void QV_EffectPanel::paint(HDC dc)
{
    if (!m_list)
        return;
    RECT r {};
    GetWindowRect(m_list, &r);
    MapWindowPoints(nullptr, m_links.host, reinterpret_cast<POINT*>(&r), 2);
    HGDIOBJ oldPen = SelectObject(dc, m_pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    // Drawn one pixel outside the list. Rectangle leaves out its right and bottom edge, so a list
    // at 86, 106, 180, 342 gets lines at 85, 105, 180 and 342.
    Rectangle(dc, r.left - 1, r.top - 1, r.right + 1, r.bottom + 1);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
}

void QV_EffectPanel::enable(bool on)
{
    for (HWND window : { m_list, m_applyAll.window(), m_remove.window() })
        EnableWindow(window, on ? TRUE : FALSE);
    if (on && selectedIndex() >= 0)
        setStateImage(selectedIndex(), 1);
}

void QV_EffectPanel::refresh()
{
    enable(hasSlides());
    // With several slides selected the last one decides; with none, the name stays "null".
    std::string name = "null";
    if (m_links.strip && m_links.album && !m_links.strip->selection().empty())
        name = m_links.album->getImgEffect(m_links.strip->selection().back());
    name = lowered(name);
    const int selected = selectedIndex();
    if (selected >= 0 && name == kEffects[static_cast<std::size_t>(selected)].key)
        return;
    // A name that matches no key leaves the selection as it is.
    for (std::size_t k = 0; k < kEffects.size(); ++k) {
        if (name != kEffects[k].key)
            continue;
        // LVM_SETITEMSTATE sends LVN_ITEMCHANGED before it returns. Without the flag onItemChanged
        // would take this for a user's choice, write the effect back to the slides and start a
        // preview.
        m_refreshing = true;
        LVITEMA item {};
        item.state = item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(m_list, LVM_SETITEMSTATE, k, reinterpret_cast<LPARAM>(&item));
        m_refreshing = false;
        setStateImage(static_cast<int>(k), 1);
        SendMessageA(m_list, LVM_ENSUREVISIBLE, k, FALSE);
        return;
    }
}

bool QV_EffectPanel::onCommand(int id, int)
{
    if (id == kApplyAll)
        applyToAll();
    else if (id == kRemove)
        removeFromSelected();
    else
        return false;
    return true;
}

bool QV_EffectPanel::onNotify(WPARAM id, const NMHDR* header)
{
    if (id != kList || !header || header->code != LVN_ITEMCHANGED)
        return false;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    onItemChanged(change->iItem, change->uOldState, change->uNewState);
    return true;
}

HBRUSH QV_EffectPanel::onCtlColor(HDC dc, HWND control)
{
    const auto id = static_cast<int>(GetWindowLongPtrA(control, GWLP_ID));
    // Claims the controls with ids 2999 to 3028; others get null. The returned brush stays the
    // panel's, as Windows does not free it, and must live as long as those controls may paint.
    if (id < kFirstGroupStatic || id > kLastGroupStatic)
        return nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(74, 74, 74));
    return m_brush;
}

// --- What the list and the buttons do ----------------------------------------------

void QV_EffectPanel::onItemChanged(int index, UINT oldState, UINT newState)
{
    constexpr UINT marked = LVIS_FOCUSED | LVIS_SELECTED;
    if ((oldState & marked) && !(newState & marked)) {
        setStateImage(index, 0);
        return;
    }
    // Focus must be newly gained. Selecting a row can bring one notice for focus and another for
    // selection; the second finds focus already set, so the effect is applied once.
    const bool focused = !(oldState & LVIS_FOCUSED) && (newState & LVIS_FOCUSED);
    if (!focused || !hasSlides() || index < 0 || index >= static_cast<int>(kEffects.size()))
        return;
    setStateImage(index, 1);
    // The mark is wanted on refresh as well; the effect and the preview are not.
    if (m_refreshing)
        return;
    const char* key = kEffects[static_cast<std::size_t>(index)].key;
    if (m_links.strip)
        m_links.strip->setImageEffect(key, false);
    if (m_links.preview)
        m_links.preview->startPreview(key);
}

void QV_EffectPanel::applyToAll()
{
    const int selected = selectedIndex();
    if (selected < 0)
        return;
    if (MessageBoxA(m_links.host, kApplyAllQuestion, "Vuzo", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The true asks for the whole album, where onItemChanged passes false.
    if (m_links.strip)
        m_links.strip->setImageEffect(kEffects[static_cast<std::size_t>(selected)].key, true);
}

void QV_EffectPanel::removeFromSelected()
{
    if (MessageBoxA(m_links.host, kRemoveQuestion, "Vuzo", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (m_links.strip)
        m_links.strip->setImageEffect("null", false);
    // The slides' effect has changed without the list, so the row is chosen anew from the album.
    refresh();
}
