#include "engine/animation/MotionRequest.h"

#include "engine/graphics/render/RenderInterface.h"
#include "tests/engine/animation/EffectsFixture.h"
#include "tests/engine/animation/FuncFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// An effect of the module bound to a context that takes the effect's
// preferred settings, with these sizes.
class BoundEffect {
public:
    BoundEffect(const char* section, const char* name, std::vector<int> sizes = { 10 })
    {
        loaded = effect.load(section, name);
        context.readConfiguration(effect.preferred);
        effect.bind(context, std::move(sizes));
    }
    ~BoundEffect() { effect.unbind(context); }

    AnimVectorInst effect;
    AnimVectorContext context;
    bool loaded = false;
};

class Evaluation : public WithEffects { };

// "slide" moves each of three units 30 pixels over 1 s, the second starting
// 0.5 s and the third 1 s after the first; they are hidden before their
// start and hold the end after it.
TEST_F(Evaluation, StaggeredUnitsMoveInTurnAndHideBeforeTheirStart)
{
    BoundEffect slide("animater", "slide");
    ASSERT_TRUE(slide.loaded);
    ASSERT_EQ(slide.context.preAction, 2);
    const struct {
        float seconds;
        int unit;
        bool visible;
        float x; // where the unit's origin goes
    } cases[] = {
        { 0.0f, 0, true, 0 },
        { 0.0f, 1, false, 0 },
        { 0.5f, 0, true, 15 },
        { 0.5f, 1, true, 0 },
        { 0.5f, 2, false, 0 },
        { 1.0f, 0, true, 30 },
        { 1.0f, 1, true, 15 },
        { 1.0f, 2, true, 0 },
        { 1.75f, 2, true, 22.5f },
        { 9.0f, 0, true, 30 }, // past its end: the last state
        { 9.0f, 2, true, 30 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s, unit " + std::to_string(c.unit));
        MotionRequest request;
        request.time = c.seconds;
        request.context = &slide.context;
        request.unitCount = 3;
        request.size = 10;
        Matrix4::setTranslation(&request.matrix, -7, -7, 0);
        EXPECT_EQ(evaluateUnitMatrix(request, c.unit), c.visible);
        // A hidden unit leaves the matrix as it was.
        expectPoint(transformed(request.matrix, { 0, 0, 0 }), c.visible ? Point3 { c.x, 0, 0 } : Point3 { -7, -7, 0 });
    }
    // Shown unanimated before its start instead.
    slide.context.preAction = 0;
    MotionRequest request;
    request.context = &slide.context;
    request.unitCount = 3;
    Matrix4::setTranslation(&request.matrix, -7, -7, 0);
    EXPECT_TRUE(evaluateUnitMatrix(request, 2));
    expectPoint(transformed(request.matrix, { 3, 4, 0 }), { 3, 4, 0 });
}

// A quarter turn of a 100 x 40 unit placed at (10, 5) turns it about its
// centre, (50, 20) in the unit; fractional origins are truncated.
TEST_F(Evaluation, TheUnitTurnsAboutItsOriginInsideItsBox)
{
    BoundEffect turn("animater", "turn");
    ASSERT_TRUE(turn.loaded);
    Matrix4 quarter;
    Matrix4::setRotation(&quarter, 90.0f * 0.0174532924f, 0, 0, 1);
    const struct {
        int width, height;
        float scale;
        Point3 centre; // in the unit
    } cases[] = {
        { 100, 40, 1.0f, { 50, 20, 0 } },
        { 101, 41, 1.0f, { 50, 20, 0 } },
        { 100, 40, 2.0f, { 50, 20, 0 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " at " + std::to_string(c.scale));
        RenderInterface ri;
        Matrix4::setTranslation(&ri.matrix, 1000, 0, 0);
        MotionRequest request;
        request.context = &turn.context;
        request.unitCount = 1;
        const bool visible = c.scale == 1.0f ? applyMotion(request, &ri, 10, 5, c.width, c.height, 0)
                                             : applyMotionScaled(request, &ri, 10, 5, c.width, c.height, c.scale, 0);
        EXPECT_TRUE(visible);
        // The centre stays where it stood; the corner turns (and scales) about it.
        expectPoint(transformed(ri.matrix, c.centre), { 1000 + 10 + c.centre[0], 5 + c.centre[1], 0 });
        const Point3 arm = transformed(quarter, { -c.centre[0] * c.scale, -c.centre[1] * c.scale, 0 });
        expectPoint(transformed(ri.matrix, { 0, 0, 0 }),
            { 1000 + 10 + c.centre[0] + arm[0], 5 + c.centre[1] + arm[1], 0 });
    }
}

TEST_F(Evaluation, WithoutAContextTheUnitIsOnlyPlaced)
{
    RenderInterface ri;
    MotionRequest request;
    EXPECT_TRUE(applyMotionScaled(request, &ri, 7, 9, 100, 40, 3.0f, 0));
    expectPoint(transformed(ri.matrix, { 1, 1, 0 }), { 8, 10, 0 });
    EXPECT_TRUE(applyMotion(request, &ri, 1, 2, 100, 40, 0));
    expectPoint(transformed(ri.matrix, { 1, 1, 0 }), { 9, 12, 0 });
    EXPECT_TRUE(evaluateUnitMatrix(request, 0));
    expectPoint(transformed(request.matrix, { 1, 1, 0 }), { 1, 1, 0 });
}

// Effects with nothing to play draw their unit unanimated: no groups, a
// group without items, no size breaks, or a length of 0 (which would divide
// by zero).
TEST_F(Evaluation, AnEffectWithNothingToPlayShowsTheUnitUnanimated)
{
    struct Case {
        const char* name;
        const char* effect;
        std::vector<int> sizes;
        float step;
    } cases[] = {
        { "no groups", "empty", { 10 }, 3.0f },
        { "no items", "hollow", { 10 }, 3.0f },
        { "no size breaks", "slide", {}, 1.0f },
        { "no length", "slide", { 10 }, 0.0f },
        { "a length that is no number", "slide", { 10 }, NAN },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimVectorInst effect;
        effect.load("animater", c.effect);
        AnimVectorContext context;
        context.duration = c.step;
        effect.bind(context, c.sizes);
        for (float seconds : { -1.0f, 0.0f, 0.5f, 5.0f }) {
            RenderInterface ri;
            MotionRequest request;
            request.time = seconds;
            request.context = &context;
            request.unitCount = 3;
            EXPECT_TRUE(applyMotion(request, &ri, 4, 6, 20, 10, 1));
            for (float v : ri.matrix.m)
                ASSERT_TRUE(std::isfinite(v));
            expectPoint(transformed(ri.matrix, { 1, 1, 0 }), { 5, 7, 0 });
            ShaderRequest shading { seconds, &context, 3 };
            ri.context.setStageCount(2);
            applyShader(shading, &ri, 1);
            EXPECT_EQ(ri.context.stageCount, 0);
        }
        effect.unbind(context);
    }
}

// "glow" has three units: two stages, the first with the registered image
// and its colour factors, the second without the image the module lacks.
TEST_F(Evaluation, AShaderSetsTwoStagesFromItsUnits)
{
    RenderInterfaceEx ri;
    AnimVectorInst effect;
    ASSERT_TRUE(effect.load("shader", "glow"));
    AnimVectorContext context;
    context.preAction = 2;
    context.startTime = 1.0f;
    context.mode = 1;
    effect.bindWithSources(context, &ri);
    ShaderRequest request { 1.5f, &context, 4 };
    applyShader(request, &ri, 0);
    const RenderContext& rc = ri.context;
    ASSERT_EQ(rc.stageCount, 2);
    EXPECT_EQ(rc.stageCombine, 1) << "the context's mode";
    EXPECT_EQ(rc.stages[0].texture, ri.findTexture("spark", 0));
    EXPECT_NE(rc.stages[0].texture, nullptr);
    EXPECT_EQ(std::vector<int>(rc.stages[0].color.c, rc.stages[0].color.c + 4), (std::vector<int> { 127, 127, 127, 255 }));
    EXPECT_EQ(rc.stages[0].clampU, 1);
    EXPECT_EQ(rc.stages[1].texture, nullptr);
    EXPECT_EQ(rc.stages[1].clampU, 0);
    // Without texture-coordinate operations the corners are the defaults.
    EXPECT_EQ(std::vector<float>(rc.stages[0].u, rc.stages[0].u + 4), (std::vector<float> { 0, 1, 1, 0 }));
    EXPECT_EQ(std::vector<float>(rc.stages[0].v, rc.stages[0].v + 4), (std::vector<float> { 0, 0, 1, 1 }));
    // Before its start the hidden unit gets no stage; nor does one without a context.
    request.time = 0.5f;
    applyShader(request, &ri, 0);
    EXPECT_EQ(ri.context.stageCount, 0);
    ri.context.setStageCount(2);
    applyShader(ShaderRequest {}, &ri, 0);
    EXPECT_EQ(ri.context.stageCount, 0);
    effect.unbind(context);
}

} // namespace
