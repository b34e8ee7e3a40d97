/*
 * Shows a web page over a host window and carries item calls from the page's script to a C++
 * handler. make builds the page, the channel object and two injected scripts, then starts the
 * load; a timer runs followHost, which creates the view when it can and keeps it over the host. A
 * call travels as a DOM event from the page's script world to the bridge's, then through the web
 * channel to MallBridge and on to the handler. The view may go with its parent widget and be made
 * anew, while the page stays.
 */
#include "platform/qt/webengine/QtMallView.h"

#include "platform/base/Cp949.h"
#include "platform/gdi/FramebufferWindow.h"
#include "platform/qt/QtWindowWidgets.h"
#include "platform/qt/webengine/MallBridge.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

namespace {

// How often the view looks where its window is.
constexpr int kFollowMs = 50;
// The page's call crosses from its own world to the bridge's as this event.
constexpr char kEventName[] = "vuzo-mall-additem";

QString jsString(const QString& text)
{
    QString quoted = text;
    // Backslashes are doubled first; the other way round, the ones added before quotes would be
    // doubled too. a"b becomes "a\"b". Nothing else is escaped, so the text must hold no line
    // breaks.
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QWebEngineScript documentScript(const QString& name, const QString& source, quint32 world)
{
    QWebEngineScript script;
    script.setName(name);
    script.setSourceCode(source);
    // At document creation, so that the call is in place before the page's own scripts run.
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(world);
    script.setRunsOnSubFrames(false);
    return script;
}

// The page's own world gets only the call; it hands its four texts on as
// an event, and only in a document of the mall's origin.
QString pageScript(const QString& origin)
{
    return QStringLiteral(R"JS((function () {
  if (location.origin !== %1 || !window.external) return;
  window.external.AddItem = function (key, type, url, desc) {
    var texts = [String(key), String(type), String(url), String(desc)];
    document.dispatchEvent(new CustomEvent(%2, { detail: JSON.stringify(texts) }));
  };
})();)JS")
        .arg(jsString(origin), jsString(QLatin1String(kEventName)));
}

// The bridge's world, which the page cannot reach, holds the channel and
// passes the event's texts to the bridge object, queued until it is there.
QString bridgeScript(const QString& origin)
{
    QFile channelLibrary(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!channelLibrary.open(QIODevice::ReadOnly))
        return {};
    // arg applies to the literal alone, since the member call binds tighter than +; percent signs
    // in the library's text stay as they are. An empty result, when the library cannot be opened,
    // makes make return null.
    return QString::fromUtf8(channelLibrary.readAll()) + QStringLiteral(R"JS(
(function () {
  if (location.origin !== %1 || !window.qt || !qt.webChannelTransport) return;
  var mall = null, waiting = [];
  function send(t) { mall.addItem(t[0], t[1], t[2], t[3]); }
  document.addEventListener(%2, function (event) {
    var texts;
    try { texts = JSON.parse(event.detail); } catch (e) { return; }
    if (!Array.isArray(texts) || texts.length !== 4) return;
    texts = texts.map(String);
    if (mall) send(texts); else waiting.push(texts);
  });
  new QWebChannel(qt.webChannelTransport, function (channel) {
    mall = channel.objects.mall;
    waiting.forEach(send);
    waiting = [];
  });
})();)JS")
        .arg(jsString(origin), jsString(QLatin1String(kEventName)));
}

} // namespace

struct QtMallView::Impl {
    HWND host = nullptr;
    MallBridge bridge;
    QWebChannel channel;
    std::unique_ptr<QWebEnginePage> page;
    // Made once the host's top-level window has its widget; that widget is
    // its parent and may take it away first.
    QPointer<QWebEngineView> view;
    QTimer follow;

    Impl(HWND hostWindow, const QString& origin, MusicHandler onMusic)
        : host(hostWindow)
        , bridge(origin, std::move(onMusic))
    {
    }
    ~Impl()
    {
        // The view goes before the page it shows, and the page before the channel and bridge it
        // points to, which are declared earlier and so destroyed later. If the parent widget took
        // the view already, the pointer is null and the delete does nothing.
        follow.stop();
        delete view.data();
        page.reset();
    }

    void followHost();
};

void QtMallView::Impl::followHost()
{
    QWidget* top = IsWindow(host) ? topLevelWidgetOf(host) : nullptr;
    if (!top) {
        if (view)
            view->hide();
        return;
    }
    if (!view) {
        view = new QWebEngineView(top);
        // The page is kept apart from the view, so a view made after the old one was lost shows
        // the same page without loading again.
        view->setPage(page.get());
    } else if (view->parentWidget() != top) {
        // setParent hides the widget; the visibility check at the end shows it again.
        view->setParent(top);
    }
    RECT client {};
    GetClientRect(host, &client);
    POINT corners[2] = { { client.left, client.top }, { client.right, client.bottom } };
    // Client corners become top-level coordinates: a 300 by 200 host at (20, 40) gives (20, 40)
    // and (320, 240), hence a rectangle at (20, 40) of 300 by 200.
    MapWindowPoints(host, topLevelWindowOf(host), corners, 2);
    const QRect rect(corners[0].x, corners[0].y, corners[1].x - corners[0].x, corners[1].y - corners[0].y);
    if (view->geometry() != rect)
        view->setGeometry(rect);
    const bool shown = IsWindowVisible(host);
    if (view->isVisible() != shown)
        view->setVisible(shown);
}

std::unique_ptr<QtMallView> QtMallView::make(HWND host, const std::string& url, MusicHandler onMusic)
{
    const QUrl address(QString::fromStdString(cp949ToUtf8(url)), QUrl::StrictMode);
    const QString origin = MallBridge::originOf(address);
    // Widgets need a QApplication; a plain QCoreApplication is not enough.
    if (!host || origin.isEmpty() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    const QString bridge = bridgeScript(origin);
    if (bridge.isEmpty())
        return nullptr;
    auto impl = std::make_unique<Impl>(host, origin, std::move(onMusic));
    impl->page = std::make_unique<QWebEnginePage>();
    // Bridge, channel and scripts are all set up before load, so the first document has them
    // already.
    impl->bridge.setPage(impl->page.get());
    impl->channel.registerObject(QStringLiteral("mall"), &impl->bridge);
    impl->page->setWebChannel(&impl->channel, QWebEngineScript::ApplicationWorld);
    impl->page->scripts().insert(
        documentScript(QStringLiteral("vuzo-mall-page"), pageScript(origin), QWebEngineScript::MainWorld));
    impl->page->scripts().insert(
        documentScript(QStringLiteral("vuzo-mall-bridge"), bridge, QWebEngineScript::ApplicationWorld));
    impl->page->load(address);
    // The timer is a member of Impl, so its callback cannot outlive this pointer, and moving the
    // unique_ptr leaves the heap object where it is.
    Impl* p = impl.get();
    QObject::connect(&impl->follow, &QTimer::timeout, [p] { p->followHost(); });
    impl->follow.start(kFollowMs);
    p->followHost();
    return std::unique_ptr<QtMallView>(new QtMallView(std::move(impl)));
}

QtMallView::QtMallView(std::unique_ptr<Impl> impl)
    : m_impl(std::move(impl))
{
}

QtMallView::~QtMallView() = default;

