#pragma once

// The transitions that mix the two pictures pixel by pixel: the cut
// ("null"), the cross-fade, fades through black and white, and the
// dissolve. Exported tasks of the effect module; any thread.

#include "plugins/PluginExports.h"

extern "C" {

// The outgoing picture until half way, then the incoming one.
void transitionCut(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to);
void transitionFade(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to);
// To black (or white) by half way, then to the incoming picture.
void transitionThroughBlack(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to);
void transitionThroughWhite(EffectState, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to);
// "cell=N seed=N": squares of N pixels turn over in an order the seed gives.
EffectState paramsDissolve(const RendererDesc* target, const char* param);
void transitionDissolve(EffectState state, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to);

} // extern "C"
