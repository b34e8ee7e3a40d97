/*
 * Turns a file dialog request into a QFileDialog, runs it and turns the chosen paths and filter
 * back into an answer. When the request carries events, a hook takes part: attachEvents puts its
 * panel into the dialog's layout, reports selection and folder changes to it, and polls for the
 * hook ending the dialog. Paths and texts are CP949 outside and QString inside. A dialog that was
 * dismissed, or ended by the hook, gives no answer.
 */
#include "platform/qt/QtFileDialog.h"

#include "platform/base/Cp949.h"
#include "platform/base/MessageBox.h"
#include "platform/qt/FramebufferWidget.h"
#include "platform/qt/QtWindowWidgets.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/WindowPlacement.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QTimer>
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
    // Only a group of parentheses at the very end goes, with the spaces around it.
    description.remove(QRegularExpression(QStringLiteral("\\s*\\([^()]*\\)\\s*$")));
    QStringList patterns;
    // So "All Files" with "*.*" becomes "All Files (*)", which also matches names without a dot.
    for (const std::string& p : filter.patterns)
        patterns << (p == "*.*" ? QStringLiteral("*") : qtText(p));
    if (patterns.isEmpty())
        patterns << QStringLiteral("*");
    return description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// The dialog takes the size the hook gave its frame, when that changed.
void followFrameSize(QFileDialog& dialog, HWND frame)
{
    RECT r {};
    if (!GetWindowRect(frame, &r))
        return;
    const QSize size(r.right - r.left, r.bottom - r.top);
    // The dialog only grows, each side on its own: at 600x400 with a frame of 500x450 it becomes
    // 600x450.
    if (size.width() > dialog.width() || size.height() > dialog.height())
        dialog.resize(size.expandedTo(dialog.size()));
}

// The hook's side of one dialog: its panel's framebuffer beside the list,
// the events passed on, the dialog following its frame's size and ending
// when the hook ends it.
void attachEvents(QFileDialog& dialog, FileDialogEvents& events)
{
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        auto* panel = new FramebufferWidget(events.frame());
        RECT r {};
        GetWindowRect(events.frame(), &r);
        panel->setFixedSize(r.right - r.left, r.bottom - r.top);
        // The column count is the index of the first free column, so the panel stands right of
        // Qt's own widgets and spans all rows.
        grid->addWidget(panel, 0, grid->columnCount(), grid->rowCount(), 1, Qt::AlignTop);
        auto* repaint = new QTimer(panel);
        // The panel's framebuffer changes with the window layer's messages.
        QObject::connect(repaint, &QTimer::timeout, panel, [panel, &dialog, &events] {
            if (takeWindowDrawn(events.frame()))
                panel->update();
            panel->showCursor();
            // The cast is needed because done is public in QDialog but protected in QFileDialog;
            // the call is virtual and still runs QFileDialog's. Either result just ends exec, as
            // runQtFileDialog checks ended() itself.
            if (const std::optional<INT_PTR> ended = events.ended())
                static_cast<QDialog&>(dialog).done(*ended == IDOK ? QDialog::Accepted : QDialog::Rejected);
        });
        repaint->start(15);
    }
    // The lambdas hold references to the dialog and the events, which is enough because the
    // connections end with the dialog. A selected folder is reported as an empty path.
    QObject::connect(&dialog, &QFileDialog::currentChanged, [&](const QString& path) {
        events.selectionChanged(QFileInfo(path).isFile() ? utf8ToCp949(path.toStdString()) : std::string());
    });
    QObject::connect(&dialog, &QFileDialog::directoryEntered, [&](const QString& folder) {
        events.folderChanged(utf8ToCp949(folder.toStdString()));
        followFrameSize(dialog, events.frame());
    });
}

} // namespace

std::optional<FileDialogAnswer> runQtFileDialog(const FileDialogRequest& request)
{
    QWidget* owner = request.owner ? topLevelWidgetOf(request.owner) : nullptr;
    QString title = request.save ? QStringLiteral("다른 이름으로 저장") : QStringLiteral("열기");
    if (!request.title.empty())
        title = qtText(request.title);
    QFileDialog dialog(owner, title);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile
            : request.multiSelect   ? QFileDialog::ExistingFiles
                                    : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The panel lives in the dialog's own layout, which a desktop's dialog has not.
    if (request.events)
        dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList filters;
    for (const FileFilter& f : request.filters)
        filters << qtFilter(f);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // filterIndex counts from 0; an index out of range yields an empty string instead of
        // reading past the list.
        dialog.selectNameFilter(filters.value(request.filterIndex));
    }
    // A file's path starts in its folder.
    if (!request.initialFolder.empty()) {
        const QFileInfo start(qtText(request.initialFolder));
        dialog.setDirectory(start.isDir() ? start.absoluteFilePath() : start.absolutePath());
    }
    // Only the first of several extensions is used: "kvz;bmp" gives "kvz", and without a semicolon
    // the whole string is taken.
    if (!request.defaultExtension.empty())
        dialog.setDefaultSuffix(qtText(request.defaultExtension.substr(0, request.defaultExtension.find(';'))));
    // Comes after the folder, so that a bare name is meant within it.
    if (!request.initialPath.empty())
        dialog.selectFile(qtText(request.initialPath));
    if (request.events) {
        attachEvents(dialog, *request.events);
        // Runs once exec has started its loop: directoryEntered reports folders the user enters,
        // so the hook has to be told of the starting folder separately.
        QTimer::singleShot(0, &dialog, [&] {
            request.events->folderChanged(utf8ToCp949(dialog.directory().absolutePath().toStdString()));
            followFrameSize(dialog, request.events->frame());
        });
    }
    const int shown = dialog.exec();
    // Checked before the result, since a hook that ended the dialog with IDOK makes exec return
    // Accepted too.
    if (request.events && request.events->ended())
        return std::nullopt;
    if (shown != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The position among the request's filters, counted from 0; indexOf gives -1 when there were
    // no filters, which the answer turns into 0.
    const int chosen = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    const QStringList selected = dialog.selectedFiles();
    FileDialogAnswer answer { utf8ToCp949(selected.constFirst().toStdString()), std::max(chosen, 0) };
    // The first path is already in the answer; more than one comes only from a dialog with
    // multiSelect.
    for (qsizetype i = 1; i < selected.size(); ++i)
        answer.morePaths.push_back(utf8ToCp949(selected[i].toStdString()));
    return answer;
}
