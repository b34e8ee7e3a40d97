#include "editor/QV_CAEditView.h"

#include "editor/ArrowStep.h"
#include "editor/QV_CAPropertyDlg.h"
#include "editor/QV_RCEditView.h"
#include "engine/scene/QV_ClipArt.h"
#include "engine/scene/QV_RootComponent.h"
#include "platform/base/MessageBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PopupMenuTracker.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPlacement.h"

namespace {

CAEditViewParts g_parts;

} // namespace

QV_CAEditView::QV_CAEditView(QV_ClipArt& item)
    : QV_ClipArtView(item)
{
}

void QV_CAEditView::install(const CAEditViewParts& parts)
{
    g_parts = parts;
    setClipArtViewMaker(&QV_CAEditView::make);
}

std::unique_ptr<QV_ClipArtView> QV_CAEditView::make(QV_ClipArt& item)
{
    return std::make_unique<QV_CAEditView>(item);
}

QV_RootComponent* QV_CAEditView::slide() const
{
    return dynamic_cast<QV_RootComponent*>(item().root());
}

ClipArtPanels* QV_CAEditView::panels() const
{
    return g_parts.panels ? g_parts.panels(item()) : nullptr;
}

void QV_CAEditView::redraw(bool erase) const
{
    if (QV_RootComponent* root = slide())
        InvalidateRect(root->getWindow(), nullptr, erase ? TRUE : FALSE);
}

// --- Keys and the mouse -----------------------------------------------------------

void QV_CAEditView::onKeyDown(const QV_KeyEvent& event)
{
    QV_RootComponent* root = slide();
    if (!root)
        return;
    if (event.keyCode == VK_TAB) {
        root->setSelected(root->nextItem(&item()));
        return;
    }
    if (event.keyCode == VK_DELETE) {
        onCommand(kDeleteItem);
        return;
    }
    int dx = 0, dy = 0;
    if (!arrowStep(event.keyCode, dx, dy))
        return;
    if (event.modifiers & kInputShift)
        item().resizeBy(dx, dy);
    else
        item().moveBy(dx, dy, 0);
    root->setModified(true);
    redraw(false);
}

void QV_CAEditView::onLButtonDown(const QV_MouseEvent& event)
{
    QV_RootComponent* root = slide();
    if (auto* view = root ? dynamic_cast<QV_RCEditView*>(root->view()) : nullptr)
        view->startDrag(QV_RCEditView::kDragMove, event.x, event.y);
}

void QV_CAEditView::onLButtonDblClk(const QV_MouseEvent&)
{
    showProperties();
}

void QV_CAEditView::onRButtonUp(const QV_MouseEvent& event)
{
    QV_RootComponent* root = slide();
    POINT point { event.x, event.y };
    if (root)
        ClientToScreen(root->getWindow(), &point);
    showContextMenu(true, point.x, point.y, 0);
}

void QV_CAEditView::setSelected(bool selected)
{
    if (ClipArtPanels* host = selected ? panels() : nullptr)
        host->refresh();
}

// --- The menu and its commands ----------------------------------------------------

void QV_CAEditView::showContextMenu(bool show, int x, int y, UINT command)
{
    if (show)
        trackMenu(x, y);
    else if (command)
        onCommand(command);
}

void QV_CAEditView::trackMenu(int x, int y)
{
    HMENU menu = LoadMenuA(g_parts.module, MAKEINTRESOURCEA(kMenu));
    HMENU popup = GetSubMenu(menu, 0);
    const UINT chosen = popup
        ? static_cast<UINT>(TrackPopupMenuEx(popup, TPM_RETURNCMD | TPM_NONOTIFY, x, y, GetActiveWindow(), nullptr))
        : 0;
    DestroyMenu(menu);
    if (chosen)
        onCommand(chosen);
}

bool QV_CAEditView::reorder(UINT command)
{
    QV_RootComponent* root = slide();
    switch (command) {
    case kToFront:
        root->bringToFront(&item());
        return true;
    case kToBack:
        root->sendToBack(&item());
        return true;
    case kForward:
        root->bringForward(&item());
        return true;
    case kBackward:
        root->sendBackward(&item());
        return true;
    default:
        return false;
    }
}

void QV_CAEditView::onCommand(UINT command)
{
    QV_RootComponent* root = slide();
    if (!root)
        return;
    if (reorder(command)) {
        root->setModified(true);
        redraw(false);
        return;
    }
    switch (command) {
    case kFreeRotation:
        if (QV_RCView* view = root->view())
            view->beginFreeRotation();
        redraw(false);
        return;
    case kOriginalSize:
        item().restoreNaturalSize();
        root->setModified(true);
        return;
    case kAnimation:
        if (ClipArtPanels* host = panels())
            host->showPanel(kAnimationPanel);
        return;
    case kProperties:
        showProperties();
        return;
    case kDeleteItem:
        confirmDelete();
        return;
    case kCopy:
        root->copy(false);
        return;
    case kCut:
        root->cut();
        return;
    case kPaste:
        root->paste(false);
        return;
    default:
        return;
    }
}

void QV_CAEditView::confirmDelete()
{
    QV_RootComponent* root = slide();
    if (MessageBoxA(root->getWindow(), kDeleteQuestion, "확인", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    root->setSelected(static_cast<QV_Component*>(nullptr));
    // Deletes the item, and this view with it.
    root->removeItem(&item());
}

void QV_CAEditView::showProperties()
{
    QV_RootComponent* root = slide();
    bool accepted = false;
    if (g_parts.properties) {
        accepted = g_parts.properties->run(GetActiveWindow(), item());
    } else {
        QV_CAPropertyDlg dialog(item(), g_parts.effects);
        accepted = dialog.doModal(GetActiveWindow(), 0) == 1;
    }
    if (!accepted || !root)
        return;
    root->setModified(true);
    redraw(true);
}
