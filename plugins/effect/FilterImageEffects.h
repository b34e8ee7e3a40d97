#pragma once

// The image effects that filter the scene picture: mosaic, blur that
// clears, and the waves that ripple its rows. Exported tasks of the effect
// module; any thread.

#include "plugins/PluginExports.h"

extern "C" {

// "block=N": squares of N pixels that shrink to single pixels by 70 %.
EffectState paramsMosaic(const RendererDesc* scene, const char* param);
void imageMosaic(EffectState state, float progress, unsigned timeMs, const RendererDesc* target,
    const RendererDesc* source);
// "radius=N": a blur of N pixels that clears by 60 %.
EffectState paramsBlur(const RendererDesc* scene, const char* param);
void imageBlurIn(EffectState state, float progress, unsigned timeMs, const RendererDesc* target,
    const RendererDesc* source);
// "amplitude=N lift=N waves=N": rows shifted sideways by up to amplitude
// pixels and up and down by up to lift (pixels of a picture 480 high),
// waves waves over the height, one cycle a second of playing time.
EffectState paramsWave(const RendererDesc* scene, const char* param);
void imageWave(EffectState state, float progress, unsigned timeMs, const RendererDesc* target,
    const RendererDesc* source);

} // extern "C"
