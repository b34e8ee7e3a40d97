#include "engine/scene/ComponentFactory.h"
#include "engine/scene/ContentDoc.h"

#include "tests/engine/scene/ContentDocFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Lists = std::vector<std::string>;

// What the factory made, named by its kind and its "x", e.g. "t1".
class BuiltItem : public SceneItem {
public:
    BuiltItem(QV_Component* parent, char kind)
        : SceneItem(parent)
        , kind(kind)
    {
    }
    // The label is worked out at destruction, so an item whose geometry was never read is logged
    // with 0, such as "t0".
    ~BuiltItem() override { deleted().push_back(label()); }
    // Prefixes the kind to the x offset from the matrix, cut to a whole number: kind 't' at x 1
    // gives "t1".
    std::string label() const { return kind + std::to_string(static_cast<int>(transform().m[12])); }
    // One log for the whole program, held in a function-local static. It carries over from test to
    // test until someone clears it.
    static std::vector<std::string>& deleted()
    {
        static std::vector<std::string> names;
        return names;
    }
    const char kind;
};

// The letter is fixed at compile time, so the function matches the creator signature and still
// tells its items apart.
template<char K>
std::unique_ptr<QV_Component> build(QV_Component* parent)
{
    return std::make_unique<BuiltItem>(parent, K);
}

// "t1 r2" for a list; stand-ins show as "s" and their number.
std::string describe(const ComponentList& list)
{
    std::string out;
    for (const ComponentPtr& c : list) {
        out += out.empty() ? "" : " ";
        if (auto* built = dynamic_cast<const BuiltItem*>(c.get()))
            out += built->label();
        else
            out += "s" + std::to_string(componentId(c.get()));
    }
    return out;
}

Lists describeAll(const ContentDoc& doc)
{
    Lists out;
    // componentList() gives null past the last scene, which ends the loop, so the result has one
    // entry per list, empty lists included.
    for (int i = 0; const ComponentList* list = doc.componentList(i); ++i)
        out.push_back(describe(*list));
    return out;
}

// Every item was made for the slide.
void expectOnSlide(const ContentDoc& doc, const QV_Component* slide)
{
    for (int i = 0; const ComponentList* list = doc.componentList(i); ++i)
        for (const ComponentPtr& c : *list)
            EXPECT_EQ(c->root(), slide);
}

// Scene 0 carries every kind between text, a comment, an unknown element
// and an item nested in another; scene 1 has no "components", scene 2 an
// empty one; the master scene's items belong to no scene.
const std::string kItems = R"(<vimsy>
  <scenes>
    <scene playTime="1"><image path="a.jpg"/>
      <components>
        <textbox x="1" y="0" width="10" height="10"><rasterClipart x="99" y="0" width="1" height="1"/></textbox>
        <!-- <textbox x="98" y="0" width="1" height="1"/> -->
        <clipart x="2" y="0" width="10" height="10"/>
        <image x="97" y="0" width="1" height="1"/>
        <rasterClipart x="3" y="0" width="10" height="10"/>
        <vectorClipart x="4" y="0" width="10" height="10"/>
        <textBalloon x="5" y="0" width="10" height="10"/>
        <TextBox x="96" y="0" width="1" height="1"/>
      </components>
    </scene>
    <scene playTime="2"><image path="b.jpg"/></scene>
    <masterScene><components><textbox x="95" y="0" width="1" height="1"/></components></masterScene>
    <scene playTime="3"><movie path="c.avi"/><components/></scene>
    <scene playTime="4"><image path="d.jpg"/>
      <components><vectorClipart x="6" y="0" width="10" height="10"/><textbox x="7" y="0" width="10" height="10"/></components>
    </scene>
  </scenes>
</vimsy>)";

// The numbers 95 to 99 in the XML mark what must not show up: the nested item, the commented one,
// the unknown names and the master scene's item. "clipart" appears as r2, since it is built by the
// raster creator.
const Lists kItemLists = { "t1 r2 r3 v4 b5", "", "", "v6 t7" };

class ContentDocComponents : public testing::Test {
protected:
    void SetUp() override
    {
        install(true);
        // Clearing belongs at the start: doc is a member and dies after TearDown, so the items of
        // the previous test are logged later than its last line.
        BuiltItem::deleted().clear();
        deletedStandIns().clear();
    }
    void TearDown() override { install(false); }

    static void install(bool on)
    {
        ComponentFactory::setCreator(ComponentKind::textBox, on ? build<'t'> : nullptr);
        ComponentFactory::setCreator(ComponentKind::rasterClipArt, on ? build<'r'> : nullptr);
        ComponentFactory::setCreator(ComponentKind::vectorClipArt, on ? build<'v'> : nullptr);
        ComponentFactory::setCreator(ComponentKind::textBalloon, on ? build<'b'> : nullptr);
    }

    TempDir dir;
    ContentDoc doc;
    SceneItem slide { nullptr };
};

TEST_F(ContentDocComponents, BuildsOneListPerSceneFromItsItems)
{
    loadAlbum(doc, dir, kItems);
    // Loading alone gives each scene an empty list and builds no items. The master scene gets no
    // list, hence four.
    EXPECT_EQ(describeAll(doc), (Lists { "", "", "", "" }));

    EXPECT_TRUE(doc.buildComponents(&slide));
    EXPECT_EQ(describeAll(doc), kItemLists);
    expectOnSlide(doc, &slide);
    expectInStep(doc);
    EXPECT_EQ(doc.currentIndex(), 0);
    EXPECT_TRUE(BuiltItem::deleted().empty());
    // The item's own reading ran: its size is the element's.
    EXPECT_EQ((*doc.componentList(0))[0]->getWidth(), 10);
}

TEST_F(ContentDocComponents, AKindWithoutCreatorIsLeftOut)
{
    // Takes v4 and v6 out of the expected lists. The missing kind is no error, so the build still
    // returns true.
    ComponentFactory::setCreator(ComponentKind::vectorClipArt, nullptr);
    loadAlbum(doc, dir, kItems);
    EXPECT_TRUE(doc.buildComponents(&slide));
    EXPECT_EQ(describeAll(doc), (Lists { "t1 r2 r3 b5", "", "", "t7" }));
}

TEST_F(ContentDocComponents, BuildingAgainReplacesTheLists)
{
    loadAlbum(doc, dir, kItems);
    ASSERT_TRUE(doc.buildComponents(&slide));
    // An item with no element in the XML; rebuilding has to discard it along with the built ones.
    doc.componentList(1)->push_back(standInComponent(5));
    doc.removeScene(3);
    // Removing scene 3 takes its items with it. Clearing afterwards leaves only the deletions made
    // by the rebuild in the log.
    BuiltItem::deleted().clear();

    EXPECT_TRUE(doc.buildComponents(&slide));
    EXPECT_EQ(describeAll(doc), (Lists { "t1 r2 r3 v4 b5", "", "" }));
    std::vector<std::string> deleted = BuiltItem::deleted();
    // Sorted because the order of deletion is not part of what is checked.
    std::sort(deleted.begin(), deleted.end());
    EXPECT_EQ(deleted, (std::vector<std::string> { "b5", "r2", "r3", "t1", "v4" }));
    EXPECT_EQ(deletedStandIns(), (std::vector<int> { 5 }));
    expectInStep(doc);
}

TEST_F(ContentDocComponents, AMalformedItemRaisesAndLeavesTheListsAsTheyWere)
{
    const struct {
        const char* name;
        const char* item;
        HRESULT error;
        // In sorted order, to match the log once it is sorted. The valid items t1 and t2 are built
        // before the malformed one, so they are deleted too.
        std::vector<std::string> deleted;
    } cases[] = {
        // The malformed item took none of its geometry.
        { "width past 16 bits", "<textbox x='8' y='0' width='70000' height='1'/>", DISP_E_OVERFLOW,
            { "t0", "t1", "t2" } },
        { "no geometry", "<rasterClipart type='remote' iid='r-1'/>", E_POINTER, { "r0", "t1", "t2" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ContentDoc album;
        loadAlbum(album, dir,
            std::string("<vimsy><scenes><scene><components><textbox x='1' y='0' width='1' height='1'/></components>"
                        "</scene><scene><components><textbox x='2' y='0' width='1' height='1'/>")
                + c.item + "</components></scene></scenes></vimsy>");
        fillLists(album);
        deletedStandIns().clear();
        BuiltItem::deleted().clear();
        std::string before = albumState(album);

        EXPECT_EQ(raised([&] { album.buildComponents(&slide); }), c.error);
        EXPECT_EQ(albumState(album), before);
        // The fault lies in the second scene, after the first was already built, yet even list 0
        // is the old one: no list may be replaced until all are complete.
        EXPECT_EQ(describeAll(album), (Lists { "s11 s12", "s21 s22" }));
        EXPECT_TRUE(deletedStandIns().empty());
        // What was built up to the fault is gone again.
        std::vector<std::string> deleted = BuiltItem::deleted();
        std::sort(deleted.begin(), deleted.end());
        EXPECT_EQ(deleted, c.deleted);
    }
}

// A pasted scene: made in a document of its own, as the clipboard gives it.
XmlNode pastedScene(XmlDocument& from, const char16_t* text)
{
    // The node belongs to the caller's document, which is why that is passed in by reference.
    // EXPECT is used because the function returns a value.
    EXPECT_TRUE(from.loadXML(text));
    return from.documentElement();
}

// The line breaks inside "components" are text nodes that yield no item, so the scene's list reads
// "t8 v9".
const char16_t kPasted[] = u"<scene playTime='2'><image path='new'/>"
                           u"<components>\n<textbox x='8' y='0' width='10' height='10'/>\n"
                           u"<vectorClipart x='9' y='0' width='10' height='10'/></components></scene>";

TEST_F(ContentDocComponents, InsertSceneAfterPlacesThePastedSceneWithItsItems)
{
    struct Case {
        const char* name;
        int reference; // -1: none
        int current;
        Lists expected;
        const char16_t* scene = kPasted;
        float added = 2;
        Lists lists = {};
    } cases[] = {
        { "after the first", 0, 1, { "a.jpg/1/11,12", "new/0/0,0", "b.jpg/2/21,22", "c.avi/3/31,32" } },
        { "first", -1, 0, { "new/0/0,0", "a.jpg/1/11,12", "b.jpg/2/21,22", "c.avi/3/31,32" } },
        { "after the last, indented", 2, 2, { "a.jpg/1/11,12", "b.jpg/2/21,22", "c.avi/3/31,32", "new/0/0,0" } },
        { "no current scene", 1, -1, { "a.jpg/1/11,12", "b.jpg/2/21,22", "new/0/0,0", "c.avi/3/31,32" } },
        { "without items or play time", 0, 0, { "a.jpg/1/11,12", "new/0/", "b.jpg/2/21,22", "c.avi/3/31,32" },
            u"<scene><image path='new'/></scene>", 0, { "s11 s12", "", "s21 s22", "s31 s32" } },
        { "a damaged play time", 0, 0, { "a.jpg/1/11,12", "new/0/", "b.jpg/2/21,22", "c.avi/3/31,32" },
            u"<scene playTime='soon'><image path='new'/><components/></scene>", 0,
            { "s11 s12", "", "s21 s22", "s31 s32" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FilledAlbum album(kThreeScenes, c.current);
        ContentDoc& a = album.doc;
        XmlDocument clipboard;
        XmlNode scene = pastedScene(clipboard, c.scene);
        // Taken before the insertion, so the growth can be checked. A missing play time and the
        // unreadable "soon" both add 0.
        float total = a.totalPlayTime();

        // For reference -1 findScene() supplies no scene, and an insertion after nothing puts the
        // scene first.
        XmlNode inserted = a.insertSceneAfter(a.findScene(c.reference), scene, &slide);
        EXPECT_EQ(inserted, scene);
        // Also right without a reference: -1 gives index 0, and 2, the last scene, gives 3.
        int at = c.reference + 1;
        EXPECT_EQ(a.findScene(at), scene);
        EXPECT_EQ(layout(a), c.expected);
        Lists lists = c.lists;
        if (lists.empty()) {
            lists = { "s11 s12", "s21 s22", "s31 s32" };
            lists.insert(lists.begin() + at, "t8 v9");
        }
        EXPECT_EQ(describeAll(a), lists);
        for (const ComponentPtr& item : *a.componentList(at))
            EXPECT_EQ(item->root(), &slide);
        EXPECT_EQ(a.sceneCount(), 4);
        EXPECT_FLOAT_EQ(a.totalPlayTime(), total + c.added);
        // The current scene follows its index, not its element.
        EXPECT_EQ(a.currentIndex(), c.current);
        // In the first case index 1 was b.jpg and is now the pasted scene; the index stays and the
        // scene under it changes.
        EXPECT_EQ(a.currentScene(), a.findScene(c.current));
        // Inserting reports nothing to the observer, even when another scene has moved into the
        // current index.
        EXPECT_TRUE(album.observer.calls.empty());
        EXPECT_TRUE(deletedStandIns().empty());
        expectInStep(a);
    }
}

TEST_F(ContentDocComponents, InsertSceneAfterRefusesWhatWouldBreakTheAlbum)
{
    struct Case {
        const char* name;
        // The reference and the scene are functions because they depend on the album, and that is
        // created anew for each case.
        std::function<XmlNode(ContentDoc&)> reference;
        std::function<XmlNode(ContentDoc&, XmlDocument&)> scene;
        HRESULT error;
        // The items built of the scene before the fault, deleted again.
        std::vector<std::string> built = {};
    } cases[] = {
        { "a malformed item", [](ContentDoc& d) { return d.findScene(0); },
            [](ContentDoc&, XmlDocument& x) {
                // The first textbox is complete and becomes t8. The second has a height too large
                // for 16 bits, so it is logged as t0, its x of 9 never applied.
                return pastedScene(x,
                    u"<scene><components><textbox x='8' y='0' width='1' height='1'/>"
                    u"<textbox x='9' y='0' width='1' height='99999'/></components></scene>");
            },
            DISP_E_OVERFLOW, { "t0", "t8" } },
        { "no scene", [](ContentDoc& d) { return d.findScene(0); }, [](ContentDoc&, XmlDocument&) { return XmlNode(); },
            E_POINTER },
        { "an element that is no scene", [](ContentDoc& d) { return d.findScene(0); },
            [](ContentDoc&, XmlDocument& x) { return pastedScene(x, u"<masterScene/>"); }, E_INVALIDARG },
        { "a text node", [](ContentDoc& d) { return d.findScene(0); },
            [](ContentDoc&, XmlDocument& x) { return x.createTextNode(u"scene"); }, E_INVALIDARG },
        { "a scene of this album", [](ContentDoc& d) { return d.findScene(0); },
            [](ContentDoc& d, XmlDocument&) { return d.findScene(2); }, E_INVALIDARG },
        { "a reference from another document",
            [](ContentDoc&) {
                // Static, so the document outlives the call that returns a node from it. The node
                // is a proper scene element and is refused only because it belongs elsewhere.
                static XmlDocument other;
                other.loadXML(u"<scenes><scene/></scenes>");
                return other.documentElement().firstChild();
            },
            [](ContentDoc&, XmlDocument& x) { return pastedScene(x, kPasted); }, E_INVALIDARG },
        { "the master scene as reference", [](ContentDoc& d) { return d.masterScene(); },
            [](ContentDoc&, XmlDocument& x) { return pastedScene(x, kPasted); }, E_INVALIDARG },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FilledAlbum album(kThreeScenes, 1);
        ContentDoc& a = album.doc;
        XmlNode reference = c.reference(a);
        XmlDocument clipboard;
        XmlNode scene = c.scene(a, clipboard);
        // Recorded after the reference and scene have been fetched, so that only the insertion can
        // account for a difference.
        std::string before = albumState(a);
        BuiltItem::deleted().clear();

        EXPECT_EQ(raised([&] { a.insertSceneAfter(reference, scene, &slide); }), c.error);
        EXPECT_EQ(albumState(a), before);
        EXPECT_TRUE(deletedStandIns().empty());
        std::vector<std::string> deleted = BuiltItem::deleted();
        std::sort(deleted.begin(), deleted.end());
        EXPECT_EQ(deleted, c.built);
        EXPECT_TRUE(album.observer.calls.empty());
        expectInStep(a);
    }
}

// --- Lists that the slide borrows ------------------------------------------------

// Shows one scene's list as its items the way the slide does, and borrows
// that scene's list again when the document replaces every list.
class ShowingSlide : public QV_SceneObserver {
public:
    // Borrows the list and then registers for news of its replacement. The document must outlive
    // this object, which keeps a reference to it.
    ShowingSlide(ContentDoc& doc, int index)
        : m_doc(doc)
        , m_index(index)
    {
        slide.useItems(doc.componentList(index));
        doc.setObserver(this);
    }
    // Puts the slide back on its own list and withdraws the observer, so the document is left with
    // no pointer to a dead object.
    ~ShowingSlide() override
    {
        slide.useItems(nullptr);
        m_doc.setObserver(nullptr);
    }
    void onSceneChanged(int, const XmlNode&, int) override { }
    // Called while the old lists are still alive, which is the slide's one chance to let go of its
    // pointer before they are deleted.
    void onScenesReplaced() override
    {
        // Still the old list: it goes only after this returns.
        shownWhenTold.push_back(describe(slide.items()));
        // Null if the scene no longer exists, which returns the slide to its own list.
        slide.useItems(m_doc.componentList(m_index));
    }

    SceneItem slide { nullptr };
    // One entry per notification, so a load followed by a build adds two and front() is the first.
    std::vector<std::string> shownWhenTold;

private:
    ContentDoc& m_doc;
    // Not adjusted when scenes move. It is used only at the start and when all lists are replaced.
    int m_index;
};

TEST_F(ContentDocComponents, ABorrowedListStaysWhereItIsWhileOtherScenesComeGoAndMove)
{
    // Index lists for moveScenes(), whose target counts positions before the move: with three
    // scenes, 0 is the front and 3 the end.
    const int second[] = { 1 };
    const int third[] = { 2 };
    const int first[] = { 0 };
    const struct {
        const char* name;
        int current;
        int shown;
        std::function<void(ContentDoc&, QV_Component*)> edit;
        int shownAfter; // the index of the shown scene afterwards
    } cases[] = {
        { "eight scenes inserted after it", 0, 0,
            [](ContentDoc& d, QV_Component*) {
                for (int i = 0; i < 8; ++i)
                    d.insertScene(1, "new.jpg", "");
            },
            0 },
        { "eight scenes inserted before it", -1, 2,
            [](ContentDoc& d, QV_Component*) {
                // Each insertion at index 1 pushes the shown scene one further, from 2 to 2 + 8 =
                // 10.
                for (int i = 0; i < 8; ++i)
                    d.insertScene(1, "new.jpg", "");
            },
            10 },
        { "eight pasted scenes before it", 0, 1,
            [](ContentDoc& d, QV_Component* parent) {
                for (int i = 0; i < 8; ++i) {
                    // Destroyed at the end of each pass, while the scene taken from it stays in
                    // the album.
                    XmlDocument clipboard;
                    d.insertSceneAfter(XmlNode(), pastedScene(clipboard, kPasted), parent);
                }
            },
            9 },
        { "the scene before it removed", 0, 1, [](ContentDoc& d, QV_Component*) { d.removeScene(0); }, 0 },
        { "the scenes after it removed", 0, 0,
            [](ContentDoc& d, QV_Component*) {
                // From the back, because removing scene 1 first would turn scene 2 into index 1.
                d.removeScene(2);
                d.removeScene(1);
            },
            0 },
        { "the last scene removed", 0, 1, [](ContentDoc& d, QV_Component*) { d.removeScene(2); }, 1 },
        { "another scene moved before it", 0, 1, [&](ContentDoc& d, QV_Component*) { d.moveScenes(0, third); }, 2 },
        { "another scene moved after it", 0, 1, [&](ContentDoc& d, QV_Component*) { d.moveScenes(3, first); }, 0 },
        { "itself moved", 0, 1, [&](ContentDoc& d, QV_Component*) { d.moveScenes(3, second); }, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FilledAlbum album(kThreeScenes, c.current);
        ContentDoc& a = album.doc;
        ShowingSlide showing(a, c.shown);
        const std::string items = "s" + std::to_string(10 * (c.shown + 1) + 1) + " s"
            + std::to_string(10 * (c.shown + 1) + 2);

        c.edit(a, &showing.slide);
        // The slide works on its scene's list, wherever the scene went.
        showing.slide.addItem(standInComponent(99));
        // Compares addresses, not contents: the slide keeps a pointer, so a list must stay in
        // place while others come and go around it. It is fatal because the next line reads
        // through that pointer.
        ASSERT_EQ(&showing.slide.items(), a.componentList(c.shownAfter));
        EXPECT_EQ(describe(*a.componentList(c.shownAfter)), items + " s99");
        showing.slide.removeItem(showing.slide.items().front().get());
        // Dropping four characters removes the first label and its space: "s21 s22" becomes "s22".
        EXPECT_EQ(describe(*a.componentList(c.shownAfter)), items.substr(4) + " s99");
        // None of these edits replaces the lists, so the slide must not be told to borrow again.
        EXPECT_TRUE(showing.shownWhenTold.empty());
        a.selectScene(0);
        expectInStep(a);
    }
}

TEST_F(ContentDocComponents, ReplacingEveryListTellsTheBorrowerWhileTheOldListsLive)
{
    const struct {
        const char* name;
        std::function<void(ContentDoc&, QV_Component*, const TempDir&)> replace;
        const char* shownAfter; // null: no scene 0 is left, the slide is back on its own list
        std::vector<int> deleted; // of the stand-ins: the pictures too when the album goes
    } cases[] = {
        { "buildComponents", [](ContentDoc& d, QV_Component* parent, const TempDir&) { d.buildComponents(parent); },
            "", { 11, 12, 21, 22, 99 } },
        { "load", [](ContentDoc& d, QV_Component* parent, const TempDir& dir) {
              // Lists are replaced twice here, once by the load with empty ones and once by the
              // build.
              loadAlbum(d, dir, kItems, "other.xml");
              d.buildComponents(parent);
          },
            "t1 r2 r3 v4 b5", { 1, 2, 11, 12, 21, 22, 99 } },
        { "clear", [](ContentDoc& d, QV_Component*, const TempDir&) { d.clear(); }, nullptr,
            { 1, 2, 11, 12, 21, 22, 99 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ContentDoc album;
        loadAlbum(album, dir,
            "<vimsy><scenes><scene/><scene><components><textbox x='1' y='0' width='1' height='1'/></components>"
            "</scene></scenes></vimsy>");
        fillLists(album);
        {
            // The inner block ends the borrowing before the album is checked and destroyed.
            ShowingSlide showing(album, 0);
            // Goes through the slide into the album's list 0, so 99 must be deleted together with
            // that list.
            showing.slide.addItem(standInComponent(99));
            BuiltItem::deleted().clear();
            deletedStandIns().clear();

            c.replace(album, &showing.slide, dir);
            // Edits through the slide reach the list it shows now.
            showing.slide.addItem(standInComponent(98));
            ASSERT_FALSE(showing.shownWhenTold.empty());
            // Reading the complete old list, the added 99 included, shows that the notification
            // came before the deletion.
            EXPECT_EQ(showing.shownWhenTold.front(), "s11 s12 s99");
            // The 98 is absent from the expected numbers because it sits in the list now shown and
            // is still alive.
            EXPECT_EQ(sortedDeletions(), c.deleted);
            if (c.shownAfter) {
                ASSERT_EQ(&showing.slide.items(), album.componentList(0));
                // The space is added only when something precedes it: an empty list gives "s98",
                // not " s98".
                EXPECT_EQ(describe(showing.slide.items()), std::string(c.shownAfter) + (*c.shownAfter ? " " : "") + "s98");
            } else {
                EXPECT_EQ(album.componentList(0), nullptr);
                // The slide's own list holds just the item added after the clear; nothing was
                // carried over from the borrowed one.
                EXPECT_EQ(describe(showing.slide.items()), "s98");
            }
        }
        expectInStep(album);
    }
}

} // namespace
