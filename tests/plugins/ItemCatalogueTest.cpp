// The item module as the editor loads it: every shape mask and backdrop
// pattern decodes through the system's readers to its size.

#include "engine/animation/ItemRegistry.h"
#include "engine/graphics/surface/ImageSurface.h"
#include "platform/base/ByteReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class ItemCatalogue : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(ItemRegistry::instance()->load((std::string(VUZO_INSTALLATION) + "/item.so").c_str()));
    }
    static void TearDownTestSuite() { ItemRegistry::destroyInstance(); }

};

std::uint32_t pixel(ImageSurface& s, int x, int y)
{
    const RendererDesc* d = s.getDesc();
    std::uint32_t v = 0;
    std::memcpy(&v, s.pixels() + static_cast<std::size_t>(y) * static_cast<std::size_t>(d->pitch) + 4 * static_cast<std::size_t>(x), 4);
    return v;
}

const struct MaskCase {
    const char* name;
    int width;
    int height;
    std::uint32_t centre; // the alpha at the middle: 0 shows the photo
    std::uint32_t corner; // and at the top-left corner: 255 the backdrop
} kMasks[] = {
    { "test-mask", 4, 2, 0, 0 },
    { "ellipse", 80, 60, 0, 255 },
    { "rounded_rect", 80, 60, 0, 255 },
    { "heart", 80, 60, 0, 255 },
    { "star", 80, 60, 0, 255 },
    { "cloud", 80, 60, 0, 255 },
    { "soft_rect", 80, 60, 0, 255 },
    { "soft_oval", 80, 60, 0, 255 },
    { "soft_diamond", 80, 60, 0, 255 },
};

const struct BackdropCase {
    const char* name;
    int width;
    int height;
} kBackdrops[] = {
    { "test-backdrop", 3, 2 },
    { "paper_cream", 64, 64 },
    { "paper_kraft", 64, 64 },
    { "linen", 64, 64 },
    { "denim", 64, 64 },
    { "gingham", 64, 64 },
    { "sky_gradient", 64, 64 },
    { "sunset_gradient", 64, 64 },
    { "rose_gradient", 64, 64 },
};

} // namespace

// Each mask's runs cover it whole; the shapes show the photo in the middle
// and the backdrop at the corners.
TEST_F(ItemCatalogue, EveryMaskDecodesToItsSize)
{
    for (const MaskCase& c : kMasks) {
        SCOPED_TRACE(c.name);
        const auto* data = reinterpret_cast<const std::uint8_t*>(ItemRegistry::instance()->findItem(0, c.name));
        ASSERT_NE(data, nullptr);
        ByteReader header(data + 4, 8);
        const auto width = header.u32le();
        const auto height = header.u32le();
        ASSERT_TRUE(width && height);
        ASSERT_EQ(*width, static_cast<std::uint32_t>(c.width));
        ASSERT_EQ(*height, static_cast<std::uint32_t>(c.height));
        ImageSurface mask;
        ASSERT_TRUE(mask.loadMaskRuns(data, 16 + std::size_t { *width } * *height * 2, false));
        EXPECT_EQ(mask.getDesc()->width, c.width);
        EXPECT_EQ(mask.getDesc()->height, c.height);
        EXPECT_EQ(pixel(mask, c.width / 2, c.height / 2) >> 24, c.centre);
        EXPECT_EQ(pixel(mask, 0, 0) >> 24, c.corner);
    }
    EXPECT_EQ(ItemRegistry::instance()->findItem(0, "paper_cream"), nullptr);
}

// Each backdrop decodes through the image surface to its size.
TEST_F(ItemCatalogue, EveryBackdropDecodesToItsSize)
{
    for (const BackdropCase& c : kBackdrops) {
        SCOPED_TRACE(c.name);
        const auto* data = reinterpret_cast<const std::uint8_t*>(ItemRegistry::instance()->findItem(2, c.name));
        ASSERT_NE(data, nullptr);
        ByteReader header(data, 4);
        const auto count = header.u32le();
        ASSERT_TRUE(count);
        ImageSurface pattern;
        ASSERT_EQ(pattern.loadFromMemory(data + 4, *count, nullptr), kImageLoaded);
        EXPECT_EQ(pattern.getDesc()->width, c.width);
        EXPECT_EQ(pattern.getDesc()->height, c.height);
    }
}
