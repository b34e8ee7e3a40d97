#pragma once

// Tests of animaters and shaders run with the installed func module loaded,
// for the default functions and "lerp_"; and points through their matrices.

#include "engine/animation/FuncRegistry.h"
#include "engine/animation/ParamFunction.h"
#include "engine/graphics/raster/Matrix4.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

class WithFuncModule : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(FuncRegistry::load((std::string(VUZO_INSTALLATION) + "/resource/func.so").c_str()));
    }
    static void TearDownTestSuite() { FuncRegistry::unloadAll(); }
};

using Point3 = std::array<float, 3>;

// A point as a row vector through M.
inline Point3 transformed(const Matrix4& M, const Point3& p)
{
    Point3 out {};
    for (int i = 0; i < 3; ++i)
        out[i] = p[0] * M.m[i] + p[1] * M.m[4 + i] + p[2] * M.m[8 + i] + M.m[12 + i];
    return out;
}

inline void expectPoint(const Point3& actual, const Point3& expected)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "coordinate " << i;
}

// A function slot's setting: its name and values.
struct SlotSetting {
    const char* name;
    std::vector<float> values = {};
};

// Names the slots of an operation and gives them their values.
template<typename Entry>
void setSlots(Entry& entry, const std::vector<SlotSetting>& slots)
{
    ASSERT_EQ(entry.functions().size(), slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        ParamFunction& f = entry.functions()[i];
        ASSERT_TRUE(f.setFunction(slots[i].name)) << slots[i].name;
        ASSERT_EQ(f.values().size(), slots[i].values.size()) << slots[i].name;
        for (std::size_t v = 0; v < slots[i].values.size(); ++v)
            f.values()[v] = slots[i].values[v];
    }
}

// Sets an operation's parameters (all of them), and its duration from them as the reader does.
template<typename Entry>
void setParams(Entry& entry, const std::vector<float>& params)
{
    ASSERT_EQ(entry.params().size(), params.size());
    for (std::size_t i = 0; i < params.size(); ++i)
        entry.params()[i] = params[i];
    entry.setDuration(params[1] - params[0]);
}
