/*
 * Builds a popup list for one dropped combo box and sends back one answer, a row or -1 for none. A
 * click or an activated row ends in pick; any other way of closing reaches hideEvent. Both go
 * through answer, whose flag lets the first one win.
 */
#include "platform/qt/QtComboList.h"

#include "platform/base/Cp949.h"
#include "platform/qt/QtFont.h"
#include "platform/qt/QtWindowWidgets.h"

#include <QHideEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPalette>

#include <algorithm>

namespace {

QColor qtColor(COLORREF c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// One dropped list; it deletes itself once it closed.
class ComboList : public QListWidget {
public:
    explicit ComboList(HWND combo, QWidget* parent)
        : QListWidget(parent)
        , m_combo(combo)
    {
        setWindowFlags(Qt::Popup);
        setAttribute(Qt::WA_DeleteOnClose);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { pick(row(item)); });
        connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { pick(row(item)); });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape)
            close();
        else
            QListWidget::keyPressEvent(event);
    }
    void hideEvent(QHideEvent* event) override
    {
        QListWidget::hideEvent(event);
        // After a pick this does nothing, as the answer was already given; for Escape or a click
        // elsewhere it reports -1.
        answer(-1);
        // Hiding alone would not delete the list; WA_DeleteOnClose acts on a close.
        close();
    }

private:
    void pick(int index)
    {
        // The answer comes before the close, since closing runs hideEvent, which would otherwise
        // answer -1 first.
        answer(index);
        close();
    }
    // Answers the combo box once, whichever way the list closes.
    void answer(int index)
    {
        if (m_answered)
            return;
        // Set before the call, so that a close caused by closeComboList cannot answer again.
        m_answered = true;
        closeComboList(m_combo, index);
    }

    HWND m_combo;
    bool m_answered = false;
};

} // namespace

void showComboList(const ComboDropDown& d)
{
    auto* list = new ComboList(d.combo, topLevelWidgetOf(d.combo));
    list->setFont(qtFontOf(d.font));
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, qtColor(d.background));
    palette.setColor(QPalette::Text, qtColor(d.text));
    list->setPalette(palette);
    for (const std::string& item : d.items)
        list->addItem(QString::fromStdString(cp949ToUtf8(item)));
    if (d.selection >= 0)
        list->setCurrentRow(d.selection);
    // As high as its rows need, within the height the control was given.
    const int rows = std::max(list->count(), 1);
    const int rowHeight = list->count() ? list->sizeHintForRow(0) : list->fontMetrics().height();
    const int wanted = rows * rowHeight + 2 * list->frameWidth();
    // With 5 rows of 16 and a frame of 1, wanted is 82: a given height of 100 yields 82, 60 yields
    // 60, and 10 yields 18, one row with its frame.
    const int height = std::max(std::min<int>(wanted, d.list.bottom - d.list.top), rowHeight + 2 * list->frameWidth());
    list->setGeometry(d.list.left, d.list.top, d.list.right - d.list.left, height);
    list->show();
    list->setFocus();
}
