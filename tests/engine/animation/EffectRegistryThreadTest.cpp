#include "engine/animation/EffectRegistry.h"
#include "tests/support/PackageEffectRecord.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

// The loader thread adds package effects while the scene player looks them
// up and the effect panel lists them.
TEST(EffectRegistryThreads, PackageEffectsAreAddedWhileOthersReadThem)
{
    constexpr int kEffects = 300;
    EffectRegistry* registry = EffectRegistry::instance();
    std::atomic<bool> done { false };
    std::thread adder([&] {
        for (int i = 0; i < kEffects; ++i) {
            const std::string name = "effect-" + std::to_string(i);
            EXPECT_TRUE(registry->addPackageEffect(0, packageEffectRecord({ name, "d", "none", "p" + name }), "k"));
        }
        done = true;
    });
    int seen = 0;
    while (!done || seen < kEffects) {
        const int count = registry->getCategoryEffectCount(0, 0);
        ASSERT_GE(count, seen);
        // Every effect so far, while the next ones arrive.
        for (int j = 0; j < count; ++j) {
            const std::string name = "effect-" + std::to_string(j);
            ASSERT_STREQ(registry->getCategoryEffectName(0, 0, j), name.c_str());
            ASSERT_EQ(registry->findEffectIndex(0, name.c_str()), j);
            ASSERT_EQ(registry->getParamAt(0, j), "p" + name);
        }
        seen = count;
    }
    adder.join();
    EXPECT_EQ(registry->getCategoryCount(0), 1);
    EffectRegistry::destroyInstance();
}
