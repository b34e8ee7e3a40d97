#pragma once

// The transitions that move the pictures: pushes (both pictures travel),
// slides (the incoming one covers the outgoing one), zooms and the cube-like
// squeeze. Exported tasks of the effect module; any thread.

#include "plugins/PluginExports.h"

extern "C" {

// Both pictures travel left: the incoming one pushes in from the right (and
// the other three directions).
void transitionPushLeft(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to);
void transitionPushRight(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to);
void transitionPushUp(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to);
void transitionPushDown(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to);
// The incoming picture travels left over the outgoing one, which stays (and
// the other three directions).
void transitionSlideLeft(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to);
void transitionSlideRight(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to);
void transitionSlideUp(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to);
void transitionSlideDown(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to);
// The incoming picture grows from the middle over the outgoing one; the
// outgoing one shrinks into the middle over the incoming one.
void transitionZoomIn(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to);
void transitionZoomOut(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to);
// The outgoing picture folds away to the left (top) as the incoming one
// unfolds from the right (bottom), each darker as it turns away.
void transitionCubeHorizontal(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to);
void transitionCubeVertical(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to);

} // extern "C"
