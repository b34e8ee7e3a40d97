// Clicks on the control bar's progress and volume bars.

#include "player/BarClick.h"

#include <gtest/gtest.h>

namespace {

// A bar of 100 pixels at x 10 with a 10-pixel thumb, a volume bar of 50 at x 200.
const BarGeometry kBars { { 10, 8, 110, 14 }, { 0, 5, 10, 17 }, { 200, 20, 250, 24 } };

// The thumb's left edge moves over 100 - 10 = 90 pixels, so progress 0.5 gives 10 + 45 = 55. The
// volume position uses the full 50 pixels: 200 + 0.8 * 50 = 240. Values outside 0 to 1 stop at the
// nearer end.
TEST(BarClickTest, TheThumbTravelsTheBarLessItsWidth)
{
    EXPECT_EQ(kBars.thumbX(0.0f), 10);
    EXPECT_EQ(kBars.thumbX(0.5f), 55);
    EXPECT_EQ(kBars.thumbX(1.0f), 100);
    EXPECT_EQ(kBars.thumbX(2.0f), 100);
    EXPECT_EQ(kBars.volumeX(0.8f), 240);
    EXPECT_EQ(kBars.volumeX(-1.0f), 200);
}

// Without a movie, the thumb's left edge and middle part the bar: below 55 asks for the previous
// scene, above 60 for the next, and between them nothing happens. With a movie the thumb does not
// matter and the click gives a position: x 29 is 19 pixels in, and 0.2 fits 19 / 95, not 19 / 100.
// The volume bar's rows 20 to 23 take clicks 4 pixels further each way, so 16 to 27.
TEST(BarClickTest, EachSideOfTheThumbAndTheVolumeMarginAsk)
{
    const struct {
        const char* name;
        bool movie;
        POINT at;
        BarClick::Kind kind;
        float fraction;
    } cases[] = {
        // The thumb stands at 55..65 at progress 0.5.
        { "left of the thumb", false, { 54, 10 }, BarClick::PreviousScene, 0 },
        { "on the thumb's left half", false, { 58, 10 }, BarClick::None, 0 },
        { "on the thumb's middle", false, { 60, 10 }, BarClick::None, 0 },
        { "right of the thumb's middle", false, { 61, 10 }, BarClick::NextScene, 0 },
        { "the bar's last pixel", false, { 109, 13 }, BarClick::NextScene, 0 },
        { "below the progress bar", false, { 40, 14 }, BarClick::None, 0 },
        { "a movie at the bar's left edge", true, { 10, 10 }, BarClick::SeekMovie, 0.0f },
        { "a movie a fifth of the way", true, { 29, 10 }, BarClick::SeekMovie, 0.2f },
        { "a movie at the end", true, { 109, 10 }, BarClick::SeekMovie, 1.0f },
        { "volume at its left", false, { 200, 22 }, BarClick::Volume, 0.0f },
        { "volume at 0.3", false, { 215, 22 }, BarClick::Volume, 0.3f },
        { "volume at its right", false, { 250, 22 }, BarClick::Volume, 1.0f },
        { "4 pixels above the volume bar", false, { 225, 16 }, BarClick::Volume, 0.5f },
        { "5 pixels above it", false, { 225, 15 }, BarClick::None, 0 },
        { "4 pixels below it", false, { 225, 27 }, BarClick::Volume, 0.5f },
        { "5 pixels below it", false, { 225, 28 }, BarClick::None, 0 },
        { "left of the volume bar", false, { 199, 22 }, BarClick::None, 0 },
        { "elsewhere", false, { 150, 30 }, BarClick::None, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BarClick hit = barClickAt(kBars, 0.5f, c.movie, c.at);
        EXPECT_EQ(hit.kind, c.kind);
        // Kinds that carry no position must still report a fraction of 0.
        EXPECT_NEAR(hit.fraction, c.fraction, 1e-6);
    }
}

} // namespace
