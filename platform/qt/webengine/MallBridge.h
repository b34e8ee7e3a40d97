#pragma once

// The object that the mall page's bridge script calls through the web
// channel: it lets music with an "http://" address through to the handler,
// and only while its page shows the mall's origin. Owned by the mall view;
// the Qt back end's thread only.

#include "platform/qt/webengine/QtMallView.h"

#include <QObject>
#include <QString>

class QUrl;
class QWebEnginePage;

class MallBridge : public QObject {
    Q_OBJECT
public:
    MallBridge(QString origin, QtMallView::MusicHandler onMusic);

    // "scheme://host[:port]" as a page's location.origin shows it; empty for
    // an address that is not an http or https one.
    static QString originOf(const QUrl& url);
    // The page whose address is checked; borrowed from the mall view.
    void setPage(QWebEnginePage* page) { m_page = page; }

    Q_INVOKABLE void addItem(const QString& key, const QString& type, const QString& url, const QString& desc);

private:
    QString m_origin;
    QtMallView::MusicHandler m_onMusic;
    QWebEnginePage* m_page = nullptr;
};
