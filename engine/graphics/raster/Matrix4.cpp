/*
 * Builds, combines, applies and inverts 4x4 transforms in storage the caller owns. The translate,
 * scale and rotate calls build a temporary matrix and pass it to compose, which chooses the side;
 * both sides end in product, where sums run in double and are rounded to float once per element.
 * The point functions go through mapX and mapY and differ in the number format they read and
 * write.
 */
#include "engine/graphics/raster/Matrix4.h"

#include "platform/base/CheckedMath.h"

#include <cmath>

// Constant-initialised, so static objects in other files can copy it whatever the order of their
// initialisation.
const Matrix4 identityMatrix = { { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 } };

namespace {

// out = a x b with double sums; out may alias a or b.
void product(Matrix4* out, const Matrix4& a, const Matrix4& b)
{
    // The result is built apart because multiply and postMultiply pass M both as an operand and as
    // out; writing in place would spoil elements that later sums still read.
    Matrix4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += static_cast<double>(a.m[row * 4 + k]) * static_cast<double>(b.m[k * 4 + col]);
            r.m[row * 4 + col] = static_cast<float>(sum);
        }
    }
    *out = r;
}

// The side matters: with M a translation by 10 and T a scale by 2, x = 3 becomes (3 + 10) * 2 = 26
// when after is nonzero, but 3 * 2 + 10 = 16 when it is 0.
void compose(Matrix4* M, const Matrix4& T, int after)
{
    if (after)
        Matrix4::postMultiply(M, &T);
    else
        Matrix4::multiply(M, &T);
}

// The point counts as z = 0 and w = 1. No w is computed or divided by, so a perspective column has
// no effect.
double mapX(const Matrix4* M, double x, double y)
{
    return x * M->m[0] + y * M->m[4] + M->m[12];
}

double mapY(const Matrix4* M, double x, double y)
{
    return x * M->m[1] + y * M->m[5] + M->m[13];
}

constexpr double kFixedToFloat = 1.0 / 65536.0;

} // namespace

void normalizeVector3(float* x, float* y, float* z)
{
    // Squares of finite floats neither overflow nor vanish in double, so a finite vector has
    // length 0 only if all three values are 0. (3, 0, 4) has length 5 and gives (0.6, 0, 0.8).
    double length = std::sqrt(static_cast<double>(*x) * *x + static_cast<double>(*y) * *y
        + static_cast<double>(*z) * *z);
    if (length == 0) {
        *x = *y = *z = 0;
        return;
    }
    *x = static_cast<float>(*x / length);
    *y = static_cast<float>(*y / length);
    *z = static_cast<float>(*z / length);
}

void Matrix4::setTranslation(Matrix4* M, float x, float y, float z)
{
    *M = identityMatrix;
    M->m[12] = x;
    M->m[13] = y;
    M->m[14] = z;
}

void Matrix4::setScale(Matrix4* M, float x, float y, float z)
{
    *M = identityMatrix;
    M->m[0] = x;
    M->m[5] = y;
    M->m[10] = z;
}

void Matrix4::setRotation(Matrix4* M, float angle, float x, float y, float z)
{
    normalizeVector3(&x, &y, &z);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float t = 1 - c;
    *M = identityMatrix;
    // Axis-angle formula laid out for row vectors: about the z axis m[0], m[1], m[4], m[5] are c,
    // s, -s, c, so a quarter turn takes (1, 0) to (0, 1).
    M->m[0] = t * x * x + c;
    M->m[1] = t * x * y + s * z;
    M->m[2] = t * x * z - s * y;
    M->m[4] = t * x * y - s * z;
    M->m[5] = t * y * y + c;
    M->m[6] = t * y * z + s * x;
    M->m[8] = t * x * z + s * y;
    M->m[9] = t * y * z - s * x;
    M->m[10] = t * z * z + c;
}

void Matrix4::multiply(Matrix4* M, const Matrix4* T)
{
    product(M, *T, *M);
}

void Matrix4::postMultiply(Matrix4* M, const Matrix4* T)
{
    product(M, *M, *T);
}

void Matrix4::translate(Matrix4* M, float x, float y, float z, int after)
{
    Matrix4 T;
    setTranslation(&T, x, y, z);
    compose(M, T, after);
}

void Matrix4::scale(Matrix4* M, float x, float y, float z, int after)
{
    Matrix4 T;
    setScale(&T, x, y, z);
    compose(M, T, after);
}

void Matrix4::rotate(Matrix4* M, float angle, float x, float y, float z, int after)
{
    Matrix4 T;
    setRotation(&T, angle, x, y, z);
    compose(M, T, after);
}

void Matrix4::rotateAbout(Matrix4* M, float angle, float cx, float cy, int after)
{
    if (!after) {
        // Each multiply puts its factor in front of the earlier ones, so the calls run backwards:
        // a point meets the move by (-cx, -cy) first, then the turn, the move back and the old M.
        translate(M, cx, cy, 0, 0);
        rotate(M, angle, 0, 0, 1, 0);
        translate(M, -cx, -cy, 0, 0);
    } else {
        // Here the calls stand in the order a point meets them. With M the identity, centre (10,
        // 0) and a quarter turn, (12, 0) goes to (2, 0), (0, 2) and then (10, 2).
        translate(M, -cx, -cy, 0, 1);
        rotate(M, angle, 0, 0, 1, 1);
        translate(M, cx, cy, 0, 1);
    }
}

void Matrix4::transformPoint(const Matrix4* M, int* x, int* y)
{
    // The old coordinates go in by value, so storing the new x cannot disturb the y result.
    transformPointTo(M, x, y, *x, *y);
}

void Matrix4::transformPointTo(const Matrix4* M, int* outX, int* outY, int x, int y)
{
    const double nx = mapX(M, x, y);
    const double ny = mapY(M, x, y);
    *outX = saturatingToInt(static_cast<float>(nx));
    *outY = saturatingToInt(static_cast<float>(ny));
}

void Matrix4::transformPoints(const Matrix4* M, float* outX, float* outY, const float* inX, const float* inY,
    int count)
{
    for (int i = 0; i < count; ++i) {
        // Both inputs are read before either output is stored, so the output arrays may be the
        // input arrays themselves.
        const double x = inX[i];
        const double y = inY[i];
        outX[i] = static_cast<float>(mapX(M, x, y));
        outY[i] = static_cast<float>(mapY(M, x, y));
    }
}

void Matrix4::transformFixed(const Matrix4* M, std::int32_t* out, const std::int32_t* in)
{
    // Both inputs are read before out is written, so out may equal in. With a translation of 2,
    // 98304 is 1.5, maps to 3.5 and is stored as 229376.
    const auto x = static_cast<float>(in[0] * kFixedToFloat);
    const auto y = static_cast<float>(in[1] * kFixedToFloat);
    const auto nx = static_cast<float>(mapX(M, x, y));
    const auto ny = static_cast<float>(mapY(M, x, y));
    out[0] = saturatingToInt(nx * 65536.0);
    out[1] = saturatingToInt(ny * 65536.0);
}

void Matrix4::transformFixedPoints(const Matrix4* M, std::int32_t* out, const std::int32_t* in, int count)
{
    for (int i = 0; i < count; ++i)
        transformFixed(M, out + 2 * i, in + 2 * i);
}

void Matrix4::transformToFixed(const Matrix4* M, std::int32_t* outX, std::int32_t* outY, int x, int y)
{
    const auto nx = static_cast<float>(mapX(M, x, y));
    const auto ny = static_cast<float>(mapY(M, x, y));
    *outX = saturatingToInt(nx * 65536.0);
    *outY = saturatingToInt(ny * 65536.0);
}

void Matrix4::copy(Matrix4* dst, const Matrix4* src)
{
    *dst = *src;
}

bool Matrix4::invert(Matrix4* M)
{
    // Cofactors of the transposed matrix, pairwise products first.
    double s[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            s[c * 4 + r] = M->m[r * 4 + c];

    double p[12];
    // These products come from the last two rows of s and serve d[0] to d[7].
    p[0] = s[10] * s[15];
    p[1] = s[11] * s[14];
    p[2] = s[9] * s[15];
    p[3] = s[11] * s[13];
    p[4] = s[9] * s[14];
    p[5] = s[10] * s[13];
    p[6] = s[8] * s[15];
    p[7] = s[11] * s[12];
    p[8] = s[8] * s[14];
    p[9] = s[10] * s[12];
    p[10] = s[8] * s[13];
    p[11] = s[9] * s[12];

    double d[16];
    d[0] = p[0] * s[5] + p[3] * s[6] + p[4] * s[7] - (p[1] * s[5] + p[2] * s[6] + p[5] * s[7]);
    d[1] = p[1] * s[4] + p[6] * s[6] + p[9] * s[7] - (p[0] * s[4] + p[7] * s[6] + p[8] * s[7]);
    d[2] = p[2] * s[4] + p[7] * s[5] + p[10] * s[7] - (p[3] * s[4] + p[6] * s[5] + p[11] * s[7]);
    d[3] = p[5] * s[4] + p[8] * s[5] + p[11] * s[6] - (p[4] * s[4] + p[9] * s[5] + p[10] * s[6]);
    d[4] = p[1] * s[1] + p[2] * s[2] + p[5] * s[3] - (p[0] * s[1] + p[3] * s[2] + p[4] * s[3]);
    d[5] = p[0] * s[0] + p[7] * s[2] + p[8] * s[3] - (p[1] * s[0] + p[6] * s[2] + p[9] * s[3]);
    d[6] = p[3] * s[0] + p[6] * s[1] + p[11] * s[3] - (p[2] * s[0] + p[7] * s[1] + p[10] * s[3]);
    d[7] = p[4] * s[0] + p[9] * s[1] + p[10] * s[2] - (p[5] * s[0] + p[8] * s[1] + p[11] * s[2]);

    // p is reused for the first two rows of s, so d[0] to d[7] must be finished before this point.
    p[0] = s[2] * s[7];
    p[1] = s[3] * s[6];
    p[2] = s[1] * s[7];
    p[3] = s[3] * s[5];
    p[4] = s[1] * s[6];
    p[5] = s[2] * s[5];
    p[6] = s[0] * s[7];
    p[7] = s[3] * s[4];
    p[8] = s[0] * s[6];
    p[9] = s[2] * s[4];
    p[10] = s[0] * s[5];
    p[11] = s[1] * s[4];

    d[8] = p[0] * s[13] + p[3] * s[14] + p[4] * s[15] - (p[1] * s[13] + p[2] * s[14] + p[5] * s[15]);
    d[9] = p[1] * s[12] + p[6] * s[14] + p[9] * s[15] - (p[0] * s[12] + p[7] * s[14] + p[8] * s[15]);
    d[10] = p[2] * s[12] + p[7] * s[13] + p[10] * s[15] - (p[3] * s[12] + p[6] * s[13] + p[11] * s[15]);
    d[11] = p[5] * s[12] + p[8] * s[13] + p[11] * s[14] - (p[4] * s[12] + p[9] * s[13] + p[10] * s[14]);
    d[12] = p[2] * s[10] + p[5] * s[11] + p[1] * s[9] - (p[4] * s[11] + p[0] * s[9] + p[3] * s[10]);
    d[13] = p[8] * s[11] + p[0] * s[8] + p[7] * s[10] - (p[6] * s[10] + p[9] * s[11] + p[1] * s[8]);
    d[14] = p[6] * s[9] + p[11] * s[11] + p[3] * s[8] - (p[10] * s[11] + p[2] * s[8] + p[7] * s[9]);
    d[15] = p[10] * s[10] + p[4] * s[8] + p[9] * s[9] - (p[8] * s[9] + p[11] * s[10] + p[5] * s[8]);

    // Expansion along the first row of s, whose cofactors are d[0] to d[3].
    const double det = s[0] * d[0] + s[1] * d[1] + s[2] * d[2] + s[3] * d[3];
    if (det == 0 || !std::isfinite(det))
        return false;
    const double f = 1.0 / det;
    // M is first written here, after the determinant test, which is why a failure leaves it
    // intact. For a scale by (2, 4, 1) the determinant is 8 and d[0] is 4, so m[0] becomes 0.5.
    for (int i = 0; i < 16; ++i)
        M->m[i] = static_cast<float>(d[i] * f);
    return true;
}
