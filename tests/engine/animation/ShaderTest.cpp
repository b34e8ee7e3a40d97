/*
 * Checks how a shader unit turns a time into a texture matrix, a colour and a source image, and
 * how keywords and numeric addresses lead to the values behind them. Texture-coordinate and layer
 * operations go the same way: an index from the operation's table selects it, parameters and
 * function slots are filled in, and the unit that holds it is evaluated with a wrap mode and a
 * time. Mode 0 repeats the time and mode 1 clamps it. The first two parameters of an operation are
 * the start and end of its span; the rest depend on the operation. Expected values are worked out
 * by hand, so a change in rounding, clamping or order shows up as a wrong number.
 */
#include "engine/animation/ParamControl.h"
#include "engine/animation/Shader.h"
#include "engine/animation/ShaderWords.h"
#include "tests/engine/animation/FuncFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Base for the tests whose operations look up functions by name, such as "lerp_". The tests of
// sources and keywords need no functions and use plain TEST.
class ShaderOps : public WithFuncModule { };

// One operation alone in a unit, applied to one point at one time. Function operations take the
// numbers that vary from slots, so their params are shorter: "tcf_translate" has the span only,
// and its three offsets come from three slots.
struct TexCoordCase {
    const char* name;
    const char* op;
    std::vector<float> params;
    std::vector<SlotSetting> slots;
    float t;
    Point3 point;
    Point3 expected;
};

// Sine and cosine of 45 degrees, about 0.7071: where (1, 0, 0) lands after half of a 90 degree
// turn.
const float kHalfRoot2 = std::sqrt(0.5f);

const TexCoordCase kTexCoordCases[] = {
    { "static translate before its start", "tcs_translate", { 0.5f, 1, 1, 2, 0 }, {}, 0.4f, { 0, 0, 0 }, { 0, 0, 0 } },
    { "static translate at its start", "tcs_translate", { 0.5f, 1, 1, 2, 0 }, {}, 0.5f, { 0, 0, 0 }, { 1, 2, 0 } },
    { "dynamic translate", "tcd_translate", { 0, 1, 10, 0, 0 }, {}, 0.3f, { 0, 0, 0 }, { 3, 0, 0 } },
    { "function translate", "tcf_translate", { 0, 1 }, { { "lerp_", { 0, 4 } }, { "zero_" }, { "zero_" } }, 0.5f,
        { 0, 0, 0 }, { 2, 0, 0 } },
    { "static rotate", "tcs_rotate", { 0, 1, 90, 0, 0, 1 }, {}, 0.5f, { 1, 0, 0 }, { 0, 1, 0 } },
    { "dynamic rotate at half of its span", "tcd_rotate", { 0, 0.5f, 90, 0, 0, 1 }, {}, 0.25f, { 1, 0, 0 },
        { kHalfRoot2, kHalfRoot2, 0 } },
    { "function rotate", "tcf_rotate", { 0, 1, 0, 0, 1 }, { { "lerp_", { 0, 180 } } }, 0.5f, { 1, 0, 0 }, { 0, 1, 0 } },
    { "static scale", "tcs_scale", { 0, 1, 2, 3, 1 }, {}, 0.5f, { 1, 1, 1 }, { 2, 3, 1 } },
    { "dynamic scale", "tcd_scale", { 0, 1, 2, 2, 2 }, {}, 0.25f, { 1, 1, 1 }, { 0.5f, 0.5f, 0.5f } },
    { "function scale", "tcf_scale", { 0, 1 }, { { "lerp_", { 1, 3 } }, { "one_" }, { "one_" } }, 0.5f, { 1, 1, 1 },
        { 2, 1, 1 } },
};

// Gives the position in the texture-coordinate table, which is the number setOp takes. It is not
// the number shaderWordIndex gives: "tcs_translate" is 0 here and 2 there.
int texCoordIndex(const char* name)
{
    return opIndexByName(TexCoordOp::table(), name);
}

// Layer operations are numbered from 0 in a table of their own, so an index from here must not be
// passed to a TexCoordOp.
int layerIndex(const char* name)
{
    return opIndexByName(LayerOp::table(), name);
}

// One entry of a layer program. The slots default to none so that static steps can leave them out.
struct LayerStep {
    const char* op;
    std::vector<float> params;
    std::vector<SlotSetting> slots = {};
};

LayerOp makeLayerOp(const LayerStep& step)
{
    LayerOp op;
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a function
    // returning a LayerOp cannot do. The operation is set first because it decides which
    // parameters and slots there are to fill.
    EXPECT_TRUE(op.setOp(layerIndex(step.op), false)) << step.op;
    setParams(op, step.params);
    setSlots(op, step.slots);
    return op;
}

} // namespace

TEST_F(ShaderOps, EveryTextureCoordinateOperation)
{
    for (const TexCoordCase& c : kTexCoordCases) {
        SCOPED_TRACE(c.name);
        ShaderUnit unit;
        unit.texCoordOps.emplace_back();
        ASSERT_TRUE(unit.texCoordOps.back().setOp(texCoordIndex(c.op), false));
        setParams(unit.texCoordOps.back(), c.params);
        setSlots(unit.texCoordOps.back(), c.slots);
        // The unit yields a matrix, which is then applied to the point. Every time in the table
        // lies between 0 and 1, so the wrap mode has no influence here.
        expectPoint(transformed(unit.evaluateTexCoords(1, c.t), c.point), c.expected);
    }
}

TEST_F(ShaderOps, TextureCoordinateOperationsActInOrder)
{
    // Rotating first leaves the origin where it is, and the translation then takes it to (10, 0,
    // 0). The other way round, a quarter turn about z would carry the moved point to (0, 10, 0).
    ShaderUnit unit;
    unit.texCoordOps.resize(2);
    ASSERT_TRUE(unit.texCoordOps[0].setOp(texCoordIndex("tcs_rotate"), false));
    unit.texCoordOps[0].params()[2] = 90;
    ASSERT_TRUE(unit.texCoordOps[1].setOp(texCoordIndex("tcs_translate"), false));
    unit.texCoordOps[1].params()[2] = 10;
    expectPoint(transformed(unit.evaluateTexCoords(1, 1.0f), { 0, 0, 0 }), { 10, 0, 0 });
    // Wrapped: 1.3 repeats to 0.3, clamps to 1.
    ShaderUnit moving;
    moving.texCoordOps.resize(1);
    ASSERT_TRUE(moving.texCoordOps[0].setOp(texCoordIndex("tcd_translate"), false));
    moving.texCoordOps[0].params()[2] = 10;
    // Element 12 of the matrix is the x offset. The repeated time is 1.3f less 1, which is not
    // exactly 0.3f, so 0.3 * 10 is compared with a tolerance; the clamped time is exactly 1 and
    // allows an exact comparison.
    EXPECT_NEAR(moving.evaluateTexCoords(0, 1.3f).m[12], 3.0f, 1e-5f);
    EXPECT_EQ(moving.evaluateTexCoords(1, 1.3f).m[12], 10.0f);
}

TEST_F(ShaderOps, SettingAnOperationWritesItsDefaults)
{
    // Listed in table order, since the loop below uses the position as the operation's index. The
    // number of functions is the number of slots the operation must have after its defaults are
    // written.
    const struct {
        const char* name;
        const char* description;
        std::vector<float> params;
        std::size_t functions;
    } texCoords[] = {
        { "tcs_translate", "texture coordinate translate <static>", { 0, 1, 0, 0, 0 }, 0 },
        { "tcd_translate", "texture coordinate translate <dynamic>", { 0, 1, 0, 0, 0 }, 0 },
        { "tcf_translate", "texture coordinate translate <function>", { 0, 1 }, 3 },
        { "tcs_rotate", "texture coordinate ratate <static>", { 0, 1, 0, 0, 0, 1 }, 0 },
        { "tcd_rotate", "texture coordinate ratate <dynamic>", { 0, 1, 0, 0, 0, 1 }, 0 },
        { "tcf_rotate", "texture coordinate ratate <function>", { 0, 1, 0, 0, 1 }, 1 },
        { "tcs_scale", "texture coordinate scale <static>", { 0, 1, 1, 1, 1 }, 0 },
        { "tcd_scale", "texture coordinate scale <dynamic>", { 0, 1, 1, 1, 1 }, 0 },
        { "tcf_scale", "texture coordinate scale <function>", { 0, 1 }, 3 },
    };
    // Fatal, because the loop indexes both tables up to 9; an operation added to one of them must
    // be added to the other.
    ASSERT_EQ(TexCoordOp::table().size(), std::size(texCoords));
    for (int op = 0; op < 9; ++op) {
        const auto& e = texCoords[op];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(TexCoordOp::table()[static_cast<std::size_t>(op)].description, e.description);
        TexCoordOp entry;
        ASSERT_TRUE(entry.setOp(op, true));
        EXPECT_EQ(std::vector<float>(entry.params().begin(), entry.params().end()), e.params);
        ASSERT_EQ(entry.functions().size(), e.functions);
        // Index 8 is "tcf_scale", whose neutral value is a factor of 1. Offsets and angles are
        // neutral at 0, so the other function operations start with "zero_".
        for (const ParamFunction& f : entry.functions())
            EXPECT_EQ(f.name(), op == 8 ? "one_" : "zero_");
    }
    // With its default functions "tcf_scale" scales by 1 and "tcf_translate" moves by 0.
    for (const char* name : { "tcf_scale", "tcf_translate" }) {
        SCOPED_TRACE(name);
        ShaderUnit unit;
        unit.texCoordOps.emplace_back();
        ASSERT_TRUE(unit.texCoordOps.back().setOp(texCoordIndex(name), true));
        expectPoint(transformed(unit.evaluateTexCoords(1, 0.5f), { 3, 4, 5 }), { 3, 4, 5 });
    }

    // Static and function variants alternate, channel by channel. The loop relies on this to tell
    // them apart by the parity of the index.
    const char* layers[][2] = {
        { "layers_alpha", "alpha layer modulate <static>" },
        { "layerf_alpha", "alpha layer modulate <function>" },
        { "layers_r", "red layer modulate <static>" },
        { "layerf_r", "red layer modulate <function>" },
        { "layers_g", "green layer modulate <static>" },
        { "layerf_g", "green layer modulate <function>" },
        { "layers_b", "blue layer modulate <static>" },
        { "layerf_b", "blue layer modulate <function>" },
        { "layers_rgb", "rgb (intensity) layer modulate <static>" },
        { "layerf_rgb", "rgb (intensity) layer modulate <function>" },
    };
    ASSERT_EQ(LayerOp::table().size(), std::size(layers));
    for (int op = 0; op < 10; ++op) {
        SCOPED_TRACE(layers[op][0]);
        EXPECT_EQ(LayerOp::table()[static_cast<std::size_t>(op)].name, layers[op][0]);
        EXPECT_EQ(LayerOp::table()[static_cast<std::size_t>(op)].description, layers[op][1]);
        LayerOp entry;
        ASSERT_TRUE(entry.setOp(op, true));
        // Odd positions are function variants: a span and one slot. Even ones have a third
        // parameter, the factor, which defaults to a neutral 1. A function layer starts on
        // "zero_", so its default factor is 0, unlike that of "tcf_scale".
        const bool functions = op % 2 == 1;
        EXPECT_EQ(std::vector<float>(entry.params().begin(), entry.params().end()),
            (functions ? std::vector<float> { 0, 1 } : std::vector<float> { 0, 1, 1 }));
        ASSERT_EQ(entry.functions().size(), functions ? 1u : 0u);
        for (const ParamFunction& f : entry.functions())
            EXPECT_EQ(f.name(), "zero_");
    }
    TexCoordOp texCoord;
    LayerOp layer;
    // 9 and 10 are the first indices past the two tables. A refused index leaves a new entry at
    // -1, its state before any operation was set.
    EXPECT_FALSE(texCoord.setOp(9, true));
    EXPECT_FALSE(layer.setOp(10, true));
    EXPECT_FALSE(layer.setOp(-1, true));
    EXPECT_EQ(texCoord.op(), -1);
    EXPECT_EQ(layer.op(), -1);
}

TEST_F(ShaderOps, LayerProgramsAndTheirColours)
{
    // Each channel starts at a factor of 1 and is multiplied by the layers that address it; the
    // result times 255 is cut off, not rounded: 0.5 gives 127.5 and so 127. A function layer for
    // one channel evaluates its function at the fraction of the span: 0.625 in 0.5 to 1 is 0.25,
    // hence 63. In "clamped before the next", 2 is cut to 1 before the 0.5 applies; without that
    // the product would be 1 and red 255. In "channels apart", the intensity layer halves red
    // again, to 0.25, but leaves alpha at 0.2.
    const struct {
        const char* name;
        std::vector<LayerStep> steps;
        float t;
        UnitColour colour; // red, green, blue, alpha
    } cases[] = {
        { "no operations", {}, 0.5f, { 255, 255, 255, 255 } },
        { "static alpha before its start", { { "layers_alpha", { 0.3f, 1, 0.5f } } }, 0.2f, { 255, 255, 255, 255 } },
        { "static alpha at its start", { { "layers_alpha", { 0.3f, 1, 0.5f } } }, 0.3f, { 255, 255, 255, 127 } },
        { "function alpha", { { "layerf_alpha", { 0, 1 }, { { "lerp_", { 1, 0 } } } } }, 0.5f, { 255, 255, 255, 127 } },
        { "static red", { { "layers_r", { 0, 1, 0.2f } } }, 0.5f, { 51, 255, 255, 255 } },
        { "function red at the fraction", { { "layerf_r", { 0.5f, 1 }, { { "lerp_", { 0, 1 } } } } }, 0.625f,
            { 63, 255, 255, 255 } },
        { "static green", { { "layers_g", { 0, 1, 0.5f } } }, 0.5f, { 255, 127, 255, 255 } },
        { "function green", { { "layerf_g", { 0, 1 }, { { "lerp_", { 0, 1 } } } } }, 0.25f, { 255, 63, 255, 255 } },
        { "static blue", { { "layers_b", { 0, 1, 0.0f } } }, 0.5f, { 255, 255, 0, 255 } },
        { "function blue", { { "layerf_b", { 0, 1 }, { { "lerp_", { 0, 1 } } } } }, 1.0f, { 255, 255, 255, 255 } },
        { "static intensity", { { "layers_rgb", { 0, 1, 0.5f } } }, 0.5f, { 127, 127, 127, 255 } },
        // At t itself: 0.75, where the fraction would be 0.5.
        { "function intensity at the time", { { "layerf_rgb", { 0.5f, 1 }, { { "lerp_", { 0, 1 } } } } }, 0.75f,
            { 191, 191, 191, 255 } },
        // Every factor is clamped after each operation.
        { "clamped before the next", { { "layers_r", { 0, 1, 2.0f } }, { "layers_r", { 0, 1, 0.5f } } }, 0.5f,
            { 127, 255, 255, 255 } },
        { "below 0", { { "layerf_alpha", { 0, 1 }, { { "lerp_", { -1, -1 } } } } }, 0.5f, { 255, 255, 255, 0 } },
        { "above 1", { { "layers_rgb", { 0, 1, 3.0f } } }, 0.5f, { 255, 255, 255, 255 } },
        { "channels apart", { { "layers_r", { 0, 1, 0.5f } }, { "layers_alpha", { 0, 1, 0.2f } },
            { "layers_rgb", { 0, 1, 0.5f } } }, 0.5f, { 63, 127, 127, 51 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShaderUnit unit;
        for (const LayerStep& step : c.steps)
            unit.layerOps.push_back(makeLayerOp(step));
        EXPECT_EQ(unit.evaluateColour(1, c.t), c.colour);
    }
}

TEST(ShaderUnit, CycleImagesShowEachSourceInTurn)
{
    ShaderUnit unit;
    // Comes before the sources are added, because setting the kind with true empties the unit.
    unit.setSourceKind(ShaderUnit::kCycleImage, true);
    unit.cycleCount = 2;
    // Each source gets its own mix of u, v and channel, so the outputs can be checked to come from
    // the same source as the name: "image1" has u 1, v 0 and channel 4.
    for (int i = 0; i < 4; ++i) {
        unit.sources.emplace_back();
        unit.sources.back().set("image" + std::to_string(i), i % 2, 1 - i % 2, i + 3);
    }
    // The index is the whole part of time * cycles * sources, modulo the number of sources. With 2
    // cycles of 4 images each image lasts 0.125: 0.3 gives 2.4 and so image 2, 0.9 gives 7.2, and
    // 7 modulo 4 is 3. The clamped end gives 8, which wraps to image 0.
    const struct {
        int mode;
        float t;
        int index;
    } cases[] = {
        { 1, 0.0f, 0 }, { 1, 0.125f, 1 }, { 1, 0.25f, 2 }, { 1, 0.3f, 2 }, { 1, 0.5f, 0 }, { 1, 0.9f, 3 },
        { 1, 1.0f, 0 }, { 0, 1.3f, 2 }, { 1, 1.3f, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " at " + std::to_string(c.t));
        int u = -1, v = -1, channel = -1;
        EXPECT_EQ(unit.currentSource(c.mode, c.t, &u, &v, &channel), "image" + std::to_string(c.index));
        EXPECT_EQ(u, c.index % 2);
        EXPECT_EQ(v, 1 - c.index % 2);
        EXPECT_EQ(channel, c.index + 3);
    }
    // A negative count runs backwards, modulo the count of sources as an unsigned number.
    unit.cycleCount = -1;
    // 0.3 * -1 * 4 is -1.2, cut to -1; as an unsigned number that leaves 3 modulo 4, where a
    // signed remainder would be -1 and no valid index. The call also shows that the outputs may be
    // null.
    EXPECT_EQ(unit.currentSource(1, 0.3f, nullptr, nullptr, nullptr), "image3");
}

TEST(ShaderUnit, SourcesOfTheOtherKinds)
{
    ShaderSource red;
    red.set("red.jpg", 1, 0, channelByName("red"));
    // A single image shows the first source and ignores the rest. A cycle without sources must
    // give up before the index is taken, as the number of sources is the divisor.
    const struct {
        const char* name;
        int kind;
        std::vector<ShaderSource> sources;
        std::string shown; // empty: none, the outputs left alone
    } cases[] = {
        { "one image", ShaderUnit::kImage, { red, ShaderSource {} }, "red.jpg" },
        { "no image", ShaderUnit::kNoImage, { red }, "" },
        { "an unknown kind", -1, { red }, "" },
        { "an image without sources", ShaderUnit::kImage, {}, "" },
        { "a cycle without sources", ShaderUnit::kCycleImage, {}, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShaderUnit unit;
        unit.setSourceKind(c.kind, true);
        unit.cycleCount = 3;
        unit.sources = c.sources;
        int u = 7, v = 7, channel = 7;
        EXPECT_EQ(unit.currentSource(1, 0.5f, &u, &v, &channel), c.shown);
        if (c.shown.empty()) {
            // The three outputs went in as 7 each, so a sum of 21 shows them untouched.
            EXPECT_EQ(u + v + channel, 21);
        } else {
            EXPECT_EQ(u, 1);
            EXPECT_EQ(v, 0);
            EXPECT_EQ(channel, 3);
        }
    }
}

TEST_F(ShaderOps, SettingTheSourceKindWithClearEmptiesTheUnit)
{
    ShaderUnit unit;
    unit.sources.resize(2);
    unit.texCoordOps.resize(1);
    unit.layerOps.resize(3);
    unit.setSourceKind(ShaderUnit::kImage, false);
    EXPECT_EQ(unit.sources.size(), 2u);
    const struct {
        const char* word;
        int kind;
    } words[] = { { "image", 0 }, { "cycleimage", 1 }, { "null", 2 }, { "Image", -1 }, { "nul", -1 } };
    for (const auto& w : words) {
        SCOPED_TRACE(w.word);
        // Filled again for every word, so that finding it empty afterwards is the work of this
        // call. An unknown word clears the unit too and leaves the kind at -1, which shows no
        // image.
        unit.sources.resize(1);
        unit.layerOps.resize(1);
        unit.setSourceKindByName(w.word);
        EXPECT_EQ(unit.sourceKind(), w.kind);
        EXPECT_TRUE(unit.sources.empty());
        EXPECT_TRUE(unit.texCoordOps.empty());
        EXPECT_TRUE(unit.layerOps.empty());
    }
    // Renaming with false and setting the label keep the units; renaming with true drops them but
    // keeps the label.
    Shader shader;
    shader.units.resize(2);
    shader.setName("glow", false);
    shader.setLabel("lab");
    EXPECT_EQ(shader.units.size(), 2u);
    shader.setName("shine", true);
    EXPECT_TRUE(shader.units.empty());
    EXPECT_EQ(shader.name(), "shine");
    EXPECT_EQ(shader.label(), "lab");
}

TEST(ShaderWords, KeywordsAreExact)
{
    // All lookups share one signature, so one table serves them. Case and spelling must match
    // exactly and anything else gives -1: "rottery" is a control kind, "rotary" is not.
    const struct {
        int (*lookup)(std::string_view);
        const char* word;
        int index;
    } cases[] = {
        { wrapModeByName, "repeat", 0 }, { wrapModeByName, "clamp", 1 }, { wrapModeByName, "Repeat", -1 },
        { wrapModeByName, "CLAMP", -1 }, { channelByName, "one", 0 }, { channelByName, "gray", 1 },
        { channelByName, "gray_invert", 2 }, { channelByName, "red", 3 }, { channelByName, "red_invert", 4 },
        { channelByName, "green", 5 }, { channelByName, "green_invert", 6 }, { channelByName, "blue", 7 },
        { channelByName, "blue_invert", 8 }, { channelByName, "Gray", -1 }, { channelByName, "alpha", -1 },
        { sourceKindByName, "cycleimage", 1 }, { sourceKindByName, "", -1 },
        { shaderWordIndex, "endunit", 0 }, { shaderWordIndex, "source", 1 }, { shaderWordIndex, "tcs_translate", 2 },
        { shaderWordIndex, "tcf_scale", 10 }, { shaderWordIndex, "layers_alpha", 11 },
        { shaderWordIndex, "layerf_rgb", 20 }, { shaderWordIndex, "mats_translate", -1 },
        { shaderWordIndex, "Source", -1 }, { rangeKindByName, "minmax", 0 }, { rangeKindByName, "MinMax", -1 },
        { controlKindByName, "edit", 0 }, { controlKindByName, "slider", 1 }, { controlKindByName, "rottery", 2 },
        { controlKindByName, "rotary", -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(c.lookup(c.word), c.index);
    }
    // Shader words are numbered in one sequence: the two unit words, then the nine
    // texture-coordinate operations from 2, then the ten layer operations from 11. So "tcf_scale",
    // 8 in its own table, is 10 here. Numbers outside 0 to 20 have an empty description. Adding an
    // operation shifts the words after it.
    const struct {
        int index;
        const char* description;
    } descriptions[] = { { 0, "end of unit" }, { 1, "shader image source" },
        { 2, "texture coordinate translate <static>" }, { 10, "texture coordinate scale <function>" },
        { 11, "alpha layer modulate <static>" }, { 20, "rgb (intensity) layer modulate <function>" }, { 21, "" },
        { -1, "" } };
    for (const auto& d : descriptions) {
        SCOPED_TRACE(d.index);
        EXPECT_EQ(shaderWordDescription(d.index), d.description);
    }
    // How many values go with each kind: two for "minmax", one for "slider" and "rottery", none
    // for "edit". An unknown kind counts as none, so the -1 of a failed lookup can be passed on.
    EXPECT_EQ(rangeValueCount(0), 2);
    EXPECT_EQ(rangeValueCount(-1), 0);
    EXPECT_EQ(controlValueCount(0), 0);
    EXPECT_EQ(controlValueCount(1), 1);
    EXPECT_EQ(controlValueCount(2), 1);
    EXPECT_EQ(controlValueCount(-1), 0);
    EXPECT_EQ(controlValueCount(3), 0);
}

TEST_F(ShaderOps, ParameterAddresses)
{
    // Unit, group (0 texture coordinates, 1 layers), operation, then the
    // parameter, or the function slot and the value in it.
    Shader shader;
    shader.units.resize(2);
    // Refers into the vector, so it is taken after the resize and holds only while no units are
    // added or removed.
    ShaderUnit& unit = shader.units[1];
    unit.texCoordOps.resize(2);
    ASSERT_TRUE(unit.texCoordOps[0].setOp(texCoordIndex("tcs_translate"), false));
    ASSERT_TRUE(unit.texCoordOps[1].setOp(texCoordIndex("tcf_translate"), false));
    setSlots(unit.texCoordOps[1], { { "lerp_", { 0, 0 } }, { "zero_" }, { "zero_" } });
    unit.layerOps.push_back(makeLayerOp({ "layers_alpha", { 0, 1, 1 } }));
    unit.layerOps.push_back(makeLayerOp({ "layerf_r", { 0, 1 }, { { "lerp_", { 1, 1 } } } }));
    using Address = std::vector<std::uint32_t>;
    // The static x offset becomes 6 and the end value of the first "lerp_" 4, which is 2 at time
    // 0.5: together the 8 expected below. The layer writes set the alpha factor to 0.5 and let red
    // fall from 1 to 0, so both are 127 at that time.
    shader.setParameter(Address { 1, 0, 0, 2 }, 6);
    shader.setParameter(Address { 1, 0, 1, 0, 1 }, 4);
    shader.setParameter(Address { 1, 1, 0, 2 }, 0.5f);
    shader.setParameter(Address { 1, 1, 1, 0, 1 }, 0);
    EXPECT_EQ(shader.getParameter(Address { 1, 0, 0, 2 }), 6.0f);
    EXPECT_EQ(shader.getParameter(Address { 1, 0, 1, 0, 1 }), 4.0f);
    EXPECT_EQ(shader.getParameter(Address { 1, 1, 0, 2 }), 0.5f);
    // Reads the start value of the slot, next to the end value just written, to show that only the
    // addressed one changed.
    EXPECT_EQ(shader.getParameter(Address { 1, 1, 1, 0, 0 }), 1.0f);
    expectPoint(transformed(unit.evaluateTexCoords(1, 0.5f), { 0, 0, 0 }), { 8, 0, 0 });
    EXPECT_EQ(unit.evaluateColour(1, 0.5f), (UnitColour { 127, 255, 255, 127 }));

    // Addresses that are too short, or one past the end at some level: unit, group, operation,
    // parameter, slot or value in the slot. { 1, 0, 1, 0 } is too short because a function
    // operation needs slot and value; { 0, 0, 0, 0 } names a unit that exists but has no
    // operations.
    const Address outside[] = {
        {}, { 1 }, { 2, 0, 0, 2 }, { 1, 2, 0, 2 }, { 1, 0, 2, 2 }, { 1, 0, 0, 5 }, { 1, 0, 0 }, { 1, 0, 1, 0 },
        { 1, 0, 1, 3, 0 }, { 1, 0, 1, 0, 2 }, { 1, 1, 2, 2 }, { 1, 1, 0, 3 }, { 1, 1, 1, 1, 0 }, { 0, 0, 0, 0 },
    };
    for (const Address& address : outside) {
        SCOPED_TRACE(testing::PrintToString(address));
        // A bad address reads as 0 and its write is dropped, without any error. Since 0 is also an
        // ordinary value, a caller cannot tell the two apart by reading.
        EXPECT_EQ(shader.getParameter(address), 0.0f);
        shader.setParameter(address, 99);
    }
    // Nothing changed.
    expectPoint(transformed(unit.evaluateTexCoords(1, 0.5f), { 0, 0, 0 }), { 8, 0, 0 });
    EXPECT_EQ(unit.evaluateColour(1, 0.5f), (UnitColour { 127, 255, 255, 127 }));
    EXPECT_EQ(unit.texCoordOps[0].params()[3], 0.0f);
}
