// An effect module for the registry's tests: image effects in two
// categories (one named in two cases), with tasks, parameter texts and
// option words of their own, and one transition. Its tasks only tell
// themselves apart.

#include "plugins/PluginExports.h"

namespace {

// The texts are all const char* so that one member pointer type can select any of them in text();
// option is an int, so getOption() reads it by itself.
struct Effect {
    const char* category;
    const char* name;
    const char* desc;
    const char* pre;
    const char* main;
    const char* post;
    const char* param;
    int option;
};

// A row's position is the index callers pass, and the row count 3 is written again in find() and
// getEffectSize(), so a new row needs both changed.
constexpr Effect kImageEffects[] = {
    { "basic", "Fade", "fade desc", "fade_pre", "fade_main", "fade_post", "fade param", 0x00000001 },
    { "motion", "Zoom", "zoom desc", "", "zoom_main", "", "zoom param", 0x30000005 },
    // The pre task names no export of the module.
    { "Basic", "Wipe", "wipe desc", "no_such_task", "wipe_main", "", "", 0x10000000 },
};
constexpr Effect kTransitions[] = {
    { "basic", "Cross", "cross desc", "", "cross_main", "", "cross param", 0x00000002 },
};

// Kind 0 selects the image effects and kind 1 the transitions; another kind or an index out of
// range gives null.
const Effect* find(int kind, int index)
{
    if (kind == 0 && index >= 0 && index < 3)
        return &kImageEffects[index];
    if (kind == 1 && index == 0)
        return &kTransitions[0];
    return nullptr;
}

// Answers an empty string, not null, where there is no such effect: kind 1 with index 1 gives "".
const char* text(int kind, int index, const char* Effect::* field)
{
    const Effect* e = find(kind, index);
    return e ? e->*field : "";
}

// Each task stores a different number here, so no two bodies are alike; volatile keeps the stores
// from being dropped.
volatile int g_called = 0;

} // namespace

extern "C" {

const char* getPluginType() { return "EFFECT"; }
int getEffectSize(int kind) { return kind == 0 ? 3 : kind == 1 ? 1 : 0; }
const char* getEffectCategory(int kind, int index) { return text(kind, index, &Effect::category); }
const char* getEffectName(int kind, int index) { return text(kind, index, &Effect::name); }
const char* getEffectDesc(int kind, int index) { return text(kind, index, &Effect::desc); }
const char* getPreTaskName(int kind, int index) { return text(kind, index, &Effect::pre); }
const char* getMainTaskName(int kind, int index) { return text(kind, index, &Effect::main); }
const char* getPostTaskName(int kind, int index) { return text(kind, index, &Effect::post); }
const char* getParam(int kind, int index) { return text(kind, index, &Effect::param); }
int getOption(int kind, int index)
{
    const Effect* e = find(kind, index);
    return e ? e->option : 0;
}

// C linkage leaves the symbol unmangled, so the text "fade_pre" in the table is also the exported
// name.
EffectState fade_pre(const RendererDesc*, const char*) 
{
    g_called = 1;
    return 0;
}

void fade_main(EffectState, float, unsigned int, const RendererDesc*, const RendererDesc*) { g_called = 2; }
void fade_post(EffectState) { g_called = 3; }
void zoom_main(EffectState, float, unsigned int, const RendererDesc*, const RendererDesc*) { g_called = 4; }
void wipe_main(EffectState, float, unsigned int, const RendererDesc*, const RendererDesc*) { g_called = 5; }
// A transition's main task takes three renderer descriptions and no unsigned int, unlike the image
// tasks above.
void cross_main(EffectState, float, const RendererDesc*, const RendererDesc*, const RendererDesc*) { g_called = 6; }

} // extern "C"
