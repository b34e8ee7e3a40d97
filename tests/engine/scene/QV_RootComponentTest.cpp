/*
 * Draws a slide into a 48 by 32 window and checks both the pixels and the order in which its items
 * are called. SlideDrawing loads the album below with a photo and the master items and covers
 * painting, scaling, start and stop, master mode and drawing at a time. SlideSelection puts a
 * recording view into the slide and covers selection, activation, focus and hits. Painted items
 * and the recording view write to a common log, which takeLog hands over and empties. An
 * expectation therefore covers the calls since the last takeLog, and the order of statements
 * within a test matters.
 */
#include "engine/scene/QV_RootComponent.h"

#include "engine/scene/AlbumClock.h"
#include "engine/scene/MasterComponentList.h"
#include "engine/scene/SlideBackground.h"
#include "tests/engine/scene/SlideFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A photo background; the master item M under the items A and B, which overlap.
const std::string kPaintedAlbum = R"(<?xml version="1.0"?>
<vimsy><scenes width="48" height="32">
  <scene playTime="3"><image path="bg.bmp"/><components>
    <textbox name="A" x="10" y="6" width="12" height="10" colour="65280"/>
    <textbox name="B" x="16" y="10" width="12" height="10" colour="255"/>
  </components></scene>
  <scene playTime="3"/>
  <masterScene><components>
    <textbox name="M" x="4" y="4" width="12" height="8" colour="16711680"/>
    <textbox name="F" x="40" y="0" width="4" height="4" colour="16776960" fixToImage="true"/>
  </components></masterScene>
</scenes></vimsy>
)";

struct Box {
    int x, y, w, h;
    // Red in the high byte, as in the album's decimal colours: 65280 is 0x00FF00, the green of A.
    // expectPainted converts it for the comparison with a window pixel.
    std::uint32_t rgb;
};

// Every window pixel against the boxes over the photo (the last box on top).
void expectPainted(CanvasSlide& slide, const std::vector<Box>& boxes, const std::function<std::uint32_t(int, int)>& under)
{
    for (int y = 0; y < SlideTest::kHeight; ++y)
        for (int x = 0; x < SlideTest::kWidth; ++x) {
            // Starts from what lies beneath and lets each box that covers the pixel overwrite it.
            // Pixel (17, 11) is inside A (10 to 21, 6 to 15) and B (16 to 27, 10 to 19), so B's
            // blue is expected.
            std::uint32_t expected = under(x, y);
            for (const Box& b : boxes)
                if (x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h)
                    expected = b.rgb;
            // A fatal check, so a wrong picture reports its first bad pixel and not up to 1536 of
            // them. It leaves this helper only; the calling test runs on.
            ASSERT_EQ(slide.pixel(x, y), asColorref(expected)) << "at " << x << "," << y;
        }
}

class SlideDrawing : public SlideTest {
protected:
    void SetUp() override
    {
        SlideTest::SetUp();
        // The photo has to exist before the album is shown, because the scene names it as its
        // image.
        writePhoto("bg.bmp", kWidth, kHeight);
        showAlbum(kPaintedAlbum, 0);
        slide->masterItems().load();
        // Drops whatever the setup logged, so that a test sees only the calls it causes itself.
        takeLog();
    }
    // From the bottom to the top, at scale 1: first the two master items, then the scene's own.
    // The master mode test picks entries 0 and 1 by position, so the order has to stay.
    const std::vector<Box> painted = {
        { 4, 4, 12, 8, 0xFF0000 },
        { 40, 0, 4, 4, 0xFFFF00 },
        { 10, 6, 12, 10, 0x00FF00 },
        { 16, 10, 12, 10, 0x0000FF },
    };
};

TEST_F(SlideDrawing, TheBackgroundThenTheMasterItemsThenTheItemsFromFirstToLast)
{
    ASSERT_NE(slide->backgroundSurface(), nullptr);
    paint();
    expectPainted(*slide, painted, photoPixel);
    EXPECT_EQ(takeLog(), (Log { "render M", "render F", "render A", "render B" }));
    // An empty stack shows that painting took back every matrix it pushed.
    EXPECT_TRUE(slide->ri->matrixStack.empty());
}

TEST_F(SlideDrawing, WithoutABackgroundTheSlideIsBlack)
{
    slide->deleteBackground();
    paint();
    expectPainted(*slide, painted, [](int, int) { return 0u; });
}

TEST_F(SlideDrawing, RepaintsAfterAStartedScaleDrawTheSame)
{
    // The album is twice the window: everything at half size.
    slide->album.scenesElement().setAttribute(u"width", 96);
    slide->album.scenesElement().setAttribute(u"height", 64);
    // Start and stop come before the painting because the scale must outlast the stop while the
    // matrix pushed for it must not. Painting three times would reveal a scale that builds up: a
    // second halving would put M at (1, 1) instead of (2, 2).
    slide->start();
    slide->stop();
    for (int repaint = 0; repaint < 3; ++repaint) {
        SCOPED_TRACE(repaint);
        paint();
        // The photo is not scaled with the items: window pixel (1, 1) still shows photo pixel (1,
        // 1), and so on at the other uncovered points.
        EXPECT_EQ(slide->pixel(1, 1), asColorref(photoPixel(1, 1)));
        EXPECT_EQ(slide->pixel(3, 3), asColorref(0xFF0000)); // M at (2, 2) to (7, 5)
        EXPECT_EQ(slide->pixel(6, 4), asColorref(0x00FF00)); // A at (5, 3) to (10, 7)
        EXPECT_EQ(slide->pixel(12, 7), asColorref(0x0000FF)); // B at (8, 5) to (13, 9)
        EXPECT_EQ(slide->pixel(16, 12), asColorref(photoPixel(16, 12)));
        EXPECT_EQ(slide->pixel(20, 0), asColorref(0xFFFF00)); // F at (20, 0) to (21, 1)
        EXPECT_EQ(slide->pixel(21, 1), asColorref(0xFFFF00));
        EXPECT_EQ(slide->pixel(23, 3), asColorref(photoPixel(23, 3)));
        EXPECT_TRUE(slide->ri->matrixStack.empty());
    }
}

TEST_F(SlideDrawing, TheScaleIsTheWindowOverTheAlbumsCanvasInFloatingPoint)
{
    const struct {
        const char* name;
        const char16_t* width; // null: no attribute
        const char16_t* height;
        // Window over canvas for each axis: 48 / 16 gives 3, and 32 / 96 gives a third, which
        // integer division would turn into 0. A side that is missing, zero or negative gives 1 for
        // its own axis alone, so width 0 with height 64 gives 1 and 0.5.
        float scaleX, scaleY;
    } cases[] = {
        { "twice the window", u"96", u"64", 0.5f, 0.5f },
        { "the window's size", u"48", u"32", 1.0f, 1.0f },
        { "a third of the window", u"16", u"96", 3.0f, 1.0f / 3 },
        { "no width", u"0", u"64", 1.0f, 0.5f },
        { "negative sizes", u"-48", u"-1", 1.0f, 1.0f },
        { "no size", nullptr, nullptr, 1.0f, 1.0f },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XmlNode scenes = slide->album.scenesElement();
        // The cases share one scenes element, so the sizes of the case before are removed first.
        // The last case depends on this, as it sets none.
        scenes.removeAttribute(u"width");
        scenes.removeAttribute(u"height");
        if (c.width) {
            scenes.setAttribute(u"width", c.width);
            scenes.setAttribute(u"height", c.height);
        }
        slide->start();
        EXPECT_FLOAT_EQ(slide->scaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(slide->scaleY(), c.scaleY);
        // Start pushes a single matrix whose diagonal holds the two scales. Stop has to pop it
        // again, or the next case would not begin from the identity.
        ASSERT_EQ(slide->ri->matrixStack.size(), 1u);
        EXPECT_FLOAT_EQ(slide->ri->matrix.m[0], c.scaleX);
        EXPECT_FLOAT_EQ(slide->ri->matrix.m[5], c.scaleY);
        slide->stop();
        EXPECT_TRUE(slide->ri->matrixStack.empty());
        EXPECT_FLOAT_EQ(slide->ri->matrix.m[0], 1.0f);
    }
}

TEST_F(SlideDrawing, StartAndStopReachTheItemsOnce)
{
    slide->start();
    slide->start();
    slide->stop();
    slide->stop();
    slide->ri->matrixStack.clear();
    EXPECT_EQ(takeLog(), (Log {}));
    // The painted items log nothing of start and stop; stand-ins that do:
    std::vector<std::string> log;
    // Lives in this test while the slide works with its address, which is why the slide is given a
    // null list before the end of the scope.
    ComponentList shown;
    shown.push_back(std::make_unique<SceneItem>(slide.get(), "s", &log));
    slide->setItems(&shown);
    slide->start();
    slide->start();
    slide->stop();
    slide->stop();
    // The second start and the second stop add nothing: the slide remembers whether it is running
    // and passes on just the change.
    EXPECT_EQ(log, (Log { "start s", "stop s" }));
    slide->setItems(nullptr);
}

TEST_F(SlideDrawing, InMasterModeTheMasterItemsAreDrawnOnceOverBlack)
{
    slide->enterMasterMode();
    EXPECT_TRUE(slide->masterMode());
    // Compares addresses: in master mode the slide's item list is the master list itself. Drawing
    // the master items and then the slide's items would therefore draw M and F twice, which the
    // log below rules out.
    EXPECT_EQ(&slide->items(), &slide->masterItems().items());
    takeLog();
    paint();
    EXPECT_EQ(takeLog(), (Log { "render M", "render F" }));
    expectPainted(*slide, { painted[0], painted[1] }, [](int, int) { return 0u; });
    slide->renderFixedItems();
    EXPECT_EQ(takeLog(), (Log { "render F" }));
    // Drawing at a time leaves out F, which is fixed to the image and belongs to renderFixedItems.
    slide->renderAt(slide->ri, 40);
    EXPECT_EQ(takeLog(), (Log { "renderAt M 40" }));

    // Leaving it shows the scene again, with the master items beneath.
    slide->loadScene();
    EXPECT_FALSE(slide->masterMode());
    paint();
    EXPECT_EQ(takeLog(), (Log { "render M", "render F", "render A", "render B" }));
}

class FixedClock : public AlbumClock {
public:
    // Constant and far from the 120 passed to the drawing calls, so the log tells which of the two
    // times an item was given.
    std::uint32_t albumTime() const override { return 9000; }
};

TEST_F(SlideDrawing, DrawingAtATimeAnimatesTheItemsNotFixedToTheImage)
{
    // item(1) is B. Fixed to the image, it drops out of both timed passes just as F does.
    item(1)->setFixToImage(true);
    slide->renderAt(slide->ri, 120);
    slide->renderOverlayAt(slide->ri, 120);
    EXPECT_EQ(takeLog(), (Log { "renderAt M 120", "renderAt A 120", "overlay M 120", "overlay A 120" }));

    FixedClock clock;
    slide->setAlbumClock(&clock);
    item(1)->setFixToImage(false);
    // With B as the preview item, A is drawn without a time and gets no overlay. The overlay of M
    // still runs at the passed 120, although M itself is drawn at the album's 9000.
    slide->setPreviewItem(item(1));
    slide->renderAt(slide->ri, 120);
    slide->renderOverlayAt(slide->ri, 120);
    // The master items at the album's time; only the preview item moves.
    EXPECT_EQ(takeLog(), (Log { "renderAt M 9000", "render A", "renderAt B 120", "overlay M 120", "overlay B 120" }));
    // The clock is a local object, so the slide has to let go of it before the test ends.
    slide->setAlbumClock(nullptr);

    // Starts from a count other than 0, since otherwise the check for 0 could not tell whether
    // renderFixedItems resets it.
    slide->ri->context.stageCount = 2;
    slide->renderFixedItems();
    EXPECT_EQ(slide->ri->context.stageCount, 0);
    EXPECT_EQ(takeLog(), (Log { "render F" }));
    EXPECT_TRUE(slide->ri->matrixStack.empty());
}

// --- Selection ---------------------------------------------------------------

class SlideSelection : public SlideTest {
protected:
    void SetUp() override
    {
        SlideTest::SetUp();
        auto view = std::make_unique<RecordingView>(*slide);
        // The plain pointer is taken before the move, because the slide owns the view from then
        // on.
        recording = view.get();
        slide->setView(std::move(view));
        showAlbum(kPaintedAlbum, 0);
        a = item(0);
        b = item(1);
        // a alone gets a key listener. That b has none is what the activation test uses to show
        // the focus going to nothing.
        a->setListener(&aListener);
        takeLog();
        // Reading the flag also clears it, so later checks see the invalidations of the test
        // alone.
        invalidated();
    }
    QV_KeyListener* focus() const { return slide->getInputEventManager()->focusListener(); }

    RecordingView* recording = nullptr;
    PaintItem* a = nullptr;
    PaintItem* b = nullptr;
    TestKeyListener aListener;
};

TEST_F(SlideSelection, SelectingMovesTheSelectionAndFocusesTheView)
{
    slide->setSelected(a);
    EXPECT_EQ(takeLog(), (Log { "view 0", "select A", "pointer 1" }));
    EXPECT_EQ(slide->selectedItem(), a);
    // getSelected answers with the active item, not with the selected one; selectedItem does that.
    // An item that is selected but not active therefore gives null here.
    EXPECT_EQ(slide->getSelected(), nullptr);
    EXPECT_FALSE(slide->selectionActive());
    EXPECT_EQ(focus(), recording);
    EXPECT_TRUE(invalidated());

    // The same item again changes nothing.
    slide->setSelected(a);
    EXPECT_EQ(takeLog(), (Log {}));
    EXPECT_FALSE(invalidated());

    slide->setSelected(b);
    // Going from one item to another does not touch the view's state. "view 0" comes with the
    // first selection and "view 1" when nothing is selected any more.
    EXPECT_EQ(takeLog(), (Log { "unselect A", "select B", "pointer 1" }));
    slide->setSelected(nullptr);
    EXPECT_EQ(takeLog(), (Log { "unselect B", "view 1", "pointer 0" }));
    EXPECT_EQ(slide->selectedItem(), nullptr);
    EXPECT_EQ(slide->getInputEventManager()->defaultMouseListener(), &recording->face);
    EXPECT_TRUE(invalidated());
}

TEST_F(SlideSelection, ActivatingEditsTheItemUntilAnotherIsSelected)
{
    a->setEditing(false);
    slide->setActive(a);
    // Activating an item that is not selected selects it first, so the pointer goes to 1 and then
    // to 2.
    EXPECT_EQ(takeLog(), (Log { "view 0", "select A", "pointer 1", "activate A", "pointer 2" }));
    EXPECT_EQ(slide->getSelected(), a);
    EXPECT_TRUE(slide->selectionActive());
    EXPECT_TRUE(a->editing());
    EXPECT_EQ(focus(), &aListener);
    EXPECT_TRUE(invalidated());

    // Active and editing already: nothing.
    slide->setActive(a);
    EXPECT_EQ(takeLog(), (Log {}));
    EXPECT_FALSE(invalidated());

    // Ended once, by the selection of another.
    slide->setActive(b);
    EXPECT_EQ(takeLog(), (Log { "deactivate A", "unselect A", "select B", "pointer 1", "activate B", "pointer 2" }));
    EXPECT_EQ(slide->getSelected(), b);
    // b has no key listener: nothing has the focus.
    EXPECT_EQ(focus(), nullptr);

    slide->setActive(nullptr);
    // Ends the editing but keeps b selected, and the focus goes back to the view.
    EXPECT_EQ(takeLog(), (Log { "deactivate B" }));
    EXPECT_EQ(slide->selectedItem(), b);
    EXPECT_EQ(slide->getSelected(), nullptr);
    EXPECT_EQ(focus(), recording);

    slide->setActive(b);
    takeLog();
    slide->setSelected(a);
    // Selecting another item logs the unselect before the deactivate, while activating another
    // one, as above, logs the deactivate first.
    EXPECT_EQ(takeLog(), (Log { "unselect B", "deactivate B", "select A", "pointer 1" }));
    EXPECT_FALSE(slide->selectionActive());
}

TEST_F(SlideSelection, TheViewDrawsAndAnswersForTheSlide)
{
    slide->showContextMenu(true, 3, 4, 7);
    EXPECT_TRUE(slide->updateCursor());
    EXPECT_EQ(takeLog(), (Log { "menu 1 3 4 7", "cursor" }));
    EXPECT_EQ(slide->mouseListener(), &recording->face);

    // A new view takes the focus; it is not registered, so only the focus hears it.
    auto view = std::make_unique<RecordingView>(*slide);
    RecordingView* second = view.get();
    slide->setView(std::move(view));
    EXPECT_FALSE(slide->getInputEventManager()->isRegistered(second));
    EXPECT_EQ(focus(), second);
    EXPECT_EQ(slide->listener(), second);
    EXPECT_EQ(slide->mouseListener(), &second->face);
    slide->setView(nullptr);
    // A null view is refused and the current one stays.
    EXPECT_EQ(slide->view(), second);
}

TEST_F(SlideSelection, RemovingTheSelectedItemForgetsIt)
{
    slide->setActive(a);
    takeLog();
    slide->removeItem(a);
    // The item was active, yet its removal logs neither a deactivate nor an unselect, just the
    // deletion.
    EXPECT_EQ(takeLog(), (Log { "deleted A", "pointer 0" }));
    EXPECT_EQ(slide->selectedItem(), nullptr);
    EXPECT_FALSE(slide->selectionActive());
    EXPECT_EQ(slide->items().size(), 1u);
}

TEST_F(SlideSelection, TheSelectedItemIsHitFirstThenTheTopmost)
{
    // Far enough apart that no point below lies on the other's handles.
    Matrix4::setTranslation(&a->transform(), 0, 0, 0);
    // a covers 0 to 20 both ways and b covers 15 to 40 across and 15 to 30 down. So (17, 17) is in
    // both, (36, 26) in b alone and (2, 2) in a alone.
    a->setShape(std::make_unique<QV_Rect>(0, 0, 20, 20));
    Matrix4::setTranslation(&b->transform(), 15, 15, 0);
    b->setShape(std::make_unique<QV_Rect>(0, 0, 25, 15));
    TestMouseFace* none = nullptr;
    const struct {
        const char* name;
        bool selectA;
        bool bListens;
        QV_Point point;
        const char* expected; // null: no hit
    } cases[] = {
        { "the overlap, nothing selected", false, true, { 17, 17 }, "B" },
        { "the overlap, the lower one selected", true, true, { 17, 17 }, "A" },
        { "only the upper one there, the lower one selected", true, true, { 36, 26 }, "B" },
        { "only the lower one there", false, true, { 2, 2 }, "A" },
        { "the overlap, the upper one not listening", false, false, { 17, 17 }, "A" },
        { "nothing there", false, true, { 44, 2 }, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        slide->setSelected(c.selectA ? a : nullptr);
        b->setMouseListener(c.bListens ? &b->face : none);
        // Filled with wrong values on purpose: hitTest has to overwrite the component, the kind
        // and the handle, even when it hits nothing.
        HitResult result { slide.get(), kHitCornerHandle, 5 };
        EXPECT_EQ(slide->hitTest(c.point, result), c.expected != nullptr);
        if (c.expected) {
            ASSERT_NE(result.component, nullptr);
            EXPECT_EQ(static_cast<PaintItem*>(result.component)->label, c.expected);
        } else {
            EXPECT_EQ(result.component, nullptr);
        }
        EXPECT_EQ(result.kind, kHitBody);
        EXPECT_EQ(result.handle, 0);
    }
}

} // namespace
