#pragma once

// What the slide tests share: a set-up session (its work folder and the
// clipboard formats) over a copy of the installation, items that paint
// their shape in one colour and write what happens to them into one log, a
// clip-art stand-in, a recording view, and a slide over a framebuffer window
// that shows an album made from XML text.

#include "engine/graphics/raster/Rasterizer.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/QV_InputEventManager.h"
#include "engine/scene/QV_RCView.h"
#include "engine/scene/Session.h"
#include "platform/base/RecordingMessageBox.h"
#include "platform/xml/TypedText.h"
#include "platform/base/Cp949.h"
#include "tests/engine/scene/BackgroundFixture.h"
#include "tests/engine/scene/CanvasSlide.h"
#include "tests/engine/scene/SceneItem.h"
#include "tests/engine/scene/WorkSession.h"
#include "tests/support/InstallationCopy.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Everything the painted items, the clip-art stand-ins and the recording
// view did, in order.
inline std::vector<std::string>& slideLog()
{
    static std::vector<std::string> log;
    return log;
}

class TestMouseFace : public QV_MouseListener { };

// A "textbox" for the factory: fills its shape with "colour" (0xRRGGBB) and
// keeps a "name"; its properties are its colour.
class PaintItem : public SceneItem {
public:
    explicit PaintItem(QV_Component* parent)
        : SceneItem(parent)
    {
        setMouseListener(&face);
    }
    PaintItem(QV_Component* parent, const std::string& itemName, int x, int y, int w, int h, std::uint32_t rgb)
        : SceneItem(parent)
        , label(itemName)
        , colour(rgb)
    {
        setShape(std::make_unique<QV_Rect>(0, 0, w, h));
        Matrix4::setTranslation(&transform(), static_cast<float>(x), static_cast<float>(y), 0);
        setMouseListener(&face);
    }

    std::u16string_view getTypeName() const override { return u"textbox"; }
    XmlNode toXml(const XmlDocument& document) override
    {
        XmlNode element = QV_Component::toXml(document);
        element.setAttribute(u"name", cp949ToUtf16(label));
        element.setAttribute(u"colour", static_cast<unsigned>(colour));
        return element;
    }
    XmlNode propertiesToXml(const XmlDocument& document) override
    {
        XmlNode element = QV_Component::propertiesToXml(document);
        element.setAttribute(u"colour", static_cast<unsigned>(colour));
        return element;
    }
    bool readXml(const XmlNode& element) override
    {
        QV_Component::readXml(element);
        if (auto text = element.getAttribute(u"name"))
            label = utf16ToCp949(*text);
        return readProperties(element);
    }
    bool readProperties(const XmlNode& element) override
    {
        if (auto text = element.getAttribute(u"colour"))
            colour = toUInt32(*text);
        return true;
    }

    void render(RenderInterface* ri) override
    {
        slideLog().push_back("render " + label);
        ColorRGBA::set(&ri->context.color, 0, static_cast<std::uint8_t>(colour >> 16),
            static_cast<std::uint8_t>(colour >> 8), static_cast<std::uint8_t>(colour), 255);
        ri->rasterizer->drawRect(0, 0, getWidth() - 1, getHeight() - 1, 0);
    }
    void renderAt(RenderInterface*, std::uint32_t ms) override
    {
        slideLog().push_back("renderAt " + label + " " + std::to_string(ms));
    }
    void renderOverlayAt(RenderInterface*, std::uint32_t ms) override
    {
        slideLog().push_back("overlay " + label + " " + std::to_string(ms));
    }
    void setSelected(bool selected) override { slideLog().push_back(std::string(selected ? "select " : "unselect ") + label); }
    void activate() override { slideLog().push_back("activate " + label); }
    void deactivate() override { slideLog().push_back("deactivate " + label); }
    ~PaintItem() override { slideLog().push_back("deleted " + label); }

    std::string label;
    std::uint32_t colour = 0;
    TestMouseFace face;
};

// A clip-art picture as its XML form tells it: "type" local or remote.
class ClipItem : public PaintItem {
public:
    using PaintItem::PaintItem;
    std::u16string_view getTypeName() const override { return u"rasterClipart"; }
    XmlNode toXml(const XmlDocument& document) override
    {
        XmlNode element = PaintItem::toXml(document);
        element.setAttribute(u"type", remote ? u"remote" : u"local");
        return element;
    }
    bool readXml(const XmlNode& element) override
    {
        PaintItem::readXml(element);
        remote = element.getAttribute(u"type") != u"local";
        return true;
    }
    bool remote = false;
};

// Draws as the plain view does and writes its hooks into the log.
class RecordingView : public QV_RCView {
public:
    using QV_RCView::QV_RCView;
    void setSelected(bool selected) override { slideLog().push_back(std::string("view ") + (selected ? "1" : "0")); }
    void setPointerState(PointerState state) override
    {
        slideLog().push_back("pointer " + std::to_string(static_cast<int>(state)));
    }
    void showContextMenu(bool show, int x, int y, UINT command) override
    {
        slideLog().push_back("menu " + std::to_string(show) + " " + std::to_string(x) + " " + std::to_string(y) + " "
            + std::to_string(command));
    }
    bool updateCursor() override
    {
        slideLog().push_back("cursor");
        return true;
    }
    QV_MouseListener* mouseListener() override { return &face; }
    TestMouseFace face;
};

// An item's edit view as the focused listener it becomes.
class TestKeyListener : public QV_KeyListener { };

// The colour at (x, y) of a 24-bit photo that differs in every pixel.
inline std::uint32_t photoPixel(int x, int y)
{
    return static_cast<std::uint32_t>(x * 5 + 1) << 16 | static_cast<std::uint32_t>(y * 7 + 1) << 8 | 0x40u;
}

inline COLORREF asColorref(std::uint32_t rgb)
{
    return RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
}

// The factory makes painted items of "textbox" and clip-art stand-ins of
// "rasterClipart" while installed, with an empty log; nothing once removed.
inline void installTestItems(bool install)
{
    const ComponentFactory::Creator paint = [](QV_Component* parent) -> std::unique_ptr<QV_Component> {
        return std::make_unique<PaintItem>(parent);
    };
    const ComponentFactory::Creator clip = [](QV_Component* parent) -> std::unique_ptr<QV_Component> {
        return std::make_unique<ClipItem>(parent);
    };
    ComponentFactory::setCreator(ComponentKind::textBox, install ? paint : nullptr);
    ComponentFactory::setCreator(ComponentKind::rasterClipArt, install ? clip : nullptr);
    slideLog().clear();
}

class SlideTest : public testing::Test {
public:
    static constexpr int kWidth = 48;
    static constexpr int kHeight = 32;

protected:
    void SetUp() override
    {
        work = startWorkSession(loader);
        ASSERT_FALSE(work.empty());
        installTestItems(true);
        slide = std::make_unique<CanvasSlide>(kWidth, kHeight, work);
        ASSERT_TRUE(slide->ready);
    }
    void TearDown() override
    {
        slide.reset();
        installTestItems(false);
        endWorkSession();
    }

    // Loads the album text, builds its items with the slide as parent and
    // shows the scene at index.
    void showAlbum(const std::string& text, int index)
    {
        writeBytes(albumDir.file("album.xml"), text);
        ASSERT_TRUE(slide->album.load(albumDir.file("album.xml")));
        slide->album.buildComponents(slide.get());
        slide->album.selectScene(index);
        slide->loadScene();
    }
    // The photo as a bitmap file in the work folder, under name.
    void writePhoto(const std::string& name, int width, int height) const
    {
        writeBytes(work + name, photoBmp(width, height, photoPixel));
    }

    // Draws the slide as a repaint does and shows it.
    void paint()
    {
        ASSERT_TRUE(slide->ri->lock());
        slide->render(slide->ri);
        slide->ri->unlock();
        ASSERT_TRUE(slide->ri->present(nullptr));
    }
    PaintItem* item(int index) const
    {
        return dynamic_cast<PaintItem*>(slide->items().at(static_cast<std::size_t>(index)).get());
    }
    std::vector<std::string> takeLog()
    {
        std::vector<std::string> log = slideLog();
        slideLog().clear();
        return log;
    }
    // Whether the window is waiting for a repaint; validates it.
    bool invalidated()
    {
        RECT r {};
        const bool any = GetUpdateRect(slide->window, &r, FALSE);
        ValidateRect(slide->window, nullptr);
        return any;
    }

    InstallationCopy installation { VUZO_INSTALLATION };
    AcceptingLoader loader;
    RecordingMessageBox boxes;
    TempDir albumDir;
    std::string work;
    std::unique_ptr<CanvasSlide> slide;
};
