#pragma once

// The transitions that show the incoming picture through a growing shape:
// wipes in four directions and along the diagonal, the clock wipe, circle
// and box irises, blinds, the checkerboard and the splits. Nothing moves
// but the edge, so every pixel is one of the two pictures' (or a mix of them
// on a wipe's soft edge). Exported tasks of the effect module; any thread.

#include "plugins/PluginExports.h"

extern "C" {

// The edge moves right (the incoming picture enters from the left), and the
// other three directions.
void transitionWipeRight(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to);
void transitionWipeLeft(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to);
void transitionWipeDown(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to);
void transitionWipeUp(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to);
// From the top left corner to the bottom right one.
void transitionWipeDiagonal(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to);
// A hand turning clockwise from twelve o'clock about the middle.
void transitionClock(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to);
void transitionIrisCircle(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to);
void transitionIrisBox(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to);
// "count=N": N bands, each opening from its top (or left) edge.
EffectState paramsBlinds(const RendererDesc* target, const char* param);
void transitionBlindsHorizontal(EffectState state, float progress, const RendererDesc* target,
    const RendererDesc* from, const RendererDesc* to);
void transitionBlindsVertical(EffectState state, float progress, const RendererDesc* target,
    const RendererDesc* from, const RendererDesc* to);
// "cells=N": N by N squares; the black ones of a board open in the first
// half, the white ones in the second.
EffectState paramsChecker(const RendererDesc* target, const char* param);
void transitionCheckerboard(EffectState state, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to);
// A band about the middle column (or row) that widens to the edges.
void transitionSplitVertical(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to);
void transitionSplitHorizontal(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to);

} // extern "C"
