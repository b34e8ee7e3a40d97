// Two editor controls in one process, each with its own tool panel host:
// the later one goes first, and the earlier one's host still serves its own
// windows (under the sanitizers a host shared between them would be freed).

#include "editor/CZestraOrvelCtl.h"

#include "editor/EditorToolHost.h"
#include "editor/QV_TextEditPanel.h"
#include "engine/document/Document.h"
#include "engine/scene/QV_RootComponent.h"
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
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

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

// The control's slide shows the one picture scene of an album at path.
void showPictureAlbum(CZestraOrvelCtl& control, const std::string& path)
{
    writeBytes(path, std::string(R"(<?xml version="1.0"?><vimsy><scenes width="335" height="181">
<scene playTime="3"><image path="color://335 181 200 0 0"/><components/></scene></scenes></vimsy>)"));
    Document& document = *control.document();
    ASSERT_TRUE(document.albumDocument().load(path));
    document.albumDocument().buildComponents(document.slide());
    document.albumDocument().selectScene(0);
    document.slide()->loadScene();
}

} // namespace

// Two controls with every panel made and a text box each: whichever goes
// first, the other's box still reaches its own host and nothing freed.
TEST(EditorControlsTest, TwoControlsWithTheirPanelsGoInEitherOrder)
{
    InstallationCopy installation { VUZO_INSTALLATION };
    RecordingMessageBox boxes;
    FakePlayers players;
    TempDir dir;
    ASSERT_TRUE(registerStandardControls());
    HWND page = createWindow(562, 800, {});
    ShowWindow(page, SW_SHOW);
    for (bool laterFirst : { true, false }) {
        SCOPED_TRACE(laterFirst);
        ComPtr<CZestraOrvelCtl> controls[] = { makeControl(page, 0, players), makeControl(page, 400, players) };
        QV_Component* boxes[2] = {};
        for (int i = 0; i < 2; ++i) {
            CZestraOrvelCtl& control = *controls[i].get();
            ASSERT_TRUE(control.window());
            showPictureAlbum(control, dir.file("album" + std::to_string(i) + ".xml"));
            for (WPARAM tool : { 108, 109, 106 })
                SendMessageA(control.window(), WM_COMMAND, tool, 0);
            SendMessageA(control.window(), WM_COMMAND, QV_TextEditPanel::kAddText, 0);
            boxes[i] = control.document()->slide()->getSelected();
            ASSERT_TRUE(boxes[i]);
            EditorToolHost* host = EditorToolHost::ofItem(*boxes[i]);
            ASSERT_TRUE(host);
            EXPECT_EQ(host->controlWindow(), control.window());
        }
        const int gone = laterFirst ? 1 : 0;
        const int kept = 1 - gone;
        controls[gone].reset();
        CZestraOrvelCtl& control = *controls[kept].get();
        SendMessageA(control.window(), WM_COMMAND, EditorToolHost::kPhotoTool, 0);
        // Selecting the box again has its own host switch to the text tool.
        QV_RootComponent& slide = *control.document()->slide();
        slide.setSelected(static_cast<QV_Component*>(nullptr));
        slide.setSelected(boxes[kept]);
        EditorToolHost* host = EditorToolHost::ofItem(*boxes[kept]);
        ASSERT_TRUE(host);
        EXPECT_EQ(host->controlWindow(), control.window());
        EXPECT_EQ(host->currentTool(), EditorToolHost::kTextTool);
        controls[kept].reset();
    }
    DestroyWindow(page);
}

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
