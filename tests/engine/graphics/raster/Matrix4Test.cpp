/*
 * Checks Matrix4 by building transforms, sending points through them and comparing with results
 * worked out by hand. Most cases turn on the flag that ends the composing calls: 1 applies the new
 * step after what the matrix already does, 0 applies it before. The set calls replace the matrix
 * instead of composing with it. Translation sits in elements 12 and 13, and x is formed from
 * elements 0, 4, 8 and 12. Later tests cover conversion to integers and 16.16 fixed point,
 * inversion and empty input.
 */
#include "engine/graphics/raster/Matrix4.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct Point {
    float x, y;
};

// Sends one point through the array version, with a count of 1.
Point map(const Matrix4& m, float x, float y)
{
    float ox = 0;
    float oy = 0;
    Matrix4::transformPoints(&m, &ox, &oy, &x, &y, 1);
    return { ox, oy };
}

// A tolerance of 0 demands equal elements, which the singular matrix check uses.
void expectNear(const Matrix4& a, const Matrix4& b, float tolerance = 1e-5f)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a.m[i], b.m[i], tolerance) << "element " << i;
}

} // namespace

TEST(Matrix4, CompositionFollowsTheAfterFlag)
{
    struct Case {
        const char* name;
        int after;
        Point expected;
    } cases[] = {
        // Translate then rotate a quarter turn: after = 1 rotates the translated point,
        // after = 0 translates the rotated one.
        { "after", 1, { -7, 6 } },
        { "before", 0, { 5, 8 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix4 m = identityMatrix;
        Matrix4::translate(&m, 5, 7, 0, c.after);
        // The matrix was the identity, so both flag values give the same translation here; the
        // flag starts to matter with the rotation.
        EXPECT_EQ(m.m[12], 5);
        EXPECT_EQ(m.m[13], 7);
        // A quarter turn takes (x, y) to (-y, x). With after = 1, (1, 0) moves to (6, 7) and turns
        // to (-7, 6); with 0 it turns to (0, 1) and moves to (5, 8).
        Matrix4::rotate(&m, kPi / 2, 0, 0, 1, c.after);
        Point p = map(m, 1, 0);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5);
        EXPECT_NEAR(p.y, c.expected.y, 1e-5);
    }
}

TEST(Matrix4, ScaleComposesOnTheChosenSide)
{
    Matrix4 before = identityMatrix;
    Matrix4::translate(&before, 10, 0, 0, 0);
    Matrix4::scale(&before, 2, 3, 1, 0); // scale first, then translate
    Point p = map(before, 1, 1);
    // (1, 1) scales to (2, 3), then moves to (12, 3).
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, 3);

    Matrix4 after = identityMatrix;
    Matrix4::translate(&after, 10, 0, 0, 0);
    Matrix4::scale(&after, 2, 3, 1, 1); // translate first, then scale
    p = map(after, 1, 1);
    // (1, 1) moves to (11, 1), then scales to (22, 3).
    EXPECT_FLOAT_EQ(p.x, 22);
    EXPECT_FLOAT_EQ(p.y, 3);
}

TEST(Matrix4, RotateAboutACentre)
{
    // On an identity matrix both sides agree: a half turn about (10, 10) takes (20, 10) to (0, 10)
    // and leaves the centre in place.
    for (int after : { 0, 1 }) {
        SCOPED_TRACE(after);
        Matrix4 m = identityMatrix;
        Matrix4::rotateAbout(&m, kPi, 10, 10, after);
        Point p = map(m, 20, 10);
        EXPECT_NEAR(p.x, 0, 1e-4);
        EXPECT_NEAR(p.y, 10, 1e-4);
        Point centre = map(m, 10, 10);
        EXPECT_NEAR(centre.x, 10, 1e-4);
        EXPECT_NEAR(centre.y, 10, 1e-4);
    }
    // Composed onto a translation, the flag decides which happens first.
    Matrix4 m = identityMatrix;
    Matrix4::setTranslation(&m, 100, 0, 0);
    Matrix4::rotateAbout(&m, kPi, 10, 10, 0); // rotate about (10, 10), then move
    Point p = map(m, 20, 10);
    EXPECT_NEAR(p.x, 100, 1e-4);
    EXPECT_NEAR(p.y, 10, 1e-4);
    // Overwrites the rotation left by the case above, so the two orders start from the same
    // matrix.
    Matrix4::setTranslation(&m, 100, 0, 0);
    Matrix4::rotateAbout(&m, kPi, 10, 10, 1); // move to (120, 10), then rotate about (10, 10)
    p = map(m, 20, 10);
    EXPECT_NEAR(p.x, -100, 1e-4);
    EXPECT_NEAR(p.y, 10, 1e-4);
}

TEST(Matrix4, RotationAboutAGeneralAxisKeepsTheAxis)
{
    Matrix4 m;
    Matrix4::setRotation(&m, 1.1f, 0, 0, 5); // normalised to (0, 0, 1)
    EXPECT_NEAR(m.m[0], std::cos(1.1f), 1e-6);
    EXPECT_NEAR(m.m[1], std::sin(1.1f), 1e-6);
    // The signs fix the direction of turn: a positive angle carries the x axis towards the y axis.
    EXPECT_NEAR(m.m[4], -std::sin(1.1f), 1e-6);
    Matrix4::setRotation(&m, 0.7f, 1, 1, 1);
    // The axis direction maps onto itself.
    float x = 1, y = 1, z = 1;
    // Multiplied out by hand because map handles just x and y, while this axis needs z as well.
    float ox = x * m.m[0] + y * m.m[4] + z * m.m[8];
    float oy = x * m.m[1] + y * m.m[5] + z * m.m[9];
    float oz = x * m.m[2] + y * m.m[6] + z * m.m[10];
    EXPECT_NEAR(ox, 1, 1e-5);
    EXPECT_NEAR(oy, 1, 1e-5);
    EXPECT_NEAR(oz, 1, 1e-5);
    // A zero axis leaves c on the diagonal and zeros elsewhere in the upper 3x3.
    Matrix4::setRotation(&m, 0.5f, 0, 0, 0);
    EXPECT_FLOAT_EQ(m.m[0], std::cos(0.5f));
    EXPECT_FLOAT_EQ(m.m[5], std::cos(0.5f));
    EXPECT_FLOAT_EQ(m.m[10], std::cos(0.5f));
    EXPECT_EQ(m.m[1], 0);
    EXPECT_EQ(m.m[8], 0);
}

TEST(Matrix4, MultiplyWithItselfIsTheSquare)
{
    Matrix4 m;
    Matrix4::setTranslation(&m, 3, 4, 0);
    Matrix4::scale(&m, 2, 2, 1, 1);
    Matrix4 expected = m;
    Matrix4 copy = m;
    // Works out the square with two separate matrices, as the reference for the calls below that
    // pass one matrix as both operands. Those must not read elements they have already
    // overwritten. Here x maps to 2x + 6, so its square maps x to 4x + 18.
    Matrix4::multiply(&expected, &copy);
    Matrix4::multiply(&m, &m);
    expectNear(m, expected);
    Matrix4::postMultiply(&copy, &copy);
    expectNear(copy, expected); // a matrix commutes with itself
}

TEST(Matrix4, IntegerTransformsTruncateTowardZeroAndClamp)
{
    struct Case {
        const char* name;
        float tx, ty;
        int x, y;
        int ex, ey;
    } cases[] = {
        { "negative fraction", -0.7f, 2.99f, 0, 0, 0, 2 },
        { "positive", 0.5f, -1.5f, 10, 10, 10, 8 },
        { "clamped high", 3e9f, -3e9f, 0, 0, INT_MAX, INT_MIN },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix4 m;
        Matrix4::setTranslation(&m, c.tx, c.ty, 0);
        int x = c.x;
        int y = c.y;
        // This form overwrites its input, while transformPointTo below takes values and writes
        // elsewhere; both must agree.
        Matrix4::transformPoint(&m, &x, &y);
        EXPECT_EQ(x, c.ex);
        EXPECT_EQ(y, c.ey);
        int ox = 0;
        int oy = 0;
        Matrix4::transformPointTo(&m, &ox, &oy, c.x, c.y);
        EXPECT_EQ(ox, c.ex);
        EXPECT_EQ(oy, c.ey);
    }
}

TEST(Matrix4, FixedPointTransforms)
{
    // In 16.16 these are 1, -2, 1.5 and 7/65536, read as two x, y pairs.
    std::int32_t in[4] = { 65536, -131072, 3 << 15, 7 };
    std::int32_t out[4] = {};
    Matrix4::transformFixed(&identityMatrix, out, in);
    EXPECT_EQ(out[0], 65536);
    EXPECT_EQ(out[1], -131072);

    Matrix4 m;
    Matrix4::setScale(&m, 2, 0.5f, 1);
    Matrix4::translate(&m, 1, 0, 0, 1);
    // The count is in points, so 2 covers all four integers.
    Matrix4::transformFixedPoints(&m, out, in, 2);
    EXPECT_EQ(out[0], 3 * 65536); // 1 * 2 + 1
    EXPECT_EQ(out[1], -65536); // -2 * 0.5
    EXPECT_EQ(out[2], 4 * 65536); // 1.5 * 2 + 1
    EXPECT_EQ(out[3], 3); // 7/65536 * 0.5 * 65536 truncated

    std::int32_t before[2] = { 11, 22 };
    std::int32_t copy[2] = { 11, 22 };
    // A count of 0 must leave the output as it was.
    Matrix4::transformFixedPoints(&m, before, in, 0);
    EXPECT_EQ(before[0], copy[0]);

    std::int32_t fx = 0;
    std::int32_t fy = 0;
    // Takes whole numbers and returns 16.16: 3 * 2 + 1 = 7 and -4 * 0.5 = -2.
    Matrix4::transformToFixed(&m, &fx, &fy, 3, -4);
    EXPECT_EQ(fx, 7 * 65536);
    EXPECT_EQ(fy, -2 * 65536);
    Matrix4::setScale(&m, 1e6f, 1, 1);
    Matrix4::transformToFixed(&m, &fx, &fy, 1000, 0);
    EXPECT_EQ(fx, INT_MAX); // 1e9 * 65536 does not fit: clamped
}

TEST(Matrix4, Inversion)
{
    Matrix4 m;
    Matrix4::setTranslation(&m, 3, 4, 0);
    ASSERT_TRUE(Matrix4::invert(&m));
    Matrix4 expected;
    Matrix4::setTranslation(&expected, -3, -4, 0);
    expectNear(m, expected);

    Matrix4::setScale(&m, 2, 2, 2);
    ASSERT_TRUE(Matrix4::invert(&m));
    Matrix4::setScale(&expected, 0.5f, 0.5f, 0.5f);
    expectNear(m, expected);

    // A general transform times its inverse is the identity.
    Matrix4 general;
    Matrix4::setRotation(&general, 0.8f, 1, 2, 3);
    Matrix4::scale(&general, 2, 3, 0.5f, 1);
    Matrix4::translate(&general, 7, -5, 2, 1);
    // invert works in place, so a copy is inverted and the original kept for the product. A matrix
    // commutes with its inverse, so the order of multiplication does not matter.
    Matrix4 inverse = general;
    ASSERT_TRUE(Matrix4::invert(&inverse));
    Matrix4::multiply(&general, &inverse);
    expectNear(general, identityMatrix, 1e-5f);

    // A singular matrix stays as it was.
    Matrix4::setScale(&m, 0, 1, 1);
    Matrix4 singular = m;
    EXPECT_FALSE(Matrix4::invert(&m));
    expectNear(m, singular, 0);
}

TEST(Matrix4, TransformPointsOfNoCountDoNothing)
{
    float x = 1, y = 2, ox = 9, oy = 9;
    Matrix4::transformPoints(&identityMatrix, &ox, &oy, &x, &y, 0);
    // The count has to be treated as signed: read as unsigned, -3 would become a huge number of
    // points.
    Matrix4::transformPoints(&identityMatrix, &ox, &oy, &x, &y, -3);
    EXPECT_EQ(ox, 9);
    EXPECT_EQ(oy, 9);
}

TEST(Vector3, Normalisation)
{
    float x = 0, y = 0, z = 0;
    // A zero vector has no direction and comes back unchanged; dividing by its length would give
    // NaN, which fails the comparisons.
    normalizeVector3(&x, &y, &z);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(z, 0);
    x = 3;
    y = 0;
    z = 4;
    // The length is 5, so 3 and 4 become 0.6 and 0.8.
    normalizeVector3(&x, &y, &z);
    EXPECT_FLOAT_EQ(x, 0.6f);
    EXPECT_FLOAT_EQ(z, 0.8f);
}
