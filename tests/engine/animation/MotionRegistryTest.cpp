/*
 * Loads two motion modules into the shared registry and checks how lookups resolve across them.
 * The fixture fills the singleton before each test and destroys it afterwards, so no test sees
 * state left by another. Lookups go either by kind and name, or by kind, category index and motion
 * index, where motions appear in load order.
 */
#include "engine/animation/MotionRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kFirst = std::string(VUZO_MODULE_VARIANTS) + "/catalogue-first/motion.so";
const std::string kSecond = std::string(VUZO_MODULE_VARIANTS) + "/catalogue-second/motion.so";

// Two motion modules of their own names (MotionTestModule.cpp).
class MotionRegistryTest : public testing::Test {
protected:
    void SetUp() override
    {
        // If a module does not load, the assert skips the test body, but gtest still runs
        // TearDown, so the instance goes away then too.
        motions = MotionRegistry::instance();
        ASSERT_TRUE(motions->load(kFirst.c_str()));
        ASSERT_TRUE(motions->load(kSecond.c_str()));
    }
    void TearDown() override { MotionRegistry::destroyInstance(); }

    std::vector<std::string> members(int kind, int i) const
    {
        std::vector<std::string> out;
        // The count bounds j, so the null returned for an index past the end does not reach the
        // std::string constructor, which must not get one.
        for (int j = 0; j < motions->getCategoryMotionCount(kind, i); ++j)
            out.emplace_back(motions->getCategoryMotion(kind, i, j));
        return out;
    }

    MotionRegistry* motions = nullptr;
};

std::string textOr(const char* s)
{
    // Building a std::string from null is undefined, so null becomes a marker; comparing strings
    // also checks the text, not the pointer.
    return s ? s : "(null)";
}

} // namespace

// Each resource comes from the module that listed the motion; a name that
// no module lists is not asked of any, though the modules answer it.
TEST_F(MotionRegistryTest, ResourcesComeFromTheOwningModuleByKindAndName)
{
    // Names match whatever their case, as FIRST-RIGHT shows. first-left is listed under kind 0, so
    // asking for it as kind 1 gives null.
    const struct {
        int kind;
        const char* name;
        const char* resource;
        const char* desc;
    } cases[] = {
        { 0, "first-left", "first-left text", "left desc" },
        { 0, "FIRST-RIGHT", "first-right text", "right desc" },
        { 0, "second-left", "second-left text", "left desc" },
        { 1, "Second-Shine", "second-shine text", "shine desc" },
        { 2, "first-map", "first-map text", "map desc" },
        { 3, "second-spark", "second-spark data", "spark desc" },
        { 1, "first-left", nullptr, nullptr },
        { 0, "first-shine", nullptr, nullptr },
        { 0, "third-left", nullptr, nullptr },
        { 0, "", nullptr, nullptr },
        { 4, "first-left", nullptr, nullptr },
        { -1, "first-left", nullptr, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.name);
        EXPECT_EQ(textOr(motions->getResource(c.kind, c.name)), textOr(c.resource));
        EXPECT_EQ(textOr(motions->findMotion(c.kind, c.name)), textOr(c.desc));
    }
    EXPECT_EQ(motions->getResource(0, nullptr), nullptr);
    EXPECT_EQ(motions->findMotion(0, nullptr), nullptr);
    motions->unloadAll();
    EXPECT_EQ(motions->getResource(0, "first-left"), nullptr);
    EXPECT_EQ(motions->getCategoryCount(0), 0);
}

TEST_F(MotionRegistryTest, CategoriesListEveryModulesMotions)
{
    // "Fly" joins "fly", and the second module's motions join the first's categories.
    ASSERT_EQ(motions->getCategoryCount(0), 1);
    EXPECT_STREQ(motions->getCategoryName(0, 0), "fly");
    EXPECT_EQ(members(0, 0), (std::vector<std::string> { "first-left", "first-right", "second-left", "second-right" }));
    // Slot 0 is a filler: the loop starts at kind 1.
    const char* names[] = { nullptr, "glow", "order", "texture" };
    for (int kind = 1; kind < 4; ++kind) {
        SCOPED_TRACE(kind);
        ASSERT_EQ(motions->getCategoryCount(kind), 1);
        EXPECT_STREQ(motions->getCategoryName(kind, 0), names[kind]);
        EXPECT_EQ(motions->getCategoryMotionCount(kind, 0), 2);
    }
    EXPECT_EQ(motions->getCategoryCount(4), 0);
    EXPECT_EQ(motions->getCategoryName(0, 1), nullptr);
    EXPECT_EQ(motions->getCategoryName(-1, 0), nullptr);
    EXPECT_EQ(motions->getCategoryMotionCount(0, 1), 0);
    // Category 0 holds four motions, so index 4 is the first past the end.
    EXPECT_EQ(motions->getCategoryMotion(0, 0, 4), nullptr);
    EXPECT_EQ(motions->getCategoryMotion(0, 0, -1), nullptr);
    EXPECT_EQ(motions->getCategoryMotion(0, -1, 0), nullptr);
}
