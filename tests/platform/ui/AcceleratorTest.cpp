#include "platform/ui/Accelerator.h"

#include "platform/ui/InputRouting.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowMessages.h"
#include "tests/platform/ui/WindowLog.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr Accelerator kRows[] = {
    { 'A', kAccelControl, 10 },
    { 'A', kAccelControl | kAccelShift, 11 },
    { kKeyEscape, 0, 12 },
    { 'F', kAccelAlt, 13 },
    // A second row for keys already taken never fires.
    { 'A', kAccelControl | kAccelShift, 14 },
};
constexpr AcceleratorTable kTable { "TEST", kRows };

// Presses or releases the keys through the input routing, with no window focused.
void keys(std::vector<WPARAM> held, bool press)
{
    for (WPARAM key : held)
        deliverKeyInput(KeyInput { press, key, false, false, u"" });
}

TEST(Accelerator, AKeyDownWithExactlyItsModifiersSendsTheFirstRowsCommand)
{
    struct Case {
        const char* name;
        std::vector<WPARAM> held;
        UINT message;
        WPARAM key;
        int command; // 0: not translated
    };
    const Case cases[] = {
        { "Ctrl+A", { VK_CONTROL }, WM_KEYDOWN, 'A', 10 },
        { "Ctrl+Shift+A takes the first of its rows", { VK_CONTROL, VK_SHIFT }, WM_KEYDOWN, 'A', 11 },
        { "Esc", {}, WM_KEYDOWN, VK_ESCAPE, 12 },
        { "Alt+F as a system key", { VK_MENU }, WM_SYSKEYDOWN, 'F', 13 },
        { "A alone", {}, WM_KEYDOWN, 'A', 0 },
        { "Shift+A", { VK_SHIFT }, WM_KEYDOWN, 'A', 0 },
        { "Ctrl+Alt+A", { VK_CONTROL, VK_MENU }, WM_KEYDOWN, 'A', 0 },
        { "Ctrl+Esc", { VK_CONTROL }, WM_KEYDOWN, VK_ESCAPE, 0 },
        { "the key-up of Ctrl+A", { VK_CONTROL }, WM_KEYUP, 'A', 0 },
        { "a character", { VK_CONTROL }, WM_CHAR, 'A', 0 },
    };
    WindowLog log;
    HWND window = log.create(0, 0, 0, 10, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keys(c.held, true);
        log.messages.clear();
        const MSG msg { window, c.message, c.key, 1 };
        EXPECT_EQ(TranslateAcceleratorA(window, &kTable, &msg), c.command ? TRUE : FALSE);
        const auto commands = log.only({ WM_COMMAND });
        if (c.command) {
            ASSERT_EQ(commands.size(), 1u);
            EXPECT_EQ(commands[0].wParam, MAKEWPARAM(static_cast<WORD>(c.command), 1));
        } else {
            EXPECT_TRUE(commands.empty());
        }
        keys(c.held, false);
    }
    const MSG msg { window, WM_KEYDOWN, VK_ESCAPE, 1 };
    EXPECT_FALSE(TranslateAcceleratorA(window, nullptr, &msg));
    DestroyWindow(window);
}

TEST(Accelerator, TheKeyStateFollowsTheInputAndTranslateMessageTakesKeysOnly)
{
    EXPECT_EQ(GetAsyncKeyState(VK_CONTROL), 0);
    deliverKeyInput(KeyInput { true, VK_CONTROL, false, false, u"" });
    EXPECT_NE(GetAsyncKeyState(VK_CONTROL) & 0x8000, 0);
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);
    deliverKeyInput(KeyInput { false, VK_CONTROL, false, false, u"" });
    EXPECT_EQ(GetAsyncKeyState(VK_CONTROL), 0);
    EXPECT_EQ(GetAsyncKeyState(-1), 0);
    EXPECT_EQ(GetAsyncKeyState(256), 0);

    for (UINT m : { WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP }) {
        const MSG msg { nullptr, m, 'A', 1 };
        EXPECT_TRUE(TranslateMessage(&msg)) << m;
    }
    const MSG character { nullptr, WM_CHAR, 'a', 1 };
    EXPECT_FALSE(TranslateMessage(&character));
    EXPECT_FALSE(TranslateMessage(nullptr));
}

} // namespace
