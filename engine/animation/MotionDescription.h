#pragma once

// What an effect is made of: groups played one after another, each naming
// the animaters (kind 0) or shaders (kind 1) of the motion module that it
// applies, with the share of the effect's step length it is active for and
// then holds its end state. Read from and written to the motion text; a
// value owned by its effect instance, used on the thread that builds it.

#include <string>
#include <string_view>
#include <vector>

struct VectorItem {
    std::string name; // an animater or shader resource of the motion module
    float a = 0.0f; // two numbers the text carries, kept and written back
    float b = 0.0f;
    std::vector<float> values; // as many as the group's mode takes

    friend bool operator==(const VectorItem&, const VectorItem&) = default;
};

struct VectorGroup {
    static constexpr int kOrder = 0;
    static constexpr int kBlend = 1;

    // Stores mode; false for a mode past "blend" (which is stored too).
    bool setCombineMode(int mode);
    // 0 "order", 1 "blend" (exact), -1 for any other word.
    static int combineModeByName(std::string_view word);
    // The values each item of a group of that mode carries: 0 "order", 1 "blend".
    static int itemValueCount(int mode);

    int combineMode = kOrder;
    std::string name;
    float lengthFactor = 1.0f;
    float holdFactor = 0.0f;
    std::vector<VectorItem> items;

    friend bool operator==(const VectorGroup&, const VectorGroup&) = default;
};

struct MotionDescription {
    static constexpr int kAnimater = 0;
    static constexpr int kShader = 1;

    int kind = kAnimater;
    std::string name; // the effect's
    std::string label; // kept and written back
    std::vector<VectorGroup> groups;

    friend bool operator==(const MotionDescription&, const MotionDescription&) = default;
};
