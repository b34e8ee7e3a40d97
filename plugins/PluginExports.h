/* The exports of the four plug-in modules (func, effect, motion, item), as
   the engine looks them up and calls them. Every string is NUL-terminated
   CP949 and owned by the module, which stays loaded while it is used. */
#ifndef VUZO_PLUGIN_EXPORTS_H
#define VUZO_PLUGIN_EXPORTS_H

#ifdef __cplusplus
extern "C" {
#endif

/* Every module: its type, "PARAMETER", "EFFECT", "MOTION" or "ItemClass1". */
typedef const char* (*GetPluginTypeFn)(void);

/* func: the functions of normalised time. */
typedef int (*GetFuncSizeFn)(void);
typedef const char* (*GetFuncNameFn)(int index);
typedef int (*GetFuncValueSizeFn)(int index);
/* Exported under the function's own name; values is null when it takes none. */
typedef float (*ParamFunctionFn)(float t, const float* values);

/* effect (kinds 0 image effects, 1 transitions), motion (kinds 0 to 3) and
   item (kinds 0 to 2) catalogues. */
typedef int (*GetEntrySizeFn)(int kind);
typedef const char* (*GetEntryTextFn)(int kind, int index);
typedef int (*GetOptionFn)(int kind, int index);
/* motion and item: the resource of that kind and name, or null. */
typedef const char* (*GetResourceFn)(int kind, const char* name);

/* effect: the tasks that getPreTaskName, getMainTaskName and getPostTaskName
   name. Pictures are locked 32-bit surfaces as the engine describes them
   (engine/graphics/surface/RendererDesc.h: 0xAARRGGBB pixels, rows pitch
   bytes apart, stored bottom-up when bottomUp is set); the target is never
   one of the sources. A task writes only the target's width x height
   pixels, clamps progress to 0..1 (NaN is 0), clips a source larger than
   the target about its centre and centres a smaller one on opaque black.
   The state is a value that the pre task makes of the parameter text; 0 (no
   pre task) stands for the effect's defaults. Tasks keep no state of their
   own: any thread, several at once. */
struct RendererDesc;
typedef unsigned long long EffectState;
typedef EffectState (*ImageEffectPreTaskFn)(const struct RendererDesc* scene, const char* param);
/* timeMs is the playing time, which moving effects follow. */
typedef void (*ImageEffectMainTaskFn)(EffectState state, float progress, unsigned int timeMs,
    const struct RendererDesc* target, const struct RendererDesc* source);
typedef EffectState (*TransitionPreTaskFn)(const struct RendererDesc* target, const char* param);
/* Progress 0 gives the outgoing picture (from), 1 the incoming one (to). */
typedef void (*TransitionMainTaskFn)(EffectState state, float progress, const struct RendererDesc* target,
    const struct RendererDesc* from, const struct RendererDesc* to);
typedef void (*EffectPostTaskFn)(EffectState state);

/* The size of the scene picture that an image effect asks for: the bits of
   its option word under EFFECT_SIZE_MASK. Any other value: the target size,
   the picture fitted inside with its aspect kept. */
static const unsigned int EFFECT_SIZE_MASK = 0xF0000000u;
enum EffectSizeOption {
    EFFECT_SIZE_TARGET = 0,
    EFFECT_SIZE_TARGET_WIDTH = 0x10000000, /* scaled to the target's width */
    EFFECT_SIZE_TARGET_HEIGHT = 0x20000000, /* scaled to the target's height */
    EFFECT_SIZE_ONE_AND_HALF = 0x30000000, /* fitted into 1.5 times the target */
    EFFECT_SIZE_DOUBLE = 0x40000000 /* fitted into 2 times the target */
};

#ifdef __cplusplus
}
#endif

#endif
