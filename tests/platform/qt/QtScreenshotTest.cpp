// Run under an X server (Xvfb): a real window shows a known pattern that
// its procedure paints, and a screenshot of the screen holds it.

#include "platform/qt/QtWindowSystem.h"

#include "platform/gdi/GdiPaint.h"
#include "platform/qt/QtWindowWidgets.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/WindowPaint.h"
#include "tests/platform/qt/QtTestApp.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// Four quadrants, a rectangle with a one-pixel outline and a line.
void paintPattern(HDC dc)
{
    const struct {
        RECT r;
        COLORREF c;
    } quadrants[] = {
        { { 0, 0, 32, 24 }, RGB(255, 0, 0) },
        { { 32, 0, 64, 24 }, RGB(0, 255, 0) },
        { { 0, 24, 32, 48 }, RGB(0, 0, 255) },
        { { 32, 24, 64, 48 }, RGB(255, 255, 255) },
    };
    for (const auto& q : quadrants) {
        HBRUSH brush = CreateSolidBrush(q.c);
        FillRect(dc, &q.r, brush);
        DeleteObject(brush);
    }
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(255, 200, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    Rectangle(dc, 20, 14, 44, 34);
    MoveToEx(dc, 0, 47, nullptr);
    LineTo(dc, 47, 0);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

LRESULT patternProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProcA(window, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    paintPattern(dc);
    EndPaint(window, &ps);
    return 0;
}

} // namespace

TEST(QtScreenshot, ARealWindowShowsItsFramebufferOnTheScreen)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X server";
    QtWindowSystem& backEnd = qtBackEnd();
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    WNDCLASSA c {};
    c.lpfnWndProc = patternProc;
    c.lpszClassName = "screenshot-pattern";
    ASSERT_TRUE(RegisterClassA(&c));
    HWND window = CreateWindowExA(0, "screenshot-pattern", "pattern", WS_VISIBLE, 40, 30, kWidth, kHeight, nullptr,
        nullptr, nullptr, nullptr);
    ASSERT_TRUE(window);
    QWidget* widget = nullptr;
    ASSERT_TRUE(backEnd.runUntil([&] { return (widget = windowWidget(window)) && widget->isVisible(); }, 10000));
    ASSERT_TRUE(backEnd.runUntil([&] { return !GetUpdateRect(window, nullptr, FALSE); }, 10000));

    // What the window shows: its framebuffer as the window layer composes it.
    std::vector<std::uint32_t> expected(kWidth * kHeight);
    ASSERT_TRUE(composeWindow(window, expected.data(), kWidth, kHeight, kWidth));
    EXPECT_EQ(expected[2 * kWidth + 2], 0xFF0000u);
    EXPECT_EQ(expected[20 * kWidth + 30], 0xFFC800u);

    // The screen, once the server has drawn the window: a few rounds of Qt's loop.
    QImage shot;
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    auto matches = [&] {
        shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if ((shot.pixel(origin.x() + x, origin.y() + y) & 0xFFFFFF) != expected[y * kWidth + x])
                    return false;
        return true;
    };
    EXPECT_TRUE(backEnd.runUntil(matches, 10000));
    // Around the window the screen is the server's own.
    EXPECT_NE(shot.pixel(origin.x() - 1, origin.y() + 2) & 0xFFFFFF, 0xFF0000u);
    DestroyWindow(window);
}
