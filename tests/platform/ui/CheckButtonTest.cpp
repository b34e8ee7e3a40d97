#include "platform/ui/CheckButton.h"

#include "platform/gdi/GdiPaint.h"
#include "platform/ui/ButtonControl.h"
#include "platform/ui/DialogNavigation.h"
#include "platform/ui/InputRouting.h"
#include "platform/ui/StandardControls.h"
#include "platform/ui/StaticControl.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPaint.h"
#include "platform/ui/WindowPlacement.h"
#include "tests/platform/ui/WindowLog.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A shown window with check boxes and two groups of radio buttons.
struct CheckPanel {
    WindowLog log;
    HWND top = log.create(WS_VISIBLE, 0, 0, 400, 300);
    std::vector<HWND> buttons;

    CheckPanel()
    {
        EXPECT_TRUE(registerStandardControls());
        const DWORD styles[] = {
            BS_CHECKBOX, BS_AUTOCHECKBOX, // a, b
            BS_AUTORADIOBUTTON | WS_GROUP, BS_AUTORADIOBUTTON, BS_RADIOBUTTON, // first group: r1, r2, r3
            BS_AUTORADIOBUTTON | WS_GROUP, BS_AUTORADIOBUTTON, // second group: r4, r5
        };
        int y = 4;
        for (DWORD style : styles) {
            const UINT id = 100 + static_cast<UINT>(buttons.size());
            buttons.push_back(CreateWindowExA(0, "BUTTON", "선택", WS_CHILD | WS_VISIBLE | style, 4, y, 120, 16, top,
                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr));
            EXPECT_TRUE(buttons.back());
            y += 20;
        }
        log.pump();
    }
    ~CheckPanel() { DestroyWindow(top); }

    void click(HWND button)
    {
        POINT at { 6, 8 };
        MapWindowPoints(button, top, &at, 1);
        deliverMouseInput(top, MouseInput { MouseInput::Press, MouseInput::Left, at, MK_LBUTTON, 0 });
        deliverMouseInput(top, MouseInput { MouseInput::Release, MouseInput::Left, at, 0, 0 });
        log.pump();
    }
    std::string checks() const
    {
        std::string out;
        for (HWND b : buttons)
            out += SendMessageA(b, BM_GETCHECK, 0, 0) == static_cast<LRESULT>(BST_CHECKED) ? '1' : '0';
        return out;
    }
};

int darkPixelsIn(HWND window, RECT r)
{
    int n = 0;
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x)
            n += windowPixel(window, x, y) == kBlack;
    return n;
}

} // namespace

TEST(CheckButton, ChecksAreSetByMessagesAndByClicksOfAutomaticButtonsWithinTheirGroup)
{
    CheckPanel panel;
    enum Action { Click, Check, Uncheck };
    struct Step {
        const char* name;
        Action action;
        int button; // a b r1 r2 r3 r4 r5
        const char* checks;
    };
    const Step steps[] = {
        { "a plain check box only tells its parent", Click, 0, "0000000" },
        { "the parent checks it", Check, 0, "1000000" },
        { "an automatic check box checks itself", Click, 1, "1100000" },
        { "and clears itself", Click, 1, "1000000" },
        { "an automatic radio button checks itself", Click, 2, "1010000" },
        { "the next one in its group clears it", Click, 3, "1001000" },
        { "a plain radio button is checked by its parent alone", Check, 4, "1001100" },
        { "a click clears every radio button of the group", Click, 2, "1010000" },
        { "the other group is left alone", Click, 5, "1010010" },
        { "and has its own", Click, 6, "1010001" },
        { "a plain radio button's click changes nothing", Click, 4, "1010001" },
        { "the parent unchecks", Uncheck, 2, "1000001" },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        panel.log.messages.clear();
        HWND button = panel.buttons[static_cast<std::size_t>(s.button)];
        if (s.action == Click)
            panel.click(button);
        else
            SendMessageA(button, BM_SETCHECK, s.action == Check ? BST_CHECKED : BST_UNCHECKED, 0);
        EXPECT_EQ(panel.checks(), s.checks);
        const auto commands = panel.log.only({ WM_COMMAND });
        ASSERT_EQ(commands.size(), s.action == Click ? 1u : 0u);
        if (s.action == Click) {
            EXPECT_EQ(commands[0].wParam, MAKEWPARAM(static_cast<WORD>(100 + s.button), BN_CLICKED));
            EXPECT_EQ(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_FOCUS, BST_FOCUS);
        }
    }
}

TEST(CheckButton, TheMarkShowsTheCheck)
{
    CheckPanel panel;
    // Inside the mark's 13-pixel square at the left, centred in the 16 rows.
    const RECT box { 2, 3, 11, 12 };
    for (std::size_t i : { std::size_t { 1 }, std::size_t { 2 } }) {
        SCOPED_TRACE(i == 1 ? "check box" : "radio button");
        HWND button = panel.buttons[i];
        panel.log.pump();
        EXPECT_EQ(darkPixelsIn(button, box), 0);
        EXPECT_EQ(windowPixel(button, 6, 7), kWhite) << "the inside of an unchecked mark";
        SendMessageA(button, BM_SETCHECK, BST_CHECKED, 0);
        panel.log.pump();
        EXPECT_GT(darkPixelsIn(button, box), 8);
        SendMessageA(button, BM_SETCHECK, BST_UNCHECKED, 0);
        panel.log.pump();
        EXPECT_EQ(darkPixelsIn(button, box), 0);
    }
}

TEST(CheckButton, AGroupBoxFramesItsTitleAndTakesNoClick)
{
    CheckPanel panel;
    HWND group = CreateWindowExA(0, "BUTTON", "Title", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 200, 10, 150, 100,
        panel.top, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(7)), nullptr, nullptr);
    ASSERT_TRUE(group);
    panel.log.pump();
    panel.log.messages.clear();
    panel.click(group);
    EXPECT_TRUE(panel.log.only({ WM_COMMAND }).empty());
    EXPECT_NE(GetFocus(), group);
    // The frame's etched left and bottom edges, below the title's line.
    const COLORREF shadow = RGB(160, 160, 160);
    EXPECT_EQ(windowPixel(group, 0, 60), shadow);
    EXPECT_EQ(windowPixel(group, 1, 60), kWhite);
    EXPECT_EQ(windowPixel(group, 75, 98), shadow);
    EXPECT_GT(darkPixelsIn(group, RECT { 8, 0, 60, 16 }), 10) << "the title's text";
    EXPECT_EQ(SendMessageA(group, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_UNCHECKED));
}

TEST(CheckButton, ABitmapStaticShowsTheImageItIsGiven)
{
    CheckPanel panel;
    HWND picture = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_BITMAP, 200, 150, 5, 5, panel.top,
        nullptr, nullptr, nullptr);
    HWND text = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 200, 200, 50, 16, panel.top, nullptr,
        nullptr, nullptr);
    ASSERT_TRUE(picture && text);
    HDC screen = GetDC(nullptr);
    HBITMAP red = CreateCompatibleBitmap(screen, 20, 10);
    HBITMAP blue = CreateCompatibleBitmap(screen, 8, 6);
    for (auto [bitmap, colour] : { std::pair { red, RGB(255, 0, 0) }, std::pair { blue, RGB(0, 0, 255) } }) {
        HDC dc = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(dc, bitmap);
        HBRUSH brush = CreateSolidBrush(colour);
        const RECT all { 0, 0, 20, 10 };
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    ReleaseDC(nullptr, screen);
    struct Step {
        HBITMAP given;
        HBITMAP previous;
        int width, height;
        COLORREF pixel;
    };
    const Step steps[] = {
        { red, nullptr, 20, 10, RGB(255, 0, 0) },
        { blue, red, 8, 6, RGB(0, 0, 255) },
        { red, blue, 20, 10, RGB(255, 0, 0) },
    };
    for (const Step& s : steps) {
        EXPECT_EQ(SendMessageA(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(s.given)),
            reinterpret_cast<LRESULT>(s.previous));
        EXPECT_EQ(SendMessageA(picture, STM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(s.given));
        panel.log.pump();
        RECT client {};
        GetClientRect(picture, &client);
        EXPECT_EQ(client.right, s.width);
        EXPECT_EQ(client.bottom, s.height);
        EXPECT_EQ(windowPixel(picture, s.width - 1, s.height - 1), s.pixel);
    }
    EXPECT_EQ(SendMessageA(text, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(red)), 0);
    EXPECT_EQ(SendMessageA(picture, STM_SETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(red));
    DestroyWindow(picture);
    DeleteObject(red);
    DeleteObject(blue);
}
