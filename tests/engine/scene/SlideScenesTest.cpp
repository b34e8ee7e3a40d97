/*
 * Checks that a slide follows the scenes of an album: the item list and picture it shows after a
 * scene is loaded, what it writes back when saved, and what it still holds after the scene list is
 * edited beneath it. The fixture loads a three-scene album and shows scene 0, so a test starts
 * from items A and B over the photo with an empty log. Selecting a scene in the album does not
 * change the slide until loadScene runs, and a save goes to the scene shown, not to the one
 * selected. Item names joined in list order stand for the lists, and framebuffer pixels show what
 * was really drawn.
 */
#include "engine/scene/QV_RootComponent.h"

#include "engine/scene/MasterComponentList.h"
#include "engine/scene/SceneItemList.h"
#include "engine/scene/SlideBackground.h"
#include "platform/xml/ComError.h"
#include "tests/engine/scene/SlideFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Scene 0 has a picture and two items, scene 1 an item and no picture, scene
// 2 a picture that is missing and no "components".
const std::string kScenes = R"(<?xml version="1.0"?>
<vimsy><scenes width="48" height="32">
  <scene playTime="3"><image path="bg.bmp" bgColor="0"/><components>
    <textbox name="A" x="10" y="6" width="12" height="10" colour="65280"/>
    <textbox name="B" x="16" y="10" width="12" height="10" colour="255"/>
  </components></scene>
  <scene playTime="3"><components>
    <textbox name="C" x="1" y="1" width="4" height="4" colour="16711680" fixToImage="true"/>
  </components></scene>
  <scene playTime="3"><image path="missing.bmp"/></scene>
</scenes></vimsy>
)";

class SlideScenes : public SlideTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it makes the work folder and the slide. The photo
        // must then be in the folder before showAlbum, since loading scene 0 reads bg.bmp. What
        // this logs is thrown away, so tests see only their own entries.
        SlideTest::SetUp();
        writePhoto("bg.bmp", kWidth, kHeight);
        showAlbum(kScenes, 0);
        takeLog();
    }
    ContentDoc& album() { return slide->album; }
    std::string labels() const
    {
        std::string out;
        for (const auto& p : slide->items())
            out += static_cast<PaintItem*>(p.get())->label;
        return out;
    }
    PaintItem* named(const std::string& label) const
    {
        for (const auto& p : slide->items())
            if (auto* painted = dynamic_cast<PaintItem*>(p.get()); painted && painted->label == label)
                return painted;
        return nullptr;
    }
    // Names of the saved elements in document order. A missing "components" gives "(none)" while
    // an empty one gives an empty string, so the two cases stay apart; a child without a name
    // counts as "?".
    std::string componentsOf(const XmlNode& holder) const
    {
        std::string out;
        if (XmlNode components = holder.selectSingleNode(u"components"))
            for (const XmlNode& n : components.selectNodes(u"*"))
                out += utf16ToCp949(n.getAttribute(u"name").value_or(u"?"));
        else
            out = "(none)";
        return out;
    }
};

TEST_F(SlideScenes, LoadSceneShowsTheCurrentScenesOwnListAndPicture)
{
    EXPECT_EQ(slide->shownList(), album().componentList(0));
    EXPECT_EQ(&slide->items(), album().componentList(0));
    EXPECT_EQ(labels(), "AB");
    ASSERT_NE(slide->background(), nullptr);
    EXPECT_EQ(slide->backgroundSource(), "bg.bmp");
    EXPECT_EQ(slide->background()->photoPath(), work + "bg.bmp");
    EXPECT_FALSE(slide->isModified());

    // The rows run in order on one slide, so each also checks that nothing of the scene before it
    // is left. Scene 2 still has a list of its own, only an empty one, and the last row shows that
    // scene 0 kept its items while others were shown.
    const struct {
        const char* name;
        int scene;
        const char* labels;
        bool background;
    } cases[] = {
        { "a scene without a picture", 1, "C", false },
        { "a scene whose picture is missing", 2, "", false },
        { "the first scene again", 0, "AB", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both signs of a redraw are put into the opposite state first: the flag set and the
        // window validated. The checks below can then pass only if loadScene itself clears the
        // flag and invalidates the window.
        slide->ri->contentUnchanged = true;
        invalidated();
        album().selectScene(c.scene);
        slide->loadScene();
        EXPECT_EQ(slide->shownList(), album().componentList(c.scene));
        EXPECT_EQ(labels(), c.labels);
        EXPECT_EQ(slide->background() != nullptr, c.background);
        EXPECT_EQ(slide->backgroundSurface() != nullptr, c.background);
        EXPECT_FALSE(slide->ri->contentUnchanged);
        EXPECT_TRUE(invalidated());
        EXPECT_EQ(slide->getInputEventManager()->focusListener(), slide->view());
    }

    // No current scene: the slide keeps what it shows.
    album().selectScene(-1);
    slide->loadScene();
    EXPECT_EQ(slide->shownList(), album().componentList(0));
    EXPECT_NE(slide->background(), nullptr);
}

TEST_F(SlideScenes, APictureThatDoesNotLoadLeavesNoBackground)
{
    for (const char* source : { "missing.bmp", "../bg.bmp", "/tmp/bg.bmp", "color://0 0 1 2 3", "" }) {
        SCOPED_TRACE(source);
        // A good picture is set before each bad source, so a null background shows that the old
        // one was dropped rather than that none was ever there. The source text is kept even
        // though nothing loaded from it.
        ASSERT_TRUE(slide->setBackground("bg.bmp", true));
        EXPECT_FALSE(slide->setBackground(source, true));
        EXPECT_EQ(slide->background(), nullptr);
        EXPECT_EQ(slide->backgroundSource(), source);
    }
    EXPECT_TRUE(slide->setBackground("color://48 32 1 2 3", true));
    ASSERT_NE(slide->backgroundSurface(), nullptr);
}

TEST_F(SlideScenes, ASceneWhosePictureSettingsDoNotReadRaisesWithoutABackground)
{
    // "twice" is no number, so reading the picture's settings raises in the middle of loadScene.
    // The old background must be gone by then and the flag cleared, or the next repaint would keep
    // showing the old picture.
    album().sceneImageNode(0).setAttribute(u"rotation", u"twice");
    album().selectScene(0);
    slide->ri->contentUnchanged = true;
    EXPECT_THROW(slide->loadScene(), ComError);
    EXPECT_EQ(slide->background(), nullptr);
    EXPECT_EQ(slide->shownList(), album().componentList(0));
    EXPECT_FALSE(slide->ri->contentUnchanged);
}

TEST_F(SlideScenes, SaveSceneWritesTheShownItemsWhenTheyChanged)
{
    // Unchanged: the scene as it is.
    const std::u16string before = album().findScene(0).xml();
    EXPECT_EQ(slide->saveScene(), album().findScene(0));
    EXPECT_EQ(album().findScene(0).xml(), before);

    // Scene 2 has no "components": it is made and filled.
    album().selectScene(2);
    slide->loadScene();
    // Adding an item changes only the list and marks the slide as modified. The album's XML still
    // has no "components" until saveScene, which makes the element, fills it and clears the mark.
    slide->addItem(std::make_unique<PaintItem>(slide.get(), "N", 3, 4, 5, 6, 0x123456));
    EXPECT_TRUE(slide->isModified());
    EXPECT_EQ(componentsOf(album().findScene(2)), "(none)");
    XmlNode saved = slide->saveScene();
    EXPECT_EQ(saved, album().findScene(2));
    EXPECT_EQ(componentsOf(saved), "N");
    EXPECT_FALSE(slide->isModified());
    XmlNode written = saved.selectSingleNode(u"components/textbox");
    ASSERT_TRUE(written);
    EXPECT_EQ(written.getAttribute(u"width"), u"5");

    // A moved item is written again, with the background's settings.
    album().selectScene(0);
    slide->loadScene();
    // B goes from x 16 to 17. The colour 0xFF102030 is written in decimal: 4278190080 for the top
    // byte plus 1056816 for the rest gives 4279246896.
    named("B")->moveBy(1, 1, 1);
    slide->background()->setColor(0xFF102030, false);
    slide->saveScene();
    EXPECT_EQ(componentsOf(album().findScene(0)), "AB");
    EXPECT_EQ(album().sceneImageNode(0).getAttribute(u"bgColor"), u"4279246896");
    // The picture element in kScenes has no destRect, so finding one shows that the background
    // wrote its settings along with the items.
    EXPECT_TRUE(album().sceneImageNode(0).selectSingleNode(u"destRect"));
    EXPECT_EQ(album().findScene(0).selectSingleNode(u"components/textbox[@name='B']").getAttribute(u"x"), u"17");
}

TEST_F(SlideScenes, SaveSceneWritesIntoTheSceneItShows)
{
    // A goes from x 10 to 12. The edit is made while scene 0 is shown, so that is where it must
    // land although scene 1 is current by the time of the save.
    named("A")->moveBy(2, 0, 1);
    // The strip selected another scene before the slide was saved.
    album().selectScene(1);
    EXPECT_EQ(slide->saveScene(), album().findScene(0));
    EXPECT_EQ(componentsOf(album().findScene(1)), "C");
    EXPECT_EQ(album().findScene(0).selectSingleNode(u"components/textbox[@name='A']").getAttribute(u"x"), u"12");

    // Showing no scene: the current scene, untouched.
    slide->clearSlide();
    const std::u16string before = album().findScene(1).xml();
    EXPECT_EQ(slide->saveScene(), album().findScene(1));
    EXPECT_EQ(album().findScene(1).xml(), before);
}

TEST_F(SlideScenes, TheMasterSceneIsEditedOnItsOwnAndSavedIntoMasterScene)
{
    // The album has no masterScene, so the list starts empty over a plain black picture of the
    // slide's size. No listener has the focus here, whereas loading a scene gives it to the view.
    slide->enterMasterMode();
    EXPECT_TRUE(slide->items().empty());
    ASSERT_NE(slide->backgroundSurface(), nullptr);
    EXPECT_EQ(slide->backgroundSource(), "color://48 32 0 0 0");
    EXPECT_EQ(slide->getInputEventManager()->focusListener(), nullptr);
    slide->addItem(std::make_unique<PaintItem>(slide.get(), "M", 3, 4, 5, 6, 0x123456));
    slide->addItem(std::make_unique<PaintItem>(slide.get(), "N", 7, 8, 5, 6, 0x654321));
    // In master mode no scene is written, so the node returned is empty. The items go into a
    // masterScene element beside the scenes.
    EXPECT_EQ(slide->saveScene(), XmlNode());
    XmlNode master = album().scenesElement().selectSingleNode(u"masterScene");
    ASSERT_TRUE(master);
    EXPECT_EQ(componentsOf(master), "MN");
    EXPECT_FALSE(slide->isModified());
    // The scenes are untouched.
    EXPECT_EQ(componentsOf(album().findScene(0)), "AB");

    // Read back into a fresh list.
    slide->masterItems().clear();
    EXPECT_TRUE(slide->items().empty());
    ASSERT_TRUE(slide->masterItems().load());
    EXPECT_EQ(labels(), "MN");
    EXPECT_EQ(slide->items().front()->root(), slide.get());

    // A malformed master item raises and leaves the list as it was.
    master.selectSingleNode(u"components/textbox").removeAttribute(u"width");
    EXPECT_THROW(slide->masterItems().load(), ComError);
    EXPECT_EQ(labels(), "MN");
}

TEST_F(SlideScenes, ClearingTheMasterListForgetsAMasterItemThatIsSelected)
{
    slide->enterMasterMode();
    slide->addItem(std::make_unique<PaintItem>(slide.get(), "M", 3, 4, 5, 6, 0x123456));
    // The active item is about to be destroyed with its list, so the slide must drop its pointers
    // to it. The point (4, 5) lies inside M's old area, and hitTest and paint would reach a
    // deleted item if one were kept.
    slide->setActive(slide->items().front().get());
    slide->masterItems().clear();
    EXPECT_EQ(slide->selectedItem(), nullptr);
    EXPECT_FALSE(slide->selectionActive());
    HitResult result;
    EXPECT_FALSE(slide->hitTest({ 4, 5 }, result));
    paint();
}

TEST_F(SlideScenes, TheShownListFollowsItsSceneThroughEditsOfTheSceneList)
{
    const int first[] = { 0 };
    const int third[] = { 2 };
    // Where new scenes go depends on the current scene: before scene 0 when none is selected,
    // after it when it is current. Moves name the target position first, so 3 is the end of three
    // scenes.
    const struct {
        const char* name;
        std::function<void(ContentDoc&)> edit;
        const char* shown; // the labels shown afterwards; null: nothing
    } cases[] = {
        { "scenes inserted before it", [](ContentDoc& d) {
             d.selectScene(-1);
             for (int i = 0; i < 6; ++i)
                 d.insertScene(1, "new.jpg", "");
         },
            "B" },
        { "scenes inserted after it", [](ContentDoc& d) {
             for (int i = 0; i < 6; ++i)
                 d.insertScene(1, "new.jpg", "");
         },
            "B" },
        { "another scene moved before it", [&](ContentDoc& d) { d.moveScenes(0, third); }, "B" },
        { "itself moved to the end", [&](ContentDoc& d) { d.moveScenes(3, first); }, "B" },
        { "another scene removed", [](ContentDoc& d) { d.removeScene(1); }, "B" },
        { "its scene removed", [](ContentDoc& d) { d.removeScene(0); }, nullptr },
        { "the album cleared", [](ContentDoc& d) { d.clear(); }, nullptr },
        { "the items built again", [&](ContentDoc& d) { d.buildComponents(slide.get()); }, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The album is loaded afresh for each row so that edits do not add up. The list pointer is
        // taken before the edit, because the slide must go on showing that same list and not an
        // equal one.
        showAlbum(kScenes, 0);
        ComponentList* list = album().componentList(0);
        // A is active when it is removed, which leaves B alone in the list. B is then both the
        // preview item and the selected one, so the slide refers to it in several ways when its
        // scene moves or goes.
        slide->setActive(named("A"));
        slide->setPreviewItem(named("B"));
        slide->removeItem(named("A"));
        slide->setSelected(named("B"));

        c.edit(album());
        HitResult result;
        // (17, 11) lay inside both A and B, so with A removed only B can be hit. Hit test, paint
        // and playback drawing all run before the checks, to use whatever pointers the slide still
        // has.
        const bool hit = slide->hitTest({ 17, 11 }, result);
        paint();
        slide->renderAt(slide->ri, 10);
        if (c.shown) {
            EXPECT_EQ(slide->shownList(), list);
            EXPECT_EQ(labels(), c.shown);
            EXPECT_EQ(slide->selectedItem(), named("B"));
            EXPECT_TRUE(hit);
            EXPECT_EQ(slide->pixel(17, 11), asColorref(0x0000FF));
        } else {
            EXPECT_EQ(slide->shownList(), nullptr);
            EXPECT_TRUE(slide->items().empty());
            EXPECT_EQ(slide->selectedItem(), nullptr);
            EXPECT_FALSE(hit);
            // Losing the list does not take the picture away: the photo shows where B was, with
            // red 17*5+1 = 86 and green 11*7+1 = 78.
            EXPECT_EQ(slide->pixel(17, 11), asColorref(photoPixel(17, 11)));
        }
    }
}

TEST_F(SlideScenes, ShowImageAndClearSlideShowNoItems)
{
    slide->setSelected(named("A"));
    slide->ri->contentUnchanged = true;
    slide->showImage("bg.bmp");
    EXPECT_EQ(slide->shownList(), nullptr);
    EXPECT_TRUE(slide->items().empty());
    EXPECT_EQ(slide->selectedItem(), nullptr);
    ASSERT_NE(slide->backgroundSurface(), nullptr);
    EXPECT_FALSE(slide->ri->contentUnchanged);
    // The scene's own items are untouched.
    EXPECT_EQ(album().componentList(0)->size(), 2u);

    slide->clearSlide();
    EXPECT_EQ(slide->background(), nullptr);
    paint();
    // With neither background nor items, the repaint leaves black.
    EXPECT_EQ(slide->pixel(17, 11), RGB(0, 0, 0));
}

TEST_F(SlideScenes, TheMaskAttributeIsSetOnTheElement)
{
    XmlNode image = album().sceneImageNode(0);
    QV_RootComponent::setMaskAttribute(image, "heart");
    EXPECT_EQ(image.getAttribute(u"mask"), u"heart");
}

TEST_F(SlideScenes, ASceneItemListHoldsAnotherScenesItemsForTheBackgroundLayer)
{
    // F is a master item fixed to the image, and C of scene 1 is fixed by its attribute, so both
    // belong to the layer that renderFixed draws.
    slide->masterItems().items().push_back(std::make_unique<PaintItem>(slide.get(), "F", 0, 0, 2, 2, 0xFFFF00));
    slide->masterItems().items().back()->setFixToImage(true);
    SceneItemList list(*slide);
    EXPECT_EQ(list.sceneIndex(), -1);
    ASSERT_TRUE(list.load(album().findScene(1).selectSingleNode(u"components"), 1));
    EXPECT_EQ(list.sceneIndex(), 1);
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_EQ(list.items().front()->root(), slide.get());

    // A value other than 0 is set first, so the 0 afterwards shows that renderFixed resets it. The
    // master's fixed items are drawn beneath the scene's own, and are left out while the master
    // scene itself is being edited.
    slide->ri->context.stageCount = 2;
    list.renderFixed(slide->ri);
    EXPECT_EQ(slide->ri->context.stageCount, 0);
    EXPECT_EQ(takeLog(), (Log { "render F", "render C" }));
    slide->enterMasterMode();
    takeLog();
    list.renderFixed(slide->ri);
    EXPECT_EQ(takeLog(), (Log { "render C" }));

    // A malformed item leaves the list as it was.
    XmlNode components = album().findScene(0).selectSingleNode(u"components");
    components.selectSingleNode(u"textbox").removeAttribute(u"height");
    // The throw comes from reading the geometry, before PaintItem::readXml takes the name, so the
    // half-made item logs its deletion with an empty label. C stays, and so does the scene index
    // 1.
    EXPECT_THROW(list.load(components, 0), ComError);
    // Only the item that failed to read went; the held one stays.
    EXPECT_EQ(takeLog(), (Log { "deleted " }));
    EXPECT_EQ(list.sceneIndex(), 1);
    EXPECT_EQ(list.items().size(), 1u);

    list.clear();
    EXPECT_EQ(takeLog(), (Log { "deleted C" }));
    EXPECT_TRUE(list.items().empty());
    EXPECT_EQ(list.sceneIndex(), -1);
}

} // namespace
