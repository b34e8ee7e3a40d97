#include "platform/qt/webengine/MallBridge.h"

#include "platform/base/Cp949.h"

#include <QUrl>
#include <QWebEnginePage>

namespace {

// Longer texts from the page are not music items.
constexpr qsizetype kMaxText = 4096;

} // namespace

MallBridge::MallBridge(QString origin, QtMallView::MusicHandler onMusic)
    : m_origin(std::move(origin))
    , m_onMusic(std::move(onMusic))
{
}

QString MallBridge::originOf(const QUrl& url)
{
    const QString scheme = url.scheme();
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return {};
    QUrl origin = url.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
    if (origin.port() == (scheme == QLatin1String("http") ? 80 : 443))
        origin.setPort(-1);
    return origin.toString(QUrl::FullyEncoded);
}

void MallBridge::addItem(const QString& key, const QString& type, const QString& url, const QString& desc)
{
    if (!m_page || originOf(m_page->url()) != m_origin || type != QLatin1String("BM")
        || !url.startsWith(QLatin1String("http://")))
        return;
    if (key.size() > kMaxText || url.size() > kMaxText || desc.size() > kMaxText || !m_onMusic)
        return;
    // The handler may take the view away with it: nothing of this object is used after it.
    const QtMallView::MusicHandler onMusic = m_onMusic;
    onMusic(utf8ToCp949(key.toStdString()), utf8ToCp949(url.toStdString()), utf8ToCp949(desc.toStdString()));
}
