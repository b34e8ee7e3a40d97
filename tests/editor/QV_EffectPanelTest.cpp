/*
 * Runs the effect panel over a real slide strip and album in a host window. Picking a list row
 * makes the list notify the host, which passes the message to the panel; the panel then writes the
 * effect to the album's selected slides and asks the preview to play it. The tests read the
 * outcome from the album, the row marks and the recorded previews. The album has to be filled
 * before the strip is rebuilt from it, and the strip must exist before the panel that points to
 * it.
 */
#include "editor/QV_EffectPanel.h"

#include "editor/CSlideWnd.h"
#include "engine/scene/ContentDoc.h"
#include "platform/base/RecordingMessageBox.h"
#include "platform/ui/ButtonControl.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/StandardControls.h"
#include "platform/ui/ToolTipControl.h"
#include "platform/ui/WindowPlacement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Plays nothing and keeps the requested names in order, so a test can tell one preview from
// several or from none.
class RecordingPreview : public EffectPreview {
public:
    void startPreview(const std::string& effect) override { started.push_back(effect); }
    std::vector<std::string> started;
};

// The list row of "mosaic". Row 0 is the entry for no effect, which the album reports as "null".
constexpr int kMosaic = 5;

class EffectPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(registerStandardControls());
        host = createWindow(700, 500, [this](HWND w, UINT m, WPARAM wp, LPARAM lp) {
            // The list can notify while the panel is still being built or is already being
            // destroyed, and the pointer is null at both times. What the panel does not handle
            // gets the default treatment.
            if (m == WM_NOTIFY && panel && panel->onNotify(wp, reinterpret_cast<const NMHDR*>(lp)))
                return LRESULT { 0 };
            return DefWindowProcA(w, m, wp, lp);
        });
        ShowWindow(host, SW_SHOW);
    }
    void TearDown() override
    {
        // The panel holds a plain pointer to the strip, so it goes first, and the host goes after
        // both.
        panel.reset();
        strip.reset();
        DestroyWindow(host);
    }
    // An album of count slides, the strip over it and the panel shown.
    void open(int count)
    {
        for (int i = 0; i < count; ++i) {
            album.insertScene(1, "color://160 120 " + std::to_string(i) + " 0 0", "");
            album.selectScene(i);
        }
        strip = std::make_unique<CSlideWnd>();
        ASSERT_TRUE(strip->create(host, RECT { 0, 400, 562, 489 }));
        SlideStripLinks links;
        links.album = &album;
        strip->attach(links);
        strip->rebuild();
        EffectPanelLinks panelLinks { host, nullptr, strip.get(), &album, &preview };
        panel = std::make_unique<QV_EffectPanel>(panelLinks);
        panel->show();
    }
    // Changes the row's state by message, which makes the list send the same change notifications
    // as a pick by hand.
    void pick(int row)
    {
        LVITEMA item {};
        item.state = item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(panel->list(), LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }
    UINT stateImage(int row) const
    {
        // The state image's index sits in bits 12 to 15, so the shift turns it into a plain
        // number: 1 on the marked row, 0 on a row without a mark.
        return static_cast<UINT>(SendMessageA(panel->list(), LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK)) >> 12;
    }
    std::vector<std::string> effects() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < album.sceneCount(); ++i)
            names.push_back(album.getImgEffect(i));
        return names;
    }

    HWND host = nullptr;
    ContentDoc album;
    RecordingPreview preview;
    std::unique_ptr<CSlideWnd> strip;
    std::unique_ptr<QV_EffectPanel> panel;
};

TEST_F(EffectPanelTest, PickingAnEffectPutsItOnTheSelectedSlidesAndPreviewsOnce)
{
    open(3);
    strip->selectOnly(0);
    strip->toggleSelection(2);
    pick(kMosaic);
    EXPECT_EQ(effects(), (std::vector<std::string> { "mosaic", "null", "mosaic" }));
    // Two slides took the effect, but the preview was asked for once.
    EXPECT_EQ(preview.started, std::vector<std::string> { "mosaic" });
    EXPECT_EQ(stateImage(kMosaic), 1u);

    pick(0);
    EXPECT_EQ(effects(), (std::vector<std::string> { "null", "null", "null" }));
    EXPECT_EQ(stateImage(kMosaic), 0u);
    EXPECT_EQ(stateImage(0), 1u);
}

TEST_F(EffectPanelTest, RefreshSelectsTheSlidesEffectWithoutApplyingIt)
{
    open(3);
    // In capitals, so the row has to be found without regard to case. It also exposes an unwanted
    // write: applying the row would leave "mosaic" in the album.
    album.setImgEffect(1, "MOSAIC", "");
    strip->selectOnly(0);
    strip->toggleSelection(1);
    panel->refresh();
    EXPECT_EQ(panel->selectedIndex(), kMosaic);
    EXPECT_EQ(stateImage(kMosaic), 1u);
    // Selecting a row from code raises the list's notifications too, so refresh() must keep them
    // from being taken for a pick.
    EXPECT_TRUE(preview.started.empty());
    EXPECT_EQ(effects(), (std::vector<std::string> { "null", "MOSAIC", "null" }));

    // Back on a slide without an effect: its record, still nothing applied.
    strip->selectOnly(2);
    panel->refresh();
    EXPECT_EQ(panel->selectedIndex(), 0);
    EXPECT_EQ(stateImage(kMosaic), 0u);
    EXPECT_TRUE(preview.started.empty());
    EXPECT_EQ(album.getImgEffect(1), "MOSAIC");
}

TEST_F(EffectPanelTest, ApplyToAllAndRemoveAskFirst)
{
    struct Case {
        const char* name;
        int button;
        int answer;
        std::vector<std::string> effects;
        const char* question;
    };
    const Case cases[] {
        { "all, yes", QV_EffectPanel::kApplyAll, IDYES, { "snow", "snow", "snow" }, QV_EffectPanel::kApplyAllQuestion },
        { "all, no", QV_EffectPanel::kApplyAll, IDNO, { "null", "snow", "null" }, QV_EffectPanel::kApplyAllQuestion },
        { "remove, yes", QV_EffectPanel::kRemove, IDYES, { "null", "null", "null" }, QV_EffectPanel::kRemoveQuestion },
        { "remove, no", QV_EffectPanel::kRemove, IDNO, { "null", "snow", "null" }, QV_EffectPanel::kRemoveQuestion },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both point to the album, so they are closed before it is cleared, and open() builds new
        // ones for the next case.
        panel.reset();
        strip.reset();
        album.clear();
        open(3);
        strip->selectOnly(1);
        // Each case starts from "null", "snow", "null". The pick comes before the recorder below
        // is created, so just the button's question is counted.
        pick(7); // "눈내리기"
        RecordingMessageBox boxes(c.answer);
        EXPECT_TRUE(panel->onCommand(c.button, BN_CLICKED));
        EXPECT_EQ(effects(), c.effects);
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].text, c.question);
        EXPECT_EQ(boxes.calls()[0].caption, "Vuzo");
        EXPECT_EQ(boxes.calls()[0].style, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    }
    // A command that belongs to neither button is reported as not handled.
    EXPECT_FALSE(panel->onCommand(130, BN_CLICKED));
}

TEST_F(EffectPanelTest, WithoutSlidesThePanelIsDisabledAndAppliesNothing)
{
    open(0);
    for (HWND window : { panel->list(), panel->button(QV_EffectPanel::kApplyAll), panel->button(QV_EffectPanel::kRemove) }) {
        EXPECT_FALSE(IsWindowEnabled(window));
    }
    // Disabling a window blocks mouse and keyboard input but not messages sent to it, so this pick
    // still reaches the list and the panel itself has to ignore it.
    pick(kMosaic);
    EXPECT_TRUE(preview.started.empty());
    EXPECT_EQ(stateImage(kMosaic), 0u);
}

TEST_F(EffectPanelTest, TheButtonsShowAndHideWithThePanelAndCarryTips)
{
    open(1);
    const HWND windows[] { panel->list(), panel->button(QV_EffectPanel::kApplyAll), panel->button(QV_EffectPanel::kRemove) };
    for (HWND window : windows) {
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_TRUE(IsWindowEnabled(window));
    }
    // The buttons take their bitmaps' image size, which fills their places.
    RECT r {};
    GetWindowRect(panel->button(QV_EffectPanel::kApplyAll), &r);
    EXPECT_EQ(r.right - r.left, 130);
    EXPECT_EQ(r.bottom - r.top, 21);
    HIMAGELIST icons = ImageList_LoadBitmapA(nullptr, "B_EFFECT_ICON", 12, 0, CLR_NONE);
    EXPECT_GE(ImageList_GetImageCount(icons), 1);
    ImageList_Destroy(icons);
    // Both points share one column. The second lies 24 pixels lower, more than the 21 pixel height
    // of a button, so it falls on the other one.
    EXPECT_EQ(toolTipTextAt(host, POINT { 520, 440 }), "모든 슬라이드에 선택효과 적용합");
    EXPECT_EQ(toolTipTextAt(host, POINT { 520, 464 }), "적용되어있는 효과를 선택 슬라이드에서 빼기");
    panel->hide();
    for (HWND window : windows) {
        EXPECT_FALSE(IsWindowVisible(window));
    }
    // The same point that had a tip above, so hiding the panel has to silence its tips along with
    // its windows.
    EXPECT_EQ(toolTipTextAt(host, POINT { 520, 440 }), "");
}

} // namespace
