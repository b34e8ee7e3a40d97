/*
 * Lets the user pick one effect of a given kind from a tree while a preview window shows the
 * current choice. onInitDialog builds the preview and the tree and selects the item of the
 * starting name; selection changes and the remove button then move m_currentName and the preview
 * together. m_resultName stays empty until OK or a double click fills it, so a cancelled dialog
 * yields an empty result. Tree items carry a 1-based index into m_names as item data, with 0 for
 * entries that stand for no effect.
 */
#include "editor/QV_EffectDlg.h"

#include "editor/QV_PreviewWnd.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiPaint.h"
#include "platform/ui/ButtonControl.h"
#include "platform/ui/StandardControls.h"
#include "platform/ui/WindowPaint.h"

#include <array>

#include <strings.h>

namespace {

constexpr int kWidth = 450;
constexpr int kHeight = 322;
constexpr char kRemoveBitmap[] = "B_REMOVE_EFFECT_BTN";
constexpr int kRemoveWidth = 58;
constexpr char kLabels[] = "B_EFFECT_ITEM";
constexpr RECT kTreeRect { 24, 87, 177, 255 };
constexpr RECT kRemoveRect { 276, 227, 334, 243 };
constexpr RECT kPreviewRect { 192, 94, 418, 216 };
// Leaves 8 pixels around the preview at the left, top and right (192 - 184, 94 - 86, 426 - 418)
// and reaches down past the remove button, which ends at 243.
constexpr RECT kPreviewSurround { 184, 86, 426, 256 };
constexpr COLORREF kSurroundColour = RGB(238, 246, 245);
constexpr const char* kAll = "전체";

// Indexed by kind, like kTitles below, so both must keep the order animation, character effect,
// image effect, transition.
constexpr std::array<const char*, 4> kTitleBitmaps { "B_ANIMATER_TITLE", "B_SHADER_TITLE", "B_IMG_EFFECT_TITLE",
    "B_TRANS_EFFECT_TITLE" };
constexpr std::array<const char*, 4> kTitles { "애니메이션 생성/수정", "색상효과 생성/수정", "영상효과 생성/수정",
    "전환효과 생성/수정" };

// Names and categories compare without regard to case.
bool sameName(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

bool isPictureKind(int kind) { return kind == EffectCatalogue::kImageEffect || kind == EffectCatalogue::kTransition; }

const char* titleBitmap(int kind)
{
    return kind >= 0 && kind < static_cast<int>(kTitleBitmaps.size()) ? kTitleBitmaps[static_cast<std::size_t>(kind)]
                                                                       : kTitleBitmaps[0];
}

// Gives the first child of from for TVGN_CHILD and the selected item for TVGN_CARET, where from is
// ignored; null when there is none.
HTREEITEM nextItem(HWND tree, UINT relation, HTREEITEM from)
{
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(from)));
}

} // namespace

QV_EffectDlg::QV_EffectDlg(int kind, HWND parent, std::string current, QV_TextManager* textSource,
    const ImageSurface* picture1, const ImageSurface* picture2, const EffectCatalogue& catalogue)
    : QV_VuzoDlgBase(parent, titleBitmap(kind), kOkAndCancel)
    , m_kind(kind)
    , m_textSource(textSource)
    , m_picture1(picture1)
    , m_picture2(picture2)
    , m_catalogue(catalogue)
    , m_currentName(std::move(current))
{
}

// Defined here because the header merely declares QV_PreviewWnd, and the unique_ptr needs the full
// type to delete it.
QV_EffectDlg::~QV_EffectDlg() = default;

bool QV_EffectDlg::handleMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result)
{
    switch (message) {
    case WM_INITDIALOG:
        onInitDialog();
        return false;
    case WM_COMMAND:
        return onCommand(LOWORD(wParam), HIWORD(wParam));
    case WM_NOTIFY:
        return onNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_PAINT:
        paint();
        return true;
    case WM_DESTROY:
        destroyButtons();
        m_remove.destroy();
        return true;
    default:
        (void)result;
        return false;
    }
}

std::string QV_EffectDlg::nameOf(LPARAM itemData) const
{
    // Item data 1 means m_names[0]. For 0 the subtraction wraps to a huge index, but the itemData
    // > 0 test rejects it first.
    const auto index = static_cast<std::size_t>(itemData) - 1;
    return itemData > 0 && index < m_names.size() ? m_names[index] : std::string();
}

void QV_EffectDlg::onInitDialog()
{
    setClientSize(kWidth, kHeight);
    initFrame();
    registerStandardControls();
    m_tree = CreateWindowExA(0, "SysTreeView32", "",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
        kTreeRect.left, kTreeRect.top, kTreeRect.right - kTreeRect.left, kTreeRect.bottom - kTreeRect.top, window(),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTree)), nullptr, nullptr);
    if (m_tree)
        SendMessageA(m_tree, WM_SETFONT, reinterpret_cast<WPARAM>(font()), FALSE);
    if (m_remove.loadImages(kRemoveBitmap, kRemoveWidth))
        m_remove.setImages(0);
    m_remove.create(window(), kRemoveRect, kRemove);
    // The preview has to exist before the tree selects an item: TVM_SELECTITEM sends
    // TVN_SELCHANGED at once, and onSelectionChanged hands the name to the preview. The pictures
    // are passed in this first setEffect; later calls pass null for them.
    m_preview = std::make_unique<QV_PreviewWnd>(m_kind, m_textSource, m_catalogue);
    m_preview->create(window(), kPreviewRect);
    m_preview->setEffect(m_currentName, m_picture1, m_picture2);
    HTREEITEM all = addItem(TVI_ROOT, kAll, "");
    if (m_kind >= 0 && m_kind < static_cast<int>(kTitles.size()))
        SetWindowTextA(window(), kTitles[static_cast<std::size_t>(m_kind)]);
    // If the tree or its top item could not be made, all is null and filling is skipped. Without
    // an item of the current name nothing gets selected.
    if (HTREEITEM current = all ? fillTree(all) : nullptr)
        SendMessageA(m_tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(current));
}

HTREEITEM QV_EffectDlg::addItem(HTREEITEM parent, const std::string& text, const std::string& name)
{
    // pszText is not const, so a local copy lends its buffer; the tree stores the text for itself.
    std::string shown = text;
    TVINSERTSTRUCTA insert {};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = shown.data();
    if (!name.empty()) {
        // The size after the push is the 1-based index: the first name gets 1. Names are not
        // removed, so item data stays valid for the dialog's life.
        m_names.push_back(name);
        insert.item.lParam = static_cast<LPARAM>(m_names.size());
    }
    return reinterpret_cast<HTREEITEM>(SendMessageA(m_tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

HTREEITEM QV_EffectDlg::fillTree(HTREEITEM all)
{
    HTREEITEM current = nullptr;
    for (int c = 0; c < m_catalogue.categoryCount(m_kind); ++c) {
        const std::string category = m_catalogue.categoryName(m_kind, c);
        HTREEITEM parent = all;
        if (isPictureKind(m_kind) && sameName(category, "system"))
            continue;
        // Members of root hang directly under the top item; other categories get a node of their
        // own, with item data 0.
        if (!sameName(category, "root")) {
            const bool package = isPictureKind(m_kind) && sameName(category, "package");
            parent = addItem(all, package ? "상품아이템" : category, "");
            if (!parent)
                continue;
        }
        for (int e = 0; e < m_catalogue.memberCount(m_kind, c); ++e) {
            const std::string name = m_catalogue.memberName(m_kind, c, e);
            HTREEITEM item = addItem(parent, m_catalogue.describe(m_kind, name), name);
            if (item && sameName(name, m_currentName.c_str()))
                current = item;
        }
    }
    return current;
}

bool QV_EffectDlg::onNotify(const NMHDR& header)
{
    if (header.idFrom != static_cast<UINT_PTR>(kTree))
        return false;
    if (header.code == TVN_SELCHANGED) {
        const auto& change = reinterpret_cast<const NMTREEVIEWA&>(header);
        onSelectionChanged(change.itemNew.lParam, nextItem(m_tree, TVGN_CHILD, change.itemNew.hItem) != nullptr);
        return true;
    }
    if (header.code == NM_DBLCLK) {
        onDoubleClick();
        return true;
    }
    return false;
}

void QV_EffectDlg::onSelectionChanged(LPARAM itemData, bool hasChildren)
{
    const std::string name = nameOf(itemData);
    // Categories are passed over by their children or, if they have none, by the empty name that
    // item data 0 gives. The previous effect then stays current.
    if (hasChildren || name.empty())
        return;
    m_currentName = name;
    if (m_preview)
        m_preview->setEffect(name, nullptr, nullptr);
}

void QV_EffectDlg::onDoubleClick()
{
    // NM_DBLCLK names no item, so the selected one is asked. An item with children is no choice
    // and the dialog stays open.
    HTREEITEM selected = nextItem(m_tree, TVGN_CARET, nullptr);
    if (!selected || nextItem(m_tree, TVGN_CHILD, selected))
        return;
    TVITEMA item {};
    item.mask = TVIF_PARAM;
    item.hItem = selected;
    if (!SendMessageA(m_tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)))
        return;
    const std::string name = nameOf(item.lParam);
    if (name.empty())
        return;
    m_currentName = m_resultName = name;
    EndDialog(window(), IDOK);
}

bool QV_EffectDlg::onCommand(WORD id, WORD code)
{
    if (code != BN_CLICKED)
        return false;
    switch (id) {
    case IDOK:
        // With nothing newly selected this returns the starting name; after the remove button it
        // returns "null".
        m_resultName = m_currentName;
        EndDialog(window(), IDOK);
        return true;
    case IDCANCEL:
        EndDialog(window(), IDCANCEL);
        return true;
    case kRemove:
        m_currentName = kNoEffect;
        if (m_preview)
            m_preview->setEffect(m_currentName, nullptr, nullptr);
        // No item holds "null": the old item's highlight goes.
        SendMessageA(m_tree, TVM_SELECTITEM, TVGN_CARET, 0);
        return true;
    default:
        return false;
    }
}

void QV_EffectDlg::paint()
{
    PAINTSTRUCT ps {};
    HDC dc = BeginPaint(window(), &ps);
    paintFrame(dc);
    drawBitmapPart(dc, kLabels, 0, 58, 13, 21, 66);
    drawBitmapPart(dc, kLabels, 58, 59, 13, 184, 66);
    drawControlFrame(dc, m_tree);
    HPEN pen = CreatePen(PS_SOLID, 1, kSurroundColour);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    // The null brush makes Rectangle draw an outline alone, keeping what paintFrame put inside.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, kPreviewSurround.left, kPreviewSurround.top, kPreviewSurround.right, kPreviewSurround.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    EndPaint(window(), &ps);
}
