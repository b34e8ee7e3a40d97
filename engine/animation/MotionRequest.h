#pragma once

// Evaluation of a bound effect for one unit of an element at a time: the
// matrix that places and animates a text unit or a clip-art item, or the
// texture stages of a shader effect, written into the render interface
// that draws the unit. The requests are the caller's, kept for one element;
// the functions run on the thread that draws and change the effect's built
// animaters and shaders, the render interface's matrix and its stages.
//
// A context that is not bound, or whose effect has no groups, no items in
// the playing group, no size breaks (motions) or no length, draws its unit
// unanimated (motions) or untextured (shaders).

#include "engine/animation/MatrixOpEntry.h"
#include "engine/graphics/raster/Matrix4.h"

class AnimVectorContext;
class RenderInterface;

struct MotionRequest {
    float time = 0.0f; // seconds on the element's own time line
    const AnimEnvironment* env = nullptr; // the element's, for the "by env" operations
    int size = 0; // the unit's, for the "by size" operations and the end matrices
    AnimVectorContext* context = nullptr; // null: the element has no motion
    int unitCount = 0;
    Matrix4 matrix = identityMatrix; // the last evaluation's
};

struct ShaderRequest {
    float time = 0.0f;
    AnimVectorContext* context = nullptr;
    int unitCount = 0;
};

// The animation of unit index at the request's time into its matrix
// (identity while the unit shows unanimated, unchanged while it is hidden);
// whether the unit shows.
bool evaluateUnitMatrix(MotionRequest& request, int index);
// Composes into ri's current matrix the unit's placement at (x, y) and its
// animation about the context's origin inside the width by height box
// (truncated to whole pixels); without a context only the placement.
// Whether the unit shows.
bool applyMotion(MotionRequest& request, RenderInterface* ri, int x, int y, int width, int height, int index);
// The same with a uniform scale after the animation; without a context the
// placement alone.
bool applyMotionScaled(MotionRequest& request, RenderInterface* ri, int x, int y, int width, int height, float scale,
    int index);
// The render context's stages (at most two), their textures, matrices and
// colours and its mode for unit index; no stage without a context or while
// the unit is hidden.
void applyShader(const ShaderRequest& request, RenderInterface* ri, int index);
