#pragma once

// Test helper: plays the user's part in the next modal dialog of a type
// once it shows, from Qt's loop while the code under test waits in exec().

#include <QApplication>
#include <QTimer>

#include <functional>

template<typename Dialog>
void onNextModalDialog(const std::function<void(Dialog*)>& action)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        action(dialog);
    });
    poll->start(20);
}
