#include "editor/QV_RCEditView.h"

#include "editor/QV_TBEditView.h"
#include "engine/graphics/surface/ImageSurface.h"
#include "engine/graphics/surface/RendererDesc.h"
#include "engine/scene/QV_TextBox.h"
#include "engine/scene/QV_TextBoxView.h"
#include "engine/scene/TextCaret.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/ui/ClipboardGuard.h"
#include "platform/ui/ClipboardStore.h"
#include "platform/ui/CursorState.h"
#include "platform/ui/ScriptedMenuTracker.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowPlacement.h"
#include "tests/engine/scene/SlideFixture.h"
#include "tests/support/FontFileBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// The slide's parts as the view calls them, in one log.
class RecordingParts : public EditViewPanels, public EditViewStrip, public BackgroundEditing, public SlidePropertiesOpener {
public:
    void refresh() override { log.push_back("panels"); }
    void selectCurrentOnly() override { log.push_back("strip current"); }
    void onKeyDown(UINT key) override { log.push_back("strip key " + std::to_string(key)); }
    void dispatch(const QV_MouseEvent& event) override { log.push_back("background mouse " + std::to_string(event.kind)); }
    void onKeyDown(const QV_KeyEvent& event) override { log.push_back("background key " + std::to_string(event.keyCode)); }
    bool updateCursor() override
    {
        log.push_back("background cursor");
        return true;
    }
    void zoomIn() override { log.push_back("zoom in"); }
    void zoomOut() override { log.push_back("zoom out"); }
    void fitToCanvas() override { log.push_back("fit"); }
    void armCrop() override { log.push_back("crop"); }
    void rotateQuarter(bool clockwise) override { log.push_back(clockwise ? "rotate right" : "rotate left"); }
    void undoImage() override { log.push_back("undo"); }
    void redoImage() override { log.push_back("redo"); }
    void showProperties() override { log.push_back("properties"); }

    RCEditViewParts parts()
    {
        RCEditViewParts p;
        p.panels = this;
        p.strip = this;
        p.background = this;
        p.properties = this;
        p.module = reinterpret_cast<HINSTANCE>(this);
        return p;
    }
    std::vector<std::string> log;
};

// A painted item that writes its commands and cursor into the slide log.
class CommandItem : public PaintItem {
public:
    using PaintItem::PaintItem;
    void showContextMenu(bool show, int, int, UINT command) override
    {
        slideLog().push_back("command " + label + " " + std::to_string(show) + " " + std::to_string(command));
    }
    bool updateCursor() override
    {
        slideLog().push_back("item cursor " + label);
        return true;
    }
};

// A photo scene and a scene without a picture; the items come from the test.
const std::string kAlbum = R"(<?xml version="1.0"?>
<vimsy><scenes width="160" height="120">
  <scene playTime="3"><image path="bg.bmp"/><components/></scene>
  <scene playTime="3"><components/></scene>
</scenes></vimsy>
)";

struct Place {
    int x, y, w, h;
};

Place placeOf(const QV_Component& item)
{
    int x = 0, y = 0;
    Matrix4::transformPoint(&item.transform(), &x, &y);
    return { x, y, item.getWidth(), item.getHeight() };
}

// The edit view in item mode over the photo slide, through recording parts.
class EditViewFixture : public SlideTest {
protected:
    static constexpr int kW = 160;
    static constexpr int kH = 120;

    void SetUp() override
    {
        SlideTest::SetUp();
        slide = std::make_unique<CanvasSlide>(kW, kH, work);
        ASSERT_TRUE(slide->ready);
        writePhoto("bg.bmp", kW, kH);
        showAlbum(kAlbum, 0);
        auto owned = std::make_unique<QV_RCEditView>(*slide);
        view = owned.get();
        slide->setView(std::move(owned));
        view->setParts(recorder.parts());
        view->setMode(QV_RCEditView::kItemMode);
    }

    void mouse(int kind, int x, int y, unsigned state = 0)
    {
        QV_MouseEvent event;
        event.kind = kind;
        event.x = x;
        event.y = y;
        event.state = state;
        view->dispatch(event);
    }
    void drag(int x0, int y0, int x1, int y1, unsigned state = 0)
    {
        mouse(QV_MouseEvent::kLButtonDown, x0, y0, state);
        mouse(QV_MouseEvent::kMouseMove, x1, y1, state);
        mouse(QV_MouseEvent::kLButtonUp, x1, y1, state);
    }

    RecordingParts recorder;
    QV_RCEditView* view = nullptr;
};

class EditViewTest : public EditViewFixture {
protected:
    void SetUp() override
    {
        EditViewFixture::SetUp();
        // A at (40, 30), 40 x 20; B far off at (110, 80), 20 x 20.
        auto a = std::make_unique<CommandItem>(slide.get(), "A", 40, 30, 40, 20, 0x00FF00);
        auto b = std::make_unique<CommandItem>(slide.get(), "B", 110, 80, 20, 20, 0x0000FF);
        itemA = a.get();
        itemB = b.get();
        ASSERT_TRUE(slide->addItem(std::move(a)));
        ASSERT_TRUE(slide->addItem(std::move(b)));
        slide->setModified(false);
        itemA->setModified(false);
        takeLog();
    }

    // A back at (40, 30), 40 x 20, and nothing selected.
    void restoreA()
    {
        itemA->transform() = identityMatrix;
        Matrix4::setTranslation(&itemA->transform(), 40, 30, 0);
        itemA->resizeBy(40 - itemA->getWidth(), 20 - itemA->getHeight());
        slide->setSelected(static_cast<QV_Component*>(nullptr));
    }
    void key(unsigned code, unsigned modifiers = 0)
    {
        QV_KeyEvent event;
        event.kind = QV_KeyEvent::kKeyDown;
        event.keyCode = code;
        event.modifiers = modifiers;
        view->onKeyDown(event);
    }

    CommandItem* itemA = nullptr;
    CommandItem* itemB = nullptr;
};

} // namespace

TEST_F(EditViewTest, PressesMoveTheDragKindThroughItsStates)
{
    enum Step { press, ctrlPress, release, armRotation, background };
    struct Case {
        const char* name;
        std::vector<std::pair<Step, POINT>> steps;
        int kind;
        QV_Component* selected; // 0: none, 1: A
        bool active;
    };
    const Case cases[] = {
        { "a press inside the body activates the item", { { press, { 60, 40 } } }, 2, itemA, true },
        { "a press near a corner but inside the body activates it too", { { press, { 42, 32 } } }, 2, itemA, true },
        { "a press on nothing deselects", { { press, { 60, 40 } }, { press, { 10, 100 } } }, 0, nullptr, false },
        { "the border moves", { { press, { 60, 25 } } }, 3, itemA, false },
        { "a corner's outer part resizes", { { press, { 36, 26 } } }, 4, itemA, false },
        { "with Ctrl a corner turns", { { ctrlPress, { 36, 26 } } }, 6, itemA, false },
        { "a release ends the drag with the item selected", { { press, { 60, 25 } }, { release, { 60, 25 } } }, 1,
            itemA, false },
        { "armed free rotation turns on the next corner press",
            { { press, { 60, 25 } }, { release, { 60, 25 } }, { armRotation, {} }, { press, { 84, 54 } } }, 6, itemA,
            false },
        { "background mode ends the drag and the selection", { { press, { 60, 40 } }, { background, {} } }, 0,
            nullptr, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->setMode(QV_RCEditView::kItemMode);
        slide->setSelected(static_cast<QV_Component*>(nullptr));
        view->startDrag(0, 0, 0);
        for (const auto& [step, p] : c.steps) {
            const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
            if (step == press || step == ctrlPress)
                mouse(QV_MouseEvent::kLButtonDown, x, y, step == ctrlPress ? kInputCtrl : 0);
            else if (step == release)
                mouse(QV_MouseEvent::kLButtonUp, x, y);
            else if (step == armRotation)
                view->beginFreeRotation();
            else
                view->setMode(QV_RCEditView::kBackgroundMode);
        }
        EXPECT_EQ(view->dragKind(), c.kind);
        EXPECT_EQ(slide->selectedItem(), c.selected);
        EXPECT_EQ(slide->selectionActive(), c.active);
    }
    // Presses tell the strip first; background mode hands the events on.
    EXPECT_EQ(recorder.log.front(), "strip current");
    recorder.log.clear();
    mouse(QV_MouseEvent::kLButtonDown, 60, 40);
    EXPECT_EQ(recorder.log, std::vector<std::string> { "background mouse 19" });
    EXPECT_EQ(slide->selectedItem(), nullptr);
}

TEST_F(EditViewTest, CornerDragsResizeAndMirrorPastTheOppositeCorner)
{
    struct Case {
        const char* name;
        POINT press;
        POINT release;
        Place expected;
    };
    const Case cases[] = {
        { "top-left out and up", { 36, 26 }, { 26, 21 }, { 30, 25, 50, 25 } },
        { "top-right in", { 84, 26 }, { 74, 36 }, { 40, 40, 30, 10 } },
        { "bottom-right out", { 84, 54 }, { 94, 64 }, { 40, 30, 50, 30 } },
        { "bottom-left in", { 36, 54 }, { 46, 44 }, { 50, 30, 30, 10 } },
        { "top-left past the opposite corner: mirrored into place", { 36, 26 }, { 96, 56 }, { 80, 50, 20, 10 } },
        { "bottom-right past the top-left corner", { 84, 54 }, { 24, 14 }, { 20, 10, 20, 20 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restoreA();
        slide->setModified(false);
        drag(static_cast<int>(c.press.x), static_cast<int>(c.press.y), static_cast<int>(c.release.x),
            static_cast<int>(c.release.y));
        const Place got = placeOf(*itemA);
        EXPECT_EQ(got.x, c.expected.x);
        EXPECT_EQ(got.y, c.expected.y);
        EXPECT_EQ(got.w, c.expected.w);
        EXPECT_EQ(got.h, c.expected.h);
        EXPECT_TRUE(slide->modified());
        EXPECT_EQ(view->dragKind(), QV_RCEditView::kDragSelected);
    }
}

TEST_F(EditViewTest, TurnAnglesMirrorALeftStartAndLeaveTheCentreAlone)
{
    struct Case {
        const char* name;
        POINT start;
        POINT end;
        std::optional<int> degrees;
    };
    const Case cases[] = {
        { "a quarter clockwise", { 10, 0 }, { 0, 10 }, 90 },
        { "a quarter back", { 10, 0 }, { 0, -10 }, -90 },
        { "a start left of the centre turns as its mirror", { -10, 0 }, { 0, -10 }, 90 },
        { "a start straight above the centre", { 0, -10 }, { 10, 0 }, 90 },
        { "straight above, turned back", { 0, -10 }, { -10, 0 }, -90 },
        { "half a turn", { 10, 0 }, { -10, 0 }, 180 },
        { "truncated toward zero", { 100, 0 }, { 100, -176 }, -60 },
        { "under a degree", { 100, 0 }, { 100, 1 }, 0 },
        { "an end on the centre", { 10, 0 }, { 0, 0 }, std::nullopt },
        { "a start on the centre", { 0, 0 }, { 10, 0 }, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<double> angle = QV_RCEditView::turnAngle(POINT { 0, 0 }, c.start, c.end);
        ASSERT_EQ(angle.has_value(), c.degrees.has_value());
        if (angle) {
            EXPECT_EQ(QV_RCEditView::wholeDegrees(*angle), *c.degrees);
        }
    }

    // A Ctrl press on the bottom-right corner dragged a quarter clockwise about
    // A's centre (60, 40) turns A by 90 degrees; a release on the centre turns nothing.
    drag(84, 54, 46, 64, kInputCtrl);
    int x = 40, y = 20; // A's local bottom-right corner
    Matrix4::transformPoint(&itemA->transform(), &x, &y);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 60);
    const Matrix4 turned = itemA->transform();
    mouse(QV_MouseEvent::kLButtonDown, 70, 64, kInputCtrl);
    mouse(QV_MouseEvent::kLButtonUp, 60, 40);
    EXPECT_EQ(std::memcmp(&itemA->transform(), &turned, sizeof turned), 0);
}

TEST_F(EditViewTest, KeysActOnTheSelectionAndTheStrip)
{
    enum Start { nothing, selectedA, activeA };
    struct Case {
        const char* name;
        Start start;
        unsigned key;
        unsigned modifiers;
        Place place; // A afterwards
        std::vector<std::string> parts;
        std::vector<std::string> items;
        const char* selected; // afterwards: "A", "B" or ""
    };
    const Place still { 40, 30, 40, 20 };
    const Case cases[] = {
        { "Tab selects the first item", nothing, VK_TAB, 0, still, {}, {}, "A" },
        { "Tab goes on to the next", selectedA, VK_TAB, 0, still, {}, {}, "B" },
        { "PageUp to the strip", nothing, VK_PRIOR, 0, still, { "strip key 33" }, {}, "" },
        { "PageDown to the strip", selectedA, VK_NEXT, 0, still, { "strip key 34" }, {}, "A" },
        { "Ctrl+D deletes the slide through the strip", nothing, 'D', kInputCtrl, still, { "strip key 46" }, {}, "" },
        { "Ctrl+V pastes", selectedA, 'V', kInputCtrl, still, {}, {}, "A" },
        { "F7 is no paste", selectedA, 118, kInputCtrl, still, {}, {}, "A" },
        { "Left moves", selectedA, VK_LEFT, 0, { 39, 30, 40, 20 }, {}, {}, "A" },
        { "Down moves", selectedA, VK_DOWN, 0, { 40, 31, 40, 20 }, {}, {}, "A" },
        { "Shift+Right grows", selectedA, VK_RIGHT, kInputShift, { 40, 30, 41, 20 }, {}, {}, "A" },
        { "Shift+Up shrinks", selectedA, VK_UP, kInputShift, { 40, 30, 40, 19 }, {}, {}, "A" },
        { "arrows do nothing while the item is active", activeA, VK_LEFT, 0, still, {}, {}, "A" },
        { "arrows do nothing without a selection", nothing, VK_LEFT, 0, still, {}, {}, "" },
        { "Delete asks the item", selectedA, VK_DELETE, 0, still, {}, { "command A 0 32859" }, "A" },
        { "Alt+Enter opens the item's properties", selectedA, VK_RETURN, kInputAlt, still, {},
            { "command A 0 32856" }, "A" },
        { "Enter alone does nothing", selectedA, VK_RETURN, 0, still, {}, {}, "A" },
        { "F2 activates", selectedA, VK_F1 + 1, 0, still, {}, { "activate A" }, "A" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restoreA();
        if (c.start == selectedA)
            slide->setSelected(itemA);
        if (c.start == activeA)
            slide->setActive(itemA);
        slide->setModified(false);
        const std::size_t itemsBefore = slide->items().size();
        takeLog();
        recorder.log.clear();
        key(c.key, c.modifiers);
        const Place got = placeOf(*itemA);
        EXPECT_EQ(got.x, c.place.x);
        EXPECT_EQ(got.y, c.place.y);
        EXPECT_EQ(got.w, c.place.w);
        EXPECT_EQ(got.h, c.place.h);
        EXPECT_EQ(recorder.log, c.parts);
        std::vector<std::string> items;
        for (const std::string& line : takeLog())
            if (line.rfind("command ", 0) == 0 || line.rfind("activate ", 0) == 0)
                items.push_back(line);
        EXPECT_EQ(items, c.items);
        const QV_Component* selected = slide->selectedItem();
        EXPECT_EQ(selected == itemA ? "A" : selected == itemB ? "B" : selected ? "?" : "", std::string(c.selected));
        EXPECT_EQ(slide->modified(), got.x != 40 || got.y != 30 || got.w != 40 || got.h != 20);
        EXPECT_EQ(slide->items().size(), itemsBefore);
    }
}

TEST_F(EditViewTest, SlideMenuGreysPasteWithoutAnItemAndPropertiesWhileLocked)
{
    struct Case {
        const char* name;
        bool clipboardItem;
        bool playing;
        UINT pasteFlags;
        UINT propertiesFlags;
    };
    const Case cases[] = {
        { "an empty clipboard", false, false, MF_GRAYED, 0 },
        { "an item on the clipboard", true, false, 0, 0 },
        { "while a scene plays", true, true, 0, MF_GRAYED },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            ClipboardGuard clipboard(nullptr);
            ASSERT_TRUE(clipboard.isOpen());
            EmptyClipboard();
        }
        if (c.clipboardItem) {
            slide->setSelected(itemB);
            slide->copy(false);
        }
        if (c.playing)
            slide->start();
        ScriptedMenuTracker tracker({ 32856 });
        recorder.log.clear();
        mouse(QV_MouseEvent::kRButtonDown, 10, 100);
        if (c.playing)
            slide->stop();
        ASSERT_EQ(tracker.calls().size(), 1u);
        const ScriptedMenuTracker::Call& call = tracker.calls()[0];
        EXPECT_EQ(call.flags, TPM_RETURNCMD | TPM_NONOTIFY);
        EXPECT_EQ(call.owner, slide->window);
        ASSERT_EQ(call.rows.size(), 3u);
        EXPECT_EQ(call.rows[0].id, 57637u);
        EXPECT_EQ(call.rows[0].flags & MF_GRAYED, c.pasteFlags);
        EXPECT_EQ(call.rows[0].text, "붙여넣기(&P)");
        EXPECT_TRUE(call.rows[1].flags & MF_SEPARATOR);
        EXPECT_EQ(call.rows[2].id, 32856u);
        EXPECT_EQ(call.rows[2].flags & MF_GRAYED, c.propertiesFlags);
        // A selection given up refreshes the panels first.
        std::vector<std::string> expected;
        if (c.clipboardItem)
            expected.push_back("panels");
        if (!c.propertiesFlags)
            expected.push_back("properties");
        EXPECT_EQ(recorder.log, expected);
        EXPECT_EQ(slide->selectedItem(), nullptr);
    }

    // A press on an item asks the item for its menu; an album whose first
    // slide has no picture shows none.
    takeLog();
    ScriptedMenuTracker tracker;
    mouse(QV_MouseEvent::kRButtonDown, 60, 25);
    EXPECT_EQ(takeLog().back(), "command A 1 65535");
    showAlbum(kAlbum, 1);
    slide->album.removeScene(0);
    mouse(QV_MouseEvent::kRButtonDown, 10, 100);
    EXPECT_TRUE(tracker.calls().empty());
}

TEST_F(EditViewTest, CursorsFollowTheHitPartAndTheCorner)
{
    const HINSTANCE module = recorder.parts().module;
    struct Case {
        const char* name;
        POINT at;
        bool armed;
        HCURSOR cursor; // null: the item's own
    };
    const Case cases[] = {
        { "nothing: the arrow", { 10, 100 }, false, LoadCursorA(nullptr, IDC_ARROW) },
        { "the border: four ways", { 60, 25 }, false, LoadCursorA(nullptr, IDC_SIZEALL) },
        { "corner 1", { 36, 26 }, false, LoadCursorA(nullptr, IDC_SIZENWSE) },
        { "corner 3", { 84, 26 }, false, LoadCursorA(nullptr, IDC_SIZENESW) },
        { "corner 5", { 84, 54 }, false, LoadCursorA(nullptr, IDC_SIZENWSE) },
        { "corner 7", { 36, 54 }, false, LoadCursorA(nullptr, IDC_SIZENESW) },
        { "armed, on a corner", { 84, 54 }, true, LoadCursorA(module, MAKEINTRESOURCEA(211)) },
        { "armed, on nothing", { 10, 100 }, true, LoadCursorA(module, MAKEINTRESOURCEA(210)) },
        { "the body: the item's own", { 60, 40 }, false, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slide->setSelected(itemA);
        if (c.armed)
            view->beginFreeRotation();
        POINT screen = c.at;
        ClientToScreen(slide->window, &screen);
        SetCursorPos(static_cast<int>(screen.x), static_cast<int>(screen.y));
        SetCursor(nullptr);
        takeLog();
        EXPECT_TRUE(view->updateCursor());
        if (c.cursor) {
            EXPECT_EQ(GetCursor(), c.cursor);
        } else {
            EXPECT_EQ(takeLog(), std::vector<std::string> { "item cursor A" });
        }
        view->startDrag(QV_RCEditView::kDragSelected, 0, 0);
    }
    // During a drag the cursor stays.
    mouse(QV_MouseEvent::kLButtonDown, 60, 25);
    EXPECT_FALSE(view->updateCursor());
    view->setMode(QV_RCEditView::kBackgroundMode);
    recorder.log.clear();
    EXPECT_TRUE(view->updateCursor());
    EXPECT_EQ(recorder.log, std::vector<std::string> { "background cursor" });
}

TEST_F(EditViewTest, PlaceholderOnAnEmptySlideAndHandlesOnAPicture)
{
    // The slide without a picture shows the placeholder at its top-left corner.
    showAlbum(kAlbum, 1);
    paint();
    const BitmapResource* resource = nullptr;
    for (const BitmapResource& r : bitmapResources())
        if (std::string(r.name) == "328")
            resource = &r;
    ASSERT_NE(resource, nullptr);
    ImageSurface placeholder;
    ASSERT_EQ(placeholder.loadFromMemory(resource->bytes.data(), resource->bytes.size(), nullptr), 0);
    const RendererDesc& desc = *placeholder.getDesc();
    ASSERT_EQ(desc.width, 335);
    ASSERT_EQ(desc.height, 181);
    for (int y = 0; y < kH; y += 7)
        for (int x = 0; x < kW; x += 5) {
            std::uint32_t p = 0;
            std::memcpy(&p, placeholder.pixels() + y * desc.pitch + x * 4, 4);
            ASSERT_EQ(slide->pixel(x, y), RGB(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF)) << x << "," << y;
        }

    // A picture slide in background mode: the eight handles on the picture's
    // rectangle, white inside a grey outline; none in item mode.
    showAlbum(kAlbum, 0);
    view->setMode(QV_RCEditView::kBackgroundMode);
    paint();
    const RECT d = slide->background()->destRect();
    EXPECT_EQ(slide->pixel(static_cast<int>(d.left), static_cast<int>(d.top)), RGB(255, 255, 255));
    EXPECT_EQ(slide->pixel(static_cast<int>(d.left) + 2, static_cast<int>(d.top) + 2), RGB(128, 128, 128));
    const int midX = static_cast<int>((d.left + d.right) / 2);
    EXPECT_EQ(slide->pixel(midX, static_cast<int>(d.bottom)), RGB(255, 255, 255));
    EXPECT_EQ(slide->pixel(midX - 3, static_cast<int>(d.bottom) - 3), RGB(128, 128, 128));
    view->setMode(QV_RCEditView::kItemMode);
    paint();
    EXPECT_EQ(slide->pixel(midX, static_cast<int>(d.bottom)), asColorref(photoPixel(midX, static_cast<int>(d.bottom))));
}

TEST_F(EditViewTest, RubberBandShowsTheDragAndTheDroppedItemIsDrawnThere)
{
    paint();
    std::vector<COLORREF> before;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            before.push_back(slide->pixel(x, y));
    // A move by (20, 30): the band is A's box there, its gaps inverted.
    mouse(QV_MouseEvent::kLButtonDown, 60, 25);
    mouse(QV_MouseEvent::kMouseMove, 80, 55);
    auto inverted = [](COLORREF c) { return c ^ 0x00FFFFFFu; };
    const int top = 60, left = 60;
    for (int i = 0; i < 40; ++i) {
        const COLORREF under = before[static_cast<std::size_t>(top * kW + left + i)];
        EXPECT_EQ(slide->pixel(left + i, top), i % 6 < 3 ? under : inverted(under)) << i;
    }
    EXPECT_EQ(slide->pixel(70, 70), before[static_cast<std::size_t>(70 * kW + 70)]);
    // Back to the start: the band there leaves nothing of the first one.
    mouse(QV_MouseEvent::kMouseMove, 60, 25);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(slide->pixel(left + i, top), before[static_cast<std::size_t>(top * kW + left + i)]) << i;
    mouse(QV_MouseEvent::kMouseMove, 80, 55);
    mouse(QV_MouseEvent::kLButtonUp, 80, 55);
    const Place moved = placeOf(*itemA);
    EXPECT_EQ(moved.x, 60);
    EXPECT_EQ(moved.y, 60);
    EXPECT_TRUE(slide->modified());
    paint();
    EXPECT_EQ(slide->pixel(70, 70), RGB(0, 255, 0));
    EXPECT_EQ(slide->pixel(50, 40), asColorref(photoPixel(50, 40)));
}

// The text box placed in code grows by its corner and turns, and the slide
// draws it where it went.
TEST_F(EditViewTest, CornerDragAndTurnRedrawTheBox)
{
    drag(84, 54, 104, 64); // bottom-right out by (20, 10): 60 x 30
    paint();
    EXPECT_EQ(slide->pixel(95, 55), RGB(0, 255, 0));
    EXPECT_EQ(slide->pixel(95, 70), asColorref(photoPixel(95, 70))); // below it and its frame
    // A quarter turn about the centre (70, 45): 30 wide and 60 high.
    drag(104, 64, 51, 79, kInputCtrl);
    const Place turned = placeOf(*itemA);
    EXPECT_EQ(turned.w, 60);
    paint();
    EXPECT_EQ(slide->pixel(70, 20), RGB(0, 255, 0));
    EXPECT_EQ(slide->pixel(95, 45), asColorref(photoPixel(95, 45)));
}

namespace {

// A real text box on the photo slide in the test face, its view the editor's.
class TextBoxEditViewTest : public EditViewFixture {
protected:
    void SetUp() override
    {
        EditViewFixture::SetUp();
        ASSERT_TRUE(slide->text.readFontBytes(testFontFile()));
        QV_TextBox::setDefaultStyle(kTestFace, kFontSize, 0, 0xFFFFFFFF);
        setTextBoxViewMaker(&QV_TBEditView::make);
        auto owned = std::make_unique<QV_TextBox>(slide.get(), 40, 30, 40, 20);
        owned->caret()->insertText("abcd", nullptr);
        box = owned.get();
        ASSERT_TRUE(slide->addItem(std::move(owned)));
        slide->setModified(false);
    }
    void TearDown() override
    {
        setTextBoxViewMaker(nullptr);
        QV_TextBox::setDefaultStyle("돋움", 12, 0, 0xFFFFFFFF);
        EditViewFixture::TearDown();
    }
    // Inclusive pixel rectangles.
    struct Ink {
        int left, top, right, bottom;
    };
    // Drawn without the selection frame (its white handles), the slide shows
    // the text's white, which the photo never has, exactly inside ink.
    void expectInk(const std::vector<Ink>& ink)
    {
        slide->setSelected(static_cast<QV_Component*>(nullptr));
        paint();
        int wrong = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                bool inside = false;
                for (const Ink& r : ink)
                    inside = inside || (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom);
                const bool white = slide->pixel(x, y) == RGB(255, 255, 255);
                if (inside != white && ++wrong <= 4)
                    ADD_FAILURE() << x << "," << y << (inside ? " lacks the text" : " shows text");
            }
        EXPECT_EQ(wrong, 0);
    }
    QV_TextBox* box = nullptr;
};

} // namespace

// "abcd" in 8 x 10 blocks 10 apart fills one line of the 40 x 20 box at
// (40, 30). Corner drags reflow it and move it with the box; a quarter turn
// about the centre stands its lines upright, the first on the right.
TEST_F(TextBoxEditViewTest, CornerDragsAndATurnMoveTheTextWithTheBox)
{
    expectInk({ { 40, 30, 47, 39 }, { 50, 30, 57, 39 }, { 60, 30, 67, 39 }, { 70, 30, 77, 39 } });
    struct Step {
        const char* name;
        POINT press;
        POINT release;
        unsigned state;
        Place place; // where the local top-left corner went, and the size
        POINT bottomRight; // where the local bottom-right corner went
        std::vector<Ink> ink;
    };
    const Step steps[] = {
        { "bottom-right 20 in and 10 down: 20 x 30, two lines", { 84, 54 }, { 64, 64 }, 0, { 40, 30, 20, 30 },
            { 60, 60 }, { { 40, 30, 47, 39 }, { 50, 30, 57, 39 }, { 40, 40, 47, 49 }, { 50, 40, 57, 49 } } },
        { "top-left out by (10, 10): 30 x 40 at (30, 20), three on the first line", { 36, 26 }, { 26, 16 }, 0,
            { 30, 20, 30, 40 }, { 60, 60 },
            { { 30, 20, 37, 29 }, { 40, 20, 47, 29 }, { 50, 20, 57, 29 }, { 30, 30, 37, 39 } } },
        { "Ctrl on the bottom-right corner, a quarter clockwise about (45, 40)", { 64, 64 }, { 21, 59 }, kInputCtrl,
            { 65, 25, 30, 40 }, { 25, 55 },
            { { 56, 25, 65, 32 }, { 56, 35, 65, 42 }, { 56, 45, 65, 52 }, { 46, 25, 55, 32 } } },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        slide->setModified(false);
        drag(static_cast<int>(step.press.x), static_cast<int>(step.press.y), static_cast<int>(step.release.x),
            static_cast<int>(step.release.y), step.state);
        EXPECT_EQ(box->getWidth(), step.place.w);
        EXPECT_EQ(box->getHeight(), step.place.h);
        // In floats: the turn's sine and cosine are not exact.
        const float localX[2] = { 0, static_cast<float>(box->getWidth()) };
        const float localY[2] = { 0, static_cast<float>(box->getHeight()) };
        float x[2] = {}, y[2] = {};
        Matrix4::transformPoints(&box->transform(), x, y, localX, localY, 2);
        EXPECT_NEAR(x[0], static_cast<float>(step.place.x), 1e-3f);
        EXPECT_NEAR(y[0], static_cast<float>(step.place.y), 1e-3f);
        EXPECT_NEAR(x[1], static_cast<float>(step.bottomRight.x), 1e-3f);
        EXPECT_NEAR(y[1], static_cast<float>(step.bottomRight.y), 1e-3f);
        EXPECT_TRUE(slide->modified());
        expectInk(step.ink);
    }
}

