/*
 * Checks the table of resampling kernels from outside: the order of its entries, that looking up a
 * name leads back to the entry it came from, and that the flags of a kernel agree with what its
 * weight function returns. The flag test samples the functions at integers and across their
 * support, and the last test compares single weights with fixed numbers.
 */
#include "engine/graphics/resample/ResampleKernel.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(ResampleKernel, TableOrderAndLookup)
{
    std::vector<std::string> names;
    for (const auto& k : resampleKernels())
        names.push_back(k.name);
    EXPECT_EQ(names,
        (std::vector<std::string> {
            "point", "box", "triangle", "quadratic", "cubic", "catrom", "gaussian", "bessel", "sinc", "lanczos" }));
    for (const auto& k : resampleKernels()) {
        SCOPED_TRACE(k.name);
        // Compares addresses, so the lookup has to return the table's own entry and not an equal
        // copy.
        EXPECT_EQ(findResampleKernel(k.name), &k);
        EXPECT_EQ(k.reduceScale, 1.0);
        EXPECT_EQ(k.enlargeScale, 1.0);
    }
    EXPECT_EQ(findResampleKernel("catrom"), &catromKernel());
    EXPECT_EQ(findResampleKernel("mitchell"), nullptr);
}

// Interpolating kernels are 1 at 0 and 0 at the other integers; non-negative
// ones have no negative lobe anywhere inside their support.
TEST(ResampleKernel, InterpolatingAndNonNegativeFlagsHold)
{
    for (const auto& k : resampleKernels()) {
        SCOPED_TRACE(k.name);
        if (k.interpolating) {
            EXPECT_NEAR(k.weight(0.0), 1.0, 1e-12);
            for (int i = 1; i <= 4; ++i) {
                EXPECT_NEAR(k.weight(i), 0.0, 1e-12) << i;
                EXPECT_NEAR(k.weight(-i), 0.0, 1e-12) << -i;
            }
        } else {
            // One of the two terms has to be clearly above zero. For quadratic they are 0.125 and
            // 1 - 0.75, together 0.375.
            EXPECT_GT(std::abs(k.weight(1.0)) + std::abs(1.0 - k.weight(0.0)), 1e-3);
        }
        bool negative = false;
        for (double x = -k.support; x <= k.support; x += 1.0 / 64)
            negative = negative || k.weight(x) < -1e-12;
        EXPECT_EQ(negative, !k.nonNegative);
    }
}

TEST(ResampleKernel, Values)
{
    // The box entries fix a half-open interval: -0.5 counts and 0.5 does not, so a sample on the
    // border of two pixels falls to one of them.
    struct Case {
        const char* kernel;
        double x;
        double expected;
    } cases[] = {
        { "box", -0.5, 1.0 },
        { "box", 0.5, 0.0 },
        { "triangle", 0.25, 0.75 },
        { "quadratic", 0.0, 0.75 },
        { "quadratic", 1.0, 0.125 },
        { "cubic", 0.0, 4.0 / 6 },
        { "cubic", 1.0, 1.0 / 6 },
        { "catrom", 0.5, 0.5625 },
        { "catrom", 1.5, -0.0625 },
        { "catrom", 2.0, 0.0 },
        { "gaussian", 0.0, 0.7978845608 },
        { "bessel", 0.0, 0.7853981634 },
        { "bessel", 1.0, 0.1423077 },
        { "sinc", 0.5, 0.6366197724 },
        { "lanczos", 1.5, -0.1350949 },
        { "lanczos", 3.0, 0.0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kernel) + " at " + std::to_string(c.x));
        EXPECT_NEAR(findResampleKernel(c.kernel)->weight(c.x), c.expected, 1e-6);
    }
}
