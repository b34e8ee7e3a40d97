/*
 * Drives a text edit panel the way a user would, with button ids, list notifications and mouse
 * points, then reads back glyph fonts and colours, toggles, window states, message boxes and
 * pixels. The fixture builds the panel on a control window next to a canvas and an album document,
 * and newBox() supplies the text box that the styling tests work on. After a test changes the box
 * or the slide directly, it calls refresh() before it reads the controls. The last tests compare
 * the button and palette bitmaps with the places and colours the panel uses.
 */
#include "editor/QV_TextEditPanel.h"

#include "editor/QV_TBEditView.h"
#include "engine/graphics/text/CharStyle.h"
#include "engine/graphics/text/TextFont.h"
#include "engine/scene/QV_Glyph.h"
#include "engine/scene/QV_Paragraph.h"
#include "engine/scene/QV_TextBox.h"
#include "engine/scene/TextCaret.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/FontFamilies.h"
#include "platform/gdi/FramebufferWindow.h"
#include "platform/ui/ComboBoxControl.h"
#include "platform/ui/ScriptedColorDialog.h"
#include "platform/ui/StandardControls.h"
#include "platform/ui/WindowPaint.h"
#include "tests/editor/CanvasFixture.h"
#include "tests/platform/ui/WindowLog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Panel = QV_TextEditPanel;

// Stands in for the panel's host: counts the refresh requests and drops the commands.
class RecordingRefresh : public TextEditHost {
public:
    void refresh() override { ++refreshes; }
    void onCommand(int, int) override {}
    int refreshes = 0;
};

class TextEditPanelTest : public CanvasTest {
protected:
    void SetUp() override
    {
        // The base goes first because control, doc and canvas, used for the links below, are
        // inherited from it.
        CanvasTest::SetUp();
        ASSERT_TRUE(registerStandardControls());
        // Set through a free function, so the setting outlives the fixture object; TearDown clears
        // it again.
        setTextBoxViewMaker(&QV_TBEditView::make);
        QV_TBEditView::setParts(TBEditViewParts {});
        // The lambda hands over a copy of families whenever the panel asks, and reads it through
        // this fixture, which therefore has to outlive the panel's use of it.
        Panel::Links links { &doc, canvas.get(), &refreshes, nullptr, [this] { return families; } };
        ASSERT_TRUE(panel.create(control, links));
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, before the base takes its own parts down.
        setTextBoxViewMaker(nullptr);
        CanvasTest::TearDown();
    }

    // A new text box on the first picture, selected and in edit, holding "abcd".
    QV_TextBox& newBox()
    {
        // The box is made by the panel's own command and found again as the slide's selected item,
        // so this helper also relies on adding to select. The load comes first because adding text
        // needs a picture slide.
        loadAlbum(kCanvasAlbum, 0);
        EXPECT_TRUE(panel.onCommand(Panel::kAddText, 0));
        auto* box = dynamic_cast<QV_TextBox*>(slide().selectedItem());
        EXPECT_NE(box, nullptr);
        // Whatever text a new box starts with is selected, so that the insertion replaces it and
        // glyphs 0 to 3 are a, b, c and d.
        box->caret()->selectAll();
        box->caret()->insertText("abcd", nullptr);
        return *box;
    }
    std::string listText(HWND list)
    {
        // CB_ERR means that no row is selected; "(none)" keeps that apart from a row whose text is
        // empty.
        const LRESULT index = SendMessageA(list, CB_GETCURSEL, 0, 0);
        if (index == CB_ERR)
            return "(none)";
        char text[64] {};
        SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        return text;
    }
    void pick(HWND list, int index)
    {
        // CB_SETCURSEL does not raise CBN_SELCHANGE, so the notification is passed to the panel by
        // hand, under the id the list window carries.
        SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        panel.onCommand(static_cast<int>(GetWindowLongPtrA(list, GWLP_ID)), CBN_SELCHANGE);
    }
    // Reads what is on the control window at the moment, in its client coordinates; the panel has
    // to be painted first.
    COLORREF pixel(int x, int y) const
    {
        HDC dc = GetDC(control);
        const COLORREF colour = GetPixel(dc, x, y);
        ReleaseDC(control, dc);
        return colour;
    }
    // Width and height of the bitmap resource named; zero when it is missing.
    static std::pair<int, int> bitmapSize(const char* name)
    {
        HBITMAP bitmap = LoadBitmapA(nullptr, name);
        BITMAP info {};
        const bool known = bitmap && GetObjectA(bitmap, sizeof info, &info);
        // A bitmap from LoadBitmap belongs to the caller, so it is deleted once its size has been
        // copied into info.
        if (bitmap)
            DeleteObject(bitmap);
        return known ? std::make_pair(static_cast<int>(info.bmWidth), static_cast<int>(info.bmHeight))
                     : std::make_pair(0, 0);
    }
    // Looks in the first paragraph alone and checks no bounds: index has to be below that
    // paragraph's glyph count.
    static QV_Glyph& glyph(QV_TextBox& box, int index)
    {
        return *static_cast<QV_Glyph*>(*std::next(static_cast<QV_Paragraph*>(*box.begin())->begin(), index));
    }

    // Six families of which three may be listed: the second Arial is a duplicate, the @ marks a
    // vertical face and Fixed is a raster font. What stays is Arial at 0, 돋움 at 1 and 굴림 at 2, the
    // indexes that the tests pick by.
    std::vector<FontFamilyEntry> families { { "Arial", TRUETYPE_FONTTYPE }, { "Arial", TRUETYPE_FONTTYPE },
        { "@돋움", TRUETYPE_FONTTYPE }, { "돋움", TRUETYPE_FONTTYPE }, { "Fixed", RASTER_FONTTYPE },
        { "굴림", TRUETYPE_FONTTYPE } };
    // Declared before the panel, hence destroyed after it: the panel's links hold its address.
    RecordingRefresh refreshes;
    Panel panel;
};

// The buttons that need a text box; the other three stay usable without one.
constexpr int kStyleIds[] = { Panel::kBold, Panel::kItalic, Panel::kAlignLeft, Panel::kAlignCenter, Panel::kAlignRight };

TEST_F(TextEditPanelTest, TheListsAreFilledAndTheControlsHidden)
{
    // listText reads the selected row, so each row is selected in turn. Index 3 must then fail,
    // which shows that the list ends after three faces.
    std::vector<std::string> faces;
    for (int i = 0; i < 3; ++i) {
        SendMessageA(panel.faceList(), CB_SETCURSEL, static_cast<WPARAM>(i), 0);
        faces.push_back(listText(panel.faceList()));
    }
    EXPECT_EQ(faces, (std::vector<std::string> { "Arial", "돋움", "굴림" }));
    EXPECT_EQ(SendMessageA(panel.faceList(), CB_GETLBTEXTLEN, 3, 0), CB_ERR) << "no vertical or raster face";
    SendMessageA(panel.faceList(), CB_SETCURSEL, 1, 0);
    EXPECT_EQ(listText(panel.sizeList()), "12");
    EXPECT_FALSE(IsWindowVisible(panel.button(Panel::kBold)));
    EXPECT_TRUE(panel.chosen(Panel::kAlignLeft));

    panel.show();
    EXPECT_TRUE(IsWindowVisible(panel.button(Panel::kBold)));
    EXPECT_TRUE(IsWindowVisible(panel.faceList()));
    // One request in all, counted over creation, the list messages and show().
    EXPECT_EQ(refreshes.refreshes, 1);
    panel.hide();
    EXPECT_FALSE(IsWindowVisible(panel.sizeList()));
}

// The same families listed twice give the same list: nothing is carried over.
TEST_F(TextEditPanelTest, FaceListsStartAfresh)
{
    EXPECT_EQ(listedFaces(families), listedFaces(families));
    EXPECT_EQ(listedFaces(families).front(), "Arial");
}

TEST_F(TextEditPanelTest, WithoutATextBoxOnlyAddEyedropperAndOtherColourAreUsable)
{
    // The slide has a picture but no text box yet; refresh() is what brings the enabled states up
    // to date.
    loadAlbum(kCanvasAlbum, 0);
    panel.refresh();
    for (int id : kStyleIds) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(IsWindowEnabled(panel.button(id)));
    }
    for (int id : { Panel::kAddText, Panel::kEyedropper, Panel::kOtherColour }) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(IsWindowEnabled(panel.button(id)));
    }
    EXPECT_FALSE(IsWindowEnabled(panel.faceList()));
    EXPECT_FALSE(IsWindowEnabled(panel.sizeList()));

    newBox();
    panel.refresh();
    for (int id : kStyleIds) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(IsWindowEnabled(panel.button(id)));
    }
    EXPECT_TRUE(IsWindowEnabled(panel.faceList()));
}

TEST_F(TextEditPanelTest, AddTextNeedsAPictureSlide)
{
    // Two refusals in a row: an album without scenes, loaded at index -1, then a scene that holds
    // a movie. The message boxes pile up over both loads, so their texts are compared as one list
    // in order.
    loadAlbum(R"(<?xml version="1.0"?><vimsy><scenes width="335" height="181"/></vimsy>)", -1);
    panel.onCommand(Panel::kAddText, 0);
    loadAlbum(R"(<?xml version="1.0"?>
<vimsy><scenes width="335" height="181">
  <scene playTime="3"><movie path="clip.wmv" iid="m1"/><components/></scene>
</scenes></vimsy>)", 0);
    panel.onCommand(Panel::kAddText, 0);
    EXPECT_EQ(messageTexts(), (std::vector<std::string> { "먼저 사진을 추가하세요", "동영상 클립에는 글상자를 추가할 수 없습니다" }));
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(boxes.calls()[0].caption, "확인");
    EXPECT_TRUE(slide().items().empty());
}

// The buttons style the whole box that is selected but not in edit.
TEST_F(TextEditPanelTest, ButtonsAndListsStyleTheSelectedBox)
{
    QV_TextBox& box = newBox();
    // Leaves edit mode first and then selects the box again, so the commands meet a selected box
    // that has no active caret.
    slide().setActive(static_cast<QV_Component*>(nullptr));
    slide().setSelected(&box);
    panel.refresh();
    struct Case {
        const char* name;
        int id;
        bool bold;
        bool italic;
        int alignment;
    };
    // The rows run one after another on the same box, and each gives the whole state after its
    // press. Bold from the first row is still expected in the second, and clearing it in the
    // fourth leaves italic and the centring alone.
    const Case cases[] = {
        { "bold", Panel::kBold, true, false, kAlignLeft },
        { "italic", Panel::kItalic, true, true, kAlignLeft },
        { "centre", Panel::kAlignCenter, true, true, kAlignCenter },
        { "bold again clears", Panel::kBold, false, true, kAlignCenter },
        { "right", Panel::kAlignRight, false, true, kAlignRight },
        { "left", Panel::kAlignLeft, false, true, kAlignLeft },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(panel.onCommand(c.id, 0));
        for (int g = 0; g < 4; ++g) {
            EXPECT_EQ((glyph(box, g).font()->style & TextFont::kBold) != 0, c.bold);
            EXPECT_EQ((glyph(box, g).font()->style & TextFont::kItalic) != 0, c.italic);
        }
        EXPECT_EQ(static_cast<QV_Paragraph*>(*box.begin())->alignment, c.alignment);
        // For bold the toggle has to equal c.bold; for the other ids it has to be set. The fourth
        // row has id kBold and bold false, so false is expected; the italic row expects true
        // whatever bold is.
        EXPECT_EQ(panel.chosen(c.id), c.id != Panel::kBold || c.bold);
    }
    // Row 2 of the faces is 굴림 and row 8 of the sizes gives size 20. Glyphs 1 and 3 are checked,
    // so the change reaches past the first letter.
    pick(panel.faceList(), 2);
    pick(panel.sizeList(), 8);
    EXPECT_EQ(glyph(box, 1).font()->face, "굴림");
    EXPECT_EQ(glyph(box, 3).font()->size, 20);
    // An id that is none of the panel's controls is reported as not handled.
    EXPECT_FALSE(panel.onCommand(130, 0));
}

// The caret's glyph: an unknown face leaves the face list empty and types
// in the default face; size 2 selects "20"; bold text sets the toggle.
TEST_F(TextEditPanelTest, RefreshShowsTheStyleAtTheCaret)
{
    QV_TextBox& box = newBox();
    // The three setters work on the selection; collapsing it afterwards makes refresh() take the
    // style from the caret's glyph.
    box.caret()->selectAll();
    box.setFaceName("NoSuchFace");
    box.setCharSize(2);
    box.modifyFaceStyle(TextFont::kBold, 0);
    box.caret()->collapse();
    panel.refresh();
    EXPECT_EQ(listText(panel.faceList()), "(none)");
    EXPECT_EQ(listText(panel.sizeList()), "20");
    EXPECT_TRUE(panel.chosen(Panel::kBold));
    EXPECT_FALSE(panel.chosen(Panel::kItalic));
    EXPECT_EQ(box.caret()->style().font->face, "돋움");
    // The unknown face is replaced in the caret's style, but the size stays 2 even though the list
    // shows it as "20".
    EXPECT_EQ(box.caret()->style().font->size, 2);
    // The first press clears the bold that shows.
    panel.onCommand(Panel::kBold, 0);
    EXPECT_FALSE(panel.chosen(Panel::kBold));
}

TEST_F(TextEditPanelTest, PaletteAndRecentColoursColourTheText)
{
    QV_TextBox& box = newBox();
    // The box's alpha ends up in the top byte of a glyph's colour, hence the 0x80000000 in the
    // expected values below.
    box.setBoxAlpha(0x80);
    // A hidden window's DC clips everything away, so the window is shown before painting and
    // reading pixels.
    ShowWindow(control, SW_SHOW);
    HDC dc = GetDC(control);
    panel.paint(dc);
    // Whatever the palette shows at the point is what the text takes.
    const POINT inPalette { 100, 230 };
    const COLORREF shown = GetPixel(dc, static_cast<int>(inPalette.x), static_cast<int>(inPalette.y));
    ReleaseDC(control, dc);
    // The whole text stays selected from here on, so a colour click that works recolours all four
    // glyphs.
    box.caret()->selectAll();
    panel.onLButtonDown(0, inPalette);
    EXPECT_EQ(panel.colourSelector().current(), shown);
    EXPECT_EQ(glyph(box, 0).colour(), 0x80000000u | shown);

    // The dialog's colour goes to the swatch and the recent list, not the text.
    ScriptedColorDialog dialog({ RGB(10, 20, 30) });
    panel.onCommand(Panel::kOtherColour, 0);
    ASSERT_EQ(dialog.requests().size(), 1u);
    EXPECT_EQ(dialog.requests()[0].initial, shown);
    EXPECT_EQ(panel.colourSelector().current(), RGB(10, 20, 30));
    EXPECT_EQ(glyph(box, 0).colour(), 0x80000000u | shown);
    EXPECT_EQ(pixel(90, 298), RGB(10, 20, 30)) << "the swatch";
    EXPECT_EQ(pixel(88, 275), RGB(10, 20, 30)) << "the first recent cell";

    // An unused cell changes nothing; the used one colours the text.
    panel.onLButtonDown(0, POINT { 82 + 13 * 3 + 2, 275 });
    EXPECT_EQ(glyph(box, 0).colour(), 0x80000000u | shown);
    panel.onCommand(Panel::kOtherColour, 0); // cancelled
    // The script held one colour, so the second dialog is cancelled and must not add an entry.
    EXPECT_EQ(panel.recentColours().used(), 1);
    panel.onLButtonDown(0, POINT { 85, 275 });
    EXPECT_EQ(glyph(box, 3).colour(), 0x80000000u | RGB(10, 20, 30));
}

TEST_F(TextEditPanelTest, TheEyedropperArmsTheCanvasWithTheRecentColours)
{
    loadAlbum(kCanvasAlbum, 0);
    EXPECT_TRUE(panel.onCommand(Panel::kEyedropper, 0));
    EXPECT_EQ(canvas->pendingColourPick(), &panel.recentColours());
    // Forces the canvas to paint now, so that the press at (10, 10) finds the picture's pixel
    // there.
    InvalidateRect(canvas->window(), nullptr, FALSE);
    UpdateWindow(canvas->window());
    SendMessageA(canvas->window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    // The pick is spent by one press: the canvas lets go of the list after adding the colour to
    // it.
    EXPECT_EQ(canvas->pendingColourPick(), nullptr);
    ASSERT_EQ(panel.recentColours().used(), 1);
    EXPECT_EQ(panel.recentColours().entry(0), RGB(200, 40, 10));
}

// Each button is one image of its strip: the strip holds the normal and the
// chosen image, each as large as the button's place, and the two differ.
TEST_F(TextEditPanelTest, EveryButtonShowsImagesOfItsPlace)
{
    struct Case {
        const char* bitmap;
        int id;
        int width;
        int height;
    };
    const Case cases[] = { { "B_ADD_TEXT", Panel::kAddText, 102, 24 }, { "B_BOLD", Panel::kBold, 18, 17 },
        { "B_ITALIC", Panel::kItalic, 18, 18 }, { "B_LEFT_ALIGN", Panel::kAlignLeft, 18, 17 },
        { "B_CENTER_ALIGN", Panel::kAlignCenter, 18, 17 }, { "B_RIGHT_ALIGN", Panel::kAlignRight, 18, 17 },
        { "B_SPOID", Panel::kEyedropper, 17, 17 }, { "B_OTHER_COLOR", Panel::kOtherColour, 60, 17 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bitmap);
        EXPECT_EQ(bitmapSize(c.bitmap), std::make_pair(2 * c.width, c.height));
        RECT placed {};
        // Screen coordinates, of which just the differences are used.
        ASSERT_TRUE(GetWindowRect(panel.button(c.id), &placed));
        EXPECT_EQ(placed.right - placed.left, c.width);
        EXPECT_EQ(placed.bottom - placed.top, c.height);
        // Ink on the face of each image, and the chosen face unlike the normal one.
        for (int image = 0; image < 2; ++image) {
            // The pixel at (1, 1) of an image stands for its face. The search skips a border of
            // two pixels, so a frame does not count as ink. For B_BOLD the second image starts at
            // x 18, its face is read at (19, 1), and x runs over 2 to 15 within the image.
            const COLORREF face = bitmapPixel(c.bitmap, image * c.width + 1, 1);
            bool ink = false;
            for (int y = 2; y < c.height - 2 && !ink; ++y)
                for (int x = 2; x < c.width - 2 && !ink; ++x)
                    ink = bitmapPixel(c.bitmap, image * c.width + x, y) != face;
            EXPECT_TRUE(ink) << "image " << image;
        }
        EXPECT_NE(bitmapPixel(c.bitmap, 1, 1), bitmapPixel(c.bitmap, c.width + 1, 1));
    }
}

// The alignment buttons set their short lines flush left, centred and right.
TEST_F(TextEditPanelTest, TheAlignmentImagesShowTheirAlignment)
{
    struct Case {
        const char* bitmap;
        bool inkAtLeft;
        bool inkAtMiddle;
        bool inkAtRight;
    };
    // The second line is the short one; its row is 7 and the lines run from x 3 to 14.
    for (const Case& c : { Case { "B_LEFT_ALIGN", true, true, false }, Case { "B_CENTER_ALIGN", false, true, false },
             Case { "B_RIGHT_ALIGN", false, true, true } }) {
        SCOPED_TRACE(c.bitmap);
        const COLORREF face = bitmapPixel(c.bitmap, 1, 1);
        // Columns 3, 8 and 14 are the left end, the middle and the right end of a full line.
        EXPECT_EQ(bitmapPixel(c.bitmap, 3, 7) != face, c.inkAtLeft);
        EXPECT_EQ(bitmapPixel(c.bitmap, 8, 7) != face, c.inkAtMiddle);
        EXPECT_EQ(bitmapPixel(c.bitmap, 14, 7) != face, c.inkAtRight);
        // Ink at both ends of row 4 shows that a blank end in row 7 comes from the alignment and
        // not from a margin.
        EXPECT_NE(bitmapPixel(c.bitmap, 3, 4), face) << "the first line runs full";
        EXPECT_NE(bitmapPixel(c.bitmap, 14, 4), face) << "the first line runs full";
    }
}

// The palette's 8 x 4 swatches lie between grid lines at x = c * 93 / 8 and
// y = r * 43 / 4 of the picture. Painted into its place, each swatch shows
// whole inside the frame, and a click on it gives the text the colour drawn.
TEST_F(TextEditPanelTest, EveryPaletteSwatchIsTheColourItsClickGives)
{
    // One pixel more than 93 x 43, because the closing grid lines lie at x 93 and y 43.
    ASSERT_EQ(bitmapSize("B_COLOR_SEL"), std::make_pair(94, 44));

    QV_TextBox& box = newBox();
    box.setBoxAlpha(0x80);
    ShowWindow(control, SW_SHOW);
    HDC dc = GetDC(control);
    panel.paint(dc);
    ReleaseDC(control, dc);
    const RECT& at = ColourSelector::kPaletteRect;
    std::set<COLORREF> colours;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 8; ++c) {
            SCOPED_TRACE(testing::Message() << "column " << c << " row " << r);
            const int left = c * 93 / 8 + 1, right = (c + 1) * 93 / 8 - 1;
            const int top = r * 43 / 4 + 1, bottom = (r + 1) * 43 / 4 - 1;
            const int cx = (left + right) / 2, cy = (top + bottom) / 2;
            const COLORREF drawn = bitmapPixel("B_COLOR_SEL", cx, cy);
            for (const POINT corner : { POINT { left, top }, POINT { right, top }, POINT { left, bottom },
                     POINT { right, bottom } }) {
                // Four corners equal to the centre show that the swatch is whole in the picture;
                // the same offsets from the place's corner show that it is painted unscaled and
                // uncut.
                EXPECT_EQ(bitmapPixel("B_COLOR_SEL", corner.x, corner.y), drawn);
                EXPECT_EQ(pixel(at.left + corner.x, at.top + corner.y), drawn) << "shown";
            }
            colours.insert(drawn);
            box.caret()->selectAll();
            panel.onLButtonDown(0, POINT { at.left + cx, at.top + cy });
            EXPECT_EQ(panel.colourSelector().current(), drawn);
            EXPECT_EQ(glyph(box, 0).colour(), 0x80000000u | drawn);
        }
    EXPECT_EQ(colours.size(), 32u) << "every swatch its own colour";
    // In the text colour order red is the low byte.
    EXPECT_EQ(bitmapPixel("B_COLOR_SEL", 5, 5), RGB(0, 0, 0));
    // Column 2, row 1; the next point is column 6 of the same row. Together they would catch red
    // and blue being swapped.
    EXPECT_EQ(bitmapPixel("B_COLOR_SEL", 29, 15), RGB(255, 0, 0));
    EXPECT_EQ(bitmapPixel("B_COLOR_SEL", 75, 15), RGB(0, 0, 255));
}

} // namespace
