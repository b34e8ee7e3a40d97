// The canvas as a window: it paints the slide, hands input on, keeps its own
// keys, serves the eyedropper, keeps or clears the selection as the focus
// leaves, and empties the clipboard when it goes.

#include "editor/EditorModule.h"
#include "engine/scene/QV_TextBox.h"
#include "platform/ui/ClipboardGuard.h"
#include "platform/ui/CursorResource.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPaint.h"
#include "tests/editor/CanvasFixture.h"
#include "tests/support/PackageBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

COLORREF canvasPixel(HWND canvas, int x, int y)
{
    HDC dc = GetDC(canvas);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(canvas, dc);
    return colour;
}

} // namespace

class CanvasWindowTest : public CanvasTest {
protected:
    LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return SendMessageA(canvas->window(), message, wParam, lParam);
    }
};

// The window paints the slide's picture; nothing before a paint.
TEST_F(CanvasWindowTest, PaintsThePackagesCurrentSlide)
{
    PackageSpec spec;
    spec.album = albumText(R"(<scene playTime="3"><image path="color://335 181 200 40 10"/><components/></scene>)"
                           R"(<scene playTime="3"><image path="color://335 181 10 40 200"/><components/></scene>)",
        R"(width="335" height="181")");
    spec.scenes = { { { packageItem("color://335 181 200 40 10", "", "file") } },
        { { packageItem("color://335 181 10 40 200", "", "file") } } };
    const std::string path = dir.file("album.kvz");
    writeBytes(path, buildPackage(spec));
    ASSERT_TRUE(doc.open(path));
    showScene(1);
    ValidateRect(canvas->window(), nullptr);
    InvalidateRect(canvas->window(), nullptr, FALSE);
    ASSERT_TRUE(UpdateWindow(canvas->window()));
    for (const POINT p : { POINT { 0, 0 }, POINT { 167, 90 }, POINT { 334, 180 } }) {
        SCOPED_TRACE(p.x);
        EXPECT_EQ(canvasPixel(canvas->window(), p.x, p.y), RGB(10, 40, 200));
    }
}

// Input goes to the slide's manager; Esc and Ctrl+P stay with the canvas
// only when the eyedropper is armed or the canvas has the focus and Ctrl is down.
TEST_F(CanvasWindowTest, OwnKeysWinAndTheRestIsHandedOn)
{
    loadAlbum(kCanvasAlbum, 0);
    RecordingColours colours;
    SetFocus(canvas->window());
    struct Case {
        const char* name;
        bool armed;
        bool control;
        WPARAM key;
        bool handedOn;
        int addPictures;
    };
    const Case cases[] = {
        { "Esc disarms the eyedropper", true, false, VK_ESCAPE, false, 0 },
        { "Esc alone goes on", false, false, VK_ESCAPE, true, 0 },
        { "Ctrl+P adds pictures", false, true, 'P', false, 1 },
        { "P alone goes on", false, false, 'P', true, 0 },
        { "Ctrl+Q goes on", false, true, 'Q', true, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input.messages.clear();
        addPicture.calls = 0;
        canvas->armEyedropper(c.armed ? &colours : nullptr);
        input.control = c.control;
        send(WM_KEYDOWN, c.key, 1);
        EXPECT_EQ(input.messages, c.handedOn ? std::vector<UINT> { WM_KEYDOWN } : std::vector<UINT> {});
        EXPECT_EQ(addPicture.calls, c.addPictures);
        EXPECT_EQ(canvas->pendingColourPick(), nullptr);
    }
    // Ctrl+P offered before the accelerators while another window has the focus is not the canvas's.
    HWND elsewhere = createWindow(10, 10, {});
    SetFocus(elsewhere);
    input.control = true;
    EXPECT_FALSE(canvas->takeOwnKey(MSG { canvas->window(), WM_KEYDOWN, 'P', 1 }));
    DestroyWindow(elsewhere);
    input.messages.clear();
    for (UINT m : { WM_KEYUP, WM_CHAR, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_RBUTTONUP, WM_MOUSEWHEEL, WM_MBUTTONDOWN })
        send(m);
    EXPECT_EQ(input.messages,
        (std::vector<UINT> { WM_KEYUP, WM_CHAR, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_RBUTTONUP, WM_MOUSEWHEEL }));
}

// Armed, the canvas shows cursor 150 and the next click reads the painted
// pixel into the recent colours, which are repainted; the click goes no further.
TEST_F(CanvasWindowTest, TheEyedropperPicksTheFramebuffersPixel)
{
    loadAlbum(kCanvasAlbum, 0);
    InvalidateRect(canvas->window(), nullptr, FALSE);
    UpdateWindow(canvas->window());
    RecordingColours colours;
    canvas->armEyedropper(&colours);
    EXPECT_EQ(send(WM_SETCURSOR, reinterpret_cast<WPARAM>(canvas->window()), 1), TRUE);
    HCURSOR shown = GetCursor();
    EXPECT_EQ(shown, LoadCursorA(editorModule(), MAKEINTRESOURCEA(150)));
    EXPECT_TRUE(cursorImage(shown));
    input.messages.clear();
    send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 40));
    EXPECT_EQ(colours.colours, std::vector<COLORREF> { RGB(200, 40, 10) });
    EXPECT_EQ(colours.repaints, 1);
    EXPECT_EQ(canvas->pendingColourPick(), nullptr);
    EXPECT_TRUE(input.messages.empty());
    EXPECT_EQ(GetFocus(), canvas->window());
    // Disarmed, the click is the slide's; so is the cursor, which the slide
    // without a selection leaves to the caller.
    send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 40));
    EXPECT_EQ(input.messages, std::vector<UINT> { WM_LBUTTONDOWN });
    EXPECT_EQ(send(WM_SETCURSOR, reinterpret_cast<WPARAM>(canvas->window()), 1), FALSE);
    // A new item from the page disarms it too.
    canvas->armEyedropper(&colours);
    canvas->addItem("k", "XY", "", "", "");
    EXPECT_EQ(canvas->pendingColourPick(), nullptr);
}

// The focus leaving for a window that keeps the selection only ends the
// edit; for any other window it clears the selection.
TEST_F(CanvasWindowTest, FocusLeavingKeepsOrClearsTheSelection)
{
    loadAlbum(kCanvasAlbum, 0);
    HWND faceBox = createWindow(10, 10, {});
    HWND other = createWindow(10, 10, {});
    host.kept.insert(faceBox);
    ASSERT_TRUE(canvas->addTextBox());
    QV_Component* box = slide().getSelected();
    ASSERT_TRUE(box);
    SetFocus(canvas->window());
    EXPECT_TRUE(canvas->hasFocus());
    SetFocus(faceBox);
    EXPECT_EQ(slide().selectedItem(), box);
    EXPECT_EQ(slide().getSelected(), nullptr);
    EXPECT_TRUE(canvas->hasFocus());
    SetFocus(canvas->window());
    SetFocus(other);
    EXPECT_EQ(slide().selectedItem(), nullptr);
    EXPECT_FALSE(canvas->hasFocus());
    DestroyWindow(faceBox);
    DestroyWindow(other);
}

// The editor's formats do not outlive the canvas.
TEST_F(CanvasWindowTest, TheClipboardIsEmptyAfterTheCanvasGoes)
{
    {
        ClipboardGuard clipboard(control);
        ASSERT_TRUE(clipboard.isOpen());
        EmptyClipboard();
        ASSERT_TRUE(clipboard.setText(CF_TEXT, "kept?"));
    }
    ASSERT_FALSE(clipboardContents().empty());
    canvas.reset();
    EXPECT_TRUE(clipboardContents().empty());
    EXPECT_EQ(doc.slide(), nullptr);
}
