/*
 * Drives the slide strip over a real album document and checks that the album's scenes, the
 * strip's entries and the selection stay in step. Spies take the place of the slide, the host, the
 * property dialog and the file commands; the slide and host spies note calls as strings, so a test
 * can check the order of storing, switching and loading. Input comes as window messages or through
 * the strip's own methods, after open() has filled the album and attached the strip. The picture
 * tests add an item cache and scripted dialogs, the clipboard tests a store that shares the
 * strip's album, slide and host.
 */
#include "editor/CSlideWnd.h"

#include "editor/AddPictureDialog.h"
#include "editor/ControlParts.h"
#include "editor/SlideClipboardStore.h"
#include "engine/graphics/surface/ImageSurface.h"
#include "engine/scene/ContentDoc.h"
#include "engine/scene/ItemCache.h"
#include "engine/scene/Session.h"
#include "platform/base/ClipboardFormats.h"
#include "platform/base/Cp949.h"
#include "platform/base/Files.h"
#include "platform/base/MessageBox.h"
#include "platform/ui/ButtonControl.h"
#include "platform/ui/ClipboardGuard.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/EditControl.h"
#include "platform/ui/InputRouting.h"
#include "platform/ui/ScriptedColorDialog.h"
#include "platform/ui/ScriptedFileDialog.h"
#include "platform/ui/StandardControls.h"
#include "platform/ui/StaticControl.h"
#include "platform/ui/UpDownControl.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPaint.h"
#include "platform/ui/WindowPlacement.h"

#include "tests/support/BmpWriter.h"
#include "tests/support/GifWriter.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Records each call with the album's current scene at that moment.
class SpySlide : public SlideStripSlide {
public:
    explicit SpySlide(const ContentDoc& album)
        : m_album(album)
    {
    }
    // The index is read at the moment of the call, so "store 3" followed by "load 0" proves that
    // the scene was stored while 3 was still current and loaded after the change to 0.
    void storeScene() override { calls.push_back("store " + std::to_string(m_album.currentIndex())); }
    void loadScene() override { calls.push_back("load " + std::to_string(m_album.currentIndex())); }
    void clearSlide() override { calls.push_back("clear"); }
    // Not recorded, so the lists the tests compare hold just storing, loading, clearing and
    // backgrounds.
    void clearItemSelection() override {}
    void loadBackground(const std::string& source) override { calls.push_back("background " + source); }
    std::vector<std::string> calls;

private:
    const ContentDoc& m_album;
};

class RecordingHost : public SlideStripHost {
public:
    void refreshPanels() override { calls.push_back("refresh"); }
    void command(int id, int argument) override { calls.push_back("command " + std::to_string(id) + " " + std::to_string(argument)); }
    std::vector<std::string> calls;
};

class RecordingDialog : public SlidePropertyDialog {
public:
    bool run(HWND, SlideProperties& fields) override
    {
        // Copied before the edit, so shown holds what the strip passed in and not what the test
        // made of it. The dialog then ends as with OK.
        shown.push_back(fields);
        if (edit)
            edit(fields);
        return true;
    }
    std::vector<SlideProperties> shown;
    std::function<void(SlideProperties&)> edit;
};

class RecordingOpener : public FileCommands {
public:
    void openAlbumURL(const std::string&) override {}
    HRESULT openAlbumFile() override
    {
        ++opened;
        return S_OK;
    }
    HRESULT confirmSave() override { return S_OK; }
    int opened = 0;
};

// An album of count colour scenes with the given play times (3 s each by default).
void buildAlbum(ContentDoc& album, int count, const std::vector<float>& times = {})
{
    for (int i = 0; i < count; ++i) {
        album.insertScene(1, "color://160 120 " + std::to_string(10 * i) + " 0 0", "");
        album.selectScene(i);
        if (static_cast<std::size_t>(i) < times.size())
            album.setPlayTime(i, times[static_cast<std::size_t>(i)]);
    }
}

class StripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(registerStandardControls());
        m_oldBoxes = setMessageBoxHandler([this](HWND, const std::string& text, const std::string& caption, UINT) {
            boxes.push_back(caption + ": " + text);
            return IDYES;
        });
        top = createWindow(600, 100, [](HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); });
        ShowWindow(top, SW_SHOW);
    }
    void TearDown() override
    {
        // The strip was created inside top and so goes before it.
        strip.reset();
        DestroyWindow(top);
        setMessageBoxHandler(m_oldBoxes);
    }
    void open(int count, const std::vector<float>& times = {})
    {
        // Fills the album, puts a new strip over it and links both to the spies. The calls made by
        // attaching and rebuilding are cleared at the end, so a test sees just its own.
        buildAlbum(album, count, times);
        strip = std::make_unique<CSlideWnd>();
        ASSERT_TRUE(strip->create(top, RECT { 0, 0, 562, 89 }));
        SlideStripLinks links;
        links.album = &album;
        links.slide = &slide;
        links.host = &host;
        links.properties = &dialog;
        links.fileCommands = &opener;
        links.itemCache = itemCache;
        // Asked at the time of need, so a test can turn previewing on after open.
        links.previewPlaying = [this] { return previewing; };
        strip->attach(links);
        strip->rebuild();
        slide.calls.clear();
        host.calls.clear();
    }
    void click(int x, int y, WPARAM keys = 0)
    {
        // The press carries MK_LBUTTON, the release does not, as in real input; keys adds MK_SHIFT
        // or MK_CONTROL to both.
        SendMessageA(strip->window(), WM_LBUTTONDOWN, MK_LBUTTON | keys, pointLParam(x, y));
        SendMessageA(strip->window(), WM_LBUTTONUP, keys, pointLParam(x, y));
    }
    // The middle of the cell that shows slide k.
    int cellMiddle(int k) const { return 34 + (k - strip->firstVisible()) * 115 + 40; }

    HWND top = nullptr;
    ContentDoc album;
    SpySlide slide { album };
    RecordingHost host;
    RecordingDialog dialog;
    RecordingOpener opener;
    // Null except in the tests that add pictures, which set it before open hands it to the strip.
    ItemCache* itemCache = nullptr;
    bool previewing = false;
    std::unique_ptr<CSlideWnd> strip;
    std::vector<std::string> boxes;

private:
    MessageBoxHandler m_oldBoxes;
};

void pump()
{
    MSG message {};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
}

std::string text(HWND window)
{
    char buffer[64] {};
    GetWindowTextA(window, buffer, sizeof buffer);
    return buffer;
}

TEST_F(StripTest, RebuildMakesOneEntryPerSceneWithItsPreview)
{
    // Put in first and selected, so it stays slide 0 while the five colour scenes join behind it:
    // 1 + 5 = 6 entries.
    album.insertScene(1, "missing.jpg", "");
    album.selectScene(0);
    buildAlbum(album, 0);
    open(5);
    // The first scene's picture does not load: its entry keeps its place.
    ASSERT_EQ(strip->slideCount(), 6);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("파일을 열지 못했습니다."), std::string::npos);
    EXPECT_EQ(strip->entry(0).thumbnail, nullptr);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text(strip->entry(i).edit), "3.0 초");
        if (i > 0) {
            ASSERT_TRUE(album.sceneImages()[static_cast<std::size_t>(i)]);
            EXPECT_EQ(album.sceneImages()[static_cast<std::size_t>(i)]->getDesc()->width, 160);
            EXPECT_EQ(album.sceneImages()[static_cast<std::size_t>(i)]->getDesc()->height, 120);
        }
    }
    // buildAlbum left a later scene current; the rebuild goes back to the first and does not count
    // as a change.
    EXPECT_EQ(strip->selection(), std::vector<int> { 0 });
    EXPECT_EQ(album.currentIndex(), 0);
    EXPECT_TRUE(IsWindowEnabled(strip->button(CSlideWnd::kDeleteButton)));
    EXPECT_FALSE(strip->modified());
}

TEST_F(StripTest, ScrollingClampsAndShiftsShortAlbums)
{
    struct Case {
        const char* name;
        int slides;
        int command;
        int first;
    };
    // Four cells are in view, and the first index stops at the slide count less 4: 4 - 4 = 0, and
    // 2 - 4 = -2, where both directions end. Ten slides leave room for a step right from 0 but
    // none to the left.
    const Case cases[] = {
        { "two slides left", 2, CSlideWnd::kScrollLeft, -2 },
        { "two slides right", 2, CSlideWnd::kScrollRight, -2 },
        { "four slides", 4, CSlideWnd::kScrollRight, 0 },
        { "ten slides right", 10, CSlideWnd::kScrollRight, 1 },
        { "ten slides left", 10, CSlideWnd::kScrollLeft, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        album.clear();
        open(c.slides);
        strip->scroll(c.command);
        EXPECT_EQ(strip->firstVisible(), c.first);
    }
    // With two slides shifted right, a click on the third cell selects slide 0.
    album.clear();
    open(2);
    strip->scroll(CSlideWnd::kScrollRight);
    // The first index is -2, so cell 2 shows slide -2 + 2 = 0, while cell 1 would be slide -1 and
    // counts as no slide.
    EXPECT_EQ(strip->hitTestSlide(POINT { 34 + 2 * 115 + 1, 20 }), 0);
    EXPECT_EQ(strip->hitTestSlide(POINT { 34 + 1 * 115 + 1, 20 }), -1);
}

TEST_F(StripTest, HitTestsAtCellEdges)
{
    open(10);
    struct Case {
        const char* name;
        POINT point;
        int slide;
        int gap;
    };
    // Cell k starts at x = 34 + 115 * k and is 84 pixels wide, so cell 0 covers 34 to 117 and ends
    // above y = 80. A gap belongs to the nearest cell start: 437 - 34 = 403 is 3 * 115 + 58, just
    // over half a step, and gives gap 4 though the point is still in slide 3. Gaps reach lower
    // than cells: y = 80 has one, y = 85 has none.
    const Case cases[] = {
        { "left edge", { 34, 10 }, 0, 0 },
        { "right edge excluded", { 118, 40 }, -1, 1 },
        { "last pixel", { 117, 79 }, 0, 1 },
        { "bottom excluded", { 40, 80 }, -1, 0 },
        { "second cell", { 149, 40 }, 1, 1 },
        { "gap before 4", { 34 + 4 * 115 - 57, 40 }, 3, 4 },
        { "below the gaps", { 100, 85 }, -1, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(strip->hitTestSlide(c.point), c.slide);
        EXPECT_EQ(strip->hitTestGap(c.point), c.gap);
    }
}

TEST_F(StripTest, CommitPlayTimeReadsTheNumberWithoutTheLocale)
{
    open(1);
    struct Case {
        const char* typed;
        float stored;
        const char* shown;
    };
    // The cases share one scene. 0.05 and 0.1 are too small and give 0.5, as does text without a
    // number, while 0.2 is kept. "nan" and "inf" leave the stored time alone, which is 2.5 from
    // the row before, so those rows must follow it.
    const Case cases[] = {
        { "0.05", 0.5f, "0.5 초" },
        { "0.1", 0.5f, "0.5 초" },
        { "0.2", 0.2f, "0.2 초" },
        { "250", 250.0f, "250.0 초" },
        { "abc", 0.5f, "0.5 초" },
        { "2.5 초", 2.5f, "2.5 초" },
        { "nan", 2.5f, "2.5 초" },
        { "inf", 2.5f, "2.5 초" },
    };
    // A locale with a decimal comma would stop a locale-bound reading of 0.2 at the point. Where
    // it is not installed, setlocale gives null, changes nothing, and the cases run in the locale
    // already set.
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        HWND edit = strip->entry(0).edit;
        SetWindowTextA(edit, c.typed);
        SendMessageA(strip->window(), WM_COMMAND, MAKEWPARAM(152, EN_KILLFOCUS), reinterpret_cast<LPARAM>(edit));
        EXPECT_FLOAT_EQ(album.getPlayTime(0), c.stored);
        EXPECT_FLOAT_EQ(album.totalPlayTime(), c.stored);
        EXPECT_EQ(text(edit), c.shown);
    }
    if (comma)
        std::setlocale(LC_NUMERIC, "C");
}

TEST_F(StripTest, TotalTimeAndStampedCanvasSize)
{
    open(3, { 30.0f, 30.0f, 15.5f });
    // 30 + 30 + 15.5 = 75.5 s, shown as 1 minute and 15 seconds; the half second is dropped.
    EXPECT_EQ(strip->formatTotalTime(), "01 : 15");
    HWND canvas = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 335, 181, top, nullptr, nullptr, nullptr);
    // Attaches again with just an album and a canvas; slide, host and the rest are left unset, and
    // moving must work without them.
    SlideStripLinks links;
    links.album = &album;
    links.canvas = canvas;
    strip->attach(links);
    strip->moveSelected(3);
    ASSERT_TRUE(strip->modified());
    EXPECT_TRUE(strip->stampCanvasSize());
    int width = 0, height = 0;
    ASSERT_TRUE(album.getSize(width, height));
    EXPECT_EQ(width, 335);
    EXPECT_EQ(height, 181);
    // Stamping writes 335 x 181, the canvas's size, into the album but does not clear the modified
    // mark set by the move.
    EXPECT_TRUE(strip->modified());
}

TEST_F(StripTest, ClicksSelectAndKeepTheSlideInStep)
{
    open(6);
    struct Step {
        const char* name;
        int slide;
        WPARAM keys;
        std::vector<int> selection;
        int current;
    };
    // The steps go on from one another, with the current scene the last of the selection. A shift
    // click takes the range from the last slide: {3} and a click on 1 give {1, 2, 3}. With ctrl as
    // well, clicking 2 first takes 2 and 3 out, leaving {1}, and then adds them again. A ctrl
    // click on the only selected slide empties the selection, but the current scene stays 0.
    const Step steps[] = {
        { "plain", 2, 0, { 2 }, 2 },
        { "ctrl adds", 3, MK_CONTROL, { 2, 3 }, 3 },
        { "ctrl removes", 2, MK_CONTROL, { 3 }, 3 },
        { "shift ranges from the last", 1, MK_SHIFT, { 1, 2, 3 }, 3 },
        { "shift and ctrl take the overlap out first", 2, MK_SHIFT | MK_CONTROL, { 1, 2, 3 }, 3 },
        { "ctrl on the only one", 0, 0, { 0 }, 0 },
        { "empties to slide 0", 0, MK_CONTROL, {}, 0 },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        click(cellMiddle(s.slide), 40, s.keys);
        EXPECT_EQ(strip->selection(), s.selection);
        EXPECT_EQ(album.currentIndex(), s.current);
    }
    // The slide stored the old scene before the current one changed, and reloaded after.
    slide.calls.clear();
    click(cellMiddle(0), 40);
    click(cellMiddle(3), 40);
    slide.calls.clear();
    click(cellMiddle(0), 40);
    EXPECT_EQ(slide.calls, (std::vector<std::string> { "store 3", "load 0" }));
    // During a preview the host stops it first.
    previewing = true;
    host.calls.clear();
    click(cellMiddle(1), 40);
    ASSERT_FALSE(host.calls.empty());
    EXPECT_EQ(host.calls.front(), "command 145 0");
}

TEST_F(StripTest, DragsMoveTheSelectionToAGap)
{
    open(5);
    // The edit window travels with its entry, so its handle identifies the slide after a move.
    const HWND firstEdit = strip->entry(0).edit;
    // Less than 21 pixels never starts a drag, whatever the vertical move.
    SendMessageA(strip->window(), WM_LBUTTONDOWN, MK_LBUTTON, pointLParam(cellMiddle(0), 40));
    SendMessageA(strip->window(), WM_MOUSEMOVE, MK_LBUTTON, pointLParam(cellMiddle(0) + 20, 5));
    EXPECT_FALSE(strip->dragging());
    SendMessageA(strip->window(), WM_MOUSEMOVE, MK_LBUTTON, pointLParam(cellMiddle(0) + 21, 40));
    EXPECT_TRUE(strip->dragging());
    slide.calls.clear();
    // 400 - 34 = 366 is nearest to the start of cell 3, so the drop is at gap 3. Slide 0 leaves
    // its place before that gap, so it lands on index 2.
    SendMessageA(strip->window(), WM_LBUTTONUP, 0, pointLParam(400, 40));
    EXPECT_FALSE(strip->dragging());
    EXPECT_EQ(strip->selection(), std::vector<int> { 2 });
    EXPECT_EQ(strip->entry(2).edit, firstEdit);
    EXPECT_EQ(album.getSceneMediaPath(2), "color://160 120 0 0 0");
    EXPECT_EQ(slide.calls, (std::vector<std::string> { "store 0", "load 2" }));

    // Slides 0 and 2 of five to the end: 1, 3, 4, 0, 2.
    click(cellMiddle(0), 40);
    click(cellMiddle(2), 40, MK_CONTROL);
    ASSERT_EQ(strip->selection(), (std::vector<int> { 0, 2 }));
    const HWND first = strip->entry(0).edit, third = strip->entry(2).edit;
    const std::string firstPath = album.getSceneMediaPath(0), thirdPath = album.getSceneMediaPath(2);
    // Gap 5 is the end of the five slides. The moved ones keep their order and stay selected at 3
    // and 4, and the first of them becomes current.
    strip->moveSelected(5);
    EXPECT_EQ(strip->selection(), (std::vector<int> { 3, 4 }));
    EXPECT_EQ(album.currentIndex(), 3);
    EXPECT_EQ(strip->entry(3).edit, first);
    EXPECT_EQ(strip->entry(4).edit, third);
    EXPECT_EQ(album.getSceneMediaPath(3), firstPath);
    EXPECT_EQ(album.getSceneMediaPath(4), thirdPath);
    EXPECT_TRUE(strip->modified());
}

TEST_F(StripTest, DeletesOneSeveralAndAll)
{
    open(5);
    click(cellMiddle(1), 40);
    click(cellMiddle(3), 40, MK_CONTROL);
    // Taking out 1 and 3 leaves the old slides 0, 2 and 4. Index 1 is then the old slide 2, red
    // 20, and it becomes both selected and current.
    strip->deleteSelected();
    EXPECT_EQ(strip->slideCount(), 3);
    EXPECT_EQ(album.sceneCount(), 3);
    EXPECT_EQ(strip->selection(), std::vector<int> { 1 });
    EXPECT_EQ(album.currentIndex(), 1);
    EXPECT_EQ(album.getSceneMediaPath(1), "color://160 120 20 0 0");

    // The Delete key and the delete button ask the same question under different captions; the
    // handler's Yes lets both go on.
    SendMessageA(strip->window(), WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(strip->slideCount(), 2);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "확인: 선택한 슬라이드를 삭제하시겠습니까?");

    click(cellMiddle(0), 40);
    click(cellMiddle(1), 40, MK_SHIFT);
    slide.calls.clear();
    SendMessageA(strip->window(), WM_COMMAND, MAKEWPARAM(CSlideWnd::kDeleteButton, 0), 0);
    EXPECT_EQ(boxes.back(), "Vuzo: 선택한 슬라이드를 삭제하시겠습니까?");
    EXPECT_EQ(strip->slideCount(), 0);
    EXPECT_EQ(album.currentIndex(), -1);
    // Nothing is stored first: the scene on the slide was deleted with the rest.
    EXPECT_EQ(slide.calls, std::vector<std::string> { "clear" });
    EXPECT_FALSE(IsWindowEnabled(strip->button(CSlideWnd::kDeleteButton)));
}

TEST_F(StripTest, KeysMoveTheCurrentSlide)
{
    open(6);
    struct Step {
        const char* name;
        WPARAM key;
        bool shift;
        std::vector<int> selection;
        int current;
        int first;
    };
    // One press goes on from the last. Page down moves a single slide here, like down. Shift up
    // takes the slide it leaves, 3, out of {1, 2, 3}. Slide 3 fits the four cells from 0; slide 4
    // needs the first index to go to 1.
    const Step steps[] = {
        { "up on the first does nothing", VK_UP, false, { 0 }, 0, 0 },
        { "down", VK_DOWN, false, { 1 }, 1, 0 },
        { "shift page down adds", VK_NEXT, true, { 1, 2 }, 2, 0 },
        { "shift down adds", VK_DOWN, true, { 1, 2, 3 }, 3, 0 },
        { "shift up leaves", VK_UP, true, { 1, 2 }, 2, 0 },
        { "down past the view scrolls", VK_DOWN, false, { 3 }, 3, 0 },
        { "down again", VK_DOWN, false, { 4 }, 4, 1 },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // WM_KEYDOWN does not carry the shift state, so it is set beforehand through the key
        // input.
        deliverKeyInput(KeyInput { s.shift, VK_SHIFT, false, false, {} });
        slide.calls.clear();
        SendMessageA(strip->window(), WM_KEYDOWN, s.key, 0);
        EXPECT_EQ(strip->selection(), s.selection);
        EXPECT_EQ(album.currentIndex(), s.current);
        EXPECT_EQ(strip->firstVisible(), s.first);
    }
    // Releases shift, which would otherwise stay down for later tests.
    deliverKeyInput(KeyInput { false, VK_SHIFT, false, false, {} });
}

TEST_F(StripTest, TypedSequenceRunsTheOpenCommand)
{
    open(1);
    // "openalbxm" breaks off at the x, and what was matched before it must not count for the next
    // try; the second word runs the command once.
    for (const char* typed : { "openalbxm", "openalbum" })
        for (const char* c = typed; *c; ++c)
            SendMessageA(strip->window(), WM_CHAR, static_cast<unsigned char>(*c), 0);
    EXPECT_EQ(opener.opened, 1);
}

TEST_F(StripTest, PropertiesMergeTheSelectedSlides)
{
    open(3, { 3.0f, 3.0f, 5.0f });
    // The three slides now differ in play time and in transition, and agree in transition time and
    // image effect.
    album.setTransEffect(2, "fade");
    click(cellMiddle(0), 40);
    click(cellMiddle(2), 40, MK_SHIFT);
    strip->showProperties();
    ASSERT_EQ(dialog.shown.size(), 1u);
    // -1 and the empty name stand for values that differ between the selected slides. Values they
    // share are shown as they are, and with several slides there is no preview.
    EXPECT_FLOAT_EQ(dialog.shown[0].playTime, -1.0f);
    EXPECT_FLOAT_EQ(dialog.shown[0].transPlayTime, 1.0f);
    EXPECT_EQ(dialog.shown[0].transEffect, "");
    EXPECT_EQ(dialog.shown[0].imgEffect, "null");
    EXPECT_EQ(dialog.shown[0].preview, nullptr);
    // OK with the mixed time untouched leaves every time as it was.
    EXPECT_FLOAT_EQ(album.getPlayTime(2), 5.0f);
    EXPECT_FLOAT_EQ(album.getPlayTime(0), 3.0f);
    dialog.edit = [](SlideProperties& f) { f.playTime = 4.0f; };
    strip->showProperties();
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(album.getPlayTime(i), 4.0f);
    EXPECT_EQ(text(strip->entry(2).edit), "4.0 초");
}

TEST_F(StripTest, PropertiesWriteOnlyWhatChanged)
{
    struct Case {
        const char* name;
        std::function<void(SlideProperties&)> edit;
        const char* imgEffect; // the attribute after OK; null: absent
        const char* transEffect;
        float playTime;
    };
    // A time that differs by 0.005 s counts as unchanged, and an empty effect name as mixed, so
    // neither is written; 4.0 against 3.0 is.
    const Case cases[] = {
        { "nothing changed", [](SlideProperties&) {}, nullptr, nullptr, 3.0f },
        { "a change of 0.005 s", [](SlideProperties& f) { f.playTime = 3.005f; }, nullptr, nullptr, 3.0f },
        { "mixed names", [](SlideProperties& f) { f.imgEffect.clear(); f.transEffect.clear(); }, nullptr, nullptr, 3.0f },
        { "a new image effect", [](SlideProperties& f) { f.imgEffect = "blur"; }, "blur", nullptr, 3.0f },
        { "a new transition and time", [](SlideProperties& f) { f.transEffect = "wipe"; f.playTime = 4.0f; }, nullptr,
            "wipe", 4.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        album.clear();
        open(1);
        // As in an album written without effects: the names read as "null".
        album.findScene(0).removeAttribute(u"imgEffect");
        album.findScene(0).removeAttribute(u"transEffect");
        dialog.edit = c.edit;
        strip->showProperties();
        // Handing "null" back from the dialog must not create the attributes, which is why this
        // tells an absent one from an empty one.
        auto attribute = [&](const char16_t* name) {
            const auto value = album.findScene(0).getAttribute(name);
            return value ? utf16ToCp949(*value) : std::string("(absent)");
        };
        EXPECT_EQ(attribute(u"imgEffect"), c.imgEffect ? c.imgEffect : "(absent)");
        EXPECT_EQ(attribute(u"transEffect"), c.transEffect ? c.transEffect : "(absent)");
        EXPECT_FLOAT_EQ(album.getPlayTime(0), c.playTime);
    }
}

TEST_F(StripTest, PanelEffectsDropAStaleItemId)
{
    open(2);
    // An effect out of a package keeps the id of its item in imgEffectIID. An effect set by name
    // alone has no item, so the id has to go with the old effect.
    album.setImgEffect(0, "package", "ITEM-7");
    // true applies the effect to all slides, which is how the unselected slide 1 gets it.
    strip->setImageEffect("blur", true);
    EXPECT_FALSE(album.findScene(0).getAttribute(u"imgEffectIID"));
    EXPECT_EQ(album.getImgEffect(1), "blur");
}

// Stands between the album and the strip: records each change as
// "scene:flags" and passes it on.
class RelayingObserver : public QV_SceneObserver {
public:
    void onSceneChanged(int index, const XmlNode& scene, int what) override
    {
        // Noted before it is passed on, so the order holds even if the strip causes further
        // changes while handling this one.
        told.push_back(std::to_string(index) + ":" + std::to_string(what));
        if (next)
            next->onSceneChanged(index, scene, what);
    }
    // Passed on but not noted, so the empty lists expected for a move and a delete speak of
    // single-scene changes alone.
    void onScenesReplaced() override
    {
        if (next)
            next->onScenesReplaced();
    }
    QV_SceneObserver* next = nullptr;
    std::vector<std::string> told;
};

TEST_F(StripTest, EachChangeTellsOnlyTheScenesItTouchedWithTheirFlags)
{
    struct Case {
        const char* name;
        std::vector<int> selection;
        std::function<void()> change;
        std::vector<std::string> told;
        std::vector<int> repainted; // scenes whose preview was made again, by index after the change
    };
    // Makes a change out of an edit: the dialog is armed with it and then opened by
    // showProperties. edit is captured by value, since the function is called long after
    // properties has returned.
    auto properties = [this](std::function<void(SlideProperties&)> edit) {
        return [this, edit] {
            dialog.edit = edit;
            strip->showProperties();
        };
    };
    // The flags are bits: 1 picture, 2 play time, 4 transition time, 8 image effect, 16
    // transition. The properties dialog with everything changed tells 2, 8 and 16 one by one and
    // then 31, which is 1 + 2 + 4 + 8 + 16. Scenes are told in the order of the selection, so {3,
    // 1} gives "3:8" before "1:8".
    const Case cases[] = {
        { "a typed play time", { 0 },
            [this] {
                SetWindowTextA(strip->entry(2).edit, "4.5");
                strip->commitPlayTime(strip->entry(2).edit);
            },
            { "2:2" }, {} },
        { "the album's own play time", { 0 }, [this] { album.setPlayTime(1, 5.0f); }, { "1:2" }, {} },
        { "the panel's image effect on two slides", { 3, 1 }, [this] { strip->setImageEffect("blur", false); },
            { "3:8", "1:8" }, {} },
        { "the panel's transition on all", { 1 }, [this] { strip->setTransEffect("wipe", true); },
            { "0:16", "1:16", "2:16", "3:16" }, {} },
        { "the panel's transition time", { 2 }, [this] { strip->setTransPlayTime(2.0f, false); }, {}, {} },
        { "a transition time through the properties", { 1, 2 },
            properties([](SlideProperties& f) { f.transPlayTime = 2.5f; }), { "1:4", "2:4" }, {} },
        { "a picture through the properties", { 2 },
            properties([](SlideProperties& f) {
                f.picture = "color://160 120 0 200 0";
                f.pictureChanged = true;
            }),
            { "2:1" }, { 2 } },
        { "everything through the properties", { 0 },
            properties([](SlideProperties& f) {
                f.picture = "color://160 120 0 0 200";
                f.pictureChanged = true;
                f.playTime = 4.0f;
                f.transPlayTime = 2.0f;
                f.imgEffect = "blur";
                f.transEffect = "wipe";
            }),
            { "0:2", "0:8", "0:16", "0:31" }, { 0 } },
        { "a move", { 0 }, [this] { strip->moveSelected(3); }, {}, {} },
        { "a delete", { 1 }, [this] { strip->deleteSelected(); }, {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        album.clear();
        open(4);
        strip->selectOnly(c.selection[0]);
        for (std::size_t k = 1; k < c.selection.size(); ++k)
            strip->toggleSelection(c.selection[k]);
        RelayingObserver relay;
        relay.next = strip.get();
        // Slipped in after the slides were opened and selected, so that just the change is noted.
        album.setObserver(&relay);
        // Previews are compared as objects: one whose pointer was not there before was made again.
        // A moved scene keeps its image, so it is not counted, whatever its new index.
        std::vector<const ImageSurface*> before;
        for (const SceneImagePtr& image : album.sceneImages())
            before.push_back(image.get());

        c.change();

        EXPECT_EQ(relay.told, c.told);
        std::vector<int> repainted;
        for (int i = 0; i < album.sceneCount(); ++i) {
            const ImageSurface* image = album.sceneImages()[static_cast<std::size_t>(i)].get();
            if (std::find(before.begin(), before.end(), image) == before.end())
                repainted.push_back(i);
        }
        EXPECT_EQ(repainted, c.repainted);
        // The strip shows every play time the album holds.
        ASSERT_EQ(strip->slideCount(), album.sceneCount());
        for (int i = 0; i < album.sceneCount(); ++i) {
            char shown[32];
            std::snprintf(shown, sizeof shown, "%.1f 초", static_cast<double>(album.getPlayTime(i)));
            EXPECT_EQ(text(strip->entry(i).edit), shown) << "slide " << i;
        }
        // relay ends with this pass of the loop, so the album must not go on pointing to it.
        album.setObserver(strip.get());
    }
}

TEST_F(StripTest, SpinArrowChangesOnlyTheTextUntilTheEditLosesTheFocus)
{
    open(1);
    const SlideEntry& e = strip->entry(0);
    UpdateWindow(strip->window());
    SetFocus(e.edit);
    RECT rect {};
    GetWindowRect(e.upDown, &rect);
    // deliverMouseInput takes points in top's coordinates, while GetWindowRect gives screen ones.
    MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&rect), 2);
    // Near the top of the control, on the arrow that counts up: one press turns 3.0 into 3.5.
    const POINT arrow { rect.left + 4, rect.top + 2 };
    ASSERT_EQ(deliverMouseInput(top, MouseInput { MouseInput::Press, MouseInput::Left, arrow, MK_LBUTTON, 0 }), e.upDown);
    deliverMouseInput(top, MouseInput { MouseInput::Release, MouseInput::Left, arrow, 0, 0 });
    pump();
    EXPECT_EQ(text(e.edit), "3.5 초");
    EXPECT_FLOAT_EQ(album.getPlayTime(0), 3.0f);
    // Moving the focus away makes the edit report EN_KILLFOCUS, and that is when the strip reads
    // the text into the album.
    SetFocus(strip->window());
    EXPECT_FLOAT_EQ(album.getPlayTime(0), 3.5f);
}

TEST_F(StripTest, CellsPaintSelectedAndUnselected)
{
    open(2);
    UpdateWindow(strip->window());
    HDC dc = GetDC(strip->window());
    // Slide 0 is selected: its 2-pixel dark frame; slide 1 has the thin grey one.
    EXPECT_EQ(GetPixel(dc, 34 + 2, 40), RGB(0x0C, 0x0C, 0x0C));
    EXPECT_EQ(GetPixel(dc, 34 + 115 + 1, 40), RGB(0xA2, 0xA2, 0xA2));
    // The same offset of 2 pixels is dark in a selected cell and white in the other, so it tells
    // the two frames apart.
    EXPECT_EQ(GetPixel(dc, 34 + 115 + 2, 40), RGB(255, 255, 255));
    // Between the frame and the thumbnail the face is white, the band below is grey.
    EXPECT_EQ(GetPixel(dc, 34 + 10, 50), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 34 + 5, 62), RGB(0xC5, 0xC5, 0xC5));
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0xF5, 0xF5, 0xF5));
    ReleaseDC(strip->window(), dc);
}

// --- Adding pictures -------------------------------------------------------------

// A click on the button id of parent, as the button reports it.
void clickButton(HWND parent, int id)
{
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
        reinterpret_cast<LPARAM>(GetDlgItem(parent, id)));
}

// A strip with an item cache over a work folder of its own, and pictures
// (small bitmaps, or bytes that are no picture) in a folder of the user's.
class AddPictureTest : public StripTest {
protected:
    void SetUp() override
    {
        StripTest::SetUp();
        // Set before open, which copies the pointer into the strip's links.
        itemCache = &cache;
        // The product key, where the dialog keeps its folder.
        std::filesystem::create_directories(config.path() + "/Corvantis");
        writeBytes(config.path() + "/Corvantis/Vuzo.conf", std::string("InstallDir=/opt/vuzo/\n"));
    }
    // Empties the work and picture folders and the cache for another case.
    void forgetPictures()
    {
        cache.clear();
        for (const TempDir* folder : { &work, &pictures })
            for (const std::string& name : listPlainFiles(folder->path()))
                deleteFile(folder->path() + "/" + name);
    }
    // The CP949 path of a new picture named name (CP949) in the user's folder.
    std::string picture(const std::string& name, bool decodes = true)
    {
        BmpRecipe recipe;
        recipe.width = 8;
        recipe.height = 6;
        recipe.pixelData = packBmpRows(std::vector<std::vector<std::uint32_t>>(6, std::vector<std::uint32_t>(8, 0x336699)), 24);
        // 40 bytes of 'x' carry the name of a bitmap but no bitmap header, so decoding fails.
        const std::vector<std::uint8_t> bytes = decodes ? makeBmp(recipe) : std::vector<std::uint8_t>(40, 'x');
        // On disk the name is UTF-8, while the path handed back is CP949, the form the dialog and
        // the strip work with.
        writeBytes(pictures.path() + "/" + cp949ToUtf8(name), bytes);
        return pictures.path() + "/" + name;
    }
    std::vector<std::string> sources() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < album.sceneCount(); ++i)
            out.push_back(album.getSceneMediaPath(i));
        return out;
    }
    void press(int id) { clickButton(strip->window(), id); }

    TempDir config;
    ScopedEnv configHome { "XDG_CONFIG_HOME", config.path() };
    TempDir work;
    TempDir pictures;
    ItemCache cache { work.path() + "/" };
    ScriptedFileDialog files;
    ScriptedColorDialog colours { { RGB(0, 128, 255) } };
};

// The colour slides of buildAlbum(album, 3).
const std::vector<std::string> kThree { "color://160 120 0 0 0", "color://160 120 10 0 0", "color://160 120 20 0 0" };

TEST_F(AddPictureTest, ChosenFilesBecomeSortedSlidesAfterTheCurrentOne)
{
    struct Case {
        const char* name;
        int scenes;
        int current;
        std::vector<std::string> chosen; // "-" before a name: bytes that are no picture
        std::vector<std::string> expected; // every slide's source
        int expectedCurrent;
        bool reported;
    };
    const std::vector<std::string>& c = kThree;
    // The new slides follow the current one and the last of them becomes current: 0 + 3 = 3, 2 + 2
    // = 4, and -1 + 2 = 1 for an empty album. A picture that does not decode is left out of the
    // count. Sorting is by unsigned bytes: the CP949 form of 가 starts with 0xB0, above 'z' at
    // 0x7A, but as a signed character it would be negative and come first.
    const Case cases[] = {
        { "c, a, b after slide 1 of 3", 3, 0, { "c.bmp", "a.bmp", "b.bmp" },
            { c[0], "a.bmp", "b.bmp", "c.bmp", c[1], c[2] }, 3, false },
        { "after the last slide", 3, 2, { "b.bmp", "a.bmp" }, { c[0], c[1], c[2], "a.bmp", "b.bmp" }, 4, false },
        { "into an empty album", 0, -1, { "b.bmp", "a.bmp" }, { "a.bmp", "b.bmp" }, 1, false },
        { "bytes, not signed characters", 0, -1, { "가.bmp", "z.bmp" }, { "z.bmp", "가.bmp" }, 1, false },
        { "the second does not decode", 3, 0, { "a.bmp", "-b.bmp", "c.bmp" }, { c[0], "a.bmp", "c.bmp", c[1], c[2] },
            2, true },
        { "none decodes", 3, 1, { "-a.bmp" }, { c[0], c[1], c[2] }, 1, true },
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        // Every case gets a new window and an empty album. The base class's SetUp is called,
        // because the cache pointer and the configuration written by this class are still in
        // place.
        TearDown();
        album.clear();
        forgetPictures();
        StripTest::SetUp();
        open(t.scenes);
        if (t.current >= 0)
            strip->selectOnly(t.current);
        std::vector<std::string> paths;
        for (const std::string& name : t.chosen)
            paths.push_back(name[0] == '-' ? picture(name.substr(1), false) : picture(name));
        files.choose(FileDialogAnswer { paths[0], 0, { paths.begin() + 1, paths.end() } });
        boxes.clear();

        press(CSlideWnd::kAddPicture);

        EXPECT_EQ(sources(), t.expected);
        ASSERT_EQ(strip->slideCount(), static_cast<int>(t.expected.size()));
        EXPECT_EQ(album.currentIndex(), t.expectedCurrent);
        EXPECT_EQ(strip->selection(), std::vector<int> { t.expectedCurrent });
        for (int i = 0; i < album.sceneCount(); ++i) {
            if (album.getSceneMediaPath(i).starts_with("color://"))
                continue;
            EXPECT_FLOAT_EQ(album.getPlayTime(i), 3.0f);
            // The slide names a copy in the work folder, not the file the user chose.
            EXPECT_TRUE(fileExists(work.path() + "/" + album.getSceneMediaPath(i)));
            EXPECT_NE(strip->entry(i).thumbnail, nullptr);
        }
        const std::vector<std::string> expectedBoxes = t.reported
            ? std::vector<std::string> { "Vuzo: 사진을 추가하는 도중 오류가 발생했습니다" }
            : std::vector<std::string> {};
        EXPECT_EQ(boxes, expectedBoxes);
        // The mark follows the slide count: a choice of which nothing decodes leaves the strip
        // unmodified, message box or not.
        EXPECT_EQ(strip->modified(), t.expected.size() != static_cast<std::size_t>(t.scenes));
    }
}

TEST_F(AddPictureTest, TheDialogIsTheMultipleOpenDialogWithItsPanel)
{
    open(1);
    std::string hint, button;
    // The texts are read while the dialog is shown, through the panel that the request's events
    // give. No file is scripted, so the dialog then ends as cancelled.
    files.whileShown([&](const FileDialogRequest& request) {
        ASSERT_NE(request.events, nullptr);
        HWND panel = request.events->panel();
        char text[128] {};
        GetDlgItemTextA(panel, AddPictureDialog::kHint, text, sizeof text);
        hint = text;
        GetDlgItemTextA(panel, AddPictureDialog::kColourButton, text, sizeof text);
        button = text;
    });
    press(CSlideWnd::kAddPicture);
    ASSERT_EQ(files.requests().size(), 1u);
    const FileDialogRequest& request = files.requests()[0];
    EXPECT_FALSE(request.save);
    EXPECT_TRUE(request.multiSelect);
    EXPECT_EQ(request.title, "");
    EXPECT_EQ(request.defaultExtension, "jpg;bmp");
    ASSERT_EQ(request.filters.size(), 2u);
    EXPECT_EQ(request.filters[0].patterns, std::vector<std::string> { "*.jpg" });
    EXPECT_EQ(request.filters[1].description, "All Picture Files (*.*)");
    EXPECT_EQ(hint, "여러 개의 그림 파일을 한 번에 추가할 수 있습니다.  ");
    EXPECT_EQ(button, "단색 슬라이드 추가(&S)");
}

TEST_F(AddPictureTest, TheColourButtonAddsOneColourSlide)
{
    open(3);
    strip->selectOnly(0);
    files.choose(FileDialogAnswer { picture("a.bmp"), 0 });
    files.whileShown([](const FileDialogRequest& request) {
        clickButton(request.events->panel(), AddPictureDialog::kColourButton);
    });
    press(CSlideWnd::kAddPicture);
    // One colour slide after slide 0, with the dialog's own size of 335 x 181, since the strip
    // gave it no colour spec.
    EXPECT_EQ(sources(), (std::vector<std::string> { kThree[0], "color://335 181 0 128 255", kThree[1], kThree[2] }));
    EXPECT_EQ(album.currentIndex(), 1);
    ASSERT_EQ(colours.requests().size(), 1u);
    EXPECT_EQ(colours.requests()[0].initial, 0u);
    EXPECT_TRUE(boxes.empty());
    // The hook ended the dialog: the file answer was not taken, nor the folder stored.
    EXPECT_EQ(std::string(readRegString(nullptr, "LastAddPicturePath")), "");
}

TEST_F(AddPictureTest, AColourSpecStartsTheDialogOnItsSize)
{
    // The size 100 x 80 comes from the given spec and stays; the colour picked replaces 255 0 0.
    // With false the dialog is for changing one picture: single choice, and its own title and
    // button text.
    AddPictureDialog dialog("color://100 80 255 0 0", false);
    std::string button;
    files.whileShown([&](const FileDialogRequest& request) {
        char text[64] {};
        GetDlgItemTextA(request.events->panel(), AddPictureDialog::kColourButton, text, sizeof text);
        button = text;
        clickButton(request.events->panel(), AddPictureDialog::kColourButton);
    });
    EXPECT_EQ(dialog.doModal(top), IDOK);
    EXPECT_EQ(dialog.result(), "color://100 80 0 128 255");
    EXPECT_EQ(button, "단색 슬라이드로 변경");
    EXPECT_EQ(files.requests().at(0).title, "변경");
    EXPECT_FALSE(files.requests().at(0).multiSelect);
}

TEST_F(AddPictureTest, AFileChosenAfterAColourIsTheResult)
{
    const std::string path = picture("a.bmp");
    AddPictureDialog dialog("color://100 80 255 0 0", false);
    files.choose(FileDialogAnswer { path, 1 });
    EXPECT_EQ(dialog.doModal(top), IDOK);
    EXPECT_FALSE(dialog.solidColour());
    EXPECT_EQ(dialog.result(), path);
}

TEST_F(AddPictureTest, AMovieAlbumRefusesTheCommand)
{
    // A scene of kind 2 is a movie; open(0) adds nothing to it.
    album.insertScene(2, "clip.wmv", "movie-1");
    open(0);
    press(CSlideWnd::kAddPicture);
    EXPECT_TRUE(files.requests().empty());
    EXPECT_EQ(boxes, std::vector<std::string> { "Vuzo: 동영상 클립이 포함된 경우에는 사진을 추가할 수 없습니다." });
    EXPECT_EQ(album.sceneCount(), 1);
    // Refused before anything starts: unlike a cancelled dialog, it does not even refresh the
    // host.
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(AddPictureTest, CancelAddsNothingButStillRefreshes)
{
    open(2);
    slide.calls.clear();
    // With no answer scripted the dialog is cancelled. Command 105 and the refresh are still sent,
    // but the slide is neither stored nor loaded.
    press(CSlideWnd::kAddPicture);
    EXPECT_EQ(album.sceneCount(), 2);
    EXPECT_FALSE(strip->modified());
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "command 105 0"), host.calls.end());
    EXPECT_EQ(host.calls.back(), "refresh");
    EXPECT_TRUE(slide.calls.empty());
}

TEST_F(AddPictureTest, TheFolderOfTheChosenFilesIsWhereTheNextDialogStarts)
{
    open(1);
    const std::string a = picture("a.bmp");
    files.choose(FileDialogAnswer { a, 0 });
    press(CSlideWnd::kAddPicture);
    EXPECT_EQ(std::string(readRegString(nullptr, "LastAddPicturePath")), pictures.path());
    press(CSlideWnd::kAddPicture); // cancelled: the folder stays
    press(CSlideWnd::kAddPicture);
    ASSERT_EQ(files.requests().size(), 3u);
    EXPECT_EQ(files.requests()[0].initialFolder, "");
    EXPECT_EQ(files.requests()[1].initialFolder, pictures.path());
    EXPECT_EQ(files.requests()[2].initialFolder, pictures.path());
}

TEST_F(AddPictureTest, SelectingAPictureShowsItsSizeAndPreview)
{
    const std::string path = picture("a.bmp");
    const std::string broken = picture("b.bmp", false);
    AddPictureDialog dialog("", true);
    std::vector<std::string> texts;
    std::vector<bool> previews;
    files.whileShown([&](const FileDialogRequest& request) {
        HWND panel = request.events->panel();
        // The order matters: the good picture comes first, so that the other two have something to
        // leave in place.
        for (const std::string& selected : { path, broken, std::string() }) {
            request.events->selectionChanged(selected);
            char text[128] {};
            GetDlgItemTextA(panel, AddPictureDialog::kSizeText, text, sizeof text);
            texts.push_back(text);
            previews.push_back(SendMessageA(GetDlgItem(panel, AddPictureDialog::kPreview), STM_GETIMAGE, IMAGE_BITMAP, 0) != 0);
        }
    });
    EXPECT_EQ(dialog.doModal(top), IDCANCEL);
    // 6 rows of 24 bytes and the headers are about 200 bytes, less than 1024, which gives 0 KB.
    const std::string shown = "그림 크기 : 8 x 6\r\n크기 : 0 KB";
    // A picture that does not load, or no file, leaves the preview as it was.
    EXPECT_EQ(texts, (std::vector<std::string> { shown, shown, shown }));
    EXPECT_EQ(previews, (std::vector<bool> { true, true, true }));
}

// --- The slide clipboard ----------------------------------------------------------

TEST_F(AddPictureTest, APictureAddedToAnIndentedAlbumLandsAfterTheCurrentSlide)
{
    // As an editor writes it: indentation between the scenes, a master scene last.
    const std::string indented = "<?xml version=\"1.0\"?>\n<vimsy>\n  <scenes width=\"335\" height=\"181\">\n"
                                 "    <scene playTime=\"1\"><image path=\"color://160 120 0 0 0\"/></scene>\n"
                                 "    <scene playTime=\"2\"><image path=\"color://160 120 10 0 0\"/></scene>\n"
                                 "    <scene playTime=\"4\"><image path=\"color://160 120 20 0 0\"/></scene>\n"
                                 "    <masterScene/>\n  </scenes>\n</vimsy>\n";
    const std::string empty = "<?xml version=\"1.0\"?>\n<vimsy>\n  <scenes width=\"335\" height=\"181\">\n"
                              "    \n  </scenes>\n</vimsy>\n";
    struct Case {
        const char* name;
        // A reference, so the check of the master scene can tell by address which of the two texts
        // was loaded.
        const std::string& album;
        int current; // -1: none
        std::vector<std::string> times; // every slide's, the new one's 3.0
    };
    const Case cases[] = {
        { "after the first", indented, 0, { "1.0 초", "3.0 초", "2.0 초", "4.0 초" } },
        { "after the middle", indented, 1, { "1.0 초", "2.0 초", "3.0 초", "4.0 초" } },
        { "after the last, before the master scene", indented, 2, { "1.0 초", "2.0 초", "4.0 초", "3.0 초" } },
        { "into an album of indentation only", empty, -1, { "3.0 초" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        forgetPictures();
        StripTest::SetUp();
        // Written after forgetPictures, which would delete it from the work folder.
        writeBytes(work.file("album.xml"), c.album);
        ASSERT_TRUE(album.load(work.file("album.xml")));
        open(0);
        if (c.current >= 0)
            strip->selectOnly(c.current);
        files.choose(FileDialogAnswer { picture("new.bmp"), 0 });

        press(CSlideWnd::kAddPicture);

        const int added = c.current + 1;
        std::vector<std::string> expected = sources();
        ASSERT_EQ(expected.size(), c.times.size());
        EXPECT_EQ(expected[static_cast<std::size_t>(added)], "new.bmp");
        EXPECT_EQ(album.currentIndex(), added);
        EXPECT_EQ(strip->selection(), std::vector<int> { added });
        ASSERT_EQ(strip->slideCount(), static_cast<int>(c.times.size()));
        for (int i = 0; i < strip->slideCount(); ++i) {
            EXPECT_EQ(text(strip->entry(i).edit), c.times[static_cast<std::size_t>(i)]) << "slide " << i;
        }
        // Written out and read back: the same scenes in the same order, the master scene still last.
        ASSERT_TRUE(album.save(work.file("saved.xml")));
        ContentDoc saved;
        ASSERT_TRUE(saved.load(work.file("saved.xml")));
        std::vector<std::string> reread;
        for (int i = 0; i < saved.sceneCount(); ++i)
            reread.push_back(saved.getSceneMediaPath(i));
        EXPECT_EQ(reread, expected);
        // "*" selects elements, so the indentation between them is not counted: four scenes and
        // the master scene make five, with index 4 the last.
        const XmlNodeList children = saved.scenesElement().selectNodes(u"*");
        if (&c.album == &indented) {
            ASSERT_EQ(children.length(), 5);
            EXPECT_EQ(utf16ToCp949(children.item(4).nodeName()), "masterScene");
        }
        album.clear();
    }
}

class StripClipboardTest : public StripTest {
protected:
    void attachClipboard()
    {
        // Has to follow open, which makes the strip; the store then works on the same album, slide
        // and host as the strip does.
        SlideClipboardLinks links;
        links.strip = strip.get();
        links.album = &album;
        links.itemCache = &cache;
        links.slide = &slide;
        links.host = &host;
        links.format = format;
        clipboard = std::make_unique<SlideClipboardStore>(links);
    }
    void TearDown() override
    {
        // The clipboard outlives the test, so it is emptied for the next one.
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
        StripTest::TearDown();
    }
    void putFragment(const std::string& text)
    {
        ClipboardGuard guard(nullptr);
        ASSERT_TRUE(guard.isOpen());
        EmptyClipboard();
        ASSERT_TRUE(guard.setText(format, text));
    }
    std::string held()
    {
        ClipboardGuard guard(nullptr);
        return guard.text(format).value_or("(none)");
    }
    std::string sceneMarkup(int index) { return utf16ToCp949(album.findScene(index).xml()); }
    std::string path(int index) { return album.getSceneMediaPath(index); }
    // Copies of the first two of open's scenes stand selected at first and
    // first + 1, the last of the album, the second current.
    void expectFirstTwoPastedAt(int first)
    {
        ASSERT_EQ(album.sceneCount(), first + 2);
        EXPECT_EQ(path(first), "color://160 120 0 0 0");
        EXPECT_EQ(path(first + 1), "color://160 120 10 0 0");
        EXPECT_EQ(strip->selection(), (std::vector<int> { first, first + 1 }));
        EXPECT_EQ(album.currentIndex(), first + 1);
    }

    const UINT format = RegisterClipboardFormatA("QV_Slide");
    TempDir work;
    ItemCache cache { work.path() + "/" };
    std::unique_ptr<SlideClipboardStore> clipboard;
};

TEST_F(StripClipboardTest, CopiesTheSelectionInItsOrderAsOneFragment)
{
    open(5);
    attachClipboard();
    EXPECT_FALSE(clipboard->canPaste());
    strip->selectOnly(2);
    clipboard->copySlides();
    EXPECT_EQ(held(), "<copy>" + sceneMarkup(2) + "</copy>");
    // Copying first stores the slide, so that unsaved changes on it are in the markup.
    EXPECT_EQ(slide.calls, std::vector<std::string> { "store 2" });
    EXPECT_TRUE(clipboard->canPaste());

    // Picked as 3, then 1: the fragment keeps the order of picking, not that of the album.
    strip->selectOnly(3);
    strip->toggleSelection(1);
    clipboard->copySlides();
    const std::string expected = "<copy>" + sceneMarkup(3) + sceneMarkup(1) + "</copy>";
    EXPECT_EQ(held(), expected);
    EXPECT_NE(expected.find("160 120 30 0 0"), std::string::npos);
    EXPECT_LT(expected.find("160 120 30 0 0"), expected.find("160 120 10 0 0"));
    EXPECT_EQ(album.sceneCount(), 5);

    // A cut leaves the same fragment as the copy and takes the two slides out, 5 - 2 = 3.
    clipboard->cutSlides();
    EXPECT_EQ(held(), expected);
    EXPECT_EQ(album.sceneCount(), 3);
    EXPECT_EQ(strip->slideCount(), 3);
}

TEST_F(StripClipboardTest, PastesAfterTheHighestSelectedSlide)
{
    open(5);
    attachClipboard();
    strip->selectOnly(3);
    strip->toggleSelection(1);
    clipboard->copySlides();
    strip->selectOnly(0);
    strip->toggleSelection(2);
    slide.calls.clear();
    host.calls.clear();
    // Of the selected 0 and 2 the higher counts, so the copies go to 3 and 4 in the fragment's
    // order and the old slide 3 moves to 5. The last copy becomes current, hence "store 2" and
    // "load 4".
    clipboard->pasteSlides();
    ASSERT_EQ(album.sceneCount(), 7);
    EXPECT_EQ(strip->slideCount(), 7);
    EXPECT_EQ(path(3), "color://160 120 30 0 0");
    EXPECT_EQ(path(4), "color://160 120 10 0 0");
    EXPECT_EQ(path(5), "color://160 120 30 0 0");
    EXPECT_EQ(strip->selection(), (std::vector<int> { 3, 4 }));
    EXPECT_EQ(album.currentIndex(), 4);
    EXPECT_EQ(slide.calls, (std::vector<std::string> { "store 2", "load 4" }));
    ASSERT_FALSE(host.calls.empty());
    EXPECT_EQ(host.calls.back(), "refresh");
    EXPECT_TRUE(strip->modified());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(StripClipboardTest, PastesIntoAnEmptyAlbumAndAtTheEndWithoutASelection)
{
    open(2);
    attachClipboard();
    strip->selectOnly(0);
    strip->toggleSelection(1);
    clipboard->copySlides();
    strip->selectOnly(0);
    // After the first delete the slide that is left gets selected, so the second one empties the
    // album.
    strip->deleteSelected();
    strip->deleteSelected();
    ASSERT_EQ(album.sceneCount(), 0);
    clipboard->pasteSlides();
    expectFirstTwoPastedAt(0);

    // Ctrl-clicking every selected slide off leaves slides but no selection.
    strip->toggleSelection(0);
    strip->toggleSelection(1);
    ASSERT_TRUE(strip->selection().empty());
    clipboard->cutSlides();
    EXPECT_EQ(album.sceneCount(), 2) << "a cut of nothing deletes nothing";
    EXPECT_TRUE(strip->selection().empty());
    // The cut of nothing also left the clipboard alone: the same two scenes come again, now behind
    // the two that are there.
    clipboard->pasteSlides();
    expectFirstTwoPastedAt(2);
}

TEST_F(StripClipboardTest, EachPasteCopiesThePictureFile)
{
    writeBytes(work.file("photo.gif"), solidFrames(8, 6, { 0x336699 }, { 0 }));
    album.insertScene(1, "photo.gif", "");
    album.selectScene(0);
    open(0);
    attachClipboard();
    strip->selectOnly(0);
    clipboard->copySlides();
    clipboard->pasteSlides();
    clipboard->pasteSlides();
    ASSERT_EQ(album.sceneCount(), 3);
    // Two pastes of one fragment give two new file names, so no copy shares its file with the
    // original or with the other copy.
    const std::string first = path(1), second = path(2);
    EXPECT_NE(first, "photo.gif");
    EXPECT_NE(second, "photo.gif");
    EXPECT_NE(first, second);
    for (const std::string& name : { first, second }) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(isSafeFileName(name));
        EXPECT_EQ(fileSize(work.file(name)), fileSize(work.file("photo.gif")));
    }
    EXPECT_EQ(path(0), "photo.gif");
}

TEST_F(StripClipboardTest, RefusedFragmentsPasteNothing)
{
    // A scene that would paste by itself, so in the oversized and entity cases the refusal is due
    // to the size or the DOCTYPE alone.
    const std::string scene = "<scene playTime=\"3\"><image path=\"color://160 120 1 2 3\"/><components/></scene>";
    auto pictured = [](const std::string& source) {
        return "<scene playTime=\"3\"><image path=\"" + source + "\"/><components/></scene>";
    };
    struct Case {
        const char* name;
        std::string text;
        int boxes;
    };
    // Two groups. The first six texts are turned down as a whole and without a word. The others
    // can be read, but their picture is neither a plain file name nor a full colour spec, so the
    // scene is left out and one box appears, even for two such scenes.
    const Case cases[] {
        { "not XML", "<copy><scene>", 0 },
        { "empty", "", 0 },
        { "no root", "<?xml version=\"1.0\"?>", 0 },
        { "no scenes", "<copy><slide/></copy>", 0 },
        { "oversized", "<copy>" + std::string(SlideClipboardStore::kMaxFragmentBytes, ' ') + scene + "</copy>", 0 },
        { "entities", "<!DOCTYPE copy [<!ENTITY e \"x\">]><copy>" + scene + "</copy>", 0 },
        { "parent folder", "<copy>" + pictured("../photo.gif") + "</copy>", 1 },
        { "absolute", "<copy>" + pictured("/etc/passwd") + "</copy>", 1 },
        { "sub-folder", "<copy>" + pictured("sub/photo.gif") + "</copy>", 1 },
        { "home", "<copy>" + pictured("~photo.gif") + "</copy>", 1 },
        { "file URL", "<copy>" + pictured("file:///etc/passwd") + "</copy>", 1 },
        { "bad colour", "<copy>" + pictured("color://1 2") + "</copy>", 1 },
        { "two crafted", "<copy>" + pictured("/a") + pictured("../b") + "</copy>", 1 },
    };
    open(2);
    attachClipboard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        putFragment(c.text);
        clipboard->pasteSlides();
        EXPECT_EQ(album.sceneCount(), 2);
        EXPECT_EQ(strip->slideCount(), 2);
        EXPECT_EQ(static_cast<int>(boxes.size()), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(boxes.front(), std::string("Vuzo: ") + SlideClipboardStore::kRefusedPicture);
        }
    }
    // A good scene beside a crafted one still pastes.
    putFragment("<copy>" + pictured("/etc/passwd") + scene + "</copy>");
    // One scene is refused and the other is added, 2 + 1 = 3.
    clipboard->pasteSlides();
    EXPECT_EQ(album.sceneCount(), 3);
}

} // namespace
