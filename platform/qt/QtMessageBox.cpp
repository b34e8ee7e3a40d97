/*
 * Shows a message box style as a QMessageBox and translates the button pressed back to its ID. The
 * style is read in two independent parts, buttons and icon: MB_YESNO | MB_ICONQUESTION is 0x24,
 * where 4 selects Yes and No and 0x20 the question icon. Texts are converted from CP949 first.
 */
#include "platform/qt/QtMessageBox.h"

#include "platform/base/Cp949.h"
#include "platform/base/MessageBox.h"
#include "platform/qt/QtWindowWidgets.h"
#include "platform/ui/Window.h"

#include <QMessageBox>

namespace {

constexpr UINT kIconMask = 0xF0;

QMessageBox::StandardButtons buttonsOf(UINT style)
{
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_YESNOCANCEL:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MB_YESNO:
        return QMessageBox::Yes | QMessageBox::No;
    // Button types without a case of their own get a lone OK.
    default:
        return QMessageBox::Ok;
    }
}

QMessageBox::Icon iconOf(UINT style)
{
    switch (style & kIconMask) {
    case MB_ICONSTOP:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Line ends as Qt lays them out.
QString qtText(const std::string& cp949)
{
    return QString::fromStdString(cp949ToUtf8(cp949)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

int showQtMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT style)
{
    const QMessageBox::StandardButtons buttons = buttonsOf(style);
    QMessageBox box(iconOf(style), qtText(caption), qtText(text), buttons, windowWidget(topLevelWindowOf(owner)));
    // Keeps Qt from taking text that looks like markup for rich text.
    box.setTextFormat(Qt::PlainText);
    // The first button is the default one, as the style's first answer is.
    box.setDefaultButton(buttons & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok);
    switch (box.exec()) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    case QMessageBox::Cancel:
        return IDCANCEL;
    default:
        // For a box that ended without one of the four buttons: Cancel where it was offered, else
        // the style's default answer.
        return buttons & QMessageBox::Cancel ? IDCANCEL : defaultAnswerFor(style);
    }
}
