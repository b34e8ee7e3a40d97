// A motion module for the registry's tests: a few entries of each kind in
// two categories, their names prefixed by MOTION_PREFIX so that two builds
// hold motions of their own. Its getResource answers every name, listed or
// not, with a text that tells the module and the name apart.

#include "plugins/PluginExports.h"

#include <cstring>
#include <strings.h>

#ifndef MOTION_PREFIX
#define MOTION_PREFIX "first-"
#endif

namespace {

struct Motion {
    const char* category;
    const char* name;
    const char* desc;
    const char* resource;
};

constexpr Motion kMotions[4][2] = {
    { { "fly", MOTION_PREFIX "left", "left desc", MOTION_PREFIX "left text" },
        { "Fly", MOTION_PREFIX "right", "right desc", MOTION_PREFIX "right text" } },
    { { "glow", MOTION_PREFIX "shine", "shine desc", MOTION_PREFIX "shine text" }, {} },
    { { "order", MOTION_PREFIX "map", "map desc", MOTION_PREFIX "map text" }, {} },
    { { "texture", MOTION_PREFIX "spark", "spark desc", MOTION_PREFIX "spark data" }, {} },
};
constexpr int kCounts[4] = { 2, 1, 1, 1 };

const Motion* find(int kind, int index)
{
    return kind >= 0 && kind < 4 && index >= 0 && index < kCounts[kind] ? &kMotions[kind][index] : nullptr;
}

const char* text(int kind, int index, const char* Motion::* field)
{
    const Motion* m = find(kind, index);
    return m ? m->*field : "";
}

} // namespace

extern "C" {

const char* getPluginType() { return "MOTION"; }
int getMotionSize(int kind) { return kind >= 0 && kind < 4 ? kCounts[kind] : 0; }
const char* getMotionCategory(int kind, int index) { return text(kind, index, &Motion::category); }
const char* getMotionName(int kind, int index) { return text(kind, index, &Motion::name); }
const char* getMotionDesc(int kind, int index) { return text(kind, index, &Motion::desc); }

const char* getResource(int kind, const char* name)
{
    for (int i = 0; name && i < getMotionSize(kind); ++i) {
        if (strcasecmp(kMotions[kind][i].name, name) == 0)
            return kMotions[kind][i].resource;
    }
    return MOTION_PREFIX "unlisted";
}

} // extern "C"
