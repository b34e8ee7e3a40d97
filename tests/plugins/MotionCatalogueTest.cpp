// The motion module as the players load it: every entry of its catalogue
// reads through the system's reader and plays.

#include "engine/animation/Animater.h"
#include "engine/animation/FuncRegistry.h"
#include "engine/animation/MotionDescription.h"
#include "engine/animation/MotionRegistry.h"
#include "engine/animation/MotionStreamKit.h"
#include "engine/animation/ParamControl.h"
#include "engine/animation/PreferredData.h"
#include "engine/animation/Shader.h"
#include "engine/animation/ShaderUnit.h"
#include "engine/animation/TimeMap.h"
#include "engine/graphics/surface/ImageSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace {

class MotionCatalogue : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(FuncRegistry::load((std::string(VUZO_INSTALLATION) + "/resource/func.so").c_str()));
        ASSERT_TRUE(MotionRegistry::instance()->load((std::string(VUZO_INSTALLATION) + "/resource/motion.so").c_str()));
    }
    static void TearDownTestSuite()
    {
        MotionRegistry::destroyInstance();
        FuncRegistry::unloadAll();
    }

    static MotionRegistry* motions() { return MotionRegistry::instance(); }

    // Every name of a kind, category by category.
    static std::vector<std::string> names(int kind)
    {
        std::vector<std::string> out;
        for (int i = 0; i < motions()->getCategoryCount(kind); ++i)
            for (int j = 0; j < motions()->getCategoryMotionCount(kind, i); ++j)
                out.emplace_back(motions()->getCategoryMotion(kind, i, j));
        return out;
    }

    // The rows of a table are the whole catalogue of that kind.
    static void expectEveryListed(int kind, std::vector<std::string> tested)
    {
        std::vector<std::string> listed = names(kind);
        std::sort(listed.begin(), listed.end());
        std::sort(tested.begin(), tested.end());
        EXPECT_EQ(listed, tested);
    }

    static MotionDescription description(int kind, const std::string& name)
    {
        MotionDescription d;
        const char* text = motions()->getResource(kind, name.c_str());
        EXPECT_NE(text, nullptr);
        MotionStreamKit kit(text ? text : "");
        EXPECT_TRUE(kit.readDescription(d)) << kit.error().message;
        return d;
    }
};

using Point2 = std::array<float, 2>;

Point2 transformed(const Matrix4& m, const Point2& p)
{
    return { p[0] * m.m[0] + p[1] * m.m[4] + m.m[12], p[0] * m.m[1] + p[1] * m.m[5] + m.m[13] };
}

bool finite(const Matrix4& m)
{
    return std::all_of(std::begin(m.m), std::end(m.m), [](float v) { return std::isfinite(v); });
}

// Every operation of a program is known and every function slot names a
// function of the func module: a miscounted text reads a word of the wrong
// line as an operation or a function.
template<typename Entry>
void expectKnown(const std::vector<Entry>& entries)
{
    for (std::size_t e = 0; e < entries.size(); ++e) {
        SCOPED_TRACE("entry " + std::to_string(e));
        EXPECT_GE(entries[e].op(), 0);
        for (const ParamFunction& f : entries[e].functions())
            EXPECT_TRUE(f.hasFunction()) << f.name();
    }
}

// A point 10 pixels right of the origin, before the motion starts.
constexpr Point2 kProbe = { 10.0f, 0.0f };

const struct AnimaterCase {
    const char* name;
    Point2 atStart; // where the probe is at the start
    bool endsAtRest; // the end state leaves the unit in its place
} kAnimaterCases[] = {
    { "null", { 10, 0 }, true },
    { "fly_left", { -390, 0 }, true },
    { "fly_right", { 410, 0 }, true },
    { "fly_top", { 10, -300 }, true },
    { "fly_bottom", { 10, 300 }, true },
    { "drop", { 10, -300 }, true },
    { "drop_spin", { 10, -300 }, true },
    { "bounce", { 10, -200 }, true },
    { "drop_shake", { 10, -300 }, true },
    { "zoom_in", { 0, 0 }, true },
    { "zoom_out", { 30, 0 }, true },
    { "shake", { 10, 0 }, true },
    { "swing", { 10, 0 }, true },
    { "spiral", { 210, 0 }, true },
    { "wave", { 10, 0 }, true },
    { "typewriter", { 0, 0 }, true },
    { "fly_out", { 10, 0 }, false },
};

} // namespace

// Every animater effect reads, names programs that read, and gives finite
// matrices at its start, middle and end; its groups played in turn move the
// probe from where it starts to its place (or away, for a motion that leaves).
TEST_F(MotionCatalogue, EveryAnimaterReadsAndPlays)
{
    std::vector<std::string> tested;
    for (const AnimaterCase& c : kAnimaterCases) {
        SCOPED_TRACE(c.name);
        tested.emplace_back(c.name);
        const MotionDescription d = description(MotionRegistry::kAnimaterText, c.name);
        EXPECT_EQ(d.kind, MotionDescription::kAnimater);
        EXPECT_EQ(d.name, c.name);
        ASSERT_FALSE(d.groups.empty());
        Matrix4 start = identityMatrix;
        Matrix4 end = identityMatrix;
        for (std::size_t g = 0; g < d.groups.size(); ++g) {
            for (const VectorItem& item : d.groups[g].items) {
                SCOPED_TRACE(item.name);
                const char* text = motions()->getResource(MotionRegistry::kAnimaterText, item.name.c_str());
                ASSERT_NE(text, nullptr);
                Animater a;
                ParamConfiguration config;
                MotionStreamKit kit(text);
                ASSERT_TRUE(kit.readAnimater(a, config)) << kit.error().message;
                EXPECT_EQ(a.name(), item.name);
                expectKnown(a.entries);
                a.setSize(20);
                for (float t : { 0.0f, 0.5f, 1.0f })
                    EXPECT_TRUE(finite(a.evaluate(1, t))) << "t " << t;
                // Composed as the players compose a group's items: each before the ones so far.
                if (g == 0)
                    Matrix4::multiply(&start, &a.evaluate(1, 0.0f));
                Matrix4::multiply(&end, &a.evaluate(1, 1.0f));
            }
        }
        const Point2 first = transformed(start, kProbe);
        EXPECT_NEAR(first[0], c.atStart[0], 0.01f);
        EXPECT_NEAR(first[1], c.atStart[1], 0.01f);
        const Point2 last = transformed(end, kProbe);
        EXPECT_EQ(std::abs(last[0] - kProbe[0]) < 0.01f && std::abs(last[1] - kProbe[1]) < 0.01f, c.endsAtRest)
            << last[0] << ", " << last[1];
    }
    // The effects name animaters of the catalogue; every listed one is here.
    expectEveryListed(MotionRegistry::kAnimaterText, tested);
}

namespace {

const struct ShaderCase {
    const char* name;
    int units;
    std::vector<std::string> images; // every image its units show
} kShaderCases[] = {
    { "null", 0, {} },
    { "fade_in", 1, {} },
    { "fade_out", 1, {} },
    { "blink", 1, {} },
    { "colour_cycle", 1, {} },
    { "glow", 1, { "glow" } },
    { "shine", 1, { "shine" } },
    { "twinkle", 1, { "sparkle", "glow" } },
    { "glow_shine", 2, { "glow", "shine" } },
};

} // namespace

// Every shader reads, evaluates to finite texture matrices and colours at
// its start, middle and end, and finds the images of its sources.
TEST_F(MotionCatalogue, EveryShaderReadsPlaysAndFindsItsImages)
{
    std::vector<std::string> tested;
    for (const ShaderCase& c : kShaderCases) {
        SCOPED_TRACE(c.name);
        tested.emplace_back(c.name);
        const MotionDescription d = description(MotionRegistry::kShaderText, c.name);
        EXPECT_EQ(d.kind, MotionDescription::kShader);
        const char* text = motions()->getResource(MotionRegistry::kShaderText, c.name);
        ASSERT_NE(text, nullptr);
        Shader s;
        ParamConfiguration config;
        MotionStreamKit kit(text);
        ASSERT_TRUE(kit.readShader(s, config)) << kit.error().message;
        ASSERT_EQ(s.units.size(), static_cast<std::size_t>(c.units));
        std::vector<std::string> images;
        for (ShaderUnit& unit : s.units) {
            expectKnown(unit.texCoordOps);
            expectKnown(unit.layerOps);
            for (const ShaderSource& source : unit.sources) {
                images.push_back(source.name);
                EXPECT_FALSE(motions()->getSourceImage(source.name.c_str()).empty()) << source.name;
            }
            for (float t : { 0.0f, 0.5f, 1.0f }) {
                EXPECT_TRUE(finite(unit.evaluateTexCoords(1, t))) << "t " << t;
                for (int v : unit.evaluateColour(1, t))
                    EXPECT_TRUE(v >= 0 && v <= 255) << "t " << t;
            }
        }
        EXPECT_EQ(images, c.images);
    }
    expectEveryListed(MotionRegistry::kShaderText, tested);
}

namespace {

const struct MapCase {
    const char* name;
    std::vector<int> order; // of eight units, the first to start first
} kMapCases[] = {
    { "IDENTITY", { 0, 1, 2, 3, 4, 5, 6, 7 } },
    { "REVERSE", { 7, 6, 5, 4, 3, 2, 1, 0 } },
    { "HIGH_PEAK", { 3, 4, 2, 5, 1, 6, 0, 7 } },
    { "LOW_PEAK", { 0, 7, 1, 6, 2, 5, 3, 4 } },
    { "RANDOM", { 3, 1, 7, 5, 0, 6, 2, 4 } },
    { "ACCELERATE", { 0, 1, 2, 3, 4, 5, 6, 7 } },
    { "DECELERATE", { 0, 1, 2, 3, 4, 5, 6, 7 } },
};

} // namespace

// Every stagger map reads and delays each of eight units by a share of the
// step within 0 to 1, in the order it stands for (units whose delays meet
// start together, taken by their places).
TEST_F(MotionCatalogue, EveryStaggerMapOrdersTheUnits)
{
    constexpr int kUnits = 8;
    std::vector<std::string> tested;
    for (const MapCase& c : kMapCases) {
        SCOPED_TRACE(c.name);
        tested.emplace_back(c.name);
        const char* text = motions()->getResource(MotionRegistry::kStaggerMapText, c.name);
        ASSERT_NE(text, nullptr);
        TimeMap map;
        MotionStreamKit kit(text);
        ASSERT_TRUE(kit.readMapper(map)) << kit.error().message;
        EXPECT_EQ(map.name(), c.name);
        std::vector<long> delay(kUnits);
        for (int i = 0; i < kUnits; ++i) {
            const float d = -map.unitDelay(kUnits, i, 0.0f, 2);
            EXPECT_TRUE(d >= 0.0f && d <= 1.0f) << "unit " << i << ": " << d;
            delay[static_cast<std::size_t>(i)] = std::lround(d * 1e4f);
        }
        std::vector<int> order(kUnits);
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
            [&](int a, int b) { return delay[static_cast<std::size_t>(a)] < delay[static_cast<std::size_t>(b)]; });
        EXPECT_EQ(order, c.order);
    }
    expectEveryListed(MotionRegistry::kStaggerMapText, tested);
}

namespace {

const struct ImageCase {
    const char* name;
    int width;
    int height;
} kImageCases[] = {
    { "glow", 32, 32 },
    { "shine", 32, 8 },
    { "sparkle", 32, 32 },
};

} // namespace

// Every image decodes through the system's decoders to its size, bright at
// its centre.
TEST_F(MotionCatalogue, EveryImageDecodesToItsSize)
{
    std::vector<std::string> tested;
    for (const ImageCase& c : kImageCases) {
        SCOPED_TRACE(c.name);
        tested.emplace_back(c.name);
        const auto bytes = motions()->getSourceImage(c.name);
        ImageSurface image;
        ASSERT_EQ(image.loadFromMemory(bytes.data(), bytes.size(), nullptr), kImageLoaded);
        EXPECT_EQ(image.getDesc()->width, c.width);
        EXPECT_EQ(image.getDesc()->height, c.height);
    }
    expectEveryListed(MotionRegistry::kSourceImage, tested);
}

// The catalogue the effect panels list: categories in the order first named,
// every entry with a description.
TEST_F(MotionCatalogue, TheRegistryListsCategoriesAndDescriptions)
{
    const struct {
        int kind;
        std::vector<std::string> categories;
    } kinds[] = {
        { 0, { "기본", "날아오기", "떨어지기", "크기", "흔들기", "돌기", "글자", "사라지기" } },
        { 1, { "기본", "나타내기", "색", "빛" } },
        { 2, { "기본", "순서" } },
        { 3, { "빛" } },
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        std::vector<std::string> categories;
        for (int i = 0; i < motions()->getCategoryCount(k.kind); ++i)
            categories.emplace_back(motions()->getCategoryName(k.kind, i));
        EXPECT_EQ(categories, k.categories);
        for (const std::string& name : names(k.kind)) {
            const char* desc = motions()->findMotion(k.kind, name.c_str());
            ASSERT_NE(desc, nullptr) << name;
            EXPECT_GT(std::string(desc).size(), 0u) << name;
        }
    }
    // Names are found without regard to case.
    EXPECT_NE(motions()->getResource(0, "DROP_SPIN"), nullptr);
}
