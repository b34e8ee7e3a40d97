/*
 * Runs the window layer's message queue inside Qt's event loop. Any thread that posts a message
 * writes to an eventfd; its notifier then calls pump, which handles messages, brings the Qt
 * widgets in line with the windows and sets a timer for the queue's next one. Opening replaces the
 * window layer's hooks for menus, message boxes, modal loops and dialogs with Qt's and keeps the
 * previous ones, which the destructor puts back. One system can run at a time, reachable through
 * g_running for the widget lookups.
 */
#include "platform/qt/QtWindowSystem.h"

#include "platform/base/Cp949.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Sync.h"
#include "platform/qt/FramebufferWidget.h"
#include "platform/qt/QtClipboardBridge.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/QtPopupMenu.h"
#include "platform/qt/QtColorDialog.h"
#include "platform/qt/QtComboList.h"
#include "platform/qt/QtFileDialog.h"
#include "platform/qt/QtWindowWidgets.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/ModalLoop.h"
#include "platform/ui/PopupMenuTracker.h"
#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QEventLoop>
#include <QElapsedTimer>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <thread>

namespace {

// Messages handled in one turn before Qt gets its own events again.
constexpr int kMessagesPerTurn = 500;

// Set once start has succeeded and cleared by the destructor; null makes every widget lookup
// return null.
std::atomic<QtWindowSystem::Impl*> g_running { nullptr };

} // namespace

struct QtWindowSystem::Impl {
    // Declared first so that it is destroyed last, after the timers and widgets that need an
    // application.
    std::unique_ptr<QApplication> ownApplication;
    int wakeFd = -1; // written by any thread that wakes the loop: no call into Qt
    std::unique_ptr<QSocketNotifier> notifier;
    QTimer timers; // fires when the queue's next timer is due
    QTimer turn; // the rest of a turn that handled kMessagesPerTurn
    std::map<HWND, std::unique_ptr<FramebufferWidget>> widgets;
    std::unique_ptr<QtClipboardBridge> clipboard;
    MessageWakeHook previousHook;
    PopupMenuTracker previousTracker;
    MessageBoxHandler previousMessageBox;
    ModalLoop previousModalLoop;
    ComboListPresenter previousComboList;
    FileDialogRunner previousFileDialog;
    ColorDialogRunner previousColorDialog;
    std::function<bool(const MSG&)> filter;
    int exitCode = 0;
    bool quitting = false; // a WM_QUIT or quit came: modal loops end

    // The wake hook is given back before the descriptor is closed, so that later wakes no longer
    // write to it. The widgets go here, while the application still exists.
    ~Impl()
    {
        setModalLoop(std::move(previousModalLoop));
        setMessageBoxHandler(std::move(previousMessageBox));
        setPopupMenuTracker(std::move(previousTracker));
        clipboard.reset();
        setMessageWakeHook(std::move(previousHook));
        setComboListPresenter(std::move(previousComboList));
        setFileDialogRunner(std::move(previousFileDialog));
        setColorDialogRunner(std::move(previousColorDialog));
        widgets.clear();
        notifier.reset();
        if (wakeFd >= 0)
            close(wakeFd);
    }

    bool open();
    // Makes menus, message boxes and modal loops of this thread Qt's.
    void installDialogs();
    // Handles what the queue holds, then shows the windows as they are.
    void pump();
    void showWindows();
    void showWindow(const TopLevelWindow& w);
};

bool QtWindowSystem::Impl::open()
{
    // Must not block: the drain loop below reads until read fails, and on an empty blocking
    // descriptor it would hang.
    wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd < 0)
        return false;
    notifier = std::make_unique<QSocketNotifier>(wakeFd, QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, [this] {
        std::uint64_t count = 0;
        // One read takes the whole count, so many wakes cost one pump. Draining comes before
        // pumping, so that a message posted meanwhile makes the descriptor readable again.
        while (read(wakeFd, &count, sizeof count) > 0) {
        }
        pump();
    });
    // The hook captures the number alone, not this, since other threads run it.
    const int fd = wakeFd;
    previousHook = setMessageWakeHook([fd] {
        const std::uint64_t one = 1;
        // A full counter already wakes the loop; nothing is lost.
        [[maybe_unused]] const ssize_t written = write(fd, &one, sizeof one);
    });
    previousComboList = setComboListPresenter(showComboList);
    previousFileDialog = setFileDialogRunner(runQtFileDialog);
    previousColorDialog = setColorDialogRunner(runQtColorDialog);
    timers.setSingleShot(true);
    QObject::connect(&timers, &QTimer::timeout, [this] { pump(); });
    turn.setSingleShot(true);
    QObject::connect(&turn, &QTimer::timeout, [this] { pump(); });
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        setScreenSize(screen->geometry().width(), screen->geometry().height());
        const QRect area = screen->availableGeometry();
        // RECT's right and bottom lie one past the area, while QRect::right() is the last pixel: a
        // width of 1920 from 0 gives 1920 here, not 1919.
        setWorkArea(RECT { area.left(), area.top(), area.left() + area.width(), area.top() + area.height() });
    }
    installDialogs();
    clipboard = std::make_unique<QtClipboardBridge>();
    return true;
}

void QtWindowSystem::Impl::installDialogs()
{
    // The thread that opens the system is the one allowed to show Qt menus and boxes; on another,
    // a menu returns 0, as if dismissed.
    const std::thread::id self = std::this_thread::get_id();
    previousTracker = setPopupMenuTracker([self](HMENU menu, UINT flags, int x, int y, HWND owner) -> UINT {
        return std::this_thread::get_id() == self ? trackQtPopupMenu(menu, flags, x, y, owner) : 0;
    });
    // Another thread cannot show Qt: its box is the line a command-line tool writes.
    previousMessageBox
        = setMessageBoxHandler([self](HWND owner, const std::string& text, const std::string& caption, UINT style) {
              if (std::this_thread::get_id() == self)
                  return showQtMessageBox(owner, text, caption, style);
              return writeMessageBoxLine(owner, text, caption, style);
          });
    previousModalLoop = setModalLoop([this](const std::function<bool()>& done) {
        // Qt's events pump the queue; each turn ends after what arrived was handled.
        while (!done()) {
            // Stays set after a quit, so nested modal loops end one after the other, each
            // returning false.
            if (quitting)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
        return true;
    });
}

// Can be entered again from within itself: a dispatched message may open a modal loop, whose event
// processing calls pump. The message and the count are therefore local.
void QtWindowSystem::Impl::pump()
{
    MSG msg {};
    int handled = 0;
    // The limit is tested first, so no message is taken off the queue without being handled.
    while (handled < kMessagesPerTurn && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            exitCode = static_cast<int>(msg.wParam);
            quitting = true;
            QCoreApplication::exit(exitCode);
            break;
        }
        // A filter that returns true has consumed the message.
        if (!filter || !filter(msg))
            dispatchLoopMessage(msg);
        ++handled;
    }
    showWindows();
    // The limit was reached and more may wait. A timer of 0 lets Qt handle its input and painting
    // first; if nothing was left, the extra turn just finds an empty queue.
    if (handled == kMessagesPerTurn)
        turn.start(0);
    const DWORD delay = nextTimerDelay();
    if (delay == INFINITE)
        timers.stop();
    else
        timers.start(static_cast<int>(std::min<DWORD>(delay, 0x7FFFFFFF)));
}

void QtWindowSystem::Impl::showWindow(const TopLevelWindow& w)
{
    // The lookup adds an empty entry for a window not seen before, which gets its widget here.
    auto& widget = widgets[w.window];
    if (!widget)
        widget = std::make_unique<FramebufferWidget>(w.window);
    const QRect rect(w.rect.left, w.rect.top, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top);
    // Geometry, title and visibility are set only where they differ, since this runs for each
    // window on every pump.
    if (widget->geometry() != rect)
        widget->setGeometry(rect);
    const QString title = QString::fromStdString(cp949ToUtf8(w.title));
    if (widget->windowTitle() != title)
        widget->setWindowTitle(title);
    if (w.visible != widget->isVisible())
        widget->setVisible(w.visible);
    if (takeWindowDrawn(w.window))
        widget->update();
    widget->followControls();
    widget->showCursor();
}

void QtWindowSystem::Impl::showWindows()
{
    // First every window still there is marked and shown, then widgets without a mark are dropped.
    std::map<HWND, bool> live;
    for (const TopLevelWindow& w : topLevelWindows()) {
        live[w.window] = true;
        showWindow(w);
    }
    for (auto it = widgets.begin(); it != widgets.end();) {
        if (live.count(it->first)) {
            ++it;
            continue;
        }
        // Qt may be inside one of the widget's own handlers further up: it goes once Qt is done.
        it->second->hide();
        // Ownership passes from the map to Qt; erasing the entry alone would delete the widget at
        // once.
        it->second.release()->deleteLater();
        it = widgets.erase(it);
    }
}

// Returns null when a system is already running, when the existing application is not a
// QApplication, or when opening fails. QApplication keeps references to argc and argv, so both
// must outlive it.
std::unique_ptr<QtWindowSystem> QtWindowSystem::start(int& argc, char** argv)
{
    if (g_running.load())
        return nullptr;
    auto impl = std::make_unique<Impl>();
    if (!QCoreApplication::instance())
        impl->ownApplication = std::make_unique<QApplication>(argc, argv);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || !impl->open())
        return nullptr;
    g_running.store(impl.get());
    // Handles messages posted before the wake hook was installed, which woke nothing.
    QTimer::singleShot(0, [p = impl.get()] { p->pump(); });
    return std::unique_ptr<QtWindowSystem>(new QtWindowSystem(std::move(impl)));
}

QtWindowSystem::QtWindowSystem(std::unique_ptr<Impl> impl)
    : m_impl(std::move(impl))
{
}

// Cleared before m_impl is destroyed, so lookups during the teardown find null and not a
// half-destroyed Impl.
QtWindowSystem::~QtWindowSystem() { g_running.store(nullptr); }

int QtWindowSystem::run()
{
    // Forgets an earlier quit, so that modal loops work in a new run.
    m_impl->quitting = false;
    m_impl->pump();
    return QCoreApplication::exec();
}

void QtWindowSystem::quit(int code)
{
    m_impl->exitCode = code;
    // exit ends Qt's own loops, but the modal loop above calls processEvents itself and ends only
    // by this flag.
    m_impl->quitting = true;
    QCoreApplication::exit(code);
}

bool QtWindowSystem::runUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    // A tick now and then, so that the wait below looks at done() again.
    QTimer tick;
    tick.start(10);
    // Only the wake hook, the timers and Qt's own events make the loop pump.
    while (!done()) {
        // done() is asked before the clock, so a condition already met gives true even with ms at
        // 0. The time is checked between turns only, and a long handler can overrun it.
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

void QtWindowSystem::setMessageFilter(std::function<bool(const MSG& message)> filter)
{
    m_impl->filter = std::move(filter);
}

QWidget* windowWidget(HWND window)
{
    QtWindowSystem::Impl* impl = g_running.load();
    if (!impl)
        return nullptr;
    // Uses find, because operator[] would add an empty entry for an unknown window. The widget
    // stays owned by the map and goes with its window, so callers should not keep it.
    auto it = impl->widgets.find(window);
    return it == impl->widgets.end() ? nullptr : it->second.get();
}

QWidget* topLevelWidgetOf(HWND window)
{
    // Only top-level windows have an entry in the map, so a control is first traced up to the
    // window without a parent.
    while (HWND parent = GetParent(window))
        window = parent;
    return windowWidget(window);
}
