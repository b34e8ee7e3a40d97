#include "platform/qt/QtWindowSystem.h"

#include "platform/base/Cp949.h"
#include "platform/gdi/GdiPaint.h"
#include "platform/qt/QtWindowWidgets.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPlacement.h"
#include "tests/platform/qt/QtTestApp.h"
#include "tests/platform/ui/WindowLog.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr int kWaitMs = 10000;

// Counts the paints a widget gets.
class PaintCounter : public QObject {
public:
    std::atomic<int> paints { 0 };

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

struct Shown {
    WindowLog& log;
    HWND top;
    HWND child;
    QWidget* widget = nullptr;

    // A shown window at (30, 20) of 120 x 90 with a child at (60, 40) of 40 x 30.
    explicit Shown(WindowLog& l, bool doubleClicks = false)
        : log(l)
        , top(l.create(WS_VISIBLE, 30, 20, 120, 90, nullptr, 0, doubleClicks))
        , child(l.create(WS_CHILD | WS_VISIBLE, 60, 40, 40, 30, top, 5))
    {
        qtBackEnd().runUntil([&] { return (widget = windowWidget(top)) && widget->isVisible(); }, kWaitMs);
    }
    ~Shown() { DestroyWindow(top); }
};

std::vector<LoggedMessage> input(const WindowLog& log)
{
    return log.only({ WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR, WM_LBUTTONDOWN,
        WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MBUTTONDOWN, WM_MOUSEMOVE, WM_MOUSEWHEEL });
}

struct Expected {
    UINT message;
    WPARAM wParam;
};

struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    std::vector<Expected> expected; // press then release
};

const KeyCase kKeyCases[] = {
    { "a letter", Qt::Key_A, Qt::NoModifier, "a", { { WM_KEYDOWN, 'A' }, { WM_CHAR, 'a' }, { WM_KEYUP, 'A' } } },
    { "a shifted letter", Qt::Key_A, Qt::ShiftModifier, "A", { { WM_KEYDOWN, 'A' }, { WM_CHAR, 'A' }, { WM_KEYUP, 'A' } } },
    { "a digit of the main row", Qt::Key_7, Qt::NoModifier, "7", { { WM_KEYDOWN, '7' }, { WM_CHAR, '7' }, { WM_KEYUP, '7' } } },
    { "a keypad digit", Qt::Key_7, Qt::KeypadModifier, "7",
        { { WM_KEYDOWN, VK_NUMPAD0 + 7 }, { WM_CHAR, '7' }, { WM_KEYUP, VK_NUMPAD0 + 7 } } },
    { "the keypad's zero", Qt::Key_0, Qt::KeypadModifier, "0",
        { { WM_KEYDOWN, VK_NUMPAD0 }, { WM_CHAR, '0' }, { WM_KEYUP, VK_NUMPAD0 } } },
    { "the keypad's plus", Qt::Key_Plus, Qt::KeypadModifier, "+",
        { { WM_KEYDOWN, VK_ADD }, { WM_CHAR, '+' }, { WM_KEYUP, VK_ADD } } },
    { "a shifted digit is its digit's key", Qt::Key_Percent, Qt::ShiftModifier, "%",
        { { WM_KEYDOWN, '5' }, { WM_CHAR, '%' }, { WM_KEYUP, '5' } } },
    { "punctuation", Qt::Key_Semicolon, Qt::NoModifier, ";",
        { { WM_KEYDOWN, VK_OEM_1 }, { WM_CHAR, ';' }, { WM_KEYUP, VK_OEM_1 } } },
    { "an arrow types nothing", Qt::Key_Left, Qt::NoModifier, "", { { WM_KEYDOWN, VK_LEFT }, { WM_KEYUP, VK_LEFT } } },
    { "page down", Qt::Key_PageDown, Qt::NoModifier, "", { { WM_KEYDOWN, VK_NEXT }, { WM_KEYUP, VK_NEXT } } },
    { "delete types nothing", Qt::Key_Delete, Qt::NoModifier, "\x7f",
        { { WM_KEYDOWN, VK_DELETE }, { WM_KEYUP, VK_DELETE } } },
    { "enter", Qt::Key_Return, Qt::NoModifier, "\r", { { WM_KEYDOWN, VK_RETURN }, { WM_CHAR, 13 }, { WM_KEYUP, VK_RETURN } } },
    { "escape", Qt::Key_Escape, Qt::NoModifier, "\x1b",
        { { WM_KEYDOWN, VK_ESCAPE }, { WM_CHAR, 27 }, { WM_KEYUP, VK_ESCAPE } } },
    { "shift alone", Qt::Key_Shift, Qt::ShiftModifier, "", { { WM_KEYDOWN, VK_SHIFT }, { WM_KEYUP, VK_SHIFT } } },
    { "control and a letter", Qt::Key_C, Qt::ControlModifier, "\x03",
        { { WM_KEYDOWN, 'C' }, { WM_CHAR, 3 }, { WM_KEYUP, 'C' } } },
    { "alt and a letter are system keys", Qt::Key_M, Qt::AltModifier, "m",
        { { WM_SYSKEYDOWN, 'M' }, { WM_SYSCHAR, 'm' }, { WM_SYSKEYUP, 'M' } } },
    { "F5", Qt::Key_F5, Qt::NoModifier, "", { { WM_KEYDOWN, VK_F1 + 4 }, { WM_KEYUP, VK_F1 + 4 } } },
};

} // namespace

TEST(QtWindowSystem, ShowsTheTopLevelWindowsAndFollowsThem)
{
    WindowLog log;
    HWND top = log.create(WS_VISIBLE, 30, 20, 120, 90);
    // This file is UTF-8 (Qt's headers); the window layer's text is CP949.
    ASSERT_TRUE(SetWindowTextA(top, utf8ToCp949("플레이어").c_str()));
    QWidget* widget = nullptr;
    ASSERT_TRUE(qtBackEnd().runUntil([&] { return (widget = windowWidget(top)) && widget->isVisible(); }, kWaitMs));
    EXPECT_EQ(widget->geometry(), QRect(30, 20, 120, 90));
    EXPECT_EQ(widget->windowTitle(), QString::fromUtf8("플레이어"));
    MoveWindow(top, 40, 25, 100, 60, TRUE);
    ASSERT_TRUE(qtBackEnd().runUntil([&] { return widget->geometry() == QRect(40, 25, 100, 60); }, kWaitMs));
    ShowWindow(top, SW_HIDE);
    ASSERT_TRUE(qtBackEnd().runUntil([&] { return !widget->isVisible(); }, kWaitMs));
    // A close from Qt is the window's to answer; the default destroys it.
    ShowWindow(top, SW_SHOW);
    ASSERT_TRUE(qtBackEnd().runUntil([&] { return widget->isVisible(); }, kWaitMs));
    widget->close();
    ASSERT_TRUE(qtBackEnd().runUntil([&] { return !IsWindow(top) && !windowWidget(top); }, kWaitMs));
    EXPECT_EQ(log.only({ WM_CLOSE }).size(), 1u);
}

TEST(QtWindowSystem, QtKeysBecomeVirtualKeyCodes)
{
    WindowLog log;
    Shown shown(log);
    ASSERT_TRUE(shown.widget);
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        SetFocus(shown.child);
        log.messages.clear();
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, QString::fromUtf8(c.text));
        QKeyEvent release(QEvent::KeyRelease, c.key, c.modifiers, QString::fromUtf8(c.text));
        QCoreApplication::sendEvent(shown.widget, &press);
        QCoreApplication::sendEvent(shown.widget, &release);
        ASSERT_TRUE(qtBackEnd().runUntil([&] { return input(log).size() >= c.expected.size(); }, kWaitMs));
        const auto got = input(log);
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(got[i].window, shown.child);
            EXPECT_EQ(got[i].message, c.expected[i].message);
            EXPECT_EQ(got[i].wParam, c.expected[i].wParam);
        }
    }
}

TEST(QtWindowSystem, TheMessageFilterTakesWhatItReturnsTrueFor)
{
    WindowLog log;
    Shown shown(log);
    std::vector<WPARAM> offered;
    qtBackEnd().setMessageFilter([&](const MSG& m) {
        if (m.message != WM_KEYDOWN)
            return false;
        offered.push_back(m.wParam);
        return m.wParam == 'A';
    });
    PostMessageA(shown.child, WM_KEYDOWN, 'A', 1);
    PostMessageA(shown.child, WM_KEYDOWN, 'B', 1);
    const bool arrived = qtBackEnd().runUntil([&] { return !log.only({ WM_KEYDOWN }).empty(); }, kWaitMs);
    qtBackEnd().setMessageFilter({});
    ASSERT_TRUE(arrived);
    EXPECT_EQ(offered, (std::vector<WPARAM> { 'A', 'B' }));
    const auto got = log.only({ WM_KEYDOWN });
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].wParam, WPARAM { 'B' });
}

TEST(QtWindowSystem, MouseEventsBecomeMessagesWithTheirFlags)
{
    WindowLog log;
    Shown shown(log, true);
    ASSERT_TRUE(shown.widget);
    struct MouseCase {
        const char* name;
        QEvent::Type type;
        QPoint at;
        Qt::MouseButton button;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
        bool child;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    const MouseCase cases[] = {
        { "a left press on the child", QEvent::MouseButtonPress, { 65, 42 }, Qt::LeftButton, Qt::LeftButton,
            Qt::NoModifier, true, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 2) },
        { "a right press with Shift and Control on the parent", QEvent::MouseButtonPress, { 10, 80 }, Qt::RightButton,
            Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, false, WM_RBUTTONDOWN,
            MK_RBUTTON | MK_SHIFT | MK_CONTROL, MAKELPARAM(10, 80) },
        { "a release leaves the button out", QEvent::MouseButtonRelease, { 10, 80 }, Qt::RightButton, Qt::NoButton,
            Qt::NoModifier, false, WM_RBUTTONUP, 0, MAKELPARAM(10, 80) },
        { "a move with the middle button held", QEvent::MouseMove, { 99, 69 }, Qt::NoButton, Qt::MiddleButton,
            Qt::NoModifier, true, WM_MOUSEMOVE, MK_MBUTTON, MAKELPARAM(39, 29) },
        { "a double click of a class with CS_DBLCLKS", QEvent::MouseButtonDblClick, { 1, 1 }, Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier, false, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(1, 1) },
    };
    for (const MouseCase& c : cases) {
        SCOPED_TRACE(c.name);
        log.messages.clear();
        QMouseEvent event(c.type, QPointF(c.at), shown.widget->mapToGlobal(QPointF(c.at)), c.button, c.buttons,
            c.modifiers);
        QCoreApplication::sendEvent(shown.widget, &event);
        ASSERT_TRUE(qtBackEnd().runUntil([&] { return !input(log).empty(); }, kWaitMs));
        const auto got = input(log);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].window, c.child ? shown.child : shown.top);
        EXPECT_EQ(got[0].message, c.message);
        EXPECT_EQ(got[0].wParam, c.wParam);
        EXPECT_EQ(got[0].lParam, c.lParam);
    }
    // The wheel goes to the focus, at the screen point.
    SetFocus(shown.child);
    log.messages.clear();
    QWheelEvent wheel(QPointF(5, 6), shown.widget->mapToGlobal(QPointF(5, 6)), QPoint(), QPoint(0, -120),
        Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(shown.widget, &wheel);
    ASSERT_TRUE(qtBackEnd().runUntil([&] { return !input(log).empty(); }, kWaitMs));
    const auto got = input(log);
    // The child's default procedure hands it on to the parent.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].window, shown.child);
    EXPECT_EQ(got[1].window, shown.top);
    EXPECT_EQ(got[0].message, WM_MOUSEWHEEL);
    EXPECT_EQ(static_cast<short>(HIWORD(got[0].wParam)), -120);
    EXPECT_EQ(LOWORD(got[0].wParam), MK_CONTROL);
    EXPECT_EQ(got[0].lParam, MAKELPARAM(35, 26));
}

// A module's cursor resource shows as its picture with its hot spot; a
// number without a resource as the arrow.
TEST(QtWindowSystem, AModuleCursorShowsItsPicture)
{
    WindowLog log;
    Shown shown(log);
    ASSERT_TRUE(shown.widget);
    static int module;
    HCURSOR chosen = nullptr;
    log.answers[WM_SETCURSOR] = [&](HWND w, WPARAM, LPARAM) -> LRESULT {
        if (w != shown.child)
            return FALSE;
        SetCursor(chosen);
        return TRUE;
    };
    struct Case {
        const char* name;
        WORD id;
        Qt::CursorShape shape;
        QPoint hotSpot;
    };
    const Case cases[] = {
        { "eyedropper", 150, Qt::BitmapCursor, QPoint(2, 29) },
        { "turn off the items", 210, Qt::BitmapCursor, QPoint(15, 15) },
        { "turn by a corner", 211, Qt::BitmapCursor, QPoint(15, 15) },
        { "dragged off the strip", 324, Qt::BitmapCursor, QPoint(1, 1) },
        { "dragged over the strip", 1029, Qt::BitmapCursor, QPoint(1, 1) },
        { "no resource", 151, Qt::ArrowCursor, QPoint() },
    };
    int x = 65;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chosen = LoadCursorA(reinterpret_cast<HINSTANCE>(&module), MAKEINTRESOURCEA(c.id));
        log.messages.clear();
        const QPointF at(x++, 50);
        QMouseEvent move(QEvent::MouseMove, at, shown.widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(shown.widget, &move);
        ASSERT_TRUE(qtBackEnd().runUntil([&] { return !log.only({ WM_MOUSEMOVE }).empty(); }, kWaitMs));
        EXPECT_EQ(shown.widget->cursor().shape(), c.shape);
        if (c.shape == Qt::BitmapCursor) {
            EXPECT_EQ(shown.widget->cursor().hotSpot(), c.hotSpot);
            EXPECT_EQ(shown.widget->cursor().pixmap().size(), QSize(32, 32));
        }
    }
}

TEST(QtWindowSystem, KoreanCompositionsBecomeIMEMessages)
{
    WindowLog log;
    Shown shown(log);
    ASSERT_TRUE(shown.widget);
    EXPECT_TRUE(shown.widget->testAttribute(Qt::WA_InputMethodEnabled));
    SetFocus(shown.child);
    constexpr LPARAM kComposing = GCS_COMPSTR | CS_INSERTCHAR | CS_NOMOVECARET;
    struct Change {
        const char* commit;
        const char* preedit;
    };
    // 한 is 0xC7D1 in CP949, ㄱ 0xA4A1, 글 0xB1DB, ㅎ 0xA4BE.
    const Change changes[] = { { "", "한" }, { "한", "ㄱ" }, { "", "글" }, { "글", "" }, { "", "ㅎ" }, { "", "" },
        { "a", "" } };
    const std::vector<Expected> expected = { { WM_IME_STARTCOMPOSITION, 0 }, { WM_IME_COMPOSITION, 0xC7D1 },
        { WM_IME_COMPOSITION, 0xC7D1 }, { WM_IME_ENDCOMPOSITION, 0 }, { WM_IME_STARTCOMPOSITION, 0 },
        { WM_IME_COMPOSITION, 0xA4A1 }, { WM_IME_COMPOSITION, 0xB1DB }, { WM_IME_COMPOSITION, 0xB1DB },
        { WM_IME_ENDCOMPOSITION, 0 }, { WM_IME_STARTCOMPOSITION, 0 }, { WM_IME_COMPOSITION, 0xA4BE },
        { WM_IME_COMPOSITION, 0 }, { WM_IME_ENDCOMPOSITION, 0 }, { WM_CHAR, 'a' } };
    const LPARAM compositionFlags[] = { kComposing, GCS_RESULTSTR, kComposing, kComposing, GCS_RESULTSTR,
        kComposing, kComposing };
    log.messages.clear();
    for (const Change& c : changes) {
        QInputMethodEvent event(QString::fromUtf8(c.preedit), {});
        event.setCommitString(QString::fromUtf8(c.commit));
        QCoreApplication::sendEvent(shown.widget, &event);
    }
    const auto ime = [&] {
        return log.only({ WM_CHAR, WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION, WM_IME_ENDCOMPOSITION });
    };
    ASSERT_TRUE(qtBackEnd().runUntil([&] { return ime().size() >= expected.size(); }, kWaitMs));
    const auto got = ime();
    ASSERT_EQ(got.size(), expected.size());
    std::size_t composition = 0;
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].window, shown.child);
        EXPECT_EQ(got[i].message, expected[i].message);
        EXPECT_EQ(got[i].wParam, expected[i].wParam);
        if (got[i].message == WM_IME_COMPOSITION) {
            ASSERT_LT(composition, std::size(compositionFlags));
            EXPECT_EQ(got[i].lParam, compositionFlags[composition++]);
        }
    }
}

TEST(QtWindowSystem, AClickActivatesAndFocusesAndTheCursorShows)
{
    WindowLog log;
    Shown shown(log);
    ASSERT_TRUE(shown.widget);
    SetActiveWindow(nullptr);
    HCURSOR cross = LoadCursorA(nullptr, IDC_CROSS);
    log.answers[WM_SETCURSOR] = [&](HWND w, WPARAM, LPARAM) -> LRESULT {
        if (w != shown.child)
            return FALSE;
        SetCursor(cross);
        return TRUE;
    };
    log.messages.clear();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(70, 50), shown.widget->mapToGlobal(QPointF(70, 50)),
        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(shown.widget, &press);
    ASSERT_TRUE(qtBackEnd().runUntil([&] { return !log.only({ WM_LBUTTONDOWN }).empty(); }, kWaitMs));
    EXPECT_EQ(GetActiveWindow(), shown.top);
    EXPECT_EQ(GetFocus(), shown.top);
    const auto activations = log.only({ WM_ACTIVATE });
    ASSERT_FALSE(activations.empty());
    EXPECT_EQ(LOWORD(activations.back().wParam), WA_CLICKACTIVE);
    EXPECT_EQ(shown.widget->cursor().shape(), Qt::CrossCursor);
    // Qt's focus leaving the window deactivates it.
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(shown.widget, &out);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(shown.widget, &in);
    EXPECT_EQ(GetActiveWindow(), shown.top);
}

TEST(QtWindowSystem, FramesDrawnOnAWorkerReachTheScreen)
{
    WindowLog log;
    Shown shown(log);
    ASSERT_TRUE(shown.widget);
    PaintCounter counter;
    shown.widget->installEventFilter(&counter);
    qtBackEnd().runUntil([] { return false; }, 50);
    const int before = counter.paints.load();
    std::thread worker([&] {
        // As the scene player presents a frame: into the window's DC, nothing else.
        HDC dc = GetDC(shown.child);
        HBRUSH brush = CreateSolidBrush(RGB(10, 200, 30));
        RECT r { 0, 0, 40, 30 };
        FillRect(dc, &r, brush);
        DeleteObject(brush);
        ReleaseDC(shown.child, dc);
    });
    worker.join();
    ASSERT_TRUE(qtBackEnd().runUntil([&] { return counter.paints.load() > before; }, kWaitMs));
    const QImage shot = shown.widget->grab().toImage();
    EXPECT_EQ(shot.pixel(70, 50) & 0xFFFFFF, 0x0AC81Eu);
    EXPECT_EQ(shot.pixel(59, 50) & 0xFFFFFF, 0x000000u);
    shown.widget->removeEventFilter(&counter);
}

TEST(QtWindowSystem, TheLoopPaintsFiresTimersAndDeliversPostsFromFourThreads)
{
    WindowLog log;
    Shown shown(log);
    ASSERT_TRUE(qtBackEnd().runUntil([&] { return !log.only({ WM_PAINT }).empty(); }, kWaitMs));
    log.messages.clear();
    RECT r { 0, 0, 5, 5 };
    InvalidateRect(shown.child, &r, FALSE);
    ASSERT_TRUE(qtBackEnd().runUntil([&] { return !log.only({ WM_PAINT }).empty(); }, kWaitMs));
    EXPECT_EQ(log.only({ WM_PAINT })[0].window, shown.child);

    ASSERT_TRUE(SetTimer(shown.top, 123, 20, nullptr));
    ASSERT_TRUE(qtBackEnd().runUntil([&] { return log.only({ WM_TIMER }).size() >= 3; }, kWaitMs));
    KillTimer(shown.top, 123);
    const std::size_t fired = log.only({ WM_TIMER }).size();
    qtBackEnd().runUntil([] { return false; }, 100);
    EXPECT_EQ(log.only({ WM_TIMER }).size(), fired);

    constexpr int kThreads = 4, kEach = 200;
    log.messages.clear();
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                PostMessageA(shown.child, WM_USER + 7, static_cast<WPARAM>(t), i);
        });
    for (auto& p : posters)
        p.join();
    ASSERT_TRUE(qtBackEnd().runUntil(
        [&] { return log.only({ WM_USER + 7 }).size() == static_cast<std::size_t>(kThreads * kEach); }, kWaitMs));
    std::vector<LPARAM> next(kThreads, 0);
    for (const LoggedMessage& m : log.only({ WM_USER + 7 }))
        EXPECT_EQ(m.lParam, next[m.wParam]++);
}
