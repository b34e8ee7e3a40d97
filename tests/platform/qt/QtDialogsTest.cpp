// The modal pieces of the Qt back end: popup menus, message boxes, modal and
// modeless dialogs, and the desktop clipboard.

#include "platform/base/ClipboardFormats.h"
#include "platform/base/Cp949.h"
#include "platform/base/RecordingMessageBox.h"
#include "platform/qt/QtWindowWidgets.h"
#include "platform/ui/ClipboardGuard.h"
#include "platform/ui/PopupMenuTracker.h"
#include "platform/ui/ScriptedMenuTracker.h"
#include "platform/ui/WindowPlacement.h"
#include "tests/platform/qt/QtTestApp.h"
#include "tests/platform/ui/DialogScript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// The limit for one wait and for a Driver. Where a wait surrounds a Driver it is given twice this,
// so the Driver gives up first and can close what is blocking.
constexpr int kWaitMs = 10000;
// Private messages above WM_USER. They differ so that log.only() can pick out the worker threads'
// posts from the message that opens a menu or dialog.
constexpr UINT kNext = WM_USER + 1;
constexpr UINT kWorkerPost = WM_USER + 10;

// Acts from inside the loop that a call runs: every 10 ms it asks step(),
// which returns true once it has done its part. After kWaitMs it gives up and
// calls giveUp(), so that a call that never returns fails the test instead of
// hanging it.
class Driver {
public:
    // Starts at once, so a Driver must be built before the blocking call it acts in. Its timer
    // fires only while an event loop runs on this thread, which is what the blocking call
    // provides. The connected lambda holds this, so the object has to stay where it is.
    Driver(std::function<bool()> step, std::function<void()> giveUp)
        : m_step(std::move(step))
        , m_giveUp(std::move(giveUp))
    {
        m_clock.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // The step is asked before the clock is looked at, so a step that succeeds late still
            // counts as done.
            if (m_step()) {
                m_timer.stop();
            } else if (m_clock.elapsed() > kWaitMs) {
                // Stopped before giveUp() runs, so that an event loop entered from there cannot
                // trigger a second round.
                m_timer.stop();
                m_gaveUp = true;
                m_giveUp();
            }
        });
        m_timer.start(10);
    }
    bool gaveUp() const { return m_gaveUp; }

private:
    std::function<bool()> m_step;
    std::function<void()> m_giveUp;
    QTimer m_timer;
    QElapsedTimer m_clock;
    bool m_gaveUp = false;
};

void closePopups()
{
    // Closes the innermost popup first and asks again, since closing a submenu can leave its
    // parent menu as the active popup.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

// This file's literals are UTF-8.
QString utf8(const char* text) { return QString::fromUtf8(text); }

// Takes a point in the widget's own coordinates and works out the global one. The release reports
// no buttons held, because Qt describes the state after the event. Both events are delivered
// before the function returns.
void click(QWidget* widget, QPoint at)
{
    const QPointF local(at), global(widget->mapToGlobal(QPointF(at)));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
}

// The shown window of a test, with its Qt widget.
struct Shown {
    HWND window;
    QWidget* widget = nullptr;

    // The window is created in the initialiser list, before the wait asks for its widget. If the
    // wait runs out, widget may still be null, which is why tests that use it assert it first. The
    // log has to outlive this object.
    Shown(WindowLog& log, int x, int y, int width, int height)
        : window(log.create(WS_VISIBLE, x, y, width, height))
    {
        qtBackEnd().runUntil([&] { return (widget = windowWidget(window)) && widget->isVisible(); }, kWaitMs);
    }
    ~Shown() { DestroyWindow(window); }
};

} // namespace

TEST(QtPopupMenu, ARealPopupAnswersASyntheticClick)
{
    qtBackEnd();
    WindowLog log;
    Shown owner(log, 30, 20, 300, 200);
    ASSERT_TRUE(owner.widget);
    HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(4));
    HMENU popup = GetSubMenu(menu, 0);
    ASSERT_TRUE(popup);
    // Both calls return the previous state, so these lines also check that item 203 started
    // enabled and item 32783 unchecked.
    ASSERT_EQ(EnableMenuItem(popup, 203, MF_BYCOMMAND | MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
    ASSERT_EQ(CheckMenuItem(popup, 32783, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    struct Case {
        const char* name;
        std::vector<const char*> clicks; // item texts, popup after popup; then Escape
        UINT chosen;
    } cases[] = {
        { "a command", { "재생(&P)" }, 202 },
        { "a command in a submenu", { "품질", "보통" }, 32782 },
        { "a grey command, then Escape", { "중지(&S)" }, 0 },
        { "Escape", {}, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counts the clicks made so far. It lives outside the step because each tick performs at
        // most one click: for the submenu case, "품질" on one tick and "보통" on a later one, when the
        // submenu has become the active popup.
        std::size_t next = 0;
        bool checkedShown = false;
        Driver driver(
            [&] {
                auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!shown || !shown->isVisible())
                    return false;
                // Looks at whichever popup is active, and leaves the flag alone when the item is
                // not in it. The flag is therefore checked below only for the case that opens a
                // submenu.
                for (QAction* a : shown->actions())
                    if (a->text() == utf8("높음"))
                        checkedShown = a->isChecked();
                // Reached when a popup is still open after the last click. A grey item does not
                // close the menu, so with one click listed next is 1, equal to the size, and
                // Escape ends the call with 0. With no clicks listed this happens on the first
                // tick that sees the menu.
                if (next == c.clicks.size()) {
                    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QCoreApplication::sendEvent(shown, &escape);
                    return true;
                }
                for (QAction* a : shown->actions())
                    if (a->text() == utf8(c.clicks[next])) {
                        click(shown, shown->actionGeometry(a).center());
                        return ++next > c.clicks.size();
                    }
                return false;
            },
            closePopups);
        // With TPM_RETURNCMD the return value is the chosen item's id, or 0 when nothing was
        // chosen.
        EXPECT_EQ(TrackPopupMenuEx(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, 100, 80, owner.window, nullptr),
            static_cast<BOOL>(c.chosen));
        EXPECT_FALSE(driver.gaveUp());
        if (c.clicks.size() > 1) {
            EXPECT_TRUE(checkedShown);
        }
        // Clears away popups still open, so the next case's driver cannot mistake an old menu for
        // its own.
        closePopups();
    }
    // Destroys the popup as well, since it is a submenu of this menu.
    DestroyMenu(menu);
}

TEST(QtPopupMenu, AChoiceToPostReachesTheOwnerAndTheScriptedTrackerStandsIn)
{
    qtBackEnd();
    WindowLog log;
    Shown owner(log, 30, 20, 300, 200);
    HMENU menu = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuA(menu, MF_STRING, 41, "Forty-one"));
    // The menu opens from a message the loop dispatched, and another thread's
    // posts are delivered while it is open.
    BOOL tracked = -1;
    // The -1 in tracked means that the call has not returned yet, as neither TRUE nor FALSE has
    // that value.
    log.answers[kNext] = [&](HWND window, WPARAM, LPARAM) -> LRESULT {
        // The thread is joined before the menu opens, so the post is already queued by then. This
        // handler is still running, so only the menu's own loop can deliver it.
        std::thread([window] { PostMessageA(window, kWorkerPost, 0, 0); }).join();
        // Without TPM_RETURNCMD the call only reports success, and the chosen id reaches the owner
        // in a WM_COMMAND.
        tracked = TrackPopupMenuEx(menu, 0, 60, 60, window, nullptr);
        return 0;
    };
    Driver driver(
        [&] {
            auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // Clicks only after the worker's post has been logged, so the call cannot end normally
            // unless posts are delivered while the menu is open.
            if (!shown || !shown->isVisible() || shown->actions().empty() || log.only({ kWorkerPost }).empty())
                return false;
            click(shown, shown->actionGeometry(shown->actions()[0]).center());
            return true;
        },
        closePopups);
    PostMessageA(owner.window, kNext, 0, 0);
    ASSERT_TRUE(qtBackEnd().runUntil([&] { return tracked != -1; }, 2 * kWaitMs));
    EXPECT_EQ(tracked, TRUE);
    EXPECT_FALSE(driver.gaveUp());
    // The command is posted, so it may arrive after the tracking call has returned and needs a
    // wait of its own.
    ASSERT_TRUE(qtBackEnd().runUntil([&] { return !log.only({ WM_COMMAND }).empty(); }, kWaitMs));
    EXPECT_EQ(log.only({ WM_COMMAND })[0].wParam, 41u);
    {
        // A scripted tracker answers instead of the Qt popup while it lives.
        ScriptedMenuTracker tracker({ 41 });
        EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 60, 60, owner.window, nullptr), 41);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    // A menu of another thread's shows nothing there.
    BOOL fromThread = -1;
    // The thread uses a menu it created itself. The result is read after the join, so it needs no
    // further synchronisation.
    std::thread other([&] {
        HMENU own = CreatePopupMenu();
        AppendMenuA(own, MF_STRING, 5, "Five");
        fromThread = TrackPopupMenuEx(own, TPM_RETURNCMD, 0, 0, nullptr, nullptr);
        DestroyMenu(own);
    });
    other.join();
    EXPECT_EQ(fromThread, 0);
    DestroyMenu(menu);
}

TEST(QtMessageBox, TheQtBoxShowsTheStyleAndAnswersWithTheButtonClicked)
{
    qtBackEnd();
    WindowLog log;
    Shown owner(log, 30, 20, 300, 200);
    struct Case {
        const char* name;
        const char* text;
        UINT style;
        QMessageBox::StandardButtons buttons;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton clicked;
        int answer;
    } cases[] = {
        { "OK with the information icon", "<FORM>에 action 속성이 없습니다.", MB_OK | MB_ICONINFORMATION,
            QMessageBox::Ok, QMessageBox::Information, QMessageBox::Ok, IDOK },
        { "Yes and No, No clicked", "선택한 슬라이드를 삭제하시겠습니까?", MB_YESNO | MB_ICONQUESTION,
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QMessageBox::No, IDNO },
        { "Yes, No and Cancel, Cancel clicked", "변경된 내용을 저장하시겠습니까?", MB_YESNOCANCEL | MB_ICONQUESTION,
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question, QMessageBox::Cancel,
            IDCANCEL },
        { "Yes, No and Cancel, Yes clicked", "a", MB_YESNOCANCEL,
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoIcon, QMessageBox::Yes, IDYES },
        { "OK and Cancel with the stop icon", "Too many scans\r\nin the file", MB_OKCANCEL | MB_ICONSTOP,
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Critical, QMessageBox::Ok, IDOK },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMessageBox* seen = nullptr;
        QString text, title;
        // The step copies the text and title while the box is open, because the box belongs to the
        // MessageBoxA call and seen must not be used after that returns. The checks inside run
        // once, as the step returns true right after its click.
        Driver driver(
            [&] {
                seen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!seen || !seen->isVisible())
                    return false;
                text = seen->text();
                title = seen->windowTitle();
                EXPECT_EQ(seen->standardButtons(), c.buttons);
                EXPECT_EQ(seen->icon(), c.icon);
                // Plain text keeps "<FORM>" in the first case visible as typed; as rich text Qt
                // could take it for a tag.
                EXPECT_EQ(seen->textFormat(), Qt::PlainText);
                EXPECT_EQ(seen->parentWidget(), owner.widget);
                seen->button(c.clicked)->click();
                return true;
            },
            [] {
                if (QWidget* box = QApplication::activeModalWidget())
                    box->close();
            });
        EXPECT_EQ(MessageBoxA(owner.window, utf8ToCp949(c.text).c_str(), "Vuzo", c.style), c.answer);
        EXPECT_FALSE(driver.gaveUp());
        // The caller's CR LF pairs are expected as single line feeds in the Qt box.
        EXPECT_EQ(text, utf8(c.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        EXPECT_EQ(title, QStringLiteral("Vuzo"));
    }
}

TEST(QtMessageBox, TheRecordingBoxStandsInAndOtherThreadsWriteALine)
{
    qtBackEnd();
    {
        // Stands in only within this block, so the box from the other thread below does not reach
        // it.
        RecordingMessageBox boxes(IDNO);
        EXPECT_EQ(MessageBoxA(nullptr, utf8ToCp949("질문").c_str(), "Vuzo", MB_YESNO | MB_ICONQUESTION), IDNO);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.calls()[0].text, utf8ToCp949("질문"));
    }
    // A box of another thread never shows Qt there: it is a line on standard error.
    testing::internal::CaptureStderr();
    int answer = 0;
    std::thread other([&] { answer = MessageBoxA(nullptr, "WaitSync Timeout", "Error", MB_OK | MB_ICONINFORMATION); });
    // Joined before the checks, so that both the captured line and the answer are complete. The
    // line has the form title, colon, text.
    other.join();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: WaitSync Timeout\n");
    EXPECT_EQ(answer, IDOK);
}

TEST(QtDialog, AModalDialogShowsOverItsDisabledOwnerAndDeliversPostsUntilItCloses)
{
    qtBackEnd();
    // Runs the same scenario twice: with the dialog opened directly by the test, and with it
    // opened inside a message handler, where the dialog's loop is nested in the one that
    // dispatched the message.
    for (const bool fromACommand : { false, true }) {
        SCOPED_TRACE(fromACommand ? "opened by a command the loop dispatched" : "opened by the program");
        WindowLog log;
        Shown owner(log, 100, 80, 600, 400);
        ASSERT_TRUE(owner.widget);
        // A window that is not shown and only collects the worker's posts in the log, apart from
        // the dialog and its owner.
        HWND target = log.create(0, 0, 0, 10, 10);
        DialogScript script;
        // Filled in from WM_INITDIALOG, because the modal call hands nothing back until the dialog
        // has closed. Until then the driver sees null and keeps waiting.
        HWND dialog = nullptr;
        std::thread worker;
        script.answers[WM_INITDIALOG] = [&](HWND d, WPARAM, LPARAM) -> INT_PTR {
            dialog = d;
            // Started while the dialog is being set up, so its three posts are due while the modal
            // call runs. The target is captured by value, so the thread depends on no local
            // variable.
            worker = std::thread([target] {
                for (WPARAM i = 0; i < 3; ++i)
                    PostMessageA(target, kWorkerPost, i, 0);
            });
            return TRUE;
        };
        // Closing the window asks for Cancel, which the procedure answers.
        script.answers[WM_COMMAND] = [](HWND d, WPARAM wParam, LPARAM) -> INT_PTR {
            // EndDialog supplies the value that DialogBoxParamA returns, so the result expected
            // below is IDCANCEL.
            if (LOWORD(wParam) == IDCANCEL)
                EndDialog(d, IDCANCEL);
            return TRUE;
        };
        bool ownerDisabled = false;
        QRect geometry;
        Driver driver(
            [&] {
                QWidget* shown = dialog ? windowWidget(dialog) : nullptr;
                if (!shown || !shown->isVisible() || log.only({ kWorkerPost }).size() < 3)
                    return false;
                // Read while the dialog is open, since the owner is expected to be enabled again
                // once the call has returned. The geometry is kept for the same reason: the widget
                // goes away with the dialog.
                ownerDisabled = !IsWindowEnabled(owner.window);
                geometry = shown->geometry();
                shown->close();
                return true;
            },
            [&] { EndDialog(dialog, -99); });
        INT_PTR result = -2;
        const auto run = [&] {
            result = DialogBoxParamA(
                nullptr, MAKEINTRESOURCEA(201), owner.window, DialogScript::procedure, script.param());
        };
        if (fromACommand) {
            // The handler refers to run and the other locals of this round, so the dialog has to
            // be opened and closed before the round ends.
            log.answers[kNext] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
                run();
                return 0;
            };
            PostMessageA(owner.window, kNext, 0, 0);
            ASSERT_TRUE(qtBackEnd().runUntil([&] { return result != -2; }, 2 * kWaitMs));
        } else {
            run();
        }
        EXPECT_EQ(result, IDCANCEL);
        // Destroying a std::thread that is still joinable ends the program, so the worker is
        // joined before it goes out of scope, and before its target window is destroyed.
        worker.join();
        EXPECT_FALSE(driver.gaveUp());
        EXPECT_TRUE(ownerDisabled);
        EXPECT_TRUE(IsWindowEnabled(owner.window));
        EXPECT_FALSE(IsWindow(dialog));
        // Shown centred on the owner.
        EXPECT_EQ(geometry.x(), 100 + (600 - geometry.width()) / 2);
        EXPECT_EQ(geometry.y(), 80 + (400 - geometry.height()) / 2);
        EXPECT_EQ(log.only({ kWorkerPost }).size(), 3u);
        // The Qt widget may go a little later than the window it shows, so its removal is waited
        // for while the handle itself is checked at once.
        EXPECT_TRUE(qtBackEnd().runUntil([&] { return !windowWidget(dialog); }, kWaitMs));
        DestroyWindow(target);
    }
}

TEST(QtDialog, AModelessDialogShowsAndGoesWithItsCaller)
{
    qtBackEnd();
    WindowLog log;
    Shown owner(log, 100, 80, 600, 400);
    DialogScript script;
    // Returns as soon as the dialog exists, so no Driver is needed and the test pumps the loop
    // itself.
    HWND dialog
        = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(201), owner.window, DialogScript::procedure, script.param());
    ASSERT_TRUE(dialog);
    ShowWindow(dialog, SW_SHOW);
    QWidget* shown = nullptr;
    ASSERT_TRUE(qtBackEnd().runUntil([&] { return (shown = windowWidget(dialog)) && shown->isVisible(); }, kWaitMs));
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("Vuzo"));
    // Unlike the modal dialog above, a modeless one leaves its owner enabled.
    EXPECT_TRUE(IsWindowEnabled(owner.window));
    // Shows that painting reaches the dialog's procedure, not just that a Qt widget is on the
    // screen.
    ASSERT_TRUE(qtBackEnd().runUntil([&] { return !script.only(WM_PAINT).empty(); }, kWaitMs));
    DestroyWindow(dialog);
    ASSERT_TRUE(qtBackEnd().runUntil([&] { return !windowWidget(dialog); }, kWaitMs));
    EXPECT_TRUE(IsWindow(owner.window));
}

TEST(QtClipboardBridge, ARegisteredFormatPutByAWindowIsReadThroughQtsClipboard)
{
    qtBackEnd();
    WindowLog log;
    HWND window = log.create(0, 0, 0, 10, 10);
    const UINT format = RegisterClipboardFormatA("QV_Component");
    // The MIME type under which Qt names a Windows clipboard format, with the registered name as
    // its value.
    const QString type = QStringLiteral("application/x-qt-windows-mime;value=\"QV_Component\"");
    // Bytes as they are: a NUL inside and CP949 text.
    const std::string payload = std::string("<item a=\"1\"/>\0", 14) + utf8ToCp949("말풍선");
    {
        // Closes the clipboard at the end of the block, before the test looks at the desktop's
        // side.
        ClipboardGuard clipboard(window);
        ASSERT_TRUE(clipboard.isOpen());
        ASSERT_TRUE(EmptyClipboard());
        // SetClipboardData requires movable memory. Once it succeeds the clipboard owns the block,
        // so the test does not free it.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, payload.size());
        std::copy(payload.begin(), payload.end(), static_cast<char*>(GlobalLock(block)));
        GlobalUnlock(block);
        ASSERT_TRUE(SetClipboardData(format, block));
        ASSERT_TRUE(clipboard.setText(CF_TEXT, utf8ToCp949("글상자")));
    }
    QClipboard* desktop = QGuiApplication::clipboard();
    // The desktop clipboard may follow a little later than the window layer's, so the format is
    // waited for.
    ASSERT_TRUE(
        qtBackEnd().runUntil([&] { return desktop->mimeData() && desktop->mimeData()->hasFormat(type); }, kWaitMs));
    const QByteArray bytes = desktop->mimeData()->data(type);
    // Built with an explicit size, so the NUL does not cut the comparison short: the tag has 13
    // characters and the NUL makes 14, with the CP949 text after it.
    EXPECT_EQ(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())), payload);
    EXPECT_EQ(desktop->text(), QString::fromUtf8("글상자"));
    DestroyWindow(window);
}

TEST(QtClipboardBridge, WhatAnotherProgramPutsOnTheDesktopClipboardIsTakenIn)
{
    qtBackEnd();
    WindowLog log;
    HWND window = log.create(0, 0, 0, 10, 10);
    const UINT slide = RegisterClipboardFormatA("QV_Slide");
    // The clipboard takes ownership in setMimeData(), so the test does not delete the object and
    // keeps the pointer only to compare it at the end.
    auto* data = new QMimeData;
    data->setText(QString::fromUtf8("붙여넣기"));
    data->setData(QStringLiteral("application/x-qt-windows-mime;value=\"QV_Slide\""), QByteArray("<copy></copy>"));
    data->setData(QStringLiteral("application/x-qt-windows-mime;value=\"Not_Registered_Here\""), QByteArray("x"));
    data->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
    QGuiApplication::clipboard()->setMimeData(data);
    // Waits for the registered format to become available, which shows that the desktop's data has
    // been taken in before the clipboard is opened.
    ASSERT_TRUE(qtBackEnd().runUntil([&] { return IsClipboardFormatAvailable(slide) != FALSE; }, kWaitMs));
    {
        ClipboardGuard clipboard(window);
        ASSERT_TRUE(clipboard.isOpen());
        // The text put in through Qt as Unicode comes out as CP949, while the registered format's
        // bytes come through unchanged.
        EXPECT_EQ(clipboard.text(CF_TEXT), utf8ToCp949("붙여넣기"));
        EXPECT_EQ(clipboard.text(slide), "<copy></copy>");
    }
    // Only formats this program registered come in.
    EXPECT_EQ(registeredClipboardFormat("Not_Registered_Here"), 0u);
    // Taking in is not a change of ours: the other program's data stays on the desktop.
    PostMessageA(window, kNext, 0, 0);
    // The message serves as a marker: once it is logged, the loop has run again after the data was
    // taken in, which gives a write back to the desktop its chance to show.
    ASSERT_TRUE(qtBackEnd().runUntil([&] { return !log.only({ kNext }).empty(); }, kWaitMs));
    // Compares the pointer, not the contents: even an equal copy put on the desktop clipboard by
    // the program would fail.
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData(), data);
    DestroyWindow(window);
}
