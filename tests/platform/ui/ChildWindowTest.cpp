/*
 * Drives parent and child windows through the platform's window calls and checks visibility,
 * placement, client and update areas, and what is refused. Each test starts from a fixture parent
 * of 335 x 181 at 0 0, and a helper makes the children with a fixed class name and an empty title.
 * Rectangles are compared as text of left, top, right and bottom. Handles sit in unique_ptrs that
 * call DestroyWindow, so an assertion that leaves a test early still destroys its windows.
 */
#include "platform/ui/ChildWindow.h"

#include "platform/base/LastError.h"
#include "platform/base/Registry.h"
#include "platform/gdi/FramebufferWindow.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// unique_ptr runs its deleter only for a non-null pointer, so a creation that failed leads to no
// DestroyWindow call.
struct WindowCloser {
    void operator()(HWND__* window) const { DestroyWindow(window); }
};
using WindowPtr = std::unique_ptr<HWND__, WindowCloser>;

HWND makeChild(HWND parent, DWORD style, int x, int y, int width, int height)
{
    return CreateWindowExA(0, "VuzoTestChild", "", style, x, y, width, height, parent, nullptr, nullptr, nullptr);
}

RECT windowRect(HWND window)
{
    // Should the call fail without writing, the text reads "-1 -1 -1 -1" and cannot pass for a
    // window at 0 0.
    RECT rect { -1, -1, -1, -1 };
    EXPECT_TRUE(GetWindowRect(window, &rect));
    return rect;
}

// One string lets a single comparison report all four edges. Right and bottom lie one past the
// last pixel: a 10 x 10 child at 4 5 reads "4 5 14 15".
std::string text(const RECT& r)
{
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " "
        + std::to_string(r.bottom);
}

class ChildWindowTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no window state carries over. Children are
    // locals of the test body and therefore go before this parent does.
    WindowPtr parent { createWindow(335, 181, {}) };
};

TEST_F(ChildWindowTest, AHiddenChildIsShownAndHiddenAgain)
{
    ASSERT_TRUE(parent);
    EXPECT_TRUE(IsWindowVisible(parent.get()));
    EXPECT_EQ(text(windowRect(parent.get())), "0 0 335 181");
    WindowPtr child(makeChild(parent.get(), WS_CHILD, 0, 0, 335, 181));
    ASSERT_TRUE(child);
    EXPECT_FALSE(IsWindowVisible(child.get()));
    // ShowWindow returns whether the window was visible before the call, not whether the call
    // worked. The first SW_SHOW therefore gives FALSE and the second TRUE.
    EXPECT_FALSE(ShowWindow(child.get(), SW_HIDE));
    EXPECT_FALSE(ShowWindow(child.get(), SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(child.get()));
    EXPECT_TRUE(ShowWindow(child.get(), SW_SHOW));
    EXPECT_TRUE(ShowWindow(child.get(), SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(child.get()));

    WindowPtr shown(makeChild(parent.get(), WS_CHILD | WS_VISIBLE, 4, 5, 10, 10));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(IsWindowVisible(shown.get()));
    EXPECT_EQ(text(windowRect(shown.get())), "4 5 14 15");
}

TEST_F(ChildWindowTest, AChildIsSeenOnlyWhileItsParentsAre)
{
    ASSERT_TRUE(parent);
    WindowPtr middle(makeChild(parent.get(), WS_CHILD | WS_VISIBLE, 10, 20, 100, 100));
    WindowPtr child(makeChild(middle.get(), WS_CHILD | WS_VISIBLE, 3, 4, 20, 10));
    ASSERT_TRUE(middle && child);
    // Offsets add up along the chain of parents: 10 + 3 = 13 and 20 + 4 = 24, then the size of 20
    // x 10 gives 33 and 34.
    EXPECT_EQ(text(windowRect(child.get())), "13 24 33 34");
    // Hiding an ancestor leaves the child's own shown state alone. That is why the child is
    // visible again below without a ShowWindow of its own.
    ShowWindow(parent.get(), SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(child.get()));
    ShowWindow(parent.get(), SW_SHOWNORMAL);
    EXPECT_TRUE(IsWindowVisible(child.get()));
    ShowWindow(middle.get(), SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(child.get()));
    EXPECT_TRUE(IsWindowVisible(parent.get()));
    // A child whose parent went is no longer seen or placed.
    ShowWindow(middle.get(), SW_SHOW);
    middle.reset();
    EXPECT_FALSE(IsWindowVisible(child.get()));
    RECT rect {};
    EXPECT_FALSE(GetWindowRect(child.get(), &rect));
}

TEST_F(ChildWindowTest, MovingPlacesTheChildWithANewClientArea)
{
    ASSERT_TRUE(parent);
    WindowPtr child(makeChild(parent.get(), WS_CHILD, 0, 0, 335, 181));
    ASSERT_TRUE(child);
    // Clears any update area left from creation, so the one found after the move must come from
    // the move.
    ValidateRect(child.get(), nullptr);

    ASSERT_TRUE(MoveWindow(child.get(), 47, 0, 241, 181, TRUE));
    EXPECT_EQ(text(windowRect(child.get())), "47 0 288 181");
    RECT client {};
    ASSERT_TRUE(GetClientRect(child.get(), &client));
    EXPECT_EQ(text(client), "0 0 241 181");
    RECT update {};
    ASSERT_TRUE(GetUpdateRect(child.get(), &update, FALSE));
    EXPECT_EQ(text(update), "0 0 241 181");
    // Moving keeps it hidden.
    EXPECT_FALSE(IsWindowVisible(child.get()));
}

TEST_F(ChildWindowTest, WhatCannotBeMadeOrMovedIsRefused)
{
    ASSERT_TRUE(parent);
    // Makes a handle that is not null but names no window, which the table tries beside the plain
    // null parent.
    HWND gone = createWindow(8, 8, {});
    DestroyWindow(gone);
    const struct {
        const char* name;
        const char* className;
        DWORD style;
        int width;
        int height;
        HWND parent;
        DWORD error;
    } cases[] = {
        { "a child without a parent", "VuzoTestChild", WS_CHILD, 10, 10, nullptr, ERROR_TLW_WITH_WSCHILD },
        { "a child of a window that went", "VuzoTestChild", WS_CHILD, 10, 10, gone, ERROR_TLW_WITH_WSCHILD },
        { "no class", nullptr, WS_CHILD, 10, 10, parent.get(), ERROR_INVALID_PARAMETER },
        { "an empty class", "", WS_CHILD, 10, 10, parent.get(), ERROR_INVALID_PARAMETER },
        { "no width", "VuzoTestChild", WS_CHILD, 0, 10, parent.get(), ERROR_INVALID_PARAMETER },
        { "a negative height", "VuzoTestChild", WS_CHILD, 10, -1, parent.get(), ERROR_INVALID_PARAMETER },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the code so that one left by the previous case cannot satisfy this one.
        SetLastError(0);
        EXPECT_EQ(CreateWindowExA(0, c.className, "", c.style, 0, 0, c.width, c.height, c.parent, nullptr, nullptr,
                      nullptr),
            nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }

    WindowPtr child(makeChild(parent.get(), WS_CHILD | WS_VISIBLE, 1, 2, 30, 20));
    ASSERT_TRUE(child);
    // Both refused moves ask for position 5 5, so a move that applied the position before checking
    // the size would show in the rectangle below. It stays at 1 2 with right 1 + 30 and bottom 2 +
    // 20.
    EXPECT_FALSE(MoveWindow(child.get(), 5, 5, 0, 20, TRUE));
    EXPECT_FALSE(MoveWindow(child.get(), 5, 5, 30, -2, TRUE));
    EXPECT_EQ(text(windowRect(child.get())), "1 2 31 22");
    // Gives up ownership first, otherwise the deleter would destroy the same window again at the
    // end of the test.
    HWND ended = child.release();
    DestroyWindow(ended);
    EXPECT_FALSE(MoveWindow(ended, 5, 5, 30, 20, TRUE));
    EXPECT_FALSE(ShowWindow(ended, SW_SHOW));
    EXPECT_FALSE(IsWindowVisible(ended));
    RECT rect {};
    EXPECT_FALSE(GetWindowRect(ended, &rect));
    // The parent is still alive here, so the missing output pointer alone causes the refusal.
    EXPECT_FALSE(GetWindowRect(parent.get(), nullptr));
}

} // namespace
