#include "editor/QV_TextEditPanel.h"

#include "editor/QV_TBEditView.h"
#include "engine/graphics/text/CharStyle.h"
#include "engine/graphics/text/TextFont.h"
#include "engine/scene/QV_Glyph.h"
#include "engine/scene/QV_Paragraph.h"
#include "engine/scene/QV_TextBox.h"
#include "engine/scene/TextCaret.h"
#include "platform/gdi/FontFamilies.h"
#include "platform/gdi/FramebufferWindow.h"
#include "platform/ui/ComboBoxControl.h"
#include "platform/ui/ScriptedColorDialog.h"
#include "platform/ui/StandardControls.h"
#include "platform/ui/WindowPaint.h"
#include "tests/editor/CanvasFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Panel = QV_TextEditPanel;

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
        CanvasTest::SetUp();
        ASSERT_TRUE(registerStandardControls());
        setTextBoxViewMaker(&QV_TBEditView::make);
        QV_TBEditView::setParts(TBEditViewParts {});
        Panel::Links links { &doc, canvas.get(), &refreshes, nullptr, [this] { return families; } };
        ASSERT_TRUE(panel.create(control, links));
    }
    void TearDown() override
    {
        setTextBoxViewMaker(nullptr);
        CanvasTest::TearDown();
    }

    // A new text box on the first picture, selected and in edit, holding "abcd".
    QV_TextBox& newBox()
    {
        loadAlbum(kCanvasAlbum, 0);
        EXPECT_TRUE(panel.onCommand(Panel::kAddText, 0));
        auto* box = dynamic_cast<QV_TextBox*>(slide().selectedItem());
        EXPECT_NE(box, nullptr);
        box->caret()->selectAll();
        box->caret()->insertText("abcd", nullptr);
        return *box;
    }
    std::string listText(HWND list)
    {
        const LRESULT index = SendMessageA(list, CB_GETCURSEL, 0, 0);
        if (index == CB_ERR)
            return "(none)";
        char text[64] {};
        SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        return text;
    }
    void pick(HWND list, int index)
    {
        SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        panel.onCommand(static_cast<int>(GetWindowLongPtrA(list, GWLP_ID)), CBN_SELCHANGE);
    }
    COLORREF pixel(int x, int y) const
    {
        HDC dc = GetDC(control);
        const COLORREF colour = GetPixel(dc, x, y);
        ReleaseDC(control, dc);
        return colour;
    }
    static QV_Glyph& glyph(QV_TextBox& box, int index)
    {
        return *static_cast<QV_Glyph*>(*std::next(static_cast<QV_Paragraph*>(*box.begin())->begin(), index));
    }

    std::vector<FontFamilyEntry> families { { "Arial", TRUETYPE_FONTTYPE }, { "Arial", TRUETYPE_FONTTYPE },
        { "@돋움", TRUETYPE_FONTTYPE }, { "돋움", TRUETYPE_FONTTYPE }, { "Fixed", RASTER_FONTTYPE },
        { "굴림", TRUETYPE_FONTTYPE } };
    RecordingRefresh refreshes;
    Panel panel;
};

constexpr int kStyleIds[] = { Panel::kBold, Panel::kItalic, Panel::kAlignLeft, Panel::kAlignCenter, Panel::kAlignRight };

TEST_F(TextEditPanelTest, TheListsAreFilledAndTheControlsHidden)
{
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
        EXPECT_EQ(panel.chosen(c.id), c.id != Panel::kBold || c.bold);
    }
    pick(panel.faceList(), 2);
    pick(panel.sizeList(), 8);
    EXPECT_EQ(glyph(box, 1).font()->face, "굴림");
    EXPECT_EQ(glyph(box, 3).font()->size, 20);
    EXPECT_FALSE(panel.onCommand(130, 0));
}

// The caret's glyph: an unknown face leaves the face list empty and types
// in the default face; size 2 selects "20"; bold text sets the toggle.
TEST_F(TextEditPanelTest, RefreshShowsTheStyleAtTheCaret)
{
    QV_TextBox& box = newBox();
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
    EXPECT_EQ(box.caret()->style().font->size, 2);
    // The first press clears the bold that shows.
    panel.onCommand(Panel::kBold, 0);
    EXPECT_FALSE(panel.chosen(Panel::kBold));
}

TEST_F(TextEditPanelTest, PaletteAndRecentColoursColourTheText)
{
    QV_TextBox& box = newBox();
    box.setBoxAlpha(0x80);
    ShowWindow(control, SW_SHOW);
    HDC dc = GetDC(control);
    panel.paint(dc);
    // Whatever the palette shows at the point is what the text takes.
    const POINT inPalette { 100, 230 };
    const COLORREF shown = GetPixel(dc, static_cast<int>(inPalette.x), static_cast<int>(inPalette.y));
    ReleaseDC(control, dc);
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
    EXPECT_EQ(panel.recentColours().used(), 1);
    panel.onLButtonDown(0, POINT { 85, 275 });
    EXPECT_EQ(glyph(box, 3).colour(), 0x80000000u | RGB(10, 20, 30));
}

TEST_F(TextEditPanelTest, TheEyedropperArmsTheCanvasWithTheRecentColours)
{
    loadAlbum(kCanvasAlbum, 0);
    EXPECT_TRUE(panel.onCommand(Panel::kEyedropper, 0));
    EXPECT_EQ(canvas->pendingColourPick(), &panel.recentColours());
    InvalidateRect(canvas->window(), nullptr, FALSE);
    UpdateWindow(canvas->window());
    SendMessageA(canvas->window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    EXPECT_EQ(canvas->pendingColourPick(), nullptr);
    ASSERT_EQ(panel.recentColours().used(), 1);
    EXPECT_EQ(panel.recentColours().entry(0), RGB(200, 40, 10));
}

} // namespace
