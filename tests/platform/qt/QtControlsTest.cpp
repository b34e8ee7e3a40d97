// The standard controls and file dialogs as the Qt back end shows them,
// driven through Qt with synthetic input.

#include "platform/base/Cp949.h"
#include "platform/base/RecordingMessageBox.h"
#include "platform/gdi/GdiPaint.h"
#include "platform/gdi/GdiText.h"
#include "platform/qt/QtWindowWidgets.h"
#include "platform/ui/ButtonControl.h"
#include "platform/ui/ComboBoxControl.h"
#include "platform/ui/EditControl.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/StandardControls.h"
#include "platform/ui/ToolTipControl.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPlacement.h"
#include "tests/platform/qt/QtNextDialog.h"
#include "tests/platform/qt/QtTestApp.h"
#include "tests/platform/ui/WindowLog.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QFileDialog>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

// An upper limit, not a delay: QTest::qWaitFor returns as soon as its condition holds. The
// watchdog in the file dialog test runs for three times this value, 30 seconds.
constexpr int kWaitMs = 10000;

// A shown top-level window at (40, 30) of 400 x 300 whose procedure logs
// what its controls send it, once Qt shows it.
struct Shown {
    // Declared before top, because members are initialised in declaration order and top's
    // initialiser calls log.create().
    WindowLog log;
    HWND top = log.create(WS_VISIBLE, 40, 30, 400, 300);
    QWidget* widget = nullptr;

    // Checks here are EXPECT_, since gtest's ASSERT_ returns from the function and does not
    // compile in a constructor. A failed set-up is therefore reported, but the test body still
    // runs.
    Shown()
    {
        EXPECT_TRUE(registerStandardControls());
        // The condition assigns widget on each try, so after a timeout it is null or points to a
        // widget that is not visible yet.
        qtBackEnd().runUntil([&] { return (widget = windowWidget(top)) && widget->isVisible(); }, kWaitMs);
        EXPECT_TRUE(widget);
        if (widget) {
            widget->activateWindow();
            // Keyboard focus in Qt belongs to the active window, so the tests that check
            // hasFocus() depend on this wait.
            EXPECT_TRUE(qtBackEnd().runUntil([&] { return widget->isActiveWindow(); }, kWaitMs));
        }
    }
    // The destructor body runs before the members are destroyed, so log still exists for what the
    // window's procedure receives during destruction.
    ~Shown() { DestroyWindow(top); }

    // Takes UTF-8 text and converts it to CP949 for the ANSI call. The rectangle is relative to
    // the parent, which is top when none is given. For a child window the menu argument carries
    // the control's id, hence the cast of id to HMENU.
    HWND make(const char* className, DWORD style, const char* text, QRect r, UINT id, HWND parent = nullptr) const
    {
        return CreateWindowExA(0, className, utf8ToCp949(text).c_str(), WS_CHILD | WS_VISIBLE | style, r.x(), r.y(),
            r.width(), r.height(), parent ? parent : top, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr,
            nullptr);
    }
    bool waitFor(const std::function<bool()>& done) const { return qtBackEnd().runUntil(done, kWaitMs); }
    // A press and release of the left button at a point of the top-level window.
    void click(QPoint at) const
    {
        // QTest sends the events to the widget it is given, not to a child under the point, so the
        // window layer has to work out which control was hit. The widget must not be null.
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    }
};

// Reads the text from the window rather than from its Qt field, so a match shows that typing
// reached the window layer. Text beyond 255 bytes is cut off, and a Korean syllable takes two
// bytes in CP949.
std::string cp949Text(HWND window)
{
    char buffer[256] = {};
    GetWindowTextA(window, buffer, sizeof buffer);
    return cp949ToUtf8(buffer);
}

// Finds the Qt field of type W that carries the window's handle in its "vuzoWindow" property, or
// null if there is none. The tests poll it both for a field to appear and for one to go away.
template <class W>
W* fieldOf(QWidget* top, HWND window)
{
    // The search is recursive, so a field whose window sits inside another child window is found
    // too. A widget without the property yields 0, which matches no real handle.
    for (W* w : top->findChildren<W*>())
        if (w->property("vuzoWindow").template value<quintptr>() == reinterpret_cast<quintptr>(window))
            return w;
    return nullptr;
}

// Runs action on the dialog that opens next, once Qt shows it.
void onNextDialog(const std::function<void(QFileDialog*)>& action) { onNextModalDialog<QFileDialog>(action); }

// Types text as a user does: ASCII through the keys, the rest (Korean)
// through the input method.
void type(QWidget* field, const QString& text)
{
    // Goes through UTF-16 units one at a time. That suits Korean syllables, which take one unit
    // each; a character outside the basic plane would be sent as two halves.
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(field, c.toLatin1());
            continue;
        }
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QCoreApplication::sendEvent(field, &commit);
    }
}

// Goes to folder and types name into the dialog's file name field, then
// presses Enter, as a user does.
void typeAndAccept(QFileDialog* dialog, const QString& folder, const QString& name)
{
    dialog->setDirectory(folder);
    // The name that Qt's own dialog gives its file name field. A native desktop dialog has no such
    // child, and the assertion below would fail.
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // An ASSERT_ in a helper leaves only the helper: the caller carries on with the dialog still
    // open, and the watchdog in the test then closes it.
    ASSERT_TRUE(field);
    // The user's window: what is typed there replaces the name selected in the list.
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, kWaitMs));
    field->clear();
    // Selects whatever the field holds at this moment, so that the first character typed replaces
    // it instead of being added to it.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    type(field, name);
    QTest::keyClick(field, Qt::Key_Return);
}

// Pairs of a shown name and a pattern, each ended by a NUL. The list ends with an empty string,
// made by the last written \0 followed by the literal's own terminator.
constexpr char kFilters[] = "Vuzo Files (*.kvz)\0*.kvz\0All Files (*.*)\0*.*\0";

} // namespace

TEST(QtControls, EditControlsAreQtFieldsThatFollowTheirWindows)
{
    Shown shown;
    HWND line = shown.make("EDIT", 0, "한 줄", QRect(10, 10, 150, 24), 11);
    HWND page = shown.log.create(WS_CHILD | WS_VISIBLE, 20, 50, 300, 200, shown.top, 5);
    HWND text = shown.make("EDIT", ES_MULTILINE | ES_READONLY | WS_VSCROLL, "첫 줄\r\n둘째 줄", QRect(6, 20, 243, 88), 208, page);
    ASSERT_TRUE(line && text);
    QLineEdit* lineField = nullptr;
    QPlainTextEdit* textField = nullptr;
    // The && stops at the first field still missing, so both pointers are set only once the whole
    // condition holds.
    ASSERT_TRUE(shown.waitFor([&] {
        return (lineField = fieldOf<QLineEdit>(shown.widget, line)) && (textField = fieldOf<QPlainTextEdit>(shown.widget, text))
            && textField->isVisible();
    }));
    EXPECT_EQ(lineField->geometry(), QRect(10, 10, 150, 24));
    EXPECT_EQ(lineField->text(), QString::fromUtf8("한 줄"));
    EXPECT_FALSE(lineField->isReadOnly());
    // The field is placed in the top-level widget, so the offsets add up: the page at (20, 50)
    // plus the control at (6, 20) gives (26, 70).
    EXPECT_EQ(textField->geometry(), QRect(26, 70, 243, 88));
    EXPECT_EQ(textField->toPlainText(), QString::fromUtf8("첫 줄\n둘째 줄"));
    EXPECT_TRUE(textField->isReadOnly());
    EXPECT_EQ(textField->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    struct Step {
        const char* name;
        std::function<void()> act;
        std::function<bool()> done;
    };
    // The steps share the same two windows and build on one another, so their order matters. The
    // text grows from "한 줄" to "한 줄ab" and then "한 줄ab한". The focus step does nothing itself: it
    // checks the focus set by the typing step, which the step after it takes away.
    const Step steps[] = {
        { "the program's text is shown", [&] { SetWindowTextA(text, utf8ToCp949("단축키 목록\r\n재생").c_str()); },
            [&] { return textField->toPlainText() == QString::fromUtf8("단축키 목록\n재생"); } },
        { "typed keys become the window's text",
            [&] {
                lineField->setFocus();
                QTest::keyClicks(lineField, QStringLiteral("ab"));
            },
            [&] { return cp949Text(line) == "한 줄ab"; } },
        { "an input method's text becomes the window's text",
            [&] {
                // Text still being composed is not part of the field's text. The commit replaces
                // it, so the expected result holds "한" and no stray "ㅎ".
                QInputMethodEvent composing(QString::fromUtf8("ㅎ"), {});
                QCoreApplication::sendEvent(lineField, &composing);
                QInputMethodEvent commit;
                commit.setCommitString(QString::fromUtf8("한"));
                QCoreApplication::sendEvent(lineField, &commit);
            },
            [&] { return cp949Text(line) == "한 줄ab한"; } },
        { "a Qt field that takes the focus gives it to its window", [] {}, [&] { return GetFocus() == line; } },
        { "the window layer's focus moves the Qt focus", [&] { SetFocus(shown.top); },
            [&] { return !lineField->hasFocus() && shown.widget->hasFocus(); } },
        { "a hidden parent hides the field", [&] { ShowWindow(page, SW_HIDE); }, [&] { return !textField->isVisible(); } },
        { "a disabled window disables the field", [&] { EnableWindow(line, FALSE); },
            [&] { return !lineField->isEnabled(); } },
        { "a moved window moves the field", [&] { MoveWindow(line, 30, 12, 100, 22, TRUE); },
            [&] { return lineField->geometry() == QRect(30, 12, 100, 22); } },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        // EXPECT_ lets the later steps run after a failure, and the trace above names the step
        // that failed.
        EXPECT_TRUE(shown.waitFor(s.done));
    }
    EXPECT_EQ(GetActiveWindow(), shown.top) << "the focus in a field keeps its window active";
    DestroyWindow(line);
    // Looks the field up afresh, because lineField may point to a deleted widget once its window
    // is destroyed.
    ASSERT_TRUE(shown.waitFor([&] { return !fieldOf<QLineEdit>(shown.widget, line); }));
}

TEST(QtControls, AComboBoxListDropsAsAQtListAndItsPickReachesTheParent)
{
    Shown shown;
    HBRUSH brush = CreateSolidBrush(RGB(20, 40, 60));
    // The parent picks the list's colours as in Win32: it sets the text colour on the device
    // context in wParam and returns the background brush. The loop below expects them as the Qt
    // list's Text and Base colours.
    shown.log.answers[WM_CTLCOLORLISTBOX] = [&](HWND, WPARAM dc, LPARAM) -> LRESULT {
        SetTextColor(reinterpret_cast<HDC>(dc), RGB(240, 220, 0));
        return reinterpret_cast<LRESULT>(brush);
    };
    // make() puts the two masked bits back, so the control is created with exactly 0x50200243.
    HWND combo = shown.make("COMBOBOX", 0x50200243 & ~(WS_CHILD | WS_VISIBLE), "", QRect(20, 20, 200, 320), 100);
    ASSERT_TRUE(combo);
    for (const char* title : { "봄 앨범", "여름 앨범", "가을 앨범" })
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(utf8ToCp949(title).c_str()));
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    RECT face {};
    // The height of 320 given above includes room for the dropped list. The client rectangle tells
    // how high the closed face is, which the click and the expected list position need.
    GetClientRect(combo, &face);
    struct Case {
        const char* name;
        std::function<void(QListWidget*)> answer;
        bool picked;
        int selection;
    };
    // Each case starts from the selection the one before it left: row 0 at first, a click picks
    // row 2, Up and Return move from 2 to 1, and Escape leaves 1 in place.
    const Case cases[] = {
        { "a click on an item picks it",
            [](QListWidget* list) {
                // visualItemRect() is in viewport coordinates, and a Qt item view takes its mouse
                // input through the viewport, so the click goes there and not to the list itself.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(2)).center());
            },
            true, 2 },
        { "the keys pick too",
            [](QListWidget* list) {
                QTest::keyClick(list, Qt::Key_Up);
                QTest::keyClick(list, Qt::Key_Return);
            },
            true, 1 },
        { "escape closes it without a pick", [](QListWidget* list) { QTest::keyClick(list, Qt::Key_Escape); }, false, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the messages of earlier cases, so that the WM_COMMAND count below belongs to
        // this case alone.
        shown.log.messages.clear();
        shown.click(QPoint(20 + 30, 20 + face.bottom / 2));
        QListWidget* list = nullptr;
        ASSERT_TRUE(shown.waitFor([&] { return (list = qobject_cast<QListWidget*>(QApplication::activePopupWidget())); }));
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(GetActiveWindow(), shown.top) << "the dropped list keeps its window active";
        EXPECT_EQ(GetFocus(), combo);
        EXPECT_EQ(list->item(1)->text(), QString::fromUtf8("여름 앨범"));
        EXPECT_EQ(list->currentRow(), SendMessageA(combo, CB_GETCURSEL, 0, 0));
        EXPECT_EQ(list->palette().color(QPalette::Base), QColor(20, 40, 60));
        EXPECT_EQ(list->palette().color(QPalette::Text), QColor(240, 220, 0));
        // The list opens just under the closed face, in screen coordinates: window origin (40, 30)
        // plus combo (20, 20) plus the face height, so (60, 50 + face.bottom).
        EXPECT_EQ(list->geometry().topLeft(), QPoint(40 + 20, 30 + 20 + face.bottom));
        EXPECT_EQ(list->width(), 200);
        c.answer(list);
        // The list answers its combo box as it closes.
        ASSERT_TRUE(shown.waitFor([&] { return !QApplication::activePopupWidget(); }));
        const auto got = shown.log.only({ WM_COMMAND });
        // Exactly one command for a pick and none for Escape, so a second notification to the
        // parent would also fail here.
        ASSERT_EQ(got.size(), c.picked ? 1u : 0u);
        if (c.picked) {
            EXPECT_EQ(got[0].wParam, MAKEWPARAM(100, CBN_SELCHANGE));
        }
        EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), c.selection);
    }
    // The combo goes before the brush, since its list is painted with the brush that the parent's
    // answer returns.
    DestroyWindow(combo);
    DeleteObject(brush);
}

TEST(QtControls, ToolTipsShowTheTextOfTheToolUnderThePointer)
{
    Shown shown;
    HWND play = shown.make("BUTTON", BS_OWNERDRAW, "", QRect(10, 10, 30, 30), 301);
    HWND tip = CreateWindowExA(0, "tooltips_class32", nullptr, 0, 0, 0, 0, 0, shown.top, nullptr, nullptr, nullptr);
    ASSERT_TRUE(play && tip);
    // A named, writable string, because the tool's text member is a char pointer that must still
    // be valid when the message is sent.
    std::string text = utf8ToCp949("재생");
    // TTF_IDISHWND makes the id member a window handle, so the tool is the button itself and needs
    // no rectangle.
    TOOLINFOA info { TTF_IDISHWND | TTF_SUBCLASS, shown.top, reinterpret_cast<UINT_PTR>(play), text.data() };
    ASSERT_TRUE(SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)));
    // Sent straight to the top-level widget instead of waiting for a hover. The point (20, 20)
    // lies inside the button, which covers 10 to 40 both ways; (200, 200) further down lies
    // outside it.
    QHelpEvent over(QEvent::ToolTip, QPoint(20, 20), shown.widget->mapToGlobal(QPoint(20, 20)));
    QCoreApplication::sendEvent(shown.widget, &over);
    ASSERT_TRUE(shown.waitFor([] { return QToolTip::isVisible(); }));
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8("재생"));
    QHelpEvent beside(QEvent::ToolTip, QPoint(200, 200), shown.widget->mapToGlobal(QPoint(200, 200)));
    QCoreApplication::sendEvent(shown.widget, &beside);
    EXPECT_TRUE(shown.waitFor([] { return !QToolTip::isVisible(); }));
    DestroyWindow(tip);
}

TEST(QtControls, TheFileDialogsAreQtsDrivenByTheUser)
{
    Shown shown;
    TempDir dir;
    const std::string existing = dir.file("album.kvz");
    // Leaves an empty file behind, which is enough to bring up the overwrite question and to be
    // opened.
    std::fclose(std::fopen(existing.c_str(), "wb"));
    // The last four members are the expected result: whether a file was chosen, its full path in
    // UTF-8, the filter index counted from 1, and how many message boxes were asked for.
    struct Case {
        const char* name;
        bool save;
        int answer; // the overwrite question's, when asked
        std::function<void(QFileDialog*)> user;
        bool chosen;
        std::string path;
        DWORD filterIndex;
        std::size_t boxes;
    };
    const QString folder = QString::fromStdString(dir.path());
    const Case cases[] = {
        { "a name typed without its extension is saved with it", true, IDYES,
            [&](QFileDialog* d) {
                EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
                EXPECT_EQ(d->nameFilters(),
                    QStringList({ QStringLiteral("Vuzo Files (*.kvz)"), QStringLiteral("All Files (*)") }));
                typeAndAccept(d, folder, QStringLiteral("새 앨범"));
            },
            true, dir.file("새 앨범.kvz"), 1, 0 },
        { "the second filter chosen is told back", true, IDYES,
            [&](QFileDialog* d) {
                // Qt's list counts from 0 and nFilterIndex from 1, so entry 1 here comes back as
                // 2. The name typed next has an extension of its own, and "kvz" is not added.
                d->selectNameFilter(d->nameFilters().value(1));
                typeAndAccept(d, folder, QStringLiteral("notes.txt"));
            },
            true, dir.file("notes.txt"), 2, 0 },
        { "an existing file is replaced when the user says yes", true, IDYES,
            [&](QFileDialog* d) { typeAndAccept(d, folder, QStringLiteral("album")); }, true, existing, 1, 1 },
        { "a no asks again", true, IDNO,
            [&](QFileDialog* d) {
                typeAndAccept(d, folder, QStringLiteral("album.kvz"));
                // Set up before this handler returns, so that the action is waiting when the
                // dialog opens again. The name "other" does not exist yet, so the count stays at
                // one question.
                onNextDialog([&](QFileDialog* again) {
                    // It asks again with the name chosen last.
                    auto* field = again->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                    EXPECT_TRUE(QTest::qWaitFor([&] { return field->text() == QStringLiteral("album.kvz"); }, kWaitMs));
                    typeAndAccept(again, folder, QStringLiteral("other"));
                });
            },
            true, dir.file("other.kvz"), 1, 1 },
        { "an existing file is opened", false, IDYES,
            [&](QFileDialog* d) {
                EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptOpen);
                EXPECT_EQ(d->fileMode(), QFileDialog::ExistingFile);
                typeAndAccept(d, folder, QStringLiteral("album.kvz"));
            },
            true, existing, 1, 0 },
        { "escape cancels", false, IDYES, [](QFileDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }, false, "", 1, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Answers the overwrite question for as long as it is in scope, so no real box interrupts
        // the file dialog.
        RecordingMessageBox box(c.answer);
        char file[512] = {};
        OPENFILENAMEA ofn { shown.top, kFilters, 1, file, sizeof file, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "kvz", nullptr };
        // Must come before the call below, which does not return until the dialog has closed.
        onNextDialog(c.user);
        // A dialog that no one answers is cancelled rather than left waiting.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        // Thirty seconds, longer than the individual waits in the user actions, so those report
        // their own failure first. The timer is local and ends with the case.
        watchdog.start(3 * kWaitMs);
        const BOOL chosen = c.save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
        EXPECT_EQ(chosen != FALSE, c.chosen);
        // A cancelled dialog leaves the zeroed buffer empty, which matches the empty path of the
        // Escape case.
        EXPECT_EQ(cp949ToUtf8(file), c.path);
        EXPECT_EQ(ofn.nFilterIndex, c.filterIndex);
        EXPECT_EQ(box.count(), c.boxes);
    }
}
