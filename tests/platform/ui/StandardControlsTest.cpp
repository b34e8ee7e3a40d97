/*
 * Drives each standard control as a program would: makes it by class name inside a shown parent,
 * sends it messages or mouse input, then checks the answers, the parent's log and single pixels.
 * Each test builds a Panel, which registers the classes, owns the parent window and turns a click
 * into press, move and release. What a control asks or tells its parent goes through the log,
 * where a test may install an answer for a message; those answers capture the test's locals by
 * reference. Painting is read back only after the log is pumped, and log entries are cleared just
 * before the action whose notifications are counted.
 */
#include "platform/ui/StandardControls.h"

#include "platform/base/LastError.h"
#include "platform/gdi/GdiPaint.h"
#include "platform/gdi/GdiText.h"
#include "platform/ui/ButtonControl.h"
#include "platform/ui/ComboBoxControl.h"
#include "platform/ui/DialogNavigation.h"
#include "platform/ui/EditControl.h"
#include "platform/ui/InputRouting.h"
#include "platform/ui/StaticControl.h"
#include "platform/ui/TabControl.h"
#include "platform/ui/ToolTipControl.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPaint.h"
#include "platform/ui/WindowPlacement.h"
#include "tests/platform/ui/WindowLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// The background expected of a button's face, of a static whose parent gives no colour, and of the
// row beside the tabs.
constexpr COLORREF kFace = RGB(240, 240, 240);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A shown top-level window of 480 x 240 at the screen's origin whose
// procedure logs what its controls send it, and the controls made in it.
struct Panel {
    // Must stay declared before top: members are initialised in the order of declaration, and
    // top's initializer calls log.create.
    WindowLog log;
    HWND top = log.create(WS_VISIBLE, 0, 0, 480, 240);

    // The classes have to be registered before the first make, since CreateWindowExA finds a class
    // by its name. A test that makes a Panel for each case registers again each time, so a
    // repeated call must succeed too.
    Panel()
    {
        EXPECT_TRUE(registerStandardControls());
        log.pump();
    }
    // The body runs before the members are destroyed, so log still exists while top goes. Children
    // still in top go with it; a test destroys a control itself where a brush, font or bitmap it
    // uses is deleted afterwards.
    ~Panel() { DestroyWindow(top); }

    // Takes r in top's client coordinates as edges and passes on a size: { 10, 10, 110, 40 } makes
    // a control of 100 x 30. For a child window the menu parameter carries its identifier. A
    // refused class or style gives null, which is returned unchecked because one test expects it.
    HWND make(const char* className, DWORD style, const char* text, RECT r, UINT id) const
    {
        return CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
            r.bottom - r.top, top, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    }
    // A press and a release of the left button at the control's point, moving
    // to release (when given) before the release.
    void click(HWND control, POINT press, std::optional<POINT> release = std::nullopt)
    {
        // Without a release point the button goes up where it went down, and no move is sent
        // between the two.
        const POINT up = release.value_or(press);
        POINT at[2] = { press, up };
        // Callers give points within the control, but the input is delivered to top, so both are
        // converted. With a control at (40, 40), a press at { 20, 10 } becomes (60, 50) and a
        // release at { 90, 10 } becomes (130, 50).
        MapWindowPoints(control, top, at, 2);
        deliverMouseInput(top, MouseInput { MouseInput::Press, MouseInput::Left, at[0], MK_LBUTTON, 0 });
        log.pump();
        if (release) {
            deliverMouseInput(top, MouseInput { MouseInput::Move, MouseInput::NoButton, at[1], MK_LBUTTON, 0 });
            log.pump();
        }
        // The key state is 0 here, where the press and the move carry MK_LBUTTON: the button is
        // already up when its release is reported.
        deliverMouseInput(top, MouseInput { MouseInput::Release, MouseInput::Left, at[1], 0, 0 });
        log.pump();
    }
    // Keeps only the two messages by which controls notify their parent. It covers the log since
    // it was last cleared, so a test clears log.messages before the action it counts.
    std::vector<LoggedMessage> commands() const { return log.only({ WM_COMMAND, WM_NOTIFY }); }
};

// FillRect leaves out the right and bottom edges, so { 0, 0, 10, 10 } fills 100 pixels. The brush
// is made and deleted within the call; the DC stays the caller's.
void fillColor(HDC dc, const RECT& r, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// How many pixels of the window's rectangle r are not of colour.
int pixelsOtherThan(HWND window, RECT r, COLORREF colour)
{
    // The right and bottom edges are excluded, as in other RECTs. The comparison adds 0 or 1, and
    // an empty rectangle gives 0.
    int n = 0;
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x)
            n += windowPixel(window, x, y) != colour;
    return n;
}

// A client rectangle starts at (0, 0), so callers read right and bottom as width and height.
RECT clientOf(HWND window)
{
    RECT r {};
    GetClientRect(window, &r);
    return r;
}

// Reads at most 255 bytes and the terminator; a longer text comes back cut off.
std::string textOf(HWND window)
{
    char buffer[256] = {};
    GetWindowTextA(window, buffer, sizeof buffer);
    return buffer;
}

} // namespace

// Runs through styles that must be accepted and styles that must be refused at creation, so that a
// caller asking for an unsupported kind gets null and not a control of another kind. The second
// row also shows that the case of a class name does not matter.
TEST(StandardControls, AreMadeByTheirClassNamesWithTheStylesThePartsUse)
{
    Panel panel;
    struct Case {
        const char* name;
        const char* className;
        DWORD style;
        bool made;
    };
    const Case cases[] = {
        { "a push button", "BUTTON", BS_PUSHBUTTON, true },
        { "the default push button", "button", BS_DEFPUSHBUTTON, true },
        { "an owner-drawn button", "BUTTON", BS_OWNERDRAW, true },
        { "a bitmap button", "BUTTON", BS_PUSHBUTTON | BS_BITMAP, true },
        { "a check box", "BUTTON", BS_CHECKBOX, true },
        { "an automatic check box", "BUTTON", BS_AUTOCHECKBOX, true },
        { "a radio button", "BUTTON", BS_RADIOBUTTON, true },
        { "an automatic radio button in a group", "BUTTON", BS_AUTORADIOBUTTON | WS_GROUP, true },
        { "a group box", "BUTTON", BS_GROUPBOX, true },
        { "no three-state check box", "BUTTON", 0x0005, false },
        { "a static text", "STATIC", SS_LEFT, true },
        { "a bitmap static", "STATIC", SS_BITMAP, true },
        { "no centred static", "STATIC", 0x0001, false },
        { "a single-line edit", "EDIT", 0, true },
        { "a read-only multi-line edit with a scroll bar", "EDIT", ES_MULTILINE | ES_READONLY | WS_VSCROLL, true },
        { "a drop-down list", "COMBOBOX", CBS_DROPDOWNLIST | CBS_HASSTRINGS | CBS_AUTOHSCROLL | WS_VSCROLL, true },
        { "no editable combo box", "COMBOBOX", 0x0002, false },
        { "no sorted drop-down list", "COMBOBOX", CBS_DROPDOWNLIST | 0x0100, false },
        { "a tab control", "SysTabControl32", 0, true },
        { "a tool tip", "tooltips_class32", 0, true },
        { "no list box: no Part makes one", "LISTBOX", 0, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND control = panel.make(c.className, c.style, "", RECT { 10, 10, 110, 40 }, 42);
        EXPECT_EQ(control != nullptr, c.made);
        // A refused row has no window, so the remaining checks apply only to a control that was
        // made.
        if (control) {
            EXPECT_EQ(GetParent(control), panel.top);
            EXPECT_EQ(GetWindowLongPtrA(control, GWLP_ID), 42);
            // With no starting child and no title, this returns the first child of the class, so
            // at most one control of a class may exist at this point.
            EXPECT_EQ(FindWindowExA(panel.top, nullptr, c.className, nullptr), control);
            // Needed before the next row: an earlier BUTTON left in the panel could be found in
            // place of the new one.
            DestroyWindow(control);
        }
    }
    EXPECT_TRUE(registerStandardControls()) << "a second call does nothing";
}

// The button is 40 x 20, so a release at { 38, 18 } is still over it and clicks, while { 90, 10 }
// is past its right edge and does not. The disabled row expects no notification at all.
TEST(StandardControls, AClickOnAButtonReachesTheParentAsBnClicked)
{
    struct Case {
        const char* name;
        DWORD style;
        bool disabled;
        POINT press;
        std::optional<POINT> release;
        bool clicked;
    };
    const Case cases[] = {
        { "a push button", BS_PUSHBUTTON, false, { 20, 10 }, std::nullopt, true },
        { "an owner-drawn button", BS_OWNERDRAW, false, { 2, 2 }, std::nullopt, true },
        { "released outside it", BS_PUSHBUTTON, false, { 20, 10 }, POINT { 90, 10 }, false },
        { "moved off and released back over it", BS_DEFPUSHBUTTON, false, { 20, 10 }, POINT { 38, 18 }, true },
        { "a disabled button", BS_OWNERDRAW, true, { 20, 10 }, std::nullopt, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new panel for each row keeps the focus, the capture and the log of one click from
        // reaching the next.
        Panel panel;
        HWND button = panel.make("BUTTON", c.style | (c.disabled ? WS_DISABLED : 0), "OK", RECT { 40, 40, 80, 60 }, 301);
        ASSERT_TRUE(button);
        panel.log.messages.clear();
        panel.click(button, c.press, c.release);
        const auto got = panel.commands();
        // Stops the test on a wrong count, since got[0] is read below.
        ASSERT_EQ(got.size(), c.clicked ? 1u : 0u);
        if (c.clicked) {
            // The low word is the control's identifier and the high word the notification code;
            // lParam holds the control's handle.
            EXPECT_EQ(got[0].wParam, MAKEWPARAM(301, BN_CLICKED));
            EXPECT_EQ(got[0].lParam, reinterpret_cast<LPARAM>(button));
            EXPECT_EQ(GetFocus(), button) << "a pressed button takes the focus";
        }
        // Checked for each outcome: a press that ends outside the button, or meets a disabled one,
        // must not leave the mouse captured.
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

// The steps run on one button and build on each other: each starts from the state the step before
// it left, so their order matters.
TEST(StandardControls, AnOwnerDrawnButtonIsDrawnByItsParentInEachState)
{
    Panel panel;
    std::vector<DRAWITEMSTRUCT> draws;
    // The parent paints a colour for each state, as a skin paints one image each.
    panel.log.answers[WM_DRAWITEM] = [&](HWND, WPARAM, LPARAM lParam) -> LRESULT {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // Stores a copy, because lParam points to a structure that is valid only while the message
        // is handled. The copied DC must not be drawn to later.
        draws.push_back(item);
        // The order of these tests decides the colour when several bits are set. A held button has
        // ODS_SELECTED and ODS_FOCUS together and must come out green, so ODS_SELECTED is asked
        // before ODS_FOCUS.
        const COLORREF colour = item.itemState & ODS_DISABLED ? RGB(128, 128, 128)
            : item.itemState & ODS_SELECTED                   ? RGB(0, 255, 0)
            : item.itemState & ODS_FOCUS                      ? RGB(0, 0, 255)
                                                              : RGB(255, 0, 0);
        fillColor(item.hDC, item.rcItem, colour);
        return TRUE;
    };
    HWND button = panel.make("BUTTON", BS_OWNERDRAW, "", RECT { 40, 40, 72, 64 }, 302);
    ASSERT_TRUE(button);
    struct Step {
        const char* name;
        std::function<void()> act;
        UINT state;
        COLORREF colour;
    };
    // In top's coordinates: the button starts at (40, 40), so this is its own point (5, 5).
    POINT at { 45, 45 };
    // The first step does nothing and sees the paint that creation asked for. The last expects
    // ODS_DISABLED alone: the focus bit of the step before must be gone once the button is
    // disabled.
    const Step steps[] = {
        { "normal", [] {}, 0, RGB(255, 0, 0) },
        { "pushed while the left button is held over it",
            [&] { deliverMouseInput(panel.top, MouseInput { MouseInput::Press, MouseInput::Left, at, MK_LBUTTON, 0 }); },
            ODS_SELECTED | ODS_FOCUS, RGB(0, 255, 0) },
        { "focused once released",
            [&] { deliverMouseInput(panel.top, MouseInput { MouseInput::Release, MouseInput::Left, at, 0, 0 }); },
            ODS_FOCUS, RGB(0, 0, 255) },
        { "disabled", [&] { EnableWindow(button, FALSE); }, ODS_DISABLED, RGB(128, 128, 128) },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Emptied before the action, so that a draw found afterwards belongs to this step and not
        // to an earlier one.
        draws.clear();
        s.act();
        panel.log.pump();
        ASSERT_FALSE(draws.empty());
        // A step may cause more than one draw; the last one is what stays on the window.
        const DRAWITEMSTRUCT& item = draws.back();
        EXPECT_EQ(item.CtlType, ODT_BUTTON);
        EXPECT_EQ(item.CtlID, 302u);
        EXPECT_EQ(item.itemAction, ODA_DRAWENTIRE);
        EXPECT_EQ(item.itemState, s.state);
        EXPECT_EQ(item.hwndItem, button);
        // The rectangle is relative to the button: 72 - 40 = 32 wide and 64 - 40 = 24 high. The
        // pixels checked below, (0, 0) and (31, 23), are its opposite corners.
        EXPECT_EQ(item.rcItem.right, 32);
        EXPECT_EQ(item.rcItem.bottom, 24);
        EXPECT_EQ(windowPixel(button, 0, 0), s.colour);
        EXPECT_EQ(windowPixel(button, 31, 23), s.colour);
    }
}

// Samples chosen pixels of a default text button and of a bitmap button, first at rest and then
// held down.
TEST(StandardControls, PushButtonsDrawTheirFaceTextAndBitmap)
{
    Panel panel;
    HWND text = panel.make("BUTTON", BS_DEFPUSHBUTTON, "Save  KVZ", RECT { 10, 10, 110, 34 }, 210);
    HWND image = panel.make("BUTTON", BS_PUSHBUTTON | BS_BITMAP, "", RECT { 10, 50, 50, 80 }, 211);
    ASSERT_TRUE(text && image);
    // A 10 x 10 bitmap of one colour.
    HDC screen = GetDC(nullptr);
    // Made from the screen's DC: a new memory DC holds a monochrome bitmap, and one made
    // compatible with it would lose the colour.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 10, 10);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    fillColor(memory, RECT { 0, 0, 10, 10 }, RGB(200, 0, 100));
    // The bitmap must leave this DC before the button uses it, since a bitmap can be selected into
    // only one DC at a time.
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    // BM_SETIMAGE answers with the image it replaces, here none.
    EXPECT_EQ(SendMessageA(image, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)), 0);
    EXPECT_EQ(SendMessageA(image, BM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(bitmap));
    panel.log.pump();
    EXPECT_EQ(windowPixel(text, 0, 0), RGB(0, 0, 0)) << "the default button's frame";
    EXPECT_EQ(windowPixel(text, 2, 2), RGB(227, 227, 227)) << "the raised edge";
    EXPECT_EQ(windowPixel(text, 5, 20), kFace);
    // The rectangle stays inside the frame and edges, so what differs from the face in it is the
    // text.
    EXPECT_GT(pixelsOtherThan(text, RECT { 10, 4, 90, 20 }, kFace), 20) << "the text";
    // Centred: 40 x 30 less the edges leaves the bitmap at (15, 10).
    EXPECT_EQ(windowPixel(image, 15, 10), RGB(200, 0, 100));
    // The bitmap's last pixel: from (15, 10), ten pixels each way end at (24, 19). The check after
    // it takes the pixel just left of the bitmap, which must still be face.
    EXPECT_EQ(windowPixel(image, 24, 19), RGB(200, 0, 100));
    EXPECT_EQ(windowPixel(image, 14, 10), kFace);
    // Held down, the face sinks and the bitmap moves a pixel down and right.
    POINT at { 20, 55 };
    deliverMouseInput(panel.top, MouseInput { MouseInput::Press, MouseInput::Left, at, MK_LBUTTON, 0 });
    panel.log.pump();
    EXPECT_EQ(windowPixel(image, 0, 0), RGB(105, 105, 105));
    // The bitmap now starts at (16, 11), so its old first pixel shows the face and its last pixel
    // is at (25, 20).
    EXPECT_EQ(windowPixel(image, 15, 10), kFace);
    EXPECT_EQ(windowPixel(image, 25, 20), RGB(200, 0, 100));
    deliverMouseInput(panel.top, MouseInput { MouseInput::Release, MouseInput::Left, at, 0, 0 });
    panel.log.pump();
    // The button goes before its bitmap. BM_SETIMAGE leaves the bitmap with the caller, who has to
    // delete it once no control draws it.
    DestroyWindow(image);
    DeleteObject(bitmap);
}

// Checks which question each control asks its parent, and that the brush and text colour of the
// answer reach the pixels. An enabled drop-down list asks with WM_CTLCOLOREDIT, a disabled one
// with WM_CTLCOLORSTATIC.
TEST(StandardControls, ColoursComeFromTheParentsAnswerToWmCtlColor)
{
    struct Case {
        const char* name;
        const char* className;
        DWORD style;
        bool disabled;
        UINT asked; // 0: the parent answers nothing
        POINT background; // a pixel of the control's background
        COLORREF expected;
    };
    const Case cases[] = {
        { "a static's background", "STATIC", SS_LEFT, false, WM_CTLCOLORSTATIC, { 150, 15 }, RGB(10, 20, 30) },
        { "a static without an answer", "STATIC", SS_LEFT, false, 0, { 150, 15 }, kFace },
        { "a drop-down list's field", "COMBOBOX", CBS_DROPDOWNLIST, false, WM_CTLCOLOREDIT, { 100, 6 }, RGB(10, 20, 30) },
        { "a disabled drop-down list's field", "COMBOBOX", CBS_DROPDOWNLIST, true, WM_CTLCOLORSTATIC, { 100, 6 },
            RGB(10, 20, 30) },
        { "a drop-down list without an answer", "COMBOBOX", CBS_DROPDOWNLIST, false, 0, { 100, 6 }, kWhite },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Panel panel;
        HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
        std::vector<UINT> asked;
        for (UINT m : { WM_CTLCOLORSTATIC, WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX })
            panel.log.answers[m] = [&, m](HWND, WPARAM dc, LPARAM) -> LRESULT {
                // Recorded before the test of c.asked, so a question that gets no answer is seen
                // too. Returning 0 leaves the control to its own colours.
                asked.push_back(m);
                if (m != c.asked)
                    return 0;
                // The text colour is not part of the returned value: it is set in the control's
                // own DC, and the control then draws with it.
                SetTextColor(reinterpret_cast<HDC>(dc), RGB(250, 250, 0));
                SetBkMode(reinterpret_cast<HDC>(dc), TRANSPARENT);
                return reinterpret_cast<LRESULT>(brush);
            };
        HWND control = panel.make(c.className, c.style | (c.disabled ? WS_DISABLED : 0), "플레이어",
            RECT { 10, 10, 210, 40 }, 100);
        ASSERT_TRUE(control);
        // A static shows the window text given to make, but a drop-down list shows its selected
        // item, so the same word is added and selected here.
        SendMessageA(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("플레이어"));
        SendMessageA(control, CB_SETCURSEL, 0, 0);
        panel.log.pump();
        if (c.asked) {
            ASSERT_FALSE(asked.empty());
            // Other questions may come first; the last one asked must be the one the row names.
            EXPECT_EQ(asked.back(), c.asked);
        }
        EXPECT_EQ(windowPixel(control, c.background.x, c.background.y), c.expected);
        // The text is drawn in the colour the parent set.
        const COLORREF textColour = c.disabled ? RGB(109, 109, 109) : c.asked ? RGB(250, 250, 0) : RGB(0, 0, 0);
        // The first letter tells STATIC from COMBOBOX. In a drop-down list three pixels are left
        // out at the left, top and bottom so that its edge is not counted as text.
        const RECT textArea = c.className[0] == 'S' ? RECT { 0, 0, 80, 20 } : RECT { 3, 3, 80, clientOf(control).bottom - 3 };
        int inTextColour = 0;
        for (LONG y = textArea.top; y < textArea.bottom; ++y)
            for (LONG x = textArea.left; x < textArea.right; ++x)
                inTextColour += windowPixel(control, x, y) == textColour;
        EXPECT_GT(inTextColour, 10);
        // Destroyed before the brush, which the control's painting still asks for.
        DestroyWindow(control);
        DeleteObject(brush);
    }
}

// Draws three different syllables in turn at the same place and compares the whole pictures.
TEST(StandardControls, KoreanTextIsDrawnWithTheSystemsFonts)
{
    Panel panel;
    // A negative height asks for characters of 14 pixels, not for a line cell of that height.
    HFONT font = CreateFontA(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, HANGUL_CHARSET, 0, 0, 0, 0, "돋움");
    ASSERT_TRUE(font);
    const char* texts[] = { "플", "레", "이" };
    std::vector<std::vector<COLORREF>> pictures;
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        HWND label = panel.make("STATIC", SS_LEFT, text, RECT { 10, 10, 40, 40 }, 1);
        // The control only borrows the font. It is deleted at the end of the test, after the
        // labels that use it are gone.
        SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        EXPECT_EQ(SendMessageA(label, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
        panel.log.pump();
        std::vector<COLORREF> picture;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
                picture.push_back(windowPixel(label, x, y));
        // Keeps an empty picture from passing: more than 10 of its 900 pixels must be pure black.
        EXPECT_GT(std::count(picture.begin(), picture.end(), RGB(0, 0, 0)), 10);
        pictures.push_back(std::move(picture));
        // The next label takes the same rectangle, so this one must not stay in its place.
        DestroyWindow(label);
    }
    // Real glyphs differ; a font without them would draw one missing-glyph box for each.
    EXPECT_NE(pictures[0], pictures[1]);
    EXPECT_NE(pictures[1], pictures[2]);
    DeleteObject(font);
}

// The name stays readable as the window's text but is not drawn: all 30 x 20 pixels must be face
// colour. The control also keeps the size it was given.
TEST(StandardControls, ABitmapStaticWithoutItsBitmapShowsNoText)
{
    Panel panel;
    HWND logo = panel.make("STATIC", SS_BITMAP, "B_NO_SUCH_LOGO", RECT { 10, 10, 40, 30 }, 209);
    ASSERT_TRUE(logo);
    panel.log.pump();
    EXPECT_EQ(textOf(logo), "B_NO_SUCH_LOGO");
    EXPECT_EQ(pixelsOtherThan(logo, clientOf(logo), kFace), 0);
    EXPECT_EQ(clientOf(logo).right, 30);
}

// The first item that begins with the text, searched after an index and
// round past the end; items read back by index.
TEST(StandardControls, ADropDownListFindsByPrefixAndGivesItemText)
{
    Panel panel;
    HWND combo = panel.make("COMBOBOX", CBS_DROPDOWNLIST | CBS_HASSTRINGS, "", RECT { 10, 10, 160, 330 }, 100);
    ASSERT_TRUE(combo);
    // The positions are the indices the cases expect: "8" is 0, "20" is 2, "22" is 3, and the last
    // item is 6.
    for (const char* item : { "8", "12", "20", "22", "Arial", "돋움", "돋움체" })
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    struct Case {
        const char* text;
        WPARAM after;
        LRESULT found;
    };
    // The search begins behind the index in after, and -1 begins at item 0. From 2, "2" finds "22"
    // at 3; from 3 it passes 4, 5, 6, 0 and 1 and finds "20" at 2. An item shorter than the text
    // does not match, so "200" fails. An index past the end, such as 99, searches from the top.
    const Case cases[] = {
        { "2", static_cast<WPARAM>(-1), 2 },
        { "2", 2, 3 },
        { "2", 3, 2 }, // round past the end
        { "12", static_cast<WPARAM>(-1), 1 },
        { "arial", static_cast<WPARAM>(-1), 4 },
        { "돋움", static_cast<WPARAM>(-1), 5 },
        { "돋움", 5, 6 },
        { "굴림", static_cast<WPARAM>(-1), CB_ERR },
        { "200", static_cast<WPARAM>(-1), CB_ERR },
        { "8", 99, 0 },
    };
    for (const Case& c : cases) {
        // The signed cast makes the start value -1 print as -1 and not as a huge number.
        SCOPED_TRACE(std::string(c.text) + " after " + std::to_string(static_cast<long long>(c.after)));
        EXPECT_EQ(SendMessageA(combo, CB_FINDSTRING, c.after, reinterpret_cast<LPARAM>(c.text)), c.found);
    }
    char buffer[16] {};
    // The length is in bytes without the terminator: the three syllables take two bytes each, so a
    // buffer needs at least 7.
    EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXTLEN, 6, 0), 6);
    EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXT, 6, reinterpret_cast<LPARAM>(buffer)), 6);
    EXPECT_STREQ(buffer, "돋움체");
    EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXT, 7, reinterpret_cast<LPARAM>(buffer)), CB_ERR);
}

// Goes from the empty list through selections made by message to picks made through the presenter.
// Only the picks may notify the parent.
TEST(StandardControls, ADropDownListIsFilledSelectedAndReadBack)
{
    Panel panel;
    HWND combo = panel.make("COMBOBOX", CBS_DROPDOWNLIST | CBS_HASSTRINGS | WS_VSCROLL, "", RECT { 10, 10, 160, 330 }, 100);
    ASSERT_TRUE(combo);
    const RECT face = clientOf(combo);
    EXPECT_EQ(face.right, 150);
    EXPECT_LT(face.bottom, 40) << "the window keeps the face's height; the rest is the list's";
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    const char* titles[] = { "첫 번째 앨범", "두 번째", "세 번째" };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(titles[i])), i);
    struct Select {
        WPARAM index;
        LRESULT answer;
        LRESULT read;
    };
    // The order matters. Index 3 is out of range and does more than fail: it clears the selection
    // of 2 made before it. Passing -1 clears it too and also answers CB_ERR. The last row selects
    // item 0, which the first drop must report below.
    for (const Select& s : { Select { 1, 1, 1 }, Select { 2, 2, 2 }, Select { 3, CB_ERR, CB_ERR },
             Select { static_cast<WPARAM>(-1), CB_ERR, CB_ERR }, Select { 0, 0, 0 } }) {
        SCOPED_TRACE(s.index);
        EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, s.index, 0), s.answer);
        EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), s.read);
    }
    panel.log.pump();
    EXPECT_TRUE(panel.commands().empty()) << "the program's selections are not notified";

    // A press on the face drops the list; the presenter's pick comes back as CBN_SELCHANGE.
    std::vector<ComboDropDown> shown;
    // Read by the presenter through a reference, so each round sets it before the click.
    int pick = 2;
    HBRUSH listBrush = CreateSolidBrush(RGB(0, 0, 64));
    panel.log.answers[WM_CTLCOLORLISTBOX] = [&](HWND, WPARAM dc, LPARAM) -> LRESULT {
        SetTextColor(reinterpret_cast<HDC>(dc), RGB(255, 255, 0));
        return reinterpret_cast<LRESULT>(listBrush);
    };
    // Stands in for whatever shows the list: it keeps what it was given and closes the list at
    // once, within the click. It refers to locals of this test, so the previous presenter is kept
    // to be put back at the end.
    ComboListPresenter previous = setComboListPresenter([&](const ComboDropDown& d) {
        shown.push_back(d);
        closeComboList(d.combo, pick);
    });
    // The first round moves the selection from 0 to 2. The second closes the list with -1, which
    // notifies nobody and leaves 2 selected. The third picks 2 again and is still notified.
    for (int round : { 2, -1, 2 }) {
        SCOPED_TRACE(round);
        pick = round;
        panel.log.messages.clear();
        panel.click(combo, POINT { 20, 5 });
        ASSERT_FALSE(shown.empty());
        const auto got = panel.commands();
        ASSERT_EQ(got.size(), round >= 0 ? 1u : 0u) << "a pick is notified even when it picks the selected item";
        if (round >= 0) {
            EXPECT_EQ(got[0].wParam, MAKEWPARAM(100, CBN_SELCHANGE));
        }
        EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), round >= 0 ? round : 2);
    }
    // The first of the recorded drops, made while item 0 was still selected; the later ones would
    // report 2.
    const ComboDropDown& d = shown.front();
    EXPECT_EQ(d.combo, combo);
    ASSERT_EQ(d.items.size(), 3u);
    EXPECT_EQ(d.items[0], titles[0]);
    EXPECT_EQ(d.selection, 0);
    EXPECT_EQ(d.list.left, 10);
    // The list starts right below the face and reaches down to 330, the bottom edge given to make:
    // the height beyond the face is used for the list.
    EXPECT_EQ(d.list.top, 10 + face.bottom);
    EXPECT_EQ(d.list.right, 160);
    EXPECT_EQ(d.list.bottom, 330);
    // The presenter is given plain colours: the text colour set in the DC and the colour of the
    // brush the parent returned.
    EXPECT_EQ(d.text, RGB(255, 255, 0));
    EXPECT_EQ(d.background, RGB(0, 0, 64));
    EXPECT_EQ(GetFocus(), combo);
    // Has to happen before shown and pick go out of scope, because the installed presenter still
    // refers to them.
    setComboListPresenter(std::move(previous));
    DestroyWindow(combo);
    DeleteObject(listBrush);
}

namespace {

// A window procedure has no room for state of its own, so the procedure to call on is kept here.
// It must be set before paintedAfter is installed, which calls it for each message.
WNDPROC g_comboProc = nullptr;

// Paints the drop button's picture after the control's own paint.
LRESULT paintedAfter(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The control paints first; in the other order its paint would cover the picture.
    const LRESULT result = CallWindowProcA(g_comboProc, window, message, wParam, lParam);
    if (message == WM_PAINT) {
        RECT r {};
        GetClientRect(window, &r);
        // GetDC and not BeginPaint: the control's own paint has already validated the window,
        // which would leave BeginPaint nothing to draw in.
        HDC dc = GetDC(window);
        // For a face 150 wide this fills columns 131 to 147, inside the two-pixel edge.
        fillColor(dc, RECT { r.right - 19, 2, r.right - 2, r.bottom - 2 }, RGB(0, 128, 0));
        ReleaseDC(window, dc);
    }
    return result;
}

} // namespace

// Covers the value stored with each item, the prefix search without regard to case, and reads with
// an index just past the end.
TEST(StandardControls, ADropDownListKeepsItemDataAndFindsByPrefix)
{
    Panel panel;
    HWND combo = panel.make("COMBOBOX", CBS_DROPDOWNLIST, "", RECT { 10, 10, 160, 330 }, 100);
    ASSERT_TRUE(combo);
    // Asked before an item is added: an empty list answers CB_ERR.
    EXPECT_EQ(SendMessageA(combo, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("a")), CB_ERR);
    const char* items[] = { "Identity", "REVERSE", "역방향", "reversed", "High" };
    for (const char* item : items)
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    struct Find {
        WPARAM after;
        const char* text;
        LRESULT found;
    };
    // With "REVERSE" at 1 and "reversed" at 3, searching behind 1 gives 3, and behind 3 goes on
    // through 4 and 0 to 1. "identityx" is longer than the item it begins like and is not found.
    const Find finds[] = {
        { static_cast<WPARAM>(-1), "rev", 1 },
        { 1, "REV", 3 },
        // Round the list from after the last.
        { 3, "Rev", 1 },
        { 4, "i", 0 },
        { static_cast<WPARAM>(-1), "역", 2 },
        { static_cast<WPARAM>(-1), "", 0 },
        { static_cast<WPARAM>(-1), "identityx", CB_ERR },
        { 99, "h", 4 },
    };
    for (const Find& f : finds) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(SendMessageA(combo, CB_FINDSTRING, f.after, reinterpret_cast<LPARAM>(f.text)), f.found);
    }
    char text[32] = "untouched";
    EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(text)), 6);
    EXPECT_STREQ(text, "역방향");
    // A failed read must leave the buffer alone, so the text of the read before it is still there.
    EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXT, 5, reinterpret_cast<LPARAM>(text)), CB_ERR);
    EXPECT_STREQ(text, "역방향");
    // An item's data is 0 until it is set; setting it for item 1 must not change item 0.
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, 1, 0), 0);
    EXPECT_NE(SendMessageA(combo, CB_SETITEMDATA, 1, 0x1234), CB_ERR);
    EXPECT_EQ(SendMessageA(combo, CB_SETITEMDATA, 5, 7), CB_ERR);
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, 1, 0), 0x1234);
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, 0, 0), 0);
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, 5, 0), CB_ERR);
}

// The face of the text panel's size list, in its font: the "1" of "12"
// keeps its stem, thinner than a pixel at this size, down to the baseline.
TEST(StandardControls, ADropDownListShowsTheWholeGlyphsOfItsSelection)
{
    Panel panel;
    HWND combo = panel.make("COMBOBOX", CBS_DROPDOWNLIST | CBS_HASSTRINGS, "", RECT { 10, 10, 70, 310 }, 100);
    ASSERT_TRUE(combo);
    HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "돋움");
    // FALSE asks for no redraw, so the face is invalidated below once the item is selected.
    SendMessageA(combo, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    for (const char* item : { "11", "12" })
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    InvalidateRect(combo, nullptr, TRUE);
    panel.log.pump();
    const RECT face = clientOf(combo);
    // The ink of the field, left of the drop button.
    RECT ink { face.right, face.bottom, 0, 0 };
    // Leaves out three pixels of edge and the 20 columns that hold the drop button, which would
    // count as ink.
    for (int y = 3; y < face.bottom - 3; ++y)
        for (int x = 3; x < face.right - 20; ++x)
            if (windowPixel(combo, x, y) != kWhite)
                ink = RECT { std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y), std::max<LONG>(ink.right, x + 1),
                    std::max<LONG>(ink.bottom, y + 1) };
    ASSERT_LT(ink.left, ink.right);
    HDC dc = GetDC(combo);
    HGDIOBJ old = SelectObject(dc, font);
    RECT one { 0, 0, 0, 0 };
    // DT_CALCRECT only measures: it draws nothing and sets one.right to the width of the "1" in
    // this font.
    DrawTextA(dc, "1", 1, &one, DT_SINGLELINE | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(combo, dc);
    ASSERT_GT(one.right, 0);
    // The rows span the ink of both digits, but only the columns of the "1" are looked at. A row
    // where its stem drops out counts 0 and is named in the message.
    for (LONG y = ink.top; y < ink.bottom; ++y)
        EXPECT_GT(pixelsOtherThan(combo, RECT { ink.left, y, ink.left + one.right, y + 1 }, kWhite), 0)
            << "no ink of the 1 on row " << y;
    DestroyWindow(combo);
    DeleteObject(font);
}

// Replaces the procedure of a drop-down list as a program would, and checks that the old one still
// paints and answers beneath the new one.
TEST(StandardControls, PaintingOfASubclassedComboBoxFollowsTheDefaultPaint)
{
    Panel panel;
    HWND combo = panel.make("COMBOBOX", CBS_DROPDOWNLIST, "", RECT { 10, 10, 160, 200 }, 100);
    ASSERT_TRUE(combo);
    // Read before the replacement; afterwards this slot gives the hook, which would then call
    // itself.
    g_comboProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(combo, GWLP_WNDPROC));
    ASSERT_TRUE(g_comboProc);
    EXPECT_EQ(SetWindowLongPtrA(combo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(paintedAfter)),
        reinterpret_cast<LONG_PTR>(g_comboProc));
    EXPECT_EQ(GetWindowLongPtrA(combo, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(paintedAfter));
    // The control still answers what the hook passes on.
    EXPECT_EQ(SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one")), 0);
    InvalidateRect(combo, nullptr, TRUE);
    panel.log.pump();
    const RECT face = clientOf(combo);
    // Column 140 of 150 lies in the part the hook paints. Column 100 lies outside it and must
    // still show the field the control painted.
    EXPECT_EQ(windowPixel(combo, face.right - 10, face.bottom / 2), RGB(0, 128, 0));
    EXPECT_EQ(windowPixel(combo, 100, face.bottom / 2), kWhite);
    EXPECT_EQ(windowPixel(combo, 0, 0), RGB(160, 160, 160)) << "the default paint's edge";
    // A window of createWindow has no WNDPROC to hand on.
    HWND plain = createWindow(10, 10, [](HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); });
    EXPECT_EQ(GetWindowLongPtrA(plain, GWLP_WNDPROC), 0);
    EXPECT_EQ(SetWindowLongPtrA(plain, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(paintedAfter)), 0);
    // A result of 0 alone could also mean that the previous value was 0; the last error tells that
    // the call failed. It is read right away, before another call can change it.
    EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
    DestroyWindow(plain);
}

// Finds the tabs by looking at pixels, presses on and beside them, and checks the notification and
// the selection after each press.
TEST(StandardControls, ATabSwitchNotifiesTheParent)
{
    Panel panel;
    HWND tabs = panel.make("SysTabControl32", 0, "", RECT { 2, 2, 402, 200 }, 207);
    ASSERT_TRUE(tabs);
    std::vector<NMHDR> headers;
    panel.log.answers[WM_NOTIFY] = [&](HWND, WPARAM, LPARAM lParam) -> LRESULT {
        // Copied because the header is valid only while WM_NOTIFY is handled. The log keeps only
        // the message's own values.
        headers.push_back(*reinterpret_cast<const NMHDR*>(lParam));
        return 0;
    };
    // No tab exists yet, so none is selected.
    EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), -1);
    const char* names[] = { "Vuzo 플레이어", "단축키 목록", "변경 내용" };
    for (int i = 0; i < 3; ++i) {
        // The structure's text pointer is not const because it also serves to read a text back;
        // inserting only reads it.
        TCITEMA item { TCIF_TEXT, const_cast<LPSTR>(names[i]) };
        EXPECT_EQ(SendMessageA(tabs, TCM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)), i);
    }
    EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 0) << "the first tab inserted is selected";
    panel.log.pump();
    // The last tab's right edge is the first dark pixel from the right of the row.
    int lastRight = 399;
    while (lastRight > 0 && windowPixel(tabs, lastRight, 8) == kFace)
        --lastRight;
    ASSERT_GT(lastRight, 60);
    // Leaves room beside the tabs for the press halfway between lastRight and 400: with 300 it
    // falls at 350.
    ASSERT_LT(lastRight, 390);
    struct Press {
        const char* name;
        POINT at;
        int selected; // -1: no change
    };
    // The order matters: the second row presses the tab that the first one selected, and must
    // cause no notification.
    const Press presses[] = {
        { "the last tab", { lastRight - 6, 8 }, 2 },
        { "the selected tab again", { lastRight - 6, 8 }, -1 },
        { "the first tab", { 8, 8 }, 0 },
        { "the page below the tabs", { 150, 100 }, -1 },
        { "beside the tabs", { (lastRight + 400) / 2, 8 }, -1 },
    };
    int expected = 0;
    for (const Press& p : presses) {
        SCOPED_TRACE(p.name);
        panel.log.messages.clear();
        headers.clear();
        panel.click(tabs, p.at);
        const auto got = panel.commands();
        ASSERT_EQ(got.size(), p.selected >= 0 ? 1u : 0u);
        ASSERT_EQ(headers.size(), got.size());
        if (p.selected >= 0) {
            // Kept from row to row, so a press that selects nothing is checked against the last
            // real selection.
            expected = p.selected;
            EXPECT_EQ(got[0].message, WM_NOTIFY);
            EXPECT_EQ(got[0].wParam, 207u);
            EXPECT_EQ(headers[0].hwndFrom, tabs);
            EXPECT_EQ(headers[0].idFrom, 207u);
            EXPECT_EQ(headers[0].code, TCN_SELCHANGE);
        }
        EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), expected);
    }
    // A tab inserted before the selected one keeps that one selected.
    TCITEMA item { TCIF_TEXT, const_cast<LPSTR>("컨텐츠") };
    EXPECT_EQ(SendMessageA(tabs, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)), 0);
    // The presses end on the first tab, so expected is 0 here; the tab inserted before it moves
    // the selected one to index 1.
    EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), expected + 1);
    EXPECT_EQ(SendMessageA(tabs, TCM_INSERTITEMA, 99, reinterpret_cast<LPARAM>(&item)), 4) << "past the end: appended";
}

// Asks for the tool tip text at points of the parent as the tools are hidden, disabled and enabled
// again.
TEST(StandardControls, ToolTipsAnswerForTheirToolsWindows)
{
    Panel panel;
    HWND play = panel.make("BUTTON", BS_OWNERDRAW, "", RECT { 10, 10, 40, 40 }, 301);
    HWND stop = panel.make("BUTTON", BS_OWNERDRAW, "", RECT { 50, 10, 80, 40 }, 302);
    // Made without make, since a tool tip is no child: top is its owner here.
    HWND tip = CreateWindowExA(0, "tooltips_class32", nullptr, 0, 0, 0, 0, 0, panel.top, nullptr, nullptr, nullptr);
    ASSERT_TRUE(play && stop && tip);
    for (auto [tool, text] : { std::pair { play, "Play" }, std::pair { stop, "Stop" } }) {
        // With TTF_IDISHWND the identifier is the tool's window handle and not a number.
        TOOLINFOA info { TTF_IDISHWND | TTF_SUBCLASS, panel.top, reinterpret_cast<UINT_PTR>(tool), const_cast<LPSTR>(text) };
        EXPECT_TRUE(SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)));
    }
    TOOLINFOA area { 0, panel.top, 7, const_cast<LPSTR>("no window") };
    EXPECT_FALSE(SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&area))) << "only window tools";
    struct Case {
        const char* name;
        std::function<void()> setUp;
        POINT at;
        const char* text;
    };
    // The cases run in order on the same windows, so what one sets up lasts: the first button
    // stays hidden, and the tool tip is destroyed only in the last row. (79, 39) is the last pixel
    // of a button that ends at (80, 40), and (45, 20) lies in the gap between the two.
    const Case cases[] = {
        { "over the play button", [] {}, { 20, 20 }, "Play" },
        { "over the stop button", [] {}, { 79, 39 }, "Stop" },
        { "over the parent", [] {}, { 45, 20 }, "" },
        { "over a hidden button", [&] { ShowWindow(play, SW_HIDE); }, { 20, 20 }, "" },
        { "over a disabled button", [&] { EnableWindow(stop, FALSE); }, { 60, 20 }, "" },
        { "over an enabled button again", [&] { EnableWindow(stop, TRUE); }, { 60, 20 }, "Stop" },
        { "once the tool tip went", [&] { DestroyWindow(tip); }, { 60, 20 }, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        EXPECT_EQ(toolTipTextAt(panel.top, c.at), c.text);
    }
}

// Compares two listings, one before and one after the texts, the visibility and the enabled state
// change.
TEST(StandardControls, EditControlsAreListedForWhoeverShowsThem)
{
    Panel panel;
    HWND page = panel.log.create(WS_CHILD | WS_VISIBLE, 20, 30, 200, 150, panel.top, 5);
    HWND single = panel.make("EDIT", 0, "한 줄", RECT { 5, 5, 105, 25 }, 11);
    // Made without make because its parent is page and not top, so that a nested control is listed
    // as well.
    HWND multi = CreateWindowExA(0, "EDIT", "첫 줄\r\n둘째 줄", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | WS_VSCROLL,
        6, 20, 150, 100, page, reinterpret_cast<HMENU>(208), nullptr, nullptr);
    ASSERT_TRUE(single && multi);
    auto views = editControlsWithin(panel.top);
    ASSERT_EQ(views.size(), 2u);
    // The order of the list is not relied on: each view is picked by its window.
    const EditControlView inPage = views[0].window == multi ? views[0] : views[1];
    const EditControlView plain = views[0].window == multi ? views[1] : views[0];
    EXPECT_EQ(inPage.window, multi);
    // The rectangle is relative to top, not to page: 20 + 6 = 26 and 30 + 20 = 50, and the size of
    // 150 x 100 gives 176 and 150.
    EXPECT_EQ(inPage.rect.left, 26);
    EXPECT_EQ(inPage.rect.top, 50);
    EXPECT_EQ(inPage.rect.right, 176);
    EXPECT_EQ(inPage.rect.bottom, 150);
    EXPECT_TRUE(inPage.multiLine && inPage.readOnly && inPage.verticalScroll && inPage.visible && inPage.enabled);
    EXPECT_EQ(plain.window, single);
    EXPECT_FALSE(plain.multiLine || plain.readOnly || plain.verticalScroll);
    // The program's text is a new version; the user's is not.
    const unsigned version = plain.textVersion;
    // Setting the text as a program does must raise the version by one, while the user's text on
    // the next line changes the text but not the version.
    SetWindowTextA(single, "바뀐 글");
    setEditTextFromUser(multi, "사용자");
    // Hides only the parent of multi, whose own style still has WS_VISIBLE; it must be listed as
    // not visible all the same. Disabling top below must reach both controls, one of them through
    // page.
    ShowWindow(page, SW_HIDE);
    EnableWindow(panel.top, FALSE);
    // Listed again, because inPage and plain are copies that keep the earlier state for
    // comparison.
    views = editControlsWithin(panel.top);
    ASSERT_EQ(views.size(), 2u);
    for (const EditControlView& v : views) {
        SCOPED_TRACE(v.window == single ? "single" : "multi");
        EXPECT_FALSE(v.enabled);
        EXPECT_EQ(v.visible, v.window == single);
        EXPECT_EQ(v.textVersion, v.window == single ? version + 1 : inPage.textVersion);
    }
    EXPECT_EQ(textOf(single), "바뀐 글");
    EXPECT_EQ(textOf(multi), "사용자");
    // A search from page finds only the control inside it, not the one beside it in top.
    EXPECT_TRUE(editControlsWithin(page).size() == 1u);
}
