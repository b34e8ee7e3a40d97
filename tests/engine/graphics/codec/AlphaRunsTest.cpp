/*
 * Checks how run-coded alpha bytes are laid over four-byte pixels and into one-byte masks. The
 * buffers start with known values, so an alpha that the decoder leaves alone can be told from one
 * it writes. Each call is given the length of its run data, which lets a case end that data in the
 * middle of an image.
 */
#include "engine/graphics/codec/AlphaRuns.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Alpha bytes after applying runs to a width x height image whose alphas start at 77.
std::vector<int> alphas(const std::vector<std::uint8_t>& runs, int width, int height, int frameFlag = 0)
{
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width * height) * 4, 77);
    applyAlphaRuns(px.data(), width, height, width * 4, runs.data(), frameFlag, runs.size());
    std::vector<int> a;
    for (std::size_t i = 3; i < px.size(); i += 4)
        a.push_back(px[i]);
    return a;
}

} // namespace

TEST(AlphaRuns, Decoding)
{
    // A byte of 0 or 255 is followed by a count; any other byte is a single alpha. So 200, 0, 3,
    // 255, 2 gives 200, three zeros and two 255s. An expected 77 is an alpha that was never
    // written.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> runs;
        int width, height;
        std::vector<int> expected;
    } cases[] = {
        { "single values and runs", { 200, 0, 3, 255, 2 }, 6, 1, { 200, 0, 0, 0, 255, 255 } },
        { "rows from the top", { 0, 2, 255, 2 }, 2, 2, { 0, 0, 255, 255 } },
        { "empty run", { 0, 0, 5, 6 }, 2, 1, { 5, 6 } },
        { "run cut at its row's end", { 0, 5, 9, 10 }, 2, 2, { 0, 0, 9, 10 } },
        { "data ends early", { 0, 1 }, 3, 1, { 0, 77, 77 } },
        { "count byte missing", { 5, 0 }, 3, 1, { 5, 77, 77 } },
        { "data past the image is ignored", { 1, 2, 3, 4, 5 }, 2, 1, { 1, 2 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(alphas(c.runs, c.width, c.height), c.expected);
    }
}

TEST(AlphaRuns, ColourBytesStayAndFrameFlagSkips)
{
    std::vector<std::uint8_t> px = { 1, 2, 3, 4 };
    const std::uint8_t runs[] = { 9 };
    applyAlphaRuns(px.data(), 1, 1, 4, runs, 0, 1);
    EXPECT_EQ(px, (std::vector<std::uint8_t> { 1, 2, 3, 9 }));
    EXPECT_EQ(alphas({ 0, 1 }, 1, 1, 1), (std::vector<int> { 77 }));
}

TEST(AlphaRuns, MaskDecodingReportsCompleteness)
{
    std::vector<std::uint8_t> mask(8, 1);
    const std::uint8_t full[] = { 255, 4, 0, 4 };
    EXPECT_TRUE(decodeAlphaRunsInto(mask.data(), 4, 2, 4, 1, 0, full, sizeof full));
    EXPECT_EQ(mask, (std::vector<std::uint8_t> { 255, 255, 255, 255, 0, 0, 0, 0 }));
    // Two bytes hold only the first row's run of four, so the second row stays open and the result
    // is false.
    EXPECT_FALSE(decodeAlphaRunsInto(mask.data(), 4, 2, 4, 1, 0, full, 2));
}
