#pragma once

// Tests of the motion text: the reader with the installed func module
// loaded (functions take as many values as it registers), and the objects
// it fills compared whole.

#include "engine/animation/MotionDescription.h"
#include "engine/animation/MotionStreamKit.h"
#include "tests/engine/animation/FuncFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class MotionText : public WithFuncModule { };

// A description's groups as one text each, for messages that show them.
inline std::string describe(const MotionDescription& d)
{
    std::string out = std::to_string(d.kind) + " [" + d.label + "] [" + d.name + "]";
    for (const VectorGroup& g : d.groups) {
        out += " {" + g.name + " " + std::to_string(g.combineMode) + " " + std::to_string(g.lengthFactor) + " "
            + std::to_string(g.holdFactor);
        for (const VectorItem& i : g.items) {
            out += " (";
            for (float v : i.values)
                out += std::to_string(v) + " ";
            out += "[" + i.name + "] " + std::to_string(i.a) + " " + std::to_string(i.b) + ")";
        }
        out += "}";
    }
    return out;
}

inline MotionDescription readDescriptionOf(const std::string& text)
{
    MotionDescription d;
    MotionStreamKit kit(text);
    EXPECT_TRUE(kit.readDescription(d)) << kit.error().message;
    return d;
}
