#include "editor/QV_RCPropertyDlg.h"

#include "platform/base/MessageBox.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/GdiPaint.h"
#include "platform/ui/DialogNavigation.h"
#include "platform/ui/WindowPaint.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/ButtonControl.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/EditControl.h"
#include "platform/ui/StandardControls.h"
#include "platform/ui/WindowFocus.h"
#include "tests/editor/DialogClicks.h"
#include "tests/platform/ui/WindowLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr UINT kLook = WM_USER + 7;
const ImageSurface* const kSlidePicture = reinterpret_cast<const ImageSurface*>(0x1000);
const ImageSurface* const kNextPicture = reinterpret_cast<const ImageSurface*>(0x2000);

class RecordingChoosers : public SlidePictureChooser, public SlideEffectChooser {
public:
    bool choosePicture(HWND, const std::string& current, std::string& result) override
    {
        calls.push_back("picture " + current);
        result = picked;
        return !picked.empty();
    }
    std::string describe(int kind, const std::string& name) override
    {
        return name == "unknown" ? std::string() : std::to_string(kind) + ":" + name;
    }
    bool chooseEffect(HWND, int kind, const std::string& current, const ImageSurface* picture1,
        const ImageSurface* picture2, std::string& result) override
    {
        calls.push_back("effect " + std::to_string(kind) + " " + current + (picture1 == kSlidePicture ? " slide" : "")
            + (picture2 == kNextPicture ? " next" : ""));
        result = chosen;
        return !chosen.empty();
    }
    std::string picked;
    std::string chosen;
    std::vector<std::string> calls;
};

// Runs the dialog over fields from an owner window; act(dialog) runs once it shows.
class PropertyDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(registerStandardControls());
        m_oldBoxes = setMessageBoxHandler([this](HWND, const std::string& text, const std::string& caption, UINT style) {
            boxes.push_back(caption + ": " + text + (style & MB_ICONINFORMATION ? " (i)" : ""));
            return IDOK;
        });
        owner = log.create(WS_VISIBLE, 0, 0, 640, 480);
    }
    void TearDown() override
    {
        DestroyWindow(owner);
        setMessageBoxHandler(m_oldBoxes);
    }
    bool run(SlideProperties& fields, std::function<void(HWND)> act)
    {
        log.answers[kLook] = [act](HWND, WPARAM, LPARAM) {
            act(GetActiveWindow());
            return 0;
        };
        PostMessageA(owner, kLook, 0, 0);
        SlidePropertyRunner runner(SlidePropertyChoosers { &choosers, &choosers });
        return runner.run(owner, fields);
    }

    WindowLog log;
    HWND owner = nullptr;
    RecordingChoosers choosers;
    std::vector<std::string> boxes;

private:
    MessageBoxHandler m_oldBoxes;
};

SlideProperties oneSlide()
{
    SlideProperties f;
    f.picture = "color://160 120 10 20 30";
    f.imgEffect = "fade";
    f.transEffect = "wipe";
    f.playTime = 5.0f;
    f.transPlayTime = 1.5f;
    f.preview = kSlidePicture;
    f.nextPreview = kNextPicture;
    return f;
}

} // namespace

TEST_F(PropertyDialogTest, ShowsTheFieldsOfOneSlideAndLeavesMixedFieldsEmpty)
{
    struct Case {
        const char* name;
        SlideProperties fields;
        const char* shown[5]; // play time, picture, image effect, transition, transition time
    };
    SlideProperties web = oneSlide();
    web.picture = "http://example.com/a.jpg";
    web.imgEffect = "unknown";
    web.playTime = 0.0f;
    SlideProperties file = oneSlide();
    file.picture = "/work/photos/sea.jpg";
    const Case cases[] = {
        { "colour slide", oneSlide(), { "5.0", "단색 슬라이드(R=10, G=20, B=30)", "2:fade", "3:wipe", "1.5" } },
        { "web picture, unknown effect", web, { "0.0", "인터넷 URL", "", "3:wipe", "1.5" } },
        { "file picture", file, { "5.0", "sea.jpg", "2:fade", "3:wipe", "1.5" } },
        { "several slides", SlideProperties {}, { "", "", "", "", "" } },
    };
    const int ids[] = { QV_RCPropertyDlg::kPlayTimeField, QV_RCPropertyDlg::kPictureField,
        QV_RCPropertyDlg::kImgEffectField, QV_RCPropertyDlg::kTransEffectField, QV_RCPropertyDlg::kTransTimeField };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlideProperties fields = c.fields;
        EXPECT_TRUE(run(fields, [&](HWND d) {
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(fieldText(d, ids[i]), c.shown[i]) << i;
            RECT client {};
            GetClientRect(d, &client);
            EXPECT_EQ(client.right, 360);
            EXPECT_EQ(client.bottom, 260);
            click(d, IDOK);
        }));
        // OK with nothing typed gives the times back as they were shown.
        EXPECT_FLOAT_EQ(fields.playTime, c.fields.playTime);
        EXPECT_FLOAT_EQ(fields.transPlayTime, c.fields.transPlayTime);
        EXPECT_FALSE(fields.pictureChanged);
    }
}

TEST_F(PropertyDialogTest, TypedTimesThatAreNoTimeReadAsNotSet)
{
    struct Case {
        const char* typed;
        float expected;
    };
    const Case cases[] = {
        { "7.25 초", 7.25f }, { "0", 0.0f }, { "", -1.0f }, { "nan", -1.0f }, { "초", -1.0f }, { "-2", -1.0f },
        { "1e39", -1.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SlideProperties fields = oneSlide();
        EXPECT_TRUE(run(fields, [&](HWND d) {
            SetDlgItemTextA(d, QV_RCPropertyDlg::kPlayTimeField, c.typed);
            SetDlgItemTextA(d, QV_RCPropertyDlg::kTransTimeField, c.typed);
            click(d, IDOK);
        }));
        EXPECT_FLOAT_EQ(fields.playTime, c.expected);
        EXPECT_FLOAT_EQ(fields.transPlayTime, c.expected);
    }
}

TEST_F(PropertyDialogTest, CancelKeepsTheFieldsAsTheyWere)
{
    SlideProperties fields = oneSlide();
    choosers.picked = "/work/b.jpg";
    choosers.chosen = "zoom";
    EXPECT_FALSE(run(fields, [&](HWND d) {
        SetDlgItemTextA(d, QV_RCPropertyDlg::kPlayTimeField, "9");
        click(d, QV_RCPropertyDlg::kChangePicture);
        click(d, QV_RCPropertyDlg::kChangeImgEffect);
        click(d, IDCANCEL);
    }));
    EXPECT_FLOAT_EQ(fields.playTime, 5.0f);
    EXPECT_EQ(fields.picture, "color://160 120 10 20 30");
    EXPECT_EQ(fields.imgEffect, "fade");
    EXPECT_FALSE(fields.pictureChanged);
}

TEST_F(PropertyDialogTest, ThePictureButtonTakesThePickedPictureEvenTheSameOneAgain)
{
    struct Case {
        const char* name;
        const char* picked;
        bool changed;
        const char* label;
    };
    const Case cases[] = {
        { "another picture", "/work/x.jpg", true, "x.jpg" },
        { "the same picture", "color://160 120 10 20 30", true, "단색 슬라이드(R=10, G=20, B=30)" },
        { "the chooser cancelled", "", false, "단색 슬라이드(R=10, G=20, B=30)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        choosers.picked = c.picked;
        choosers.calls.clear();
        SlideProperties fields = oneSlide();
        EXPECT_TRUE(run(fields, [&](HWND d) {
            click(d, QV_RCPropertyDlg::kChangePicture);
            EXPECT_EQ(fieldText(d, QV_RCPropertyDlg::kPictureField), c.label);
            click(d, IDOK);
        }));
        EXPECT_EQ(choosers.calls, std::vector<std::string> { "picture color://160 120 10 20 30" });
        EXPECT_EQ(fields.pictureChanged, c.changed);
        EXPECT_EQ(fields.picture, c.changed ? c.picked : "color://160 120 10 20 30");
    }
}

TEST_F(PropertyDialogTest, TheEffectButtonsOpenTheirKindsAndShowTheChosenDescription)
{
    struct Case {
        const char* name;
        int button;
        int field;
        const char* chosen;
        const char* call;
        const char* shown;
        const char* imgEffect;
        const char* transEffect;
    };
    const Case cases[] = {
        { "image effect", QV_RCPropertyDlg::kChangeImgEffect, QV_RCPropertyDlg::kImgEffectField, "zoom",
            "effect 2 fade slide", "2:zoom", "zoom", "wipe" },
        { "transition", QV_RCPropertyDlg::kChangeTransEffect, QV_RCPropertyDlg::kTransEffectField, "null",
            "effect 3 wipe slide next", "3:null", "fade", "null" },
        { "cancelled", QV_RCPropertyDlg::kChangeTransEffect, QV_RCPropertyDlg::kTransEffectField, "",
            "effect 3 wipe slide next", "3:wipe", "fade", "wipe" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        choosers.chosen = c.chosen;
        choosers.calls.clear();
        SlideProperties fields = oneSlide();
        EXPECT_TRUE(run(fields, [&](HWND d) {
            // A time typed before the effect dialog opens survives it.
            SetDlgItemTextA(d, QV_RCPropertyDlg::kPlayTimeField, "8");
            click(d, c.button);
            EXPECT_EQ(fieldText(d, c.field), c.shown);
            EXPECT_EQ(fieldText(d, QV_RCPropertyDlg::kPlayTimeField), "8");
            click(d, IDOK);
        }));
        EXPECT_EQ(choosers.calls, std::vector<std::string> { c.call });
        EXPECT_EQ(fields.imgEffect, c.imgEffect);
        EXPECT_EQ(fields.transEffect, c.transEffect);
        EXPECT_FLOAT_EQ(fields.playTime, 8.0f);
    }
}

TEST_F(PropertyDialogTest, LeavingTheTransitionTimeLongerThanThePlayTimeRaisesThePlayTime)
{
    struct Case {
        const char* play;
        const char* transition;
        const char* box; // empty: none
        const char* playAfter;
    };
    const Case cases[] = {
        { "1.0", "2.0", "Zestra: 상영시간은 전환효과 시간보다 긴 2.0초 이상이어야 합니다 (i)", "2.0" },
        { "3.0", "2.0", "", "3.0" },
        { "2.0", "2.0", "", "2.0" },
        { "", "2.0", "", "" },
        { "1.0", "", "", "1.0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.play) + " / " + c.transition);
        boxes.clear();
        SlideProperties fields = oneSlide();
        run(fields, [&](HWND d) {
            SetDlgItemTextA(d, QV_RCPropertyDlg::kPlayTimeField, c.play);
            SetDlgItemTextA(d, QV_RCPropertyDlg::kTransTimeField, c.transition);
            HWND edit = GetDlgItem(d, QV_RCPropertyDlg::kTransTimeField);
            SendMessageA(d, WM_COMMAND, MAKEWPARAM(QV_RCPropertyDlg::kTransTimeField, EN_KILLFOCUS),
                reinterpret_cast<LPARAM>(edit));
            EXPECT_EQ(fieldText(d, QV_RCPropertyDlg::kPlayTimeField), c.playAfter);
            click(d, IDCANCEL);
        });
        EXPECT_EQ(boxes, *c.box ? std::vector<std::string> { c.box } : std::vector<std::string> {});
    }
}

TEST_F(PropertyDialogTest, PaintsEachLabelFromItsStripAndTheButtonsFromTheirBitmap)
{
    SlideProperties fields = oneSlide();
    run(fields, [&](HWND d) {
        UpdateWindow(d);
        for (HWND child : childrenInMadeOrder(d))
            UpdateWindow(child);
        struct Label {
            int sourceX;
            int y;
        };
        for (const Label& l : { Label { 0, 64 }, Label { 52, 91 }, Label { 104, 117 }, Label { 156, 143 }, Label { 208, 169 } })
            for (POINT p : { POINT { 0, 0 }, POINT { 5, 6 }, POINT { 40, 6 } }) {
                SCOPED_TRACE(l.sourceX + p.x);
                EXPECT_EQ(windowPixel(d, 22 + p.x, l.y + p.y), bitmapPixel("B_SLIDE_ITEM", l.sourceX + p.x, p.y));
            }
        for (int id : { QV_RCPropertyDlg::kChangePicture, QV_RCPropertyDlg::kChangeImgEffect,
                 QV_RCPropertyDlg::kChangeTransEffect }) {
            SCOPED_TRACE(id);
            HWND button = GetDlgItem(d, id);
            ASSERT_NE(button, nullptr);
            RECT r {};
            GetWindowRect(button, &r);
            EXPECT_EQ(r.right - r.left, 29);
            EXPECT_EQ(r.bottom - r.top, 16);
            EXPECT_EQ(windowPixel(button, 9, 7), bitmapPixel("B_CHANGE_BTN", 9, 7));
        }
        click(d, IDCANCEL);
    });
}
