#pragma once

// The catalogue of the effect module: per kind (0 image effects, 1
// transitions) each effect's category, name, description, task exports,
// parameter text and option word, as the module's exports hand them out.
// Categories are those of the effect dialog: "root" entries stand at its
// top level and "system" ones are left out of it. Texts are CP949.
// Immutable; any thread.

struct EffectInfo {
    const char* category;
    const char* name;
    const char* desc;
    const char* preTask; // "" for none
    const char* mainTask;
    const char* param;
    int option;
};

constexpr int kEffectKinds = 2;

int effectCount(int kind);
// Null outside the catalogue.
const EffectInfo* effectInfo(int kind, int index);
