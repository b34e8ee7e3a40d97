#pragma once

// The image effects that lay weather over the scene picture: falling snow
// and raindrops rippling the picture. What moves follows the playing time.
// Exported tasks of the effect module; any thread.

#include "plugins/PluginExports.h"

extern "C" {

// "density=N size=N seed=N": N flakes per 100 000 pixels, up to size pixels
// across their radius, placed by the seed.
EffectState paramsSnow(const RendererDesc* scene, const char* param);
void imageSnow(EffectState state, float progress, unsigned timeMs, const RendererDesc* target,
    const RendererDesc* source);
// "drops=N seed=N": N drops at a time, each ring growing for two seconds.
EffectState paramsRain(const RendererDesc* scene, const char* param);
void imageRaindrops(EffectState state, float progress, unsigned timeMs, const RendererDesc* target,
    const RendererDesc* source);

} // extern "C"
