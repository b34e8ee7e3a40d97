/*
 * Builds a temporary QMenu from the menu model, runs it and returns the ID stored in the chosen
 * action. Submenus are filled by recursion and carry no ID themselves. Nothing is written back to
 * the model.
 */
#include "platform/qt/QtPopupMenu.h"

#include "platform/base/Cp949.h"
#include "platform/qt/QtWindowWidgets.h"
#include "platform/ui/Window.h"

#include <QAction>
#include <QMenu>

namespace {

// Either flag alone makes an item unavailable.
constexpr UINT kGrey = MF_GRAYED | MF_DISABLED;

// Adds the items of menu to into, submenus as Qt submenus owned by into.
void fill(QMenu& into, HMENU menu)
{
    for (const MenuItem& item : menuItems(menu)) {
        if (item.flags & MF_SEPARATOR) {
            into.addSeparator();
            continue;
        }
        const QString text = QString::fromStdString(cp949ToUtf8(item.text));
        const bool enabled = !(item.flags & kGrey);
        if (item.submenu) {
            QMenu* sub = into.addMenu(text);
            sub->setEnabled(enabled);
            fill(*sub, item.submenu);
            continue;
        }
        QAction* action = into.addAction(text);
        action->setData(item.id);
        action->setEnabled(enabled);
        // Only checked items are made checkable, as Qt draws a mark just for those.
        if (item.flags & MF_CHECKED) {
            action->setCheckable(true);
            action->setChecked(true);
        }
    }
}

} // namespace

UINT trackQtPopupMenu(HMENU menu, UINT, int x, int y, HWND owner)
{
    QMenu popup(windowWidget(topLevelWindowOf(owner)));
    fill(popup, menu);
    const QAction* chosen = popup.exec(QPoint(x, y));
    // The action belongs to popup, so its ID is read before popup is destroyed on return.
    return chosen ? chosen->data().toUInt() : 0;
}
