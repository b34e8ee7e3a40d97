#include "platform/qt/QtFileDialog.h"

#include "platform/base/Cp949.h"
#include "platform/qt/QtWindowWidgets.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

QString qtText(const std::string& cp949) { return QString::fromStdString(cp949ToUtf8(cp949)); }

// "Vuzo Files (*.kvz)" with "*.kvz" stays as it is; the patterns in the
// parentheses are the ones Qt matches, so a description's own are replaced.
QString qtFilter(const FileFilter& filter)
{
    QString description = qtText(filter.description);
    description.remove(QRegularExpression(QStringLiteral("\\s*\\([^()]*\\)\\s*$")));
    QStringList patterns;
    for (const std::string& p : filter.patterns)
        patterns << (p == "*.*" ? QStringLiteral("*") : qtText(p));
    if (patterns.isEmpty())
        patterns << QStringLiteral("*");
    return description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

} // namespace

std::optional<FileDialogAnswer> runQtFileDialog(const FileDialogRequest& request)
{
    QWidget* owner = request.owner ? topLevelWidgetOf(request.owner) : nullptr;
    QFileDialog dialog(owner, request.save ? QStringLiteral("다른 이름으로 저장") : QStringLiteral("열기"));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filters;
    for (const FileFilter& f : request.filters)
        filters << qtFilter(f);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.value(request.filterIndex));
    }
    // A file's path starts in its folder.
    if (!request.initialFolder.empty()) {
        const QFileInfo start(qtText(request.initialFolder));
        dialog.setDirectory(start.isDir() ? start.absoluteFilePath() : start.absolutePath());
    }
    if (!request.initialPath.empty())
        dialog.selectFile(qtText(request.initialPath));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const int chosen = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    return FileDialogAnswer { utf8ToCp949(dialog.selectedFiles().constFirst().toStdString()), std::max(chosen, 0) };
}
