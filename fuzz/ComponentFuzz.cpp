// Loads the input as a document and builds a component from every element
// through the factory, as a package's scenes are built (the real text
// boxes, clip-art items and balloons, over an item cache without pictures);
// then writes each one's geometry, reads it back, hit-tests it, draws it
// and its selection frame into a small back buffer, and starts and stops it.

#include "engine/scene/ComponentFactory.h"
#include "engine/scene/QV_RasterClipArt.h"
#include "engine/scene/QV_TextBalloon.h"
#include "engine/scene/QV_TextBox.h"
#include "engine/scene/QV_VectorClipArt.h"
#include "engine/scene/SelectionFrame.h"
#include "fuzz/FuzzSupport.h"
#include "platform/xml/XmlDom.h"
#include "tests/engine/scene/CanvasSlide.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {

bool sameFloat(float a, float b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

void exercise(const XmlDocument& doc, CanvasSlide& slide, std::unique_ptr<QV_Component> item)
{
    // The geometry that was read is the geometry that is written.
    XmlNode written = item->toXml(doc);
    SceneItem back(&slide);
    back.readXml(written);
    for (int i = 0; i < 16; ++i)
        if (!sameFloat(back.transform().m[i], item->transform().m[i]))
            __builtin_trap();
    if (back.getWidth() != item->getWidth() || back.getHeight() != item->getHeight()
        || back.fixToImage() != item->fixToImage())
        __builtin_trap();

    HitResult result;
    const float w = static_cast<float>(item->getWidth());
    const float h = static_cast<float>(item->getHeight());
    for (QV_Point p : { QV_Point { 0, 0 }, QV_Point { w, h }, QV_Point { -7, -7 }, QV_Point { w + 7, h / 2 } })
        item->hitTest(p, result);
    // Any transform a document gives draws within the buffer and leaves
    // the matrix stack as it found it.
    if (RenderInterfaceEx* ri = slide.getRenderInterface(); ri && ri->lock()) {
        item->renderTransformed();
        item->renderAtTransformed(1500);
        drawSelectionFrame(item.get(), true);
        ri->unlock();
        if (!ri->matrixStack.empty())
            __builtin_trap();
    }
    item->start();
    item->stop();
    item->rotateBy(33);
    item->resizeBy(-5, 9);
    item->hitTest({ w / 2, h / 2 }, result);
    QV_Component* placed = item.get();
    slide.addItem(std::move(item));
    slide.bringForward(placed);
    slide.sendToBack(placed);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceMessageBoxes();
    ComponentFactory::setCreator(ComponentKind::rasterClipArt, QV_RasterClipArt::create);
    ComponentFactory::setCreator(ComponentKind::vectorClipArt, QV_VectorClipArt::create);
    ComponentFactory::setCreator(ComponentKind::textBalloon, QV_TextBalloon::create);
    ComponentFactory::setCreator(ComponentKind::textBox, QV_TextBox::create);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    XmlDocument doc;
    if (!loadXmlInput(doc, data, size))
        return 0;
    CanvasSlide slide(64, 48);
    int built = 0;
    for (const XmlNode& n : doc.documentElement().selectNodes(u"descendant-or-self::node()")) {
        try {
            if (std::unique_ptr<QV_Component> item = ComponentFactory::instance()->create(n, &slide))
                exercise(doc, slide, std::move(item));
        } catch (const ComError&) {
            // A malformed element stops nothing else here.
        }
        if (++built == 256)
            break;
    }
    for (const auto& item : slide.items())
        slide.nextItem(item.get());
    return 0;
}
