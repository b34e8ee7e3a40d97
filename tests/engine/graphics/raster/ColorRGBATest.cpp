/*
 * Checks that ColorRGBA::set writes just the channels its selector picks, with 99 marking those
 * left alone, and that fromFloats turns floats into bytes.
 */
#include "engine/graphics/raster/ColorRGBA.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(ColorRGBA, SetSelectsChannels)
{
    struct Case {
        const char* name;
        int which;
        std::int32_t expected[4];
    } cases[] = {
        { "all", 0, { 1, 2, 3, 4 } },
        { "colour, alpha kept", 1, { 1, 2, 3, 99 } },
        { "red", 2, { 1, 99, 99, 99 } },
        { "green", 3, { 99, 2, 99, 99 } },
        { "blue", 4, { 99, 99, 3, 99 } },
        { "alpha", 5, { 99, 99, 99, 4 } },
        { "nothing", 6, { 99, 99, 99, 99 } },
        { "negative", -1, { 99, 99, 99, 99 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ColorRGBA color = { { 99, 99, 99, 99 } };
        ColorRGBA::set(&color, c.which, 1, 2, 3, 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(color.c[i], c.expected[i]) << "channel " << i;
    }
}

TEST(ColorRGBA, FromFloatsTruncatesAndKeepsTheLowByte)
{
    ColorRGBA color;
    // 12.9 loses its fraction; 256.5 becomes 256, whose low byte is 0; -1 has the low byte 255;
    // NAN has to come out as 0.
    ColorRGBA::fromFloats(&color, 12.9f, 256.5f, -1.0f, NAN);
    EXPECT_EQ(color.c[0], 12);
    EXPECT_EQ(color.c[1], 0);
    EXPECT_EQ(color.c[2], 255);
    EXPECT_EQ(color.c[3], 0);
}

} // namespace
