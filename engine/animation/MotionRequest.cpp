/*
 * Turns a request's time into a unit's matrix or texture stages. Both paths check that the effect
 * is playable, normalise the seconds by the bound duration, let the context map that time for the
 * unit, and then look up the playing group and its fraction. Motions multiply the group's
 * animaters onto a base matrix; shaders fill the render context's stages. The built animaters and
 * shaders belong to the effect, so evaluating one unit changes objects that the next unit uses.
 */
#include "engine/animation/MotionRequest.h"

#include "engine/animation/AnimVectorContext.h"
#include "engine/animation/AnimVectorInst.h"
#include "engine/animation/Animater.h"
#include "engine/animation/Shader.h"
#include "engine/graphics/render/RenderInterface.h"
#include "platform/base/CheckedMath.h"

#include <algorithm>
#include <cmath>

namespace {

// Whether the bound effect has anything to play: groups with items, a
// length to divide by and, for motions, the size breaks of its end matrices.
// Anything less would reach the rasterizer as group -1 or as NaN matrices.
bool playable(const AnimVectorContext& c, bool needsSizes)
{
    if (!c.owner || c.groupTiming.empty() || (needsSizes && c.sizeBreaks.empty()) || !std::isfinite(c.boundDuration)
        || c.boundDuration <= 0.0f)
        return false;
    // One group with items is enough, so the group that plays may still be empty; its motion is
    // then the base matrix alone.
    for (std::size_t g = 0; g < c.groupTiming.size(); ++g) {
        if (c.itemCount(static_cast<int>(g)) > 0)
            return true;
    }
    return false;
}

float normalisedTime(float seconds, const AnimVectorContext& c)
{
    // Call this only after playable, which rules out a duration of 0. With a start of 2 s and a
    // duration of 4 s, 3 s gives 0.25; times before the start come out negative.
    return (seconds - c.startTime) / c.boundDuration;
}

// The unit's box origin, in whole pixels.
int originOffset(int side, float fraction)
{
    return saturatingToInt(static_cast<double>(side) * static_cast<double>(fraction));
}

// The two translations cancel except for (x, y) when nothing animates or scales: x + ox - ox is x.
// Between them stand the animation and the scale, which therefore act about the origin and not the
// box's corner.
bool placeUnit(MotionRequest& request, RenderInterface* ri, int x, int y, int width, int height, const float* scale,
    int index)
{
    if (!request.context) {
        if (ri)
            Matrix4::translate(&ri->matrix, static_cast<float>(x), static_cast<float>(y), 0, 0);
        return true;
    }
    const int ox = originOffset(width, request.context->originX);
    const int oy = originOffset(height, request.context->originY);
    // Evaluated even without a render interface, since callers may want only the visibility and
    // the request's matrix.
    const bool visible = evaluateUnitMatrix(request, index);
    if (!ri)
        return visible;
    Matrix4& m = ri->matrix;
    // The sum is widened first, because x plus a saturated offset could overflow an int.
    Matrix4::translate(&m, static_cast<float>(static_cast<long long>(x) + ox),
        static_cast<float>(static_cast<long long>(y) + oy), 0, 0);
    Matrix4::multiply(&m, &request.matrix);
    if (scale)
        Matrix4::scale(&m, *scale, *scale, 1, 0);
    Matrix4::translate(&m, static_cast<float>(-ox), static_cast<float>(-oy), 0, 0);
    return visible;
}

} // namespace

bool evaluateUnitMatrix(MotionRequest& request, int index)
{
    AnimVectorContext* c = request.context;
    if (!c || !playable(*c, true)) {
        request.matrix = identityMatrix;
        return true;
    }
    float t = normalisedTime(request.time, *c);
    bool visible = true;
    // The mapping rewrites t in place for this unit; the group lookup below needs the mapped
    // value.
    const bool active = c->mapUnitTime(&t, index, request.unitCount, &visible);
    if (!visible)
        return false;
    if (!active) {
        request.matrix = identityMatrix;
        return true;
    }
    float fraction = 1.0f;
    const int group = c->groupAt(t, &fraction);
    // The animaters multiply onto this matrix in item order, and matrix products do not commute,
    // so the order of the items matters.
    request.matrix = c->baseMatrix(group, request.size);
    for (int i = 0; i < c->itemCount(group); ++i) {
        Animater* animater = c->owner->builtAnimater(group, i);
        if (!animater)
            continue;
        // Set before every evaluation, because the animater may still hold the values of another
        // unit or element.
        animater->setEnvironment(request.env);
        animater->setSize(request.size);
        const Matrix4 step = animater->evaluate(1, fraction);
        Matrix4::multiply(&request.matrix, &step);
    }
    return true;
}

bool applyMotion(MotionRequest& request, RenderInterface* ri, int x, int y, int width, int height, int index)
{
    return placeUnit(request, ri, x, y, width, height, nullptr, index);
}

bool applyMotionScaled(MotionRequest& request, RenderInterface* ri, int x, int y, int width, int height, float scale,
    int index)
{
    return placeUnit(request, ri, x, y, width, height, &scale, index);
}

void applyShader(const ShaderRequest& request, RenderInterface* ri, int index)
{
    if (!ri)
        return;
    RenderContext& rc = ri->context;
    AnimVectorContext* c = request.context;
    // Cleared first, so that each early return below leaves the unit without stages instead of
    // with those of the unit drawn before.
    rc.setStageCount(0);
    if (!c || !playable(*c, false))
        return;
    float t = normalisedTime(request.time, *c);
    bool visible = true;
    // The result is not used here: unlike a motion, a shader is evaluated for an inactive unit
    // too, as long as it is visible.
    c->mapUnitTime(&t, index, request.unitCount, &visible);
    if (!visible)
        return;
    float fraction = 1.0f;
    // Only the group's first item supplies a shader; further items are not looked at.
    Shader* shader = c->owner->builtShader(c->groupAt(t, &fraction), 0);
    if (!shader)
        return;
    rc.stageCombine = c->mode;
    auto* textures = dynamic_cast<RenderInterfaceEx*>(ri);
    // A shader with three units fills two stages and its third unit is ignored.
    const int stages = static_cast<int>(std::min<std::size_t>(shader->units.size(), 2));
    rc.setStageCount(stages);
    for (int s = 0; s < stages; ++s) {
        ShaderUnit& unit = shader->units[static_cast<std::size_t>(s)];
        int wrapU = 0;
        int wrapV = 0;
        int channel = 0;
        const std::string& name = unit.currentSource(1, fraction, &wrapU, &wrapV, &channel);
        // The stage is kept with a null texture when the interface cannot look textures up or the
        // source has no name; its matrix and colour still apply.
        Surface* texture = textures && !name.empty() ? textures->findTexture(name.c_str(), channel) : nullptr;
        rc.setStageTexture(s, texture, wrapU, wrapV);
        // The texture-coordinate program acts about the origin, given in
        // texture coordinates (0.5, 0.5 is the texture's centre).
        Matrix4 m = unit.evaluateTexCoords(1, fraction);
        Matrix4::translate(&m, c->originX, c->originY, 0, 1);
        Matrix4::translate(&m, -c->originX, -c->originY, 0, 0);
        rc.setStageMatrix(s, m.m);
        rc.setStageCorners(s, nullptr, nullptr);
        const UnitColour& colour = unit.evaluateColour(1, fraction);
        for (int k = 0; k < 4; ++k)
            rc.stages[s].color.c[k] = colour[static_cast<std::size_t>(k)];
    }
}
