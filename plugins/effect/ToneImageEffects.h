#pragma once

// The image effects that change the colours of the scene picture in place:
// the identity ("null"), over-exposure, fades from black and white, grey to
// colour, sepia, vignette and old film. Exported tasks of the effect
// module; any thread.

#include "plugins/PluginExports.h"

extern "C" {

void imageNull(EffectState, float progress, unsigned timeMs, const RendererDesc* target, const RendererDesc* source);
// Starts burnt out and settles to the picture by 70 %.
void imageOverExposure(EffectState, float progress, unsigned timeMs, const RendererDesc* target,
    const RendererDesc* source);
// From black or white to the picture over the first 40 %.
void imageFromBlack(EffectState, float progress, unsigned timeMs, const RendererDesc* target,
    const RendererDesc* source);
void imageFromWhite(EffectState, float progress, unsigned timeMs, const RendererDesc* target,
    const RendererDesc* source);
// Grey until 10 %, in full colour from 70 %.
void imageGreyToColour(EffectState, float progress, unsigned timeMs, const RendererDesc* target,
    const RendererDesc* source);
// From the colours to sepia over the first 30 %.
void imageSepia(EffectState, float progress, unsigned timeMs, const RendererDesc* target, const RendererDesc* source);
// Corners that darken over the first half.
void imageVignette(EffectState, float progress, unsigned timeMs, const RendererDesc* target,
    const RendererDesc* source);
// "grain=N seed=N": sepia film with grain, flicker and scratches that change
// 24 times a second of playing time.
EffectState paramsFilm(const RendererDesc* scene, const char* param);
void imageOldFilm(EffectState state, float progress, unsigned timeMs, const RendererDesc* target,
    const RendererDesc* source);

} // extern "C"
