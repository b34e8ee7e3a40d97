// A motion module for the registry's tests: a few entries of each kind in
// two categories, their names prefixed by MOTION_PREFIX so that two builds
// hold motions of their own. Its getResource answers every name, listed or
// not, with a text that tells the module and the name apart.
//
// Built with MOTION_EFFECTS it holds effects that play instead, for the
// motion blocks' tests: their texts in the motion text format, a stagger
// map and a source image.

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

#ifdef MOTION_EFFECTS

// Kind 0: effects (a first line "vector" or "animater") and the animater
// programs their groups name.
constexpr Motion kAnimaters[] = {
    { "move", "null", "no motion", "animater null null\n0\n" },
    // Each unit slides 30 pixels right over a step of 1 s, the units
    // staggered by "ramp": the last one starts a whole step after the first.
    { "move", "slide", "slide right",
        "vector slide animater slide\n1\nmove order 1 0 1 shift 0 0\n"
        "preferred 6\nduration 1\nrepeat 1\nsi_type 0\nsi_map ramp\npreact 2\npostact 1\n" },
    { "move", "shift", "30 pixels right", "animater shift shift\n1\nmatd_translate 0 1 30 0 0\n" },
    // Two groups: the slide, then half a step moving by the unit's size
    // and half a step holding it.
    { "move", "two-step", "slide, then grow",
        "vector two-step animater two-step\n2\nfirst order 1 0 1 shift 0 0\nsecond order 0.5 0.5 1 grow 0 0\n" },
    { "move", "grow", "the unit's size right", "animater grow grow\n1\nmatd_translatex 0 1 1 0 0\n" },
    // An effect of one item, its own program: a quarter turn from the start.
    { "move", "turn", "a quarter turn", "animater turn turn\n1\nmats_rotate 0 1 90 0 0 1\n" },
    // Nothing to play: no groups, or a group without items.
    { "broken", "empty", "no groups", "vector empty animater empty\n0\n" },
    { "broken", "hollow", "no items", "vector hollow animater hollow\n1\ng order 1 0 0\n" },
};

// Kind 1: a shader effect of three units (two take stages): an image, an
// image the module lacks, and none.
constexpr Motion kShaders[] = {
    { "paint", "null", "no effect", "shader null null\n0\n" },
    { "paint", "glow", "tinted", "vector glow shader glow\n1\ng order 1 0 1 tint 0 0\n" },
    { "paint", "tint", "three units",
        "shader tint tint\n3\nsource image spark clamp clamp one\nlayers_rgb 0 1 0.5\nendunit\n"
        "source image absent repeat repeat one\nendunit\nsource null\nendunit\n" },
};

constexpr Motion kMaps[] = {
    { "order", "ramp", "in turn", "mapper ramp ramp\n1\nline 0 1 0 1\n" },
};

// A 1 x 1 red BMP of 58 bytes after its 32-bit byte count.
constexpr char kSpark[] = "\x3a\0\0\0"
                          "BM\x3a\0\0\0\0\0\0\0\x36\0\0\0"
                          "\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0\0\0\0\0\x04\0\0\0"
                          "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"
                          "\0\0\xff\0";

constexpr Motion kImages[] = {
    { "texture", "spark", "red", kSpark },
};

#else

constexpr Motion kAnimaters[] = { { "fly", MOTION_PREFIX "left", "left desc", MOTION_PREFIX "left text" },
    { "Fly", MOTION_PREFIX "right", "right desc", MOTION_PREFIX "right text" } };
constexpr Motion kShaders[] = { { "glow", MOTION_PREFIX "shine", "shine desc", MOTION_PREFIX "shine text" } };
constexpr Motion kMaps[] = { { "order", MOTION_PREFIX "map", "map desc", MOTION_PREFIX "map text" } };
constexpr Motion kImages[] = { { "texture", MOTION_PREFIX "spark", "spark desc", MOTION_PREFIX "spark data" } };

#endif

struct Kind {
    const Motion* motions;
    int count;
};

template<int N>
constexpr Kind kindOf(const Motion (&motions)[N])
{
    return { motions, N };
}

constexpr Kind kKinds[4] = { kindOf(kAnimaters), kindOf(kShaders), kindOf(kMaps), kindOf(kImages) };

const Motion* find(int kind, int index)
{
    return kind >= 0 && kind < 4 && index >= 0 && index < kKinds[kind].count ? &kKinds[kind].motions[index] : nullptr;
}

const char* text(int kind, int index, const char* Motion::* field)
{
    const Motion* m = find(kind, index);
    return m ? m->*field : "";
}

} // namespace

extern "C" {

const char* getPluginType() { return "MOTION"; }
int getMotionSize(int kind) { return kind >= 0 && kind < 4 ? kKinds[kind].count : 0; }
const char* getMotionCategory(int kind, int index) { return text(kind, index, &Motion::category); }
const char* getMotionName(int kind, int index) { return text(kind, index, &Motion::name); }
const char* getMotionDesc(int kind, int index) { return text(kind, index, &Motion::desc); }

const char* getResource(int kind, const char* name)
{
    for (int i = 0; name && i < getMotionSize(kind); ++i) {
        if (strcasecmp(kKinds[kind].motions[i].name, name) == 0)
            return kKinds[kind].motions[i].resource;
    }
    return MOTION_PREFIX "unlisted";
}

} // extern "C"
