#pragma once

// The image effects that move over the scene picture: pans, zooms, the Ken
// Burns pan with zoom and the multi-vision wall. They ask for a picture
// larger than the slide and show a window of it. Exported tasks of the
// effect module; any thread.

#include "plugins/PluginExports.h"

extern "C" {

// The window moves down the picture, so that the picture rises (and the
// other three directions).
void imagePanUp(EffectState, float progress, unsigned timeMs, const RendererDesc* target, const RendererDesc* source);
void imagePanDown(EffectState, float progress, unsigned timeMs, const RendererDesc* target, const RendererDesc* source);
void imagePanLeft(EffectState, float progress, unsigned timeMs, const RendererDesc* target, const RendererDesc* source);
void imagePanRight(EffectState, float progress, unsigned timeMs, const RendererDesc* target, const RendererDesc* source);
// From the whole picture to the middle two thirds of it, and back.
void imageZoomIn(EffectState, float progress, unsigned timeMs, const RendererDesc* target, const RendererDesc* source);
void imageZoomOut(EffectState, float progress, unsigned timeMs, const RendererDesc* target, const RendererDesc* source);
// "corner=N": the corner it starts from (0 top left, 1 top right, 2 bottom
// left, 3 bottom right); it zooms in towards the opposite one.
EffectState paramsKenBurns(const RendererDesc* scene, const char* param);
void imageKenBurns(EffectState state, float progress, unsigned timeMs, const RendererDesc* target,
    const RendererDesc* source);
// A wall of three by three copies that grows into the one picture.
void imageMultiVision(EffectState, float progress, unsigned timeMs, const RendererDesc* target,
    const RendererDesc* source);

} // extern "C"
