#include "engine/scene/SelectionFrame.h"

#include "engine/graphics/raster/Rasterizer.h"
#include "engine/graphics/render/RenderInterface.h"
#include "engine/scene/QV_Component.h"

#include <cstdint>

namespace {

// Diagonal hatching, 1 for the frame colour and 0 for the back colour.
constexpr std::uint8_t kHatch[64] = {
    0, 0, 0, 1, 0, 0, 0, 1, //
    0, 0, 1, 0, 0, 0, 1, 0, //
    0, 1, 0, 0, 0, 1, 0, 0, //
    1, 0, 0, 0, 1, 0, 0, 0, //
    0, 0, 0, 1, 0, 0, 0, 1, //
    0, 0, 1, 0, 0, 0, 1, 0, //
    0, 1, 0, 0, 0, 1, 0, 0, //
    1, 0, 0, 0, 1, 0, 0, 0, //
};

constexpr int kFill = 0;
constexpr int kPatternFill = 2;
constexpr int kPropertyButtonSide = 24;

void setColor(ColorRGBA& color, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    ColorRGBA::set(&color, 0, red, green, blue, 255);
}

} // namespace

void drawSelectionFrame(QV_Component* component, bool active)
{
    if (!component)
        return;
    RenderInterfaceEx* ri = component->pushTransform();
    if (!ri)
        return;
    const int w = component->getWidth();
    const int h = component->getHeight();
    if (Rasterizer* r = ri->rasterizer.get()) {
        RenderContext& context = ri->context;
        context.setPattern(kHatch, 8, 8);
        setColor(context.color, 255, 255, 255);
        setColor(context.backColor, 0, 0, 0);
        // Hatched borders, leaving the corners to the handles.
        r->drawRect(-6, -6, w + 6, -1, kPatternFill);
        r->drawRect(-6, h + 1, w + 6, h + 6, kPatternFill);
        r->drawRect(-6, 1, -1, h - 1, kPatternFill);
        r->drawRect(w + 1, 1, w + 6, h - 1, kPatternFill);
        // Handles: a black square with a lighter one inside.
        setColor(context.color, 0, 0, 0);
        r->drawRect(-8, -8, 0, 0, kFill);
        r->drawRect(w - 1, -8, w + 7, 0, kFill);
        r->drawRect(-8, h - 1, 0, h + 7, kFill);
        r->drawRect(w - 1, h - 1, w + 7, h + 7, kFill);
        if (active)
            setColor(context.color, 0, 255, 0);
        else
            setColor(context.color, 255, 255, 255);
        r->drawRect(-7, -7, -1, -1, kFill);
        r->drawRect(w, -7, w + 6, -1, kFill);
        r->drawRect(-7, h, -1, h + 6, kFill);
        r->drawRect(w, h, w + 6, h + 6, kFill);
        if (active)
            setColor(context.color, 255, 255, 255);
    }
    component->setPropertyButton({ w - kPropertyButtonSide, 0, w, kPropertyButtonSide });
    // FIXME: draw the property button's picture ("B_COMP_PROP") at its
    // left-top corner once the module resources and drawSurface exist.
    ri->popMatrix();
}
