#include "engine/scene/QV_Component.h"

#include "engine/graphics/render/RenderInterface.h"
#include "platform/gdi/FramebufferWindow.h"
#include "platform/xml/ComError.h"
#include "platform/xml/XmlDom.h"
#include "tests/engine/scene/CanvasSlide.h"
#include "tests/engine/scene/SceneItem.h"
#include "tests/support/Utf16Trace.h"

#include <gtest/gtest.h>

#include <climits>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// --- Items: lists, z-order, ownership ---------------------------------------

class ItemsTest : public testing::Test {
protected:
    // Puts items named by the letters of names on the slide, in order.
    void place(const std::string& names)
    {
        for (char c : names)
            slide.addItem(std::make_unique<SceneItem>(&slide, std::string(1, c), &log));
        slide.setModified(false);
    }
    QV_Component* item(char name)
    {
        for (const auto& p : slide.items())
            if (static_cast<SceneItem*>(p.get())->name() == std::string(1, name))
                return p.get();
        return nullptr;
    }
    std::string order()
    {
        std::string out;
        for (const auto& p : slide.items())
            out += static_cast<SceneItem*>(p.get())->name();
        return out;
    }

    std::vector<std::string> log;
    SceneItem slide { nullptr, "slide", &log };
};

TEST_F(ItemsTest, AddItemAppendsOnTopAndMarksTheComponentModified)
{
    EXPECT_TRUE(slide.addItem(std::make_unique<SceneItem>(&slide, "a", &log)));
    EXPECT_TRUE(slide.modified());
    slide.addItem(std::make_unique<SceneItem>(&slide, "b", &log));
    EXPECT_EQ(order(), "ab");
    EXPECT_EQ(item('b')->root(), &slide);
}

TEST_F(ItemsTest, ZOrder)
{
    enum Op { front, back, forward, backward };
    const struct {
        const char* name;
        Op op;
        char target; // '?' names an item that is not on the slide
        const char* expected;
    } cases[] = {
        { "front of a middle item", front, 'b', "acdb" },
        { "front of the last", front, 'd', "abcd" },
        { "back of a middle item", back, 'c', "cabd" },
        { "back of the first", back, 'a', "abcd" },
        { "forward of a middle item", forward, 'b', "acbd" },
        { "forward of the first", forward, 'a', "bacd" },
        { "forward of the last", forward, 'd', "abcd" },
        { "backward of a middle item", backward, 'c', "acbd" },
        { "backward of the last", backward, 'd', "abdc" },
        { "backward of the first", backward, 'a', "abcd" },
        { "front of an absent item", front, '?', "abcd" },
        { "back of an absent item", back, '?', "abcd" },
        { "forward of an absent item", forward, '?', "abcd" },
        { "backward of an absent item", backward, '?', "abcd" },
    };
    SceneItem stranger(nullptr, "?", nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        while (!slide.items().empty())
            slide.removeItem(slide.items().front().get());
        place("abcd");
        QV_Component* target = c.target == '?' ? &stranger : item(c.target);
        switch (c.op) {
        case front:
            slide.bringToFront(target);
            break;
        case back:
            slide.sendToBack(target);
            break;
        case forward:
            slide.bringForward(target);
            break;
        case backward:
            slide.sendBackward(target);
            break;
        }
        EXPECT_EQ(order(), c.expected);
        // The callers mark and repaint.
        EXPECT_FALSE(slide.modified());
    }
}

TEST_F(ItemsTest, ZOrderWithOneItemChangesNothing)
{
    place("a");
    QV_Component* a = item('a');
    slide.bringToFront(a);
    slide.sendToBack(a);
    slide.bringForward(a);
    slide.sendBackward(a);
    EXPECT_EQ(order(), "a");
}

TEST_F(ItemsTest, NextItemWrapsRound)
{
    EXPECT_EQ(slide.nextItem(nullptr), nullptr);
    place("abc");
    SceneItem stranger(nullptr);
    EXPECT_EQ(slide.nextItem(item('a')), item('b'));
    EXPECT_EQ(slide.nextItem(item('b')), item('c'));
    EXPECT_EQ(slide.nextItem(item('c')), item('a'));
    EXPECT_EQ(slide.nextItem(nullptr), item('a'));
    EXPECT_EQ(slide.nextItem(&stranger), item('a'));
}

TEST_F(ItemsTest, RemoveItemDeletesThePresentItemOnce)
{
    place("abc");
    slide.removeItem(item('b'));
    EXPECT_EQ(order(), "ac");
    EXPECT_EQ(log, std::vector<std::string> { "deleted b" });
    EXPECT_TRUE(slide.modified());
    EXPECT_TRUE(slide.needsLayout());

    SceneItem stranger(nullptr, "?", &log);
    slide.setModified(false);
    slide.setNeedsLayout(false);
    slide.removeItem(&stranger);
    EXPECT_EQ(order(), "ac");
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(slide.modified());
    EXPECT_FALSE(slide.needsLayout());
}

TEST_F(ItemsTest, StartAndStopReachEveryItem)
{
    place("ab");
    slide.start();
    slide.stop();
    EXPECT_EQ(log, (std::vector<std::string> { "start slide", "start a", "start b", "stop slide", "stop a", "stop b" }));
}

TEST(QV_ComponentOwnership, DestructionDeletesTheOwnItemsButNoBorrowedListOrChild)
{
    std::vector<std::string> log;
    ItemList shown;
    auto child = std::make_unique<SceneItem>(nullptr, "child", &log);
    {
        SceneItem owner(nullptr, "owner", &log);
        owner.addItem(std::make_unique<SceneItem>(&owner, "own", &log));
        owner.addChild(child.get());
        // While a borrowed list is shown, every item operation works on it.
        shown.push_back(std::make_unique<SceneItem>(&owner, "x", &log));
        owner.useItems(&shown);
        owner.addItem(std::make_unique<SceneItem>(&owner, "y", &log));
        owner.sendToBack(shown[1].get());
        EXPECT_EQ(owner.items().size(), 2u);
        owner.removeItem(shown.front().get());
        EXPECT_EQ(log, std::vector<std::string> { "deleted y" });
        owner.useItems(nullptr);
        ASSERT_EQ(owner.items().size(), 1u);
    }
    EXPECT_EQ(log, (std::vector<std::string> { "deleted y", "deleted owner", "deleted own" }));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(static_cast<SceneItem*>(shown[0].get())->name(), "x");
}

// The names of the items of a list, in order.
std::string namesOf(const ItemList& items)
{
    std::string out;
    for (const auto& p : items)
        out += static_cast<SceneItem*>(p.get())->name();
    return out;
}

// The scheduler's worker draws the slide's items under the render
// interface's section; an edit of the list on the window thread waits for it.
TEST(QV_ComponentThreads, ItemListEditsWaitForTheDrawingThread)
{
    CanvasSlide slide(32, 32);
    ASSERT_TRUE(slide.ready);
    ItemList shown;
    shown.push_back(std::make_unique<SceneItem>(&slide, "x"));
    const struct {
        const char* name;
        std::function<void(const std::vector<QV_Component*>&)> edit;
        const char* after;
    } cases[] = {
        { "addItem", [&](const auto&) { slide.addItem(std::make_unique<SceneItem>(&slide, "d")); }, "abcd" },
        { "removeItem", [&](const auto& abc) { slide.removeItem(abc[1]); }, "ac" },
        { "bringToFront", [&](const auto& abc) { slide.bringToFront(abc[0]); }, "bca" },
        { "sendToBack", [&](const auto& abc) { slide.sendToBack(abc[2]); }, "cab" },
        { "bringForward", [&](const auto& abc) { slide.bringForward(abc[0]); }, "bac" },
        { "sendBackward", [&](const auto& abc) { slide.sendBackward(abc[2]); }, "acb" },
        { "setItems", [&](const auto&) { slide.setItems(&shown); }, "x" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        slide.setItems(nullptr);
        while (!slide.items().empty())
            slide.removeItem(slide.items().front().get());
        std::vector<QV_Component*> abc;
        for (const char* name : { "a", "b", "c" }) {
            slide.addItem(std::make_unique<SceneItem>(&slide, name));
            abc.push_back(slide.items().back().get());
        }

        std::mutex mutex;
        std::condition_variable changed;
        bool edited = false;
        ASSERT_TRUE(slide.ri->lock());
        std::thread editor([&] {
            c.edit(abc);
            std::scoped_lock hold(mutex);
            edited = true;
            changed.notify_one();
        });
        {
            // Time enough for an edit that does not wait to happen.
            std::unique_lock hold(mutex);
            EXPECT_FALSE(changed.wait_for(hold, std::chrono::milliseconds(100), [&] { return edited; }));
        }
        EXPECT_EQ(namesOf(slide.items()), "abc");
        slide.ri->unlock();
        editor.join();
        EXPECT_TRUE(edited);
        EXPECT_EQ(namesOf(slide.items()), c.after);
    }
    slide.setItems(nullptr);
}

TEST(QV_ComponentThreads, TheDrawingThreadEditsInsideItsOwnLock)
{
    CanvasSlide slide(32, 32);
    ASSERT_TRUE(slide.ready);
    ASSERT_TRUE(slide.ri->lock());
    slide.addItem(std::make_unique<SceneItem>(&slide, "a"));
    slide.addItem(std::make_unique<SceneItem>(&slide, "b"));
    slide.bringToFront(slide.items().front().get());
    slide.removeItem(slide.items().front().get());
    slide.ri->unlock();
    EXPECT_EQ(namesOf(slide.items()), "a");
}

// --- Roots ---------------------------------------------------------------------

// Stands where the slide stands: the root with a window and a selection.
class FakeSlide : public SceneItem {
public:
    FakeSlide()
        : SceneItem(nullptr)
    {
    }
    HWND getWindow() override { return reinterpret_cast<HWND>(&selected); }
    QV_Component* selectedItem() override { return selected; }
    QV_Component* selected = nullptr;
};

TEST(QV_ComponentRoot, ItemsAskTheirRootAndARootThatIsNoSlideAnswersNothing)
{
    FakeSlide slide;
    SceneItem item(&slide);
    SceneItem inner(&item);
    EXPECT_EQ(item.root(), &slide);
    EXPECT_EQ(inner.root(), &slide);
    EXPECT_EQ(inner.getWindow(), slide.getWindow());

    SceneItem alone(nullptr);
    SceneItem onAlone(&alone);
    EXPECT_EQ(alone.root(), &alone);
    EXPECT_EQ(onAlone.getWindow(), nullptr);
    EXPECT_EQ(onAlone.getInputEventManager(), nullptr);
    EXPECT_EQ(onAlone.getRenderInterface(), nullptr);
}

// Edits repaint the slide's whole window later; the z-order leaves that to its callers.
TEST(QV_ComponentRoot, EditsInvalidateTheSlideWindow)
{
    class WindowedSlide : public SceneItem {
    public:
        WindowedSlide()
            : SceneItem(nullptr)
        {
        }
        ~WindowedSlide() override { destroyFramebufferWindow(window); }
        HWND getWindow() override { return window; }
        HWND window = createFramebufferWindow(64, 48);
    };
    WindowedSlide slide;
    auto* item = new SceneItem(&slide, 1, 1, 0, 10, 10);
    slide.addItem(std::unique_ptr<QV_Component>(item));
    SceneItem stranger(nullptr);
    const struct {
        const char* name;
        std::function<void()> edit;
        bool repaints;
    } cases[] = {
        { "moveBy", [&] { item->moveBy(1, 2, 0); }, true },
        { "resizeBy", [&] { item->resizeBy(1, 2); }, true },
        { "rotateBy", [&] { item->rotateBy(5); }, true },
        { "removeItem of an absent item", [&] { slide.removeItem(&stranger); }, true },
        { "bringToFront", [&] { slide.bringToFront(item); }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ValidateRect(slide.window, nullptr);
        c.edit();
        RECT update {};
        EXPECT_EQ(GetUpdateRect(slide.window, &update, FALSE) != FALSE, c.repaints);
        if (c.repaints) {
            EXPECT_EQ(update.left, 0);
            EXPECT_EQ(update.top, 0);
            EXPECT_EQ(update.right, 64);
            EXPECT_EQ(update.bottom, 48);
        }
    }
}

// --- Transforms and the XML geometry ----------------------------------------

void expectMatrix(const Matrix4& actual, const Matrix4& expected)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(actual.m[i], expected.m[i]) << "element " << i;
}

// Where a point of the component's own coordinates lands on the slide.
std::pair<float, float> onSlide(const QV_Component& c, float x, float y)
{
    float ox = 0;
    float oy = 0;
    Matrix4::transformPoints(&c.transform(), &ox, &oy, &x, &y, 1);
    return { ox, oy };
}

class GeometryTest : public testing::Test {
protected:
    XmlNode element(const char16_t* text)
    {
        EXPECT_TRUE(doc.loadXML(text)) << std::string(doc.parseError().reason.begin(), doc.parseError().reason.end());
        return doc.documentElement();
    }
    XmlDocument doc;
};

TEST_F(GeometryTest, AnItemWritesItsGeometryAndReadsItBack)
{
    SceneItem item(nullptr, 120, 45, 0, 200, 100);
    XmlNode e = item.toXml(doc);
    EXPECT_EQ(e.nodeName(), u"component");
    EXPECT_EQ(e.getAttribute(u"x"), u"120");
    EXPECT_EQ(e.getAttribute(u"y"), u"45");
    EXPECT_EQ(e.getAttribute(u"transform"), u"1 0 0 0 0 1 0 0 0 0 1 0 120 45 0 1");
    EXPECT_EQ(e.getAttribute(u"width"), u"200");
    EXPECT_EQ(e.getAttribute(u"height"), u"100");
    EXPECT_EQ(e.getAttribute(u"fixToImage"), u"false");

    SceneItem back(nullptr);
    EXPECT_TRUE(back.readXml(e));
    expectMatrix(back.transform(), item.transform());
    EXPECT_EQ(back.getWidth(), 200);
    EXPECT_EQ(back.getHeight(), 100);
    EXPECT_FALSE(back.fixToImage());
}

TEST_F(GeometryTest, ATurnedItemSurvivesATripThroughTheDocumentText)
{
    SceneItem item(nullptr, 33, 71, 17, 201, 99);
    item.rotateBy(-40);
    item.moveBy(3, -8, 1);
    item.setFixToImage(true);
    doc.appendChild(item.toXml(doc));
    XmlDocument again;
    ASSERT_TRUE(again.loadXML(doc.xml()));

    SceneItem back(nullptr);
    back.readXml(again.documentElement());
    expectMatrix(back.transform(), item.transform());
    EXPECT_TRUE(back.fixToImage());
    EXPECT_EQ(back.getWidth(), 201);
}

TEST_F(GeometryTest, WithoutTransformThePositionIsAPureTranslation)
{
    SceneItem item(nullptr, 0, 0, 30, 10, 10);
    item.readXml(element(u"<textbox x='10' y='20' width='5' height='6'/>"));
    Matrix4 expected;
    Matrix4::setTranslation(&expected, 10, 20, 0);
    expectMatrix(item.transform(), expected);
    ASSERT_NE(item.shape(), nullptr);
    QV_Rect bounds;
    item.shape()->getBounds(bounds);
    EXPECT_EQ(bounds.x, 0);
    EXPECT_EQ(bounds.y, 0);
    EXPECT_EQ(bounds.width, 5);
    EXPECT_EQ(bounds.height, 6);
}

TEST_F(GeometryTest, MalformedGeometryRaisesAndChangesNothing)
{
    const char16_t* const transform = u"transform='2 0 0 0 0 3 0 0 0 0 1 0 5 6 0 1'";
    const struct {
        const char16_t* xml;
        HRESULT hr;
    } cases[] = {
        { u"<c x='1' y='2' height='3' fixToImage='true'/>", E_POINTER },
        { u"<c x='1' y='2' width='3' fixToImage='true'/>", E_POINTER },
        { u"<c y='2' width='3' height='3' fixToImage='true'/>", E_POINTER },
        { u"<c x='1' width='3' height='3' fixToImage='true'/>", E_POINTER },
        { u"<c TRANSFORM width='40000' height='3'/>", DISP_E_OVERFLOW },
        { u"<c x='-32769' y='0' width='1' height='3'/>", DISP_E_OVERFLOW },
        { u"<c x='1' y='2' width='wide' height='3'/>", DISP_E_TYPEMISMATCH },
        // A good transform is not taken while the rest fails.
        { u"<c TRANSFORM width='3' fixToImage='true'/>", E_POINTER },
        { u"<c TRANSFORM width='3' height='70000' fixToImage='true'/>", DISP_E_OVERFLOW },
        { u"<c TRANSFORM width='3' height='tall'/>", DISP_E_TYPEMISMATCH },
        // A transform holds exactly 16 numbers.
        { u"<c transform='2 0 0 0 0 3 x 5' x='1' y='1' width='1' height='1'/>", DISP_E_TYPEMISMATCH },
        { u"<c transform='2 0 0 0 0 3 0 0 0 0 1 0 5 6 0' width='1' height='1'/>", DISP_E_TYPEMISMATCH },
        { u"<c transform='2 0 0 0 0 3 0 0 0 0 1 0 5 6 0 1 7' width='1' height='1'/>", DISP_E_TYPEMISMATCH },
        { u"<c transform='2 0 0 0 0 3 0 0 0 0 1 0 5 6 0 1e99' width='1' height='1'/>", DISP_E_TYPEMISMATCH },
        { u"<c transform='' x='1' y='1' width='1' height='1'/>", DISP_E_TYPEMISMATCH },
    };
    for (const auto& c : cases) {
        std::u16string xml = c.xml;
        if (std::size_t at = xml.find(u"TRANSFORM"); at != std::u16string::npos)
            xml.replace(at, 9, transform);
        SCOPED_TRACE(utf16Trace(xml));
        SceneItem item(nullptr, 7, 9, 30, 11, 13);
        const Matrix4 before = item.transform();
        const QV_Shape* shape = item.shape();
        try {
            item.readXml(element(xml.c_str()));
            ADD_FAILURE() << "no error raised";
        } catch (const ComError& e) {
            EXPECT_EQ(e.hresult(), c.hr);
        }
        expectMatrix(item.transform(), before);
        EXPECT_EQ(item.shape(), shape);
        EXPECT_EQ(item.getWidth(), 11);
        EXPECT_EQ(item.getHeight(), 13);
        EXPECT_FALSE(item.fixToImage());
    }
}

TEST_F(GeometryTest, FixToImageTakesBooleansAndConvertsOtherValues)
{
    const struct {
        const char16_t* value; // null: the attribute is absent
        bool expected;
    } cases[] = {
        { nullptr, false },
        { u"true", true },
        { u"TRUE", true },
        { u"false", false },
        { u"1", true },
        { u"-2", true },
        { u"0", false },
        { u"", false },
        { u"yes", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? utf16Trace(c.value) : "absent");
        XmlNode e = element(u"<c x='0' y='0' width='1' height='1'/>");
        if (c.value)
            e.setAttribute(u"fixToImage", c.value);
        SceneItem item(nullptr);
        item.setFixToImage(!c.expected);
        item.readXml(e);
        EXPECT_EQ(item.fixToImage(), c.expected);
    }
}

TEST_F(GeometryTest, PropertiesAreAnEmptyElementOfTheTypeName)
{
    SceneItem item(nullptr, 5, 5, 0, 10, 10);
    XmlNode e = item.propertiesToXml(doc);
    EXPECT_EQ(e.xml(), u"<component/>");
}

TEST(QV_ComponentTransform, TheGeometryConstructorTurnsAboutTheShapeCentre)
{
    SceneItem item(nullptr, 100, 50, 90, 201, 100);
    // The centre, with the halves truncated, stays where the translation puts it.
    auto [cx, cy] = onSlide(item, 100, 50);
    EXPECT_NEAR(cx, 200, 1e-3);
    EXPECT_NEAR(cy, 100, 1e-3);
    // A quarter turn: the own x axis points down the slide.
    auto [ex, ey] = onSlide(item, 110, 50);
    EXPECT_NEAR(ex, 200, 1e-3);
    EXPECT_NEAR(ey, 110, 1e-3);
}

TEST(QV_ComponentTransform, RotateByKeepsTheCentreAndMoveByChoosesItsFrame)
{
    SceneItem item(nullptr, 100, 50, 0, 200, 100);
    item.rotateBy(90);
    EXPECT_TRUE(item.modified());
    auto [cx, cy] = onSlide(item, 100, 50);
    EXPECT_NEAR(cx, 200, 1e-3);
    EXPECT_NEAR(cy, 100, 1e-3);

    // After the transform: slide coordinates; before it: the turned own ones.
    SceneItem slideMove(nullptr, 100, 50, 90, 200, 100);
    slideMove.moveBy(10, 0, 1);
    auto [sx, sy] = onSlide(slideMove, 100, 50);
    EXPECT_NEAR(sx, 210, 1e-3);
    EXPECT_NEAR(sy, 100, 1e-3);
    SceneItem ownMove(nullptr, 100, 50, 90, 200, 100);
    ownMove.moveBy(10, 0, 0);
    auto [ox, oy] = onSlide(ownMove, 100, 50);
    EXPECT_NEAR(ox, 200, 1e-3);
    EXPECT_NEAR(oy, 110, 1e-3);
}

TEST(QV_ComponentTransform, ResizeByGrowsTheShapeAndAsksForLayout)
{
    SceneItem item(nullptr, 0, 0, 0, 20, 10);
    item.resizeBy(5, -3);
    EXPECT_EQ(item.getWidth(), 25);
    EXPECT_EQ(item.getHeight(), 7);
    EXPECT_TRUE(item.needsLayout());
    EXPECT_TRUE(item.modified());
}

TEST_F(GeometryTest, AResizedItemStaysInTheRangeItsDocumentCanHold)
{
    const struct {
        int dw, dh;
        int width, height;
    } cases[] = {
        { 40000, 0, 32767, 100 },
        { 0, -40000, 200, -32768 },
        { INT_MAX, INT_MIN, 32767, -32768 },
        { 32567, -32868, 32767, -32768 }, // exactly the ends
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dw) + " " + std::to_string(c.dh));
        SceneItem item(nullptr, 10, 20, 0, 200, 100);
        item.resizeBy(c.dw, c.dh);
        item.moveBy(50000, 0, 1);
        EXPECT_EQ(item.getWidth(), c.width);
        EXPECT_EQ(item.getHeight(), c.height);

        XmlDocument written;
        written.appendChild(item.toXml(written));
        XmlDocument again;
        ASSERT_TRUE(again.loadXML(written.xml()));
        SceneItem back(nullptr);
        try {
            back.readXml(again.documentElement());
        } catch (const ComError& e) {
            ADD_FAILURE() << "the written item cannot be read: " << std::hex << e.hresult();
            continue;
        }
        EXPECT_EQ(back.getWidth(), c.width);
        EXPECT_EQ(back.getHeight(), c.height);
        expectMatrix(back.transform(), item.transform());
    }
}

// --- Drawing under the transform ---------------------------------------------

// Records the matrix it is drawn with.
class DrawnItem : public SceneItem {
public:
    using SceneItem::SceneItem;
    void renderAt(RenderInterface* ri, std::uint32_t ms) override { drawn.push_back({ "at", ms, ri->matrix }); }
    void renderOverlayAt(RenderInterface* ri, std::uint32_t ms) override
    {
        drawn.push_back({ "overlay", ms, ri->matrix });
    }
    struct Draw {
        std::string pass;
        std::uint32_t ms;
        Matrix4 matrix;
    };
    std::vector<Draw> drawn;
};

class PaintedSlide : public SceneItem {
public:
    PaintedSlide()
        : SceneItem(nullptr)
    {
    }
    RenderInterfaceEx* getRenderInterface() override { return &ri; }
    RenderInterfaceEx ri;
};

TEST(QV_ComponentDrawing, PushTransformPutsTheOwnTransformFirst)
{
    PaintedSlide slide;
    Matrix4::setScale(&slide.ri.matrix, 2, 2, 1);
    const Matrix4 enclosing = slide.ri.matrix;
    SceneItem item(&slide, 100, 50, 0, 20, 10);
    ASSERT_EQ(item.pushTransform(), &slide.ri);
    int x = 10;
    int y = 0;
    Matrix4::transformPoint(&slide.ri.matrix, &x, &y);
    EXPECT_EQ(x, 220);
    EXPECT_EQ(y, 100);
    slide.ri.popMatrix();
    expectMatrix(slide.ri.matrix, enclosing);
}

TEST(QV_ComponentDrawing, TickDrawsBothPassesAtTheTimeAndRestoresTheMatrix)
{
    PaintedSlide slide;
    DrawnItem item(&slide, 7, 8, 0, 20, 10);
    EXPECT_EQ(item.tick(1500), 0);
    ASSERT_EQ(item.drawn.size(), 2u);
    EXPECT_EQ(item.drawn[0].pass, "at");
    EXPECT_EQ(item.drawn[1].pass, "overlay");
    for (const auto& d : item.drawn) {
        EXPECT_EQ(d.ms, 1500u);
        expectMatrix(d.matrix, item.transform());
    }
    expectMatrix(slide.ri.matrix, identityMatrix);
    EXPECT_TRUE(slide.ri.matrixStack.empty());
}

TEST(QV_ComponentDrawing, WithoutARenderInterfaceNothingIsDrawn)
{
    SceneItem alone(nullptr);
    DrawnItem item(&alone, 0, 0, 0, 20, 10);
    EXPECT_EQ(item.pushTransform(), nullptr);
    EXPECT_EQ(item.tick(10), 0);
    EXPECT_TRUE(item.drawn.empty());
}

// --- Hit tests ------------------------------------------------------------------

TEST(QV_ComponentHitTest, Table)
{
    // A 200 x 100 item at (100, 50); its property button as the frame sets it.
    FakeSlide slide;
    SceneItem item(&slide, 100, 50, 0, 200, 100);
    item.setPropertyButton({ 176, 0, 200, 24 });
    const int none = -1;
    const struct {
        const char* name;
        float x, y;
        bool selected;
        int kind; // none: no hit
        int handle;
    } cases[] = {
        { "top-left corner", 100, 50, false, kHitBody, 0 },
        { "bottom-right corner", 300, 150, false, kHitBody, 0 },
        { "inside, fraction truncated", 100.9f, 150.9f, false, kHitBody, 0 },
        { "5 outside top-left", 95, 45, false, kHitCornerHandle, 1 },
        { "handle 1 edge", 93, 43, false, kHitCornerHandle, 1 },
        { "just outside handle 1", 92, 43, false, none, 0 },
        { "5 outside top-right", 305, 45, false, kHitCornerHandle, 3 },
        { "handle 3 edge", 307, 43, false, kHitCornerHandle, 3 },
        { "just outside handle 3", 308, 43, false, none, 0 },
        { "5 outside bottom-right", 305, 155, false, kHitCornerHandle, 5 },
        { "handle 5 edge", 307, 157, false, kHitCornerHandle, 5 },
        { "just outside handle 5", 307, 158, false, none, 0 },
        { "5 outside bottom-left", 95, 155, false, kHitCornerHandle, 7 },
        { "handle 7 edge", 93, 157, false, kHitCornerHandle, 7 },
        { "5 outside the top edge", 200, 45, false, kHitFrameMargin, 0 },
        { "margin edge, left", 93, 100, false, kHitFrameMargin, 0 },
        { "just outside the left margin", 92, 100, false, none, 0 },
        { "just outside the bottom margin", 200, 158, false, none, 0 },
        { "10 outside", 90, 40, false, none, 0 },
        { "property button, selected", 276, 50, true, kHitPropertyButton, 0 },
        { "property button's last pixel", 299, 73, true, kHitPropertyButton, 0 },
        { "right of the property button", 300, 50, true, kHitBody, 0 },
        { "below the property button", 276, 74, true, kHitBody, 0 },
        { "property button, not selected", 276, 50, false, kHitBody, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        slide.selected = c.selected ? &item : nullptr;
        HitResult result { &slide, 99, 99 };
        bool hit = item.hitTest({ c.x, c.y }, result);
        if (c.kind == none) {
            EXPECT_FALSE(hit);
            EXPECT_EQ(result.component, &slide);
            EXPECT_EQ(result.kind, 99);
            continue;
        }
        EXPECT_TRUE(hit);
        EXPECT_EQ(result.component, &item);
        EXPECT_EQ(result.kind, c.kind);
        if (c.kind == kHitCornerHandle) {
            EXPECT_EQ(result.handle, c.handle);
        }
    }
}

TEST(QV_ComponentHitTest, FollowsTheTransform)
{
    SceneItem item(nullptr, 100, 50, 0, 200, 100);
    item.rotateBy(90);
    HitResult result;
    // Turned about (200, 100), the item covers x 150..250 and y 0..200.
    EXPECT_TRUE(item.hitTest({ 200, 10 }, result));
    EXPECT_EQ(result.kind, kHitBody);
    EXPECT_FALSE(item.hitTest({ 290, 100 }, result));
}

TEST(QV_ComponentHitTest, NothingHitsAFlattenedItem)
{
    SceneItem item(nullptr, 0, 0, 0, 200, 100);
    Matrix4::scale(&item.transform(), 0, 1, 1, 0);
    HitResult result;
    EXPECT_FALSE(item.hitTest({ 0, 0 }, result));
    EXPECT_EQ(result.component, nullptr);
}

// --- Shapes ---------------------------------------------------------------------

TEST(QV_Rect, ContainsBothEnds)
{
    QV_Rect r(10, 20, 5, 3);
    EXPECT_TRUE(r.contains(10, 20));
    EXPECT_TRUE(r.contains(15, 23));
    EXPECT_FALSE(r.contains(9, 20));
    EXPECT_FALSE(r.contains(16, 20));
    EXPECT_FALSE(r.contains(10, 24));
    QV_Rect wide(INT_MAX - 1, 0, INT_MAX, 1);
    EXPECT_TRUE(wide.contains(INT_MAX, 1));
}

TEST(QV_Rect, WritesAShapeAndReadsTheRectLeniently)
{
    XmlDocument doc;
    XmlNode shape = QV_Rect(-3, 4, 50, 60).toXml(doc);
    EXPECT_EQ(shape.xml(), u"<shape><rect x=\"-3\" y=\"4\" width=\"50\" height=\"60\"/></shape>");

    QV_Rect back(1, 1, 1, 1);
    back.readXml(shape.firstChild());
    EXPECT_EQ(back.x, -3);
    EXPECT_EQ(back.y, 4);
    EXPECT_EQ(back.width, 50);
    EXPECT_EQ(back.height, 60);

    ASSERT_TRUE(doc.loadXML(u"<rect x='12px' y='abc' width=' 7'/>"));
    back.readXml(doc.documentElement());
    EXPECT_EQ(back.x, 12);
    EXPECT_EQ(back.y, 0);
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.height, 0);
}

TEST(QV_Rect, CloneAndGrow)
{
    QV_Rect r(1, 2, 3, 4);
    std::unique_ptr<QV_Shape> copy = r.clone();
    r.grow(10, -1);
    QV_Rect bounds;
    copy->getBounds(bounds);
    EXPECT_EQ(bounds.width, 3);
    EXPECT_EQ(bounds.height, 4);
    EXPECT_EQ(r.width, 13);
    EXPECT_EQ(r.height, 3);
    r.grow(INT_MAX, 0);
    EXPECT_EQ(r.width, INT_MAX);
}

} // namespace
