/*
 * Drives the TextureManager singleton from the outside, through acquire, find and release, and
 * reads the resulting pixels back through the surface descriptor. The fixture takes the
 * process-wide instance and a small JPEG for its tests and drops the instance afterwards, so
 * cached textures do not carry over. An entry is counted: it appears with the first successful
 * acquire and goes with the release that matches the last one. The tests outside the fixture call
 * getInstance and destroyInstance themselves, because they check the life of the instance,
 * including calls from several threads.
 */
#include "engine/graphics/surface/TextureManager.h"

#include "engine/graphics/surface/ChannelAlpha.h"
#include "engine/graphics/surface/RGBASurface.h"
#include "platform/base/RecordingMessageBox.h"
#include "tests/support/BmpWriter.h"
#include "tests/support/JpegFixture.h"

#include <atomic>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Declared ahead of its body because the fixture's jpeg initializer calls it.
JpegRecipe sized(int width, int height);

class TextureManagerTest : public testing::Test {
protected:
    // Drops the process's reference only; the manager member still holds the object until the
    // fixture itself is destroyed, right after this.
    void TearDown() override { TextureManager::destroyInstance(); }

    std::shared_ptr<TextureManager> manager = TextureManager::getInstance();
    std::vector<std::uint8_t> jpeg = makeJpeg(sized(16, 8));
};

JpegRecipe sized(int width, int height)
{
    JpegRecipe recipe;
    recipe.width = width;
    recipe.height = height;
    return recipe;
}

std::uint32_t pixelAt(const RendererDesc* d, const std::uint8_t* pixels, int x, int y)
{
    // The pitch counts bytes, not pixels: with a pitch of 64, pixel (9, 5) starts at 5 * 64 + 4 *
    // 9 = 356. Copying four bytes avoids reading a byte buffer through a wider pointer type.
    std::uint32_t v = 0;
    std::memcpy(&v, pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(d->pitch) + 4 * x, 4);
    return v;
}

} // namespace

TEST_F(TextureManagerTest, TexturesAreSharedPerNameAndVariant)
{
    // The last three arguments are renderer kind 0, format 5 and variant 2. Only kind and variant
    // join the name in the key, so find and release do not take the format.
    Surface* a = manager->acquire("wave.jpg", jpeg.data(), jpeg.size(), 0, 5, 2);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getDesc()->format, 5u);
    EXPECT_EQ(TextureManager::textureKey("wave.jpg", 0, 2), "wave.jpgGDI2");
    // Cached: the data is not looked at again.
    EXPECT_EQ(manager->acquire("wave.jpg", nullptr, 0, 0, 5, 2), a);
    Surface* other = manager->acquire("wave.jpg", jpeg.data(), jpeg.size(), 0, 5, 3);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, a);
    EXPECT_EQ(manager->find("wave.jpg", 0, 2), a);

    // Two acquires of variant 2 succeeded above, the cached one included, so the first release
    // must leave the entry and the second must remove it.
    manager->release("wave.jpg", 0, 2);
    EXPECT_EQ(manager->find("wave.jpg", 0, 2), a);
    manager->release("wave.jpg", 0, 2);
    EXPECT_EQ(manager->find("wave.jpg", 0, 2), nullptr);
    manager->release("wave.jpg", 0, 2); // ignored
    manager->release("unknown", 0, 2);
    // Variant 3 has its own count, so the surplus releases of variant 2 must not touch it.
    EXPECT_EQ(manager->find("wave.jpg", 0, 3), other);
}

TEST_F(TextureManagerTest, RefusalsCacheNothing)
{
    RecordingMessageBox boxes; // the truncated JPEG reports its fatal error
    const std::uint8_t gif[] = { 'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0 };
    std::vector<std::uint8_t> truncated(jpeg.begin(), jpeg.begin() + 40);
    struct Case {
        const char* name;
        const char* texture;
        const std::uint8_t* data;
        std::size_t size;
        int kind, variant;
    } cases[] = {
        { "GIF data", "a", gif, sizeof gif, 0, 0 },
        { "truncated JPEG", "b", truncated.data(), truncated.size(), 0, 0 },
        { "one byte", "c", jpeg.data(), 1, 0, 0 },
        { "no data", "d", nullptr, 0, 0, 0 },
        { "no name", nullptr, jpeg.data(), jpeg.size(), 0, 0 },
        { "renderer kind outside the table", "e", jpeg.data(), jpeg.size(), 1, 0 },
        { "negative renderer kind", "f", jpeg.data(), jpeg.size(), -1, 0 },
        { "variant 10", "g", jpeg.data(), jpeg.size(), 0, 10 },
        { "negative variant", "h", jpeg.data(), jpeg.size(), 0, -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(manager->acquire(c.texture, c.data, c.size, c.kind, 0, c.variant), nullptr);
        EXPECT_EQ(manager->find(c.texture, c.kind, c.variant), nullptr);
        // Looks under the valid kind 0 and variant 0 as well, so a refused kind or variant that
        // was quietly replaced by 0 would show up here.
        EXPECT_EQ(manager->find(c.texture, 0, 0), nullptr);
    }
}

TEST_F(TextureManagerTest, ChannelTexturesTakeTheirAlphaFromTheChannel)
{
    // Red rises from left to right, blue falls: each channel gives another alpha.
    JpegRecipe recipe = sized(16, 4);
    // High quality keeps the decoded colours close to the recipe, which the margins of 200 below
    // depend on.
    recipe.quality = 100;
    recipe.sample = [](int x, int, int c) {
        return static_cast<std::uint8_t>(c == 0 ? x * 16 : c == 1 ? 128 : 255 - x * 16);
    };
    auto gradient = makeJpeg(recipe);
    for (int variant = 0; variant < 9; ++variant) {
        SCOPED_TRACE(variant);
        Surface* t = manager->acquire("grad", gradient.data(), gradient.size(), 0, 0, variant);
        ASSERT_NE(t, nullptr);
        const RendererDesc* d = t->getDesc();
        const std::uint8_t* px = static_cast<RGBASurface*>(t)->pixels();
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 16; ++x) {
                const std::uint32_t p = pixelAt(d, px, x, y);
                const auto r = static_cast<std::uint8_t>(p >> 16);
                const auto g = static_cast<std::uint8_t>(p >> 8);
                const auto b = static_cast<std::uint8_t>(p);
                // The expected alpha is worked out from the decoded colour of the same pixel, so
                // JPEG loss cannot upset this exact comparison.
                ASSERT_EQ(p >> 24, channelAlphaOf(variant, r, g, b)) << x << "," << y;
            }
        }
        // The recipe runs from 0 to 15 * 16 = 240 in red and from 255 to 15 in blue, so an alpha
        // that follows either one changes by about 240 across the row. Asking for more than 200
        // leaves some 40 levels for JPEG loss. Variants without a branch below are checked only
        // against channelAlphaOf.
        const int left = static_cast<int>(pixelAt(d, px, 0, 0) >> 24);
        const int right = static_cast<int>(pixelAt(d, px, 15, 0) >> 24);
        if (variant == 0) {
            EXPECT_EQ(left, 255);
            EXPECT_EQ(right, 255);
        } else if (variant == 3 || variant == 8) {
            EXPECT_LT(left + 200, right); // follows red up, inverted blue up
        } else if (variant == 4 || variant == 7) {
            EXPECT_GT(left, right + 200);
        }
        manager->release("grad", 0, variant);
    }
}

TEST_F(TextureManagerTest, OddSizesArePaddedToPowersOfTwo)
{
    auto odd = makeJpeg(sized(10, 6));
    Surface* t = manager->acquire("odd", odd.data(), odd.size(), 0, 0, 0);
    ASSERT_NE(t, nullptr);
    const RendererDesc* d = t->getDesc();
    EXPECT_EQ(d->width, 10);
    EXPECT_EQ(d->height, 6);
    // Ten columns round up to 16, at four bytes each 64 bytes a row, and six rows round up to 8.
    // The shifts are the exponents: 1 << 4 is 16 and 1 << 3 is 8.
    EXPECT_EQ(d->pitch, 64);
    EXPECT_EQ(d->rows, 8);
    EXPECT_EQ(d->widthShift, 4);
    EXPECT_EQ(d->heightShift, 3);
    auto* surface = static_cast<RGBASurface*>(t);
    EXPECT_EQ(surface->allocatedRows(), 8);
    const std::uint8_t* px = surface->pixels();
    // The last picture pixel is opaque, while the first padding column and row and the far corners
    // must be zero in all four bytes, alpha included.
    EXPECT_EQ(pixelAt(d, px, 9, 5) >> 24, 255u);
    EXPECT_EQ(pixelAt(d, px, 10, 0), 0u);
    EXPECT_EQ(pixelAt(d, px, 15, 5), 0u);
    EXPECT_EQ(pixelAt(d, px, 0, 6), 0u);
    EXPECT_EQ(pixelAt(d, px, 15, 7), 0u);
}

TEST_F(TextureManagerTest, BitmapTexturesDecodeExactly)
{
    BmpRecipe recipe;
    recipe.width = 2;
    recipe.height = 2;
    recipe.pixelData = packBmpRows({ { 0xFF0000, 0x00FF00 }, { 0x0000FF, 0x123456 } }, 24);
    auto bmp = makeBmp(recipe);
    Surface* t = manager->acquire("tile.bmp", bmp.data(), bmp.size(), 0, 0, 0);
    ASSERT_NE(t, nullptr);
    const RendererDesc* d = t->getDesc();
    const std::uint8_t* px = static_cast<RGBASurface*>(t)->pixels();
    // A bitmap has no compression loss, so colours are compared exactly; the mask leaves the alpha
    // byte out.
    EXPECT_EQ(pixelAt(d, px, 0, 0) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(pixelAt(d, px, 1, 0) & 0xFFFFFFu, 0x00FF00u);
    EXPECT_EQ(pixelAt(d, px, 0, 1) & 0xFFFFFFu, 0x0000FFu);
    EXPECT_EQ(pixelAt(d, px, 1, 1) & 0xFFFFFFu, 0x123456u);
}

TEST_F(TextureManagerTest, ThreadsShareOneEntry)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 25;
    // One slot per call, so the threads never write the same element and need no lock: thread 2 in
    // round 3 writes slot 2 * 25 + 3 = 53. The slots are read only after the joins.
    std::vector<Surface*> seen(kThreads * kRounds);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRounds; ++i)
                seen[static_cast<std::size_t>(t * kRounds + i)]
                    = manager->acquire("shared", jpeg.data(), jpeg.size(), 0, 0, 1);
        });
    }
    for (auto& t : threads)
        t.join();
    for (Surface* s : seen)
        ASSERT_EQ(s, seen[0]);
    // Gives back 99 of the 100 references; a count lost to a race would remove the entry too
    // early, and the find below would miss it.
    for (int i = 0; i < kThreads * kRounds - 1; ++i)
        manager->release("shared", 0, 1);
    EXPECT_EQ(manager->find("shared", 0, 1), seen[0]);
    manager->release("shared", 0, 1);
    EXPECT_EQ(manager->find("shared", 0, 1), nullptr);
}

TEST(TextureManagerInstance, CreatedOnceAndDestroyed)
{
    std::shared_ptr<TextureManager> first = TextureManager::getInstance();
    EXPECT_EQ(TextureManager::getInstance(), first);
    EXPECT_TRUE(TextureManager::exists());
    TextureManager::destroyInstance();
    EXPECT_FALSE(TextureManager::exists());
    TextureManager::destroyInstance(); // nothing left to drop
    EXPECT_FALSE(TextureManager::exists());
    // A holder keeps its manager; the process gets a fresh one.
    EXPECT_EQ(first.use_count(), 1);
    std::shared_ptr<TextureManager> second = TextureManager::getInstance();
    // Since first is still alive, the new manager cannot reuse its address, so unequal pointers
    // really mean two objects.
    EXPECT_NE(second, first);
    EXPECT_EQ(TextureManager::getInstance(), second);
    TextureManager::destroyInstance();
}

TEST(TextureManagerInstance, DestroyedFromSeveralThreadsAtOnce)
{
    // Every round starts the threads' calls together; a manager deleted
    // twice shows as a double free under the sanitizers.
    constexpr int kRounds = 300;
    constexpr int kThreads = 3;
    for (int round = 0; round < kRounds; ++round) {
        // The returned pointer is discarded on purpose: the process's own reference is then the
        // only one, and destroying the instance deletes the manager.
        TextureManager::getInstance();
        std::atomic<int> ready { 0 };
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&ready] {
                // Each thread reports in and spins until all three have, which brings the destroy
                // calls as close together as possible. The counter is local to the round, so it
                // starts again from 0.
                ready.fetch_add(1);
                while (ready.load() < kThreads) {
                }
                TextureManager::destroyInstance();
            });
        for (auto& t : threads)
            t.join();
        ASSERT_FALSE(TextureManager::exists());
    }
}
