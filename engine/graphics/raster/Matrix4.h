#pragma once

// The engine's 4x4 single-precision transform. Pure arithmetic on
// caller-owned storage: nothing allocates, locks or fails. Any thread.

#include <cstdint>

// Row-major; points are row vectors, so the translation sits in m[12..14]:
// x' = x*m0 + y*m4 + z*m8 + m12, y' = x*m1 + y*m5 + z*m9 + m13.
struct Matrix4 {
    float m[16];

    static void setTranslation(Matrix4* M, float x, float y, float z);
    static void setScale(Matrix4* M, float x, float y, float z);
    // Rotation by angle radians about the axis (x, y, z), normalised first.
    static void setRotation(Matrix4* M, float angle, float x, float y, float z);

    // M = T x M: T acts on a point before the old M.
    static void multiply(Matrix4* M, const Matrix4* T);
    // M = M x T: T acts after the old M.
    static void postMultiply(Matrix4* M, const Matrix4* T);

    // after != 0 composes with postMultiply, after == 0 with multiply.
    static void translate(Matrix4* M, float x, float y, float z, int after);
    static void scale(Matrix4* M, float x, float y, float z, int after);
    static void rotate(Matrix4* M, float angle, float x, float y, float z, int after);
    // Rotation about the z axis around the centre (cx, cy).
    static void rotateAbout(Matrix4* M, float angle, float cx, float cy, int after);

    // Only the x and y rows take part; integer results truncate toward zero.
    static void transformPoint(const Matrix4* M, int* x, int* y);
    static void transformPointTo(const Matrix4* M, int* outX, int* outY, int x, int y);
    static void transformPoints(const Matrix4* M, float* outX, float* outY, const float* inX, const float* inY,
        int count);
    // Points as two 16.16 fixed-point integers side by side.
    static void transformFixed(const Matrix4* M, std::int32_t* out, const std::int32_t* in);
    static void transformFixedPoints(const Matrix4* M, std::int32_t* out, const std::int32_t* in, int count);
    static void transformToFixed(const Matrix4* M, std::int32_t* outX, std::int32_t* outY, int x, int y);

    static void copy(Matrix4* dst, const Matrix4* src);
    // Replaces M by its inverse. A singular matrix (determinant 0 or not
    // finite) leaves M unchanged and gives false.
    static bool invert(Matrix4* M);
};

extern const Matrix4 identityMatrix;

// Scales the three values to unit length; a zero vector stays zero.
void normalizeVector3(float* x, float* y, float* z);
