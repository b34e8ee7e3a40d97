/*
 * Runs Qt's colour dialog for one request: colours go from COLORREF to QColor on the way in and
 * back on the way out, and a dismissed dialog gives no answer.
 */
#include "platform/qt/QtColorDialog.h"

#include "platform/qt/QtWindowWidgets.h"

#include <QApplication>
#include <QColorDialog>

namespace {

QColor qtColour(COLORREF colour)
{
    // Red is the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
        static_cast<int>((colour >> 16) & 0xFF));
}

COLORREF colourOf(const QColor& colour)
{
    return static_cast<COLORREF>(colour.red()) | static_cast<COLORREF>(colour.green()) << 8
        | static_cast<COLORREF>(colour.blue()) << 16;
}

} // namespace

std::optional<ColorDialogAnswer> runQtColorDialog(const ColorDialogRequest& request)
{
    // A colour dialog asked for from inside another dialog stands over that one.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner && request.owner)
        owner = topLevelWidgetOf(request.owner);
    // Custom colours are static in QColorDialog, so each run writes the request's over whatever
    // the last dialog left there.
    for (int i = 0; i < static_cast<int>(request.custom.size()); ++i)
        QColorDialog::setCustomColor(i, qtColour(request.custom[static_cast<std::size_t>(i)]));
    QColorDialog dialog(qtColour(request.initial), owner);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    ColorDialogAnswer answer { colourOf(dialog.selectedColor()), {} };
    for (int i = 0; i < static_cast<int>(answer.custom.size()); ++i)
        answer.custom[static_cast<std::size_t>(i)] = colourOf(QColorDialog::customColor(i));
    return answer;
}
