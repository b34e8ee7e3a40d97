// Two editor controls in one process, each with its own tool panel host:
// the later one goes first, and the earlier one's host still serves its own
// windows (under the sanitizers a host shared between them would be freed).

#include "editor/CZestraOrvelCtl.h"

#include "engine/document/Document.h"
#include "engine/scene/SkinData.h"
#include "platform/base/RecordingMessageBox.h"
#include "platform/gdi/FramebufferWindow.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/StandardControls.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowPaint.h"
#include "platform/ui/WindowPlacement.h"
#include "tests/engine/animation/PlaybackFixture.h"
#include "tests/support/InstallationCopy.h"

#include <gtest/gtest.h>

namespace {

ComPtr<CZestraOrvelCtl> makeControl(HWND page, int top, FakePlayers& players)
{
    ComPtr<CZestraOrvelCtl> control = makeComObject<CZestraOrvelCtl>();
    control->setMediaPlayerMaker(players.maker());
    HWND made = nullptr;
    EXPECT_EQ(control->CreateControlWindow(page, RECT { 0, top, 562, top + 400 }, &made), S_OK);
    return control;
}

COLORREF paintedPixel(HWND window, int x, int y)
{
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

} // namespace

TEST(EditorControlsTest, EachControlHasItsOwnToolHost)
{
    InstallationCopy installation { VUZO_INSTALLATION };
    RecordingMessageBox boxes;
    FakePlayers players;
    ASSERT_TRUE(registerStandardControls());
    HWND page = createWindow(562, 800, {});
    ShowWindow(page, SW_SHOW);
    ComPtr<CZestraOrvelCtl> first = makeControl(page, 0, players);
    ComPtr<CZestraOrvelCtl> second = makeControl(page, 400, players);
    ASSERT_TRUE(first->window() && second->window());
    for (CZestraOrvelCtl* control : { first.get(), second.get() }) {
        // The host started on the document: the built-in skin is loaded.
        ASSERT_TRUE(control->document()->skin());
        EXPECT_TRUE(control->document()->skin()->frameBitmaps[0]);
        EXPECT_TRUE(GetDlgItem(control->window(), 105));
    }
    HWND firstPhoto = GetDlgItem(first->window(), 105);
    HWND secondPhoto = GetDlgItem(second->window(), 105);
    EXPECT_NE(firstPhoto, secondPhoto);

    // The later control goes first.
    second.reset();
    ASSERT_FALSE(IsWindow(secondPhoto));
    SendMessageA(first->window(), WM_COMMAND, 106, 0);
    SendMessageA(first->window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(80, 100));
    SendMessageA(first->window(), WM_LBUTTONUP, 0, MAKELPARAM(80, 100));
    EXPECT_EQ(paintedPixel(first->window(), 76, 300), RGB(221, 221, 221));
    // The photo panel of the first control, made by its own host.
    SendMessageA(first->window(), WM_COMMAND, 105, 0);
    EXPECT_TRUE(GetDlgItem(first->window(), 115));
    first.reset();
    DestroyWindow(page);
}
