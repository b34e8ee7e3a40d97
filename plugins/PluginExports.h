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

#ifdef __cplusplus
}
#endif

#endif
